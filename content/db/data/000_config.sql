-- Key/value settings of the packaged game.
CREATE TABLE config (key TEXT, value TEXT);
INSERT INTO config (key, value) VALUES ('version', '1.4');
