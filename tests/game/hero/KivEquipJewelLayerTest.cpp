// The equipment scene's jewel page: the holes by hero level, the jewels offered for an empty hole, fitting
// and taking out, the bonus panel and the scene it tells.
#include "hero/KivEquipJewelLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pet/KivJewelGuideLayer.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "game/hero/EquipTestSupport.h"
#include "hero/KivJewelAttrItemLayer.h"
#include "game/hero/JewelTestSupport.h"
#include "hero/KivJewelItemLayer.h"

namespace {

// Drives the jewel page through its own touch handlers and checks what the nodes, the equipment,
// the bag and the listener hold afterwards. Every test works on slot 0 and reaches the page
// through open(), which leaves it in the fixture for the other helpers. Pressing an open hole
// selects it, and its content decides what appears: the candidate list for an empty hole, the
// fitted jewel for a filled one. Fitting goes through a row of that list, taking out through the
// page itself, and both must reach the listener.
constexpr unsigned kTouchUpInside = 32;
constexpr unsigned kRedChip = 100001;     // HP, rank 1
constexpr unsigned kRedStone = 100002;    // HP, rank 2
constexpr unsigned kRubyStone = 100003;   // HP +300, rank 3
constexpr unsigned kFangChip = 100201;    // attack, rank 1
constexpr unsigned kGarnet = 100008;      // attack, rank 3
constexpr unsigned kGarnetCrown = 100010;  // attack, rank 5
constexpr unsigned kBarkChip = 100301;    // defence, rank 1

// Takes the place of the equipment scene. Tests read the counter around an action, so a missing or
// a doubled report shows up as a wrong number.
struct SceneListener final : KivJewelLayerEvent {
    void onJewelLayerOk() override { ++calls; }
    int calls = 0;
};

class KivEquipJewelLayerTest : public equiptest::EquipFixture {
protected:
    void SetUp() override {
        equiptest::EquipFixture::SetUp();
        heroAt(10);  // holes 0 to 2 of the blade open
    }

    // The slot is set before the page is shown, because showing it is what fills the nodes from
    // the equipment. Each call replaces the stored page, so hole(), press() and rows() refer to
    // the one opened last.
    KivEquipJewelLayer* open(unsigned slot) {
        page = KivEquipJewelLayer::layer(&listener);
        EXPECT_NE(page, nullptr);
        root->addChild(page);
        page->setEquipmentId(slot);
        page->setVisible(true);
        return page;
    }
    ox::Node* hole(int i, int tag) const { return jeweltest::holePart(page, i, tag); }
    // onJewel learns which hole is meant only from the sender, so the hole's own button has to be
    // passed, not the hole node.
    void press(int i) { page->onJewel(hole(i, jewelui::kHoleButtonTag), kTouchUpInside); }
    std::vector<KivJewelItemLayer*> rows() const { return jeweltest::listedRows(page); }
    std::vector<unsigned> rowIds() const { return jeweltest::listedIds(page); }

