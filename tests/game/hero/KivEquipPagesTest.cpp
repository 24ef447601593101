// The strengthening and upgrade pages of the equipment scene over the packaged outfit of the hero.
#include "hero/KivEquipStrengthLayer.h"
#include "hero/KivEquipUpgradeLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "game/hero/EquipTestSupport.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivLackCoinLayer.h"

namespace {

using pettest::childOf;

// Checks what strengthening and upgrading cost, what they change and how the pages react when
// something is missing. The tests set the bag, the coins, the hero's level and the blade of slot 0
// directly, call a page's handler and read back the equipment, the labels and the popups. A failed
// attempt must leave the price unspent and show a guide, a tip or the coin shortage popup instead.
// Changes made directly to the equipment or the hero need another setVisible(true) before the
// labels are read.
constexpr unsigned kTicket = 30001;
constexpr unsigned kIronShard = 60001;

// Implements both event interfaces, so one object serves either page. The separate counters keep a
// report from one page from passing for the other's.
struct Listener final : KivUStrengthLayerEvent, KivUpgradeLayerEvent {
    void onStrengthLayerOk() override { ++strengths; }
    void onUpgradeLayerOk() override { ++upgrades; }
    int strengths = 0;
    int upgrades = 0;
};

class KivEquipPagesTest : public equiptest::EquipFixture {
protected:
    KivEquipStrengthLayer* strengthPage() { return open(KivEquipStrengthLayer::layer(&listener)); }
    KivEquipUpgradeLayer* upgradePage() { return open(KivEquipUpgradeLayer::layer(&listener)); }
    Listener listener;
};

TEST_F(KivEquipPagesTest, TheStrengthPageShowsThisRankBesideTheNext) {
    // Four owned against a price of one, so the two ticket labels cannot be mistaken for each
    // other.
    setItems(kTicket, 4);
    KivEquipStrengthLayer* page = strengthPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shown(page, "node_streng_unmax"));
    EXPECT_TRUE(shown(page, "node_streng_bottom"));
    EXPECT_FALSE(shown(page, "node_streng_max"));
    EXPECT_EQ(label(page, "streng_curname"), "Worn blade");
    // Each rank of this blade adds 8 attack: 8 at rank 1, 16 at rank 2 and 40 at rank 5, the top
    // rank checked below.
    EXPECT_EQ(label(page, "streng_equip_attack0"), "Attack 8");
    EXPECT_EQ(label(page, "streng_next_equip_attack_num0"), "16");
    // Rank 1 adds one attribute only.
    EXPECT_FALSE(shown(page, "node_streng_attack1"));
    EXPECT_EQ(label(page, "streng_gaizao_consume"), "x1");
    EXPECT_EQ(label(page, "streng_consume_money"), "100");
    EXPECT_EQ(label(page, "cur_gaizao"), "4");
    // The owned tickets follow the bag.
    setItems(kTicket, 2);
    // Read without showing the page again: a change in the bag alone must update this label.
    EXPECT_EQ(label(page, "cur_gaizao"), "2");

    // setEquip changes the blade behind the page's back, hence the setVisible(true) that follows.
    // At the top rank the comparison and the price give way to the maximum view.
    equipment(0)->setEquip(21001, 5);
    page->setVisible(true);
    EXPECT_TRUE(shown(page, "node_streng_max"));
    EXPECT_FALSE(shown(page, "node_streng_bottom"));
    EXPECT_FALSE(shown(page, "node_streng_unmax"));
    EXPECT_EQ(label(page, "streng_max_attack0"), "Attack +40");
    EXPECT_EQ(label(page, "streng_max_attack1"), "Critical strike +4");
}

