// The item source guide over the packaged tables (no game scene, so every level counts as locked), and the
// material panel.
#include "hero/KivItemGuideLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/MonsterTeamDb.h"
#include "controls/ControlButton.h"
#include "descompose/KivDescomposeMainLayer.h"
#include "game/GameTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "hero/KivMeterialLayer.h"
#include "level/LevelDb.h"
#include "scenery/SceneryManager.h"
#include "shop/KivItemQuickBuyLayer.h"

namespace {

using pettest::childOf;

// Takes the callbacks of both the guide and the material panel and keeps them as counts, plus the
// last material id passed on, so that a test can also see that nobody was told.
struct Listener final : KivItemGuideLayerEvent, KivMeterialLayerEvent {
    void onMeterialGuideLayerCancel() override { ++cancels; }
    void onMeterialLayerEquip(unsigned materialId) override { equipped = materialId; }
    void onMeterialLayerCancel() override { ++panelCancels; }
    void onMeterialLayerGuide() override { ++guides; }
    int cancels = 0;
    unsigned equipped = 0;
    int panelCancels = 0;
    int guides = 0;
};

class KivItemGuideLayerTest : public pettest::PetScreenFixture {
protected:
    void SetUp() override {
        pettest::PetScreenFixture::SetUp();
        // These tables are created after the base fixture is up and deleted in reverse order
        // before it goes down.
        LevelDb::createInstance();
        SceneryManager::createInstance();
    }
    void TearDown() override {
        SceneryManager::deleteInstance();
        LevelDb::deleteInstance();
        pettest::PetScreenFixture::TearDown();
    }
    // Opens a guide that reports to this fixture's listener. offerShop says whether a shop row may
    // appear at all.
    KivItemGuideLayer* guideFor(unsigned itemId, bool offerShop) {
        return open(KivItemGuideLayer::layer(itemId, &listener, offerShop));
    }
    static ox::ControlButton* goOf(const KivItemGuideLayer* guide, int row) { return guide->getRow(row).go; }

    Listener listener;
};

TEST_F(KivItemGuideLayerTest, SourcesComeInTheirOrderAndLockedOnesAreGreyed) {
    struct Case {
        unsigned item;
        bool offerShop;
        const char* rows;
    } cases[] = {
        // Sold in the shop and for diamonds, dropped in level 102, found in the scenery stage.
        {60001, true, "shop, buy, level 102 (locked), map 10901 (locked)"},
        {60001, false, "buy, level 102 (locked), map 10901 (locked)"},
        // The spirit stone always has the exchange, after the shop and purchase rows.
        {19001, true, "exchange, level 101 (locked), map 10901 (locked)"},
        // The duel of Captain Vey, not beaten yet, gives it.
        {70004, false, "buy, duel 2002 (locked)"},
        {90001, true, "no source"},
    };
    // A row needs both its source and its permission: 60001 loses the shop row when the shop isn't
    // offered, and 19001 has none even when it is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        KivItemGuideLayer* guide = guideFor(c.item, c.offerShop);
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->describeRows(), c.rows);
        // The guide has a fixed set of rows, and those past the used count must be hidden. For
        // 70004 with its two sources the check starts at row 2.
        for (int i = guide->getRowCount(); i < KivItemGuideLayer::kRowCount; ++i)
            EXPECT_FALSE(guide->getRow(i).holder->isVisible());
        guide->removeFromParent();
    }

    KivItemGuideLayer* guide = guideFor(19001, true);
    EXPECT_EQ(label(guide, "name"), "Glowing herb");
    EXPECT_EQ(label(guide, "guide_text_0"), "Exchange pets and pieces for it");
    EXPECT_EQ(label(guide, "guide_text_1"), "Story: Mossy Path");
    EXPECT_EQ(label(guide, "guide_text_2"), "Scenery-Cloud Heights");
    EXPECT_FALSE(guide->getRow(0).lock->isVisible());
    EXPECT_TRUE(guide->getRow(1).lock->isVisible());
    // The label of a locked row is drawn in a grey of 166 in all three channels, next to its
    // visible lock.
    const ox::Color3B grey = guide->getRow(1).label->getColor();
    EXPECT_EQ(grey.r, 166);
    EXPECT_EQ(grey.g, 166);
    EXPECT_EQ(grey.b, 166);
    EXPECT_TRUE(logged("hero", "item guide for 19001: exchange, level 101 (locked), map 10901 (locked)"));

    KivItemGuideLayer* duel = guideFor(70004, false);
    // The purchase takes row 0, so the duel's text stands in row 1.
    EXPECT_EQ(label(duel, "guide_text_1"), "Duel-Captain Vey");
}

