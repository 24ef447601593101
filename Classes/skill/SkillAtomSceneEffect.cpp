/*
 * Adds an armature, a layout or both to the battle scene. The two parts are independent: an effect
 * name that cannot be split or played still lets the layout appear, and an empty layout name ends
 * the start after the armature. Without a battle scene neither is made.
 */
#include "skill/SkillAtomSceneEffect.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "base/Director.h"
#include "battle/KivBattleScene.h"
#include "kiv/KivLoaderFactory.h"

// The layout is not asked: with a layout alone m_armature stays null and the presentation ends at
// once, while the layout stays for its own time.
bool SkillAtomSceneEffect::onCheckPresentationEnd() {
    return !m_armature || m_armature->getNumberOfRunningActions() == 0;
}

void SkillAtomSceneEffect::onParseProperties(const SkillAtomProperties& properties) {
    m_effect = textOf(properties, "EffectName");
    m_presentationTime = floatOf(properties, "PresentationTime");
    m_layout = textOf(properties, "kivi_file");
    m_zOrder = intOf(properties, "zorder");
}

void SkillAtomSceneEffect::onStart() {
    SkillAtom::onStart();
    KivBattleScene* scene = KivBattleScene::getInstance();
    if (!scene)
        return;
    std::string file, movement;
    if (splitArmatureCell(m_effect, file, movement)) {
        m_armature = playArmature(file, movement);
        if (m_armature) {
            const ox::Size window = ox::Director::getInstance()->getWinSize();
            // Half the window size is its centre: 960 by 640 gives 480, 320.
            m_armature->setPosition(window.width / 2, window.height / 2);
            scene->addChild(m_armature, m_zOrder);
            keepNode(m_armature);
        }
    }
    if (m_layout.empty())
        return;
    if (ox::Node* layout = KivLoaderFactory::loadNodeFromLayout(m_layout.c_str())) {
        scene->addChild(layout, m_zOrder);
        keepNode(layout);
        layout->runAction(
            ox::Sequence::create(ox::DelayTime::create(m_presentationTime), ox::RemoveSelf::create()));
    }
}
