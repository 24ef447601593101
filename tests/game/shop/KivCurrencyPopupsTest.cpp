// The currency popups and counters, and the item purchase popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameConfigDb.h"
#include "GameEventCenter.h"
#include "User.h"
#include "WorldLayer.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "scene/Scene.h"
#include "game/GameTestSupport.h"
#include "game/shop/ShopScreenTestSupport.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivMessageBoxLayer.h"
#include "shop/KivDiamondQuickBuyLayer.h"
#include "shop/KivDiamondShopBuyLayer.h"
#include "shop/KivFortuneBuyCoinLayer.h"
#include "shop/KivFortuneCtrl.h"
#include "shop/KivHintCoinLayer.h"
#include "shop/KivHintDiamondLayer.h"
#include "shop/KivItemQuickBuyLayer.h"
#include "shop/KivShopLayer.h"

namespace {

using Texts = std::vector<std::string>;

// Looks at direct children only, by their runtime type, and returns the first match. Some tests
// rely on the nullptr result to show that a popup did not open, so a popup nested one level deeper
// counts as absent here and has to be searched for from its own parent.
template <class Child>
Child* childOf(ox::Node* parent) {
    for (ox::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<Child*>(child))
            return found;
    return nullptr;
}

class KivCurrencyPopupsTest : public shoptest::ShopFixture {
protected:
    // gtest builds a new fixture object and runs this before each test, so counts, balances and
    // popups set by one test must not be relied on by the next.
    void SetUp() override {
        shoptest::ShopFixture::SetUp();
        startGame();
    }
};

TEST_F(KivCurrencyPopupsTest, QuickBuyOffersTheSmallestPackGivingMoreThanTheNeed) {
    // The pack's total, base diamonds plus bonus, has to be strictly greater than the need. A need
    // of 19 gets the 20 pack, but a need of exactly 20 already moves on to the 65 pack, and 65
    // moves on to 110. The label shows that total while the price follows the base amount, which
    // is why 1100 diamonds cost 80 and not 110.
    const struct Case {
        int need;
        const char* product;
        const char* diamonds;
        const char* price;
    } cases[] = {
        {0, "com.vostrelgame.kemtr.yb1", "20", "2"},     {19, "com.vostrelgame.kemtr.yb1", "20", "2"},
        {20, "com.vostrelgame.kemtr.yb2", "65", "6"},    {60, "com.vostrelgame.kemtr.yb2", "65", "6"},
        {65, "com.vostrelgame.kemtr.yb3", "110", "10"},  {1099, "com.vostrelgame.kemtr.yb6", "1100", "80"},
        // No pack covers the need: the largest one is offered.
        {1100, "com.vostrelgame.kemtr.yb6", "1100", "80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.need);
        KivDiamondQuickBuyLayer* popup = open(KivDiamondQuickBuyLayer::layer(c.need));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getProductId(), c.product);
        EXPECT_EQ(label(popup, "lack_diamond"), std::to_string(c.need));
        EXPECT_EQ(label(popup, "diamond"), c.diamonds);
        EXPECT_EQ(label(popup, "rmb"), c.price);
        popup->removeFromParent();
    }
}

TEST_F(KivCurrencyPopupsTest, QuickBuyStartsTheStorePurchaseAndClosesAtOnce) {
    // A need of 60 selects the 65 pack by the rule tested above, so the log line, the payment and
    // the later grant must all name the same product.
    KivDiamondQuickBuyLayer* popup = KivDiamondQuickBuyLayer::openOver(scene, 60);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(ox::EventLog::texts("shop"), Texts{"diamond quick buy 60 offers com.vostrelgame.kemtr.yb2"});
    // Buying only hands the product and its price to the store and detaches the popup. No diamonds
    // may be credited at this point, because the payment can still fail.
    popup->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(payments, Texts{"com.vostrelgame.kemtr.yb2 6"});
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(box->getDiamond(), 0);  // the grant comes with the store's answer

    // Plays the part of the store's answer. The popup has already left the scene, so the grant has
    // to be made without it, and it covers the full 65, bonus included.
    IAPWrapper::getInstance()->onProductPurchased("com.vostrelgame.kemtr.yb2");
    EXPECT_EQ(box->getDiamond(), 65);
}

TEST_F(KivCurrencyPopupsTest, CoinPurchaseStepsItsDiamondsAndConvertsAtAThousandEach) {
    KivFortuneBuyCoinLayer* popup = open(KivFortuneBuyCoinLayer::layer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup, "diamond"), "10");
    EXPECT_EQ(label(popup, "coin"), "10000");
    using Step = void (KivFortuneBuyCoinLayer::*)(ox::Ref*, unsigned int);
    // Single steps move by 10 and double steps by 100, with 10 as the lowest amount. A double step
    // down that would pass the floor lands on it: 150 goes to 50, while 100 would reach 0 and 30
    // would reach -70, so both end at 10.
    const struct Case {
        int from;
        Step step;
        int to;
    } cases[] = {
        {10, &KivFortuneBuyCoinLayer::onSub, 10},       {20, &KivFortuneBuyCoinLayer::onSub, 10},
        {10, &KivFortuneBuyCoinLayer::onAdd, 20},       {10, &KivFortuneBuyCoinLayer::onAddAdd, 110},
        {150, &KivFortuneBuyCoinLayer::onSubSub, 50},   {100, &KivFortuneBuyCoinLayer::onSubSub, 10},
        {30, &KivFortuneBuyCoinLayer::onSubSub, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Brings the popup to the start amount with its own buttons: down to the floor first, then
        // up in tens. The start 150 takes 14 presses from 10. A start amount that is not a
        // multiple of 10 would be overshot, so new cases should keep to tens.
        while (popup->getDiamonds() > 10)
            popup->onSub(nullptr, 0);
        while (popup->getDiamonds() < c.from)
            popup->onAdd(nullptr, 0);
        (popup->*c.step)(nullptr, 0);
        EXPECT_EQ(popup->getDiamonds(), c.to);
        EXPECT_EQ(label(popup, "coin"), std::to_string(c.to * 1000));
    }
    // The last case leaves the amount wherever it ended, so it is returned to 10 to make the
    // purchase below cost a known sum.
    while (popup->getDiamonds() > 10)
        popup->onSub(nullptr, 0);

    std::vector<int> events;
    // Only the first of the four receivers is needed, and it stores the event types in order. It
    // is in place before the balances are set, so the single entry expected at the end also shows
    // that setting them raises no event here.
    GameEventCenter::setReceivers({[&](GameEventType type, int, int) { events.push_back(type); }, nullptr,
                                   nullptr, nullptr});
    setBalances(500, 12);
    // Cleared right before the purchase so that the host events compared below come from onOk()
    // alone.
    ox::EventLog::clear();
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    // The receiver holds a reference to the local vector, so it has to be taken out before the
    // vector goes out of scope, or a later event would write to a dead object.
    GameEventCenter::resetReceivers();
    // The values in the second bracket follow the order of the names in the first: 10 diamonds
    // spent, level 0, scene 2, story 1. The diamond field is the amount spent, not the 2 that
    // remain.
    EXPECT_EQ(hostEvents("useDiamond"), Texts{"\"useDiamond\" [diamond,level,scene,storyId] [10,0,2,1]"});
    EXPECT_EQ(box->getDiamond(), 2);
    // 500 coins plus 10 diamonds at 1000 coins each.
    EXPECT_EQ(box->getCoin(), 10500);
    EXPECT_EQ(events, std::vector<int>{GameEventBuyCoin});
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(KivCurrencyPopupsTest, CoinPurchaseShortOfDiamondsOffersTheShopAndSpendsNothing) {
    // One diamond short of the smallest purchase, which is 10.
    setBalances(500, 9);
    KivFortuneBuyCoinLayer* popup = open(KivFortuneBuyCoinLayer::layer());
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    KivMessageBoxLayer* offer = popup->getMessageBox();
    ASSERT_NE(offer, nullptr);
    // The message box hangs on the scene beside the popup, not inside it. The popup therefore
    // keeps its own pointer to it, and has to remove it itself in every path that ends the offer.
    EXPECT_EQ(offer->getParent(), scene);
    EXPECT_EQ(offer->getTag(), KivFortuneBuyCoinLayer::kBuyDiamondBoxTag);
    EXPECT_EQ(offer->getZOrder(), 10);
    EXPECT_EQ(box->getDiamond(), 9);
    EXPECT_EQ(box->getCoin(), 500);

    // The balance follows the inventory while the popup is open.
    box->addDiamond(1, ADD_DIAMOND_DEBUG);
    // Calls the popup's handler directly, as the message box would on OK. It removes the box and
    // opens the shop on the diamond packs, but the popup stays usable and is asked to buy again
    // below.
    popup->onMessageBoxOkBtn(offer);
    EXPECT_EQ(offer->getParent(), nullptr);
    KivShopLayer* shop = childOf<KivShopLayer>(scene);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getZOrder(), KivShopLayer::kZOrder);
    EXPECT_EQ(shop->getCurrentTab(), KivShopLayer::TAB_IAP);

    // A box still up when the popup goes is taken down with it.
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);  // 10 owned now: converts
    // The diamond added while the popup was open brings the 9 up to the 10 needed, so the same
    // popup that refused before now converts: 500 + 10 * 1000. A balance read once at opening
    // would have refused again.
    EXPECT_EQ(box->getCoin(), 10500);
    setBalances(0, 0);
    KivFortuneBuyCoinLayer* second = open(KivFortuneBuyCoinLayer::layer());
    second->onOk(nullptr, 0);
    ox::RefPtr<KivMessageBoxLayer> left(second->getMessageBox());  // kept to look at after the popup goes
    ASSERT_NE(left.get(), nullptr);
    // Being a child of the scene, the message box would outlive the popup if the popup did not
    // take it down on leaving. One frame is run before the check.
    second->removeFromParent();
    frames(1);
    EXPECT_EQ(left->getParent(), nullptr);
}