TEST_F(KivItemGuideLayerTest, AtMostFourRowsTheLaterSourcesCutFirst) {
    // Three more teams now give item 19001. With the exchange, levels 101 to 104 and the scenery
    // map there are six sources for four rows, so level 104 and the map fall away.
    gametest::makeDbRows(writablePath("data.db"),
                         "INSERT INTO monster_team VALUES"
                         " (102, 10201, 7, 4001, 0, 0, 0, 40011, 0, 0, 0, 0, 0, '10#19001#1#0', '0'),"
                         " (103, 10301, 7, 4001, 0, 0, 0, 40011, 0, 0, 0, 0, 0, '10#19001#1#0', '0'),"
                         " (104, 10401, 7, 4001, 0, 0, 0, 40011, 0, 0, 0, 0, 0, '10#19001#1#0', '0');");
    // The table object is built again so that it reads the rows just added.
    MonsterTeamDb::deleteInstance();
    MonsterTeamDb::createInstance();
    KivItemGuideLayer* guide = guideFor(19001, true);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->describeRows(), "exchange, level 101 (locked), level 102 (locked), level 103 (locked)");
}

TEST_F(KivItemGuideLayerTest, GoOpensThePopupOrSaysWhyNotAndCancelAloneTellsTheOpener) {
    KivItemGuideLayer* guide = guideFor(60001, false);
    ASSERT_NE(guide, nullptr);
    // A locked level stays put and says so.
    guide->onGo(goOf(guide, 1), 32);
    EXPECT_EQ(tipsText(guide->getTipsCtrl()), "That place is not open yet.");
    EXPECT_EQ(guide->getParent(), root);
    EXPECT_TRUE(goOf(guide, 1)->isEnabled());

    // The purchase row opens the quick buy over the running scene and the guide goes, telling nobody.
    guide->onGo(goOf(guide, 0), 32);
    EXPECT_EQ(guide->getParent(), nullptr);
    KivItemQuickBuyLayer* buy = childOf<KivItemQuickBuyLayer>(root);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getZOrder(), KivItemGuideLayer::kPopupZOrder);
    // The guide closed because its row was followed, which must not reach the opener as a cancel.
    EXPECT_EQ(listener.cancels, 0);

    KivItemGuideLayer* herb = guideFor(19001, false);
    // Row 0 of 19001 is the exchange, which opens the decompose screen and closes the guide like
    // the purchase row does.
    herb->onGo(goOf(herb, 0), 32);
    EXPECT_NE(childOf<KivDescomposeMainLayer>(root), nullptr);
    EXPECT_EQ(herb->getParent(), nullptr);

    KivItemGuideLayer* cancelled = guideFor(19001, false);
    // Here the guide closes without a destination, and this is the one way of closing in this test
    // that the listener hears of.
    cancelled->onCancel(nullptr, 32);
    EXPECT_EQ(listener.cancels, 1);
    EXPECT_EQ(cancelled->getParent(), nullptr);
}

TEST_F(KivItemGuideLayerTest, TheMaterialPanelShowsTheItemAndPassesItsButtonsOn) {
    box->addItem(60001, 3, false);
    KivMeterialLayer* panel = open(KivMeterialLayer::layer(60001, &listener));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(label(panel, "name"), "Iron shard");
    EXPECT_EQ(label(panel, "has"), "Owned: 3");
    // For a plain material the panel hides its equip, compose and ok controls and leaves the guide
    // button.
    for (const char* hidden : {"equip_btn", "compose_btn", "ok_btn", "compose_container"})
        EXPECT_FALSE(named(panel, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(named(panel, "guide_btn")->isVisible());

    box->addItem(60001, 2, false);
    // Hiding and showing the panel makes it read the bag again: the 3 from before and the 2 new
    // ones give 5.
    panel->setVisible(false);
    panel->setVisible(true);
    EXPECT_EQ(label(panel, "has"), "Owned: 5");

    // The panel passes its buttons on to the listener. Equip carries the material id, guide and
    // cancel carry nothing.
    panel->onEquip(nullptr, 32);
    panel->onGuide(nullptr, 32);
    panel->onCancel(nullptr, 32);
    EXPECT_EQ(listener.equipped, 60001u);
    EXPECT_EQ(listener.guides, 1);
    EXPECT_EQ(listener.panelCancels, 1);
    EXPECT_EQ(panel->getMeterialId(), 60001u);
}

}  // namespace
