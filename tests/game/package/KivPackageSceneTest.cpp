// The bag scene and its item grid over the packaged tables: the grid's size and order, the cells' counts
// and marks, and what the grid does for the detail, sell and feed popups (selling, opening packages, coin
// food, reading, feeding), and leaving the bag.
#include "package/KivPackageScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Director.h"
#include "controls/ControlButton.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "kiv/KivGetItemsCtrl.h"
#include "package/KivJewelComposeLayer.h"
#include "package/KivScrollViewCtrl.h"
#include "playGuide/KivPlayGuideLayer.h"
#include "scene/Scene.h"

namespace {

using pettest::childOf;

constexpr unsigned kFeather = 10001;      // valuable, rarity 2, sells for 300
constexpr unsigned kFadedMap = 10005;     // valuable, rarity 1, play guide 2
constexpr unsigned kOldKey = 30001;       // task item, rarity 1
constexpr unsigned kHeroBread = 40001;    // food, rarity 0
constexpr unsigned kCoinPouch = 40003;    // food of 500 coins
constexpr unsigned kRedStone = 100002;    // jewel, rarity 1
constexpr unsigned kTravellersPack = 110001;  // package, rarity 2: 1000 coins, 5 bread, 5 biscuits, 2 red chips
constexpr unsigned kCoinPurse = 110002;   // package, rarity 0: 300 coins
// At sixty frames a second 140 frames last 2.33 s, so a popup that waits 2.3 s for an effect is up
// when the wait ends.
constexpr int kFramesForReceived = 140;   // a little more than 2.3 s

// Tests of popups push a whole bag scene, because the popups are added to that scene. Tests of
// cells alone build a bare grid with gridOnTab.
class KivPackageSceneTest : public pettest::PetScreenFixture {
protected:
    // Pushes a new bag scene and returns the bag layer found inside it. A scene that cannot be
    // made fails the test here and gives null, so callers assert on the result before using it.
    // Each call also replaces bagScene.
    KivPackageScene* pushBag(int tab) {
        ox::Scene* scene = KivPackageScene::scene(tab);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        ox::Director::getInstance()->pushScene(scene);
        frames(1);
        bagScene = scene;
        return childOf<KivPackageScene>(scene);
    }
    // The grid of the bag pushed on the tab.
    KivScrollViewCtrl* bagGrid(int tab) {
        KivPackageScene* bag = pushBag(tab);
        return bag ? bag->getGrid() : nullptr;
    }
    // A grid without a bag around it, seven columns wide in a view of 750 by 500. The tab is set
    // first, then the items are gathered for it, then the cells are built from them.
    static KivScrollViewCtrl* gridOnTab(int tab) {
        KivScrollViewCtrl* grid = KivScrollViewCtrl::create(7, ox::Size(750, 500));
        grid->setTabIndex(tab);
        grid->updateItems();
        grid->updateUi();
        return grid;
    }
    // The result points into the grid's own cells and is null when the item has none. The tests
    // look a cell up again after a sale instead of holding the pointer across the change.
    static const KivScrollViewCtrl::ItemCtrl* cellOf(const KivScrollViewCtrl* grid, unsigned id) {
        for (const KivScrollViewCtrl::ItemCtrl& cell : grid->getCells())
            if (cell.id == id)
                return &cell;
        return nullptr;
    }
    // Calls the grid's handler with the cell's own button as the sender, so no touch has to be
    // simulated. A missing cell ends this helper but not the calling test, which then goes on
    // without a popup.
    static void tap(KivScrollViewCtrl* grid, unsigned id) {
        const KivScrollViewCtrl::ItemCtrl* cell = cellOf(grid, id);
        ASSERT_NE(cell, nullptr) << id;
        grid->onSelect(cell->button, ox::ControlEvent::TouchUpInside);
    }
    // The ids the received-items popup shows, in slot order.
    static std::vector<std::string> received(const KivGetItemsCtrl* popup) {
        std::vector<std::string> shown;
        // A slot that is missing or hidden is skipped. A filled one gives its name and count
        // joined by a space, such as "Coins 300".
        for (int i = 0; i < KivGetItemsCtrl::kSlotCount; ++i)
            if (popup->getSlot(i) && popup->getSlot(i)->isVisible())
                shown.push_back(popup->getSlotName(i)->getString() + " " + popup->getSlotCount(i)->getString());
        return shown;
    }

