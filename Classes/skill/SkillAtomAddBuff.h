#pragma once

#include <string>

#include "RoleBattleAttrInfo.h"
#include "skill/SkillAtom.h"

// The skill's buff "BuffId" on the living fighter named by "RelativeRoleCard", by chance: the skill's buff
// chance less the target's resistance to the buff's kind (poison, stun, sleep and petrify are resisted by
// their defences, everything else not at all) against a roll of 0 to 99; with the skill's buff value and
// rounds.
class SkillAtomAddBuff final : public SkillAtom {
public:
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

    // The target's resistance to a buff of that effect type.
    static int resistanceOf(const RoleBattleAttrInfo& target, int effectType);

private:
    std::string m_target;
    unsigned m_buffId = 0;
};
