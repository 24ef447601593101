// The loop tasks and the reputation shop inside an entered game over the packaged demo: the popups on the
// game scene, the game events through the game's fan-out, and the shop kept up to date while it is open.
#include <gtest/gtest.h>

#include <string>

#include "GameEventCenter.h"
#include "controls/ControlButton.h"
#include "game/GameSceneTestSupport.h"
#include "label/LabelTTF.h"
#include "kiv/KivGameUiLayer.h"
#include "reputation/KivLoopTaskLayer.h"
#include "reputation/KivLoopTaskListLayer.h"
#include "reputation/KivReputationShopLayer.h"
#include "reputation/LoopTaskManager.h"
#include "reputation/ReputationManager.h"

namespace {

// Gives "(none)" for a null root, a missing child or a child that is not a label, so a failed
// comparison prints a readable value instead of crashing.
std::string label(ox::Node* root, const char* name) {
    auto* shown = dynamic_cast<ox::LabelTTF*>(root ? root->getChildByName(name) : nullptr);
    return shown ? shown->getString() : "(none)";
}

// A missing child counts as not visible, the same as a hidden one.
bool visible(ox::Node* root, const char* name) {
    ox::Node* node = root ? root->getChildByName(name) : nullptr;
    return node && node->isVisible();
}

// The three pointers are borrowed from the entered game. They last until leaveGame(), after which
// both managers' getInstance() return null.
class ReputationInGameTest : public gametest::GameSceneFixture {
protected:
    void SetUp() override {
        gametest::GameSceneFixture::SetUp();
        game = enterSlot(0);
        ASSERT_NE(game, nullptr);
        tasks = LoopTaskManager::getInstance();
        reputation = ReputationManager::getInstance();
        ASSERT_TRUE(tasks && reputation);
    }

    // Does the accepted task's deed through the game's own event fan-out and hands it in.
    void finishTask(int owner) {
        // An ASSERT in this helper ends the helper, not the calling test. Accepting comes first
        // because the current task, whose condition is read next, is set by it.
        ASSERT_TRUE(tasks->acceptLoopTask(owner));
        const LoopTaskDbInfo& task = tasks->getCurrentTaskInfo();
        // The event carries the task's own condition and both parameters, so a single notification
        // has to be enough to complete it, whatever task the owner offers.
        GameEventCenter::onGameEventNotify(static_cast<GameEventType>(task.completeCondition),
                                           task.completeParam1, task.completeParam2);
        ASSERT_EQ(tasks->getStatus(), LOOP_TASK_COMPLETED);
        ASSERT_TRUE(tasks->commitLoopTask(owner));
    }

    GameScene* game = nullptr;
    LoopTaskManager* tasks = nullptr;
    ReputationManager* reputation = nullptr;
};

TEST_F(ReputationInGameTest, TheOwnerListLeadsToTheTaskPopupBothOnTheGamesPopupLayer) {
    EXPECT_EQ(KivLoopTaskListLayer::getInstance(), nullptr) << "made when first wanted";
    tasks->showLoopTaskList();
    KivLoopTaskListLayer* list = KivLoopTaskListLayer::getInstance();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), game->getCustomLayer());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(label(list, "LabelTTF_title0"), "Errands of Elder Moss");
    EXPECT_EQ(label(list, "LabelTTF_title2"), "Patrols of Scout Pim");
    // Rows count from 0, so index 1 is the second owner and belongs to ControlButton_title1, which
    // is clicked below.
    EXPECT_EQ(list->getOwnerId(1), 2002u);
    // Rows 0 to 2 are filled by the three owners. One button and one label from the rows beyond
    // them stand for the unused ones.
    for (const char* unused : {"ControlButton_title3", "LabelTTF_title4"})
        EXPECT_FALSE(visible(list, unused)) << unused;
    // The demo's clock stands at the morning of a day: the next shuffle is at midnight.
    const std::string left = label(list, "update_time");
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(left.rfind("New tasks in ", 0), 0u) << left;
    // The digits depend on the running clock, so the length is compared instead: 13 characters of
    // prefix and 8 of time make 21.
    EXPECT_EQ(left.size(), std::string("New tasks in 00:00:00").size()) << left;

    // The handler is called directly with the button as sender, because the button tells the list
    // which owner was picked.
    list->onClick(list->getChildByName("ControlButton_title1"), ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(list->isVisible());
    KivLoopTaskLayer* popup = KivLoopTaskLayer::getInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), game->getCustomLayer());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getLoopTaskInfo().ownerId, 2002u);
    // No sender is passed here, yet owner 2002 must still become the current one.
    popup->onAccept(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(tasks->getCurrentOwnerId(), 2002);
    EXPECT_EQ(tasks->getStatus(), LOOP_TASK_ACCEPTED);

    // The task giver shows the accepted task with its mark, and takes it once it is done.
    tasks->showLoopTask(2002);
    EXPECT_NE(label(popup, "task_title").find("(accepted)"), std::string::npos);
    const LoopTaskDbInfo& task = tasks->getCurrentTaskInfo();
    GameEventCenter::onGameEventNotify(static_cast<GameEventType>(task.completeCondition),
                                       task.completeParam1, task.completeParam2);
    // The popup is shown again after the event, so the finish button is checked on a fresh showing
    // of the completed task.
    tasks->showLoopTask(2002);
    EXPECT_TRUE(visible(popup, "btn_finish"));
    popup->onFinish(nullptr, ox::ControlEvent::TouchUpInside);
    // The index counts from 0, so handing in the first task moves it from 0 to 1.
    EXPECT_EQ(tasks->getCurrentTaskIndex(), 1);
}

