-- The lucky bag's daily missions; the ids run from 1 to the row count and id 6 is the scenery mission.
CREATE TABLE luckybag_mission (mission_type INTEGER, content TEXT, mission_count INTEGER, id INTEGER);
INSERT INTO luckybag_mission VALUES
  (1, 'Sweep a level 3 times', 3, 1),
  (2, 'Steal from monsters 2 times', 2, 2),
  (3, 'Defeat 10 monsters', 10, 3),
  (4, 'Fight a pet duel', 1, 4),
  (5, 'Catch a pet', 1, 5),
  (6, 'Start a scenery run', 1, 6),
  (3, 'Defeat 20 monsters', 20, 7);

-- The spirits a richest bag can hold besides its gold pets: one for each star level and rarity the draw names
-- (4 stars silver, 5 stars gold and platinum, 6 stars platinum), wearing the looks and base attributes of the
-- demo's two spirits. The 5-star gold ones are the demo's own. No card pieces: they come only out of bags.
CREATE TEMP TABLE bag_spirit (id INTEGER, name TEXT, look INTEGER, star INTEGER, rare INTEGER);
INSERT INTO bag_spirit VALUES
  (3103, 'Mistwisp', 3101, 4, 1),
  (3104, 'Suncrest', 3102, 5, 3),
  (3105, 'Aurora queen', 3102, 6, 3);

INSERT INTO role
  SELECT bag_spirit.id, bag_spirit.name, small_icon, big_icon, armature, half_box_x, half_box_y, use_aabb,
         armature_type
  FROM bag_spirit JOIN role ON role.id = bag_spirit.look;

INSERT INTO battle_role
  SELECT bag_spirit.id, wuxing, sleepDefense, stunDefense, poisonDefense, petrifydDefense, metalDefense,
         woodDefense, waterDefense, fireDefense, earthDefense, steelBloodMagic, steelBloodPhysic, stamina,
         strength, magic, defence, dexterity, quality, staminaGrowRatio, strengthGrowRatio, magicGrowRatio,
         defenceGrowRatio, dexterityGrowRatio
  FROM bag_spirit JOIN battle_role ON battle_role.id = bag_spirit.look;

INSERT INTO pet
  SELECT 0, 0, bag_spirit.id, 0, battleType, bag_spirit.rare, petType, arrestDifficulty, arrestYuanbao,
         bag_spirit.star, specilSkill1, specilSkill2, 1, 0
  FROM bag_spirit JOIN pet ON pet.id = bag_spirit.look;

DROP TABLE bag_spirit;
