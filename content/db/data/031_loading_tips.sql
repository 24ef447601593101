-- The tips of the map loading screen, one for each band of the hero's levels.
CREATE TABLE loading_tips (id INTEGER, text TEXT, min_level INTEGER, max_level INTEGER);
INSERT INTO loading_tips VALUES
  (1, 'Tap the ground to walk there; the hero finds the way round walls and water.', 1, 3),
  (2, 'Glowing herbs and chests on the maps hold coins and items: walk up to one to collect it.', 4, 7),
  (3, 'The small map at the top right points the way to the story''s next goal.', 8, 11),
  (4, 'Pets grow stronger in battle; bring the ones that fit the monsters of the level.', 12, 20),
  (5, 'Challenge levels give stars for fast and clean wins.', 21, 99);
