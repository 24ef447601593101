#pragma once

#include <gtest/gtest.h>

#include <string>

#include "BItemBox.h"
#include "GameTutorial/TutorailManager.h"
#include "NodeTree.h"
#include "Pet.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/BattleTeam.h"
#include "battle/KivBattleScene.h"
#include "event/TouchDispatcher.h"
#include "game/GameTestSupport.h"
#include "game/battle/BattleTestSupport.h"
#include "level/LevelDb.h"
#include "scene/Scene.h"

namespace battletest {

// Levels of the kinds the packaged table lacks, for the screens that look at the level type: a town (9003),
// an elite story level (9004) and a big map (9005), all on the home town's map.
constexpr const char* kLevelTypeRows =
    "INSERT INTO level VALUES "
    "(9003, 3, 0, 1000, 0, 0, 0, 0, 0, 'Town', '', '', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),"
    "(9004, 4, 0, 1000, 0, 0, 0, 0, 0, 'Elite', '', '', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, ''),"
    "(9005, 5, 0, 1000, 0, 0, 0, 0, 0, 'Big map', '', '', '', '', 0, 0, 1, 0, 0, 1, 0, 0, 1, '');";

// A battle of the packaged demo content, built over a world layer in a level run, for the screens beside it:
// the victory, defeat, catch popup and skill bar.
class BattleScreenFixture : public BattleFixture {
protected:
    static constexpr unsigned kTown = 1000;
    static constexpr int kDemoTeam = 11;  // 40011, 40021 and 40012: all give pets

    void SetUp() override {
        BattleFixture::SetUp();
        gametest::makeDbRows(writablePath("data.db"), kLevelTypeRows);
    }

    void TearDown() override {
        m_battle.reset();
        m_world.reset();
        LevelDb::deleteInstance();
        StoryManager::deleteInstance();
        TutorailManager::deleteInstance();
        BattleFixture::TearDown();
    }

    // A world layer in the level run of `levelId` (0: the run without a level). It is in no scene, so its own
    // frame never runs: what it holds is what the screens wrote.
    WorldLayer* world(unsigned levelId = 0) {
        LevelDb::createInstance();
        m_world = WorldLayer::create();
        if (levelId != 0)
            m_world->getLevelInfo().reset(levelId);
        return m_world.get();
    }

    // The battle of the key pushed and on screen, its banner still showing.
    KivBattleScene* battle(int index = kDemoTeam, BattleType type = BATTLE_TYPE_NORMAL, unsigned map = kTown) {
        ox::Scene* scene = KivBattleScene::scene(map, index, type, false);
        EXPECT_NE(scene, nullptr);
        ox::Director::getInstance()->pushScene(scene);
        frames(40);
        m_battle = KivBattleScene::getInstance();
        return m_battle.get();
    }

    // The demo battle over a world layer without a level, after its banner and with its machine stopped
    // (game over), so the test drives the screens; null when it could not be built.
    KivBattleScene* stoppedBattle() {
        world();
        KivBattleScene* fight = battle();
        if (fight)
            fight->getDataCenter()->setGameOver(true);
        return fight;
    }

    static void setDiamonds(int diamonds) {
        BItemBox* box = BItemBox::getInstance();
        box->decDiamond(box->getDiamond(), DEC_DIAMOND_SCENERY);
        box->addDiamond(diamonds, ADD_DIAMOND_DEBUG);
    }

    // A pet in line-up slot 0 (battle position 0) beside the hero.
    Pet* addLineUpPet(unsigned petId = 3001) {
        Pet* pet = PetManager::getInstance()->addPet(petId, false);
        BattleTeam::getInstance()->setPosInfo(0, static_cast<unsigned>(pet->getWaterId()), 0);
        return pet;
    }

    // A finger on the node's centre: down, one frame, up.
    void tap(const ox::Node* node) {
        ASSERT_NE(node, nullptr);
        const ox::Vec2 at = orvix::host::worldCentre(node);
        ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
        touches->touchDown(0, at);
        frames(1);
        touches->touchUp(0, at);
        frames(1);
    }

    ox::RefPtr<WorldLayer> m_world;
    ox::RefPtr<KivBattleScene> m_battle;
};

}  // namespace battletest
