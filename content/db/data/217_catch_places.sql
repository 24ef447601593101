-- More places to catch the demo pets: Tidepup on the common trial of embers and on its difficult mode (the
-- catch guide lists only the common mode), Mossback on the first big map.
INSERT INTO monster_team VALUES
  (201, 20101, 9, 4002, 0, 0, 0, 40022, 40021, 0, 0, 0, 0, '30#70002#1#0', '0'),
  (202, 20201, 9, 4002, 0, 0, 0, 40022, 40022, 0, 0, 0, 0, '30#70002#1#0', '0'),
  (10001, 1000101, 9, 4001, 0, 0, 0, 40012, 0, 40011, 0, 0, 0, '30#70003#1#0', '0');
