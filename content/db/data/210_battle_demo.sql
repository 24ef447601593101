-- Encounters of the battle demo in the home town (map 1000): a plain one, a boss team, a team of six and a
-- team whose battle ends without a result screen.
INSERT INTO monster_team VALUES
  (0, 1000, 11, 4001, 0, 0, 0, 40011, 40021, 0, 40012, 0, 0, '50#19001#1#0', '0'),
  (0, 1000, 12, 4003, 0, 1, 0, 40022, 40031, 40022, 0, 0, 0, '100#60002#1#0', '0'),
  (0, 1000, 13, 4002, 0, 0, 0, 40011, 40021, 40012, 40022, 40011, 40021, '60#19001#2#0', '20#70002#1#0'),
  (0, 1000, 14, 4001, 0, 0, 1, 40011, 0, 40011, 0, 0, 0, '0', '0');
