// The jewel page of the bag over the packaged jewels: which sub-page opens, the composition count and its
// bounds, composing with and without the coins, selling with its game event, and the grid's order.
#include "package/KivJewelComposeLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEventCenter.h"
#include "Pet/KivJewelGuideLayer.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "shop/KivFortuneBuyCoinLayer.h"

namespace {

using pettest::childOf;

constexpr unsigned kRedChip = 100001;   // rarity 0, three compose into a red stone for 200 coins
constexpr unsigned kRedStone = 100002;  // rarity 1, composes into nothing
constexpr unsigned kSwiftChip = 100101; // rarity 0, composes into nothing

// Opens the page on the packaged jewels and writes down the story events that the page's actions
// cause. The helpers read the page member, so openPage has to come before them.
class KivJewelComposeLayerTest : public pettest::PetScreenFixture {
protected:
    void SetUp() override {
        pettest::PetScreenFixture::SetUp();
        GameEventCenter::Receivers receivers;
        receivers.story = [this](GameEventType type, int param, int count) {
            // Written as type:paramxcount, so two jewels 100002 sold under type 23 read
            // "23:100002x2".
            events.push_back(std::to_string(type) + ":" + std::to_string(param) + "x" + std::to_string(count));
        };
        GameEventCenter::setReceivers(receivers);
    }
    void TearDown() override {
        // The receiver holds this fixture's address, so it has to go before the fixture does; an
        // event sent later would reach a destroyed object.
        GameEventCenter::resetReceivers();
        pettest::PetScreenFixture::TearDown();
    }
    KivJewelComposeLayer* openPage() {
        page = open(KivJewelComposeLayer::layer());
        return page;
    }
    // Shown up to the page: a sub-page's parts count when the sub-page itself is shown.
    bool isShown(const char* name) const { return shown(named(page, name)); }
    // The part's own mark, whichever sub-page is up.
    bool isSet(const char* name) const {
        // A name that is not found also gives false.
        const ox::Node* node = named(page, name);
        return node && node->isVisible();
    }
    // Calls the handler directly with no sender, so it works whether or not the button is shown at
    // that moment.
    void press(void (KivJewelComposeLayer::*button)(ox::Ref*, unsigned int)) {
        (page->*button)(nullptr, ox::ControlEvent::TouchUpInside);
    }

