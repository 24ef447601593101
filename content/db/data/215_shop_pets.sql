-- The pets the gift packages grant, in the demo wearing the looks and base attributes of the demo's own pets
-- (each copied from the row of the pet it resembles): the promotion's Dawn kit, the bundles' Tide guardian,
-- Moss elder and Glimmer queen, and the spirit package's Black tortoise.
CREATE TEMP TABLE shop_pet (id INTEGER, name TEXT, look INTEGER, star INTEGER, rare INTEGER, sprite INTEGER);
INSERT INTO shop_pet VALUES
  (42001, 'Dawn kit', 3001, 2, 1, 0),
  (46003, 'Tide guardian', 3002, 4, 2, 0),
  (46006, 'Moss elder', 3003, 4, 2, 0),
  (46009, 'Glimmer queen', 3004, 5, 2, 0),
  (46016, 'Black tortoise', 3101, 5, 2, 1);

INSERT INTO role
  SELECT shop_pet.id, shop_pet.name, small_icon, big_icon, armature, half_box_x, half_box_y, use_aabb,
         armature_type
  FROM shop_pet JOIN role ON role.id = shop_pet.look;

INSERT INTO battle_role
  SELECT shop_pet.id, wuxing, sleepDefense, stunDefense, poisonDefense, petrifydDefense, metalDefense,
         woodDefense, waterDefense, fireDefense, earthDefense, steelBloodMagic, steelBloodPhysic, stamina,
         strength, magic, defence, dexterity, quality, staminaGrowRatio, strengthGrowRatio, magicGrowRatio,
         defenceGrowRatio, dexterityGrowRatio
  FROM shop_pet JOIN battle_role ON battle_role.id = shop_pet.look;

-- No card pieces: these pets come only with the packages.
INSERT INTO pet
  SELECT 0, 0, shop_pet.id, 0, battleType, shop_pet.rare, petType, arrestDifficulty, arrestYuanbao, shop_pet.star,
         specilSkill1, specilSkill2, shop_pet.sprite, 0
  FROM shop_pet JOIN pet ON pet.id = shop_pet.look;

DROP TABLE shop_pet;