TEST_F(KivEquipPagesTest, StrengtheningPaysOrSendsThePlayerForWhatIsMissing) {
    KivEquipStrengthLayer* page = strengthPage();
    ASSERT_NE(page, nullptr);

    // Neither tickets nor coins: the tickets' guide comes first, nothing is spent.
    setItems(kTicket, 0);
    setCoins(0);
    page->onStrength(nullptr, 32);
    KivItemGuideLayer* guide = childOf<KivItemGuideLayer>(page);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getItemId(), kTicket);
    EXPECT_EQ(equipment(0)->getEquipmentRankInfo().rank, 1);
    // The scene is told even though the rank stayed the same, unlike in the coin shortage below.
    EXPECT_EQ(listener.strengths, 1);
    guide->removeFromParent();

    // Tickets but too few coins: the shortage popup, nothing spent, the scene not told.
    setItems(kTicket, 1);
    setCoins(60);
    page->onStrength(nullptr, 32);
    KivLackCoinLayer* shortage = childOf<KivLackCoinLayer>(page);
    ASSERT_NE(shortage, nullptr);
    // The popup gets the full price of 100, not the 40 coins missing from the 60 owned.
    EXPECT_EQ(shortage->getNeededCoins(), 100);
    EXPECT_EQ(box->getItemCount(kTicket), 1);
    EXPECT_EQ(box->getCoin(), 60);
    EXPECT_EQ(listener.strengths, 1);

    // The diamonds bought the coins: the rank rises at once.
    setCoins(100);
    // The purchase is imitated by setCoins; the callback then carries on with the interrupted
    // strengthening, without a second onStrength. It spends the one ticket and all 100 coins.
    page->onKivLackCoinLayerUse(shortage);
    EXPECT_EQ(equipment(0)->getEquipmentRankInfo().rank, 2);
    EXPECT_EQ(equipment(0)->getEquipmentRankInfo().addAttrParam1, 16);
    EXPECT_EQ(box->getItemCount(kTicket), 0);
    EXPECT_EQ(box->getCoin(), 0);
    EXPECT_EQ(listener.strengths, 2);
    EXPECT_EQ(hostEvents("strength_equipment").size(), 1u);

    // At the top rank nothing happens but the refresh.
    equipment(0)->setEquip(21001, 5);
    // Plenty of both, so only the rank limit can be what stops the attempt.
    setItems(kTicket, 9);
    setCoins(9000);
    page->onStrength(nullptr, 32);
    EXPECT_EQ(equipment(0)->getEquipmentRankInfo().rank, 5);
    EXPECT_EQ(box->getCoin(), 9000);
    EXPECT_EQ(listener.strengths, 3);
}

TEST_F(KivEquipPagesTest, TheUpgradePageShowsTheNextPieceAndTheLevelStillNeeded) {
    KivEquipUpgradeLayer* page = upgradePage();
    ASSERT_NE(page, nullptr);
    page->setVisible(true);
    EXPECT_EQ(label(page, "upgrade_equip_lv"), "Grade 1");
    EXPECT_EQ(label(page, "upgrade_equip_name"), "Worn blade");
    EXPECT_EQ(label(page, "upgrade_next_equip_name"), "Plain blade");
    EXPECT_EQ(label(page, "upgrade_next_equip_lv"), "Grade 2");
    EXPECT_EQ(label(page, "upgrade_ttf_consume"), "150");
    // The hero at level 1 is below the 3 the upgrade needs.
    EXPECT_FALSE(shown(page, "upgrade_btn_upgrade"));
    EXPECT_TRUE(shown(page, "un_upgrade_node"));

    // The page is shown again because the button's state is worked out from the hero's level at
    // that moment. Level 3 itself is enough.
    heroAt(3);
    page->setVisible(true);
    EXPECT_TRUE(shown(page, "upgrade_btn_upgrade"));
    EXPECT_FALSE(shown(page, "un_upgrade_node"));

    // A material cell opens that material's guide.
    auto* cell = dynamic_cast<KivEquipmentCtrl*>(const_cast<ox::Node*>(named(page, "meterial_0")));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(page->onKivEquipmentCtrlSelect(cell));
    KivItemGuideLayer* guide = childOf<KivItemGuideLayer>(page);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getItemId(), kIronShard);

    // 21010 is the blade at its last grade, so there is no next piece to show and the bottom part
    // with the price goes away.
    equipment(0)->setEquip(21010, 1);
    page->setVisible(true);
    EXPECT_TRUE(shown(page, "node_upgrade_max"));
    EXPECT_FALSE(shown(page, "node_upgrade_bottom"));
    EXPECT_EQ(label(page, "upgrade_max_equip_lv"), "Grade 10");
}

