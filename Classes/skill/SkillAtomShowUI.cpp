/*
 * Switches the skill bar and the battle buttons together. Each is looked up and checked by itself,
 * so one is still switched when the other does not exist.
 */
#include "skill/SkillAtomShowUI.h"

#include "battle/KivBattleScene.h"
#include "battle/KivBattleSkillSelectionLayer.h"

void SkillAtomShowUI::onParseProperties(const SkillAtomProperties& properties) {
    m_show = intOf(properties, "show", 1) >= 1;
}

void SkillAtomShowUI::onStart() {
    SkillAtom::onStart();
    if (KivBattleSkillSelectionLayer* bar = KivBattleSkillSelectionLayer::getInstance())
        bar->setVisible(m_show);
    if (KivBattleScene* scene = KivBattleScene::getInstance())
        scene->showBattleCtrls(m_show);
}
