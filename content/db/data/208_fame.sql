-- The hero's fame titles in ascending order of the fame they need; the hero's feeling at story steps.
CREATE TABLE fame (id INTEGER, fame_name TEXT, fame_count INTEGER);
INSERT INTO fame VALUES
  (1, 'Newcomer', 0),
  (2, 'Wanderer', 50),
  (3, 'Helper', 150),
  (4, 'Pathfinder', 300),
  (5, 'Beast Friend', 600),
  (6, 'Tamer', 1000),
  (7, 'Guardian', 1600),
  (8, 'Champion', 2500),
  (9, 'Hero of the Vale', 4000),
  (10, 'Legend', 6000),
  (11, 'Keeper of the Wilds', 9000);

CREATE TABLE feeling (storyId INTEGER, name TEXT);
INSERT INTO feeling VALUES
  (4010101, 'Ready to go, a little nervous.'),
  (4010102, 'The path smells of rain.');