    // The scene itself and not the bag layer inside it: the info and use popups have it as their
    // parent, and the received-items popup and the guide are searched for among its children.
    ox::Scene* bagScene = nullptr;
};

// Four rows of seven make the 28 slots that even an empty bag shows. The 29th item needs a fifth
// row, which gives 35 slots.
TEST_F(KivPackageSceneTest, TheGridShowsFourRowsAtLeastAndWholeRowsBeyond) {
    const struct Case {
        int items;
        int slots;
    } cases[] = {{0, 28}, {28, 28}, {29, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        // The loop runs over a copy of the cells, because deleteItem changes the box's own list
        // while the loop is still going.
        for (const BItemBoxCellInfo& cell : std::vector<BItemBoxCellInfo>(box->getCells()))
            box->deleteItem(cell.id, cell.count);
        for (int i = 0; i < c.items; ++i)
            box->addItem(70100 + static_cast<unsigned>(i), 1, false);  // card pieces without rows
        KivScrollViewCtrl* grid = gridOnTab(0);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(static_cast<int>(grid->getCells().size()), c.items);
        EXPECT_EQ(grid->getSlotCount(), c.slots);
        // Empty slots have nodes too: with no items the container still holds 28 children.
        EXPECT_EQ(static_cast<int>(grid->getContainer()->getChildrenCount()), c.slots);
        // A row is 100 high, so 28 slots give 400 and 35 give 500.
        EXPECT_FLOAT_EQ(grid->getContentSize().height, static_cast<float>(c.slots / 7 * 100));
    }
}

// The items are added out of order on purpose. Within a category the higher rarity comes first:
// the pack of rarity 2 before the purse of rarity 0, the feather of rarity 2 before the map of
// rarity 1. Tab 0 lists all seven, and tab 6 none of them.
TEST_F(KivPackageSceneTest, ItemsGoByCategoryThenRarityAndEachTabListsItsKinds) {
    for (unsigned id : {kCoinPurse, kFeather, kHeroBread, kRedStone, kOldKey, kTravellersPack, kFadedMap})
        box->addItem(id, 1, true);
    const struct Case {
        int tab;
        std::vector<unsigned> ids;
    } cases[] = {
        {0, {kTravellersPack, kCoinPurse, kHeroBread, kRedStone, kOldKey, kFeather, kFadedMap}},
        {1, {kHeroBread}},
        {2, {kOldKey}},
        {3, {kTravellersPack, kCoinPurse}},
        {4, {kFeather, kFadedMap}},
        {5, {kRedStone}},
        {6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(gridOnTab(c.tab)->itemIdsOfTab(), c.ids);
    }
}

// The last argument of addItem decides the new mark here: the feather is added with true and the
// key with false. The feather's count of 1 stays hidden, while the key's 2 is shown.
TEST_F(KivPackageSceneTest, ACellShowsItsCountFromTwoOnAndItsNewMark) {
    box->addItem(kFeather, 1, true);
    box->addItem(kOldKey, 2, false);
    KivScrollViewCtrl* grid = gridOnTab(0);
    const KivScrollViewCtrl::ItemCtrl* feather = cellOf(grid, kFeather);
    const KivScrollViewCtrl::ItemCtrl* key = cellOf(grid, kOldKey);
    ASSERT_TRUE(feather && key);
    EXPECT_FALSE(feather->countGroup->isVisible());
    EXPECT_TRUE(key->countGroup->isVisible());
    EXPECT_EQ(text(key->count), "2");
    EXPECT_TRUE(feather->newMark->isVisible());
    EXPECT_FALSE(key->newMark->isVisible());
    EXPECT_FALSE(feather->selectMark->isVisible());
}

TEST_F(KivPackageSceneTest, LeavingTheBagClearsTheNewMarksAndAsksForASave) {
    box->addItem(kFeather, 1, true);
    KivPackageScene* bag = pushBag(0);
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(cellOf(bag->getGrid(), kFeather)->newMark->isVisible());
    // Adding the item or opening the bag may have asked for a save already, so the request is
    // cleared to tie the later check to leaving.
    clearSaveRequest();
    bag->onBack(nullptr, ox::ControlEvent::TouchUpInside);
    bag->onBack(nullptr, ox::ControlEvent::TouchUpInside);  // a double tap leaves the bag alone
    frames(1);
    EXPECT_TRUE(saveRequested());
    // Two calls of onBack have left one scene: the root runs again.
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root);
    // A second bag builds its cells afresh from the box, so a missing mark shows that the box
    // itself has changed and not just the old cell.
    KivPackageScene* again = pushBag(0);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(cellOf(again->getGrid(), kFeather)->newMark->isVisible());
}

// The sell popup starts at one piece. One tap on add makes it two, which pay 2 x 300 = 600 and
// leave a single feather without a count. The second sale keeps the starting amount of one and
// brings the coins to 900.
TEST_F(KivPackageSceneTest, SellingAllOfAnItemRemovesItsCellAndSellingPartKeepsIt) {
    box->addItem(kFeather, 3, false);
    setCoins(0);
    KivScrollViewCtrl* grid = bagGrid(0);
    ASSERT_NE(grid, nullptr);
    tap(grid, kFeather);
    ASSERT_NE(grid->getInfoLayer(), nullptr);
    EXPECT_EQ(grid->getInfoLayer()->getParent(), bagScene);
    grid->onItemInfoLayerSell();
    EXPECT_EQ(grid->getInfoLayer(), nullptr);
    ASSERT_NE(grid->getSellLayer(), nullptr);
    grid->getSellLayer()->onAdd(nullptr, ox::ControlEvent::TouchUpInside);
    grid->onItemSellLayerOk();
    EXPECT_EQ(grid->getSellLayer(), nullptr);
    EXPECT_EQ(box->getCoin(), 600);
    ASSERT_NE(cellOf(grid, kFeather), nullptr);
    EXPECT_FALSE(cellOf(grid, kFeather)->countGroup->isVisible());

    tap(grid, kFeather);
    grid->onItemInfoLayerSell();
    grid->onItemSellLayerOk();
    EXPECT_EQ(box->getCoin(), 900);
    EXPECT_EQ(cellOf(grid, kFeather), nullptr);
    // Removing the last cell does not shrink the grid below its four rows.
    EXPECT_EQ(grid->getSlotCount(), 28);
}

TEST_F(KivPackageSceneTest, ASaleOfMoreThanTheBagStillHoldsPaysNothing) {
    box->addItem(kFeather, 3, false);
    setCoins(0);
    KivScrollViewCtrl* grid = bagGrid(0);
    ASSERT_NE(grid, nullptr);
    tap(grid, kFeather);
    grid->onItemInfoLayerSell();
    // The popup now stands at 3 feathers, the number held when it opened. Two are then taken away,
    // so confirming must compare that 3 with the 1 still in the box. The sale is refused whole: no
    // coins are paid and the last feather stays.
    grid->getSellLayer()->onMax(nullptr, ox::ControlEvent::TouchUpInside);
    box->deleteItem(kFeather, 2);  // spent elsewhere while the popup was open
    grid->onItemSellLayerOk();
    EXPECT_EQ(box->getCoin(), 0);
    EXPECT_EQ(box->getItemCount(kFeather), 1);
}

TEST_F(KivPackageSceneTest, APackageGrantsItsPairsAndTheReceivedPopupListsOnlyTheLastPackagesGrants) {
    box->addItem(kTravellersPack, 1, false);
    box->addItem(kCoinPurse, 1, false);
    setCoins(0);
    KivScrollViewCtrl* grid = bagGrid(3);
    ASSERT_NE(grid, nullptr);
    tap(grid, kTravellersPack);
    // Coins and items reach the box during this call. The popup that lists them comes later, so
    // the counts are checked before any frame runs.
    grid->onItemInfoLayerUse();
    EXPECT_EQ(box->getItemCount(kTravellersPack), 0);
    EXPECT_EQ(box->getCoin(), 1000);
    EXPECT_EQ(box->getItemCount(kHeroBread), 5);
    EXPECT_EQ(box->getItemCount(100001), 2);
    EXPECT_EQ(grid->getInfoLayer(), nullptr);
    EXPECT_EQ(childOf<KivGetItemsCtrl>(bagScene), nullptr);  // not before the effect has played
    frames(kFramesForReceived);
    KivGetItemsCtrl* first = childOf<KivGetItemsCtrl>(bagScene);
    ASSERT_NE(first, nullptr);
    // Four slots for the pack's four grants: coins, bread, biscuits and red chips.
    EXPECT_EQ(received(first).size(), 4u);
    // The first popup must be gone before the second package is opened, or childOf could find it
    // again.
    first->removeFromParent();

    tap(grid, kCoinPurse);
    grid->onItemInfoLayerUse();
    frames(kFramesForReceived);
    KivGetItemsCtrl* second = childOf<KivGetItemsCtrl>(bagScene);
    ASSERT_NE(second, nullptr);
    // One entry here shows that the list was started anew for the second package. Without that the
    // pack's four grants would still be in it.
    EXPECT_EQ(received(second), std::vector<std::string>{"Coins 300"});
    EXPECT_EQ(box->getCoin(), 1300);
    EXPECT_TRUE(grid->getCells().empty());
}

TEST_F(KivPackageSceneTest, TheLastCoinFoodLeavesTheGridAndItsCoinsShowLater) {
    box->addItem(kCoinPouch, 1, false);
    setCoins(0);
    KivScrollViewCtrl* grid = bagGrid(1);
    ASSERT_NE(grid, nullptr);
    tap(grid, kCoinPouch);
    // The 500 coins are paid and the cell is removed at once, while the popup naming them waits
    // for the effect as it does for a package.
    grid->onItemInfoLayerUse();
    EXPECT_EQ(box->getCoin(), 500);
    EXPECT_EQ(cellOf(grid, kCoinPouch), nullptr);
    frames(kFramesForReceived);
    KivGetItemsCtrl* popup = childOf<KivGetItemsCtrl>(bagScene);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(received(popup), std::vector<std::string>{"Coins 500"});
}

// Using food that gives experience changes nothing by itself: it opens a popup, and closing that
// popup leaves both pieces of bread in the box. Reading takes the guide's number from the item, 2
// for this map.
TEST_F(KivPackageSceneTest, ExperienceFoodOpensTheFeedPopupAndReadingOpensTheItemsGuide) {
    box->addItem(kHeroBread, 2, false);
    box->addItem(kFadedMap, 1, false);
    KivScrollViewCtrl* grid = bagGrid(0);
    ASSERT_NE(grid, nullptr);
    tap(grid, kHeroBread);
    grid->onItemInfoLayerUse();
    ASSERT_NE(grid->getUseLayer(), nullptr);
    EXPECT_EQ(grid->getUseLayer()->getParent(), bagScene);
    EXPECT_EQ(box->getItemCount(kHeroBread), 2);  // nothing eaten until a role is chosen
    grid->onItemUseLayerClose();
    EXPECT_EQ(grid->getUseLayer(), nullptr);

    tap(grid, kFadedMap);
    grid->onItemInfoLayerRead();
    const KivPlayGuideLayer* guide = childOf<KivPlayGuideLayer>(bagScene);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getGuideId(), 2u);
}

// Tab 5 swaps the whole page: the compose layer is visible and the grid's container hidden, with
// the one jewel held already selected. Choosing tab 1 turns both around and passes the tab on to
// the grid.
TEST_F(KivPackageSceneTest, TheJewelTabShowsTheComposePageInPlaceOfTheGrid) {
    box->addItem(kRedStone, 1, false);
    KivPackageScene* bag = pushBag(5);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getTab(), 5);
    EXPECT_TRUE(shown(named(bag, "layer_jewel")));
    EXPECT_FALSE(shown(named(bag, "scroll_view_container")));
    ASSERT_NE(bag->getJewelComposeLayer(), nullptr);
    EXPECT_EQ(bag->getJewelComposeLayer()->getSelectedId(), kRedStone);
    bag->onTabSelected(1);
    EXPECT_FALSE(shown(named(bag, "layer_jewel")));
    EXPECT_TRUE(shown(named(bag, "scroll_view_container")));
    EXPECT_EQ(bag->getGrid()->getTabIndex(), 1);
}

}  // namespace
