-- Buffs: the effect type (1 poison, 2 stun, 3 attack up, 4 defence up, 5 attack down, 6 defence down,
-- 7 sleep, 8 petrify, 9 absorb, 10 shield), the icon on the HP bar, the effect animation ("file.movement")
-- and a colour ("r.g.b").
CREATE TABLE buff (id INTEGER, effect_type INTEGER, icon TEXT, armature TEXT, color TEXT);
INSERT INTO buff VALUES
  (1, 1, 'icon/buff_poison.png', 'buff_effect.poison', '140.255.120'),
  (2, 2, 'icon/buff_stun.png', 'buff_effect.stun', ''),
  (3, 3, 'icon/buff_attack_up.png', 'buff_effect.attack_up', ''),
  (4, 4, 'icon/buff_defence_up.png', 'buff_effect.defence_up', ''),
  (5, 5, 'icon/buff_attack_down.png', '', '200.200.255'),
  (6, 6, 'icon/buff_defence_down.png', '', '255.200.200'),
  (7, 7, 'icon/buff_sleep.png', 'buff_effect.sleep', ''),
  (8, 8, 'icon/buff_petrify.png', '', '150.150.150'),
  (9, 9, 'icon/buff_absorb.png', 'buff_effect.absorb', ''),
  (10, 10, 'icon/buff_shield.png', 'buff_effect.shield', '');
