#include "skill/SkillAtomArrest.h"

#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightingMonster.h"
#include "battle/KivBattleArrestLayer.h"
#include "scene/Layer.h"

bool SkillAtomArrest::onCheckPresentationEnd() {
    return !m_popup || !m_popup->isVisible();
}

void SkillAtomArrest::onStart() {
    SkillAtom::onStart();
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    ox::Node* parent = center ? center->getParentLayer() : nullptr;
    const auto* target = center ? dynamic_cast<const FightingMonster*>(center->getTargetSelectionInfo().enemy) : nullptr;
    // Only a monster that can still be caught opens the popup.
    if (!parent || !target || !target->canBeArrested())
        return;
    KivBattleArrestLayer* popup = KivBattleArrestLayer::layer(getSkill());
    if (!popup)
        return;
    parent->addChild(popup, 20);
    // The atom holds the popup until it is deleted, so a popup that has removed itself (given up) is still
    // alive when the skill deletes its atoms.
    m_popup = popup;
}