    KivJewelComposeLayer* page = nullptr;
    std::vector<std::string> events;
};

// Three chips are exactly one composition, the smallest stock that opens the compose sub-page
// instead of the attributes.
TEST_F(KivJewelComposeLayerTest, OwningExactlyOneCompositionOpensOnItWithOneAndItsPrice) {
    box->addItem(kRedChip, 3, true);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(page->getSelectedId(), kRedChip);
    EXPECT_TRUE(isShown("compose_content"));
    EXPECT_FALSE(isShown("attr_content"));
    EXPECT_EQ(page->getComposeCount(), 1);
    EXPECT_EQ(label(page, "jewel_count"), "1");
    EXPECT_EQ(label(page, "compose_coin_label"), "200");
    EXPECT_EQ(label(page, "jewel_high-level_label"), "Red stone");
    EXPECT_TRUE(isShown("jewel_compose_btn"));
    EXPECT_FALSE(isSet("unable_compose"));
}

// Seven chips hold two whole compositions with one chip over, so max gives 2 for 2 x 200 = 400
// coins and add cannot go past it. Sub stops at 1. Composing takes six chips and 400 of the 1000
// coins and gives two stones, yet only one host event is sent for the batch, naming the stone and
// not the chip.
TEST_F(KivJewelComposeLayerTest, MaxTakesEveryWholeCompositionAndComposingPaysForThemAll) {
    box->addItem(kRedChip, 7, true);
    setCoins(1000);
    ASSERT_NE(openPage(), nullptr);
    press(&KivJewelComposeLayer::onMax);
    EXPECT_EQ(page->getComposeCount(), 2);
    press(&KivJewelComposeLayer::onAdd);
    EXPECT_EQ(page->getComposeCount(), 2);
    EXPECT_EQ(label(page, "compose_coin_label"), "400");
    press(&KivJewelComposeLayer::onSub);
    press(&KivJewelComposeLayer::onSub);
    EXPECT_EQ(page->getComposeCount(), 1);
    press(&KivJewelComposeLayer::onMax);

    press(&KivJewelComposeLayer::onCompose);
    EXPECT_EQ(box->getItemCount(kRedChip), 1);
    EXPECT_EQ(box->getItemCount(kRedStone), 2);
    EXPECT_EQ(box->getCoin(), 600);
    EXPECT_EQ(hostEvents("composed_jewel"), std::vector<std::string>{
                                                 "\"composed_jewel\" [composed_item_id] [100002]"});
    // The one chip left is too few: the page stays on the chip with nothing to compose.
    EXPECT_EQ(page->getComposeCount(), 0);
    EXPECT_TRUE(isSet("unable_compose"));
    EXPECT_TRUE(isShown("attr_content"));
}

TEST_F(KivJewelComposeLayerTest, ShortOfCoinsTheBuyCoinsPopupOpensAndNothingIsComposed) {
    box->addItem(kRedChip, 3, true);
    // One coin less than a single composition costs.
    setCoins(199);
    ASSERT_NE(openPage(), nullptr);
    press(&KivJewelComposeLayer::onCompose);
    EXPECT_NE(childOf<KivFortuneBuyCoinLayer>(root), nullptr);
    EXPECT_EQ(box->getCoin(), 199);
    EXPECT_EQ(box->getItemCount(kRedChip), 3);
    EXPECT_EQ(box->getItemCount(kRedStone), 0);
    EXPECT_TRUE(hostEvents("composed_jewel").empty());
}

// The stone is added second but listed first, because its rarity of 1 beats the chips' 0. The page
// then selects the first jewel of the grid.
TEST_F(KivJewelComposeLayerTest, TheGridListsRareJewelsFirstAndAJewelWithoutAHigherRankShowsItsAttributes) {
    box->addItem(kSwiftChip, 1, true);
    box->addItem(kRedStone, 1, true);
    box->addItem(kRedChip, 1, true);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(page->getGrid()->itemIdsOfTab(), (std::vector<unsigned>{kRedStone, kSwiftChip, kRedChip}));
    EXPECT_EQ(page->getGrid()->getSlotCount(), 16);
    EXPECT_EQ(page->getSelectedId(), kRedStone);
    EXPECT_TRUE(isSet("cannot_compose_layer"));
    EXPECT_TRUE(isShown("attr_content"));
    EXPECT_EQ(label(page, "attr_name"), "Red stone");

    // The chip does compose into something, so it gets can_compose_layer, but one chip of the
    // three needed leaves the count at 0 and unable_compose on.
    page->onKivScrollViewCtrlItemSelect(kRedChip);
    EXPECT_TRUE(isSet("can_compose_layer"));
    EXPECT_TRUE(isSet("unable_compose"));
    EXPECT_EQ(page->getComposeCount(), 0);
}

// The page is the listener of its sell popup: the popup only holds the count, and
// onItemSellLayerOk does the sale, pays, sends the event and closes the popup.
TEST_F(KivJewelComposeLayerTest, SellingTheLastOfAJewelSelectsTheFirstLeftAndThenTheEmptyPage) {
    box->addItem(kRedStone, 2, true);
    box->addItem(kSwiftChip, 1, true);
    const int coins = box->getCoin();
    ASSERT_NE(openPage(), nullptr);
    ASSERT_EQ(page->getSelectedId(), kRedStone);
    press(&KivJewelComposeLayer::onSell);
    ASSERT_NE(page->getSellLayer(), nullptr);
    page->getSellLayer()->onMax(nullptr, ox::ControlEvent::TouchUpInside);
    page->onItemSellLayerOk();
    EXPECT_EQ(page->getSellLayer(), nullptr);
    // Max chose both stones, which sell for 100 each.
    EXPECT_EQ(box->getCoin(), coins + 200);
    EXPECT_EQ(events, std::vector<std::string>{"23:100002x2"});
    EXPECT_EQ(page->getSelectedId(), kSwiftChip);
    // The page and the grid each report a selection, and both must move on together when the sold
    // jewel is gone.
    EXPECT_EQ(page->getGrid()->getSelectedId(), kSwiftChip);

    // No max this time: the popup starts at 1, which is the only chip owned.
    press(&KivJewelComposeLayer::onSell);
    page->onItemSellLayerOk();
    // 0 means that no jewel is selected.
    EXPECT_EQ(page->getSelectedId(), 0u);
    EXPECT_TRUE(isShown("empty_layer"));
    EXPECT_FALSE(isShown("jewel_layer"));
    // Out of jewels, the page shows where to find more.
    press(&KivJewelComposeLayer::onGetJinshi);
    EXPECT_NE(childOf<KivJewelGuideLayer>(root), nullptr);
}

// The page gets no call of its own here; changes to the box reach it while it is open. The third
// chip completes a composition and raises the count from 0 to 1, and removing all three brings up
// the empty page.
TEST_F(KivJewelComposeLayerTest, AnInventoryChangeElsewhereRefreshesThePage) {
    box->addItem(kRedChip, 2, true);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_TRUE(isSet("unable_compose"));
    box->addItem(kRedChip, 1, true);
    EXPECT_TRUE(isShown("jewel_compose_btn"));
    EXPECT_EQ(page->getComposeCount(), 1);
    box->deleteItem(kRedChip, 3);
    EXPECT_TRUE(isShown("empty_layer"));
}

}  // namespace
