-- The analytics service's key of this application (24 lowercase hexadecimal digits), read at launch.
INSERT INTO game_config (key, value) VALUES ('UmengAppKey', '5f3a9c1e7b2d4a6c8e0f1a2b');
