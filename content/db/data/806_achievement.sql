-- Achievements: one chain a condition type (bachievement), each a sequence of goals by sub id
-- (bachievement_item) whose last row, of target 0, ends the chain. Types: 1 a common story level cleared
-- (param is the level id), 2 a challenge level cleared (the same), 3 monsters killed, 4 assisters unlocked,
-- 5 pets owned, 6 any diamonds bought, 7 coins held, 8 diamonds spent, 9 active pet cards, 10 active spirit
-- cards. The award is awardCount of the item awardParam (90001 coins, 80001 diamonds).
CREATE TABLE bachievement (condition_type INTEGER, title TEXT, icon TEXT, finishDesc TEXT);
INSERT INTO bachievement VALUES
  (1, 'Pathfinder', 'icon/skill_1001.png', 'Every story level of the chapter is behind you.'),
  (3, 'Monster Hunter', 'icon/mon_4001_s.png', 'No monster of the wilds is a match for you.'),
  (5, 'Pet Keeper', 'icon/pet_3001_s.png', 'Your cages are full of friends.'),
  (7, 'Coin Hoarder', 'icon/coin.png', 'Your purse is the envy of Mossbrook.'),
  (8, 'Big Spender', 'icon/diamond.png', 'Every diamond went to a good cause.'),
  (4, 'Companions', 'icon/assister_5001_s.png', 'Every companion walks with you.');
CREATE TABLE bachievement_item (condition_type INTEGER, subId INTEGER, desc TEXT, param INTEGER,
  awardType INTEGER, awardParam INTEGER, awardCount INTEGER);
INSERT INTO bachievement_item VALUES
  (1, 1, 'Clear the Mossy Path.', 101, 1, 90001, 200),
  (1, 2, 'Clear the Hollow Oak.', 102, 1, 80001, 5),
  (1, 3, '', 0, 0, 0, 0),
  (3, 1, 'Defeat 2 monsters.', 2, 1, 90001, 100),
  (3, 2, 'Defeat 10 monsters.', 10, 1, 90001, 300),
  (3, 3, 'Defeat 50 monsters.', 50, 1, 80001, 10),
  (3, 4, '', 0, 0, 0, 0),
  (5, 1, 'Own 3 pets.', 3, 1, 90001, 300),
  (5, 2, 'Own 6 pets.', 6, 1, 80001, 10),
  (5, 3, '', 0, 0, 0, 0),
  (7, 1, 'Hold 500 coins.', 500, 1, 80001, 2),
  (7, 2, 'Hold 10000 coins.', 10000, 1, 80001, 10),
  (7, 3, '', 0, 0, 0, 0),
  (8, 1, 'Spend 10 diamonds.', 10, 1, 90001, 500),
  (8, 2, '', 0, 0, 0, 0),
  (4, 1, 'Unlock 2 companions.', 2, 1, 90001, 300),
  (4, 2, '', 0, 0, 0, 0);
