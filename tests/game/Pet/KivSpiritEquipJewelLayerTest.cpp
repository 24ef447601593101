// The spirit jewel page: which pets it lists, the slots by the spirit's level, the jewels offered, fitting,
// taking out and choosing another spirit.
#include "Pet/KivSpiritEquipJewelLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "Pet.h"
#include "event/Touch.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "game/hero/JewelTestSupport.h"
#include "controls/ControlButton.h"
#include "hero/KivJewelItemLayer.h"

namespace {

constexpr unsigned kTouchUpInside = 32;
constexpr unsigned kRedChip = 100001;    // HP, rank 1
constexpr unsigned kRubyStone = 100003;  // HP, rank 3
constexpr unsigned kFangChip = 100201;   // attack, rank 1
constexpr unsigned kGarnet = 100008;     // attack, rank 3
constexpr unsigned kBarkChip = 100301;   // defence, rank 1

class KivSpiritEquipJewelLayerTest : public pettest::PetScreenFixture {
protected:
    // The index is a position in the player's pet list; -1 leaves the choice to the page. The page
    // pointer is replaced at each call, so the helpers below act on the one opened last.
    KivSpiritEquipJewelLayer* openOn(int petIndex) {
        page = open(KivSpiritEquipJewelLayer::layer(petIndex));
        return page;
    }
    ox::Node* slot(int i, int tag) const { return jeweltest::holePart(page, i, tag); }
    // The sender is what tells the page which slot was pressed, so the slot's own button is
    // passed.
    void press(int i) { page->onJewel(slot(i, jewelui::kHoleButtonTag), kTouchUpInside); }

