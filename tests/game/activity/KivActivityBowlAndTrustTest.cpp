/*
 * Runs the bowl popup and the commission popup in a real scene and calls their button handlers
 * directly, with a button as the sender. A test prepares the activity held by the manager, shows
 * the popup, and then compares the visible nodes and labels with the inventory and the activity.
 * Each popup registers itself as the activity's reset listener, which is how a new day redraws it.
 * Closing reports to the info change listener and gives up the reset registration.
 */
#include <gtest/gtest.h>

#include <string>

#include "activity/ActivityTreasureBowl.h"
#include "activity/ActivityTrust.h"
#include "activity/KivActivityTreasureBowlLayer.h"
#include "activity/KivActivityTrustLayer.h"
#include "controls/ControlButton.h"
#include "game/RandomTestSupport.h"
#include "game/activity/ActivityScreenTestSupport.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivTipsCtrl.h"

namespace {

using activitytest::InfoChanges;
using activitytest::labelOf;
using activitytest::textOf;

// The bowls of the fixture at level 5: 2002 x 3 cut to 6005 coins a day, 1201 a bowl.
class KivActivityTreasureBowlLayerTest : public activitytest::ActivityScreenFixture {
protected:
    void SetUp() override {
        ActivityScreenFixture::SetUp();
        start("");
        bowls = activity<ActivityTreasureBowl>("ActivityTreasureBowl");
        ASSERT_NE(bowls, nullptr);
    }

    // Tells whether a bowl can still be opened. Its two buttons, decoration and star must be shown
    // or hidden together; a partial count is reported as a failure, and the bowl then counts as
    // not shown.
    static bool bowlShown(KivActivityTreasureBowlLayer* popup, int bowl) {
        int shown = 0;
        for (ox::Node* node : {popup->getButtonA(bowl), popup->getButtonB(bowl), popup->getDecoration(bowl),
                               popup->getStar(bowl)})
            shown += node->isVisible() ? 1 : 0;
        EXPECT_TRUE(shown == 0 || shown == 4) << "bowl " << bowl << " shows " << shown << " of its 4 nodes";
        return shown == 4;
    }

    ActivityTreasureBowl* bowls = nullptr;
};

TEST_F(KivActivityTreasureBowlLayerTest, EachBowlOpensOnceForAFifthAndTheLastShowsTheEnd) {
    // Bowl 3 is opened before the popup exists, so the popup has to take its first look from the
    // activity: four bowls shown and 1201 coins already received.
    bowls->setTreasureBowLState(3, true);
    KivActivityTreasureBowlLayer* popup = show(KivActivityTreasureBowlLayer::layer());
    ASSERT_NE(popup, nullptr);
    // Without this registration the reset further down would not reach the popup.
    EXPECT_EQ(bowls->getActivityResetEvent(), popup);
    for (int i = 0; i < KivActivityTreasureBowlLayer::kBowlCount; ++i)
        EXPECT_EQ(bowlShown(popup, i), i != 3) << i;
    EXPECT_EQ(labelOf(popup, "received_and_total"), "1201 / 6005");
    EXPECT_FALSE(popup->getChildByName("lead_end")->isVisible());

    // Coins and child count are taken before the tap, so the checks measure only what the tap
    // adds.
    const int coins = box->getCoin();
    const size_t children = popup->getLayerCenter()->getChildrenCount();
    // The popup finds the bowl from the button passed as sender, so either button of a bowl will
    // do.
    popup->onReceiveCoin(popup->getButtonB(1), 0);
    EXPECT_EQ(box->getCoin(), coins + 1201);
    EXPECT_TRUE(bowls->getTreasureBowLState(1));
    EXPECT_EQ(bowls->getFinishTimes(), 1);
    EXPECT_FALSE(bowlShown(popup, 1));
    EXPECT_EQ(labelOf(popup, "received_and_total"), "2402 / 6005");
    // The opening flash and the coins, over the bowl's buttons.
    ASSERT_EQ(popup->getLayerCenter()->getChildrenCount(), children + 2);
    // The coin effect is added last, after the flash, and is therefore the last child. It shows
    // one bowl's share and sits where the tapped button is.
    ox::Node* coinEffect = popup->getLayerCenter()->getChildren().back();
    EXPECT_EQ(textOf(kiv::childByTags(coinEffect, {0, 0})), "1201");
    EXPECT_EQ(coinEffect->getPosition(), popup->getButtonB(1)->getPosition());

    // An opened bowl gives nothing again, by either button.
    popup->onReceiveCoin(popup->getButtonA(1), 0);
    // Bowl 3 was opened through the activity and not by a tap, and is refused just the same.
    popup->onReceiveCoin(popup->getButtonA(3), 0);
    EXPECT_EQ(box->getCoin(), coins + 1201);

    for (int i : {0, 2, 4})
        popup->onReceiveCoin(popup->getButtonA(i), 0);
    // The fifth bowl completes the sum, 5 x 1201 = 6005, and brings up the end node.
    EXPECT_EQ(labelOf(popup, "received_and_total"), "6005 / 6005");
    EXPECT_TRUE(popup->getChildByName("lead_end")->isVisible());
    // Four runs and not five: bowls 1, 0, 2 and 4 were tapped, while setting the state of bowl 3
    // counted no run.
    EXPECT_EQ(bowls->getFinishTimes(), 4);

    // A new day closes every bowl again.
    bowls->reset();
    for (int i = 0; i < KivActivityTreasureBowlLayer::kBowlCount; ++i)
        EXPECT_TRUE(bowlShown(popup, i)) << i;
    EXPECT_FALSE(popup->getChildByName("lead_end")->isVisible());

    // The listener is a local object and the activity outlives it, so it is unregistered at the
    // end of the test.
    InfoChanges changes;
    bowls->setActivityInfoChangeEvent(&changes);
    popup->onClose(nullptr, 0);
    EXPECT_EQ(changes.count, 1);
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(bowls->getActivityResetEvent(), nullptr);
    bowls->setActivityInfoChangeEvent(nullptr);
}

// The commissions of the fixture: two a day; at level 5 the award is 2002 x 1.25 coins worth in diamonds.
class KivActivityTrustLayerTest : public activitytest::ActivityScreenFixture {
protected:
    void SetUp() override {
        ActivityScreenFixture::SetUp();
        start("");
        trust = activity<ActivityTrust>("ActivityTrust");
        ASSERT_NE(trust, nullptr);
        // Request 0: 10 honey loaves for a baker's parcel; 1: 5 mint sprigs and 5 smoked bones for a
        // herbalist's parcel; 2: 10 frost candies for a frost parcel.
        // Each request draws one or two foods (a roll of 2), the foods and the reward (rolls of 5).
        const int draws[][2] = {{2, 0}, {5, 0}, {5, 0}, {2, 1}, {5, 1}, {5, 2}, {5, 1}, {2, 0}, {5, 4}, {5, 4}};
        randomtest::ScriptedRolls rolls;
        for (const auto& draw : draws)
            rolls.index(draw[0], draw[1]);
        // The manager made the activity before any roll was scripted, so the day is drawn again
        // here with known foods. The ten rolls split into 3, 4 and 3 for the three requests.
        trust->updateTrustFood();
        EXPECT_EQ(rolls.pending(), 0u);
    }

