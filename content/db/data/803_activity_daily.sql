-- The six daily activities' own tables: the escort's fights by hero level band and its eight places, the
-- practice levels and their three groups, and the quiz questions (answer_1 is the right one); the foods of
-- the commissions; and the monster teams the escort and practice battles fight, on the home town map 1000.
CREATE TABLE activity_escort (level INTEGER, map_id INTEGER, map_index INTEGER, pay_gold INTEGER);
WITH RECURSIVE bands(level) AS (SELECT 0 UNION ALL SELECT level + 5 FROM bands WHERE level < 30)
INSERT INTO activity_escort
  SELECT level, 1000, 21, 5 + level FROM bands
  UNION ALL SELECT level, 1000, 22, 8 + level FROM bands
  UNION ALL SELECT level, 1000, 23, 12 + 2 * level FROM bands WHERE level >= 10;

CREATE TABLE activity_escort_places (place_index INTEGER, name TEXT, icon TEXT);
INSERT INTO activity_escort_places VALUES
  (0, 'Mossford', 'icon/escort_place_0.png'),
  (1, 'Reedmoor', 'icon/escort_place_1.png'),
  (2, 'Ember Hollow', 'icon/escort_place_2.png'),
  (3, 'Dune Gate', 'icon/escort_place_3.png'),
  (4, 'Greenwatch', 'icon/escort_place_4.png'),
  (5, 'Stonebridge', 'icon/escort_place_5.png'),
  (6, 'Dusk Market', 'icon/escort_place_6.png'),
  (7, 'Far Harbour', 'icon/escort_place_7.png');

CREATE TABLE activity_practice_group (groupId INTEGER, name TEXT, need_level INTEGER);
INSERT INTO activity_practice_group VALUES (0, 'Meadow drills', 1), (1, 'Marsh trials', 10),
  (2, 'Peak ordeals', 20);

-- Level i of group g fights the team of map 1000, index 41 + 7 g + i, and shows a food reward.
CREATE TABLE activity_practice (
  groupId INTEGER, level_index INTEGER, name TEXT, reward_item INTEGER, reward_count INTEGER, map_id INTEGER,
  map_index INTEGER);
WITH RECURSIVE cells(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM cells WHERE n < 20)
INSERT INTO activity_practice
  SELECT n / 7, n % 7, (CASE n / 7 WHEN 0 THEN 'Meadow' WHEN 1 THEN 'Marsh' ELSE 'Peak' END) || ' ' ||
         (n % 7 + 1), CASE WHEN n % 7 = 6 THEN 40003 ELSE 40001 END, 1 + n / 7 + n % 7 / 3, 1000, 41 + n
  FROM cells;

CREATE TABLE activity_q_a (question TEXT, answer_1 TEXT, answer_2 TEXT, answer_3 TEXT);
INSERT INTO activity_q_a VALUES
  ('Which town lies at the start of the mossy path?', 'Mossford', 'Far Harbour', 'Dune Gate'),
  ('What does a glowing herb turn into when pets are decomposed?', 'Spirit stones', 'Coins', 'Old keys'),
  ('Who waits for a word before you leave town?', 'Elder Moss', 'The baker', 'A caravan guard'),
  ('Who fights beside the hero besides pets?', 'Assisters', 'Shopkeepers', 'Nobody'),
  ('What opens a treasure box on the map?', 'Walking up to it', 'A diamond', 'A riddle'),
  ('Which element overcomes wood?', 'Metal', 'Water', 'Earth'),
  ('What do experience pills give?', 'Experience', 'Diamonds', 'A new pet'),
  ('Where does the caravan road lead?', 'To the next town', 'Into the sea', 'Nowhere'),
  ('What does a caught wild pet join?', 'Your pet cages', 'The bandits', 'The shop'),
  ('Which place has the ember trial?', 'Ember Hollow', 'Reedmoor', 'Greenwatch'),
  ('What buys a bandit fight off on an escort?', 'Diamonds', 'Bread', 'A song'),
  ('How often do the daily activities start afresh?', 'Every day', 'Every hour', 'Never');

-- The commission foods: five asked for (40020, 40023, 40026, 40029, 40032) and five given in thanks.
INSERT INTO bfood VALUES
  (40020, 4, 60, 12, 1, 'Honey loaf', 'icon/food_40020.png', 'A sweet loaf the townsfolk love.', 0, 1, 0,
   0, '', 0, 0, 1, 60),
  (40021, 4, 0, 40, 0, 'Baker''s parcel', 'icon/food_40021.png', 'Thanks from the baker: 400 experience.',
   2, 1, 0, 0, '', 0, 0, 1, 400),
  (40023, 4, 60, 12, 1, 'Mint sprig', 'icon/food_40023.png', 'Fresh mint for a pet''s supper.', 0, 1, 0, 0,
   '', 0, 0, 2, 60),
  (40024, 4, 0, 40, 0, 'Herbalist''s parcel', 'icon/food_40024.png',
   'Thanks from the herbalist: 400 pet experience.', 2, 1, 0, 0, '', 0, 0, 2, 400),
  (40026, 4, 60, 12, 1, 'Smoked bone', 'icon/food_40026.png', 'A treat for a hungry pet.', 0, 1, 0, 0, '',
   0, 0, 2, 80),
  (40027, 4, 0, 40, 0, 'Hunter''s parcel', 'icon/food_40027.png', 'Thanks from the hunter: 800 coins.', 2,
   1, 0, 0, '', 0, 0, 3, 800),
  (40029, 4, 60, 12, 1, 'Sun berry', 'icon/food_40029.png', 'A warm berry from the orchard.', 0, 1, 0, 0,
   '', 0, 0, 1, 80),
  (40030, 4, 0, 40, 0, 'Orchard parcel', 'icon/food_40030.png', 'Thanks from the orchard: 600 experience.',
   2, 1, 0, 0, '', 0, 0, 1, 600),
  (40032, 4, 60, 12, 1, 'Frost candy', 'icon/food_40032.png', 'A cold sweet from the north.', 0, 1, 0, 0,
   '', 0, 0, 3, 50),
  (40033, 4, 0, 40, 0, 'Frost parcel', 'icon/food_40033.png', 'Thanks from the north: 5 diamonds.', 3, 1,
   0, 0, '', 0, 0, 4, 5);

-- Bandits of the escort (indexes 21 to 23) and the practice teams (41 to 61), growing with each level.
INSERT INTO monster_team VALUES
  (0, 1000, 21, 4001, 0, 0, 0, 40011, 40011, 0, 0, 0, 0, '30#19001#1#0', '0'),
  (0, 1000, 22, 4002, 0, 0, 0, 40021, 40012, 40021, 0, 0, 0, '30#60001#1#0', '0'),
  (0, 1000, 23, 4003, 0, 1, 0, 40022, 40031, 40022, 0, 0, 0, '50#60002#1#0', '0');
WITH RECURSIVE cells(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM cells WHERE n < 20)
INSERT INTO monster_team
  SELECT 0, 1000, 41 + n, CASE n / 7 WHEN 0 THEN 4001 WHEN 1 THEN 4002 ELSE 4003 END, 0, 0, 0,
         CASE n / 7 WHEN 0 THEN 40011 WHEN 1 THEN 40021 ELSE 40022 END,
         CASE WHEN n % 7 >= 2 THEN 40012 ELSE 0 END, CASE WHEN n % 7 >= 4 THEN 40022 ELSE 0 END,
         CASE WHEN n % 7 >= 6 THEN 40031 ELSE 0 END, 0, 0, '20#19001#1#0', '0'
  FROM cells;
