-- Items of the reputation shop.
CREATE TABLE reputation_shop (id INTEGER PRIMARY KEY, item_id INTEGER, price INTEGER);
