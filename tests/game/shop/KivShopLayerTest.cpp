/*
 * Drives the shop screen through its own handlers and checks the tabs, cells, labels, diamonds and
 * payments that result. Every test calls startGame before openShop, because the managers the
 * screen works with are created there. A payment request only adds a "product price" line to
 * `payments`; nothing is granted until the test calls IAPWrapper's onProductPurchased as the
 * store's answer. The limited-time rotation is the state shared by the test and the screen, and it
 * depends on time, so those tests move the clock and then run frames.
 */
#include "shop/KivShopLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ScrollView.h"
#include "kiv/KivEquipmentCtrl.h"
#include "game/shop/ShopScreenTestSupport.h"
#include "shop/KivFortuneCtrl.h"
#include "shop/KivGiftPacketInBenefitLayer.h"
#include "shop/KivGiftPacketInlineLayer.h"
#include "shop/KivTimeSalesItem.h"

namespace {

using Ids = std::vector<unsigned>;
using Texts = std::vector<std::string>;

// Counted in seconds, the unit that clock->advance takes: an advance of 125 turns a countdown of
// 03:00:00 into 02:57:55.
constexpr unsigned kHour = 3600;

class KivShopLayerTest : public shoptest::ShopFixture {
protected:
    // Goes through the fixture's open(), which records a failure on null and otherwise adds the
    // shop to the running scene. An earlier shop is not closed, so a second call leaves two of
    // them in the scene.
    KivShopLayer* openShop(int tab) { return open(KivShopLayer::layer(tab)); }

    // Returns a copy of the child pointers in list order. The copy does not follow later changes,
    // so fetch the cells again after anything that may rebuild the list. A missing list gives the
    // same empty result as a list without cells.
    static std::vector<ox::Node*> cells(KivShopLayer* shop, int tab) {
        ox::ScrollView* list = shop->getList(tab);
        return list ? list->getContainer()->getChildren() : std::vector<ox::Node*>{};
    }
    // The package ids of the timed list's cells (0 for the sale entry).
    static Ids timedIds(KivShopLayer* shop) {
        // The order of the cells is kept, so comparing the result checks the order as well as the
        // contents.
        Ids ids;
        // The cast is unchecked and holds only because the timed list is made of KivTimeGiftItem
        // cells; another tab's list must not be read this way.
        for (ox::Node* cell : cells(shop, KivShopLayer::TAB_TIME_GIFT))
            ids.push_back(static_cast<KivTimeGiftItem*>(cell)->getPackage().id);
        return ids;
    }
    // Gives -1 when no container is shown. Two visible containers record a failure, and the later
    // one is returned.
    static int visibleContainer(KivShopLayer* shop) {
        int visible = -1;
        for (int tab = 0; tab < KivShopLayer::kTabCount; ++tab) {
            if (shop->getContainer(tab)->isVisible()) {
                EXPECT_EQ(visible, -1) << "two containers shown";
                visible = tab;
            }
        }
        return visible;
    }
    // The clock moves before the frame, so that the frame already runs with the new time.
    void wait(double seconds) {
        clock->advance(seconds);
        frames(1);
    }
    // startGame creates this instance and TearDown deletes it, so its start time and index never
    // carry over into the next test.
    static GiftPackageManager* rotation() { return GiftPackageManager::getInstance(); }
};

TEST_F(KivShopLayerTest, WithGiftPacketLockedOnlyTheFirstTwoTabsOpen) {
    // Passing false gives the GiftPacket lock an unlock level of 2 instead of 0.
    startGame(false);
    KivShopLayer* shop = openShop(KivShopLayer::TAB_ITEM);
    EXPECT_EQ(shop->getCurrentTab(), KivShopLayer::TAB_ITEM);
    EXPECT_FALSE(shop->getSpecialSellTab()->isVisible());
    // The rows are one continuous walk, not independent cases: a refused tap is expected to leave
    // the tab that the row before reached. Tapping 3 therefore ends on 1 in the second row but on
    // 0 in the fourth, after the move to 0.
    const struct Case {
        int tapped, current;
    } cases[] = {{2, 1}, {3, 1}, {0, 0}, {3, 0}, {1, 1}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapped);
        shop->onTabSelected(c.tapped);
        EXPECT_EQ(shop->getCurrentTab(), c.current);
        EXPECT_EQ(visibleContainer(shop), c.current);
    }
    // A start tab that cannot open falls back to the diamond packs rather than showing no list.
    KivShopLayer* locked = openShop(KivShopLayer::TAB_TIME_GIFT);
    EXPECT_EQ(locked->getCurrentTab(), KivShopLayer::TAB_IAP);
    EXPECT_EQ(visibleContainer(locked), KivShopLayer::TAB_IAP);
    // The timed list stays empty and nothing starts the rotation.
    EXPECT_TRUE(cells(shop, KivShopLayer::TAB_TIME_GIFT).empty());
    // Zero means that no window has been started. With the lock open, merely opening the shop
    // would write the current time here.
    EXPECT_EQ(rotation()->getLastBuyTime(), 0u);
}