TEST_F(KivCurrencyPopupsTest, CountersPulseOnlyWhenIdleButAlwaysCountToTheLatestValue) {
    // The balances are set before the counters are built, so the labels should start at these
    // values.
    setBalances(100, 5);
    KivFortuneCtrl* counters = KivFortuneCtrl::layer();
    ASSERT_NE(counters, nullptr);
    open(counters);
    frames(1);
    EXPECT_EQ(counters->getCoinLabel()->getString(), "100");
    EXPECT_EQ(counters->getDiamondLabel()->getString(), "5");
    // The complete sound log is compared, so this also shows that the first display of the
    // balances plays nothing.
    EXPECT_EQ(ox::EventLog::texts("sound"), Texts{"preload sound/sys_number_change.mp3"});

    box->addCoin(900, ADD_COIN_DEBUG);
    frames(1);
    ox::LabelTTF* coins = counters->getCoinLabel();
    EXPECT_EQ(coins->getNumberOfRunningActions(), 2u);  // the pulse and the count
    // A few frames in, the pulse is still under way, so the scale can be caught above its resting
    // value.
    frames(6);
    EXPECT_GT(coins->getScale(), 1.0f);
    // A second change while the label is busy counts again but does not pulse again.
    box->decCoin(400, DEC_COIN_COIN_SHOP_BUY);
    frames(1);
    // The first pulse and count are still running, and the second change adds one more count. A
    // second pulse would make it four.
    EXPECT_EQ(coins->getNumberOfRunningActions(), 3u);
    // Long enough for every action to end. The two counts overlapped, yet the label must settle on
    // the latest balance, 100 + 900 - 400 = 600, and the scale must be back at exactly its resting
    // value, so that repeated changes cannot leave the label enlarged.
    frames(60);
    EXPECT_EQ(coins->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(coins->getString(), "600");
    EXPECT_FLOAT_EQ(coins->getScale(), 1.0f);

    // A fall pulses smaller.
    box->decDiamond(4, DEC_DIAMOND_BUY_ITEM);
    frames(7);
    EXPECT_LT(counters->getDiamondLabel()->getScale(), 1.0f);
    frames(60);
    // 5 - 4 = 1, reached by counting down while the pulse shrinks the label and lets it return.
    EXPECT_EQ(counters->getDiamondLabel()->getString(), "1");
}

TEST_F(KivCurrencyPopupsTest, CounterButtonsOpenTheCoinPurchaseAndTheShopsDiamondPacks) {
    KivFortuneCtrl* counters = open(KivFortuneCtrl::layer());
    // The button passes no touch event here, so opening must not depend on a particular one. The
    // new layer is looked for in the scene, not under the counters.
    counters->onAddCoin(nullptr, 0);
    EXPECT_NE(childOf<KivFortuneBuyCoinLayer>(scene), nullptr);
    counters->onAddDiamond(nullptr, 0);
    KivShopLayer* shop = childOf<KivShopLayer>(scene);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCurrentTab(), KivShopLayer::TAB_IAP);
    const Texts played = ox::EventLog::texts("sound");
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](const std::string& line) {
                                // A match at position 0 is a prefix test: it ignores whatever the
                                // log adds after the file name and leaves out preload lines and
                                // other sounds. Two are expected, one for each button pressed.
                                return line.rfind("play sound/sys_jinbiluodi.mp3", 0) == 0;
                            }),
              2);
}

