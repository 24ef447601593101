/*
 * Drives the defeat screen over a battle and checks what it writes to the world layer, how a
 * revive is paid and where quitting leads. Each test builds a world layer for a level id, puts a
 * battle on it and then adds the screen, because the level decides the result. Taps are made by
 * calling the screen's handlers directly, and their effects are read from the world layer, the
 * battle's data, the item box and the event log. A test that needs several battles drops each one
 * before it starts the next.
 */
#include "battle/KivBattleLoseLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "BItemBox.h"
#include "HeroDataCenter.h"
#include "TextDb.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightingAssister.h"
#include "controls/ControlButton.h"
#include "game/battle/BattleScreenTestSupport.h"
#include "kiv/KivMapLoadingLayer.h"
#include "label/LabelTTF.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelInfo.h"

namespace {

constexpr unsigned kCommonLevel = 101;
constexpr unsigned kChallengeLevel = 201;
constexpr unsigned kTownLevel = 9003;
constexpr unsigned kEliteLevel = 9004;
constexpr unsigned kBigMapLevel = 9005;

class KivBattleLoseLayerTest : public battletest::BattleScreenFixture {
protected:
    // The defeat screen over the battle, as the battle adds it.
    KivBattleLoseLayer* defeat(KivBattleScene* fight) {
        KivBattleLoseLayer* screen = KivBattleLoseLayer::layer();
        // EXPECT is used because a fatal assertion cannot sit in a function that returns a value;
        // callers therefore assert on the returned pointer themselves.
        EXPECT_NE(screen, nullptr);
        if (screen)
            fight->addChild(screen, KivBattleScene::kResultZOrder);
        // By the time this returns the screen has written its result: the tests read the battle
        // state and result without running another frame.
        frames(1);
        return screen;
    }
};

TEST_F(KivBattleLoseLayerTest, ADefeatCountsAsLostOnlyInStoryAndChallengeLevels) {
    struct Case {
        unsigned level;
        int result;
    };
    // Common, challenge and elite levels turn a defeat into a recorded loss, while the run without
    // a level, the town and the big map keep the result at none.
    const Case cases[] = {
        {0, BattleResultNone},           {kCommonLevel, BattleResultLose}, {kChallengeLevel, BattleResultLose},
        {kTownLevel, BattleResultNone},  {kEliteLevel, BattleResultLose},  {kBigMapLevel, BattleResultNone},
    };
    for (const Case& c : cases) {
        WorldLayer* map = world(c.level);
        ASSERT_EQ(map->getLevelInfo().getLevelId(), c.level);
        KivBattleScene* fight = battle();
        ASSERT_NE(fight, nullptr);
        KivBattleLoseLayer* screen = defeat(fight);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(map->getBattleState(), BattleStateCleanUp) << c.level;
        EXPECT_EQ(map->getBattleResult(), c.result) << c.level;
        // On a big map the quit button says it leaves the battle.
        const std::string title = screen->getQuitButton()->getTitleForState(ox::ControlState::Normal);
        // Comparing the two truth values checks both directions: the leave text must appear on the
        // big map and must be absent in the five other cases.
        EXPECT_EQ(title == TextDb::getText("quit_battle"), c.level == kBigMapLevel) << c.level;
        // The battle is popped and given two frames to go, and the fixture's own hold on it is
        // dropped, so the next level starts without it.
        ox::Director::getInstance()->popScene();
        frames(2);
        m_battle.reset();
    }
}

TEST_F(KivBattleLoseLayerTest, EachReviveOfALevelRunCostsTenMoreAndBringsTheWholeSideBackAtFullHp) {
    WorldLayer* map = world(kCommonLevel);
    Pet* pet = addLineUpPet();
    BattleTeam::getInstance()->setPosInfo(3, 5001, 3);
    KivBattleScene* fight = battle();
    ASSERT_NE(fight, nullptr);
    BattlePhaseDataCenter* center = fight->getDataCenter();
    BItemBox* box = BItemBox::getInstance();
    // 60 is the exact sum of the three prices, 10 + 20 + 30, so the balance runs 50, 30, 0 and the
    // last revive is paid with nothing to spare.
    setDiamonds(60);
    int spent = 0;
    for (int price : {10, 20, 30}) {
        SCOPED_TRACE(price);
        // The side falls: the pet, the assister (its points spent) and the hero.
        auto* assister = dynamic_cast<FightingAssister*>(fight->getPlayer(3));
        ASSERT_NE(assister, nullptr);
        assister->decSkillPoint(4);
        center->decBluePoint(5);
        for (int slot = 0; slot < 6; ++slot)
            if (FightingRole* fighter = fight->getPlayer(slot))
                fighter->decHp(99999, false, 0);
        center->setGameOver(true);
        KivBattleLoseLayer* screen = defeat(fight);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(KivBattleLoseLayer::revivePrice(), price);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(screen->getReviveCtrl(i)->getPrice(), price);
            EXPECT_EQ(screen->getReviveCtrl(i)->getPriceLabel()->getString(), std::to_string(price));
        }
        EXPECT_EQ(map->getBattleResult(), BattleResultLose);

        screen->getReviveCtrl(1)->onReviveByDiamond(nullptr, ox::ControlEvent::TouchUpInside);
        spent += price;
        EXPECT_EQ(box->getDiamond(), 60 - spent);
        // Price / 10 is the number of revives so far: at price 20 it is 2, for the level's count
        // as well as for the pet's battle count.
        EXPECT_EQ(map->getLevelInfo().getSuperReliveCount(), price / 10);
        EXPECT_EQ(map->getBattleResult(), BattleResultNone);
        EXPECT_FALSE(center->getGameOver());
        EXPECT_EQ(center->getBluePoint(), BattlePhaseDataCenter::kStartBluePoints);
        for (int slot = 0; slot < 6; ++slot) {
            if (FightingRole* fighter = fight->getPlayer(slot)) {
                EXPECT_EQ(fighter->getHp(), fighter->getMaxHp()) << slot;
            }
        }
        EXPECT_EQ(assister->getSkillPoint(), FightingAssister::kStartPoints);
        EXPECT_EQ(pet->getBattleCount(), price / 10);
        EXPECT_TRUE(fight->getChildByName("buttons")->isVisible());
        frames(1);
        EXPECT_EQ(KivBattleLoseLayer::getInstance(), nullptr) << "the screen goes";
    }
    EXPECT_EQ(box->getDiamond(), 0) << "the third revive took exactly what was left";
}