    KivSpiritEquipJewelLayer* page = nullptr;
};

TEST_F(KivSpiritEquipJewelLayerTest, OnlySpiritsOfFiveStarsAndMoreAreListed) {
    addPet(3001, 10);  // a plain pet
    KivSpiritEquipJewelLayer* none = openOn(-1);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(shown(named(none, "no_jewable_spirit_layer")));
    EXPECT_FALSE(shown(named(none, "has_jewable_spirit_layer")));
    EXPECT_TRUE(page->getCards().empty());

    // The plain pet holds index 0, so the spirits follow at 1 and 2. The selected value is a pet
    // index, not a card position: the first card gives 1.
    addPet(3101, 12);  // index 1
    addPet(3102, 30);  // index 2
    openOn(-1);
    EXPECT_TRUE(shown(named(page, "has_jewable_spirit_layer")));
    EXPECT_EQ(page->getCards().size(), 2u);
    EXPECT_EQ(page->getSelectedSpirit(), 1);
    EXPECT_TRUE(shown(named(page, "node_attr")));
    EXPECT_EQ(text(page->getCards()[0]->getChildByTag(0)->getChildByTag(0)->getChildByTag(2)), "lv12");
}

TEST_F(KivSpiritEquipJewelLayerTest, SlotsOpenWithTheSpiritsLevelAndLaterOnesCannotBeChosen) {
    addPet(3101, 12);
    openOn(0);
    // At level 12 slots 0 and 1 are open.
    for (int i = 0; i < jewelui::kHoleCount; ++i)
        EXPECT_EQ(slot(i, jewelui::kHoleLockTag)->isVisible(), i >= 2) << i;
    const char* levels[] = {"lv15", "lv20", "lv25", "lv30"};
    // The lock labels rise by five from slot 2 on: slot 4 reads entry 2, lv25. The array has four
    // entries, so more than six slots would read past it.
    for (int i = 2; i < jewelui::kHoleCount; ++i)
        EXPECT_EQ(text(slot(i, jewelui::kHoleLockTag)->getChildByTag(jewelui::kHoleLockLevelTag)), levels[i - 2]);
    // Slot 3 is locked, so the press leaves the choice at -1.
    press(3);
    EXPECT_EQ(page->getSelectedSlot(), -1);
    press(1);
    EXPECT_EQ(page->getSelectedSlot(), 1);
    EXPECT_TRUE(slot(1, jewelui::kHoleFrameTag)->isVisible());
}

TEST_F(KivSpiritEquipJewelLayerTest, TheListLeavesOutKindsTheSpiritWearsAndFittingTakesFromTheBag) {
    Pet* spirit = addPet(3101, 12);
    for (unsigned id : {kRedChip, kFangChip, kBarkChip, kGarnet})
        box->addItem(id, 1, false);
    // The worn stone gives HP, which rules out the red chip in the bag because it is of the same
    // kind, whatever its rank.
    spirit->setJewel(0, kRubyStone);
    openOn(0);
    press(1);
    EXPECT_TRUE(shown(named(page, "node_scrollview")));
    // The rank 3 jewel comes before the two of rank 1, although its id is lower than theirs.
    EXPECT_EQ(page->getCandidates(), (std::vector<unsigned>{kGarnet, kFangChip, kBarkChip}));
    const std::vector<KivJewelItemLayer*> rows = jeweltest::listedRows(page);
    ASSERT_EQ(rows.size(), 3u);
    // Three rows of 110 put the first at 330 - 100 = 230.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 3 * 110 - 100);
    EXPECT_EQ(rows[0]->getRoleJewelType(), ROLE_JEWEL_TYPE_SPIRIT);

    // The row's button identifies the jewel, and it goes into the slot chosen by the earlier
    // press. The bag held one, so its count falls to 0.
    page->onEquipJewel(rows[0]->getEquipButton(), kTouchUpInside);
    EXPECT_EQ(spirit->getJewel(1).id, kGarnet);
    EXPECT_EQ(box->getItemCount(kGarnet), 0);
    EXPECT_TRUE(shown(named(page, "node_embed")));
    EXPECT_EQ(text(named(page, "jewel_name")), "Garnet stone");
    EXPECT_EQ(text(named(page, "jewel_effect")), "+48 Attack");

    // Works on the chosen slot and needs no sender. The jewel returns to the bag, and the list of
    // candidates takes the place of the fitted jewel's panel.
    page->onDetach(nullptr, kTouchUpInside);
    EXPECT_EQ(spirit->getJewel(1).id, 0u);
    EXPECT_EQ(box->getItemCount(kGarnet), 1);
    EXPECT_TRUE(shown(named(page, "node_scrollview")));

    // Every bag jewel shares a kind with a worn one: the list is empty.
    spirit->setJewel(1, kFangChip);
    box->deleteItem(kGarnet, 1);
    // The red chip is now the one jewel left of those added, and the ruby stone in slot 0 is of
    // its kind.
    box->deleteItem(kFangChip, 1);
    spirit->setJewel(2, 0);
    box->deleteItem(kBarkChip, 1);
    // The jewels were changed on the pet directly, so the page is asked to work out its candidates
    // again.
    page->updateJewelInfo();
    EXPECT_TRUE(page->getCandidates().empty());
}

TEST_F(KivSpiritEquipJewelLayerTest, ChoosingAnotherSpiritClearsTheSlot) {
    addPet(3101, 12);
    addPet(3102, 30);
    openOn(0);
    press(0);
    ASSERT_EQ(page->getSelectedSlot(), 0);
    // A tap in the middle of the other spirit's card.
    ox::Node* face = page->getCards()[1]->getChildByTag(0);
    const ox::Size size = face->getContentSize();
    // The card's middle is turned into world coordinates because a touch carries a position on the
    // screen, not one within the card.
    const ox::Vec2 centre = face->convertToWorldSpace(ox::Vec2(size.width / 2, size.height / 2));
    ox::Touch* touch = ox::Touch::create(0, centre);
    // The page must claim the touch here for the lift to count as a tap.
    ASSERT_TRUE(page->onTouchBegan(touch));
    page->onTouchEnded(touch);
    // Both pets are spirits, so here the pet index and the card position are the same.
    EXPECT_EQ(page->getSelectedSpirit(), 1);
    EXPECT_EQ(page->getSelectedSlot(), -1);
    EXPECT_TRUE(shown(named(page, "node_attr")));
    EXPECT_TRUE(logged("jewel", "page shows spirit 1"));
}

}  // namespace
