// The level-up purchase: the price of the missing experience, the refusal for a pet at the hero's level, the
// quick buy for a shortfall, and a purchase with its spend, its experience and the popup on the next level.
#include "hero/KivRoleUpgradeLevelLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroDataCenter.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "shop/KivDiamondQuickBuyLayer.h"

namespace {

using Texts = std::vector<std::string>;
using pettest::childOf;

// Counts the upgrade callbacks, so a test can tell a finished purchase (1) from a refusal or a
// shortfall (0).
struct Listener final : KivRoleUpgradeLevelLayerEvent {
    void onKivRoleUpgradeLevelLayerEventUpgrade() override { ++told; }
    int told = 0;
};

class KivRoleUpgradeLevelLayerTest : public pettest::PetScreenFixture {
protected:
    // The popup gets a pointer to the fixture's own listener, so the count starts at 0 in each
    // test. A water id picks the pet by its own instance, not its role id; the hero needs none,
    // hence the default 0.
    KivRoleUpgradeLevelLayer* openFor(UpgradeType type, unsigned waterId = 0) {
        return open(KivRoleUpgradeLevelLayer::layer(&listener, type, waterId));
    }
    // Empties the box before adding, so the balance is exactly the given number whatever the
    // player started with. Both steps go through the ordinary diamond calls, so tests that look at
    // events clear the log afterwards.
    void setDiamonds(int diamonds) {
        box->decDiamond(box->getDiamond(), DEC_DIAMOND_BUY_ITEM);
        box->addDiamond(diamonds, ADD_DIAMOND_DEBUG);
    }
    static BRoleInfo& hero() { return HeroDataCenter::getInstance()->getRoleInfo(); }

    Listener listener;
};

// The coins are cut to a whole number before the division by 1000 is rounded up. 667 points cost
// 1000.5 coins, taken as 1000, so 1 diamond; 668 cost 1002 and already need 2. Rounding up
// straight from 1000.5 would give 2 for 667. Nothing missing costs nothing.
TEST_F(KivRoleUpgradeLevelLayerTest, TheMissingExperienceCostsAThousandCoinsADiamondRoundedUp) {
    // 1.5 coins a point of experience (the packaged "CoinExpRatio").
    const struct Case {
        int missing;
        int diamonds;
    } cases[] = {{0, 0}, {1, 1}, {124, 1}, {666, 1}, {667, 1}, {668, 2}, {2480, 4}, {16364, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        EXPECT_EQ(KivRoleUpgradeLevelLayer::priceOfExp(c.missing), c.diamonds);
    }
}

TEST_F(KivRoleUpgradeLevelLayerTest, ShowsWhoseLevelAndThePriceOfTheRestOfIt) {
    heroAt(20);
    hero().setExp(hero().getTotalExp() + 480);  // 2000 of level 20's 2480 still missing
    KivRoleUpgradeLevelLayer* popup = openFor(UPGRADE_TYPE_HERO);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup, "name"), "Rowan");
    EXPECT_EQ(label(popup, "level"), "20");
    EXPECT_EQ(label(popup, "level_detail"), "20 -> 21");
    EXPECT_EQ(label(popup, "exp_detail"), "2000");
    // 2000 points at 1.5 coins make 3000 coins, exactly 3 diamonds, with no extra one from
    // rounding up.
    EXPECT_EQ(label(popup, "diamond"), "3");

    Pet* pet = addPet(3002, 7);
    pet->rename("Bubbles");
    KivRoleUpgradeLevelLayer* forPet = openFor(UPGRADE_TYPE_PET, static_cast<unsigned>(pet->getWaterId()));
    ASSERT_NE(forPet, nullptr);
    EXPECT_EQ(label(forPet, "name"), "Bubbles");
    EXPECT_EQ(label(forPet, "level_detail"), "7 -> 8");
}

