// The achievement list: the order of its rows, what a row shows running and finished, receiving in place, the
// scroll marks and closing.
#include "achievement/KivAchievementLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "User.h"
#include "achievement/BAchievementManager.h"
#include "achievement/KivAchievementlItem.h"
#include "battle/AssisterManager.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "level/LevelManager.h"
#include "scene/Scene.h"

namespace {

using pettest::childOf;

// The packaged chains, in table order: 1 story levels, 3 monsters, 5 pets, 7 coins, 8 diamonds spent,
// 4 companions.
class KivAchievementLayerTest : public pettest::PetScreenFixture {
protected:
    // The manager is made once the base fixture has set up the game. Tests change coins and kills
    // after this, which works because the chains read their progress live.
    void SetUp() override {
        pettest::PetScreenFixture::SetUp();
        manager = BAchievementManager::createInstance();
    }
    // The manager owns the chains that the rows show, so it is deleted here and made anew for the
    // next test; no finished flag set by one test reaches another.
    void TearDown() override {
        BAchievementManager::deleteInstance();
        LevelManager::deleteInstance();
        pettest::PetScreenFixture::TearDown();
    }
    // Each call builds a new list, and the order of the rows is settled then. Tests therefore set
    // coins, kills and finished flags before opening it.
    KivAchievementLayer* openList() { return open(KivAchievementLayer::layer()); }
    // Gives the conditions of the rows from top to bottom, which makes the sorted order easy to
    // compare with an expected list.
    static std::vector<int> typesOf(const KivAchievementLayer* list) {
        std::vector<int> types;
        for (const KivAchievementlItem* row : list->getRows())
            types.push_back(row->getInfo()->getDbInfo().conditionType);
        return types;
    }
    // Finds a row by its condition, since its index depends on the sorting. Gives null when the
    // list has no such row.
    static KivAchievementlItem* rowOf(const KivAchievementLayer* list, int type) {
        for (KivAchievementlItem* row : list->getRows())
            if (row->getInfo()->getDbInfo().conditionType == type)
                return row;
        return nullptr;
    }

