-- The reputation shop: the items it sells, in shop order, and their prices in reputation coins.
CREATE TABLE reputation_item (itemId INTEGER, reputationPrice INTEGER);
INSERT INTO reputation_item VALUES
  (40001, 10),
  (40002, 15),
  (19001, 20),
  (60001, 25),
  (100001, 30),
  (100101, 30),
  (60002, 40),
  (70001, 35),
  (10001, 60);
