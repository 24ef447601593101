/*
 * Checks the activity list, its cards and the details popup against the activities held by the
 * manager. A test starts the game data, opens a list and then sets run counts and award states on
 * the activities themselves. The list is registered with them as info listener, so a reported
 * change redraws the cards, while the points bar is redrawn through updateUi() or when the
 * contribution meter resets. Tests that replace the manager delete the old instance first and open
 * a new list afterwards, because a list shows the activities it finds when it is made.
 */
#include "activity/KivActivityMainScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BGMManager.h"
#include "activity/ActivityContribution.h"
#include "activity/ActivityInfoChangeEvent.h"
#include "activity/ActivityKill.h"
#include "activity/ActivityQA.h"
#include "activity/KivActivityMainItem.h"
#include "activity/KivActivityMainSynposis.h"
#include "base/Director.h"
#include "controls/ScrollView.h"
#include "game/activity/ActivityScreenTestSupport.h"
#include "kiv/KivLoaderFactory.h"
#include "label/FontCache.h"
#include "label/LabelTTF.h"
#include "layout/NodeLoaderLibrary.h"
#include "scene/Scene.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/TextureCache.h"

namespace {

// The list over the packaged layouts and texts, with the six activities of the fixture made by the game's
// manager (the quiz needs its questions).
class KivActivityMainSceneTest : public activitytest::ActivityScreenFixture {
protected:
    // Hides the base function of the same name, hence the qualified call. Each test calls it
    // itself, as there is no SetUp here to do so.
    void start() { ActivityScreenFixture::start(kQuestions); }

    KivActivityMainScene* openList() { return show(KivActivityMainScene::layer()); }

    // The container's children are filtered by type, so other nodes in it do not count as cards.
    // The tests do not rely on the order of the result; single cards are looked up by id.
    static std::vector<KivActivityMainItem*> cards(KivActivityMainScene* list) {
        std::vector<KivActivityMainItem*> found;
        for (ox::Node* child : list->getScrollView()->getContainer()->getChildren())
            if (auto* card = dynamic_cast<KivActivityMainItem*>(child))
                found.push_back(card);
        return found;
    }

    static KivActivityMainItem* card(KivActivityMainScene* list, const std::string& id) {
        for (KivActivityMainItem* c : cards(list))
            if (c->getActivityId() == id)
                return c;
        // ADD_FAILURE can be used in a function that returns a value, which the ASSERT macros
        // cannot. It does not stop the test, so the caller gets null.
        ADD_FAILURE() << "no card " << id;
        return nullptr;
    }

    // Looks in the current `manager` on each call, so it also follows a test that has put a new
    // one in place. It hides the typed lookup of the base fixture.
    ActivityBase* activity(const char* id) const { return manager->getActivity(id); }

