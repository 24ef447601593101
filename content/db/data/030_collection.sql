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
   'Old chest', '', 'chest.open', 'chest.closed', 'sound/chest.mp3', 'A chest with a rusty lock.', 1),
  -- The boxes of the first big map and its town, one of each kind the big maps count.
  (201, 10001, 0, 0, 0, 0, 0, 80, 0, 0, 0, 0, 1, 1, 1,
   'Big chest', '', 'chest.open', 'chest.closed', 'sound/chest.mp3', 'A chest as big as a cart.', 3),
  (202, 10001, 0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 1, 0, 1,
   'Hidden box', '', 'chest.open', 'chest.closed', 'sound/chest.mp3', 'Half buried in the grass.', 2),
  (203, 10001, 0, 19001, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1,
   'Book box', '', 'chest.open', 'chest.closed', 'sound/chest.mp3', 'Old pages in a box.', 4),
  (204, 10001, 0, 0, 0, 30001, 1, 120, 0, 0, 0, 0, 1, 0, 1,
   'Locked box', '', 'chest.open', 'chest.closed', 'sound/chest.mp3', 'It needs a key.', 6),
  (205, 10001, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 1, 0, 0,
   'Clay pot', 'program/herb.png', '', '', 'sound/collect.mp3', 'A pot with something in it.', 1),
  (206, 10001, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 1, 0, 0,
   'Rattan box', 'program/herb.png', '', '', 'sound/collect.mp3', 'Woven from vines.', 0);
