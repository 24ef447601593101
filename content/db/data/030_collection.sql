-- Collectables on the maps.
CREATE TABLE collection (
  id INTEGER, level_id INTEGER, need_story_id INTEGER, item_id INTEGER, itemCount INTEGER,
  openNeedItem INTEGER, openNeedItemCount INTEGER, coin_count INTEGER, diamond_count INTEGER,
  random_coin_count INTEGER, random_diamond_count INTEGER, post_cutscenes_id INTEGER,
  need_ui INTEGER, need_effect INTEGER, treasure_box INTEGER,
  name TEXT, sprite_normal TEXT, armature_opened TEXT, armature_normal TEXT, sound TEXT, text TEXT,
  box_type INTEGER);
INSERT INTO collection VALUES
  (101, 101, 0, 19001, 1, 0, 0, 50, 0, 20, 0, 0, 1, 1, 0,
   'Glowing herb', 'program/herb.png', '', '', 'sound/collect.mp3', 'A herb that glows faintly.', 0),
  (102, 101, 0, 19001, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
   'Glowing herb', 'program/herb.png', '', '', 'sound/collect.mp3', 'A herb that glows faintly.', 0),
  (103, 101, 4010102, 19001, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
   'Hidden herb', 'program/herb.png', '', '', 'sound/collect.mp3', 'Only there once the path is known.', 0),
  (104, 101, 0, 90001, 100, 30001, 1, 100, 5, 50, 2, 0, 1, 1, 1,
   'Old chest', '', 'chest.open', 'chest.closed', 'sound/chest.mp3', 'A chest with a rusty lock.', 1);
