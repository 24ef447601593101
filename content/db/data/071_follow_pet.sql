-- Follow pets: companions that walk behind the hero; each needs its own role row.
INSERT INTO role VALUES
  (3201, 'Glimmer moth', 'icon/pet_3201_s.png', 'icon/pet_3201_b.png', 'pet_glimmer_moth', 24, 30, 1, 1),
  (3202, 'Hushcat', 'icon/pet_3202_s.png', 'icon/pet_3202_b.png', 'pet_hushcat', 28, 32, 1, 0);
CREATE TABLE follow_pet (
  follow_pet_id INTEGER, "desc" TEXT, func_title TEXT, func_desc TEXT, "condition" INTEGER, func_type INTEGER,
  condition_type INTEGER);
INSERT INTO follow_pet VALUES
  (3001, 'An ember fox that has chosen you.', 'Warm company', 'No special gift, just good company.', 0, 0, 2),
  (3201, 'A moth whose glow lights the way to learning.', 'Double experience',
   'While it follows, the hero gains double experience.', 0, 1, 2),
  (3202, 'A cat so quiet that monsters never notice you.', 'Unseen',
   'While it follows and its gift is on, monsters do not notice the hero.', 300, 2, 1);
