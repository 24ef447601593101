-- Monsters (monster_ai): figure, level, rewards, what can be stolen or caught, three skills with chances;
-- and the encounters of the maps (monster_team): up to six monsters and two chance awards
-- ("chance#item#count#story step", 0 for any step).
CREATE TABLE monster_ai (
  id INTEGER, roleId INTEGER, arrestPetId INTEGER, level INTEGER, exp INTEGER, coin INTEGER, power INTEGER,
  stealItem1 INTEGER, stealItem2 INTEGER, stealItem3 INTEGER, stealCoin INTEGER, skill_1 TEXT, skill_2 TEXT,
  skill_3 TEXT);
INSERT INTO monster_ai VALUES
  (40011, 4001, 3003, 1, 20, 8, 0, 19001, 0, 0, 5, '13001#70', '13003#30', '0'),
  (40012, 4001, 3003, 3, 35, 12, 0, 19001, 60001, 0, 8, '13001#60', '13003#40', '0'),
  (40021, 4002, 3001, 2, 28, 10, 0, 19001, 0, 0, 6, '13001#50', '13002#50', '0'),
  (40022, 4002, 3002, 5, 50, 18, 0, 60001, 0, 0, 10, '13001#40', '13002#60', '0'),
  (40031, 4003, 0, 8, 300, 120, 0, 60002, 10001, 0, 50, '13002#40', '13001#40', '13003#20'),
  (40041, 2002, 0, 6, 80, 40, 0, 0, 0, 0, 0, '13001#50', '13002#50', '0');

CREATE TABLE monster_team (
  level_id INTEGER, map_id INTEGER, map_index INTEGER, role_id INTEGER, need_story INTEGER, boss_team INTEGER,
  ignoreResult INTEGER, monster_1 INTEGER, monster_2 INTEGER, monster_3 INTEGER, monster_4 INTEGER,
  monster_5 INTEGER, monster_6 INTEGER, award_1 TEXT, award_2 TEXT);
INSERT INTO monster_team VALUES
  (101, 10101, 1, 4001, 0, 0, 0, 40011, 0, 40011, 0, 0, 0, '60#19001#1#0', '0'),
  (101, 10101, 2, 4002, 0, 0, 0, 40021, 40011, 0, 0, 0, 0, '40#19001#2#0', '20#70001#1#0'),
  (101, 10101, 3, 4001, 1, 0, 0, 40012, 40011, 40021, 0, 0, 0, '100#30001#1#4010102', '0'),
  (102, 10201, 1, 4002, 0, 0, 0, 40022, 40021, 0, 0, 0, 0, '50#60001#1#0', '20#70002#1#0'),
  (102, 10201, 2, 4003, 1, 1, 0, 40022, 40031, 40022, 0, 0, 0, '100#60002#1#0', '30#70003#1#0'),
  (0, 1000, 9, 2002, 0, 0, 0, 0, 40041, 0, 0, 0, 0, '0', '0');