TEST_F(KivCurrencyPopupsTest, HintPanelsLeadToTheLevelsTheCoinPurchaseAndTheShop) {
    // A second scene on top makes the running scene differ from the fixture's own, so the test can
    // tell whether the panel opens popups in its current scene and later returns to the one below.
    ox::Director::getInstance()->pushScene(ox::Scene::create());
    frames(1);
    ox::Scene* pushed = ox::Director::getInstance()->getRunningScene();
    KivHintCoinLayer* coins = KivHintCoinLayer::layer();
    ASSERT_NE(coins, nullptr);
    ox::RefPtr<KivHintCoinLayer> kept(coins);  // outlives the scene it leaves
    pushed->addChild(coins);
    coins->onBuyCoin(nullptr, 0);
    EXPECT_NE(childOf<KivFortuneBuyCoinLayer>(pushed), nullptr);
    // The world layer routes to the levels' town character: the challenge levels' once "ChallengeLevel" opens
    // with the story's third step.
    gametest::makeDbRows(writablePath("data.db"), "CREATE TABLE IF NOT EXISTS game_config(key TEXT, value TEXT);"
                                                  "INSERT INTO game_config VALUES ('LevelNpcId', '2001'),"
                                                  " ('ChallengeNpcId', '2002');");
    GameConfigDb::purge();
    // The world layer sits in the lower scene. The route is written to the user's routing info,
    // which is read through a reference, so it shows each new request without being fetched again.
    WorldLayer* world = WorldLayer::create();
    scene->addChild(world);
    AutoRoutingInfo& routing = User::getInstance()->getAutoRoutingInfo();
    // Going to the levels hides the panel, leaves the pushed scene and sets the route. The story
    // has not reached step 3 yet, so the target is the first character, 2001.
    coins->onGoToLevel(nullptr, 0);
    frames(1);
    EXPECT_FALSE(coins->isVisible());
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(routing.npcId, 2001u);
    // The story id is changed without playing the story. The same button must now choose 2002
    // instead, while the town map stays the same, so the choice is made on each press and not when
    // the panel is built.
    StoryManager::getInstance()->setStoryIdDirectly(3);
    coins->onGoToLevel(nullptr, 0);
    EXPECT_EQ(routing.npcId, 2002u);
    EXPECT_EQ(routing.mapId, WorldLayer::kHomeTownMapId);
    world->removeFromParent();
    GameConfigDb::purge();

    KivHintDiamondLayer* diamonds = open(KivHintDiamondLayer::layer());
    ASSERT_NE(diamonds, nullptr);
    // Tested before the purchase button so that a shop found afterwards can only have come from
    // onIap().
    diamonds->onAchievement(nullptr, 0);
    EXPECT_EQ(childOf<KivShopLayer>(scene), nullptr);
    diamonds->onIap(nullptr, 0);
    ASSERT_NE(childOf<KivShopLayer>(scene), nullptr);
    EXPECT_EQ(childOf<KivShopLayer>(scene)->getCurrentTab(), KivShopLayer::TAB_IAP);
}

