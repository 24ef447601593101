-- The hero's own outfit: one chain of ten equipment levels for each of the six slots (2s001 to 2s010 for slot
-- s - 1; a new game wears the level-1 piece of each), every piece with its five strengthening ranks. The rows
-- are made from a few numbers per piece so that the chains stay consistent: a piece upgrades to the next id,
-- level 10 is the top, and the ranks cost more tickets and coins the higher they go.
CREATE TEMP TABLE outfit_piece (
  base INTEGER, noun TEXT, about TEXT, attr1 INTEGER, step1 INTEGER, attr2 INTEGER, step2 INTEGER);
INSERT INTO outfit_piece VALUES
  (21000, 'blade', 'The blade the hero set out with.', 2, 8, 7, 1),
  (22000, 'vest', 'Padded against blows.', 4, 3, 1, 30),
  (23000, 'cap', 'Keeps the rain and the spells off.', 5, 3, 1, 20),
  (24000, 'gloves', 'A steady grip for casting.', 3, 8, 7, 1),
  (25000, 'boots', 'Light enough to outrun trouble.', 6, 2, 8, 1),
  (26000, 'charm', 'Hums softly near magic.', 3, 5, 5, 2);
CREATE TEMP TABLE outfit_level (level INTEGER, tier TEXT);
INSERT INTO outfit_level VALUES
  (1, 'Worn'), (2, 'Plain'), (3, 'Sturdy'), (4, 'Fine'), (5, 'Keen'),
  (6, 'Bright'), (7, 'Noble'), (8, 'Grand'), (9, 'Heroic'), (10, 'Fabled');
CREATE TEMP TABLE outfit_rank (rank INTEGER);
INSERT INTO outfit_rank VALUES (1), (2), (3), (4), (5);

-- Upgrading level L needs hero level 6L - 3, L + 1 iron shards, from level 3 on L / 3 ember cores, and 150 L^2
-- coins.
INSERT INTO equip
SELECT p.base + l.level, 2, 0, 50 * l.level, 0, l.tier || ' ' || p.noun, 'icon/equip_' || (p.base + 1) || '.png',
       p.about, (l.level - 1) / 3, 0, 0, 0, '', 0, 0,
       l.level,
       CASE WHEN l.level < 10 THEN 6 * l.level - 3 ELSE 0 END,
       CASE WHEN l.level < 10 THEN p.base + l.level + 1 ELSE 0 END,
       CASE WHEN l.level < 10 THEN 60001 ELSE 0 END,
       CASE WHEN l.level BETWEEN 3 AND 9 THEN 60002 ELSE 0 END,
       CASE WHEN l.level < 10 THEN l.level + 1 ELSE 0 END,
       CASE WHEN l.level BETWEEN 3 AND 9 THEN l.level / 3 ELSE 0 END,
       CASE WHEN l.level < 10 THEN 150 * l.level * l.level ELSE 0 END,
       CASE WHEN l.level = 10 THEN 'This piece cannot be upgraded further.' ELSE '' END
FROM outfit_piece p, outfit_level l
ORDER BY p.base, l.level;

-- Rank r of level L: r tickets (item 30001) and 100 L r coins to reach r + 1; an upgrade at rank r gives back
-- the r (r - 1) / 2 tickets spent on the way. The second attribute comes with rank 2.
INSERT INTO equipRank
SELECT p.base + l.level, r.rank,
       CASE WHEN r.rank < 5 THEN 100 * l.level * r.rank ELSE 0 END,
       CASE WHEN r.rank < 5 THEN r.rank ELSE 0 END,
       r.rank * (r.rank - 1) / 2,
       p.attr1,
       CASE WHEN r.rank >= 2 THEN p.attr2 ELSE 0 END,
       p.step1 * (3 * l.level + r.rank - 3),
       CASE WHEN r.rank >= 2 THEN p.step2 * (l.level + r.rank - 2) ELSE 0 END
FROM outfit_piece p, outfit_level l, outfit_rank r
ORDER BY p.base, l.level, r.rank;

DROP TABLE outfit_piece;
DROP TABLE outfit_level;
DROP TABLE outfit_rank;
