/*
 * Checks the commission activity without its screen: the draw of three requests, their states as
 * foods arrive, the single award after all three, and the restore from the save. Every roll is
 * scripted, and the scripted rolls have to be queued before the activity is made or reset, because
 * both draw requests. Requests and progress are saved under separate keys and are restored
 * independently of each other.
 */
#include "activity/ActivityTrust.h"

#include <gtest/gtest.h>

#include <string>

#include "activity/ActivityResetEvent.h"
#include "game/RandomTestSupport.h"
#include "game/activity/ActivityTestSupport.h"
#include "save/SaveFile.h"

namespace {

class Resets final : public ActivityResetEvent {
public:
    void onActivityReset() override { ++count; }
    int count = 0;
};

// The rolls of one request: 10 of one food (asked index) or 5 each of two (then each later index until it
// differs), and the reward food's index.
void queueRequest(randomtest::ScriptedRolls& rolls, std::initializer_list<int> asked, int reward) {
    // The first roll, out of 2, picks how many foods are asked: 0 for one, 1 for two. A list such
    // as {1, 1, 3} still means two foods, the repeated 1 being the draw that is thrown away.
    rolls.index(2, asked.size() == 1 ? 0 : 1);
    for (int food : asked)
        rolls.index(5, food);
    // The index picks from the reward foods, not the asked ones: 4 gives 40033 here, while an
    // asked index of 4 gives 40032.
    rolls.index(5, reward);
}

// Request 0: ten of 40026 for 40033; request 1: five of 40023 and five of 40029 (a second 40023 is drawn
// again) for 40021; request 2: ten of 40020 for 40027.
void queueDay(randomtest::ScriptedRolls& rolls) {
    queueRequest(rolls, {2}, 4);
    queueRequest(rolls, {1, 1, 3}, 0);
    queueRequest(rolls, {0}, 2);
}

// Writes the three pairs as id x count, the two asked foods first and the reward last. An unused
// second food shows as 0x0.
std::string pairs(const ActivityTrustRequest& request) {
    std::string text;
    for (const ItemBoxCellInfo& pair : request.pairs)
        text += std::to_string(pair.id) + "x" + std::to_string(pair.count) + " ";
    return text;
}

class ActivityTrustTest : public activitytest::ActivityFixture {
protected:
    void SetUp() override {
        activitytest::ActivityFixture::SetUp();
        startActivities("");
    }
    // Makes the activity with the day of queueDay(). The script must exist before make(), and the
    // check on pending() shows that the draw used all 3 + 5 + 3 rolls, including the repeated
    // food.
    std::unique_ptr<ActivityTrust> makeDrawn() {
        randomtest::ScriptedRolls rolls;
        queueDay(rolls);
        auto trust = make<ActivityTrust>("ActivityTrust");
        EXPECT_EQ(rolls.pending(), 0u);
        return trust;
    }
};

TEST_F(ActivityTrustTest, TheDaysRequestsAskOneOrTwoFoodsAndPayOne) {
    auto trust = makeDrawn();
    const ActivityTrustOneDayInfo day = trust->getActivityTrustOneDayInfo();
    EXPECT_EQ(pairs(day.requests[0]), "40026x10 0x0 40033x1 ");
    EXPECT_EQ(pairs(day.requests[1]), "40023x5 40029x5 40021x1 ");
    EXPECT_EQ(pairs(day.requests[2]), "40020x10 0x0 40027x1 ");
    EXPECT_EQ(trust->getTrustFoodTime(), user->getInternetTime());
    // The count is the number of different foods asked, not of pieces; request 3 does not exist
    // and gives 0.
    EXPECT_EQ(trust->getTrustFoodCount(0), 1);
    EXPECT_EQ(trust->getTrustFoodCount(1), 2);
    EXPECT_EQ(trust->getTrustFoodCount(3), 0);
    EXPECT_EQ(trust->getActivityAwardsState(), ACTIVITY_AWARD_WAITING);

    randomtest::ScriptedRolls rolls;
    rolls.index(5, 4);
    EXPECT_EQ(ActivityTrust::getFoodId(TRUST_FOOD_REWARD), 40033u);
    EXPECT_EQ(ActivityTrust::getFoodId(static_cast<TrustFoodType>(3)), 0u);
    EXPECT_EQ(rolls.pending(), 0u);
}

TEST_F(ActivityTrustTest, ARequestIsReadyWhileItsFoodsAreHeldAndTheAwardOnceAllAreDone) {
    auto trust = makeDrawn();
    struct Step {
        unsigned item;
        int count;
        int states[3];
    };
    // The items add up from row to row. State 2 means that foods are missing, 1 that all are held:
    // nine of 40026 leave request 0 at 2, and the tenth turns it to 1.
    const Step steps[] = {
        {40026, 9, {2, 2, 2}}, {40026, 1, {1, 2, 2}},  // ten held: the unused second pair does not matter
        {40023, 5, {1, 2, 2}},                         // one of the two foods
        {40029, 5, {1, 1, 2}}, {40020, 10, {1, 1, 1}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item);
        box->addItem(s.item, s.count, true);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(trust->getActivityTrustState(r), s.states[r]) << r;
    }
    // Request indexes outside 0 to 2 count as lacking instead of failing.
    EXPECT_FALSE(trust->isResEnough(3));
    EXPECT_EQ(trust->getActivityTrustState(-1), ActivityTrust::TRUST_STATE_LACKING);

    // The award is checked before each request is marked, so it is seen lacking with none, one and
    // two requests done.
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(trust->getReceiveAwardState(), ActivityTrust::TRUST_STATE_LACKING);
        EXPECT_FALSE(trust->hasReceivableAwards());
        trust->setActivityTrustState(r, true);
        EXPECT_EQ(trust->getActivityTrustState(r), ActivityTrust::TRUST_STATE_DONE);
    }
    EXPECT_EQ(trust->getReceiveAwardState(), ActivityTrust::TRUST_STATE_READY);
    EXPECT_TRUE(trust->hasReceivableAwards());
    // Once marked as received, the award goes from ready to done and is no longer offered.
    trust->setReceiveAwardState(true);
    EXPECT_EQ(trust->getReceiveAwardState(), ActivityTrust::TRUST_STATE_DONE);
    EXPECT_FALSE(trust->hasReceivableAwards());
    // 2002 x 1.25 coins at level 5: three diamonds.
    EXPECT_EQ(trust->getAwardDiamondCount(), 3);