// --- the shop's count chooser

struct Decision final : KivDiamondShopBuyLayerEvent {
    void onKivDiamondShopBuyLayerOk() override { calls.push_back("ok"); }
    void onKivDiamondShopBuyLayerClose() override { calls.push_back("close"); }
    Texts calls;
};

TEST_F(KivCurrencyPopupsTest, CountChooserStepsTheCountAndShowsTheTotal) {
    // Three owned items, only to give the ownership label something to show. They do not change
    // the count to buy, which starts at 1.
    box->addItem(60001, 3, false);
    Decision decision;
    KivDiamondShopBuyLayer* popup = open(KivDiamondShopBuyLayer::layer(60001, &decision));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup, "name"), "Iron shard");
    EXPECT_EQ(label(popup, "has"), "Owned: 3");
    EXPECT_EQ(label(popup, "price_diamond"), "20");
    EXPECT_EQ(label(popup, "total_diamond"), "20");
    using Step = void (KivDiamondShopBuyLayer::*)(ox::Ref*, unsigned int);
    // Single steps change the count by 1 and double steps by 10, never below 1. From 15 a double
    // step down gives 5; from 10 it would give 0 and from 7 it would give -3, so both stop at 1.
    const struct Case {
        int from;
        Step step;
        int to;
    } cases[] = {
        {1, &KivDiamondShopBuyLayer::onSub, 1},     {2, &KivDiamondShopBuyLayer::onSub, 1},
        {1, &KivDiamondShopBuyLayer::onAdd, 2},     {1, &KivDiamondShopBuyLayer::onAddAdd, 11},
        {7, &KivDiamondShopBuyLayer::onSubSub, 1},  {10, &KivDiamondShopBuyLayer::onSubSub, 1},
        {15, &KivDiamondShopBuyLayer::onSubSub, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Down to 1 first, then up one by one, because each case leaves its own end value behind.
        while (popup->getBuyCount() > 1)
            popup->onSub(nullptr, 0);
        while (popup->getBuyCount() < c.from)
            popup->onAdd(nullptr, 0);
        (popup->*c.step)(nullptr, 0);
        EXPECT_EQ(popup->getBuyCount(), c.to);
        EXPECT_EQ(label(popup, "buy_count"), std::to_string(c.to));
        // The unit price is 20, so a count of 11 shows 220. The total has to be redrawn on each
        // step, including those that leave the count unchanged.
        EXPECT_EQ(label(popup, "total_diamond"), std::to_string(20 * c.to));
    }
}

