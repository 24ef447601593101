-- Jewels: the item columns, then the rank, what three of them compose into, and the attribute they add
-- (attribute kinds as the role attributes count them: 1 hp, 2 physical attack, 6 speed, ...).
CREATE TABLE jewel (
  id INTEGER, type INTEGER, purchase_price INTEGER, selling_price INTEGER, diamond_price INTEGER,
  name TEXT, icon TEXT, desc TEXT, rarity INTEGER, can_use INTEGER, can_read INTEGER, play_guideid INTEGER,
  desc2 TEXT, mailId INTEGER, param INTEGER,
  rank INTEGER, composeToId INTEGER, composeCount INTEGER, composeCoin INTEGER, addAttrType INTEGER,
  addAttrParam INTEGER);
INSERT INTO jewel VALUES
  (100001, 10, 0, 30, 2, 'Red chip', 'icon/jewel_100001.png', 'Adds 50 HP.', 0, 0, 0, 0, '', 0, 0,
   1, 100002, 3, 200, 1, 50),
  (100002, 10, 0, 100, 6, 'Red stone', 'icon/jewel_100002.png', 'Adds 160 HP.', 1, 0, 0, 0, '', 0, 0,
   2, 0, 0, 0, 1, 160),
  (100101, 10, 0, 30, 2, 'Swift chip', 'icon/jewel_100101.png', 'Adds 5 speed.', 0, 0, 0, 0, '', 0, 0,
   1, 0, 0, 0, 6, 5),
  (100201, 10, 0, 30, 2, 'Fang chip', 'icon/jewel_100201.png', 'Adds 20 attack.', 0, 0, 0, 0, '', 0, 0,
   1, 100202, 3, 200, 2, 20),
  (100202, 10, 0, 100, 6, 'Fang stone', 'icon/jewel_100202.png', 'Adds 60 attack.', 1, 0, 0, 0, '', 0, 0,
   2, 0, 0, 0, 2, 60),
  (100301, 10, 0, 30, 2, 'Bark chip', 'icon/jewel_100301.png', 'Adds 15 defence.', 0, 0, 0, 0, '', 0, 0,
   1, 0, 0, 0, 4, 15);
