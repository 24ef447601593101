-- The scenery mini-game's stage on the demo's cloud heights, and the three companions of the home hub with
-- their affection levels, missions and lines.
INSERT INTO level VALUES
  (10901, 5, 0, 10901, 0, 0, 0, 0, 0, 'Cloud Heights', '', 'Clouds drift low over the heights.', '', '',
   0, 0, 1, 0, 0, 1, 0, 0, 1, '');

CREATE TABLE scenery (
  levelId INTEGER, title TEXT, item0 INTEGER, item1 INTEGER, item2 INTEGER, item3 INTEGER, item4 INTEGER,
  item5 INTEGER, count0 INTEGER, count1 INTEGER, count2 INTEGER, count3 INTEGER, count4 INTEGER,
  count5 INTEGER);
INSERT INTO scenery VALUES
  (10901, 'Cloud Meadow', 60001, 19001, 10001, 100001, 0, 0, 6, 4, 2, 1, 0, 0);

INSERT INTO role VALUES
  (102, 'Cizao', 'icon/role_2001_s.png', 'icon/role_2001_b.png', 'cjcn', 30, 60, 1, 1),
  (103, 'Siyao', 'icon/role_2003_s.png', 'icon/role_2003_b.png', 'sycn', 30, 60, 1, 1),
  (104, 'Luli', 'icon/role_2_s.png', 'icon/role_2_b.png', 'changli', 30, 60, 1, 1);

CREATE TABLE intimacy (level INTEGER, intimacy INTEGER, quality TEXT, intimacy_name TEXT, icon TEXT);
INSERT INTO intimacy VALUES
  (1, 100, '1.0', 'Stranger', 'icon/intimacy_1.png'),
  (2, 300, '1.2', 'Acquaintance', 'icon/intimacy_2.png'),
  (3, 600, '1.4', 'Friend', 'icon/intimacy_3.png'),
  (4, 1000, '1.6', 'Close friend', 'icon/intimacy_4.png'),
  (5, 1500, '1.8', 'Confidant', 'icon/intimacy_5.png'),
  (6, 2100, '2.0', 'Kindred', 'icon/intimacy_6.png');

CREATE TABLE intimacy_mission (
  npcId INTEGER, mission_index INTEGER, level INTEGER, content_text TEXT, complete_text TEXT,
  mission_item TEXT, rewards TEXT, intimacy INTEGER);
INSERT INTO intimacy_mission VALUES
  (102, 1, 1, 'Could you bring me two glowing herbs? My lamp has gone dark.',
   'They glow so softly! Thank you.', '19001#2', '60001#2#90001#500', 120),
  (102, 2, 10, 'An iron shard would mend my old kettle.', 'Tea tonight, then!', '60001#1', '10001#1', 200),
  (103, 1, 1, 'The wind took my feather. Do you have a silver one?', 'It shines like the old one.',
   '10001#1', '19001#3', 150),
  (104, 1, 1, 'I am collecting herbs for the winter. Three, please.', 'The shelf looks full again.',
   '19001#3', '90001#800', 100);

CREATE TABLE intimacy_talk (npcId INTEGER, storyId INTEGER, content_text TEXT);
INSERT INTO intimacy_talk VALUES
  (102, 0, 'The moss grows thick after the rain.'),
  (102, 0, 'Have you been up to the cloud heights?'),
  (102, 4010102, 'The captain asked about you today.'),
  (103, 0, 'Shh, the birds are singing.'),
  (103, 4010103, 'The elder has a story about the old oak.'),
  (104, 0, 'Winter comes early in Mossbrook.'),
  (104, 0, 'Bring me herbs and I will brew you something.');