TEST_F(KivCurrencyPopupsTest, CountChooserRefusesShortOfDiamondsAndClosesOnlyOnTouchUpInside) {
    Decision decision;
    KivDiamondShopBuyLayer* popup = open(KivDiamondShopBuyLayer::layer(60001, &decision));
    // Raises the count to 2, so the purchase needs 2 * 20 = 40 diamonds. 39 is refused with a tip
    // and no callback; exactly 40 is enough.
    popup->onAdd(nullptr, 0);
    setBalances(0, 39);
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(decision.calls.empty());
    EXPECT_EQ(tipsText(popup->getTipsCtrl()), "Not enough diamonds.");
    setBalances(0, 40);
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(decision.calls, Texts{"ok"});

    // A finger going down is not yet a press, so the listener must hear nothing until the touch
    // ends inside the button.
    popup->onClose(nullptr, ox::ControlEvent::TouchDown);
    EXPECT_EQ(decision.calls.size(), 1u);
    popup->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    // The chooser only reports the decision. The earlier OK left it open, and neither callback
    // removes it or takes diamonds, so an opener has to do both.
    EXPECT_EQ(decision.calls, (Texts{"ok", "close"}));
    EXPECT_EQ(popup->getParent(), scene);  // the opener removes it
    EXPECT_EQ(box->getDiamond(), 40);      // and pays
}

