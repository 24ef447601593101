-- Pets: each pet's card, rarity, catch price, starting star level, special and starting skills; the
-- quality range and cost of re-rolling each star level; what each spirit evolves from; the price of each cage.
-- The card pieces that activate the pets' cards (Emberfox's is in 110_item.sql) and the seal each spirit evolution
-- spends.
INSERT INTO item VALUES
  (70002, 7, 0, 15, 3, 'Tidepup card piece', 'icon/item_70002.png', 'Gather enough to call a Tidepup.', 1, 0, 0, 0,
   '', 0, 3002),
  (70003, 7, 0, 20, 4, 'Mossback card piece', 'icon/item_70003.png', 'Gather enough to call a Mossback.', 1, 0, 0,
   0, '', 0, 3003),
  (70004, 7, 0, 30, 6, 'Glimmerwing card piece', 'icon/item_70004.png', 'Gather enough to call a Glimmerwing.', 2,
   0, 0, 0, '', 0, 3004),
  (70101, 7, 0, 60, 10, 'Starwisp card piece', 'icon/item_70101.png', 'A shard of starlight.', 3, 0, 0, 0, '', 0,
   3101),
  (70102, 7, 0, 60, 10, 'Dawnlight card piece', 'icon/item_70102.png', 'A shard of dawn.', 3, 0, 0, 0, '', 0, 3102),
  (19101, 1, 0, 50, 10, 'Spirit seal', 'icon/item_19101.png', 'One seal is spent on each spirit evolution.', 2, 0,
   0, 0, '', 0, 0);

CREATE TABLE pet (
  activeItemId INTEGER, activeItemCount INTEGER, id INTEGER, pet_index INTEGER, battleType INTEGER,
  rareType INTEGER, petType INTEGER, arrestDifficulty INTEGER, arrestYuanbao INTEGER, starLevel INTEGER,
  specilSkill1 TEXT, specilSkill2 TEXT, isSprite INTEGER, isSpecialSprite INTEGER);
INSERT INTO pet VALUES
  (70001, 10, 3001, 1, 2, 0, 1, 30, 20, 1, '12001#12004', '11001#12001', 0, 0),
  (70002, 10, 3002, 2, 3, 0, 2, 35, 20, 1, '12002', '11001#12002', 0, 0),
  (70003, 15, 3003, 3, 5, 1, 3, 45, 40, 2, '12003', '12003', 0, 0),
  (70004, 20, 3004, 4, 2, 2, 1, 60, 60, 3, '12004#12001', '12004', 0, 0),
  (70101, 30, 3101, 5, 3, 2, 4, 90, 120, 5, '12101#12102', '', 1, 0),
  (70102, 30, 3102, 6, 4, 2, 4, 90, 120, 5, '12102', '', 1, 1);

CREATE TABLE pet_reform (
  starLevel INTEGER, skillCount INTEGER, reformTickets INTEGER, coin INTEGER, minQulity TEXT, maxQulity TEXT);
INSERT INTO pet_reform VALUES
  (1, 2, 1, 500, '1.5', '2.0'),
  (2, 2, 1, 1000, '2.1', '2.5'),
  (3, 3, 2, 2000, '2.6', '3.0'),
  (4, 3, 2, 4000, '3.1', '3.5'),
  (5, 4, 3, 8000, '3.6', '4.0'),
  (6, 5, 4, 16000, '4.1', '4.5');

CREATE TABLE pet_evolve (
  spiritPetId INTEGER, usePetId1 INTEGER, usePetId2 INTEGER, usePetId3 INTEGER, usePetId4 INTEGER,
  usePetId5 INTEGER, usePetId6 INTEGER, usePetId7 INTEGER, usePetId8 INTEGER, usePetId9 INTEGER,
  usePetId10 INTEGER, petLevel1 INTEGER, petLevel2 INTEGER, petLevel3 INTEGER, petLevel4 INTEGER,
  petLevel5 INTEGER, petLevel6 INTEGER, petLevel7 INTEGER, petLevel8 INTEGER, petLevel9 INTEGER,
  petLevel10 INTEGER, useItemID INTEGER, coin INTEGER);
INSERT INTO pet_evolve VALUES
  (3101, 3001, 3002, 3004, 0, 0, 0, 0, 0, 0, 0, 20, 20, 25, 0, 0, 0, 0, 0, 0, 0, 19101, 20000),
  (3102, 3003, 3004, 0, 0, 0, 0, 0, 0, 0, 0, 25, 25, 0, 0, 0, 0, 0, 0, 0, 0, 19101, 30000);

-- Cages beyond the five a new game has: 1 bought with coins, 2 with diamonds.
CREATE TABLE pet_cage (cageIndex INTEGER, buyType INTEGER, buyParam INTEGER);
INSERT INTO pet_cage VALUES
  (5, 0, 0), (6, 1, 5000), (7, 1, 8000), (8, 1, 12000), (9, 2, 20), (10, 2, 30), (11, 2, 40), (12, 2, 50);