TEST_F(KivEquipPagesTest, AnUpgradeChecksMaterialsLevelAndCoinsInThatOrder) {
    KivEquipUpgradeLayer* page = upgradePage();
    ASSERT_NE(page, nullptr);
    // Each row passes one more check than the row before. The first fails all three and must name
    // the materials; the second has the 2 shards but not the level; the third has both and lacks
    // 50 of the 150 coins.
    struct Case {
        const char* what;
        int shards;
        int heroLevel;
        int coins;
        const char* tip;
        bool shortage;
    } cases[] = {
        {"short of materials, and of everything else", 1, 1, 0, "Not enough materials.", false},
        {"the hero too low", 2, 1, 0, "The hero must reach level 3 first.", false},
        {"short of coins", 2, 3, 100, "(none)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the tip of the previous case, so that old text cannot satisfy this one. The coin
        // case relies on it, as it expects no tip at all.
        page->getTipsCtrl()->getLabel()->setVisible(false);
        setItems(kIronShard, c.shards);
        heroAt(c.heroLevel);
        setCoins(c.coins);
        page->setVisible(true);
        page->onUpgrade(nullptr, 32);
        EXPECT_EQ(tipsText(page->getTipsCtrl()), c.tip);
        EXPECT_EQ(childOf<KivLackCoinLayer>(page) != nullptr, c.shortage);
        EXPECT_EQ(equipment(0)->getEquipmentLevelInfo().id, 21001u);
        EXPECT_EQ(box->getItemCount(kIronShard), c.shards);
        EXPECT_EQ(box->getCoin(), c.coins);
    }
    // Three attempts but two reports, in line with the strength page, where a coin shortage is not
    // reported.
    EXPECT_EQ(listener.upgrades, 2);
}

TEST_F(KivEquipPagesTest, AnUpgradeKeepsTheJewelsRestartsTheRankAndGivesTicketsBack) {
    KivEquipUpgradeLayer* page = upgradePage();
    ASSERT_NE(page, nullptr);
    // The amounts leave a remainder that shows the price: 3 shards less 2 leave 1, and 200 coins
    // less 150 leave 50. With no tickets at the start, those found later can only be returned
    // ones.
    equipment(0)->setEquip(21001, 3);
    equipment(0)->setJewel(0, 100001);
    setItems(kIronShard, 3);
    setItems(kTicket, 0);
    heroAt(3);
    setCoins(200);
    page->setVisible(true);
    page->onUpgrade(nullptr, 32);

    EXPECT_EQ(equipment(0)->getEquipmentLevelInfo().id, 21002u);
    EXPECT_EQ(equipment(0)->getEquipmentRankInfo().rank, 1);
    EXPECT_EQ(equipment(0)->getJewel(0).id, 100001u);
    EXPECT_EQ(box->getItemCount(kIronShard), 1);
    EXPECT_EQ(box->getCoin(), 50);
    // Rank 3 gives back the three tickets spent on the way.
    EXPECT_EQ(page->getGivebackTickets(), 3);
    EXPECT_EQ(box->getItemCount(kTicket), 3);
    EXPECT_EQ(listener.upgrades, 1);
    EXPECT_EQ(hostEvents("upgrade_equipment").size(), 1u);
    KivGetItemsCtrl* popup = childOf<KivGetItemsCtrl>(page);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitle()->getString(), "Upgraded to Grade 2!");
    EXPECT_EQ(popup->getListener(), page);

    // The first popup has to go, or childOf would find it again instead of the second. Its
    // listener is the page, whose onTipsClose() opens the ticket popup; that one has no listener,
    // so the chain ends there.
    popup->removeFromParent();
    page->onTipsClose();
    KivGetItemsCtrl* tickets = childOf<KivGetItemsCtrl>(page);
    ASSERT_NE(tickets, nullptr);
    EXPECT_EQ(tickets->getTitle()->getString(), "3 strengthening tickets returned");
    EXPECT_EQ(tickets->getListener(), nullptr);
}

}  // namespace