    static constexpr const char* kQuestions =
        "CREATE TABLE activity_q_a(question TEXT, answer_1 TEXT, answer_2 TEXT, answer_3 TEXT);"
        "INSERT INTO activity_q_a VALUES ('Q0', 'a', 'b', 'c'), ('Q1', 'a', 'b', 'c');";
};

// Cards go top left first, row by row, 358 apart and 119 rows apart, from the list's left edge on the
// screen; with an odd number the last sits alone at the bottom left.
TEST_F(KivActivityMainSceneTest, CardsFillTwoColumnsFromTheTop) {
    struct Case {
        const char* dropped;
        std::vector<std::pair<int, int>> cells;  // column and row from the top, in table order
    };
    // The `dropped` statement runs after the activity rows are inserted and removes one of them,
    // which leaves five cards for the odd case.
    const Case cases[] = {
        {"", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}},
        {"DELETE FROM activity WHERE activity_id = 'ActivityTrust';",
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        // The order matters: the old manager goes, the new tables are packaged, the reader's
        // copied flag is reset, and only then is a manager created. One created earlier would not
        // hold the activities of this case.
        ActivityManager::deleteInstance();
        package(roletest::batch(activitytest::activitySql() + kQuestions + c.dropped +
                                roletest::roleExpTable() + rewardtest::storyAndLocksSql({}, {})));
        Db3Reader::resetCopiedFlag();
        manager = ActivityManager::createInstance();
        KivActivityMainScene* list = openList();
        ox::ScrollView* view = list->getScrollView();
        const size_t n = c.cells.size();
        // Rounds up to whole rows: 6 cards give 7 / 2 = 3 and 5 cards give 6 / 2 = 3, so both
        // cases have the same content height.
        const int rows = static_cast<int>(n + 1) / 2;
        EXPECT_FLOAT_EQ(view->getContentSize().height, rows * KivActivityMainScene::kRowHeight);
        // The view's position is taken as its centre, so half its width is subtracted to reach the
        // left edge in screen coordinates.
        const float x0 =
            view->getParent()->convertToWorldSpace(view->getPosition()).x - view->getViewSize().width / 2;
        std::vector<ActivityBase*> activities;
        manager->getActivities(activities);
        ASSERT_EQ(activities.size(), n);
        ASSERT_EQ(cards(list).size(), n);
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            // Fetched by the activity's id, so the position is tied to the activity's place in the
            // table and not to the order in which cards were added.
            KivActivityMainItem* shown = card(list, activities[i]->getActivityDbInfo().activityId);
            ASSERT_NE(shown, nullptr);
            EXPECT_FLOAT_EQ(shown->getPosition().x,
                            x0 + c.cells[i].first * KivActivityMainScene::kColumnWidth);
            // Heights count from the bottom while the cells count rows from the top. With 3 rows,
            // row 0 lies at 2 * 119 = 238 and row 2 at 0.
            EXPECT_FLOAT_EQ(shown->getPosition().y,
                            (rows - 1 - c.cells[i].second) * KivActivityMainScene::kRowHeight);
            EXPECT_EQ(activities[i]->getActivityInfoChangeEvent(), list);
        }
        // The top row is in view.
        EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y);
        // The list has to let go of its activities when it leaves. In the next round the manager
        // is replaced, and activities must not be left pointing at a list that is gone.
        list->removeFromParent();
        ox::Director::getInstance()->mainLoop();
        for (ActivityBase* a : activities)
            EXPECT_EQ(a->getActivityInfoChangeEvent(), nullptr);
    }
}

