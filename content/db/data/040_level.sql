-- Levels: common story levels of chapters 1 and 2, the elite replays of chapter 1, two challenge branches of
-- three modes each (ui_item_index 0 common, 1 difficult, 2 hell), and the map levels, with their star
-- conditions (condition 1 is the clear condition).
CREATE TABLE level (
  id INTEGER, level_type INTEGER, level_sub_type INTEGER, map_id INTEGER, story_limit INTEGER,
  chapter_id INTEGER, ui_item_index INTEGER, hero_id INTEGER, unlock_lv INTEGER,
  title TEXT, icon TEXT, description TEXT, section_title TEXT, chapter_title TEXT,
  star_condition1 INTEGER, param1 INTEGER, param2 INTEGER,
  star_condition2 INTEGER, param3 INTEGER, param4 INTEGER,
  star_condition3 INTEGER, param5 INTEGER, param6 INTEGER,
  level_star_condition TEXT);
INSERT INTO level VALUES
  (0, 0, 0, 1000, 0, 0, 0, 0, 0, 'Mossbrook', '', 'The home town.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (101, 1, 0, 10101, 4010101, 1, 0, 0, 1, 'Mossy Path', 'icon/level_101.png',
   'The path out of town, overgrown since the storm.', 'The path', 'Chapter 1: Leaving home',
   2, 0, 0, 17, 19001, 0, 16, 0, 0, '1#3'),
  (102, 1, 0, 10201, 4010301, 1, 1, 0, 1, 'Hollow Oak', 'icon/level_102.png',
   'Something nests in the old oak.', 'The oak', 'Chapter 1: Leaving home',
   18, 4010301, 0, 1, 4001, 0, 12, 1, 0, '2#3'),
  (103, 1, 0, 10301, 4010201, 2, 0, 0, 1, 'Misty Ford', 'icon/level_103.png',
   'A ford under a cold mist.', 'The ford', 'Chapter 2: Beyond the woods',
   2, 0, 0, 5, 0, 0, 14, 2, 0, '1#2'),
  (104, 1, 0, 10401, 4010202, 2, 1, 0, 1, 'Stone Bridge', 'icon/level_104.png',
   'An old bridge that trolls once kept.', 'The bridge', 'Chapter 2: Beyond the woods',
   2, 0, 0, 9, 1001, 0, 10, 10000, 3, '2'),
  (401, 4, 0, 40101, 0, 1, 0, 0, 1, 'Mossy Path (elite)', 'icon/level_401.png',
   'The mossy path at night, where the strong ones roam.', 'The path at night', 'Chapter 1: Leaving home',
   2, 0, 0, 3, 0, 0, 7, 0, 0, '1#3'),
  (402, 4, 0, 40201, 0, 1, 1, 0, 1, 'Hollow Oak (elite)', 'icon/level_402.png',
   'The oak beast has come back, angrier.', 'The oak at night', 'Chapter 1: Leaving home',
   2, 0, 0, 6, 3001, 0, 8, 0, 0, '2#3'),
  (201, 2, 0, 20101, 4010301, 1, 0, 0, 0, 'Trial of Embers', 'icon/level_201.png',
   'A fire that tests the brave.', '', '', 2, 0, 0, 10, 10000, 3, 18, 4010301, 0, '3'),
  (202, 2, 0, 20201, 4010301, 1, 1, 0, 0, 'Trial of Embers (difficult)', 'icon/level_202.png',
   'The fire burns hotter.', '', '', 2, 0, 0, 11, 10000, 4001, 13, 3001, 2, '3'),
  (203, 2, 0, 20301, 4010301, 1, 2, 0, 0, 'Trial of Embers (hell)', 'icon/level_203.png',
   'Only ash remains of those who failed.', '', '', 2, 0, 0, 15, 60002, 2, 4, 5001, 0, '3'),
  (211, 2, 0, 21101, 4010201, 2, 0, 0, 0, 'Trial of Tides', 'icon/level_211.png',
   'The river rises to meet you.', '', '', 2, 0, 0, 5, 0, 0, 16, 0, 0, '3'),
  (212, 2, 0, 21201, 4010201, 2, 1, 0, 0, 'Trial of Tides (difficult)', 'icon/level_212.png',
   'The current pulls harder.', '', '', 2, 0, 0, 12, 2, 0, 14, 1, 0, '3'),
  (213, 2, 0, 21301, 4010201, 2, 2, 0, 0, 'Trial of Tides (hell)', 'icon/level_213.png',
   'The flood takes all.', '', '', 2, 0, 0, 17, 19001, 0, 8, 0, 0, '3'),
  (301, 7, 0, 30101, 0, 0, 0, 0, 0, 'Caravan Road', 'icon/level_301.png',
   'The road the caravan takes from the hub.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, '');
-- The chapter rewards: three per chapter, each for a number of the chapter's stars; "jingying" 1 is an elite
-- chapter's row.
CREATE TABLE chapter_award (
  id INTEGER, item1 INTEGER, item2 INTEGER, item3 INTEGER, count1 INTEGER, count2 INTEGER, count3 INTEGER,
  star1 INTEGER, star2 INTEGER, star3 INTEGER, jingying INTEGER);
INSERT INTO chapter_award VALUES
  (1, 40001, 90001, 80001, 3, 500, 10, 2, 4, 6, 0),
  (2, 40002, 90001, 80001, 3, 800, 15, 2, 4, 6, 0),
  (1, 60001, 90001, 80001, 5, 1000, 20, 2, 4, 6, 1);
