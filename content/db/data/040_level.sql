-- Levels: story, challenge and map levels with their star conditions.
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
  (102, 1, 0, 10201, 4010103, 1, 1, 0, 3, 'Hollow Oak', 'icon/level_102.png',
   'Something nests in the old oak.', 'The oak', 'Chapter 1: Leaving home',
   1, 4001, 0, 5, 0, 0, 12, 1, 0, '2#3'),
  (201, 2, 0, 20101, 4010301, 1, 0, 0, 0, 'Trial of Embers', 'icon/level_201.png',
   'A fire that tests the brave.', '', '', 2, 0, 0, 10, 10000, 3, 18, 4010301, 0, '3'),
  (301, 7, 0, 30101, 0, 0, 0, 0, 0, 'Caravan Road', 'icon/level_301.png',
   'The road the caravan takes from the hub.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, '');
