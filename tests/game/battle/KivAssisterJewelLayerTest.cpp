/*
 * Checks the page that fits jewels to an assister: which holes are open, which jewels of the bag
 * are listed for a hole, how fitting and detaching move a jewel between the two, and how the
 * carousel chooses the assister. The fixture fills the bag before a page is opened; a test then
 * presses a hole and reads the listed rows. The bag and the assister's holes together decide that
 * list, so a change to either alters the expected ids.
 */
#include "battle/KivAssisterJewelLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "base/Director.h"
#include "event/TouchDispatcher.h"
#include "game/battle/TeamScreenTestSupport.h"
#include "game/hero/JewelTestSupport.h"
#include "hero/KivJewelItemLayer.h"

namespace {

constexpr unsigned kTouchUpInside = 32;
// The demo jewels in bag order: HP chip and stone, a speed chip, attack chip and stone, a defence chip.
constexpr unsigned kJewels[] = {100001, 100002, 100101, 100201, 100202, 100301};

class KivAssisterJewelLayerTest : public teamtest::TeamScreenFixture {
protected:
    // At level 12 assister 5001 has two open holes, so the tests that keep this level press only
    // holes 0 and 1. One of each jewel means that fitting it empties its cell in the bag.
    void SetUp() override {
        teamtest::TeamScreenFixture::SetUp();
        storyAt(4010103);
        heroAt(12);
        for (unsigned id : kJewels)
            BItemBox::getInstance()->addItem(id, 1, false);
    }

    // Each call points page at the new layer, and the helpers below read only that one. The
    // assister is set before the page is shown.
    KivAssisterJewelLayer* open(unsigned assisterId) {
        page = KivAssisterJewelLayer::layer();
        EXPECT_NE(page, nullptr);
        root->addChild(page);
        page->setAssister(assisterId);
        page->setShowLayer(true);
        return page;
    }
    ox::Node* hole(int i, int tag) const { return jeweltest::holePart(page, i, tag); }
    // Passes the hole's own button as the sender, from which the handler can tell the hole that
    // was pressed.
    void press(int i) { page->onJewel(hole(i, KivAssisterJewelLayer::kHoleButtonTag), kTouchUpInside); }
    std::vector<KivJewelItemLayer*> rows() const { return jeweltest::listedRows(page); }
    std::vector<unsigned> rowIds() const { return jeweltest::listedIds(page); }

