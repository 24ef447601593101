-- The play guide's help entries: a title and its pages joined by "#" (".png" images under program/, ".kivi"
-- layouts; a trailing "#" gives an empty last page).
CREATE TABLE play_guide (id INTEGER, title TEXT, page TEXT);
INSERT INTO play_guide (id, title, page) VALUES
  (1, 'Catching pets', 'guide_catch_1.png#play_guide_catch.kivi#guide_catch_2.png'),
  (2, 'Searching the world', 'guide_search_1.png#');