    // What a request shows: "one", "two" or both, then its state node.
    static std::string shown(KivActivityTrustLayer* popup, int r) {
        const KivActivityTrustLayer::Request request = popup->getRequest(r);
        std::string text;
        if (request.oneFood->isVisible())
            text += "one ";
        if (request.twoFoods->isVisible())
            text += "two ";
        if (request.complete->isVisible())
            text += "complete";
        if (request.fulfilled->isVisible())
            text += "fulfilled";
        if (request.lacking->isVisible())
            text += "lacking";
        return text;
    }
    // Names the award buttons that are visible. Exactly one is expected, and a second would run
    // into the first in the text.
    static std::string award(KivActivityTrustLayer* popup) {
        std::string text;
        if (popup->getUnableReceiveBtn()->isVisible())
            text += "unable";
        if (popup->getReceiveAwardBtn()->isVisible())
            text += "receive";
        if (popup->getReceivedBtn()->isVisible())
            text += "received";
        return text;
    }
    static std::string tip(KivActivityTrustLayer* popup) { return popup->getTipsCtrl()->getLabel()->getString(); }

    ActivityTrust* trust = nullptr;
};

TEST_F(KivActivityTrustLayerTest, RequestsShowTheirFoodsAndCompleteOnlyWhileTheFoodsAreHeld) {
    const ActivityTrustOneDayInfo day = trust->getActivityTrustOneDayInfo();
    ASSERT_EQ(day.requests[0].pairs[0].id, 40020u);
    ASSERT_EQ(day.requests[1].pairs[1].id, 40026u);
    ASSERT_EQ(day.requests[2].pairs[2].id, 40033u);
    // The state is cleared first so that the WAITING found after show() must have been set by the
    // popup.
    trust->setActivityAwardsState(ACTIVITY_AWARD_NONE);
    // Nine of the ten foods asked, one short, so that request 0 starts as lacking.
    box->addItem(40020, 9, false);
    KivActivityTrustLayer* popup = show(KivActivityTrustLayer::layer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(trust->getActivityAwardsState(), ACTIVITY_AWARD_WAITING);
    EXPECT_EQ(trust->getActivityResetEvent(), popup);
    EXPECT_EQ(shown(popup, 0), "one lacking");
    EXPECT_EQ(shown(popup, 1), "two lacking");
    EXPECT_EQ(shown(popup, 2), "one lacking");
    EXPECT_EQ(popup->getRequest(0).lacking->getOpacity(), KivActivityTrustLayer::kLackingOpacity);
    EXPECT_EQ(popup->getRequest(0).oneFoodCell->getItemId(), 40020u);
    EXPECT_EQ(popup->getRequest(0).oneFoodCell->getCount(), 10);
    EXPECT_EQ(popup->getRequest(1).twoFoodCells[0]->getItemId(), 40023u);
    EXPECT_EQ(popup->getRequest(1).twoFoodCells[1]->getItemId(), 40026u);
    EXPECT_EQ(popup->getRequest(1).twoFoodCells[1]->getCount(), 5);
    EXPECT_EQ(popup->getRequest(1).rewardCell->getItemId(), 40024u);
    EXPECT_EQ(labelOf(popup, "diamond_count"), "X " + std::to_string(trust->getAwardDiamondCount()));
    EXPECT_EQ(award(popup), "unable");
    // The cells only show.
    EXPECT_TRUE(popup->onKivEquipmentCtrlSelect(popup->getRequest(0).rewardCell));

    // Tapping the lacking node changes nothing and explains itself with a tip.
    popup->onComplete(popup->getRequest(0).lacking, 0);
    EXPECT_EQ(tip(popup), TextDb::getText("ActivityTrustUncomplete"));
    popup->onComplete(popup->getRequest(0).complete, 0);  // hidden: nothing to hand over
    EXPECT_EQ(box->getItemCount(40021), 0);

    box->addItem(40020, 1, false);
    // The foods were added to the inventory directly, so the popup is told to read the states
    // again.
    popup->updateUI();
    EXPECT_EQ(shown(popup, 0), "one complete");
    // Handing over takes the ten foods, gives one reward, counts a run and marks the request done.
    popup->onComplete(popup->getRequest(0).complete, 0);
    EXPECT_EQ(box->getItemCount(40020), 0);
    EXPECT_EQ(box->getItemCount(40021), 1);
    EXPECT_EQ(trust->getFinishTimes(), 1);
    EXPECT_EQ(shown(popup, 0), "one fulfilled");
    // The award text hangs on the scene, not on the popup.
    EXPECT_NE(scene->getChildByTag(KivEquipmentCtrl::kAwardTextTag), nullptr);
    // A fulfilled request pays nothing on a second tap; the reward count stays at 1.
    popup->onComplete(popup->getRequest(0).complete, 0);
    EXPECT_EQ(box->getItemCount(40021), 1);

    box->addItem(40023, 5, false);
    box->addItem(40026, 5, false);
    // Twelve are given where ten are asked; the two left at the end show that only the asked
    // amount is taken.
    box->addItem(40032, 12, false);
    popup->updateUI();
    popup->onComplete(popup->getRequest(1).complete, 0);
    EXPECT_EQ(box->getItemCount(40023), 0);
    EXPECT_EQ(box->getItemCount(40026), 0);
    EXPECT_EQ(award(popup), "unable");
    // With two of three requests done, the award button answers with a tip and pays nothing.
    popup->onReceiveAward(popup->getUnableReceiveBtn(), 0);
    EXPECT_EQ(tip(popup), TextDb::getText("ActivityTrustUnreceive"));
    popup->onComplete(popup->getRequest(2).complete, 0);
    EXPECT_EQ(box->getItemCount(40032), 2);
    EXPECT_EQ(award(popup), "receive");
}

TEST_F(KivActivityTrustLayerTest, TheDiamondAwardIsReceivedOnceAllAreFulfilled) {
    // The requests are marked done without any foods, since the award depends on the marks alone.
    for (int r = 0; r < ActivityTrust::kRequestCount; ++r)
        trust->setActivityTrustState(r, true);
    KivActivityTrustLayer* popup = show(KivActivityTrustLayer::layer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(award(popup), "receive");
    const int diamonds = box->getDiamond();
    // Time moves on before the award is taken, so the activity time checked below must have been
    // set by receiving it.
    wait(60);
    popup->onReceiveAward(popup->getReceiveAwardBtn(), 0);
    EXPECT_EQ(box->getDiamond(), diamonds + trust->getAwardDiamondCount());
    EXPECT_GT(trust->getAwardDiamondCount(), 0);
    EXPECT_EQ(award(popup), "received");
    EXPECT_EQ(trust->getActivityAwardsState(), ACTIVITY_AWARD_RECEIVED);
    EXPECT_EQ(trust->getDoActivityTime(), user->getInternetTime());
    // Neither button pays a second time; the balance stays at one award above the start.
    popup->onReceiveAward(popup->getReceiveAwardBtn(), 0);
    popup->onReceiveAward(popup->getReceivedBtn(), 0);
    EXPECT_EQ(box->getDiamond(), diamonds + trust->getAwardDiamondCount());

    // A new day: nothing fulfilled, nothing received.
    trust->reset();
    // The popup shows the new day without a call to updateUI(), because the reset event reached
    // it.
    EXPECT_EQ(award(popup), "unable");
    InfoChanges changes;
    trust->setActivityInfoChangeEvent(&changes);
    popup->onClose(nullptr, 0);
    EXPECT_EQ(changes.count, 1);
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(trust->getActivityResetEvent(), nullptr);
    trust->setActivityInfoChangeEvent(nullptr);
}

}  // namespace
