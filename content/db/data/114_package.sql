-- Packages: the item columns, then up to six (item, count) pairs that opening the package gives.
CREATE TABLE package (
  id INTEGER, type INTEGER, purchase_price INTEGER, selling_price INTEGER, diamond_price INTEGER,
  name TEXT, icon TEXT, desc TEXT, rarity INTEGER, can_use INTEGER, can_read INTEGER, play_guideid INTEGER,
  desc2 TEXT, mailId INTEGER, param INTEGER,
  item1 INTEGER, count1 INTEGER, item2 INTEGER, count2 INTEGER, item3 INTEGER, count3 INTEGER,
  item4 INTEGER, count4 INTEGER, item5 INTEGER, count5 INTEGER, item6 INTEGER, count6 INTEGER);
INSERT INTO package VALUES
  (110001, 11, 0, 0, 20, 'Traveller''s pack', 'icon/package_110001.png',
   'Everything a new traveller needs.\nOpen it from the bag.', 2, 1, 0, 0, '', 0, 0,
   90001, 1000, 40001, 5, 40002, 5, 100001, 2, 0, 0, 0, 0),
  (110002, 11, 0, 0, 5, 'Coin purse', 'icon/package_110002.png', 'A purse of coins.', 0, 1, 0, 0, '', 0, 0,
   90001, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
