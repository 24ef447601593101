-- The lucky bag's daily missions; the ids run from 1 to the row count and id 6 is the scenery mission.
CREATE TABLE luckybag_mission (mission_type INTEGER, content TEXT, mission_count INTEGER, id INTEGER);
INSERT INTO luckybag_mission VALUES
  (1, 'Sweep a level 3 times', 3, 1),
  (2, 'Steal from monsters 2 times', 2, 2),
  (3, 'Defeat 10 monsters', 10, 3),
  (4, 'Fight a pet duel', 1, 4),
  (5, 'Catch a pet', 1, 5),
  (6, 'Start a scenery run', 1, 6),
  (3, 'Defeat 20 monsters', 20, 7);
