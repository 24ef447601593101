/*
 * Attaches a common armature to a fighter when the atom starts and watches its movement to tell
 * when the presentation is over.
 */
#include "skill/SkillAtomAnimation.h"

#include "armature/Armature.h"
#include "battle/FightingRole.h"

bool SkillAtomAnimation::onCheckPresentationEnd() {
    // An atom that found no fighter or made no armature counts as finished, so it cannot hold up
    // the skill.
    return !m_armature || m_armature->getAnimation()->getCurrentMovementID().empty();
}

void SkillAtomAnimation::onParseProperties(const SkillAtomProperties& properties) {
    m_target = textOf(properties, "ReferenceRoleCard");
    m_animation = textOf(properties, "AnimationName");
    m_offsetX = floatOf(properties, "OffsetX");
    m_offsetY = floatOf(properties, "OffsetY");
}

void SkillAtomAnimation::onStart() {
    SkillAtom::onStart();
    FightingRole* role = getReferenceRoleCard(m_target);
    if (!role)
        return;
    // The battle scene registered the file when it was built.
    m_armature = ox::Armature::create("SkillCommon");
    if (!m_armature)
        return;
    m_armature->getAnimation()->play("test");
    role->addChild(m_armature);
    // The base's reference keeps the raw m_armature pointer valid for the atom's lifetime.
    keepNode(m_armature);
}