TEST_F(KivBattleLoseLayerTest, APlayerShortOfThePriceGetsTheQuickBuyForTheShortfallAndHoldingItExactlyRevives) {
    world(kCommonLevel);
    KivBattleScene* fight = battle();
    ASSERT_NE(fight, nullptr);
    fight->getPlayer(4)->decHp(99999, false, 0);
    KivBattleLoseLayer* screen = defeat(fight);
    ASSERT_NE(screen, nullptr);
    // The balance is set after the screen is up, so the shortfall has to be worked out from what
    // the player holds at the tap: 10 - 7 = 3.
    setDiamonds(7);
    ox::EventLog::clear();
    screen->getReviveCtrl(0)->onReviveByDiamond(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(hasEvent("shop", "diamond quick buy 3 offers")) << "the 3 missing";
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), 7);
    EXPECT_TRUE(fight->getPlayer(4)->isDead());
    frames(1);
    EXPECT_EQ(KivBattleLoseLayer::getInstance(), screen) << "the screen stays";

    // The same screen serves again after the refusal, and holding exactly 10 is enough: the revive
    // is allowed at equality and leaves 0.
    setDiamonds(10);
    screen->getReviveCtrl(0)->onReviveByDiamond(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), 0);
    EXPECT_FALSE(fight->getPlayer(4)->isDead());
}

