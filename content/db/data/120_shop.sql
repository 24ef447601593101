-- The demo's rows of the shop's goods and of the gift packages' contents: the items the bundles and the
-- limited-time packages grant (jewels of the bundles, the big experience pill, equipment pieces). The items
-- sold in the shop's item tab are named by the game_config setting "shopItems".
INSERT INTO jewel VALUES
  (100003, 10, 0, 120, 9, 'Ruby stone', 'icon/jewel_100002.png', 'Adds 300 HP.', 2, 0, 0, 0, '', 0, 0,
   3, 0, 0, 0, 1, 300),
  (100005, 10, 0, 200, 15, 'Ruby crown', 'icon/jewel_100002.png', 'Adds 750 HP.', 3, 0, 0, 0, '', 0, 0,
   5, 0, 0, 0, 1, 750),
  (100008, 10, 0, 120, 9, 'Garnet stone', 'icon/jewel_100002.png', 'Adds 48 attack.', 2, 0, 0, 0, '', 0, 0,
   3, 0, 0, 0, 2, 48),
  (100010, 10, 0, 200, 15, 'Garnet crown', 'icon/jewel_100002.png', 'Adds 120 attack.', 3, 0, 0, 0, '', 0, 0,
   5, 0, 0, 0, 2, 120),
  (100013, 10, 0, 120, 9, 'Amethyst stone', 'icon/jewel_100002.png', 'Adds 48 magic.', 2, 0, 0, 0, '', 0, 0,
   3, 0, 0, 0, 3, 48),
  (100015, 10, 0, 200, 15, 'Amethyst crown', 'icon/jewel_100002.png', 'Adds 120 magic.', 3, 0, 0, 0, '', 0, 0,
   5, 0, 0, 0, 3, 120),
  (100018, 10, 0, 120, 9, 'Topaz stone', 'icon/jewel_100002.png', 'Adds 36 defence.', 2, 0, 0, 0, '', 0, 0,
   3, 0, 0, 0, 4, 36),
  (100020, 10, 0, 200, 15, 'Topaz crown', 'icon/jewel_100002.png', 'Adds 90 defence.', 3, 0, 0, 0, '', 0, 0,
   5, 0, 0, 0, 4, 90),
  (100022, 10, 0, 80, 6, 'Sapphire shard', 'icon/jewel_100001.png', 'Adds 18 magic defence.', 1, 0, 0, 0, '', 0, 0,
   2, 0, 0, 0, 5, 18),
  (100023, 10, 0, 120, 9, 'Sapphire stone', 'icon/jewel_100002.png', 'Adds 36 magic defence.', 2, 0, 0, 0, '', 0, 0,
   3, 0, 0, 0, 5, 36),
  (100025, 10, 0, 200, 15, 'Sapphire crown', 'icon/jewel_100002.png', 'Adds 90 magic defence.', 3, 0, 0, 0, '', 0, 0,
   5, 0, 0, 0, 5, 90),
  (100027, 10, 0, 80, 6, 'Opal shard', 'icon/jewel_100001.png', 'Adds 12 speed.', 1, 0, 0, 0, '', 0, 0,
   2, 0, 0, 0, 6, 12),
  (100028, 10, 0, 120, 9, 'Opal stone', 'icon/jewel_100002.png', 'Adds 24 speed.', 2, 0, 0, 0, '', 0, 0,
   3, 0, 0, 0, 6, 24),
  (100030, 10, 0, 200, 15, 'Opal crown', 'icon/jewel_100002.png', 'Adds 60 speed.', 3, 0, 0, 0, '', 0, 0,
   5, 0, 0, 0, 6, 60);

INSERT INTO bfood VALUES
  (40009, 4, 0, 50, 10, 'Grand pet feast', 'icon/food_40002.png', 'Gives a pet 5000 experience.', 3, 1, 0, 0,
   '', 0, 0, 2, 5000);

INSERT INTO item VALUES
  (60012, 6, 0, 60, 8, 'Moon shard', 'icon/item_60002.png', 'Smiths use it for the finest blades.', 2, 0, 0, 3,
   '', 0, 0),
  (60013, 6, 0, 80, 10, 'Sun shard', 'icon/item_60002.png', 'Warm as noon. Smiths prize it.', 3, 0, 0, 3, '', 0,
   0),
  (60015, 6, 0, 100, 12, 'Star shard', 'icon/item_60001.png', 'It glitters even in the dark.', 3, 0, 0, 3, '',
   0, 0);
