-- Daily activities: runs a day, contribution points per run, reward ratios and the story step that unlocks
-- each ("<unused>#<story id>"); the reference coins and experience of one run at each hero level.
CREATE TABLE activity (
  activity_id TEXT, name TEXT, total_times INTEGER, contribution_per_time INTEGER, exp_ratio REAL,
  coin_ratio REAL, unlock_condition TEXT, discription TEXT, icon TEXT, award_text TEXT);
INSERT INTO activity VALUES
  ('ActivityEscort', 'Caravan escort', 3, 10, 1.5, 2.0, '0#4010102',
   'Guard a caravan from one town to another. Bandits may be waiting.', 'icon/activity_escort.png',
   'Coins and experience'),
  ('ActivityKill', 'Level challenge', 5, 4, 1.0, 0.0, '0#4010102',
   'Clear levels to fill the day''s challenge.', 'icon/activity_kill.png', 'Experience pills'),
  ('ActivityPractice', 'Practice grounds', 3, 5, 0.5, 0.5, '0#4010103',
   'Fight practice battles to sharpen your team.', 'icon/activity_practice.png', 'Practice rewards'),
  ('ActivityQA', 'Riddles of the sage', 5, 2, 0.5, 1.0, '0#4010101',
   'Answer the sage''s riddles.', 'icon/activity_qa.png', 'Coins'),
  ('ActivityTreasureBowl', 'Treasure bowl', 1, 10, 0.0, 3.0, '0#4010103',
   'Pick a bowl and see what lies beneath.', 'icon/activity_bowl.png', 'Coins'),
  ('ActivityTrust', 'Commissions', 2, 10, 1.0, 1.0, '0#4010103',
   'Take on commissions from the townsfolk.', 'icon/activity_trust.png', 'Diamonds');

CREATE TABLE activity_reference_economy (level INTEGER, coin INTEGER, exp INTEGER);
WITH RECURSIVE levels(level) AS (SELECT 1 UNION ALL SELECT level + 1 FROM levels WHERE level < 60)
INSERT INTO activity_reference_economy SELECT level, 2000 + 400 * level, 400 + 100 * level FROM levels;

-- The first contribution award.
INSERT INTO bfood VALUES
  (40005, 4, 0, 30, 3, 'Festival tea', 'icon/food_40005.png', 'Gives the hero 300 experience.', 1, 1, 0, 0,
   '', 0, 0, 1, 300);
