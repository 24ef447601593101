/*
 * Checks the popup shown when the player lacks coins: it trades one diamond for each started
 * thousand of missing coins, or leads on to a diamond purchase when there are too few diamonds.
 * The tests set both balances first, open the popup for a price and call its button handlers
 * directly. Labels, visible buttons, balances and the listener's record then show what happened.
 */
#include "kiv/KivLackCoinLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kiv/KivToolkitTestSupport.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "shop/KivDiamondQuickBuyLayer.h"

namespace {

// Keeps the tag of each popup that reports a use, in order, so a test sees both which one called
// and how often. The tag is copied during the callback because the popup leaves its scene in the
// same onUse.
struct Used final : KivLackCoinLayerEvent {
    void onKivLackCoinLayerUse(KivLackCoinLayer* layer) override { tags.push_back(layer->getCustomData()); }
    std::vector<int> tags;
};

class KivLackCoinLayerTest : public toolkittest::ToolkitFixture {
protected:
    void setBalances(int coins, int diamonds) {
        // The whole balance is spent before the new amount is added, so the result is exact
        // whatever the previous case left behind.
        box->decCoin(box->getCoin(), DEC_COIN_COIN_SHOP_BUY);
        box->decDiamond(box->getDiamond(), DEC_DIAMOND_BUY_ITEM);
        box->addCoin(coins, ADD_COIN_DEBUG);
        box->addDiamond(diamonds, ADD_DIAMOND_DEBUG);
    }

    KivLackCoinLayer* openPopup(int needed, KivLackCoinLayerEvent* listener = nullptr) {
        KivLackCoinLayer* popup = KivLackCoinLayer::layer(needed, listener);
        if (popup)
            scene->addChild(popup);
        return popup;
    }

    static std::string label(KivLackCoinLayer* popup, const char* name) {
        auto* shown = dynamic_cast<ox::LabelTTF*>(popup->getChildByName(name));
        // A missing label, or a node of another type, gives "(none)", so the comparison fails with
        // a readable text and not with a crash.
        return shown ? shown->getString() : "(none)";
    }
    static bool shown(KivLackCoinLayer* popup, const char* name) {
        ox::Node* node = popup->getChildByName(name);
        return node && node->isVisible();
    }
};

TEST_F(KivLackCoinLayerTest, OffersOneDiamondPerThousandCoinsMissingRoundedUp) {
    EXPECT_EQ(KivLackCoinLayer::diamondsForShortfall(-5), 0);
    EXPECT_EQ(KivLackCoinLayer::diamondsForShortfall(0), 0);
    EXPECT_EQ(KivLackCoinLayer::diamondsForShortfall(1), 1);
    EXPECT_EQ(KivLackCoinLayer::diamondsForShortfall(1000), 1);
    EXPECT_EQ(KivLackCoinLayer::diamondsForShortfall(1001), 2);

    // Taking 2999 coins: 5000 - 2999 = 2001 are missing, which rounds up to 3 diamonds for 3000
    // coins, so 2 diamonds show the buy button and 3 the use button. With 6000 coins the shortfall
    // is shown as -1000, the price is 0, and even no diamonds are enough.
    const struct Case {
        int needed, coins, diamonds;
        const char *lack, *useDiamond, *buyCoin;
        bool useShown;
    } cases[] = {
        {5000, 4200, 0, "800", "1", "1000", false}, {5000, 4200, 1, "800", "1", "1000", true},
        {5000, 4200, 9, "800", "1", "1000", true},  {5000, 2999, 2, "2001", "3", "3000", false},
        {5000, 2999, 3, "2001", "3", "3000", true}, {5000, 6000, 0, "-1000", "0", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.diamonds) + " diamonds");
        setBalances(c.coins, c.diamonds);
        KivLackCoinLayer* popup = openPopup(c.needed);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(label(popup, "lack_coin"), c.lack);
        EXPECT_EQ(label(popup, "use_diamond"), c.useDiamond);
        EXPECT_EQ(label(popup, "buy_coin"), c.buyCoin);
        EXPECT_EQ(shown(popup, "use_btn"), c.useShown);
        EXPECT_EQ(shown(popup, "buy_btn"), !c.useShown);
        popup->removeFromParent();
    }
}

TEST_F(KivLackCoinLayerTest, UsingConvertsTellsTheListenerWithItsTagAndCloses) {
    setBalances(2999, 10);
    Used used;
    KivLackCoinLayer* popup = openPopup(5000, &used);
    popup->setCustomData(7);
    popup->onUse(nullptr, ox::ControlEvent::TouchUpInside);
    // 2001 missing coins cost 3 diamonds, 10 - 3 = 7, and bring 3000 coins, 2999 + 3000 = 5999.
    EXPECT_EQ(box->getDiamond(), 7);
    EXPECT_EQ(box->getCoin(), 5999);
    EXPECT_EQ(used.tags, std::vector<int>{7});
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(KivLackCoinLayerTest, UsingWithEnoughCoinsSpendsNothingAndStillTellsTheListener) {
    setBalances(6000, 2);
    Used used;
    KivLackCoinLayer* popup = openPopup(5000, &used);
    popup->onUse(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(box->getDiamond(), 2);
    EXPECT_EQ(box->getCoin(), 6000);
    EXPECT_EQ(used.tags.size(), 1u);
}

TEST_F(KivLackCoinLayerTest, ShortOfDiamondsItOpensTheQuickBuyForTheWholePriceAndFollowsThePurchase) {
    setBalances(4200, 0);
    KivLackCoinLayer* popup = openPopup(5000);
    EXPECT_TRUE(shown(popup, "buy_btn"));
    popup->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
    // The quick buy asks for the whole price, 5000 coins or 5 diamonds, and not for the 1 diamond
    // that would cover the missing 800.
    EXPECT_EQ(ox::EventLog::texts("shop"),
              std::vector<std::string>{"diamond quick buy 5 offers com.vostrelgame.kemtr.yb1"});
    EXPECT_EQ(popup->getParent(), scene);
    // The quick buy layer is reached through a button inside it, whose parent is the layer itself.
    auto* quickBuy = dynamic_cast<KivDiamondQuickBuyLayer*>(popup->getChildByName("quick_buy_btn")->getParent());
    ASSERT_NE(quickBuy, nullptr);
    EXPECT_EQ(quickBuy->getNeed(), 5);
    quickBuy->onClose(nullptr, ox::ControlEvent::TouchUpInside);

    // Stands for a finished purchase. The open popup must switch its buttons within a frame,
    // without being opened again.
    box->addDiamond(5, ADD_DIAMOND_PURCHASE);
    frames(1);
    EXPECT_TRUE(shown(popup, "use_btn"));
    EXPECT_FALSE(shown(popup, "buy_btn"));

    popup->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getParent(), nullptr);
    // Closing spends nothing: the 5 diamonds just added are all still there.
    EXPECT_EQ(box->getDiamond(), 5);
}

}  // namespace
