/*
 * Plays an armature as a child of a fighter, so that it moves along with it. The start checks the
 * fighter, the hit condition and the effect cell, and leaves m_armature null if one of them fails;
 * the presentation then ends at once.
 */
#include "skill/SkillAtomRoleEffect.h"

#include <cmath>

#include "armature/Armature.h"
#include "battle/FightingRole.h"

bool SkillAtomRoleEffect::onCheckPresentationEnd() {
    return !m_armature || !m_armature->getAnimation()->isPlaying();
}

void SkillAtomRoleEffect::onParseProperties(const SkillAtomProperties& properties) {
    m_target = textOf(properties, "RelativeRole");
    m_effect = textOf(properties, "EffectName");
    m_onlyAfterAHit = textOf(properties, "SockBlood") == "1";
}

void SkillAtomRoleEffect::onStart() {
    SkillAtom::onStart();
    FightingRole* role = getRelativeRoleCard(m_target);
    std::string file, movement;
    if (!role || (m_onlyAfterAHit && role->isDamageFail()) || !splitArmatureCell(m_effect, file, movement))
        return;
    m_armature = playArmature(file, movement);
    if (!m_armature)
        return;
    // The sign is dropped so that a mirrored fighter does not mirror the effect: -1.2 becomes 1.2.
    m_armature->setScaleX(std::fabs(role->getOriginalScaleX()));
    m_armature->setScaleY(role->getOriginalScaleY());
    role->addChild(m_armature);
    keepNode(m_armature);
}
