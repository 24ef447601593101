// The four popups of the loop tasks and the reputation shop over the packaged layouts, outside a game: each
// is built from its layout and driven as its opener drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Helper.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "game/reputation/ReputationTestSupport.h"
#include "kiv/KivColorTextCtrl.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "reputation/KivLoopTaskLayer.h"
#include "reputation/KivLoopTaskListLayer.h"
#include "reputation/KivReputationItemInfoLayer.h"
#include "reputation/KivReputationShopLayer.h"
#include "sprite/Sprite.h"
#include "sprite/Texture2D.h"

namespace {

// Owners whose rewards give the coins a test needs.
const char* const kRewardsSql =
    "CREATE TABLE loop_task_reward (ownerId INTEGER, reputationCoin INTEGER, title TEXT);"
    "INSERT INTO loop_task_reward VALUES (1, 19, 'Nineteen'), (2, 1, 'One');";

// A missing node and a node that is not a label both give "(none)", which no test expects, so
// either one fails the comparison.
std::string label(ox::Node* root, const char* name) {
    auto* shown = dynamic_cast<ox::LabelTTF*>(root->getChildByName(name));
    return shown ? shown->getString() : "(none)";
}

// Walks from the named node up to the root, since a node with its own flag set is still unseen
// under a hidden parent. A null root, a missing name or a hidden node on the way gives false.
bool shown(ox::Node* root, const char* name) {
    for (ox::Node* node = root ? root->getChildByName(name) : nullptr; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
        if (node == root)
            return true;
    }
    return false;
}

class KivReputationScreensTest : public toolkittest::ToolkitFixture {
protected:
    // The director goes first and takes its scenes with it, so that the popups are gone before the
    // managers they work with are deleted.
    void TearDown() override {
        ox::Director::purgeDirector();
        LoopTaskManager::deleteInstance();
        ReputationManager::deleteInstance();
        toolkittest::ToolkitFixture::TearDown();
    }

    // The shop's items as rows of "reputation_item", with the owners that pay coins.
    void sell(const std::string& rows) {
        // Writes the whole database anew, so the items of an earlier call do not remain. Resetting
        // the copied flag then lets the next read take the new file instead of the copy made
        // before.
        gametest::makeDb(packagePath("reputation.db"),
                         std::string(kRewardsSql) +
                             "CREATE TABLE reputation_item (itemId INTEGER, reputationPrice INTEGER);" +
                             rows);
        Db3Reader::resetCopiedFlag();
    }

    // Loads the shop by its layout, initializes it and only then puts it in the scene. Rows must
    // be written with sell beforehand. A layout whose root is of another class gives null.
    KivReputationShopLayer* openShop() {
        auto* shop = dynamic_cast<KivReputationShopLayer*>(
            KivLoaderFactory::loadNodeFromLayout("reputation_shop.kivi"));
        if (!shop)
            return nullptr;
        shop->initialize();
        scene->addChild(shop);
        frames(1);
        return shop;
    }