TEST_F(KivShopLayerTest, TheFirstTabsListThePacksAndTheConfiguredItems) {
    startGame(true, "10008#99999#10009#60001#60002");
    KivShopLayer* shop = openShop(KivShopLayer::TAB_IAP);
    std::vector<ox::Node*> packs = cells(shop, KivShopLayer::TAB_IAP);
    ASSERT_EQ(packs.size(), 6u);
    EXPECT_FLOAT_EQ(shop->getList(KivShopLayer::TAB_IAP)->getContentSize().width, 960);
    // Positions are those of cell centres, so half the cell's width is added to its left edge.
    // Cells start 160 apart, and six of them fill the 960 checked above.
    for (size_t i = 0; i < packs.size(); ++i)
        EXPECT_FLOAT_EQ(packs[i]->getPositionX(), i * 160 + packs[i]->getContentSize().width / 2);
    auto* yb4 = static_cast<KivIapItem*>(packs[3]);
    EXPECT_EQ(label(yb4, "name"), "Box of diamonds");
    EXPECT_EQ(label(yb4, "diamond"), "300");
    EXPECT_EQ(label(yb4, "extra_diamond"), "80 diamonds");
    EXPECT_EQ(label(yb4, "rmb"), "30");
    EXPECT_TRUE(shown(yb4, "extra"));
    EXPECT_FALSE(shown(packs[0], "extra"));  // no bonus on the first pack
    // The recorded line joins the product id with the amount sent to the host, the same 30 that
    // the price label shows.
    yb4->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(payments, Texts{"com.vostrelgame.kemtr.yb4 30"});

    // Five ids give a list five cells wide; the one without an item row is left out, with a line.
    std::vector<ox::Node*> items = cells(shop, KivShopLayer::TAB_ITEM);
    EXPECT_FLOAT_EQ(shop->getList(KivShopLayer::TAB_ITEM)->getContentSize().width, 800);
    ASSERT_EQ(items.size(), 4u);
    // The order of the setting must survive the skipped id: 10009 follows 10008 directly, without
    // a gap in the sequence.
    Ids ids;
    for (ox::Node* cell : items)
        ids.push_back(static_cast<KivDiamondShopItem*>(cell)->getItemId());
    EXPECT_EQ(ids, (Ids{10008, 10009, 60001, 60002}));
    EXPECT_EQ(label(items[2], "name"), "Iron shard");
    EXPECT_EQ(label(items[2], "diamond"), "20");
    EXPECT_EQ(static_cast<KivDiamondShopItem*>(items[2])->getIcon()->getItemId(), 60001u);
}