// --- the item quick purchase

TEST_F(KivCurrencyPopupsTest, QuickPurchaseStepsAndPicksOnlyACurrencyTheItemIsPricedIn) {
    // This item is priced in both currencies, and diamonds are the default.
    KivItemQuickBuyLayer* both = open(KivItemQuickBuyLayer::layer(10008));
    EXPECT_EQ(both->getCurrency(), KivItemQuickBuyLayer::PAY_DIAMOND);
    EXPECT_TRUE(shown(both, "yuanbao_selected"));
    EXPECT_FALSE(shown(both, "coin_selected"));
    both->onCoinSelected(nullptr, 0);
    EXPECT_EQ(both->getCurrency(), KivItemQuickBuyLayer::PAY_COIN);
    EXPECT_EQ(label(both, "price"), "50");
    // Six single steps take the count from 1 to 7.
    for (int i = 0; i < 6; ++i)
        both->onAdd(nullptr, 0);
    both->onBigSub(nullptr, 0);  // at 7: nothing
    EXPECT_EQ(both->getBuyCount(), 7);
    // Up to 17 and back to 7. A large step down that does not fit is ignored here, unlike in the
    // count chooser, where 7 drops to 1.
    both->onBigAdd(nullptr, 0);
    both->onBigSub(nullptr, 0);
    EXPECT_EQ(both->getBuyCount(), 7);
    both->onSub(nullptr, 0);
    // Six items at 50 coins each, so the total follows the chosen currency and not the diamond
    // price.
    EXPECT_EQ(label(both, "total_price"), "300");

    // Without a diamond price the popup starts on coins. Choosing diamonds has to keep the old
    // choice and explain why, since a currency without a price would leave nothing to charge.
    KivItemQuickBuyLayer* coinsOnly = open(KivItemQuickBuyLayer::layer(60002));
    EXPECT_EQ(coinsOnly->getCurrency(), KivItemQuickBuyLayer::PAY_COIN);
    coinsOnly->onYuanbaoSelected(nullptr, 0);
    EXPECT_EQ(coinsOnly->getCurrency(), KivItemQuickBuyLayer::PAY_COIN);
    EXPECT_EQ(tipsText(coinsOnly->getTipsCtrl()), "This item cannot be bought with diamonds.");

    KivItemQuickBuyLayer* diamondsOnly = open(KivItemQuickBuyLayer::layer(10009));
    diamondsOnly->onCoinSelected(nullptr, 0);
    EXPECT_EQ(diamondsOnly->getCurrency(), KivItemQuickBuyLayer::PAY_DIAMOND);
    EXPECT_EQ(tipsText(diamondsOnly->getTipsCtrl()), "This item cannot be bought with coins.");
}

