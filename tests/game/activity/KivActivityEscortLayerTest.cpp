/*
 * Plays the escort screen tick by tick: a route between two places, a short wait, then a hundred
 * steps interrupted by up to four events, each a lucky find or a fight. Any open panel pauses the
 * run, and the tests call the panel's handler to go on, pay or leave. All chance comes from
 * scripted rolls, which must be queued in the order the screen uses them: the two places when it
 * is made, then each event's rolls as it comes up. Finishing or quitting removes the screen and
 * informs the activity's listener.
 */
#include "activity/KivActivityEscortLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "activity/ActivityEscort.h"
#include "activity/ActivityInfoChangeEvent.h"
#include "game/RandomTestSupport.h"
#include "game/activity/ActivityScreenTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"

namespace {

using activitytest::InfoChanges;
using activitytest::labelOf;

// Two fights in the hero's level band 5 and the eight places.
const char* const kEscortSql =
    "CREATE TABLE activity_escort(level INTEGER, map_id INTEGER, map_index INTEGER, pay_gold INTEGER);"
    "INSERT INTO activity_escort VALUES (5, 1000, 32, 10), (5, 1000, 33, 12);"
    "CREATE TABLE activity_escort_places(place_index INTEGER, name TEXT, icon TEXT);"
    "INSERT INTO activity_escort_places VALUES (0, 'Mossford', 'icon/escort_place_0.png'),"
    " (1, 'Reedmoor', 'icon/escort_place_1.png'), (2, 'P2', 'icon/escort_place_2.png'),"
    " (3, 'P3', 'icon/escort_place_3.png'), (4, 'P4', 'icon/escort_place_4.png'),"
    " (5, 'P5', 'icon/escort_place_5.png'), (6, 'P6', 'icon/escort_place_6.png'),"
    " (7, 'Far Harbour', 'icon/escort_place_7.png');";

// The scripted rolls are a member because the screen keeps rolling during the ticks, long after
// open() has returned.
class KivActivityEscortLayerTest : public activitytest::ActivityScreenFixture {
protected:
    void SetUp() override {
        ActivityScreenFixture::SetUp();
        start(kEscortSql);
        escort = activity<ActivityEscort>("ActivityEscort");
        ASSERT_NE(escort, nullptr);
        escort->setActivityInfoChangeEvent(&changes);
    }
    void TearDown() override {
        // The listener is a member of this fixture, so it is detached before the base class
        // deletes the manager. The pointer is null after the test that removes the activity.
        if (escort)
            escort->setActivityInfoChangeEvent(nullptr);
        ActivityScreenFixture::TearDown();
    }

    // The screen on the route from place 0 to place 7.
    KivActivityEscortLayer* open() {
        // Two rolls out of eight pick the start and then the destination.
        rolls.index(8, 0);
        rolls.index(8, 7);
        return show(KivActivityEscortLayer::layer());
    }

    // Ticks until a panel opens or the run ends; the ticks taken.
    static int tickToPanel(KivActivityEscortLayer* screen) {
        int ticks = 0;
        // The limit ends the loop if the screen never pauses; a whole run takes 103 ticks, well
        // below 200.
        while (!screen->isPaused() && ticks < 200) {
            screen->onTimeUpdate(1);
            ++ticks;
        }
        return ticks;
    }