TEST_F(KivShopLayerTest, BuyingAnItemPaysItsDiamondsTimesTheCountAndTheCountersFollow) {
    startGame();
    setBalances(10, 100);
    // Cleared after the balances are set, so that hostEvents below reports only what happens from
    // the opening of the shop onwards.
    ox::EventLog::clear();
    KivShopLayer* shop = openShop(KivShopLayer::TAB_ITEM);
    frames(1);
    auto* counters = dynamic_cast<KivFortuneCtrl*>(shop->getChildByName("fortune_ctrl"));
    ASSERT_NE(counters, nullptr);
    EXPECT_EQ(counters->getDiamondLabel()->getString(), "100");

    shop->onKivDiamondShopItemSelect(60001);
    KivDiamondShopBuyLayer* chooser = shop->getBuyLayer();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getParent(), shop);
    // The chooser starts at a count of one, so two additions make three: 3 x 20 = 60 diamonds,
    // which takes the balance from 100 to 40.
    chooser->onAdd(nullptr, 0);
    chooser->onAdd(nullptr, 0);
    chooser->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(box->getDiamond(), 40);
    EXPECT_EQ(box->getItemCount(60001), 3);
    EXPECT_TRUE(box->isItemNew(60001));
    EXPECT_EQ(tipsText(shop->getTipsCtrl()), "Bought Iron shard x3");
    EXPECT_EQ(analytics("buy "), Texts{"buy 60001 amount=3 price=20"});
    // The host event carries the total of 60 diamonds, whereas the analytics line above carries
    // the count and the unit price of 20.
    EXPECT_EQ(hostEvents("useDiamond"), Texts{"\"useDiamond\" [diamond,level,scene,storyId] [60,0,3,1]"});
    EXPECT_EQ(shop->getBuyLayer(), nullptr);
    EXPECT_EQ(chooser->getParent(), nullptr);
    // The balance is 40 as soon as onOk returns; the label is read only after these frames, which
    // give the counter time to catch up.
    frames(40);
    EXPECT_EQ(counters->getDiamondLabel()->getString(), "40");

    // Short of diamonds the chooser refuses and stays; closing it leaves everything as it was.
    shop->onKivDiamondShopItemSelect(60001);
    // The count has to reach three: 60 diamonds are more than the 40 left, while a count of two
    // would cost exactly 40.
    for (int i = 0; i < 2; ++i)
        shop->getBuyLayer()->onAdd(nullptr, 0);
    shop->getBuyLayer()->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    ASSERT_NE(shop->getBuyLayer(), nullptr);
    EXPECT_EQ(box->getItemCount(60001), 3);
    shop->getBuyLayer()->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(shop->getBuyLayer(), nullptr);
    EXPECT_EQ(box->getDiamond(), 40);
}

TEST_F(KivShopLayerTest, ADiamondPackBoughtInTheShopIsGrantedWhenTheStoreAnswers) {
    startGame();
    KivShopLayer* shop = openShop(KivShopLayer::TAB_IAP);
    frames(1);
    auto* counters = dynamic_cast<KivFortuneCtrl*>(shop->getChildByName("fortune_ctrl"));
    shop->onKivIapItemSelect("com.vostrelgame.kemtr.yb2");
    EXPECT_EQ(payments, Texts{"com.vostrelgame.kemtr.yb2 6"});
    // Frames alone must not grant anything: asking for the payment leaves the balance at 0 until
    // the store answers.
    frames(2);
    EXPECT_EQ(box->getDiamond(), 0);
    IAPWrapper::getInstance()->onProductPurchased("com.vostrelgame.kemtr.yb2");
    EXPECT_EQ(box->getDiamond(), 65);
    // Only 60 of the 65 diamonds count as purchased; the other 5 raise the balance alone. The two
    // totals must stay separate.
    EXPECT_EQ(box->getPurchasedDiamond(), 60);
    frames(40);
    EXPECT_EQ(counters->getDiamondLabel()->getString(), "65");
}

