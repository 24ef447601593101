/*
 * Calls the handlers of the challenge popup and the practice popup directly, passing a button node
 * as sender, and reads back labels, marks and visibility. Both fixtures start the shared activity
 * fixture with the practice tables and keep a pointer to the activity under test. State set on
 * that activity before layer() has to show when the popup is made; later changes have to reach an
 * open popup through the activity's events. After a popup is closed its parent is checked at once,
 * but its listener only after a turn of the director's main loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "activity/ActivityInfoChangeEvent.h"
#include "activity/ActivityKill.h"
#include "activity/ActivityPractice.h"
#include "activity/KivActivityKillLayer.h"
#include "activity/KivActivityPracticeLayer.h"
#include "controls/ControlButton.h"
#include "game/activity/ActivityScreenTestSupport.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"

namespace {

using activitytest::InfoChanges;
using activitytest::labelOf;
using activitytest::textOf;

// Groups 0, 1 and 2 need hero levels 1, 10 and 20; level i of group g is "L<g><i>", shows i + 1 of food
// 40001 and fights team 41 + 7 g + i of map 1000.
const char* const kPracticeSql =
    "CREATE TABLE activity_practice_group(groupId INTEGER, name TEXT, need_level INTEGER);"
    "INSERT INTO activity_practice_group VALUES (0, 'Meadow', 1), (1, 'Marsh', 10), (2, 'Peak', 20);"
    "CREATE TABLE activity_practice(groupId INTEGER, level_index INTEGER, name TEXT, reward_item INTEGER,"
    " reward_count INTEGER, map_id INTEGER, map_index INTEGER);"
    "WITH RECURSIVE cells(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM cells WHERE n < 20)"
    " INSERT INTO activity_practice SELECT n / 7, n % 7, 'L' || (n / 7) || (n % 7), 40001, n % 7 + 1, 1000,"
    " 41 + n FROM cells;";


// SetUp starts the game data, unlocks the story and registers `changes` as the activity's info
// listener, so a test can count how often a popup reports back.
class KivActivityKillLayerTest : public activitytest::ActivityScreenFixture {
protected:
    void SetUp() override {
        ActivityScreenFixture::SetUp();
        start(kPracticeSql);
        unlockStory();
        kill = activity<ActivityKill>("ActivityKill");
        // A fatal failure here makes gtest skip the test body, so the tests use `kill` without
        // checking it again. TearDown still runs.
        ASSERT_NE(kill, nullptr);
        kill->setActivityInfoChangeEvent(&changes);
    }
    void TearDown() override {
        // `kill` is null when SetUp stopped at its ASSERT. The listener is a member of this
        // fixture, so the activity has to drop the pointer before the fixture is destroyed.
        if (kill)
            kill->setActivityInfoChangeEvent(nullptr);
        ActivityScreenFixture::TearDown();
    }

    // The one button shown: 0 go, 1 receive, 2 received; -1 for none or several.
    static int shownButton(KivActivityKillLayer* popup) {
        // The order of this array defines the returned codes, so it has to stay go, receive,
        // received.
        const ox::Node* buttons[] = {popup->getUnableReceiveBtn(), popup->getReceiveAwardBtn(),
                                     popup->getReceivedBtn()};
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (!buttons[i]->isVisible())
                continue;
            // A second visible button ends the search with -1, so overlapping states fail the
            // comparison instead of passing as the first one found.
            if (shown != -1)
                return -1;
            shown = i;
        }
        return shown;
    }

    ActivityKill* kill = nullptr;
    InfoChanges changes;
};

// Five runs a day; the award is the activity's pills.
TEST_F(KivActivityKillLayerTest, OneButtonFollowsTheRunsAndTheAward) {
    struct Case {
        int runs;
        ActivityAwardState award;
        int button;
    };
    // The award state counts only once the runs are full: 4 runs with the award already received
    // still show the go button, while 5 runs choose between receive and received.
    const Case cases[] = {
        {0, ACTIVITY_AWARD_WAITING, 0},
        {4, ACTIVITY_AWARD_RECEIVED, 0},
        {5, ACTIVITY_AWARD_WAITING, 1},
        {5, ACTIVITY_AWARD_RECEIVED, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        kill->setFinishTimes(c.runs);
        kill->setActivityAwardsState(c.award);
        // Each case makes a new popup and does not put it in the scene, so the checks see what
        // layer() itself filled in from the activity.
        KivActivityKillLayer* popup = KivActivityKillLayer::layer();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shownButton(popup), c.button);
        EXPECT_EQ(labelOf(popup, "challenge_count"), "5");
        EXPECT_EQ(labelOf(popup, "label_challenge_progress"), std::to_string(c.runs) + " / 5");
        // The expected pills are asked from the activity, so the popup is compared with the award
        // really due and not with fixed numbers.
        ItemBoxCellInfo pills;
        kill->getContributionExpDan(pills);
        EXPECT_EQ(popup->getAwardCell()->getItemId(), pills.id);
        EXPECT_EQ(popup->getAwardCell()->getCount(), pills.count);
    }
}

TEST_F(KivActivityKillLayerTest, ReceivingGrantsThePillsOnceAndANewDayStartsAgain) {
    // Set before the popup is made, so that it opens with the receive button; the first tap below
    // depends on that.
    kill->setFinishTimes(5);
    KivActivityKillLayer* popup = show(KivActivityKillLayer::layer());
    ASSERT_NE(popup, nullptr);
    // The popup has registered itself for the day's reset. The reset() further down reaches the
    // open popup through this listener.
    EXPECT_EQ(kill->getActivityResetEvent(), popup);
    // The offered item and amount are noted before the award is taken. The box has to hold exactly
    // this amount after the first tap and still after the later ones.
    const unsigned pill = popup->getAwardCell()->getItemId();
    const int count = popup->getAwardCell()->getCount();
    popup->onReceiveAward(popup->getReceiveAwardBtn(), 0);
    EXPECT_EQ(box->getItemCount(pill), count);
    EXPECT_NE(scene->getChildByTag(KivEquipmentCtrl::kAwardTextTag), nullptr);
    EXPECT_EQ(shownButton(popup), 2);
    // Neither the received button nor the hidden receive button may pay again: the box stays at
    // `count` and does not grow to twice that.
    popup->onReceiveAward(popup->getReceivedBtn(), 0);
    popup->onReceiveAward(popup->getReceiveAwardBtn(), 0);  // hidden, and the award is gone
    EXPECT_EQ(box->getItemCount(pill), count);

    // The popup stays open over the change of day and has to go back to the go button and 0 runs
    // by itself.
    kill->reset();
    EXPECT_EQ(shownButton(popup), 0);
    EXPECT_EQ(labelOf(popup, "label_challenge_progress"), "0 / 5");

    // Closing reports to the info listener exactly once and takes the popup out of the scene at
    // once. The popup is still read for its parent here, but must not be used after the main loop
    // turn that follows.
    popup->onClose(nullptr, 0);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(kill->getActivityResetEvent(), nullptr);
}

// Without a world layer the way to the challenge character is only the way back to the first scene.
TEST_F(KivActivityKillLayerTest, GoingToClearLevelsReturnsToTheFirstScene) {
    KivActivityKillLayer* popup = show(KivActivityKillLayer::layer());
    ASSERT_NE(popup, nullptr);
    // A second scene is pushed over the one holding the popup, so that there is something to
    // return from. The main loop has to turn once before the pushed scene is the running one, and
    // once more after the tap for the way back.
    ox::Scene* pushed = ox::Scene::create();
    ox::Director::getInstance()->pushScene(pushed);
    ox::Director::getInstance()->mainLoop();
    ASSERT_EQ(ox::Director::getInstance()->getRunningScene(), pushed);
    // The same handler serves going and receiving; the button passed as sender decides which of
    // the two happens.
    popup->onReceiveAward(popup->getUnableReceiveBtn(), 0);
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), scene);
    // Going to the levels does not close the popup: it is still a child of the first scene.
    EXPECT_EQ(popup->getParent(), scene);
}

class KivActivityPracticeLayerTest : public activitytest::ActivityScreenFixture {
protected:
    void SetUp() override {
        ActivityScreenFixture::SetUp();
        // Hero level 12 lies between the 10 that Marsh needs and the 20 that Peak needs, so these
        // tests have both open groups and a locked one.
        start(kPracticeSql, 12);
        practice = activity<ActivityPractice>("ActivityPractice");
        ASSERT_NE(practice, nullptr);
    }

    // A won battle on level i of group g.
    void win(int group, int level) {
        // The team number must follow the same rule as the SQL above, where row n = 7 g + i gets
        // 41 + n. Group 1, level 4 is row 11 and so team 52. Another map or team would not stand
        // for a level of the table.
        practice->onGameEventNotify(GameEventBattleWin, 1000, 41 + 7 * group + level);
    }

    // The marks shown on level i: "cleared", "locked", "open" or what else.
    static std::string marks(KivActivityPracticeLayer* popup, int level) {
        using L = KivActivityPracticeLayer;
        // The words are joined without a separator, so two marks shown together give a text such
        // as "clearedlocked", which equals no expected value.
        std::string shown;
        if (popup->getLevelPart(level, L::LEVEL_CLEARED_MARK)->isVisible())
            shown += "cleared";
        if (popup->getLevelPart(level, L::LEVEL_LOCKED_MARK)->isVisible())
            shown += "locked";
        if (popup->getLevelPart(level, L::LEVEL_OPEN_MARK)->isVisible())
            shown += "open";
        return shown;
    }

    // The popup's handlers find the level or slot from the sender, so tests have to pass the
    // popup's own button parts and not just any node.
    static ox::Node* levelButton(KivActivityPracticeLayer* popup, int level) {
        return popup->getLevelPart(level, KivActivityPracticeLayer::LEVEL_BUTTON);
    }
    static ox::Node* groupButton(KivActivityPracticeLayer* popup, int slot) {
        return popup->getGroupPart(slot, KivActivityPracticeLayer::GROUP_BUTTON);
    }
    static std::string tip(KivActivityPracticeLayer* popup) {
        return popup->getTipsCtrl()->getLabel()->getString();
    }

    ActivityPractice* practice = nullptr;
};

// Hero level 12: groups 0 and 1 are open, group 2 locked.
TEST_F(KivActivityPracticeLayerTest, TheLevelsShowTheirStatesAndTheSlotsTheirGroups) {
    // Both wins happen before the popup exists, so the activity has to record them itself and the
    // popup has to read them when it is made.
    win(0, 0);
    win(0, 1);
    KivActivityPracticeLayer* popup = show(KivActivityPracticeLayer::layer());
    ASSERT_NE(popup, nullptr);
    // Clearing levels 0 and 1 opens just the next one: level 2 is open and levels 3 to 6 stay
    // locked.
    const char* const expected[] = {"cleared", "cleared", "open", "locked", "locked", "locked", "locked"};
    for (int i = 0; i < KivActivityPracticeLayer::kLevelCount; ++i) {
        EXPECT_EQ(marks(popup, i), expected[i]) << i;
        EXPECT_EQ(textOf(popup->getLevelPart(i, KivActivityPracticeLayer::LEVEL_NAME)),
                  "L0" + std::to_string(i));
    }
    const char* const names[] = {"Meadow", "Marsh", "Peak"};
    for (int s = 0; s < KivActivityPracticeLayer::kGroupCount; ++s) {
        EXPECT_EQ(textOf(popup->getGroupPart(s, KivActivityPracticeLayer::GROUP_NAME)), names[s]);
        EXPECT_EQ(popup->getGroupPart(s, KivActivityPracticeLayer::GROUP_LOCK_MARK)->isVisible(), s == 2);
    }
    EXPECT_EQ(labelOf(popup, "finish_times"), "0/3");

    // A battle won while the popup is open refreshes it.
    win(0, 2);
    EXPECT_EQ(marks(popup, 2), "cleared");
    EXPECT_EQ(marks(popup, 3), "open");
}

TEST_F(KivActivityPracticeLayerTest, TheDropDownSwapsTheChosenGroupIntoSlotZero) {
    KivActivityPracticeLayer* popup = show(KivActivityPracticeLayer::layer());
    ASSERT_NE(popup, nullptr);
    ox::Node* dropDown = popup->getSelectLevels();
    // Slot 0 works as a switch: the first tap opens the drop-down and the second closes it. A tap
    // elsewhere, through onOther, closes it too.
    popup->onSelectLevel(groupButton(popup, 0), 0);
    EXPECT_TRUE(dropDown->isVisible());
    popup->onSelectLevel(groupButton(popup, 0), 0);
    EXPECT_FALSE(dropDown->isVisible());
    popup->onSelectLevel(groupButton(popup, 0), 0);
    popup->onOther(nullptr, 0);
    EXPECT_FALSE(dropDown->isVisible());

    struct Step {
        int slot;
        int groups[3];
    };
    // The chosen group goes to slot 0 and the other two follow in rising order. This is no plain
    // exchange: picking slot 2 from 0, 1, 2 gives 2, 0, 1, where an exchange would give 2, 1, 0.
    // Each step starts from the order the step before left, so the rows cannot be rearranged.
    const Step steps[] = {
        {2, {2, 0, 1}},
        {1, {0, 1, 2}},
        {2, {2, 0, 1}},
        {2, {1, 0, 2}},
    };
    for (const Step& s : steps) {
        // The slot number is read against the current order. In the last step slot 2 holds group
        // 1, so group 1 is chosen, not group 2.
        popup->onSelectLevel(groupButton(popup, s.slot), 0);
        EXPECT_EQ(popup->getCurrentGroup(), s.groups[0]);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(popup->getSlotGroup(slot), s.groups[slot]) << slot;
        EXPECT_FALSE(dropDown->isVisible());
    }
    // Group 1 is shown: its first level is open, its names are its own.
    EXPECT_EQ(marks(popup, 0), "open");
    EXPECT_EQ(textOf(popup->getLevelPart(4, KivActivityPracticeLayer::LEVEL_NAME)), "L14");
    EXPECT_EQ(textOf(popup->getGroupPart(0, KivActivityPracticeLayer::GROUP_NAME)), "Marsh");
}

TEST_F(KivActivityPracticeLayerTest, ALevelButtonEntersOrSaysWhyNot) {
    // One win leaves level 0 cleared, level 1 open and level 2 locked, which gives the taps below
    // one level of each kind.
    win(0, 0);
    KivActivityPracticeLayer* popup = show(KivActivityPracticeLayer::layer());
    ASSERT_NE(popup, nullptr);
    popup->onPractice(levelButton(popup, 2), 0);
    EXPECT_EQ(tip(popup), TextDb::getText("PracticeLocked"));
    EXPECT_FALSE(popup->getEnterUi()->isVisible());

    // A cleared level is entered again; the panel shows level 0's name and reward.
    popup->onPractice(levelButton(popup, 0), 0);
    ASSERT_TRUE(popup->getEnterUi()->isVisible());
    EXPECT_EQ(labelOf(popup, "cur_practice_name"), "L00");
    EXPECT_EQ(labelOf(popup, "item_count"), "1");
    // Group 0, level 0 fights team 41 + 0 + 0, so the panel holds the data of the level tapped.
    EXPECT_EQ(popup->getEnteredPractice().dbInfo.mapIndex, 41);
    popup->onCloseEnterUi(nullptr, 0);
    EXPECT_FALSE(popup->getEnterUi()->isVisible());
    // Opening the panel and closing it again uses up no run; only onEnterPractice counts one.
    EXPECT_EQ(practice->getFinishTimes(), 0);

    popup->onPractice(levelButton(popup, 1), 0);
    EXPECT_EQ(labelOf(popup, "item_count"), "2");
    popup->onEnterPractice(nullptr, 0);
    EXPECT_FALSE(popup->getEnterUi()->isVisible());
    // The run is counted on entering, before any battle is won.
    EXPECT_EQ(practice->getFinishTimes(), 1);

    // Group 2 needs level 20.
    popup->onSelectLevel(groupButton(popup, 2), 0);
    // A locked group can still be chosen and looked at. The refusal comes only with the tap on one
    // of its levels, and even its first level is refused.
    popup->onPractice(levelButton(popup, 0), 0);
    EXPECT_EQ(tip(popup), TextDb::getText("PracticeLevelNotEnough"));

    // The day's runs used up: every level says so, even a locked one.
    practice->setFinishTimes(3);
    // Group 1 is open at level 12, so the hero's level cannot be the reason for the refusals that
    // follow.
    popup->onSelectLevel(groupButton(popup, 1), 0);
    // Level 0 of this group is open and level 6 is locked, yet both give the same tip: the day's
    // limit of 3 runs comes before the level's own state.
    for (int level : {0, 6}) {
        popup->getTipsCtrl()->stopAllTips();
        popup->onPractice(levelButton(popup, level), 0);
        EXPECT_EQ(tip(popup), TextDb::getText("PracticeOverTimes"));
    }
    EXPECT_FALSE(popup->getEnterUi()->isVisible());
}

TEST_F(KivActivityPracticeLayerTest, ClosingTellsTheListAndStopsListening) {
    InfoChanges changes;
    // `changes` is a local variable while the activity belongs to the fixture, so it is taken off
    // again at the end of the test.
    practice->setActivityInfoChangeEvent(&changes);
    KivActivityPracticeLayer* popup = show(KivActivityPracticeLayer::layer());
    ASSERT_NE(popup, nullptr);
    popup->onClose(nullptr, 0);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The win after this turn has no expectation of its own. A popup that had stayed registered
    // would be called there after its removal.
    ox::Director::getInstance()->mainLoop();
    // The popup is gone: a won battle reaches no listener.
    win(0, 0);
    practice->setActivityInfoChangeEvent(nullptr);
}

}  // namespace