TEST_F(ReputationInGameTest, AFinishedOwnersButtonShowsNothingAndStillHidesTheList) {
    tasks->showLoopTaskList();  // the first look starts the day
    // Each round accepts, completes and commits the owner's current task, and the commit moves on
    // to the next. After kTaskCount rounds the owner has none left for the day.
    for (int task = 0; task < LoopTaskManager::kTaskCount; ++task)
        finishTask(2001);
    ASSERT_TRUE(tasks->isCompleteLoopTasks(2001));
    tasks->showLoopTaskList();
    KivLoopTaskListLayer* list = KivLoopTaskListLayer::getInstance();
    ASSERT_NE(list, nullptr);
    list->onClick(list->getChildByName("ControlButton_title0"), ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(list->isVisible());
    // finishTask works through the manager and opens no popup, so an instance here could come from
    // the click alone.
    EXPECT_EQ(KivLoopTaskLayer::getInstance(), nullptr) << "no popup was wanted";
}

TEST_F(ReputationInGameTest, TheShopOpensOnTheGameSceneFollowsTheCoinsAndIsForgottenWhenItCloses) {
    ox::EventLog::clear();
    KivGameUiLayer* hud = KivGameUiLayer::getInstance();
    ASSERT_NE(hud, nullptr);
    // The menu is opened first so that the check below sees it being closed by the shop.
    hud->showFunctionUi();
    KivReputationShopLayer* shop = reputation->showReputationShop();
    ASSERT_NE(shop, nullptr);
    // Unlike the two task popups, which sit on the custom layer, the shop is a direct child of the
    // scene.
    EXPECT_EQ(shop->getParent(), game);
    EXPECT_EQ(shop->getZOrder(), 3);
    EXPECT_FALSE(hud->isUiOpened()) << "the HUD's menu closes";
    EXPECT_EQ(shop->getCells().size(), 9u);
    EXPECT_EQ(reputation->showReputationShop(), shop) << "one shop at a time";
    EXPECT_EQ(label(shop, "reputation_coin"), "0");

    // The shop stays open during these tasks. Nothing here refreshes it, so the label can reach 50
    // only if the payment updates it.
    for (int task = 0; task < LoopTaskManager::kTaskCount; ++task)
        finishTask(2002);
    EXPECT_EQ(reputation->getReputationCoin(), 50u);
    EXPECT_EQ(label(shop, "reputation_coin"), "50");
    reputation->decReputatinCoin(15);
    // Spending has to reach the open shop as earning does: 50 less 15 leaves 35.
    EXPECT_EQ(label(shop, "reputation_coin"), "35");

    shop->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    // The manager drops its pointer as soon as the shop closes, before another frame has run.
    EXPECT_EQ(reputation->getReputationShop(), nullptr);
    frames(1);
    EXPECT_EQ(game->getChildByName("reputation_coin"), nullptr);
    // With no shop registered, the coins must still change: 35 less 5 leaves 30.
    reputation->decReputatinCoin(5);  // nothing to refresh
    EXPECT_EQ(reputation->getReputationCoin(), 30u);

    // Leaving the game with a shop open.
    KivReputationShopLayer* again = reputation->showReputationShop();
    ASSERT_NE(again, nullptr);
    // A new shop takes its first text from the manager's current coins, not from the 0 the earlier
    // one opened with.
    EXPECT_EQ(label(again, "reputation_coin"), "30");
    leaveGame();
    // The static getters are asked because the fixture's own pointers must not be used once the
    // game has been left.
    EXPECT_EQ(ReputationManager::getInstance(), nullptr);
    EXPECT_EQ(LoopTaskManager::getInstance(), nullptr);
}

}  // namespace
