-- The prize missions: long-term goals that complete by themselves and pay prestige into the hero's fame.
-- The elder's mail completes the first (its bread), the first battle the second; a steal, more mosslings,
-- a hidden corner of the town, level 5 and three medals follow.
CREATE TABLE prize_mission (
  id INTEGER, prize_type INTEGER, mission_type INTEGER, title TEXT, desc TEXT, param_id INTEGER,
  param_count TEXT, prestige INTEGER, hide_prize INTEGER);
INSERT INTO prize_mission VALUES
  (1, 3, 20, 'Bread for the road', 'Receive a trail bread.', 40001, '1', 10, 0),
  (2, 3, 6, 'First blood', 'Defeat 2 monsters.', 0, '2', 20, 0),
  (3, 2, 5, 'Mossling hunter', 'Defeat 5 mosslings.', 4001, '5', 30, 0),
  (4, 2, 16, 'Light fingers', 'Steal from a monster.', 0, '1', 30, 0),
  (5, 3, 4, 'Quick paws', 'Defeat a mossling with a plain attack.', 10000, '4001', 20, 0),
  (6, 1, 27, 'Town explorer', 'Find the quiet corner of the town.', 1000, '20#12', 50, 1),
  (7, 1, 24, 'Seasoned', 'Reach level 5.', 0, '5', 50, 0),
  (8, 4, 28, 'Collector', 'Receive 3 medals.', 0, '3', 100, 0);
