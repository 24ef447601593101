#include "skill/SkillAtomShowUI.h"

#include "battle/BattleLaterLink.h"
#include "battle/KivBattleScene.h"

void SkillAtomShowUI::onParseProperties(const SkillAtomProperties& properties) {
    m_show = intOf(properties, "show", 1) >= 1;
}

void SkillAtomShowUI::onStart() {
    SkillAtom::onStart();
    BattleLaterLink::skillBar(m_show ? BattleLaterLink::SkillBarCall::Show : BattleLaterLink::SkillBarCall::Hide);
    if (KivBattleScene* scene = KivBattleScene::getInstance())
        scene->showBattleCtrls(m_show);
}
