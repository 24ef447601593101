/*
 * Drives the scenery grid, its popups and the companion hand-over screen by calling their control
 * callbacks directly, then checks what changed in the stage, the player's box and the event log.
 * The fixture packages a small database first and then builds the role tables, hero data and both
 * managers. Animations advance through frames(), so checks on landings, steps and counting come
 * after a run of frames. Tests that loop over cases recreate the managers for each case, because
 * moves, eaten cells and points would otherwise carry over, and they remove the screen before the
 * next case opens its own.
 */
#include "scenery/KivSceneryScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Db3Reader.h"
#include "HeroDataCenter.h"
#include "controls/ControlButton.h"
#include "game/RoleTestSupport.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "intimacy/IntimacyManager.h"
#include "intimacy/KivHappinessLayer.h"
#include "kiv/KivMessageBoxLayer.h"
#include "label/LabelTTF.h"
#include "scenery/KivBeeSpriteLayer.h"
#include "scenery/KivSceneryBeeLayer.h"
#include "scenery/KivSceneryInfoLayer.h"
#include "scenery/KivSceneryItemLayer.h"
#include "scenery/KivSceneryResetLayer.h"
#include "scenery/SceneryManager.h"

namespace {

// Stage 10901 with ten reward items to find; companion 102 asking three items 10001 for `gain` points.
std::string tables(int gain) {
    // Item and count columns pair up by index: slot 0 asks for 6 of item 10001 and slot 1 for 4 of
    // item 10002, which gives the ten. The gain is spliced in as the last column of the mission
    // row, and intimacy_talk is created without rows.
    return toolkittest::itemTables() +
           roletest::batch(
               roletest::roleExpTable() + roletest::battleRoleSchema() + roletest::roleSchema() +
               roletest::battleRole(101, "1", 1, 1, 1, 1, 1) + roletest::role(102, "Cizao") +
               "CREATE TABLE scenery(levelId INTEGER, title TEXT, item0 INTEGER, item1 INTEGER, item2 INTEGER,"
               " item3 INTEGER, item4 INTEGER, item5 INTEGER, count0 INTEGER, count1 INTEGER, count2 INTEGER,"
               " count3 INTEGER, count4 INTEGER, count5 INTEGER);"
               "INSERT INTO scenery VALUES (10901, 'Meadow', 10001, 10002, 0, 0, 0, 0, 6, 4, 0, 0, 0, 0);"
               "CREATE TABLE intimacy(level INTEGER, intimacy INTEGER, quality TEXT, intimacy_name TEXT,"
               " icon TEXT);"
               "INSERT INTO intimacy VALUES (1, 100, '1.0', 'A', ''), (2, 300, '1.2', 'B', ''),"
               " (3, 600, '1.4', 'C', '');"
               "CREATE TABLE intimacy_mission(npcId INTEGER, mission_index INTEGER, level INTEGER,"
               " content_text TEXT, complete_text TEXT, mission_item TEXT, rewards TEXT, intimacy INTEGER);"
               "INSERT INTO intimacy_mission VALUES (102, 1, 1, 'Three feathers', 'Thanks', '10001#3',"
               " '10002#1', " +
               std::to_string(gain) +
               ");"
               "CREATE TABLE intimacy_talk(npcId INTEGER, storyId INTEGER, content_text TEXT);");
}

class KivSceneryScreensTest : public toolkittest::ToolkitFixture {
protected:
    // The base fixture has to be ready before startWith() packages tables. The gain of 20 matters
    // only to the hand-over test, which starts again with its own values.
    void SetUp() override {
        toolkittest::ToolkitFixture::SetUp();
        startWith(20);
    }
    void TearDown() override {
        // Reverse of the set-up order: the managers go before the role tables they were created
        // after, and the base fixture comes last.
        IntimacyManager::deleteInstance();
        SceneryManager::deleteInstance();
        roletest::deleteRoleTables();
        toolkittest::ToolkitFixture::TearDown();
    }

