/*
 * Walks one fighter to another, or to a common spot, and fits its figure to the place it goes to.
 * The start resolves both fighters and sets off the move and the scaling; the end check then
 * watches the mover's actions, and the timeout check hands over the z-order.
 */
#include "skill/SkillAtomMoveRole.h"

#include <cmath>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "battle/FightRoleType.h"
#include "battle/FightingRole.h"
#include "battle/KivBattleScene.h"

bool SkillAtomMoveRole::isTimeout() {
    const bool timeout = SkillAtom::isTimeout();
    // The flag makes the z-order change once, however often the timeout is asked for.
    if (timeout && !m_zOrderTaken && m_mover && m_destination) {
        m_zOrderTaken = true;
        m_mover->setZOrder(m_destination->getOriginalZOrder());
    }
    return timeout;
}

bool SkillAtomMoveRole::onCheckPresentationEnd() {
    return !m_mover || m_mover->getNumberOfRunningActions() == 0;
}

void SkillAtomMoveRole::onParseProperties(const SkillAtomProperties& properties) {
    m_start = textOf(properties, "RelativeRoleStart");
    m_end = textOf(properties, "RelativeRoleEnd");
    m_moveTime = floatOf(properties, "MoveTime", kDefaultMoveTime);
    m_allAttack = intOf(properties, "AllAttack") == 1;
}

void SkillAtomMoveRole::onStart() {
    SkillAtom::onStart();
    m_mover = getRelativeRoleCard(m_start);
    m_destination = getRelativeRoleCard(m_end);
    if (!m_mover || !m_destination) {
        // A null mover tells the two checks above that nothing was started.
        m_mover = nullptr;
        return;
    }
    ox::Vec2 target = m_destination->getOriginalPosition();
    const KivBattleScene* scene = KivBattleScene::getInstance();
    const ox::Node* spot = scene ? scene->getAllAttackNode() : nullptr;
    if (m_allAttack && spot && spot->getParent() && m_mover->getParent()) {
        // The spot is a member of the layout; the mover stands on the battle field.
        target = m_mover->getParent()->convertToNodeSpace(
            spot->getParent()->convertToWorldSpace(spot->getPosition()));
    } else if (m_mover != m_destination) {
        // With half widths 40 and 30 the gap is 70: a monster at x 600 is approached to 530, a
        // fighter of the other side at x 200 to 270.
        const float gap = static_cast<float>(m_mover->getRoleDbInfo().halfBoxX) +
                          static_cast<float>(m_destination->getRoleDbInfo().halfBoxX);
        target.x += m_destination->getRoleType() == FIGHT_ROLE_TYPE_MONSTER ? -gap : gap;
    }
    m_mover->runAction(ox::EaseIn::create(ox::MoveTo::create(m_moveTime, target), kEaseRate));
    if (ox::Node* body = m_mover->getArmatureNode()) {
        // The size comes from the destination and the sign from the mover: scales 1.2 and -1 give
        // -1.2, so the mover is not turned round.
        const float scaleX = std::copysign(std::fabs(m_destination->getOriginalScaleX()),
                                           m_mover->getOriginalScaleX());
        body->runAction(
            ox::ScaleTo::create(m_moveTime, scaleX, std::fabs(m_destination->getOriginalScaleY())));
    }
}
