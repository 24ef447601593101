/*
 * Reads the flag at the atom's start and passes it to the battle scene, if there is one.
 */
#include "skill/SkillAtomBlackScreen.h"

#include "battle/KivBattleScene.h"

void SkillAtomBlackScreen::onParseProperties(const SkillAtomProperties& properties) {
    m_black = intOf(properties, "Flag") != 0;
}

void SkillAtomBlackScreen::onStart() {
    SkillAtom::onStart();
    if (KivBattleScene* scene = KivBattleScene::getInstance())
        scene->setBlackScreen(m_black);
}
