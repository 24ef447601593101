// The bundle offers: the popup, the gift-packet page and its inline offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shop/ShopScreenTestSupport.h"
#include "shop/KivGiftPackageLayer.h"
#include "shop/KivGiftPacketFirstPurchaseLayer.h"
#include "shop/KivGiftPacketInBenefitLayer.h"
#include "shop/KivGiftPacketInlineLayer.h"
#include "shop/KivGiftPacketWechatLayer.h"

namespace {

using Texts = std::vector<std::string>;

class KivGiftPackageScreensTest : public shoptest::ShopFixture {
protected:
    void SetUp() override {
        shoptest::ShopFixture::SetUp();
        startGame();
    }
};

TEST_F(KivGiftPackageScreensTest, ThePopupBuysOrClosesAndReportsWhich) {
    // The event records how the popup ended and which bundle it showed: gift type 2 for the
    // promotion, 3 for the tuhao bundle. Closing must still send the event but start no payment.
    const struct Case {
        GIFT_PACKAGE_TYPE package;
        bool buy;
        Texts payments;
        const char* event;
    } cases[] = {
        {GIFT_PACKAGE_PROMOTION, false, {}, "\"giftPackage\" [closeType,giftType,level,storyId] [close,2,0,1]"},
        {GIFT_PACKAGE_PROMOTION, true, {"package_promotion 6"},
         "\"giftPackage\" [closeType,giftType,level,storyId] [buy,2,0,1]"},
        {GIFT_PACKAGE_TUHAO, true, {"package_tuhao 98"},
         "\"giftPackage\" [closeType,giftType,level,storyId] [buy,3,0,1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.package) + (c.buy ? " buy" : " close"));
        // Both the log and the payment list are compared as a whole, so what the previous case
        // left has to be cleared first.
        ox::EventLog::clear();
        payments.clear();
        KivGiftPackageLayer* popup = open(KivGiftPackageLayer::layer(c.package, true));
        ASSERT_NE(popup, nullptr);
        if (c.buy)
            popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
        else
            popup->onClose(nullptr, ox::ControlEvent::TouchUpInside);
        // Removed at once, before any payment result.
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(payments, c.payments);
        EXPECT_EQ(hostEvents("giftPackage"), Texts{c.event});
    }
    // Two purchases were started but the store never answered, so nothing may have been credited.
    EXPECT_EQ(box->getDiamond(), 0);
    EXPECT_TRUE(User::getInstance()->isPopupGiftPackageShowed());
}

TEST_F(KivGiftPackageScreensTest, OnlyTheBundlesHaveAPopupAndOnlyThePromotionCountsAsShown) {
    for (unsigned package : {0u, 4u, 5u, 14u, 15u})
        EXPECT_EQ(KivGiftPackageLayer::layer(static_cast<GIFT_PACKAGE_TYPE>(package), false), nullptr) << package;
    // Checked before the promotion, because once the shown flag is set this check could no longer
    // tell whether the activity bundle sets it.
    KivGiftPackageLayer* activity = KivGiftPackageLayer::layer(GIFT_PACKAGE_ACTIVITY, false);
    ASSERT_NE(activity, nullptr);
    EXPECT_FALSE(User::getInstance()->isPopupGiftPackageShowed());
    // The layer is never added to a scene, so creating it is already enough to count as shown.
    // Code that builds this popup without displaying it uses up that mark too.
    EXPECT_NE(KivGiftPackageLayer::layer(GIFT_PACKAGE_PROMOTION, false), nullptr);
    EXPECT_TRUE(User::getInstance()->isPopupGiftPackageShowed());
}

TEST_F(KivGiftPackageScreensTest, WithFullCagesEveryBundleIsRefusedBeforeAnyPayment) {
    fillCages();
    KivGiftPackageLayer* popup = open(KivGiftPackageLayer::layer(GIFT_PACKAGE_ACTIVITY, false));
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    // A refused purchase leaves the popup open, unlike a successful one, which removes it at once.
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(tipsText(popup->getTipsCtrl()), "Your pet cages are full: this offer holds a pet.");
    // The inline offers make the same check for all three bundles. It has to come before the
    // payment, as the player would otherwise pay for a pet that has no free cage.
    for (GIFT_PACKAGE_TYPE package : {GIFT_PACKAGE_ACTIVITY, GIFT_PACKAGE_PROMOTION, GIFT_PACKAGE_TUHAO}) {
        KivGiftPacketInlineLayer* offer = open(KivGiftPacketInlineLayer::layer(package, true));
        offer->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(tipsText(offer->getTipsCtrl()), "Your pet cages are full: this offer holds a pet.");
    }
    EXPECT_TRUE(payments.empty());
    // Refusals are not reported either: the event belongs to a finished popup, bought or closed.
    EXPECT_TRUE(hostEvents("giftPackage").empty());
}

TEST_F(KivGiftPackageScreensTest, ThePromotionSellsOnceAndShowsItsMarkWhenBuiltAgain) {
    KivGiftPacketInlineLayer* offer = open(KivGiftPacketInlineLayer::layer(GIFT_PACKAGE_PROMOTION, false));
    EXPECT_TRUE(shown(offer, "buy_btn"));
    EXPECT_FALSE(shown(offer, "buyed"));
    offer->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(payments, Texts{"package_promotion 6"});
    // The purchase is complete only with the store's answer, which grants 66 diamonds and the pet
    // and makes the promotion count as bought.
    IAPWrapper::getInstance()->onProductPurchased("package_promotion");
    EXPECT_EQ(box->getDiamond(), 66);
    EXPECT_EQ(PetManager::getInstance()->getMypetCount(), 1);
    // The open offer keeps its button, but refuses a second purchase.
    EXPECT_TRUE(shown(offer, "buy_btn"));
    // The button shown was chosen when the offer was built, so it is out of date by now. The check
    // at the time of buying is what keeps the promotion from being sold twice.
    offer->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(tipsText(offer->getTipsCtrl()), "You have already bought this offer.");
    EXPECT_EQ(payments.size(), 1u);

    KivGiftPacketInlineLayer* again = open(KivGiftPacketInlineLayer::layer(GIFT_PACKAGE_PROMOTION, true));
    EXPECT_FALSE(shown(again, "buy_btn"));
    EXPECT_TRUE(shown(again, "buyed"));
    // The other bundles sell again and again.
    KivGiftPacketInlineLayer* tuhao = open(KivGiftPacketInlineLayer::layer(GIFT_PACKAGE_TUHAO, false));
    // Neither press waits for the store's answer or needs a particular touch event, and each
    // starts a payment of its own.
    tuhao->onBuy(nullptr, 0);
    tuhao->onBuy(nullptr, 0);
    EXPECT_EQ(payments, (Texts{"package_promotion 6", "package_tuhao 98", "package_tuhao 98"}));
}

TEST_F(KivGiftPackageScreensTest, ThePageShowsOneOfferPerTabInItsOwnVariant) {
    EXPECT_EQ(KivGiftPacketInlineLayer::layer(GIFT_PACKAGE_YUANBAO, false), nullptr);
    for (bool shopVariant : {false, true}) {
        SCOPED_TRACE(shopVariant ? "shop" : "benefits");
        KivGiftPacketInBenefitLayer* page = open(KivGiftPacketInBenefitLayer::layer(shopVariant));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getTabController()->getTabIndex(), 0);
        // Tab n shows package n + 1, and a tab outside the range shows nothing. The tabs are
        // visited out of order, and the last case returns to tab 0 after two empty ones, to show
        // that the page recovers.
        const struct Case {
            int tab;
            int package;  // 0: no offer
        } cases[] = {{0, 1}, {2, 3}, {1, 2}, {5, 0}, {-1, 0}, {0, 1}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tab);
            page->onTabSelected(c.tab);
            const std::vector<ox::Node*>& content = page->getContent()->getChildren();
            if (c.package == 0) {
                EXPECT_TRUE(content.empty());
                continue;
            }
            // Exactly one child means that the previous offer was removed before the new one was
            // added.
            ASSERT_EQ(content.size(), 1u);
            auto* offer = dynamic_cast<KivGiftPacketInlineLayer*>(content[0]);
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->getPackage(), static_cast<GIFT_PACKAGE_TYPE>(c.package));
            // The page passes its variant on to the offers it builds: 820 wide in the shop, 640
            // among the benefits.
            EXPECT_FLOAT_EQ(offer->getContentSize().width, shopVariant ? 820 : 640);
        }
    }
}

TEST_F(KivGiftPackageScreensTest, ThePagesWithoutBehaviourShowTheirLayouts) {
    KivGiftPacketFirstPurchaseLayer* first = open(KivGiftPacketFirstPurchaseLayer::layer());
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->getChildrenCount(), 0u);
    KivGiftPacketWechatLayer* wechat = open(KivGiftPacketWechatLayer::layer());
    ASSERT_NE(wechat, nullptr);
    // This page wraps its layout in a single child, so the loaded content is looked for one level
    // further down than on the first page.
    ASSERT_EQ(wechat->getChildrenCount(), 1u);
    EXPECT_GT(wechat->getChildren()[0]->getChildrenCount(), 0u);
}

}  // namespace
