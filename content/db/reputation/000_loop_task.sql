-- The loop tasks: the task givers (owners, role ids of the town's characters) with what their five tasks of
-- the day pay, and their tasks. A task is done once the game event completeCondition with the value
-- completeParam1 has added up to completeParam2 (2 collectable collected, 3 monster killed, 6 hero level
-- reached, 20 coins bought, 21 level sweep finished, 23 jewels sold). Only the first five owners and the
-- first five tasks of each count.
CREATE TABLE loop_task_reward (ownerId INTEGER, reputationCoin INTEGER, title TEXT);
INSERT INTO loop_task_reward VALUES
  (2001, 30, 'Errands of Elder Moss'),
  (2002, 50, 'Drills of Captain Vey'),
  (2003, 40, 'Patrols of Scout Pim');

CREATE TABLE loop_task (
  id INTEGER, ownerId INTEGER, title TEXT, description TEXT,
  completeCondition INTEGER, completeParam1 INTEGER, completeParam2 INTEGER);
INSERT INTO loop_task VALUES
  (1, 2001, 'Moss on the path', 'The old woods are overgrown. Defeat [green]3 Mosslings[/] for me.', 3,
   40011, 3),
  (2, 2001, 'Herbs for tea', 'Pick the [green]glowing herb[/] by the path and bring it along.', 2, 101, 1),
  (3, 2001, 'Bugs in the grass', 'The [green]Thornbugs[/] keep scaring the children. Chase [green]2[/] off.',
   3, 40021, 2),
  (4, 2001, 'Grown up', 'Come back when you have reached [yellow]level 5[/].', 6, 5, 0),
  (5, 2001, 'Old moss', 'The old Mosslings are the worst. Defeat [green]2[/] of them.', 3, 40012, 2),
  (6, 2002, 'Shield drill', 'Win against [green]3 old Thornbugs[/] on the caravan road.', 3, 40022, 3),
  (7, 2002, 'The big one', 'Bring down the [notice]Hollow King[/] once.', 3, 40031, 1),
  (8, 2002, 'Paying the smith', 'The smith wants coins: [yellow]buy coins[/] with diamonds once.', 20, 0, 0),
  (9, 2002, 'Spare stones', 'Sell [green]2 red chips[/] to the merchant.', 23, 100001, 2),
  (10, 2002, 'Sweep the road', 'Sweep a cleared level [yellow]once[/].', 21, 0, 0),
  (11, 2003, 'A second herb', 'There is [green]another herb[/] further down the path.', 2, 102, 1),
  (12, 2003, 'Old chest', 'Open the [green]old chest[/] in the woods.', 2, 104, 1),
  (13, 2003, 'Clear the trail', 'Defeat [green]5 Mosslings[/] on the trail.', 3, 40011, 5),
  (14, 2003, 'Thorns', 'Chase off [green]3 Thornbugs[/].', 3, 40021, 3),
  (15, 2003, 'Seasoned', 'Come back when you have reached [yellow]level 8[/].', 6, 8, 0);
