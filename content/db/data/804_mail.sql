-- The mails a story step (or the debug screen) can leave in the mailbox. "sourceType": 1 a story letter,
-- 2 a notice (always deletable, dropped first from a full box), 3 a gift (dropped last).
CREATE TABLE mail (
  id INTEGER, sender TEXT, title TEXT, content TEXT, sourceType INTEGER, item1 INTEGER, item2 INTEGER,
  item3 INTEGER, item_count1 INTEGER, item_count2 INTEGER, item_count3 INTEGER);
INSERT INTO mail VALUES
  (1, 'Elder Moss', 'For the road', 'You listened well. Take this bread and a little money for the road, and come back safe. The path out of town is overgrown since the storm; mind the mosslings, they bite when cornered.', 1, 40001, 90001, 0, 2, 500, 0),
  (2, 'Village board', 'Herb market', 'The herb market opens on the square every morning. Glowing herbs fetch a good price there.', 2, 0, 0, 0, 0, 0, 0),
  (3, 'Woodcutters'' guild', 'Our thanks', 'The oak is quiet again and our axes are back at work. Accept these as a token of our thanks.', 3, 60001, 80001, 40002, 3, 5, 2);
