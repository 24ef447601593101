-- Daily benefits: the awards of the weekly sign-in (one row a week, in the order the weeks come, Monday
-- first), the seven-day rewards and the newcomer gifts with the cumulative seconds each waits for. An award
-- cell is "<item id>,<count>".
CREATE TABLE benefit_sign_in (
  day1 TEXT, day2 TEXT, day3 TEXT, day4 TEXT, day5 TEXT, day6 TEXT, day7 TEXT);
INSERT INTO benefit_sign_in VALUES
  ('90001,500', '40001,2', '90001,800', '19001,5', '90001,1000', '60001,2', '80001,10'),
  ('90001,600', '40002,2', '90001,900', '19001,8', '90001,1200', '70001,3', '80001,15');

CREATE TABLE benefit_7days (day_id INTEGER, award_1 TEXT, award_2 TEXT, day_title TEXT, description TEXT);
INSERT INTO benefit_7days VALUES
  (1, '80001,20', '90001,2000', 'Day 1', 'Welcome to Orvix: a handful of diamonds and coins.'),
  (2, '40001,5', '', 'Day 2', 'Trail bread for the road.'),
  (3, '19001,10', '90001,3000', 'Day 3', 'Glowing herbs and coins.'),
  (4, '70001,5', '', 'Day 4', 'Card pieces of an Emberfox.'),
  (5, '60001,5', '90001,4000', 'Day 5', 'Iron shards for your blade.'),
  (6, '40002,5', '80001,20', 'Day 6', 'Biscuits for your pets and more diamonds.'),
  (7, '120001,1', '80001,50', 'Day 7', 'An Emberfox egg to crown the week.');

CREATE TABLE benefit_freshman (
  award_index INTEGER, award_id INTEGER, award_count INTEGER, time_in_second INTEGER);
INSERT INTO benefit_freshman VALUES
  (0, 90001, 500, 300),
  (1, 40001, 2, 900),
  (2, 80001, 10, 1800),
  (3, 19001, 5, 3600);
