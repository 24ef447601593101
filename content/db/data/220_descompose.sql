-- Decomposition: a card piece yields its row's "param" in spirit stones, by the rarity of the pet it calls:
-- 1 for a normal pet, 3 for a silver one, 5 for a gold one (the legend of the decomposition popup).
UPDATE item SET param = (
  SELECT CASE pet.rareType WHEN 0 THEN 1 WHEN 1 THEN 3 ELSE 5 END FROM pet WHERE pet.activeItemId = item.id)
WHERE type = 7 AND id IN (SELECT activeItemId FROM pet);
