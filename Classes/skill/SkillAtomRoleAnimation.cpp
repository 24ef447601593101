#include "skill/SkillAtomRoleAnimation.h"

#include "battle/FightingRole.h"

bool SkillAtomRoleAnimation::onCheckPresentationEnd() {
    return !m_role || m_role->getCurAnimation() != m_animation;
}

void SkillAtomRoleAnimation::onParseProperties(const SkillAtomProperties& properties) {
    m_target = textOf(properties, "RelativeRole");
    m_animation = textOf(properties, "AnimationName");
}

void SkillAtomRoleAnimation::onStart() {
    SkillAtom::onStart();
    FightingRole* role = getRelativeRoleCard(m_target);
    // A "hurt" after the hit that felled it would stand a fallen hero up again.
    if (!role || role->isDead() || m_animation.empty())
        return;
    m_role = role;
    m_role->playAnimation(m_animation.c_str());
}
