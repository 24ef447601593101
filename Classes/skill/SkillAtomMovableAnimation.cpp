/*
 * Sends an armature from one fighter to another. Parsing stores the names and the flight time; the
 * start resolves both fighters, splits the animation cell and launches two parallel actions, the
 * flight and the growth. If a fighter, the start fighter's parent, the cell or the armature is
 * missing, nothing is shown.
 */
#include "skill/SkillAtomMovableAnimation.h"

#include <cmath>

#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "battle/FightingRole.h"

ox::FiniteTimeAction* SkillAtomMovableAnimation::createGrowth(const FightingRole* end) {
    return ox::ScaleTo::create(std::fabs(end->getOriginalScaleX()), std::fabs(end->getOriginalScaleY()));
}

void SkillAtomMovableAnimation::onParseProperties(const SkillAtomProperties& properties) {
    m_animation = textOf(properties, "AnimationName");
    m_start = textOf(properties, "ReferenceRoleCardStart");
    m_end = textOf(properties, "ReferenceRoleCardEnd");
    m_moveTime = floatOf(properties, "MoveTime", kDefaultMoveTime);
    m_startOffsetX = floatOf(properties, "StartOffsetX");
    m_startOffsetY = floatOf(properties, "StartOffsetY");
}

void SkillAtomMovableAnimation::onStart() {
    SkillAtom::onStart();
    FightingRole* start = getReferenceRoleCard(m_start);
    FightingRole* end = getReferenceRoleCard(m_end);
    std::string file, movement;
    if (!start || !end || !start->getParent() || !splitArmatureCell(m_animation, file, movement))
        return;
    ox::Armature* armature = playArmature(file, movement);
    if (!armature)
        return;
    armature->setPosition(start->getPosition());
    start->getParent()->addChild(armature);
    keepNode(armature);
    // The end position is read once, here, so the effect does not follow a fighter that moves
    // later. The fade takes 0 s, so the armature vanishes on arrival.
    armature->runAction(
        ox::Sequence::create(ox::MoveTo::create(m_moveTime, end->getPosition()), ox::FadeOut::create(0)));
    armature->runAction(createGrowth(end));
}