    Resets resets;
    trust->setActivityResetEvent(&resets);
    // The reset draws a new day at once, so its rolls are queued first. Food index 4 with reward
    // index 1 gives 40032x10 for 40024.
    randomtest::ScriptedRolls rolls;
    queueRequest(rolls, {4}, 1);
    queueRequest(rolls, {4}, 1);
    queueRequest(rolls, {4}, 1);
    wait(86400);
    trust->reset();
    EXPECT_EQ(resets.count, 1);
    EXPECT_EQ(pairs(trust->getActivityTrustOneDayInfo().requests[2]), "40032x10 0x0 40024x1 ");
    // The draw time moves with the new requests; it decides on a later start whether they still
    // belong to the day.
    EXPECT_EQ(trust->getTrustFoodTime(), user->getInternetTime());
    EXPECT_EQ(trust->getActivityTrustState(0), ActivityTrust::TRUST_STATE_LACKING);
    EXPECT_EQ(trust->getReceiveAwardState(), ActivityTrust::TRUST_STATE_LACKING);
}

TEST_F(ActivityTrustTest, TheDaysRequestsAndProgressComeBackOnTheirOwnDays) {
    auto trust = makeDrawn();
    trust->setActivityTrustState(1, true);
    trust->increaseFinishTimes();
    SaveFile* file = saveAndReopen();
    // Each request is saved as id#count for its three pairs in order, and the completion flags as
    // one 0 or 1 per request.
    EXPECT_EQ(file->getStringItem("ActivityTrustFood1"), "40023#5#40029#5#40021#1");
    EXPECT_EQ(file->getStringItem("ActivityTrustIsComplete"), "0#1#0");
    EXPECT_EQ(file->getUintItem("ActivityTrustIsReceiveAward"), 0u);
    EXPECT_EQ(file->getUintItem("ActivityTrustAwardState"), 1u);
    EXPECT_EQ(file->getUintItem("ActivityTrustFinishTimes"), 1u);
    // This destroys the activity through its unique_ptr, so the next make() has to read everything
    // from the save.
    trust.reset();

    wait(3600);
    {
        // The constructor's own draw is replaced by the saved requests.
        randomtest::ScriptedRolls rolls;
        // The scripted day differs from the saved one: its request 1 would read 40032x10, so
        // finding 40023x5 and 40029x5 below proves that the save won.
        queueRequest(rolls, {4}, 1);
        queueRequest(rolls, {4}, 1);
        queueRequest(rolls, {4}, 1);
        trust = make<ActivityTrust>("ActivityTrust");
    }
    EXPECT_EQ(pairs(trust->getActivityTrustOneDayInfo().requests[1]), "40023x5 40029x5 40021x1 ");
    EXPECT_EQ(trust->getActivityTrustState(1), ActivityTrust::TRUST_STATE_DONE);
    EXPECT_EQ(trust->getFinishTimes(), 1);
    EXPECT_NE(trust->getTrustFoodTime(), user->getInternetTime());  // the saved draw time
    trust.reset();

    // Requests drawn today with no run yet: the requests come back, there is no progress to restore.
    file->setUintItem("ActivityTrustSaveTime", 0);
    // The digest is written again after the save time was changed by hand.
    file->writeMd5();
    // No rolls are scripted this time, since the saved requests replace whatever is drawn.
    trust = make<ActivityTrust>("ActivityTrust");
    EXPECT_EQ(pairs(trust->getActivityTrustOneDayInfo().requests[0]), "40026x10 0x0 40033x1 ");
    // With the save time at 0 the completion mark and the run count are dropped, while the
    // requests depend on their own draw time and stay.
    EXPECT_EQ(trust->getActivityTrustState(1), ActivityTrust::TRUST_STATE_LACKING);
    EXPECT_EQ(trust->getFinishTimes(), 0);
    trust.reset();

    // A day after the draw the saved requests have expired, so the scripted ones remain. Request 1
    // asks indexes 0 and 3, five each of 40020 and 40029.
    wait(86400);
    randomtest::ScriptedRolls rolls;
    queueRequest(rolls, {4}, 1);
    queueRequest(rolls, {0, 3}, 1);
    queueRequest(rolls, {4}, 1);
    trust = make<ActivityTrust>("ActivityTrust");
    EXPECT_EQ(pairs(trust->getActivityTrustOneDayInfo().requests[1]), "40020x5 40029x5 40024x1 ");
    EXPECT_EQ(trust->getTrustFoodTime(), user->getInternetTime());
}

}  // namespace
