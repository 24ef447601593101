-- Pet hanging: the characters who keep a pet for a while and what they give for it after that many minutes.
CREATE TABLE hang_pet (npcid INTEGER, reward_item INTEGER, reward_count INTEGER, hang_munites INTEGER);
INSERT INTO hang_pet VALUES
  (2001, 19001, 3, 30),
  (2003, 60001, 2, 120);
