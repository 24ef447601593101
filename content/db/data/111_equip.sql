-- Equipment: the item columns, then the upgrade path (level 1 to 10, the hero level and materials needed).
CREATE TABLE equip (
  id INTEGER, type INTEGER, purchase_price INTEGER, selling_price INTEGER, diamond_price INTEGER,
  name TEXT, icon TEXT, desc TEXT, rarity INTEGER, can_use INTEGER, can_read INTEGER, play_guideid INTEGER,
  desc2 TEXT, mailId INTEGER, param INTEGER,
  level INTEGER, upgradeHerolevel INTEGER, upgradeToId INTEGER, upgradeMaterial1 INTEGER,
  upgradeMaterial2 INTEGER, upgradeMaterialCount1 INTEGER, upgradeMaterialCount2 INTEGER, upgradeCoin INTEGER,
  maxLeveldesc TEXT);
INSERT INTO equip VALUES
  (20001, 2, 100, 50, 0, 'Wooden sword', 'icon/equip_20001.png', 'A training blade.', 0, 0, 0, 0, '', 0, 0,
   1, 5, 20002, 60001, 0, 2, 0, 100, ''),
  (20002, 2, 400, 200, 0, 'Bronze sword', 'icon/equip_20002.png', 'Sharp and heavy.', 1, 0, 0, 0, '', 0, 0,
   2, 10, 20003, 60001, 60002, 3, 1, 500, ''),
  (20003, 2, 1200, 600, 0, 'Ember blade', 'icon/equip_20003.png', 'It hums when drawn.', 2, 0, 0, 0, '', 0, 0,
   3, 0, 0, 0, 0, 0, 0, 0, 'This blade cannot be improved further.');