TEST_F(KivBattleLoseLayerTest, QuittingLeavesByTheLevelAndTheBattleTypeWithItsAnalytics) {
    std::vector<std::vector<std::string>> levelEvents;
    // The callback receives the analytics call's event name, keys and values; only um_level calls
    // are kept, each as one row of the keys followed by the values.
    host->define(battletest::kHost, "MobclickAgentEvents", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                 [&levelEvents](const std::vector<ox::HostValue>& args) {
                     if (args.size() == 3 && args[0].s == "um_level") {
                         std::vector<std::string> entry = args[1].array;
                         entry.insert(entry.end(), args[2].array.begin(), args[2].array.end());
                         levelEvents.push_back(entry);
                     }
                     return ox::HostValue::none();
                 });
    struct Case {
        const char* what;
        unsigned level;
        BattleType type;
        bool mapChanges;
        unsigned target;
        bool analytics;
    };
    // The world layer is on map 10101, spawn 3, as far as its changes go.
    const Case cases[] = {
        {"a story level's battle goes home", kCommonLevel, BATTLE_TYPE_NORMAL, true, 1000, true},
        {"a town character's battle stays", kCommonLevel, BATTLE_TYPE_NPC, false, 10101, true},
        {"a town reloads its map, whatever the battle", kTownLevel, BATTLE_TYPE_NPC, true, 10101, false},
        {"a challenge is recorded and goes home", kChallengeLevel, BATTLE_TYPE_NORMAL, true, 1000, true},
        {"a run without a level row sends nothing", 0, BATTLE_TYPE_NORMAL, true, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh manager for each case keeps the challenge level's record out of the run that
        // follows it.
        LevelChallengeManager::deleteInstance();
        LevelChallengeManager::createInstance();
        WorldLayer* map = world(c.level);
        // A known target is set first, so a battle that stays can be told by 10101 still being
        // there. The town's reload also ends at 10101, which is why the loading screen is watched
        // as well.
        map->changeMap(10101, 3);
        KivBattleScene* fight = battle(kDemoTeam, c.type);
        ASSERT_NE(fight, nullptr);
        fight->getPlayer(4)->decHp(99999, false, 0);
        KivBattleLoseLayer* screen = defeat(fight);
        ASSERT_NE(screen, nullptr);
        ox::EventLog::clear();
        levelEvents.clear();
        // A change starts by showing the loading screen.
        KivMapLoadingLayer* loading = KivMapLoadingLayer::create();
        map->addChild(loading);
        // Hidden here so that its being visible after the tap can only mean that a map change
        // began.
        loading->setVisible(false);
        screen->onQuitLevel(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(loading->isVisible(), c.mapChanges);
        loading->removeFromParent();
        EXPECT_EQ(map->getTargetMapId(), c.target);
        frames(1);
        EXPECT_NE(ox::Director::getInstance()->getRunningScene(), fight->getParent()) << "the battle is popped";
        EXPECT_EQ(hasEvent("analytics", "failLevel " + std::to_string(c.level)), c.analytics);
        ASSERT_EQ(levelEvents.size(), c.analytics ? 1u : 0u);
        if (c.analytics) {
            // Key i pairs with entry i + 4: level with the hero's level, um_level_amount with 100,
            // um_level_id with the level id, and um_level_result with lose.
            const std::vector<std::string> wanted = {"level", "um_level_amount", "um_level_id", "um_level_result",
                                                     std::to_string(HeroDataCenter::getInstance()->getRoleInfo().getLevel()),
                                                     "100", std::to_string(c.level), "lose"};
            EXPECT_EQ(levelEvents[0], wanted);
        }
        EXPECT_EQ(LevelChallengeManager::getInstance()->getRecordLastLevelId(),
                  c.level == kChallengeLevel ? kChallengeLevel : 0u);
        m_battle.reset();
    }
    LevelChallengeManager::deleteInstance();
}

}  // namespace