TEST_F(KivShopLayerTest, OpeningStartsTheRotationAndShowsTheSaleWithItsCountdown) {
    startGame();
    // Starting the game may already have set the flag. Clearing it here ties the later check to
    // the opening of the shop.
    SaveFile::getInstance()->setNeedSaveFlag(false);
    // Read before the shop opens. The clock stands still in between, so the rotation's start time
    // can be compared exactly.
    const unsigned opened = User::getInstance()->getCurrentTime();
    KivShopLayer* shop = openShop(KivShopLayer::TAB_TIME_SALES);
    EXPECT_EQ(rotation()->getLastBuyTime(), opened);
    EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag());
    EXPECT_TRUE(shop->getSpecialSellTab()->isVisible());
    EXPECT_EQ(shop->getCurrentTab(), KivShopLayer::TAB_TIME_SALES);
    // No video switch: no free coins; the sale entry comes before the five limited-time packages.
    EXPECT_EQ(timedIds(shop), (Ids{0, 5, 6, 7, 8, 9}));
    // The width counts the sale entry as a full cell: six cells of 184 make 1104.
    EXPECT_FLOAT_EQ(shop->getList(KivShopLayer::TAB_TIME_GIFT)->getContentSize().width, 6 * 184);
    KivTimeSalesItem* sale = shop->getSaleCell();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->getPackage(), GIFT_PACKAGE_XS_YUANBAO);
    EXPECT_EQ(label(sale, "origin_price"), "60");
    EXPECT_EQ(label(sale, "selling_price"), "30");
    EXPECT_EQ(label(shop, "sales_count_down"), "03:00:00");

    // The window lasts 10800 seconds, so 125 seconds later 10675 remain, which is 2 h 57 min 55 s.
    // The sale page and the tab button show the same value.
    wait(125);
    frames(6);
    EXPECT_EQ(label(shop, "sales_count_down"), "02:57:55");
    EXPECT_EQ(label(shop, "special_sell_time_normal"), "02:57:55");

    // The entry leads to the sale tab; buying the sale starts its store purchase.
    shop->onKivTimeGiftItemGotoTimePackage();
    EXPECT_EQ(shop->getCurrentTab(), KivShopLayer::TAB_TIME_SALES);
    sale->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(payments, Texts{"com.vostrelgame.kemtr.xsyuanbao 30"});
}

TEST_F(KivShopLayerTest, WhenTheSaleEndsTheShopLeavesTheSaleTabByItself) {
    startGame();
    KivShopLayer* shop = openShop(KivShopLayer::TAB_TIME_SALES);
    // One second before the end the sale is still on. The next wait reaches exactly 10800 seconds,
    // and at that moment it already counts as over.
    wait(3 * kHour - 1);
    EXPECT_EQ(shop->getCurrentTab(), KivShopLayer::TAB_TIME_SALES);
    wait(1);
    EXPECT_EQ(shop->getCurrentTab(), KivShopLayer::TAB_TIME_GIFT);
    // The tab controller keeps an index of its own. It has to move along with the screen's, or the
    // marked tab would disagree with the list shown.
    EXPECT_EQ(shop->getTabController()->getTabIndex(), KivShopLayer::TAB_TIME_GIFT);
    EXPECT_EQ(timedIds(shop), (Ids{5, 6, 7, 8, 9}));
    EXPECT_FALSE(shop->getSpecialSellTab()->isVisible());
    // Nothing is written while no window opens.
    EXPECT_EQ(rotation()->getLastBuyIndex(), 0);
}

TEST_F(KivShopLayerTest, ANewDailyWindowOpeningWhileTheShopIsOpenMovesTheRotationOn) {
    startGame();
    const unsigned start = User::getInstance()->getCurrentTime();
    // Plants a window that began before the shop was opened, so that opening the shop 20 hours
    // later finds a rotation already under way.
    rotation()->setLastBuyTime(start);
    clock->advance(20 * kHour);
    KivShopLayer* shop = openShop(KivShopLayer::TAB_TIME_GIFT);
    EXPECT_EQ(rotation()->getCurPackageType(), 6u);  // by time, with the stored index still 0
    EXPECT_EQ(shop->getSaleCell()->getPackage(), GIFT_PACKAGE_XS_LINGSHI);
    // Cleared after the opening, so that the flag checked below can only come from the window that
    // starts during the wait.
    SaveFile::getInstance()->setNeedSaveFlag(false);
    // 20 + 4 hours make 24 since the stored start, and a new window opens. The index goes from 0
    // to 1 together with the new start time: a fresh start with index 0 would bring back the first
    // package, while the type has to stay 6.
    wait(4 * kHour);
    const unsigned now = User::getInstance()->getCurrentTime();
    EXPECT_EQ(rotation()->getLastBuyIndex(), 1);
    EXPECT_EQ(rotation()->getLastBuyTime(), now);
    EXPECT_EQ(rotation()->getCurPackageType(), 6u);
    EXPECT_EQ(rotation()->getTimeCountDown(), 10800u);
    EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag());
    EXPECT_EQ(shop->getSaleCell()->getPackage(), GIFT_PACKAGE_XS_LINGSHI);
    EXPECT_EQ(timedIds(shop), (Ids{0, 5, 6, 7, 8, 9}));
}

