-- Settings of the packaged game, read by key (first row of a key wins).
CREATE TABLE game_config (key TEXT, value TEXT);
INSERT INTO game_config (key, value) VALUES
  ('DefaultStoryId', '4010101'),
  ('DefaultMapId', '1001'),
  ('LevelNpcId', '2001'),
  ('ChallengeNpcId', '2002'),
  ('WorldSearchNpcId', '2003'),
  ('SuperReliveDiamond', '10'),
  ('CoinExpRatio', '1.5'),
  ('NormalCityMusic', 'music/bgm_town.mp3'),
  ('BossBattleMusic', 'music/bgm_boss.mp3'),
  ('NormalBattleMusic', 'music/bgm_battle.mp3'),
  ('shopItems', '40001#40002#40003#60001#100001'),
  ('petSkills', '11001#11002#11003');
