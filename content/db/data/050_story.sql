-- The main story, in story order.
CREATE TABLE story (
  id INTEGER, next_id INTEGER, chapter_id INTEGER, level_id INTEGER, description TEXT, title TEXT,
  sub_title TEXT, hint_kivi TEXT, complete_tips INTEGER, condition_1 TEXT, condition_2 TEXT, condition_3 TEXT,
  award_type INTEGER, award_value INTEGER, post_function TEXT, hint_position TEXT, target_npc_id INTEGER,
  mailId INTEGER, feeling TEXT);
INSERT INTO story VALUES
  (4010101, 4010102, 1, 0, 'The elder wants a word before you leave.', 'A word with the elder',
   'Talk to Elder Moss', '1001#Talk to the elder', 1, '5#1#1#Hear the elder out', '0', '0',
   1, 100, '', '1001#12#8', 2001, 0, 'Ready to go, a little nervous.'),
  (4010102, 4010103, 1, 101, 'Gather herbs on the mossy path.', 'Herbs for the road',
   'Collect two glowing herbs', '10101#Pick the glowing herbs#1001#story_hint_corner.kivi', 0, '2#101#1#Herb by the stream',
   '2#102#1#Herb under the bridge', '0', 2, 5, '2#2', '10101#4.5#6', 0, 0, 'The path smells of rain.'),
  (4010103, -1, 1, -1, 'The story goes on in the next version.', 'To be continued', '', '', 0, '0', '0', '0',
   0, 0, '', '', 0, 0, 'Curious what lies ahead.');