    // Coins are earned by finishing owners: owner 1 pays 19 and owner 2 pays 1, so {1, 2} holds 20
    // and an empty list holds none.
    ReputationManager* holding(const std::vector<int>& paidBy) {
        ReputationManager* reputation = ReputationManager::createInstance();
        for (int owner : paidBy)
            reputation->finishLoopTasks(owner);
        return reputation;
    }
};

// Counts the popup's close calls and does nothing else, so the popup stays in the scene until the
// test removes it.
struct Closer final : KivReputationItemInfoLayerEvent {
    void onReputationItemInfoLayerClose() override { ++closes; }
    int closes = 0;
};

TEST_F(KivReputationScreensTest, TheGridHasFourColumnsAndThreeRowsToTheContainerAndScrollsOnlyWhenFull) {
    // Replaces the packaged layout with a container of 400 by 300, which makes a cell 100 by 100
    // with four columns and three rows.
    writeLayout(
        "reputation_shop.kivi",
        "<node class=\"KivReputationShopLayer\" size=\"100%,100%\">"
        "  <node kind=\"LabelTTF\" member=\"reputation_coin\" fontName=\"fonts/DejaVuSans.ttf\"/>"
        "  <node kind=\"Layer\" member=\"scroll_view_container\" size=\"400,300\" position=\"10,20\"/>"
        "</node>");
    const struct Case {
        // Nine items fill the third row at height 300, and from there on the list scrolls.
        // Thirteen need a fourth row, 400 high. Fewer items keep the container's full height.
        int items;
        float contentHeight;
        bool scrolls;
    } cases[] = {{0, 300, false}, {1, 300, false}, {5, 300, false}, {9, 300, true}, {13, 400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items");
        std::string rows = "INSERT INTO reputation_item VALUES (10001, 1)";
        // The ids repeat after eight, so one item may stand in several rows. The price i + 1 is
        // different in each and shows which row a cell came from.
        for (int i = 1; i < c.items; ++i)
            rows += ", (" + std::to_string(10000 + i % 8) + ", " + std::to_string(i + 1) + ")";
        sell(c.items ? rows + ";" : "");
        KivReputationShopLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        ox::ScrollView* list = shop->getScrollView();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getViewSize(), ox::Size(400, 300));
        EXPECT_EQ(list->getParent(), shop->getChildByName("scroll_view_container"));
        EXPECT_EQ(list->getContentSize(), ox::Size(400, c.contentHeight));
        EXPECT_EQ(list->isTouchEnabled(), c.scrolls);
        EXPECT_EQ(list->getDirection(), ox::ScrollViewDirection::Vertical);
        // The top of the content is in view when the offset is the view height less the content
        // height: 300 - 400 = -100 for thirteen items, and 0 when the content just fits.
        EXPECT_EQ(list->getContentOffset(), ox::Vec2(0, 300 - c.contentHeight)) << "scrolled to the top";
        ASSERT_EQ(shop->getCells().size(), static_cast<size_t>(c.items));
        for (int i = 0; i < c.items; ++i) {
            const ox::Node* cell = shop->getCells()[static_cast<size_t>(i)].node;
            // Cells are placed by their centres with y pointing up. Item 5 of nine stands in
            // column 1 and row 1: x = 100 + 50 = 150 and y = 300 - 100 - 50 = 150.
            EXPECT_EQ(cell->getPosition(),
                      ox::Vec2(100.0f * static_cast<float>(i % 4) + 50,
                               c.contentHeight - 100.0f * static_cast<float>(i / 4) - 50))
                << "item " << i;
            EXPECT_EQ(label(const_cast<ox::Node*>(cell), "item_price"), std::to_string(i + 1));
        }
        shop->removeFromParent();
    }
}

// Item 55555 has no row in the item table and 10003 has a negative price. Both are dropped with a
// logged line each, and the two good rows remain in their order.
TEST_F(KivReputationScreensTest, ACellShowsItsItemAndPriceAndABadRowIsLeftOutWithOneLine) {
    sell("INSERT INTO reputation_item VALUES (10001, 20), (55555, 5), (10003, -4), (10002, 35);");
    kivtest::Log log;
    KivReputationShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->getCells().size(), 2u);
    ASSERT_EQ(log.errors.size(), 2u);
    // The line about the price comes first although its row stands after that of 55555, so the
    // order of the two lines is checked as well.
    EXPECT_NE(log.errors[0].find("10003 costs -4"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[1].find("55555"), std::string::npos) << log.errors[1];
    // The left-out rows leave no gap: 10002, the last of four rows, is the second cell.
    ox::Node* cell = shop->getCells()[1].node;
    EXPECT_EQ(shop->getCells()[1].itemId, 10002u);
    EXPECT_EQ(cell->getName(), "reputation_item_10002");
    EXPECT_EQ(label(cell, "item_price"), "35");
    EXPECT_EQ(label(cell, "item_name"), "Glass bead");
    auto* icon = dynamic_cast<ox::Sprite*>(cell->getChildByTag(KivReputationShopLayer::kIconTag));
    ASSERT_TRUE(icon && icon->getTexture());
    EXPECT_NE(icon->getTexture()->getPath().find("icon/item_30001.png"), std::string::npos);
    EXPECT_EQ(label(shop, "reputation_coin"), "0");
}

TEST_F(KivReputationScreensTest, SelectingACellOpensItsBuyPopupOverTheShop) {
    sell("INSERT INTO reputation_item VALUES (10001, 20), (10002, 35);");
    box->addItem(10002, 3, false);
    KivReputationShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // The handler receives the cell's select button as its sender, and from it the shop finds the
    // item chosen.
    ox::Node* button = shop->getCells()[1].node->getChildByTag(KivReputationShopLayer::kSelectTag);
    ASSERT_NE(dynamic_cast<ox::ControlButton*>(button), nullptr);
    shop->onSelect(button, ox::ControlEvent::TouchUpInside);
    KivReputationItemInfoLayer* popup = shop->getInfoLayer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), shop);
    EXPECT_EQ(popup->getItemId(), 10002u);
    EXPECT_EQ(shop->getChosenItemId(), 10002u);
    EXPECT_EQ(label(popup, "name"), "Glass bead");
    EXPECT_EQ(label(popup, "has"), "Owned: 3");
    EXPECT_EQ(label(popup, "description"), "Clear.");
    EXPECT_EQ(label(popup, "buy_coin"), "35");

    popup->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(shop->getInfoLayer(), nullptr);
    frames(1);
    // The shop's pointer was cleared at once. After a frame a search through the shop finds none
    // of the popup's nodes either.
    EXPECT_EQ(shop->getChildByName("buy_btn"), nullptr);
}

