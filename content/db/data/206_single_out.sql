-- One-pet duels: the character, the level its item guide needs, where the character stands
-- ("map#spawn index"), the first win's reward ("item#count") and the opponent's monster team (map, index).
CREATE TABLE single_out (
  npcId INTEGER, levelId INTEGER, npc_mapid TEXT, itemId TEXT, mapId INTEGER, mapIndex INTEGER);
INSERT INTO single_out VALUES
  (2002, 101, '1000#2', '70004#5', 1000, 9);
