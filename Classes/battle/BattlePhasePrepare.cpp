/*
 * Shows the start banner and waits until it is hidden. When the phase stops, the current story
 * step decides whether a tutorial begins on the battle scene.
 */
#include "battle/BattlePhasePrepare.h"

#include "GameTutorial/TutorailManager.h"
#include "StoryManager.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/KivBattlePrepareLayer.h"
#include "battle/KivBattleScene.h"
#include "scene/Layer.h"

BattlePhasePrepare::~BattlePhasePrepare() = default;

void BattlePhasePrepare::onStart() {
    m_banner = KivBattlePrepareLayer::layer();
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    ox::Layer* parent = center ? center->getParentLayer() : nullptr;
    // The banner is held by the phase even when there is no parent to show it on; the update then
    // depends on its visibility alone.
    if (m_banner && parent)
        parent->addChild(m_banner.get(), kBannerZOrder);
}

void BattlePhasePrepare::onUpdate(float /*dt*/) {
    if (!m_banner || !m_banner->isVisible())
        setEnd();
}

void BattlePhasePrepare::onStop() {
    const StoryManager* story = StoryManager::getInstance();
    TutorailManager* tutorials = TutorailManager::getInstance();
    KivBattleScene* scene = KivBattleScene::getInstance();
    // Without one of the three singletons no tutorial begins.
    if (!story || !tutorials || !scene)
        return;
    switch (story->getCurrentStoryId()) {
        case 4010103:
            tutorials->beginTutorail(scene, 5);
            break;
        case 4010203:
            // The later tutorial builds on an earlier one, so a player who has not been shown
            // number 9 gets nothing here.
            if (tutorials->hasTutorialed(9))
                tutorials->beginTutorail(scene, 10);
            break;
        case 4010402:
            if (tutorials->hasTutorialed(18))
                tutorials->beginTutorail(scene, 19);
            break;
        default:
            break;
    }
}