TEST_F(KivShopLayerTest, BuyingTheSaleMovesTheShopToTheNextPackage) {
    startGame();
    KivShopLayer* shop = openShop(KivShopLayer::TAB_TIME_SALES);
    ASSERT_EQ(shop->getSaleCell()->getPackage(), GIFT_PACKAGE_XS_YUANBAO);
    // The store's answer is given directly, without a tap on the buy button, so this covers the
    // granting and the move of the rotation but no payment request.
    IAPWrapper::getInstance()->onProductPurchased("com.vostrelgame.kemtr.xsyuanbao");
    EXPECT_EQ(box->getDiamond(), 750);
    // The bought package's regular counterpart, 5, leaves the list too, so the rotation goes on
    // with 6.
    EXPECT_EQ(rotation()->getGifts(), (Ids{6, 7, 8, 9}));
    // The cell is fetched again instead of being kept from before the purchase, since the sale it
    // shows has changed.
    ASSERT_NE(shop->getSaleCell(), nullptr);
    EXPECT_EQ(shop->getSaleCell()->getPackage(), GIFT_PACKAGE_XS_LINGSHI);
    EXPECT_EQ(label(shop, "sales_count_down"), "03:00:00");
}

TEST_F(KivShopLayerTest, InReviewModeTheSaleTabListsEveryDiscountedPackage) {
    // The fixture stores the value under the name with the version appended, here "review1.0.3".
    setSwitch("review", true);
    // The lock is closed as in the first test, yet the timed tab opens below: review mode
    // overrides the lock.
    startGame(false);
    KivShopLayer* shop = openShop(KivShopLayer::TAB_TIME_GIFT);
    EXPECT_EQ(shop->getCurrentTab(), KivShopLayer::TAB_TIME_GIFT);
    EXPECT_TRUE(shop->getSpecialSellTab()->isVisible());
    shop->onTabSelected(KivShopLayer::TAB_TIME_SALES);
    std::vector<ox::Node*> twins = cells(shop, KivShopLayer::TAB_TIME_SALES);
    ASSERT_EQ(twins.size(), 5u);
    EXPECT_FLOAT_EQ(shop->getList(KivShopLayer::TAB_TIME_SALES)->getContentSize().width, 950);
    EXPECT_EQ(static_cast<KivTimeSalesItem*>(twins[4])->getPackage(), GIFT_PACKAGE_XS_JINSHI);
    // Five cells of 190 fill the width of 950, so the centre of the last one lies at 760 + 95 =
    // 855.
    EXPECT_FLOAT_EQ(twins[4]->getPositionX(), 4 * 190 + 95);
    // With every package listed there is no single running sale, hence no sale cell, and both
    // countdowns stand at zero.
    EXPECT_EQ(shop->getSaleCell(), nullptr);
    EXPECT_EQ(label(shop, "sales_count_down"), "00:00:00");
    EXPECT_EQ(label(shop, "special_sell_time_selected"), "00:00:00");
}