    SceneListener listener;
    // Kept as a plain pointer while the page hangs under root. After removeFromParent() it may not
    // be used until open() sets it again, unless the test retained the page first.
    KivEquipJewelLayer* page = nullptr;
};

TEST_F(KivEquipJewelLayerTest, HolesOpenWithTheHerosLevelAndALockedHoleTakesNoPress) {
    struct Case {
        int heroLevel;
        // openHoles is a count, so the holes with a smaller index are open: at level 19 it is 3,
        // which opens holes 0, 1 and 2 and leaves 3 to 5 locked.
        int openHoles;
    } cases[] = {{1, 1}, {5, 2}, {19, 3}, {40, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroLevel);
        heroAt(c.heroLevel);
        open(0);
        for (int i = 0; i < jewelui::kHoleCount; ++i) {
            const bool opened = i < c.openHoles;
            EXPECT_EQ(hole(i, jewelui::kHoleLockTag)->isVisible(), !opened) << i;
            EXPECT_EQ(hole(i, jewelui::kHoleEmptyTag)->isVisible(), opened) << i;
        }
        if (c.openHoles < 6) {
            EXPECT_EQ(text(hole(5, jewelui::kHoleLockTag)->getChildByTag(jewelui::kHoleLockLevelTag)), "lv 40");
        }
        // While hole 5 is locked, pressing it must leave the selection at -1. At level 40 no
        // locked hole remains, so hole 0 is pressed and has to become selected.
        press(c.openHoles < 6 ? 5 : 0);
        EXPECT_EQ(page->getSelectedHole(), c.openHoles < 6 ? -1 : 0);
        page->removeFromParent();
    }
}

TEST_F(KivEquipJewelLayerTest, AnEquipmentWithoutJewelsShowsZeroBonusAndTheFittedOnesAddUp) {
    open(0);
    EXPECT_TRUE(shown(page, "node_attr"));
    EXPECT_FALSE(shown(page, "node_embed"));
    EXPECT_FALSE(shown(page, "jewel_dh"));
    for (const char* name : {"hp", "physics_attack", "speed", "earth_defence"})
        EXPECT_EQ(label(page, name), "0") << name;
    // The jewels are written straight into the equipment, so the page is shown again to read them:
    // the ruby brings the 300 HP, the garnet the 48 attack.
    equipment(0)->setJewel(0, kRubyStone);
    equipment(0)->setJewel(1, kGarnet);
    page->setVisible(true);
    EXPECT_EQ(label(page, "hp"), "300");
    EXPECT_EQ(label(page, "physics_attack"), "48");
    EXPECT_TRUE(hole(0, jewelui::kHoleIconTag)->isVisible());
    EXPECT_FALSE(hole(2, jewelui::kHoleIconTag)->isVisible());
}

TEST_F(KivEquipJewelLayerTest, AnEmptyHoleListsTheJewelsOfOtherKindsByRank) {
    for (unsigned id : {kRedChip, kRedStone, kFangChip, kGarnet, kBarkChip, kGarnetCrown})
        setItems(id, 1);
    equipment(0)->setJewel(2, kRubyStone);
    open(0);
    press(0);
    EXPECT_TRUE(hole(0, jewelui::kHoleFrameTag)->isVisible());
    EXPECT_TRUE(shown(page, "node_scrollview"));
    EXPECT_FALSE(shown(page, "node_attr"));
    EXPECT_FALSE(shown(page, "empty_layer"));
    // Neither HP jewel: hole 2 holds one; equal ranks keep the bag's order.
    EXPECT_EQ(rowIds(), (std::vector<unsigned>{kGarnetCrown, kGarnet, kFangChip, kBarkChip}));
    const std::vector<KivJewelItemLayer*> listed = rows();
    // Rows are 100 apart and counted from the bottom, so the first of four lies at 300 and the
    // last at 0.
    for (size_t k = 0; k < listed.size(); ++k)
        EXPECT_FLOAT_EQ(listed[k]->getPositionY(), static_cast<float>(listed.size() - 1 - k) * 100);

    // The filled hole shows its jewel; taking it out lists it at once beside the other HP jewels.
    press(2);
    EXPECT_TRUE(shown(page, "node_embed"));
    EXPECT_EQ(label(page, "jewel_name"), "Ruby stone");
    EXPECT_EQ(label(page, "jewel_effect"), "+300 HP");
    // Earlier steps may have reported already, so only the rise after the removal counts.
    const int told = listener.calls;
    page->onDetach(nullptr, kTouchUpInside);
    EXPECT_EQ(equipment(0)->getJewel(2).id, 0u);
    EXPECT_EQ(box->getItemCount(kRubyStone), 1);
    EXPECT_GT(listener.calls, told);
    // The hole stays selected after losing its jewel, which is why the list can replace the
    // jewel's details without another press.
    EXPECT_EQ(page->getSelectedHole(), 2);
    EXPECT_TRUE(shown(page, "node_scrollview"));
    const std::vector<unsigned> ids = rowIds();
    for (unsigned id : {kRedChip, kRedStone, kRubyStone})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;

    // A jewel whose last piece is gone is no candidate; with none left the empty note shows.
    for (unsigned id : {kRedChip, kRedStone, kFangChip, kGarnet, kBarkChip, kGarnetCrown, kRubyStone})
        setItems(id, 0);
    EXPECT_TRUE(rowIds().empty());
    EXPECT_TRUE(shown(page, "empty_layer"));
}

TEST_F(KivEquipJewelLayerTest, FittingFromTheListShowsTheJewelAndTellsTheScene) {
    // Two pieces, so that one is left in the bag to prove that fitting takes exactly one.
    setItems(kFangChip, 2);
    open(0);
    press(1);
    ASSERT_EQ(rowIds(), (std::vector<unsigned>{kFangChip}));
    rows().front()->onEquip(nullptr, kTouchUpInside);
    EXPECT_EQ(equipment(0)->getJewel(1).id, kFangChip);
    EXPECT_EQ(box->getItemCount(kFangChip), 1);
    // Fitting changes both the equipment and the bag, yet the scene is told once.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(shown(page, "node_embed"));
    EXPECT_EQ(label(page, "jewel_name"), "Fang chip");
    EXPECT_TRUE(hole(1, jewelui::kHoleIconTag)->isVisible());

    // Hidden, the page ignores the inventory.
    page->setVisible(false);
    setItems(kFangChip, 0);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(KivEquipJewelLayerTest, TheBagButtonWaitsUntilThePlayerComesBackAndTheShopOpensTheJewelSources) {
    open(0);
    auto* bag = dynamic_cast<ox::ControlButton*>(const_cast<ox::Node*>(named(page, "equip_jewel_bag_btn")));
    ASSERT_NE(bag, nullptr);
    page->onBag(bag, kTouchUpInside);
    EXPECT_FALSE(bag->isEnabled());
    EXPECT_TRUE(logged("hero", "bag on tab 5"));
    // Off the stage and back, as when the bag scene is popped.
    page->retain();
    page->removeFromParent();
    root->addChild(page);
    page->release();
    EXPECT_TRUE(bag->isEnabled());
    // The jewel sources open over the running scene.
    page->onShop(nullptr, kTouchUpInside);
    // The guide is looked up under root and not under the page, since it is laid over the whole
    // scene at its own z-order.
    const KivJewelGuideLayer* guide = pettest::childOf<KivJewelGuideLayer>(root);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getZOrder(), KivEquipJewelLayer::kJewelGuideZOrder);
}

}  // namespace
