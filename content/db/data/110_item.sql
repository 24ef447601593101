-- Items of the kinds that have no table of their own: valuables (1), task items (3), equipment pieces (6),
-- monster pieces (7), diamonds (8), coins (9) and pets (12). Equipment, food, jewels and packages are in
-- "equip", "bfood", "jewel" and "package", which begin with these same columns.
CREATE TABLE item (
  id INTEGER, type INTEGER, purchase_price INTEGER, selling_price INTEGER, diamond_price INTEGER,
  name TEXT, icon TEXT, desc TEXT, rarity INTEGER, can_use INTEGER, can_read INTEGER, play_guideid INTEGER,
  desc2 TEXT, mailId INTEGER, param INTEGER);
INSERT INTO item VALUES
  (10001, 1, 0, 300, 0, 'Silver feather', 'icon/item_10001.png',
   'A feather that never tarnishes.\nTraders pay well for it.', 2, 0, 0, 0, '', 0, 0),
  (10005, 1, 0, 50, 0, 'Faded map', 'icon/item_10005.png',
   'A map of the old woods, drawn long ago.\nRead it for a tip on searching.', 1, 0, 1, 2, '0', 0, 0),
  (19001, 1, 0, 20, 0, 'Glowing herb', 'icon/item_19001.png', 'A herb that glows faintly.', 0, 0, 0, 0,
   '', 0, 0),
  (30001, 3, 200, 0, 5, 'Old key', 'icon/item_30001.png', 'Opens the chest in the old woods.', 1, 0, 1, 0,
   'Someone dropped it long ago.', 0, 0),
  (30002, 3, 300, 0, 8, 'Reform ticket', 'icon/item_30002.png', 'Re-rolls the quality of a pet.', 1, 0, 1, 0,
   '', 0, 0),
  (60001, 6, 0, 10, 2, 'Iron shard', 'icon/item_60001.png', 'Smiths use it to upgrade blades.', 0, 0, 0, 3,
   '', 0, 0),
  (60002, 6, 0, 40, 6, 'Ember core', 'icon/item_60002.png', 'Warm to the touch.', 2, 0, 0, 3, '', 0, 0),
  (70001, 7, 0, 15, 3, 'Emberfox card piece', 'icon/item_70001.png', 'Gather enough to call an Emberfox.', 1,
   0, 0, 0, '', 0, 3001),
  (80001, 8, 0, 0, 1, 'Diamond', 'icon/diamond.png', 'A clear blue diamond.', 3, 0, 0, 0, '', 0, 0),
  (90001, 9, 0, 0, 0, 'Coins', 'icon/coin.png', 'A handful of coins.', 0, 0, 0, 0, '', 0, 0),
  (120001, 12, 0, 0, 30, 'Emberfox egg', 'icon/pet_3001_s.png', 'Hatches into an Emberfox.', 3, 0, 0, 0, '',
   0, 3001);