    randomtest::ScriptedRolls rolls;
    ActivityEscort* escort = nullptr;
    InfoChanges changes;
};

// Every event a lucky find of 500 coins: each panel holds the run until it is closed.
TEST_F(KivActivityEscortLayerTest, ARunWaitsThreeTicksThenStepsAHundredTimesWithFourEvents) {
    KivActivityEscortLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < KivActivityEscortLayer::kMaxEvents; ++i) {
        // The first roll chooses the kind of event, 1 for a lucky find and 0 for a fight; the
        // second sets the coins. They are queued after open(), which has used the two route rolls.
        rolls.index(2, 1);
        rolls.index(1000, 500);
    }
    EXPECT_EQ(labelOf(screen, "name"), "Mossford----Far Harbour");
    EXPECT_EQ(labelOf(screen, "finish_times"), "0/3");
    EXPECT_EQ(labelOf(screen, "left_seconds"), "100");
    const ox::Vec2 from = screen->getPlace(0)->getPosition();
    const ox::Vec2 to = screen->getPlace(7)->getPosition();
    EXPECT_EQ(screen->getPlayerIcon()->getPosition(), from);
    EXPECT_EQ(screen->getPlayerIcon()->getZOrder(), KivActivityEscortLayer::kIconZOrder);
    // The two ends and n = length / 30 - 1 dots between them, the last on the destination.
    const int between = static_cast<int>((to - from).length() / KivActivityEscortLayer::kDotSpacing - 1);
    // Counts the eight places, the player icon, the two ends and the dots between. With a spacing
    // of 30, a route 300 long has 300 / 30 - 1 = 9 dots.
    EXPECT_EQ(screen->getEscortContent()->getChildrenCount(),
              static_cast<size_t>(KivActivityEscortLayer::kPlaceCount + 1 + 2 + between));

    const int coins = box->getCoin();
    // 3 waiting ticks, then the events at 79, 59, 39 and 19 steps left, then the end at 0.
    const int ticksToPanel[] = {3 + 21, 20, 20, 20, 19};
    // The waiting ticks take no step, so the first panel comes after 24 ticks but only 21 steps:
    // 100 - 21 = 79.
    const int stepsAtPanel[] = {79, 59, 39, 19, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tickToPanel(screen), ticksToPanel[i]);
        EXPECT_EQ(screen->getStepsLeft(), stepsAtPanel[i]);
        // The fifth pause is the end of the run, which has a finish panel and no lucky find.
        if (i == 4)
            break;
        ASSERT_TRUE(screen->getLuckyUi()->isVisible());
        EXPECT_EQ(labelOf(screen, "lucky_coin"), "500");
        // The coins are paid when the panel opens, before it is closed.
        EXPECT_EQ(box->getCoin(), coins + 500 * (i + 1));
        screen->onTimeUpdate(1);  // held while the panel is open
        EXPECT_EQ(screen->getStepsLeft(), stepsAtPanel[i]);
        // The two ways of closing alternate, so both are shown to let the run go on.
        if (i % 2 == 0)
            screen->onLuckyOk(nullptr, 0);
        else
            screen->onCloseLuckyUI(nullptr, 0);
        EXPECT_FALSE(screen->getLuckyUi()->isVisible());
    }
    EXPECT_EQ(screen->getEventCount(), 4);
    // 99 steps: one short of the destination.
    const ox::Vec2 last = from + screen->getStepVector() * 99;
    EXPECT_NEAR(screen->getPlayerIcon()->getPosition().x, last.x, 0.01);
    EXPECT_NEAR(screen->getPlayerIcon()->getPosition().y, last.y, 0.01);

    ASSERT_TRUE(screen->getFinishUi()->isVisible());
    EXPECT_EQ(escort->getFinishTimes(), 1);
    EXPECT_EQ(labelOf(screen, "finish_times"), "1/3");
    EXPECT_EQ(labelOf(screen, "reward_coin"), std::to_string(escort->getRewardCoin()));
    EXPECT_EQ(labelOf(screen, "reward_exp"), std::to_string(escort->getRewardExp()));
    // The 2000 are the four finds of 500; the run's own reward comes on top.
    EXPECT_EQ(box->getCoin(), coins + 2000 + escort->getRewardCoin());
    EXPECT_EQ(heroExp(), roletest::levelStart(5) + escort->getRewardExp());

    screen->onCloseFinishUI(nullptr, 0);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(screen->getParent(), nullptr);
}

