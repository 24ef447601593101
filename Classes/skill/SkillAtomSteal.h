#pragma once

#include <string>

#include "skill/SkillAtom.h"

class FightingMonster;
struct SkillUpgradeDbInfo;

// A steal from the monster named by "RelativeRoleCard": its coin ("stealCoin") or one of its items
// ("stealItem1" to "stealItem3"), each only once per battle; with both left, a roll picks. Coin always
// comes; an item comes by the chance the skill's level gives its rarity ("param1" for rarity 0 up to
// "param5" for rarity 4) against a roll of 0 to 99. Each outcome shows its toast; a steal wakes the monster.
// The atom lasts its time; with "UsePresentationTime" it ends at once, having nothing to present.
class SkillAtomSteal final : public SkillAtom {
public:
    // The toast of a stolen item comes this long after the item flies into the bag.
    static constexpr float kItemTipDelay = 2.0f;
    static constexpr int kStealSlots = 3;

    bool onCheckPresentationEnd() override { return true; }
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

    // The chance of stealing an item of that rarity with the skill's level row; 0 for a rarity beyond 4.
    static int chanceOfRarity(const SkillUpgradeDbInfo& level, int rarity);

private:
    void stealCoin(FightingMonster* monster);
    void stealItem(FightingMonster* monster);

    std::string m_target;
};