TEST_F(KivShopLayerTest, TheFreeCoinsEntryAsksForAVideoAndGoesOnceTaken) {
    setSwitch("VideoAdSwitch", true);
    startGame();
    // Set before the shop opens, along with the video switch. The tests that set neither see no
    // package 4 in the list.
    User::getInstance()->setTestInternetTime(User::getInstance()->getCurrentTime());
    KivShopLayer* shop = openShop(KivShopLayer::TAB_TIME_GIFT);
    ASSERT_EQ(timedIds(shop), (Ids{4, 0, 5, 6, 7, 8, 9}));
    auto* freeCoins = static_cast<KivTimeGiftItem*>(cells(shop, KivShopLayer::TAB_TIME_GIFT)[0]);
    EXPECT_TRUE(shown(freeCoins, "free_coin_bottom"));
    EXPECT_FALSE(shown(freeCoins, "normal_bottom"));
    EXPECT_EQ(label(freeCoins, "free_coin_title"), "Free coins");
    // No video can be played here, so the tap only brings up a tip, in the running scene rather
    // than in the shop's own tips control. The entry stays at the front of the list.
    freeCoins->onPlayVideo(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(tipsText(KivTipsCtrl::runningSceneTips()), "No video is available right now. Please try again later.");

    auto* entry = static_cast<KivTimeGiftItem*>(cells(shop, KivShopLayer::TAB_TIME_GIFT)[1]);
    EXPECT_TRUE(entry->isDiscountEntry());
    EXPECT_TRUE(shown(entry, "xing_ding_effect"));
    EXPECT_EQ(label(entry, "special_sell_title"), "Limited-time discount");
    // Index 5 is package 8 here, because the free coins entry moves everything one place further
    // than in the tests without it.
    auto* spirit = static_cast<KivTimeGiftItem*>(cells(shop, KivShopLayer::TAB_TIME_GIFT)[5]);
    EXPECT_EQ(label(spirit, "selling_price"), "60");
    EXPECT_EQ(label(spirit, "normal_title"), "Spirit gift");

    // Taking the coins is followed by updateGiftPackage, through which the rotation tells its
    // listener, the shop. The list is compared only after that.
    rotation()->doFreeCoin();
    rotation()->updateGiftPackage();
    EXPECT_EQ(timedIds(shop), (Ids{0, 5, 6, 7, 8, 9}));
}

TEST_F(KivShopLayerTest, PetOffersAreRefusedWithFullCagesBeforeAnyPayment) {
    startGame();
    fillCages();
    KivShopLayer* shop = openShop(KivShopLayer::TAB_TIME_GIFT);
    const std::vector<ox::Node*> timed = cells(shop, KivShopLayer::TAB_TIME_GIFT);
    // The timed list is 0, 5, 6, 7, 8, 9, so index 4 is package 8 and index 3, used at the end, is
    // package 7. The refusal must come before the payment, or the player would pay for a pet that
    // has no cage to go to.
    static_cast<KivTimeGiftItem*>(timed[4])->onBuy(nullptr, 0);  // package 8 holds a pet
    KivTimeSalesItem* spiritSale = open(KivTimeSalesItem::layer(GIFT_PACKAGE_XS_XUANWU));
    spiritSale->onBuy(nullptr, 0);
    EXPECT_TRUE(payments.empty());
    EXPECT_EQ(tipsText(KivTipsCtrl::runningSceneTips()), "Your pet cages are full: this offer holds a pet.");
    static_cast<KivTimeGiftItem*>(timed[3])->onBuy(nullptr, 0);  // package 7 does not
    EXPECT_EQ(payments, Texts{"com.vostrelgame.kemtr.jingyan 188"});
}

TEST_F(KivShopLayerTest, TheGiftTabShowsTheShopVariantOfTheBundleOffers) {
    startGame();
    KivShopLayer* shop = openShop(KivShopLayer::TAB_GIFT);
    EXPECT_EQ(shop->getCurrentTab(), KivShopLayer::TAB_GIFT);
    ASSERT_EQ(shop->getContainer(KivShopLayer::TAB_GIFT)->getChildrenCount(), 1u);
    auto* page = dynamic_cast<KivGiftPacketInBenefitLayer*>(shop->getContainer(KivShopLayer::TAB_GIFT)->getChildren()[0]);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isShopVariant());
    // The index is checked by at(), so a page without offers throws and fails the test instead of
    // reading past the end.
    auto* offer = dynamic_cast<KivGiftPacketInlineLayer*>(page->getContent()->getChildren().at(0));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPackage(), GIFT_PACKAGE_ACTIVITY);
    EXPECT_FLOAT_EQ(offer->getContentSize().width, 820);  // the shop variant's width
}

TEST_F(KivShopLayerTest, ClosingTheShopStopsItsListening) {
    startGame();
    KivShopLayer* shop = openShop(KivShopLayer::TAB_IAP);
    EXPECT_EQ(rotation()->getEvent(), shop);
    shop->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    // The listener is checked one frame after the close. If the rotation still held the shop, its
    // next update would call into a screen that is gone.
    frames(1);
    EXPECT_EQ(rotation()->getEvent(), nullptr);
    rotation()->updateGiftPackage();  // nobody to tell
}

}  // namespace