// The level challenge is unlocked by story step 2 (complete from step 3 on).
TEST_F(KivActivityMainSceneTest, ACardShowsOneStateAndAHintWhileAnAwardWaits) {
    start();
    KivActivityMainScene* list = openList();
    auto* kill = dynamic_cast<ActivityKill*>(activity("ActivityKill"));
    KivActivityMainItem* shown = card(list, "ActivityKill");
    struct Step {
        bool unlocked;
        int runs;
        ActivityAwardState award;
        int state;
        bool hint;
    };
    // The lock decides the state but not the hint: with 5 runs and a waiting award the hint shows
    // even on a locked card. The locked rows come first because the loop only ever unlocks the
    // story and does not lock it again.
    const Step steps[] = {
        {false, 0, ACTIVITY_AWARD_WAITING, KivActivityMainItem::STATE_LOCKED, false},
        {false, 5, ACTIVITY_AWARD_WAITING, KivActivityMainItem::STATE_LOCKED, true},  // locked with runs full
        {true, 2, ACTIVITY_AWARD_WAITING, KivActivityMainItem::STATE_JOIN, false},
        {true, 5, ACTIVITY_AWARD_WAITING, KivActivityMainItem::STATE_AWARD_WAITING, true},
        {true, 5, ACTIVITY_AWARD_RECEIVED, KivActivityMainItem::STATE_FINISHED, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        if (s.unlocked)
            unlockStory();
        kill->setFinishTimes(s.runs);
        kill->setActivityAwardsState(s.award);
        kill->getActivityInfoChangeEvent()->onActivityInfoChange();  // as a closing activity screen does
        EXPECT_EQ(shown->getShownState(), s.state);
        EXPECT_EQ(shown->getHintFlag()->isVisible(), s.hint);
        EXPECT_EQ(shown->getRunsLabel()->getString(), std::to_string(s.runs) + "/5");
    }
    EXPECT_EQ(shown->getNameLabel()->getString(), "Challenge");
    EXPECT_EQ(shown->getContributionLabel()->getString(), "20");
    // The card and its buttons carry the activity id in their names, so that they can be found by
    // name among several cards.
    EXPECT_EQ(shown->getName(), "activity_ActivityKill");
    EXPECT_NE(shown->getChildByName("join_ActivityKill"), nullptr);
    EXPECT_NE(shown->getChildByName("awards_ActivityKill"), nullptr);
    EXPECT_NE(shown->getChildByName("synopsis_ActivityKill"), nullptr);
}

// Quiz 3 x 2, bowl 5 x 2, commission 3 x 10, challenge 5 x 4 points: the flags follow the total and hide
// once their award is received.
TEST_F(KivActivityMainSceneTest, TheBarAndTheAwardFlagsFollowTheDaysPoints) {
    start();
    KivActivityMainScene* list = openList();
    ActivityContribution* meter = manager->getActivityContribution();
    EXPECT_EQ(list->getAwardCell(0)->getItemId(), 40005u);
    EXPECT_EQ(list->getAwardCell(1)->getItemId(), 40001u);  // 301 / 8 experience: one pill
    EXPECT_EQ(list->getAwardCell(2)->getItemId(), 80001u);
    EXPECT_EQ(list->getAwardCell(2)->getCount(), 1);  // 250 coins
    ox::LabelTTF* percent = dynamic_cast<ox::LabelTTF*>(list->getChildByName("percent"));
    ox::Node* fill = list->getChildByName("progress_blue");
    ox::Node* bar = list->getChildByName("progress_bgnode");
    ASSERT_TRUE(percent && fill && bar);
    const float width = bar->getContentSize().width;

    struct Step {
        int trustRuns, killRuns;
        int total;
        bool flags[3];
    };
    // Only commission and challenge have runs here, so the totals are 1 * 10 + 2 * 4 = 18, 2 * 10
    // = 20 and 3 * 10 + 5 * 4 = 50. The first flag is still hidden at 18 and shows at 20, the
    // second shows by 50, and the third needs more than 50.
    const Step steps[] = {
        {1, 2, 18, {false, false, false}},
        {2, 0, 20, {true, false, false}},
        {3, 5, 50, {true, true, false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.total);
        activity("ActivityTrust")->setFinishTimes(s.trustRuns);
        activity("ActivityKill")->setFinishTimes(s.killRuns);
        list->updateUi();
        EXPECT_EQ(percent->getString(), std::to_string(s.total));
        // The full bar stands for 100 points, so 18 points fill 0.18 of its width. The child with
        // tag 0 moves along with the end of the fill.
        EXPECT_FLOAT_EQ(fill->getContentSize().width, s.total / 100.0f * width);
        EXPECT_FLOAT_EQ(bar->getChildByTag(0)->getPosition().x, s.total / 100.0f * width);
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(list->getAwardFlag(a)->isVisible(), s.flags[a]) << a;
    }

    // Award 2 is not open yet: the tap shows the tip instead.
    EXPECT_FALSE(list->onKivEquipmentCtrlSelect(list->getAwardCell(2)));
    // The handler returns true only when the award is really given. That one tap adds the item,
    // shows the award text and hides the flag.
    EXPECT_TRUE(list->onKivEquipmentCtrlSelect(list->getAwardCell(0)));
    EXPECT_NE(scene->getChildByTag(KivEquipmentCtrl::kAwardTextTag), nullptr);
    EXPECT_FALSE(list->getAwardFlag(0)->isVisible());
    EXPECT_EQ(box->getItemCount(40005), 1);
    EXPECT_FALSE(list->onKivEquipmentCtrlSelect(list->getAwardCell(0)));  // once a day
    EXPECT_FALSE(meter->getIsAwardsCanAccepted(ACTIVITY_CONTRIBUTION_AWARD_0));

    // The new day: the meter tells the list, and every flag follows again.
    wait(86400);
    // The two activities with runs are reset before the meter. When the meter then tells the list,
    // the runs already stand at 0, so the percent reads 0 without a call to updateUi().
    for (const char* id : {"ActivityTrust", "ActivityKill"})
        activity(id)->reset();
    meter->reset();
    EXPECT_EQ(percent->getString(), "0");
    EXPECT_FALSE(list->getAwardFlag(1)->isVisible());
}

TEST_F(KivActivityMainSceneTest, JoinAndAwardOpenTheActivityScreenAndTheIconItsDetails) {
    start();
    KivActivityMainScene* list = openList();
    // Join and award each add the activity's own screen over the list.
    struct Case {
        const char* id;
        const char* screen;
    };
    const Case cases[] = {
        {"ActivityQA", "KivActivityQALayer"},
        {"ActivityTrust", "KivActivityTrustLayer"},
        {"ActivityTreasureBowl", "KivActivityTreasureBowlLayer"},
        {"ActivityPractice", "KivActivityPracticeLayer"},
        {"ActivityEscort", "KivActivityEscortLayer"},
        {"ActivityKill", "KivActivityKillLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const size_t before = scene->getChildren().size();
        KivActivityMainItem* shown = card(list, c.id);
        // The sender is null: the card opens the screen from its own activity id.
        shown->onJoinIn(nullptr, 0);
        shown->onAwards(nullptr, 0);
        // Has to be fatal, because the range copied next starts at `before` and relies on exactly
        // two new children.
        ASSERT_EQ(scene->getChildren().size(), before + 2);
        // Copied into a vector of its own, since removeFromParent() changes the scene's list of
        // children while the loop runs.
        const std::vector<ox::Node*> added(scene->getChildren().begin() + static_cast<std::ptrdiff_t>(before),
                                           scene->getChildren().end());
        for (ox::Node* screen : added) {
            EXPECT_EQ(screen->getTypeName(), c.screen);
            screen->removeFromParent();
        }
    }
    // An unknown id still gives a card, but jumping from it adds nothing to the scene.
    KivActivityMainItem* unknown = KivActivityMainItem::layer("ActivityNone");
    ASSERT_NE(unknown, nullptr);
    const size_t before = scene->getChildren().size();
    unknown->jumpToActivity();
    EXPECT_EQ(scene->getChildren().size(), before);

    card(list, "ActivityEscort")->onSynposis(nullptr, 0);
    ASSERT_EQ(scene->getChildren().size(), before + 1);
    // The details popup is the child added last, so it is at the back of the scene's children.
    auto* details = dynamic_cast<KivActivityMainSynposis*>(scene->getChildren().back());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->getActivityId(), "ActivityEscort");
}

TEST_F(KivActivityMainSceneTest, TheDetailsNameTheUnlockingStepAndThePoints) {
    start();
    // With 3 runs done the contribution expected below is still 20, which is 5 runs of 4 points.
    // The text names the points of a full day and not the 12 reached so far.
    activity("ActivityKill")->setFinishTimes(3);
    struct Case {
        const char* id;
        const char* runs;
        const char* unlock;
        const char* contribution;
    };
    const Case cases[] = {
        {"ActivityKill", "3/5", "Unlocked by the story step \"Two\"", "20"},
        {"ActivityQA", "0/3", "", "6"},    // open from the start: no step to name
        {"ActivityNone", "0/0", "", "0"},  // no such activity: the layout's texts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        KivActivityMainSynposis* details = KivActivityMainSynposis::layer(c.id);
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->getRunsLabel()->getString(), c.runs);
        EXPECT_EQ(details->getUnlockLabel()->getString(), c.unlock);
        EXPECT_EQ(details->getContributionLabel()->getString(), c.contribution);
    }
    KivActivityMainSynposis* kill = KivActivityMainSynposis::layer("ActivityKill");
    EXPECT_EQ(kill->getNameLabel()->getString(), "Challenge");
    EXPECT_EQ(kill->getTimeLabel()->getString(), TextDb::getText("activity_allDay"));
    EXPECT_EQ(kill->getDescriptionLabel()->getString(), "Clear levels");
    EXPECT_EQ(kill->getAwardTextLabel()->getString(), "Pills");
    // onClose() takes the popup out of its parent, so it needs one first; the popups in the loop
    // above were not put in the scene.
    scene->addChild(kill);
    kill->onClose(nullptr, 0);
    EXPECT_EQ(kill->getParent(), nullptr);
}

TEST_F(KivActivityMainSceneTest, BeforeTheInternetTimeTheListIsEmpty) {
    start();
    // The time is set to 0 while no manager exists, so the new one is created without a valid time
    // and has no activities to list.
    ActivityManager::deleteInstance();
    user->setTestInternetTime(0);
    manager = ActivityManager::createInstance();
    KivActivityMainScene* list = openList();
    EXPECT_TRUE(cards(list).empty());
    EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(list->getChildByName("percent"))->getString(), "0");
    EXPECT_FALSE(list->getAwardFlag(0)->isVisible());
    // The list still opens without activities. Its total is 0 points, so the first award cannot be
    // taken and the tap returns false.
    EXPECT_FALSE(list->onKivEquipmentCtrlSelect(list->getAwardCell(0)));
}

}  // namespace