    // Null until open() runs; the page hangs under root and is not released by the fixture.
    KivAssisterJewelLayer* page = nullptr;
};

TEST_F(KivAssisterJewelLayerTest, HolesOpenWithTheAssistersLevelOnceItsAffectionAllows) {
    // Holes open from the first onwards at levels of the assister: none at 4, one at 5, two at 12,
    // all six at 30. 5004 has none even at 30, since affection is checked as well.
    struct Case {
        unsigned assister;
        int heroLevel;
        int openHoles;
        bool allLocked;
    } cases[] = {
        {5001, 4, 0, false},  {5001, 5, 1, false}, {5001, 12, 2, false},
        {5001, 30, 6, false}, {5004, 30, 0, true},  // Wren's jewels wait for an affection level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.assister) + " at " + std::to_string(c.heroLevel));
        heroAt(c.heroLevel);
        open(c.assister);
        for (int i = 0; i < KivAssisterJewelLayer::kHoleCount; ++i) {
            const bool open = i < c.openHoles;
            EXPECT_EQ(hole(i, KivAssisterJewelLayer::kHoleLockTag)->isVisible(), !open) << i;
            EXPECT_EQ(hole(i, KivAssisterJewelLayer::kHoleEmptyTag)->isVisible(), open) << i;
        }
        // The sixth hole's lock names the level that opens it, the same 30 at which the fourth
        // case expects six open holes.
        if (c.openHoles < 6) {
            EXPECT_EQ(text(hole(5, KivAssisterJewelLayer::kHoleLockTag)->getChildByTag(1)), "lv 30");
        }
        // lock_node tells of missing affection only. 5001 at level 4 has no open hole either, yet
        // the node stays hidden.
        EXPECT_EQ(shown(named(page, "lock_node")), c.allLocked);
        press(0);
        EXPECT_EQ(page->getSelectedHole(), c.openHoles > 0 ? 0 : -1) << "a locked hole takes no press";
        page->removeFromParent();
    }
}

TEST_F(KivAssisterJewelLayerTest, AnEmptyHoleListsTheJewelsOfOtherKindsByRank) {
    assister(5001)->setJewel(1, 100101);  // speed in the other hole
    open(5001);
    EXPECT_TRUE(shown(named(page, "node_attr")));
    EXPECT_FALSE(hole(0, KivAssisterJewelLayer::kHoleFrameTag)->isVisible());
    press(0);
    EXPECT_TRUE(hole(0, KivAssisterJewelLayer::kHoleFrameTag)->isVisible());
    EXPECT_TRUE(shown(named(page, "node_scrollview")));
    EXPECT_FALSE(shown(named(page, "node_attr")));
    // The bag still holds a 100101, but hole 1 has a jewel of its kind, so it is left out. The two
    // stones of rank 2 come first, then the chips, each group in bag order.
    EXPECT_EQ(rowIds(), (std::vector<unsigned>{100002, 100202, 100001, 100201, 100301}));
    for (const KivJewelItemLayer* row : rows())
        EXPECT_EQ(row->getRoleJewelType(), ROLE_JEWEL_TYPE_ASSISTER);
    // As in the assister list, rows are stacked from the bottom: with five rows the first lies at
    // (5 - 1) * 100 = 400.
    const std::vector<KivJewelItemLayer*> listed = rows();
    for (size_t k = 0; k < listed.size(); ++k)
        EXPECT_FLOAT_EQ(listed[k]->getPositionY(), static_cast<float>(listed.size() - 1 - k) * 100);

    // The filled hole shows its own jewel; a jewel whose last piece is gone is no candidate.
    press(1);
    EXPECT_TRUE(shown(named(page, "node_embed")));
    EXPECT_EQ(text(named(page, "jewel_effect")), "+5 Speed");
    // The bag held a single 100002, so its cell is now empty, and pressing hole 0 again must build
    // the list without it.
    BItemBox::getInstance()->deleteItem(100002, 1);
    press(0);
    EXPECT_EQ(rowIds(), (std::vector<unsigned>{100202, 100001, 100201, 100301}));
}

TEST_F(KivAssisterJewelLayerTest, FittingTakesOneFromTheBagAndDetachingGivesOneBackMarkedNew) {
    open(5001);
    press(0);
    BItemBox* box = BItemBox::getInstance();
    rows().front()->onEquip(nullptr, kTouchUpInside);  // the HP stone, rank 2
    EXPECT_EQ(assister(5001)->getJewel(0).id, 100002u);
    EXPECT_EQ(box->getItemCount(100002), 0);
    EXPECT_TRUE(shown(named(page, "node_embed"))) << "the bag change shows the fitted jewel";
    EXPECT_TRUE(hole(0, KivAssisterJewelLayer::kHoleIconTag)->isVisible());

    page->onDetach(nullptr, kTouchUpInside);
    // An id of 0 marks an empty hole.
    EXPECT_EQ(assister(5001)->getJewel(0).id, 0u);
    EXPECT_EQ(box->getItemCount(100002), 1);
    EXPECT_TRUE(box->isItemNew(100002));
    EXPECT_TRUE(shown(named(page, "node_scrollview")));
    // Back in the bag, as its newest cell: after the other stone of its rank.
    EXPECT_EQ(rowIds(), (std::vector<unsigned>{100202, 100002, 100001, 100101, 100201, 100301}));

    // The other HP jewels are listed again only while no hole holds one.
    rows()[2]->onEquip(nullptr, kTouchUpInside);  // the HP chip
    press(1);
    // Two ids are missing for different reasons: 100001 is in hole 0 and gone from the bag, while
    // 100002 is in the bag but shares the kind of the fitted chip.
    EXPECT_EQ(rowIds(), (std::vector<unsigned>{100202, 100101, 100201, 100301}));
}

TEST_F(KivAssisterJewelLayerTest, TheCarouselSnapsToTheNearestCardAndTheEarlierOfTwo) {
    open(5001);
    KivScrollView* carousel = page->getCarousel();
    const std::vector<ox::Node*> cards = page->getCards();
    ASSERT_EQ(cards.size(), 4u);
    // Card 0 belongs to 5001 and card 1 to 5002, which is not the order of the assister list.
    EXPECT_EQ(page->nearestCard(), 0);
    // Halfway between the first two cards: the earlier one.
    carousel->setContentOffset(carousel->getContentOffset() +
                               ox::Vec2(0, KivAssisterJewelLayer::kCardSpacing / 2));
    EXPECT_EQ(page->nearestCard(), 0);
    // One unit past the middle is enough to change the result, which pins the tie rule to the
    // exact halfway point.
    carousel->setContentOffset(carousel->getContentOffset() + ox::Vec2(0, 1));
    EXPECT_EQ(page->nearestCard(), 1);

    // A drag that ends there makes the second card the page's assister, moved onto the line.
    ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
    // The drag starts in the middle of the visible area, so the touch lands on the carousel.
    const ox::Rect view = carousel->getViewRect();
    const ox::Vec2 start(view.getMidX(), view.getMidY());
    touches->touchDown(0, start);
    touches->touchMove(0, start + ox::Vec2(0, 10));
    touches->touchMove(0, start + ox::Vec2(0, 12));
    touches->touchUp(0, start + ox::Vec2(0, 12));
    // Setting the offset changed only nearestCard(); the page takes over the card's assister when
    // the touch ends.
    EXPECT_EQ(page->getAssister(), assister(5002));
    // Gives the snap time to finish before the card's place is compared with the line.
    frames(30);
    EXPECT_EQ(page->nearestCard(), 1);
    const float line = page->getChildByName("container")->getChildByTag(0)->convertToWorldSpace(ox::Vec2()).y;
    EXPECT_NEAR(cards[1]->getParent()->convertToWorldSpace(cards[1]->getPosition()).y, line, 1);

    // A tap on another card's face chooses it too.
    const ox::Vec2 face = cards[0]->getParent()->convertToWorldSpace(cards[0]->getPosition());
    // Down and up at the same point with no move between them, so it counts as a tap and not as a
    // drag.
    touches->touchDown(0, face);
    touches->touchUp(0, face);
    EXPECT_EQ(page->getAssister(), assister(5001));
}

}  // namespace