// The first event is a fight of 10 diamonds (band 5, first row).
TEST_F(KivActivityEscortLayerTest, AFightIsBoughtOffWithExactlyItsDiamondsOrHoldsTheRun) {
    KivActivityEscortLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // The first roll makes the event a fight, the second picks the first of the two rows for level
    // 5: map index 32 at a price of 10.
    rolls.index(2, 0);
    rolls.index(2, 0);
    tickToPanel(screen);
    ASSERT_TRUE(screen->getFightUi()->isVisible());
    EXPECT_EQ(labelOf(screen, "pay_gold"), "10");
    EXPECT_EQ(escort->getFightInfo().mapIndex, 32);

    // Nine diamonds are one short of the price, so nothing is taken and the fight stays open.
    box->addDiamond(9, ADD_DIAMOND_DEBUG);
    screen->onPayGold(nullptr, 0);
    EXPECT_TRUE(screen->getFightUi()->isVisible());
    EXPECT_EQ(box->getDiamond(), 9);
    EXPECT_EQ(screen->getTipsCtrl()->getLabel()->getString(), TextDb::getText("NotEnoughDiamonds"));

    // Closing the fight asks whether to leave; staying keeps the fight and the pause.
    screen->onCloseFightUi(nullptr, 0);
    EXPECT_TRUE(screen->getQuitUi()->isVisible());
    screen->onCloseQuitUI(nullptr, 0);
    EXPECT_FALSE(screen->getQuitUi()->isVisible());
    EXPECT_TRUE(screen->getFightUi()->isVisible());
    EXPECT_TRUE(screen->isPaused());

    // The tenth diamond meets the price exactly, which is enough and leaves a balance of 0.
    box->addDiamond(1, ADD_DIAMOND_DEBUG);
    screen->onPayGold(nullptr, 0);
    EXPECT_FALSE(screen->getFightUi()->isVisible());
    EXPECT_FALSE(screen->isPaused());
    EXPECT_EQ(box->getDiamond(), 0);
    screen->onTimeUpdate(1);
    // The run goes on from 79 at the very next tick, without waiting three ticks again.
    EXPECT_EQ(screen->getStepsLeft(), 78);
}

TEST_F(KivActivityEscortLayerTest, QuittingAbandonsTheRunAndKeepsTheLuckyCoins) {
    KivActivityEscortLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    rolls.index(2, 1);
    rolls.index(1000, 300);
    const int coins = box->getCoin();
    tickToPanel(screen);
    screen->onLuckyOk(nullptr, 0);
    screen->onClose(nullptr, 0);
    EXPECT_TRUE(screen->getQuitUi()->isVisible());
    // The question whether to quit also holds the run, so this tick leaves the steps at 79.
    screen->onTimeUpdate(1);
    EXPECT_EQ(screen->getStepsLeft(), 79);
    screen->onQuit(nullptr, 0);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(screen->getParent(), nullptr);
    // An abandoned run is not counted, but the 300 coins were paid when found and remain.
    EXPECT_EQ(escort->getFinishTimes(), 0);
    EXPECT_EQ(box->getCoin(), coins + 300);
}

TEST_F(KivActivityEscortLayerTest, WithoutTheActivityTheScreenNeverMoves) {
    manager->setAllActivityInfoChangeEventNULL();
    // The activity is deleted with the manager on the next line, so the pointer is cleared to keep
    // TearDown from using it.
    escort = nullptr;
    ActivityManager::deleteInstance();
    // The time is set to 0 before the manager is made again, which leaves the screen without its
    // activity.
    user->setTestInternetTime(0);
    manager = ActivityManager::createInstance();
    KivActivityEscortLayer* screen = show(KivActivityEscortLayer::layer());
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 10; ++i)
        screen->onTimeUpdate(1);
    // Ten ticks are more than the three of the wait, so a working run would have moved by now.
    EXPECT_EQ(screen->getStepsLeft(), KivActivityEscortLayer::kSteps);
    EXPECT_EQ(labelOf(screen, "name"), "");
    // Leaving still removes the screen, though there is no activity to inform.
    screen->onQuit(nullptr, 0);
    EXPECT_EQ(screen->getParent(), nullptr);
}

}  // namespace
