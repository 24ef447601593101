-- Food: the item columns, then the effect (1 hero experience, 2 pet experience, 3 coins, 4 diamonds) and its
-- amount.
CREATE TABLE bfood (
  id INTEGER, type INTEGER, purchase_price INTEGER, selling_price INTEGER, diamond_price INTEGER,
  name TEXT, icon TEXT, desc TEXT, rarity INTEGER, can_use INTEGER, can_read INTEGER, play_guideid INTEGER,
  desc2 TEXT, mailId INTEGER, param INTEGER,
  effect_type INTEGER, value INTEGER);
INSERT INTO bfood VALUES
  (40001, 4, 50, 10, 1, 'Trail bread', 'icon/food_40001.png', 'Gives the hero 100 experience.', 0, 1, 0, 0,
   '', 0, 0, 1, 100),
  (40002, 4, 80, 20, 2, 'Pet biscuit', 'icon/food_40002.png', 'Gives a pet 150 experience.', 0, 1, 0, 0,
   '', 0, 0, 2, 150),
  (40003, 4, 0, 0, 5, 'Coin pouch', 'icon/food_40003.png', 'Open it for 500 coins.', 1, 1, 0, 0, '', 0, 0,
   3, 500),
  (40004, 4, 0, 0, 0, 'Diamond pouch', 'icon/food_40004.png', 'Open it for 10 diamonds.', 2, 1, 0, 0, '', 0,
   0, 4, 10),
  (40101, 4, 30, 5, 1, 'Plain bait', 'icon/food_40101.png', 'A catch bait: +30 to the catch rate.', 0, 0, 0, 0,
   '', 0, 0, 0, 30),
  (40102, 4, 80, 15, 3, 'Savoury bait', 'icon/food_40102.png', 'A catch bait: +60 to the catch rate.', 1, 0, 0,
   0, '', 0, 0, 0, 60),
  (40103, 4, 0, 30, 8, 'Starlit bait', 'icon/food_40103.png', 'A catch bait: +150 to the catch rate.', 2, 0, 0,
   0, '', 0, 0, 0, 150);