    // Points at the singleton and does not own it; TearDown deletes it through deleteInstance().
    BAchievementManager* manager = nullptr;
};

TEST_F(KivAchievementLayerTest, AwardsToReceiveComeFirstThenRunningChainsThenFinishedOnes) {
    // 600 coins pass the first goal of 500 and two kills meet the first goal of 2, which makes
    // both chains receivable. The diamond chain is marked finished by hand, without playing
    // through its goals.
    setCoins(600);
    User::getInstance()->addKillMonsterCount(2);
    manager->getAchievementInfo(AchievementTypeUseDiamond)->setAllFinished(true);
    KivAchievementLayer* list = openList();
    ASSERT_NE(list, nullptr);
    // The companions' goal of two is met by the two the player starts with.
    ASSERT_GE(AssisterManager::getInstance()->getAssistersUnlockCount(), 2);
    // Conditions 3, 7 and 4 have an award to receive, 1 and 5 are running and 8 is finished.
    // Inside each group the table order 1, 3, 5, 7, 8, 4 is kept, which is why 4 follows 7.
    EXPECT_EQ(typesOf(list), (std::vector<int>{3, 7, 4, 1, 5, 8}));
    // Row i stands at the middle of the width, 56 below the top of its 120-point place.
    const float height = 120.0f * 6;
    ASSERT_EQ(list->getRows().size(), 6u);
    for (size_t i = 0; i < list->getRows().size(); ++i) {
        SCOPED_TRACE(i);
        const ox::Vec2 at = list->getRows()[i]->getPosition();
        EXPECT_FLOAT_EQ(at.x, list->getScrollView()->getViewSize().width * 0.5f);
        // Positions count up from the bottom of the content, so the first row has the largest y:
        // row 0 stands at 720 - 56 = 664 and row 5 at 720 - 56 - 600 = 64.
        EXPECT_FLOAT_EQ(at.y, height - 56 - static_cast<float>(i) * 120);
    }
    EXPECT_FLOAT_EQ(list->getScrollView()->getContentSize().height, height);
}

TEST_F(KivAchievementLayerTest, ARowShowsItsGoalProgressAndAwardOrItsFinishText) {
    setCoins(250);
    KivAchievementLayer* list = openList();
    ASSERT_NE(list, nullptr);
    KivAchievementlItem* coins = rowOf(list, AchievementTypeCoin);
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(shown(named(coins, "not_over_layer")));
    EXPECT_FALSE(shown(named(coins, "over_layer")));
    EXPECT_EQ(label(coins, "title"), "Coin Hoarder");
    EXPECT_EQ(label(coins, "desp"), "Hold 500 coins.");
    EXPECT_EQ(label(coins, "complete_ratio"), "250/500");
    // The bar is scaled by the share reached: 250 / 500 = 0.5.
    EXPECT_FLOAT_EQ(named(coins, "progress_bar")->getScaleX(), 0.5f);
    EXPECT_FALSE(shown(named(coins, "complete_bar")));
    // A goal still running shows the button that cannot be pressed in place of the receive node.
    // The two swap once the goal is met.
    EXPECT_FALSE(shown(named(coins, "recievable_node")));
    EXPECT_TRUE(shown(named(coins, "unrecievable_btn")));

    setCoins(900);
    // The open row is redrawn from the live coin count; it need not be built again.
    coins->updateUi();
    EXPECT_EQ(label(coins, "complete_ratio"), "900/500");
    // 900 / 500 would be 1.8, but the bar stops at its full width of 1. The text above it keeps
    // the true count.
    EXPECT_FLOAT_EQ(named(coins, "progress_bar")->getScaleX(), 1.0f);
    EXPECT_TRUE(shown(named(coins, "complete_bar")));
    EXPECT_TRUE(shown(named(coins, "recievable_node")));
    EXPECT_FALSE(shown(named(coins, "unrecievable_btn")));

    // The row and the manager share the same chain object, so a flag set through the manager shows
    // in the row at its next update.
    manager->getAchievementInfo(AchievementTypeCoin)->setAllFinished(true);
    coins->updateUi();
    EXPECT_FALSE(shown(named(coins, "not_over_layer")));
    EXPECT_TRUE(shown(named(coins, "over_layer")));
    // The finished layer has labels of its own for the title and the closing text, separate from
    // those of the running layer.
    EXPECT_EQ(label(coins, "title2"), "Coin Hoarder");
    EXPECT_EQ(label(coins, "finish_desp"), "Your purse is the envy of Mossbrook.");
}

TEST_F(KivAchievementLayerTest, ReceivingToastsTheAwardAndShowsTheNextGoalInPlace) {
    // An empty purse lets the award be checked as an exact amount.
    setCoins(0);
    setDiamonds(0);
    User::getInstance()->addKillMonsterCount(2);
    KivAchievementLayer* list = openList();
    ASSERT_NE(list, nullptr);
    KivAchievementlItem* kills = rowOf(list, AchievementTypeKillMonster);
    ASSERT_NE(kills, nullptr);
    // Calls the button's handler directly, with no sender. The whole step runs inside this call:
    // payment, toast, and the row's change to its next goal.
    kills->onReceiveAwards(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(box->getCoin(), 100);
    EXPECT_EQ(tipsText(kills->getTipsCtrl()), "Received Coins x100");
    EXPECT_EQ(label(kills, "desp"), "Defeat 10 monsters.");
    // Kills are not used up by a receipt: the two that met the first goal count towards the ten of
    // the second.
    EXPECT_EQ(label(kills, "complete_ratio"), "2/10");
    EXPECT_EQ(typesOf(list).front(), AchievementTypeKillMonster);  // the order stays until the list is opened again

    // The last goal leads to the closing row: the chain is finished and goes to the end of a new list; a
    // finished row receives nothing.
    User::getInstance()->addKillMonsterCount(60);
    // With 62 kills the second and third goals are both met, yet each press receives just one, so
    // two presses are needed to reach the closing row.
    kills->onReceiveAwards(nullptr, ox::ControlEvent::TouchUpInside);
    kills->onReceiveAwards(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(shown(named(kills, "over_layer")));
    EXPECT_EQ(box->getDiamond(), 10);
    // A press on the finished row must leave coins and diamonds as they were, or the last award
    // could be taken repeatedly.
    kills->onReceiveAwards(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(box->getDiamond(), 10);
    EXPECT_EQ(box->getCoin(), 400);
    // The old list goes first, and its row pointers must not be used after this. The new list
    // sorts the chains again, and the finished one drops to the end.
    list->removeFromParent();
    KivAchievementLayer* again = openList();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(typesOf(again).back(), AchievementTypeKillMonster);
}

TEST_F(KivAchievementLayerTest, TheMarksShowWhereMoreRowsLie) {
    KivAchievementLayer* list = openList();
    ASSERT_NE(list, nullptr);
    ox::ScrollView* view = list->getScrollView();
    ASSERT_NE(view, nullptr);
    const ox::Node* top = named(list, "top_flag");
    const ox::Node* bottom = named(list, "bottom_flag");
    // Six rows of 120 in a 480-point window: 240 points below the window at the top.
    EXPECT_FALSE(top->isVisible());
    EXPECT_TRUE(bottom->isVisible());
    // The offsets lie close to where the marks change. The top mark is still hidden at 100 and
    // shown at 112; the bottom mark is shown at 112 and gone at 121.
    const struct Case {
        float scrolled;
        bool top;
        bool bottom;  // below 720 - 480 - 119 = 121
    } cases[] = {{100, false, true}, {112, true, true}, {121, true, false}, {240, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrolled);
        // The minimum offset is the position with the first row at the top, so adding to it
        // scrolls down. With 720 points of rows in a 480-point window, 240 reaches the end.
        view->setContentOffset(ox::Vec2(0, view->minContainerOffset().y + c.scrolled));
        EXPECT_EQ(top->isVisible(), c.top);
        EXPECT_EQ(bottom->isVisible(), c.bottom);
    }
}

TEST_F(KivAchievementLayerTest, ClosingAsksForASaveAndRemovesTheList) {
    KivAchievementLayer* list = openList();
    ASSERT_NE(list, nullptr);
    // Drops any request left from opening the list, so the one found below can only come from
    // closing it.
    clearSaveRequest();
    list->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(saveRequested());
    // The list has left the tree, so its pointer is not used again after onClose.
    EXPECT_EQ(childOf<KivAchievementLayer>(root), nullptr);
}

}  // namespace