    // Loads the whole data set for one mission gain. A test that calls it a second time deletes
    // both managers and the role tables first, so that the new instances are built from the new
    // package.
    void startWith(int gain) {
        package(tables(gain));
        // Cleared after the new package is in place and before the first table is read, since
        // several packages are used within one process.
        Db3Reader::resetCopiedFlag();
        roletest::createRoleTables();
        HeroDataCenter::createInstance();
        SceneryManager::createInstance();
        IntimacyManager::createInstance();
    }

    // Looks the stage up on every call instead of keeping a pointer, so it stays right after a
    // test has deleted and recreated the manager.
    static SceneryStageInfo* stage() { return SceneryManager::getInstance()->getSceneryStageInfo(10901); }

    // The grid in the running scene; its bee popup is open, the bee having no moves.
    KivSceneryScene* openGrid() {
        KivSceneryScene* grid = KivSceneryScene::layer(10901);
        // ASSERT_NE cannot be used in a function that returns a value, so a failure is only
        // recorded here and the callers assert on the returned pointer.
        EXPECT_NE(grid, nullptr);
        if (grid)
            scene->addChild(grid);
        frames(1);
        return grid;
    }

    // Finds the first direct child that is a T or derives from it, and returns null if there is
    // none. Grandchildren are not searched, so a popup opened by another popup must be looked up
    // on that popup.
    template <class T>
    static T* childOf(ox::Node* parent) {
        for (ox::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    // Counts the revealed cells of the whole grid and reports whether one lies outside the square
    // of `reach` cells around the bee. With reach 1 and the bee at column 3, row 5, the cell (4,
    // 6) is inside and (5, 5) is outside. `outside` is set to true but not reset, so the caller
    // must start it at false.
    static int shownCells(const SceneryStageInfo& s, int reach, bool* outside) {
        int shown = 0;
        for (int column = 0; column < SceneryStageInfo::kColumns; ++column)
            for (int row = 0; row < SceneryStageInfo::kRows; ++row) {
                if (!s.getSceneryItemInfo(column, row)->shown)
                    continue;
                ++shown;
                if (std::abs(column - s.getBeeColumn()) > reach || std::abs(row - s.getBeeRow()) > reach)
                    *outside = true;
            }
        return shown;
    }
};

// Each price is tried just below and at or above its limit. `option` indexes both the popup's
// nodes and kPrices, while `costType` is read only for the rows where the bee is bought.
TEST_F(KivSceneryScreensTest, ABeeIsBoughtWithEnoughDiamondsAndPaidBeesReveal) {
    struct Case {
        const char* what;
        int option;
        int diamonds;
        bool bought;
        int costType;
    };
    const Case cases[] = {
        {"the free bee", 0, 0, true, SCENERY_BEE_FREE},
        {"a 5-diamond bee with 4 diamonds", 1, 4, false, SCENERY_BEE_FREE},
        {"a 5-diamond bee with 5 diamonds", 1, 5, true, SCENERY_BEE_DIAMOND_5},
        {"a 10-diamond bee with 9 diamonds", 2, 9, false, SCENERY_BEE_FREE},
        {"a 10-diamond bee with 12 diamonds", 2, 12, true, SCENERY_BEE_DIAMOND_10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager gives the case a stage without moves, which is what makes the bee popup
        // open with the grid.
        SceneryManager::deleteInstance();
        SceneryManager::createInstance();
        // Taking away the whole balance first makes it exactly c.diamonds, whatever the previous
        // case left over.
        box->decDiamond(box->getDiamond(), DEC_DIAMOND_SCENERY);
        box->addDiamond(c.diamonds, ADD_DIAMOND_ITEM);
        // The shop and mission entries compared below must come from this case alone.
        ox::EventLog::clear();
        KivSceneryScene* grid = openGrid();
        ASSERT_NE(grid, nullptr);
        KivSceneryBeeLayer* popup = childOf<KivSceneryBeeLayer>(grid);
        ASSERT_NE(popup, nullptr);
        ox::Node* option = popup->getChildByName("node_" + std::to_string(c.option));
        ASSERT_NE(option, nullptr);
        // Selecting only marks the option; nothing is paid until onStart() and, for a paid bee,
        // the confirmation.
        popup->onSelect(option->getChildByTag(KivSceneryBeeLayer::kSelectTag), ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(popup->getSelected(), c.option);
        popup->onStart(nullptr, ox::ControlEvent::TouchUpInside);
        // The free bee starts at once, but a paid one asks first, so the purchase goes through
        // only when the message box is confirmed.
        if (c.option != 0) {
            // This local `box` hides the fixture's player box until the end of the block; the
            // diamond checks further down use the player's box again.
            KivMessageBoxLayer* box = childOf<KivMessageBoxLayer>(popup);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getContentText(), TextDb::getText("bee_cost_sure"));
            popup->onMessageBoxOkBtn(box);
        }
        const int price = KivSceneryBeeLayer::kPrices[c.option];
        const std::vector<std::string> quickBuys = ox::EventLog::texts("shop");
        if (!c.bought) {
            ASSERT_EQ(quickBuys.size(), 1u);
            // rfind with position 0 tests for a prefix: the offer must name the price of the
            // chosen bee, and the text after "offers" is left open.
            EXPECT_EQ(quickBuys[0].rfind("diamond quick buy " + std::to_string(price) + " offers", 0), 0u)
                << quickBuys[0];
            // A refused purchase leaves everything as it was: with 4 diamonds and a price of 5 the
            // balance stays 4, no moves are given and the popup stays open for another try.
            EXPECT_EQ(box->getDiamond(), c.diamonds);
            EXPECT_EQ(stage()->getCurMoveCount(), 0);
            EXPECT_TRUE(popup->getParent() != nullptr);
        } else {
            EXPECT_TRUE(quickBuys.empty());
            EXPECT_EQ(box->getDiamond(), c.diamonds - price);
            EXPECT_EQ(stage()->getBeeCostTpye(), c.costType);
            // The bee lands on its cell, which takes the first move.
            EXPECT_EQ(stage()->getCurMoveCount(), SceneryStageInfo::getMaxMoveCount(c.option) - 1);
            // Binds the free bee alone: choosing it must use up the day's free moves, while a paid
            // bee may leave them available.
            EXPECT_FALSE(stage()->hasFreeMoveCount() && c.option == 0);
            bool outside = false;
            // The cost type doubles as the reach of the reveal, counted in cells on each side of
            // the bee.
            const int shown = shownCells(*stage(), c.costType, &outside);
            EXPECT_FALSE(outside);
            // No exact number is asked of a paid bee, because stones in its reach stay hidden and
            // the grid is random.
            if (c.costType == SCENERY_BEE_FREE)
                EXPECT_EQ(shown, 0);
            else
                EXPECT_GT(shown, 0);
            // The stage books the landing move at once, but the cell is eaten and the mission
            // counted only when the landing animation has ended.
            frames(30);
            // Landed and eaten: the cell is a floor, and the bee is counted.
            EXPECT_EQ(stage()->getSceneryItemInfo(stage()->getBeeColumn(), stage()->getBeeRow())->kind,
                      SCENERY_ITEM_EMPTY);
            EXPECT_EQ(ox::EventLog::texts("mission"), (std::vector<std::string>{"addSceneryCount"}));
        }
        // Detaches this case's grid so that the next one opens on a scene without it.
        grid->removeFromParent();
        frames(1);
    }
}

TEST_F(KivSceneryScreensTest, ABeeStepsEatsCloudsForCoinsAndRewardsFlyToTheirSlot) {
    KivSceneryScene* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    KivSceneryBeeLayer* popup = childOf<KivSceneryBeeLayer>(grid);
    ASSERT_NE(popup, nullptr);
    // No option is selected, so the preselected one starts, and it needs no confirmation.
    popup->onStart(nullptr, ox::ControlEvent::TouchUpInside);
    frames(30);
    KivBeeSpriteLayer* pad = grid->getBeePad();
    ASSERT_NE(pad, nullptr);
    const int coinsBefore = box->getCoin();
    int eatenCoins = 0;
    int eatenRewards = 0;
    // A free bee has 10 moves and the landing takes one, which leaves at most these nine steps.
    for (int step = 0; step < 9 && stage()->hasMoveCount(); ++step) {
        // Takes the first direction whose arrow is visible. If the bee were stuck with moves left,
        // the search would end at kDirections and the assertion would stop the test before the
        // step tables are indexed.
        int direction = 0;
        while (direction < KivBeeSpriteLayer::kDirections && !pad->getDirectionNode(direction)->isVisible())
            ++direction;
        ASSERT_LT(direction, KivBeeSpriteLayer::kDirections);
        const int column = stage()->getBeeColumn() + KivBeeSpriteLayer::kColumnStep[direction];
        const int row = stage()->getBeeRow() + KivBeeSpriteLayer::kRowStep[direction];
        // Read before the move, since eating turns the cell into a floor. Stones and eaten cells
        // cannot be entered, so whatever is not a coin cloud here is a reward.
        const SceneryItemType kind = stage()->getSceneryItemInfo(column, row)->kind;
        (kind == SCENERY_ITEM_COIN ? eatenCoins : eatenRewards) += 1;
        pad->onMove(pad->getButton(direction), ox::ControlEvent::TouchUpInside);
        // Gives the step and the eating time to finish before the position and the cell are read.
        frames(30);
        ASSERT_EQ(stage()->getBeeColumn(), column);
        ASSERT_EQ(stage()->getBeeRow(), row);
        EXPECT_EQ(stage()->getSceneryItemInfo(column, row)->kind, SCENERY_ITEM_EMPTY);
    }
    EXPECT_EQ(stage()->getCurMoveCount(), 0);
    // The landing's own cell was a coin or a reward too; every coin cloud gave 10.
    EXPECT_GE(box->getCoin() - coinsBefore, eatenCoins * KivSceneryItemLayer::kCoins);
    // A found reward raises a slot's found count and lowers the rush count by one, so both sides
    // agree: a drop from 8 to 6 goes with two items found over slots 0 and 1.
    EXPECT_EQ(stage()->getCurInfoCount(0) + stage()->getCurInfoCount(1),
              stage()->getMaxRushReward() - stage()->getCurRushReward());
    // Not an equality, because the landing cell may have held a reward that the loop did not
    // count.
    EXPECT_GE(stage()->getMaxRushReward() - stage()->getCurRushReward(), eatenRewards);
    // Out of moves: the buy button and the bee choice are back.
    EXPECT_TRUE(grid->getChildByName("scenery_buy_btn")->isVisible());
    EXPECT_NE(childOf<KivSceneryBeeLayer>(grid), nullptr);
}

TEST_F(KivSceneryScreensTest, TheInfoPopupShowsTheFoundShareAndRefusesAFinishedStage) {
    // All 6 of slot 0 and 1 of the 4 in slot 1 are found, so 7 of 10 items make 70 percent.
    stage()->setCurInfoCount(0, 6);
    stage()->setCurInfoCount(1, 1);
    EXPECT_FLOAT_EQ(KivSceneryInfoLayer::getSearchPersent(*stage()), 70.0f);
    KivSceneryInfoLayer* popup = KivSceneryInfoLayer::layer(10901);
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    auto* percent = dynamic_cast<ox::LabelTTF*>(popup->getChildByName("search_persent"));
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->getString(), "70.00%");
    // Slot 0 is complete and carries the done mark, slot 1 lacks three items, and slot 2 has no
    // item in the table, so its node is hidden.
    EXPECT_TRUE(popup->getChildByName("node0")->getChildByTag(KivSceneryInfoLayer::kDoneTag)->isVisible());
    EXPECT_FALSE(popup->getChildByName("node1")->getChildByTag(KivSceneryInfoLayer::kDoneTag)->isVisible());
    EXPECT_FALSE(popup->getChildByName("node2")->isVisible());
    // A level without a row in the scenery table yields no popup.
    EXPECT_EQ(KivSceneryInfoLayer::layer(555), nullptr);
}

TEST_F(KivSceneryScreensTest, AHandOverCountsUpToTheNewPointsAndTheRewardsFollowTheTalk) {
    struct Case {
        int gain;
        int points;
    };
    // 20 points would count in steps of 0; 150 in steps of 3.
    for (const Case& c : {Case{20, 20}, Case{150, 150}}) {
        SCOPED_TRACE(c.gain);
        // SetUp() has already loaded a gain of 20, so everything built from it is dropped before
        // the tables are packaged with this case's gain.
        IntimacyManager::deleteInstance();
        SceneryManager::deleteInstance();
        roletest::deleteRoleTables();
        startWith(c.gain);
        KivHappinessLayer* screen = KivHappinessLayer::layer(nullptr);
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        screen->reSetMission(102);
        screen->showLayer();
        ASSERT_EQ(screen->getMission().missionIndex, 1);
        auto* give = dynamic_cast<ox::ControlButton*>(screen->getChildByName("happiness_give_btn"));
        auto* back = dynamic_cast<ox::ControlButton*>(screen->getChildByName("happiness_back_btn"));
        ASSERT_NE(give, nullptr);
        ASSERT_NE(back, nullptr);

        // Two of three: the item source instead of the give button, and a give changes nothing.
        box->addItem(10001, 2, true);
        // No frame runs after the items are added: the screen has to follow a change of the box
        // immediately.
        EXPECT_TRUE(screen->getChildByName("find_node")->isVisible());
        EXPECT_FALSE(give->isVisible());
        // Calling the handler directly gets past the hidden button, so onGive() itself has to
        // check the item count.
        screen->onGive(give, ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(screen->getState(), 0);
        EXPECT_TRUE(back->isEnabled());
        EXPECT_EQ(box->getItemCount(10001), 2);

        // The third arrives: the give button at once.
        const int rewardsBefore = box->getItemCount(10002);
        box->addItem(10001, 1, true);
        EXPECT_TRUE(give->isVisible());
        EXPECT_FALSE(screen->getChildByName("find_node")->isVisible());
        screen->onGive(give, ox::ControlEvent::TouchUpInside);
        // State 1 is the count-up, during which the back button is locked. Items, reward and
        // points are already booked at this moment; only the number on the screen lags behind.
        EXPECT_EQ(screen->getState(), 1);
        EXPECT_FALSE(back->isEnabled());
        EXPECT_EQ(box->getItemCount(10001), 0);
        EXPECT_EQ(box->getItemCount(10002), rewardsBefore + 1);
        EXPECT_EQ(IntimacyManager::getInstance()->getCurIntimacy(102), static_cast<unsigned>(c.points));
        // 180 frames are enough for the count-up. For 150 points, steps of 3 take 50 steps; for 20
        // points a step of 0 would never reach the target, and state 2 would not come.
        frames(60 * 3);
        EXPECT_EQ(screen->getShownIntimacy(), c.points);
        ASSERT_EQ(screen->getState(), 2);
        EXPECT_TRUE(screen->getChildByName("talk_dialog")->isVisible());

        // The click on the talk ends state 2, unlocks the back button and opens the reward popup,
        // which therefore cannot appear before the talk.
        screen->onTalk(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(screen->getState(), 0);
        EXPECT_TRUE(back->isEnabled());
        KivGetItemsCtrl* rewards = childOf<KivGetItemsCtrl>(screen);
        ASSERT_NE(rewards, nullptr);
        // Closing the reward popup moves the screen on to the companion's next request.
        screen->onTipsClose();
        EXPECT_TRUE(screen->getMission().isEmpty());  // no second request in the table
        // Closing hides the screen and drops its figure but leaves the layer attached, so the test
        // removes it itself.
        screen->onClose(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(screen->getFigure(), nullptr);
        screen->removeFromParent();
        frames(1);
    }
}

TEST_F(KivSceneryScreensTest, TheResetPopupRerollsForDiamondsOrOnTheDaysReroll) {
    struct Case {
        const char* what;
        int moves;
        int diamonds;
        bool paid;
        bool quickBuy;
    };
    // Without moves the re-roll is refused even though 20 diamonds would pay for it, and no
    // purchase is offered. With moves, 4 diamonds lead to the quick buy, and 5 are exactly the
    // price.
    const Case cases[] = {
        {"no moves left", 0, 20, false, false},
        {"four diamonds", 5, 4, false, true},
        {"five diamonds", 5, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneryManager::deleteInstance();
        SceneryManager::createInstance();
        // The moves are added before the grid is built, so the grid opens with them in place.
        stage()->addCurMoveCount(c.moves);
        box->decDiamond(box->getDiamond(), DEC_DIAMOND_SCENERY);
        box->addDiamond(c.diamonds, ADD_DIAMOND_ITEM);
        KivSceneryScene* grid = openGrid();
        ASSERT_NE(grid, nullptr);
        frames(30);
        KivSceneryResetLayer* reset = grid->getResetLayer();
        ASSERT_NE(reset, nullptr);
        grid->onReset(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_TRUE(reset->isVisible());
        // Cleared after the grid has opened, so that only what onFresh() triggers is counted.
        ox::EventLog::clear();
        // The rush maximum and the kind of one corner cell serve as a sample that shows whether a
        // refused re-roll left the grid alone.
        const int maxRush = stage()->getMaxRushReward();
        const SceneryItemType firstKind = stage()->getSceneryItemInfo(0, 0)->kind;
        reset->onFresh(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(box->getDiamond(), c.paid ? c.diamonds - KivSceneryResetLayer::kPrice : c.diamonds);
        // The popup closes only after a paid re-roll; a refusal leaves it open.
        EXPECT_EQ(reset->isVisible(), !c.paid);
        EXPECT_EQ(ox::EventLog::texts("shop").size(), c.quickBuy ? 1u : 0u);
        if (c.paid) {
            // A fresh grid: nothing eaten, the rush count of the new roll.
            int empty = 0;
            for (int column = 0; column < SceneryStageInfo::kColumns; ++column)
                for (int row = 0; row < SceneryStageInfo::kRows; ++row)
                    empty += stage()->getSceneryItemInfo(column, row)->kind == SCENERY_ITEM_EMPTY ? 1 : 0;
            EXPECT_LE(empty, 1);  // the bee may have landed already
            // Ten items are to be found here and one roll places at most eight, so the maximum is
            // 8 even if the bee has already eaten one.
            EXPECT_EQ(stage()->getMaxRushReward(), 8);
        } else {
            EXPECT_EQ(stage()->getMaxRushReward(), maxRush);
            EXPECT_EQ(stage()->getSceneryItemInfo(0, 0)->kind, firstKind);
        }
        grid->removeFromParent();
        frames(1);
    }

    // The day's re-roll while the popup is up closes it within half a second.
    SceneryManager::deleteInstance();
    SceneryManager::createInstance();
    KivSceneryScene* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    grid->showResetLayer();
    // Raises the flag by hand in place of a change of day.
    stage()->setNeedFreshScenery(true);
    // At 60 frames a second, 40 frames are about 0.67 seconds, a little more than the half second
    // allowed.
    frames(40);
    EXPECT_FALSE(grid->getResetLayer()->isVisible());
    // The flag must be taken down as well, or the same day would trigger another re-roll.
    EXPECT_FALSE(stage()->getNeedFreshScenery());
}

}  // namespace
