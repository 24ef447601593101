-- Assisters: the characters who can fight in the battle team's assister slots, the story step that makes
-- them available, their price (assister type 2 must be bought or used through its free uses), the skill each
-- lends the hero, their own skills and the affection level that opens their jewel holes (Brannoc's open with
-- his level alone; Sela can be used three times before she is bought, Wren must be bought first).
CREATE TABLE assister (
  id INTEGER, battleType INTEGER, assisterType INTEGER, coin INTEGER, yuanbao INTEGER, freeTimes INTEGER,
  unlockStoryId INTEGER, skillForHero INTEGER, skill1 INTEGER, skill2 INTEGER, skill3 INTEGER, skill4 INTEGER,
  skill5 INTEGER, jewel_unlock_intimacy INTEGER);
INSERT INTO assister VALUES
  (5001, 5, 1, 0, 0, 0, 0, 15102, 15001, 15002, 0, 0, 0, 0),
  (5002, 4, 2, 3000, 60, 3, 4010101, 15101, 15003, 15004, 0, 0, 0, 2),
  (5003, 1, 1, 0, 0, 0, 4010102, 15103, 15005, 15001, 0, 0, 0, 2),
  (5004, 2, 2, 2000, 40, 0, 0, 15103, 15005, 15004, 0, 0, 0, 1);
