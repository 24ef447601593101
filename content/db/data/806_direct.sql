-- The guidance advisor's methods, area by area (0 pets, 1 assisters, 2 hero, 3 other) in the order they are
-- advised; method 11 closes an area. sub_type0..3 name the screens the sub-method buttons open (0 = none); a
-- sub text of sub type 8 takes the companion's name for its %s.
CREATE TABLE direct (direct_type INTEGER, method_type INTEGER, chizao_talk TEXT, method_desp TEXT,
  sub_type0 INTEGER, sub_type1 INTEGER, sub_type2 INTEGER, sub_type3 INTEGER,
  sub_desp0 TEXT, sub_desp1 TEXT, sub_desp2 TEXT, sub_desp3 TEXT, chizao_analysis_text TEXT);
INSERT INTO direct VALUES
  (0, 1, 'Three pets make a team. Catch more in the wild!', 'Catch more pets', 0, 0, 0, 0, '', '', '', '',
   'Your team needs more members.'),
  (0, 2, 'Put three pets into your battle team.', 'Fill the battle team', 0, 0, 0, 0, '', '', '', '',
   'An empty slot is a lost turn.'),
  (0, 3, 'Your pets lag behind you. Train them in levels.', 'Raise your pets'' levels', 3, 4, 0, 0,
   'Fight in the [yellow]levels[/]', 'Feed them from the bag', '', '',
   'Pets below your level are marked.'),
  (0, 4, 'A stronger skill wins battles.', 'Improve pet skills', 5, 0, 0, 0, 'Open the skills of a pet', '', '', '',
   'Pets with a free skill slot are marked.'),
  (0, 5, 'A pet of low quality grows slowly. Reform it!', 'Reform your pets', 6, 7, 0, 0, 'Reform a pet',
   'Evolve into a spirit', '', '', 'Quality below 1.7 is marked.'),
  (0, 11, 'Your pets are in great shape.', 'All done', 0, 0, 0, 0, '', '', '', '', 'Nothing to add.'),
  (1, 6, 'Your companions have favours to ask.', 'Help your companions', 8, 0, 0, 0, 'Hand %s a gift', '', '', '',
   'Affection raises their quality.'),
  (1, 11, 'Your companions are happy.', 'All done', 0, 0, 0, 0, '', '', '', '', 'Nothing to add.'),
  (2, 7, 'Sharpen your own skills.', 'Upgrade hero skills', 1, 9, 0, 0, 'Upgrade an attack skill',
   'Upgrade an auxiliary skill', '', '', 'Skills that can grow are marked.'),
  (2, 8, 'Grow stronger before the next chapter.', 'Reach level 25', 3, 10, 0, 0, 'Fight in the levels',
   'See your profile', '', '', 'Experience comes from battles.'),
  (2, 9, 'Jewels give your equipment an edge.', 'Fit jewels', 12, 11, 0, 0, 'Open your equipment',
   'Compose jewels in the bag', '', '', 'Open holes without a jewel are wasted.'),
  (2, 11, 'You are ready for anything.', 'All done', 0, 0, 0, 0, '', '', '', '', 'Nothing to add.'),
  (3, 10, 'Explore the world, the secret realms and the pets you have not caught yet.', 'Explore', 0, 0, 0, 0,
   '', '', '', '', 'There is always more to find.');
