-- The fighting roles beside the map figures of 020_role.sql: the hero, pets, spirits, monsters, assisters
-- and duel characters; then every fighting role's element, resistances, quality and growth ratios.
INSERT INTO role VALUES
  (3002, 'Tidepup', 'icon/pet_3002_s.png', 'icon/pet_3002_b.png', 'pet_tidepup', 34, 38, 1, 1),
  (3003, 'Mossback', 'icon/pet_3003_s.png', 'icon/pet_3003_b.png', 'pet_mossback', 40, 36, 1, 0),
  (3004, 'Glimmerwing', 'icon/pet_3004_s.png', 'icon/pet_3004_b.png', 'pet_glimmerwing', 32, 44, 1, 1),
  (3101, 'Starwisp', 'icon/pet_3101_s.png', 'icon/pet_3101_b.png', 'spirit_starwisp', 30, 50, 1, 1),
  (3102, 'Dawnlight', 'icon/pet_3102_s.png', 'icon/pet_3102_b.png', 'spirit_dawnlight', 30, 50, 1, 1),
  (4003, 'Hollow King', 'icon/mon_4003_s.png', 'icon/mon_4003_b.png', 'mon_hollow_king', 50, 70, -1, 0),
  (5001, 'Brannoc', 'icon/assister_5001_s.png', 'icon/assister_5001_b.png', 'assister_brannoc', 32, 62, 1, 0),
  (5002, 'Sela', 'icon/assister_5002_s.png', 'icon/assister_5002_b.png', 'assister_sela', 28, 58, 1, 1),
  (5003, 'Old Tam', 'icon/assister_5003_s.png', 'icon/assister_5003_b.png', 'assister_tam', 30, 60, 1, 0),
  (5004, 'Wren', 'icon/assister_5004_s.png', 'icon/assister_5004_b.png', 'assister_wren', 28, 58, 1, 0);

CREATE TABLE battle_role (
  id INTEGER, wuxing INTEGER, sleepDefense INTEGER, stunDefense INTEGER, poisonDefense INTEGER,
  petrifydDefense INTEGER, metalDefense INTEGER, woodDefense INTEGER, waterDefense INTEGER, fireDefense INTEGER,
  earthDefense INTEGER, steelBloodMagic INTEGER, steelBloodPhysic INTEGER, stamina REAL, strength REAL,
  magic REAL, defence REAL, dexterity REAL, quality REAL, staminaGrowRatio INTEGER, strengthGrowRatio INTEGER,
  magicGrowRatio INTEGER, defenceGrowRatio INTEGER, dexterityGrowRatio INTEGER);
INSERT INTO battle_role VALUES
  (101, 6, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 2, 10, 12, 8, 10, 10, 1.0, 22, 24, 16, 20, 18),
  (3001, 4, 0, 0, 5, 0, 0, 0, 0, 15, 0, 0, 0, 8, 12, 6, 8, 10, 2.0, 18, 30, 10, 16, 26),
  (3002, 3, 0, 5, 0, 0, 0, 0, 15, 0, 0, 2, 0, 10, 6, 12, 8, 8, 2.0, 20, 10, 32, 20, 18),
  (3003, 2, 5, 0, 0, 10, 0, 15, 0, 0, 0, 0, 0, 14, 8, 6, 14, 4, 2.0, 30, 16, 10, 32, 12),
  (3004, 1, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 3, 8, 10, 10, 6, 14, 2.0, 16, 22, 22, 12, 28),
  (3101, 6, 10, 10, 10, 10, 10, 10, 10, 10, 10, 3, 3, 12, 12, 12, 12, 12, 3.6, 20, 20, 20, 20, 20),
  (3102, 5, 10, 10, 10, 10, 10, 10, 10, 10, 10, 3, 3, 12, 12, 12, 12, 12, 3.8, 24, 18, 22, 20, 16),
  (4001, 2, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 8, 6, 4, 6, 6, 1.2, 24, 18, 10, 26, 22),
  (4002, 2, 0, 0, 10, 0, 0, 5, 0, 0, 0, 0, 0, 6, 8, 4, 4, 8, 1.3, 16, 28, 8, 18, 30),
  (4003, 5, 10, 10, 10, 10, 0, 0, 0, 0, 20, 0, 5, 16, 14, 10, 16, 6, 1.8, 30, 26, 16, 28, 10),
  (5001, 1, 5, 5, 0, 0, 10, 0, 0, 0, 0, 0, 3, 12, 14, 4, 12, 8, 1.6, 24, 30, 6, 26, 14),
  (5002, 3, 0, 0, 5, 5, 0, 0, 10, 0, 0, 3, 0, 8, 4, 14, 8, 10, 1.5, 18, 8, 34, 16, 24),
  (5003, 5, 5, 5, 5, 5, 0, 0, 0, 0, 10, 0, 0, 14, 8, 8, 14, 6, 1.4, 28, 16, 14, 30, 12),
  (5004, 4, 0, 5, 0, 0, 0, 0, 0, 10, 0, 0, 2, 10, 14, 6, 8, 14, 1.7, 20, 30, 10, 16, 28),
  (2002, 6, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 10, 10, 10, 10, 10, 1.5, 20, 20, 20, 20, 20);
