-- The main story, in story order. The order is the table's, not the ids': 4010301 (the hollow oak) comes
-- before 4010201 (chapter 2). Awards: 1 coins, 2 diamonds; "post_function" 2#<id> plays a cutscene; "mailId"
-- names the mail the step leaves in the mailbox.
CREATE TABLE story (
  id INTEGER, next_id INTEGER, chapter_id INTEGER, level_id INTEGER, description TEXT, title TEXT,
  sub_title TEXT, hint_kivi TEXT, complete_tips INTEGER, condition_1 TEXT, condition_2 TEXT, condition_3 TEXT,
  award_type INTEGER, award_value INTEGER, post_function TEXT, hint_position TEXT, target_npc_id INTEGER,
  mailId INTEGER, feeling TEXT);
INSERT INTO story VALUES
  (4010101, 4010102, 1, 0, 'The elder wants a word before you leave.', 'A word with the elder',
   'Talk to Elder Moss', '1001#Talk to the elder', 1, '5#1#1#Hear the elder out', '0', '0',
   1, 100, '', '1001#12#8', 2001, 1, 'Ready to go, a little nervous.'),
  (4010102, 4010103, 1, 101, 'Gather herbs on the mossy path.', 'Herbs for the road',
   'Collect two glowing herbs', '10101#Pick the glowing herbs#1001#story_hint_corner.kivi', 0, '2#101#1#Herb by the stream',
   '2#102#1#Herb under the bridge', '0', 2, 5, '2#2', '10101#4.5#6', 0, 2, 'The path smells of rain.'),
  (4010103, 4010301, 1, 101, 'Monsters still roam the mossy path. Drive them off.', 'Clear the path',
   'Clear the Mossy Path', '10101#Beat the monsters of the path', 0, '4#101#1#Mossy Path cleared', '0', '0',
   1, 200, '', '', 0, 0, 'Braver with every step.'),
  (4010301, 4010201, 1, 102, 'Something nests in the old oak and frightens the woodcutters.',
   'The hollow oak', 'Drive the beast out of the Hollow Oak', '10201#Find the beast in the oak', 1,
   '3#40031#1#The oak beast beaten', '0', '0', 2, 10, '', '', 0, 3, 'The woods feel safe again.'),
  (4010201, 4010202, 2, 103, 'The ford beyond the woods lies under a cold mist.', 'Across the ford',
   'Cross the Misty Ford', '10301#Cross the ford', 0, '4#103#1#Misty Ford crossed', '0', '0',
   1, 300, '', '', 0, 0, 'Cold feet, warm heart.'),
  (4010202, -1, 2, -1, 'The story goes on in the next version.', 'To be continued', '', '', 0, '0', '0', '0',
   0, 0, '', '', 0, 0, 'Curious what lies ahead.');
