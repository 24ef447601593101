/*
 * Lets the player pick a skill and a target by resetting the selection in BattlePhaseDataCenter
 * and then polling it every frame until it has been filled in from outside the phase. The phase
 * handles no input itself; it puts up the skill bar and the attacker's flag at the start and
 * clears them, with the target marks, at the end.
 */
#include "battle/BattlePhaseActionSelection.h"

#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightingRole.h"
#include "battle/KivBattleScene.h"
#include "battle/KivBattleSkillSelectionLayer.h"
#include "kiv/KivLoaderFactory.h"

// A phase deleted with its battle leaves the flag to the battle field, which goes with it.
BattlePhaseActionSelection::~BattlePhaseActionSelection() = default;

void BattlePhaseActionSelection::onStart() {
    BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    if (!center)
        return;
    center->setSelectedSkillId(FightingRole::kNormalAttackId);
    // The data centre outlives the turn, so a target left from the last choice could satisfy
    // onUpdate at once and skip the player.
    center->setTargetSelectionInfo(TargetSelectionInfo());
    if (center->getAutoMode())
        return;
    if (KivBattleSkillSelectionLayer* bar = KivBattleSkillSelectionLayer::getInstance())
        bar->updateUI();
    KivBattleScene* scene = KivBattleScene::getInstance();
    ox::Node* field = scene ? scene->getBattleFieldNode() : nullptr;
    const FightingRole* attacker = center->getAttacker();
    m_attackerFlag = KivLoaderFactory::loadNodeFromLayout("attacker_flag.kivi");
    if (m_attackerFlag && field && attacker) {
        m_attackerFlag->setPosition(attacker->getPosition());
        field->addChild(m_attackerFlag.get());
    }
}

void BattlePhaseActionSelection::onUpdate(float /*dt*/) {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    // A missing data centre also ends the phase, since no choice could ever arrive.
    if (!center || center->getAutoMode() ||
        (center->getSelectedSkillId() != 0 && center->getTargetSelectionInfo().hasTargetSelected()))
        setEnd();
}

void BattlePhaseActionSelection::onStop() {
    if (const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance()) {
        for (FightingRole* fighter : center->getPlayers()) {
            if (!fighter)
                continue;
            fighter->showTargetFlag(false);
            fighter->setArmatureOpacity(255);
        }
        for (FightingRole* fighter : center->getMonsters()) {
            // Dead monsters keep the opacity they have, while dead player fighters were reset
            // above like the living ones.
            if (!fighter || fighter->isDead())
                continue;
            fighter->showTargetFlag(false);
            fighter->setArmatureOpacity(255);
        }
    }
    if (KivBattleSkillSelectionLayer* bar = KivBattleSkillSelectionLayer::getInstance())
        bar->hideSkills();
    if (m_attackerFlag) {
        m_attackerFlag->removeFromParent();
        m_attackerFlag.reset();
    }
}
