// The equipment scene: its pages by tab, the locked upgrade tab, the slot cells and the tab hints.
#include "hero/KivEquipmentLayer.h"

#include <gtest/gtest.h>

#include "game/hero/EquipTestSupport.h"
#include "kiv/KivTabController.h"
#include "scene/Scene.h"

namespace {

// Opens the whole equipment scene on a slot and a tab, then checks how the screen keeps its pages,
// cells and hints in step. Selecting a tab creates its page on first use, shows it for the
// selected slot and hides the page shown before. Selecting a cell moves the shown page to that
// slot, and a strengthening done on a page has to come back to the cells. A locked tab is refused
// and leaves the current one as it was.
constexpr unsigned kTicket = 30001;

class KivEquipmentLayerTest : public equiptest::EquipFixture {
protected:
    // Returns the layer inside the scene, which the tests talk to directly. It is null when the
    // scene could not be made, so callers assert on it first.
    KivEquipmentLayer* openOn(unsigned slot, int tab) {
        ox::Scene* scene = KivEquipmentLayer::scene(slot, tab);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        root->addChild(scene);
        return pettest::childOf<KivEquipmentLayer>(scene);
    }
    // A cell without a hint node counts as one whose hint is hidden.
    static bool hintShown(const KivEquipmentItem* cell) {
        const ox::Node* hint = named(cell, "hint");
        return hint && hint->isVisible();
    }
};

TEST_F(KivEquipmentLayerTest, EachTabMakesItsPageOnceAndShowsItForTheSelectedSlot) {
    KivEquipmentLayer* screen = openOn(2, KivEquipmentLayer::kAttrTab);
    ASSERT_NE(screen, nullptr);
    KivEquipAttrLayer* attr = screen->getAttrPage();
    ASSERT_NE(attr, nullptr);
    EXPECT_TRUE(attr->isVisible());
    EXPECT_EQ(attr->getEquipmentId(), 2);
    EXPECT_EQ(label(attr, "name"), "Worn cap");
    EXPECT_EQ(label(attr, "level"), "Grade 1");
    EXPECT_EQ(label(attr, "des0"), "Keeps the rain and the spells off.");
    // Rank 1 of the cap adds one attribute.
    EXPECT_TRUE(shown(attr, "attack_node0"));
    EXPECT_FALSE(shown(attr, "attack_node1"));
    EXPECT_TRUE(shown(screen->getCell(2), "selected"));
    EXPECT_FALSE(shown(screen->getCell(1), "selected"));

    screen->onTabSelected(KivEquipmentLayer::kStrengthTab);
    ASSERT_NE(screen->getStrengthPage(), nullptr);
    EXPECT_TRUE(screen->getStrengthPage()->isVisible());
    EXPECT_FALSE(attr->isVisible());
    EXPECT_EQ(screen->getStrengthPage()->getEquipmentId(), 2);

    // Another slot: the shown page follows it.
    screen->onKivEquipmentItemSelect(screen->getCell(4));
    EXPECT_EQ(screen->getSelectedSlot(), 4);
    EXPECT_EQ(screen->getStrengthPage()->getEquipmentId(), 4);
    EXPECT_EQ(label(screen->getStrengthPage(), "streng_curname"), "Worn boots");
    screen->onTabSelected(KivEquipmentLayer::kAttrTab);
    // The same pointer as before: coming back to a tab reuses its page. That page was hidden while
    // the slot changed to 4, so it has to catch up when shown.
    EXPECT_EQ(screen->getAttrPage(), attr);
    EXPECT_EQ(label(attr, "name"), "Worn boots");

    // The jewel page is asked for (it is not part of the game yet) and the tab stays empty.
    screen->onTabSelected(KivEquipmentLayer::kJewelTab);
    EXPECT_TRUE(logged("hero", "KivEquipJewelLayer::layer(listener) not built"));
    EXPECT_EQ(screen->getJewelPage(), nullptr);
    EXPECT_EQ(screen->getCurrentTab(), KivEquipmentLayer::kJewelTab);
}

TEST_F(KivEquipmentLayerTest, TheLockedUpgradeTabMakesNoPage) {
    KivEquipmentLayer* screen = openOn(0, KivEquipmentLayer::kUpgradeTab);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getUpgradePage(), nullptr);
    // The screen was opened straight on the locked tab, so there is no earlier tab to fall back on
    // and none is current.
    EXPECT_EQ(screen->getCurrentTab(), -1);
    EXPECT_TRUE(screen->getTabController()->getLockState(KivEquipmentLayer::kUpgradeTab));