TEST_F(KivCurrencyPopupsTest, QuickPurchasePaysAddsTheItemsReportsAndCloses) {
    // Three items at 20 diamonds cost 60 of 100, leaving 40. Two at 50 coins cost 100 of 1000,
    // leaving 900. The balance in the other currency must stay as it was.
    const struct Case {
        const char* what;
        unsigned item;
        bool coins;
        int count;
        int coinsLeft, diamondsLeft;
        const char* report;
    } cases[] = {
        {"diamonds", 60001, false, 3, 1000, 40, "buy 60001 amount=3 price=20"},
        // Paid in coins, the report still carries the diamond price.
        {"coins", 10008, true, 2, 900, 100, "buy 10008 amount=2 price=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setBalances(1000, 100);
        // The recorded reports and the save flag outlast a popup. Without this reset, the second
        // case would also see the first report and would find the flag already raised.
        umeng::MobClickCpp::clearRecordedCalls();
        SaveFile::getInstance()->setNeedSaveFlag(false);
        KivItemQuickBuyLayer* popup = open(KivItemQuickBuyLayer::layer(c.item));
        if (c.coins)
            popup->onCoinSelected(nullptr, 0);
        // Starts at 1 because the popup opens with a count of 1.
        for (int i = 1; i < c.count; ++i)
            popup->onAdd(nullptr, 0);
        popup->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(box->getCoin(), c.coinsLeft);
        EXPECT_EQ(box->getDiamond(), c.diamondsLeft);
        // Each case uses its own item, so counts do not add up between them. A new case that
        // repeats an item would have to allow for those already owned.
        EXPECT_EQ(box->getItemCount(c.item), c.count);
        EXPECT_TRUE(box->isItemNew(c.item));
        EXPECT_EQ(analytics("buy "), Texts{c.report});
        EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag());
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

TEST_F(KivCurrencyPopupsTest, QuickPurchaseShortOfTheCurrencyOpensItsShortagePopupAndSpendsNothing) {
    // Three at 20 diamonds with 50 owned: the diamond quick buy asks for the whole 60.
    setBalances(20, 50);
    KivItemQuickBuyLayer* popup = open(KivItemQuickBuyLayer::layer(60001));
    popup->onAdd(nullptr, 0);
    popup->onAdd(nullptr, 0);
    popup->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
    // The shortage popup opens inside the item popup, which stays in the scene, so the search
    // starts at the item popup.
    auto* quickBuy = childOf<KivDiamondQuickBuyLayer>(popup);
    ASSERT_NE(quickBuy, nullptr);
    EXPECT_EQ(quickBuy->getNeed(), 60);
    EXPECT_EQ(popup->getParent(), scene);

    KivItemQuickBuyLayer* coins = open(KivItemQuickBuyLayer::layer(60002));
    coins->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
    auto* shortage = childOf<KivLackCoinLayer>(coins);
    ASSERT_NE(shortage, nullptr);
    // Paying in coins leads to the coin shortage popup instead, which is told that 40 coins are
    // needed against the 20 owned.
    EXPECT_EQ(shortage->getNeededCoins(), 40);

    EXPECT_EQ(box->getCoin(), 20);
    EXPECT_EQ(box->getDiamond(), 50);
    EXPECT_EQ(box->getItemCount(60001), 0);
    EXPECT_EQ(box->getItemCount(60002), 0);
}

TEST_F(KivCurrencyPopupsTest, QuickPurchaseNeverGivesAwayAnItemWithoutAPrice) {
    // An item without a price would cost 0, which any balance covers. The purchase must therefore
    // be refused for the missing price before the balance is compared, and the popup stays open
    // with its tip.
    for (unsigned item : {60003u, 99999u}) {
        SCOPED_TRACE(item);
        KivItemQuickBuyLayer* popup = open(KivItemQuickBuyLayer::layer(item));
        EXPECT_EQ(popup->getCurrency(), KivItemQuickBuyLayer::PAY_COIN);
        popup->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(box->getItemCount(item), 0);
        EXPECT_EQ(tipsText(popup->getTipsCtrl()), "This item cannot be bought with coins.");
        EXPECT_EQ(popup->getParent(), scene);
    }
}

}  // namespace
