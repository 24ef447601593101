-- Roles: the hero figures, characters and monsters of the maps.
CREATE TABLE role (
  id INTEGER, name TEXT, small_icon TEXT, big_icon TEXT, armature TEXT,
  half_box_x INTEGER, half_box_y INTEGER, use_aabb INTEGER, armature_type INTEGER);
INSERT INTO role VALUES
  (1, 'Rowan', 'icon/role_1_s.png', 'icon/role_1_b.png', 'hero_rowan', 30, 60, 1, 0),
  (101, 'Rowan', 'icon/role_1_s.png', 'icon/role_1_b.png', 'hero_rowan', 30, 60, 1, 0),
  (2, 'Lira', 'icon/role_2_s.png', 'icon/role_2_b.png', 'hero_lira', 28, 58, 1, 0),
  (2001, 'Elder Moss', 'icon/role_2001_s.png', 'icon/role_2001_b.png', 'npc_elder', 32, 64, 0, 0),
  (2002, 'Captain Vey', 'icon/role_2002_s.png', 'icon/role_2002_b.png', 'npc_captain', 32, 64, 0, 0),
  (2003, 'Scout Pim', 'icon/role_2003_s.png', 'icon/role_2003_b.png', 'npc_scout', 30, 60, 0, 1),
  (3001, 'Emberfox', 'icon/pet_3001_s.png', 'icon/pet_3001_b.png', 'pet_emberfox', 36, 40, 1, 1),
  (4001, 'Mossling', 'icon/mon_4001_s.png', 'icon/mon_4001_b.png', 'mon_mossling', 34, 38, -1, 0),
  (4002, 'Thornbug', 'icon/mon_4002_s.png', 'icon/mon_4002_b.png', 'mon_thornbug', 34, 38, 1, 0);