    screen->onTabSelected(KivEquipmentLayer::kStrengthTab);
    EXPECT_TRUE(shown(screen, "tab_lock_node"));
    screen->onTabSelected(KivEquipmentLayer::kUpgradeTab);
    EXPECT_EQ(screen->getCurrentTab(), KivEquipmentLayer::kStrengthTab);

    // The lock is kept in the shared EquipmentManager, not in the screen, so the screen already
    // open accepts the tab at the next selection.
    EquipmentManager::getInstance()->setUpgradeTabLock(false);
    screen->onTabSelected(KivEquipmentLayer::kUpgradeTab);
    ASSERT_NE(screen->getUpgradePage(), nullptr);
    EXPECT_TRUE(screen->getUpgradePage()->isVisible());
    EXPECT_FALSE(shown(screen, "tab_lock_node"));
}

TEST_F(KivEquipmentLayerTest, HintsFollowTheTabAndAStrengtheningRefreshesTheCells) {
    // Exactly the price of one strengthening from rank 1. Every slot qualifies until one of them
    // uses it up.
    setItems(kTicket, 1);
    setCoins(100);
    KivEquipmentLayer* screen = openOn(0, KivEquipmentLayer::kAttrTab);
    ASSERT_NE(screen, nullptr);
    // Every slot could be strengthened, but the attributes tab shows no cell hints.
    for (int slot = 0; slot < KivEquipmentLayer::kSlotCount; ++slot)
        EXPECT_FALSE(hintShown(screen->getCell(slot))) << slot;
    EXPECT_TRUE(shown(screen, "tab_hint_2"));

    screen->onTabSelected(KivEquipmentLayer::kStrengthTab);
    // The hint on a tab goes out once that tab is the current one; the cells then show which slots
    // are meant.
    EXPECT_FALSE(shown(screen, "tab_hint_2"));
    EXPECT_TRUE(hintShown(screen->getCell(3)));
    // The selected cell never shows its hint.
    EXPECT_FALSE(hintShown(screen->getCell(0)));
    EXPECT_FALSE(shown(screen->getCell(0), "icon_bg"));

    // Called on the page, not the screen, so the changed cells below prove that the page's report
    // reaches the scene.
    screen->getStrengthPage()->onStrength(nullptr, 32);
    EXPECT_EQ(equipment(0)->getEquipmentRankInfo().rank, 2);
    EXPECT_TRUE(shown(screen->getCell(0), "icon_bg"));
    // The last ticket went: no slot can be strengthened now.
    EXPECT_FALSE(hintShown(screen->getCell(3)));
    EXPECT_EQ(label(screen->getStrengthPage(), "streng_gaizao_consume"), "x2");
    // The cell's level does not follow the rank: it still reads lv1 with the blade at rank 2.
    EXPECT_EQ(label(screen->getCell(0), "level"), "lv1");
}

TEST_F(KivEquipmentLayerTest, TheCellFrameFollowsTheRank) {
    struct Case {
        int rank;
        const char* frame;
    } cases[] = {{1, nullptr}, {2, "ui_bag_iconbg_000.png"}, {5, "ui_bag_iconbg_003.png"}, {6, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        const char* frame = KivEquipmentItem::frameOfRank(c.rank);
        // A null frame is turned into "none" on both sides, because a std::string must not be
        // built from a null pointer.
        EXPECT_EQ(frame ? std::string(frame) : std::string("none"), c.frame ? c.frame : "none");
    }
}

}  // namespace
