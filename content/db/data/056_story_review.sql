-- The story review: the main story's chapters and sections with the steps that open them (a chapter once its
-- first section's start step is reached, a section's text once its end step is done), the branch lines with
-- the challenge level that opens each text, and the comic gallery with the step that unlocks each comic.
CREATE TABLE story_review_main (
  chapter_index INTEGER, section_index INTEGER, story_start INTEGER, story_end INTEGER, title TEXT,
  description TEXT);
INSERT INTO story_review_main VALUES
  (0, 0, 4010101, 4010101, 'A word with the elder',
   'The old elder of Mossbrook called you in before dawn. The storm that broke the mill has woken things in the woods, he said, and someone has to find out what they want.'),
  (0, 1, 4010102, 4010102, 'Herbs for the road',
   'On the mossy path you gathered herbs for the long road, and met the first of the wild pets that roam there since the storm.'),
  (0, 2, 4010103, 4010103, 'Clear the path',
   'Monsters still roamed the mossy path. You drove them off so that the caravan could leave the town.'),
  (1, 0, 4010301, 4010301, 'The hollow oak',
   'Something nested in the old oak. It was a frightened beast, not an evil one, and it let you pass once it was calm.'),
  (1, 1, 4010201, 4010201, 'Across the ford',
   'The ford beyond the woods lay under a cold mist, and the river spirits did not like visitors.'),
  (2, 0, 4010202, 4010202, 'To be continued', 'The story goes on in the next version.');

CREATE TABLE story_review_branch (level INTEGER, title TEXT, "desc" TEXT);
INSERT INTO story_review_branch VALUES
  (201, 'Trial of Embers',
   'The fire trial is older than the town. Those who pass it say the flames talk, and that they only ask one question.'),
  (211, 'Trial of Tides',
   'The river rises to meet anyone who wades in. The tide trial was set by the first ferryman, who never lost a passenger.');

CREATE TABLE story_review_comic (
  comic_index INTEGER, comic_id INTEGER, story_id INTEGER, title TEXT, icon TEXT);
INSERT INTO story_review_comic VALUES
  (1, 1, 4010101, 'Dawn in Mossbrook', 'icon/level_101.png'),
  (2, 1, 4010103, 'The storm', 'icon/level_102.png');
