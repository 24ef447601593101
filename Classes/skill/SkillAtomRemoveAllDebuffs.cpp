/*
 * Clears the debuffs of the fighter whose name was stored at parsing; if it cannot be found,
 * nothing happens.
 */
#include "skill/SkillAtomRemoveAllDebuffs.h"

#include "battle/FightingRole.h"

void SkillAtomRemoveAllDebuffs::onParseProperties(const SkillAtomProperties& properties) {
    m_target = textOf(properties, "RelativeRoleCard");
}

void SkillAtomRemoveAllDebuffs::onStart() {
    SkillAtom::onStart();
    if (FightingRole* target = getRelativeRoleCard(m_target))
        target->removeAllDebuffs();
}
