-- The big maps of the world, in the order of the world screens' regions, and their towns: each big map is a
-- level of type 5, each town a level of type 3; all but the first wait for later story steps (the fifth, whose
-- hub entry stays closed, opens with the second). Only the first
-- big map (maps 1000101...) and its town (map 1002) have maps; their objects are counted from the map object
-- lists xml/map_xml_10001.xml and xml/map_xml_11001.xml.
INSERT INTO level VALUES
  (10001, 5, 0, 1000101, 4010101, 0, 0, 0, 0, 'Green Reach', '', 'Meadows east of the caravan road.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (10002, 5, 0, 1000201, 4010102, 0, 1, 0, 0, 'Taihua Heights', '', 'Cliffs above the clouds.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (10003, 5, 0, 1000301, 4010103, 0, 2, 0, 0, 'Dahuang Waste', '', 'Sand as far as one sees.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (10004, 5, 0, 1000401, 4010103, 0, 3, 0, 0, 'Nandian Marsh', '', 'Reeds and mist.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (10005, 5, 0, 1000501, 4010102, 0, 4, 0, 0, 'Wuyue Peaks', '', 'Five mountains.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (10006, 5, 0, 1000601, 4010103, 0, 5, 0, 0, 'Dongji Shore', '', 'The eastern sea.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (10007, 5, 0, 1000701, 4010103, 0, 6, 0, 0, 'Taibai Forest', '', 'White trees.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (10008, 5, 0, 1000801, 4010103, 0, 7, 0, 0, 'Haiwai Isles', '', 'Islands beyond the sea.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (11001, 3, 0, 1002, 4010101, 0, 0, 0, 0, 'Reach Mill', '', 'The mill town of the Green Reach.', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (11002, 3, 0, 1003, 4010102, 0, 1, 0, 0, 'Cloudstep', '', '', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (11003, 3, 0, 1004, 4010103, 0, 2, 0, 0, 'Dune Well', '', '', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (11004, 3, 0, 1005, 4010103, 0, 3, 0, 0, 'Reedhold', '', '', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (11005, 3, 0, 1006, 4010102, 0, 4, 0, 0, 'Five Gates', '', '', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (11006, 3, 0, 1007, 4010103, 0, 5, 0, 0, 'Tidehaven', '', '', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (11007, 3, 0, 1008, 4010103, 0, 6, 0, 0, 'Whitebark', '', '', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),
  (11008, 3, 0, 1009, 4010103, 0, 7, 0, 0, 'Far Harbour', '', '', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, '');

CREATE TABLE bigmap (
  id INTEGER, town_id INTEGER, chest INTEGER, monster INTEGER, boss INTEGER, scenery INTEGER, fam INTEGER,
  fishing INTEGER);
INSERT INTO bigmap VALUES
  (10001, 11001, 6, 1, 0, 1, 0, 0),
  (10002, 11002, 0, 0, 0, 0, 0, 0),
  (10003, 11003, 0, 0, 0, 0, 0, 0),
  (10004, 11004, 0, 0, 0, 0, 0, 0),
  (10005, 11005, 0, 0, 0, 0, 0, 0),
  (10006, 11006, 0, 0, 0, 0, 0, 0),
  (10007, 11007, 0, 0, 0, 0, 0, 0),
  (10008, 11008, 0, 0, 0, 0, 0, 0);

CREATE TABLE bigmap_town (
  id INTEGER, bigmap_level_id INTEGER, singleout_count INTEGER, copy_count INTEGER, chest_count INTEGER,
  books_count INTEGER, secert_count INTEGER);
INSERT INTO bigmap_town VALUES
  (11001, 10001, 1, 0, 6, 1, 1),
  (11002, 10002, 0, 0, 0, 0, 0),
  (11003, 10003, 0, 0, 0, 0, 0),
  (11004, 10004, 0, 0, 0, 0, 0),
  (11005, 10005, 0, 0, 0, 0, 0),
  (11006, 10006, 0, 0, 0, 0, 0),
  (11007, 10007, 0, 0, 0, 0, 0),
  (11008, 10008, 0, 0, 0, 0, 0);