TEST_F(KivRoleUpgradeLevelLayerTest, APetAtTheHerosLevelIsRefusedAndNothingIsSpent) {
    heroAt(5);
    Pet* pet = addPet(3001, 5);
    // Far more than one level costs here, so the refusal can only come from the level rule. Being
    // equal to the hero's level is enough to be refused.
    setDiamonds(50);
    KivRoleUpgradeLevelLayer* popup = openFor(UPGRADE_TYPE_PET, static_cast<unsigned>(pet->getWaterId()));
    ASSERT_NE(popup, nullptr);
    // Cleared after the balance is set and the popup is open, so a "useDiamond" event found below
    // could only come from onOk.
    ox::EventLog::clear();
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(tipsText(popup->getTipsCtrl()), "A pet cannot rise above your own level.");
    EXPECT_EQ(box->getDiamond(), 50);
    EXPECT_EQ(pet->getRoleInfo().getLevel(), 5);
    EXPECT_EQ(listener.told, 0);
    EXPECT_TRUE(hostEvents("useDiamond").empty());
}

TEST_F(KivRoleUpgradeLevelLayerTest, ShortOfDiamondsTheQuickBuyOffersExactlyTheShortfall) {
    heroAt(20);
    setDiamonds(1);
    KivRoleUpgradeLevelLayer* popup = openFor(UPGRADE_TYPE_HERO);
    ASSERT_NE(popup, nullptr);
    // A whole level 20 is missing: 2480 points make 3720 coins, so 4 diamonds. With 1 in the box
    // the quick buy must ask for 3, and the single diamond stays unspent.
    ASSERT_EQ(popup->getNeedDiamond(), 4);
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    KivDiamondQuickBuyLayer* quickBuy = childOf<KivDiamondQuickBuyLayer>(popup);
    ASSERT_NE(quickBuy, nullptr);
    EXPECT_EQ(quickBuy->getNeed(), 3);
    EXPECT_EQ(box->getDiamond(), 1);
    EXPECT_EQ(hero().getLevel(), 20);
    EXPECT_EQ(listener.told, 0);
}

TEST_F(KivRoleUpgradeLevelLayerTest, APurchaseSpendsTheDiamondsAddsTheExperienceAndShowsTheNextLevel) {
    heroAt(10);
    Pet* pet = addPet(3001, 3);
    setDiamonds(20);
    KivRoleUpgradeLevelLayer* popup = openFor(UPGRADE_TYPE_PET, static_cast<unsigned>(pet->getWaterId()));
    ASSERT_NE(popup, nullptr);
    // The price has to be read before onOk, because the popup stays open and prices the following
    // level afterwards.
    const int price = popup->getNeedDiamond();
    ASSERT_GT(price, 0);
    // Forgets any save asked for while setting up, so saveRequested() below speaks for the
    // purchase alone.
    clearSaveRequest();
    ox::EventLog::clear();
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);

    EXPECT_EQ(box->getDiamond(), 20 - price);
    // The level in the event is the hero's 10, not the pet's 3, even though the pet is the one
    // being raised.
    EXPECT_EQ(hostEvents("useDiamond"),
              Texts{"\"useDiamond\" [diamond,level,scene,storyId] [" + std::to_string(price) + ",10,7,0]"});
    EXPECT_EQ(pet->getRoleInfo().getLevel(), 4);
    // Only the missing experience is bought, so the pet lands on the very start of level 4 with
    // nothing left over.
    EXPECT_EQ(pet->getRoleInfo().getExp(), 0);
    EXPECT_EQ(listener.told, 1);
    EXPECT_TRUE(saveRequested());
    EXPECT_EQ(popup->getParent(), root);
    EXPECT_EQ(label(popup, "level_detail"), "4 -> 5");
    EXPECT_EQ(label(popup, "diamond"), std::to_string(popup->getNeedDiamond()));
}

TEST_F(KivRoleUpgradeLevelLayerTest, ReachingLevelSixtyClosesThePopup) {
    heroAt(59);
    setDiamonds(100);
    KivRoleUpgradeLevelLayer* popup = openFor(UPGRADE_TYPE_HERO);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getNeedDiamond(), 25);
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(hero().getLevel(), 60);
    EXPECT_EQ(box->getDiamond(), 75);
    // A null parent means the popup took itself off the stage, while after the pet's purchase
    // above it stayed under root for the next level.
    EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
