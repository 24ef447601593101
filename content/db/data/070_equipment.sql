-- Equipment strengthening ranks: the cost of the next rank and the attributes a rank adds.
CREATE TABLE equipRank (
  id INTEGER, rank INTEGER, strengthenCoin INTEGER, strengthenTickets INTEGER, upgradeGivebackTickets INTEGER,
  addAttrType1 INTEGER, addAttrType2 INTEGER, addAttrParam1 INTEGER, addAttrParam2 INTEGER);
INSERT INTO equipRank VALUES
  (20001, 1, 500, 1, 0, 2, 0, 12, 0),
  (20001, 2, 1200, 2, 1, 2, 7, 20, 1),
  (20001, 3, 2500, 3, 2, 2, 7, 30, 2),
  (20001, 4, 5000, 5, 3, 2, 7, 42, 3),
  (20001, 5, 0, 0, 5, 2, 7, 56, 4),
  (20002, 1, 800, 1, 0, 2, 0, 30, 0),
  (20002, 2, 1800, 2, 1, 2, 7, 44, 1),
  (20003, 1, 1500, 2, 0, 2, 7, 60, 2);
-- Jewel holes of the six equipment slots and the hero level that opens each; a hole without a row is open.
CREATE TABLE notch (equipId INTEGER, notch_index INTEGER, unlockHeroLevel INTEGER);
INSERT INTO notch VALUES
  (0, 0, 1), (0, 1, 5), (0, 2, 10), (0, 3, 20), (0, 4, 30), (0, 5, 40),
  (1, 0, 1), (1, 1, 5), (1, 2, 10), (1, 3, 20), (1, 4, 30), (1, 5, 40),
  (2, 0, 2), (2, 1, 6), (2, 2, 12), (2, 3, 22), (2, 4, 32), (2, 5, 42),
  (3, 0, 2), (3, 1, 6), (3, 2, 12), (3, 3, 22), (3, 4, 32), (3, 5, 42),
  (4, 0, 3), (4, 1, 8), (4, 2, 15), (4, 3, 25), (4, 4, 35), (4, 5, 45),
  (5, 0, 3), (5, 1, 8), (5, 2, 15), (5, 3, 25), (5, 4, 35), (5, 5, 45);