TEST_F(KivReputationScreensTest, BuyingTakesThePriceWhenTheCoinsSufficeAndOnlyToastsOtherwise) {
    sell("INSERT INTO reputation_item VALUES (10001, 20), (10000, 0);");
    // The first three cases stand around the price: 19 coins against 20, 20 against 20, and 0
    // against a free item. In the last the coins would do, but the shop has no row for the item.
    const struct Case {
        const char* what;
        std::vector<int> paidBy;
        unsigned itemId;
        bool bought;
        unsigned left;
    } cases[] = {
        {"one coin short", {1}, 10001, false, 19},
        {"exactly the price", {1, 2}, 10001, true, 0},
        {"a free item", {}, 10000, true, 0},
        {"an item the shop does not sell", {1, 2}, 10002, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager for each case starts without the coins of the one before. The box is kept
        // over the cases, which is why the owned count is read first and compared by difference.
        ReputationManager::deleteInstance();
        ReputationManager* reputation = holding(c.paidBy);
        const int owned = box->getItemCount(c.itemId);
        Closer closer;
        KivReputationItemInfoLayer* popup = KivReputationItemInfoLayer::layer(c.itemId, &closer);
        ASSERT_NE(popup, nullptr);
        scene->addChild(popup);
        frames(1);
        // Paying the owner's coins writes to the "reputation" log as well, so the log is cleared
        // here to count the purchase alone.
        ox::EventLog::clear();
        popup->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(reputation->getReputationCoin(), c.left);
        EXPECT_EQ(box->getItemCount(c.itemId), owned + (c.bought ? 1 : 0));
        EXPECT_EQ(closer.closes, c.bought ? 1 : 0);
        EXPECT_EQ(ox::EventLog::texts("reputation").size(), c.bought ? 1u : 0u);
        const bool toast = shown(popup, "tips");
        // The toast speaks of missing coins and belongs to that case alone. Buying an item the
        // shop does not sell ends without one.
        EXPECT_EQ(toast, std::string(c.what) == "one coin short");
        if (toast) {
            EXPECT_EQ(label(popup->getChildByName("tips_ctrl"), "tips"), "Not enough reputation coins.");
        }
        popup->removeFromParent();
    }
}

TEST_F(KivReputationScreensTest, TheBuyPopupShowsThePriceOnlyForItemsThatSellToMerchants) {
    // Adds an item that merchants do not take, to sit in the shop beside an ordinary one at a
    // price of 7.
    gametest::makeDbRows(
        packagePath("data.db"),
        "INSERT INTO item VALUES (10009, 1, 0, 0, 0, 'Keepsake', 'icon/item_10001.png', 'Yours.',"
        " 0, 0, 0, 0, '', 0, 0);");
    sell("INSERT INTO reputation_item VALUES (10001, 20), (10009, 7);");
    const struct Case {
        unsigned itemId;
        const char* price;
    } cases[] = {{10001, "20"}, {10009, "-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        KivReputationItemInfoLayer* popup = KivReputationItemInfoLayer::layer(c.itemId, nullptr);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(label(popup, "buy_coin"), c.price);
    }
    // Without a listener the popup closes itself.
    ReputationManager* reputation = holding({1});
    KivReputationItemInfoLayer* popup = KivReputationItemInfoLayer::layer(10009, nullptr);
    scene->addChild(popup);
    popup->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
    // The popup showed "-", yet the row's price of 7 is charged: 19 - 7 = 12.
    EXPECT_EQ(reputation->getReputationCoin(), 12u);
    EXPECT_EQ(popup->getParent(), nullptr);
}

// Fills the task info by hand, so no task manager is needed. One popup goes through all the cases,
// so each call of showLoopTask must also undo what the last one set: the accept button is disabled
// in the second case and hidden in the third.
TEST_F(KivReputationScreensTest, TheTaskPopupOffersAcceptOrHandInAsTheTaskStands) {
    KivLoopTaskLayer* popup = KivLoopTaskLayer::layer();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    frames(1);
    EXPECT_FALSE(popup->isVisible()) << "hidden until a task is shown";
    EXPECT_EQ(KivLoopTaskLayer::getInstance(), popup);
    const struct Case {
        const char* what;
        bool canCommit, canAccept;
        bool finishShown, acceptShown, acceptEnabled;
    } cases[] = {
        {"offered", false, true, false, true, true},
        {"another task runs", false, false, false, true, false},
        {"done", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopTaskInfo info;
        info.ownerId = 2001;
        info.taskId = 11;
        Helper::copyTextField(info.title, std::string("Moss"));
        Helper::copyTextField(info.description, std::string("Defeat [green]3 Mosslings[/]."));
        info.canCommit = c.canCommit;
        info.canAccept = c.canAccept;
        popup->showLoopTask(info);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(label(popup, "task_title"), "Moss");
        auto* text = dynamic_cast<KivColorTextCtrl*>(popup->getChildByName("description"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "Defeat [green]3 Mosslings[/].");
        // The description can show part of its nodes. Equal counts mean that the whole text is
        // there without waiting for frames.
        EXPECT_EQ(text->getShowNodeCount(), text->getNodeCount()) << "shown whole at once";
        EXPECT_EQ(shown(popup, "btn_finish"), c.finishShown);
        EXPECT_EQ(shown(popup, "img_finished"), c.finishShown);
        EXPECT_EQ(shown(popup, "btn_accepet"), c.acceptShown);
        auto* accept = dynamic_cast<ox::ControlButton*>(popup->getChildByName("btn_accepet"));
        ASSERT_NE(accept, nullptr);
        EXPECT_EQ(accept->isEnabled(), c.acceptEnabled);
    }
    // Closing hides this popup and leaves it in the scene to be shown again. The instance pointer
    // becomes null after the popup is removed.
    popup->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(popup->isVisible());
    popup->removeFromParent();
    frames(1);
    EXPECT_EQ(KivLoopTaskLayer::getInstance(), nullptr);
}

}  // namespace
