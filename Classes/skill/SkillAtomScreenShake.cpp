/*
 * Asks the battle scene for a shake; without a scene nothing happens.
 */
#include "skill/SkillAtomScreenShake.h"

#include "battle/KivBattleScene.h"

void SkillAtomScreenShake::onStart() {
    SkillAtom::onStart();
    if (KivBattleScene* scene = KivBattleScene::getInstance())
        scene->doScreenShake();
}
