// The small system and help screens: each opens from its opener, binds its layout and does what its buttons
// say.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "GameKitWrapper.h"
#include "User.h"
#include "controls/ControlButton.h"
#include "game/kiv/KivSystemTestSupport.h"
#include "kiv/KivAboutLayer.h"
#include "kiv/KivAdVideoAwardLayer.h"
#include "kiv/KivCommunicationScene.h"
#include "kiv/KivHintContactUsLayer.h"
#include "kiv/KivHintScene.h"
#include "kiv/KivRateUsLayer.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "shop/GiftPackageEvent.h"
#include "shop/GiftPackageManager.h"

namespace {

using systest::find;
using systest::press;

// A text shorter than the prefix compares unequal, so it gives false and needs no length check.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

class KivSystemScreensTest : public systest::SystemScreenFixture {
protected:
    // Both lists hold what was logged since the last clear, so a test that counts entries clears
    // the log just before the action.
    std::vector<std::string> sounds() const { return ox::EventLog::texts("sound"); }
    static std::vector<std::string> hostCalls() { return ox::EventLog::texts("host"); }
};

TEST_F(KivSystemScreensTest, EachPopupOpensBindsItsLayoutAndClosesOnItsButton) {
    struct Case {
        const char* what;
        std::function<ox::Node*(ox::Scene*)> open;  // opens the popup, adding it where its opener does
        const char* closeButton;
    };
    // The about and rate-us popups are only created by their factories, so the lambda adds them to
    // the scene, and only if creation succeeded. The video award adds itself to the running scene.
    const Case cases[] = {
        {"about",
         [](ox::Scene* s) {
             KivAboutLayer* about = KivAboutLayer::layer("about.kivi");
             if (about)
                 s->addChild(about);
             return about;
         },
         "close_btn"},
        {"video award", [](ox::Scene*) { return KivAdVideoAwardLayer::showLayer(true); }, "ok_btn"},
        {"rate-us prompt",
         [](ox::Scene* s) {
             KivRateUsLayer* prompt = KivRateUsLayer::layer();
             if (prompt)
                 s->addChild(prompt, KivRateUsLayer::kZOrder);
             return prompt;
         },
         "close_btn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log has to exist before the popup is opened, so that faults in binding its layout
        // are caught.
        kivtest::Log log;
        ox::Node* popup = c.open(scene);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent(), scene);
        frames(1);
        EXPECT_TRUE(log.memberFaults().empty());
        press(find(popup, c.closeButton));
        // The parent is read before another frame runs, since the test holds no reference to the
        // popup that would keep it alive.
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(sounds().empty()) << "popups play no sound";
        frames(1);
    }
}

TEST_F(KivSystemScreensTest, AboutReadsTheLayoutItIsGiven) {
    kivtest::Log log;
    // The layer must come out of the layout itself: a layout for something else gives null, just
    // like a file that doesn't exist.
    EXPECT_EQ(KivAboutLayer::layer("message_box.kivi"), nullptr) << "not an about popup";
    EXPECT_EQ(KivAboutLayer::layer("no_such.kivi"), nullptr);
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(KivSystemScreensTest, TheVideoAwardGrantsTheRemoteAmountOfItsKind) {
    struct Case {
        const char* what;
        bool diamond;
        const char* remoteKey;
        const char* remoteValue;
        int amount;
        bool freeCoinsTold;
    };
    // Each kind has its own remote key and falls back to 5. In the last case only the diamond key
    // is set, to 12, while coins are asked for, so the award must still be 5.
    const Case cases[] = {
        {"diamonds without a remote value", true, "VideoAdAwardCount", nullptr, 5, false},
        {"remote diamonds", true, "VideoAdAwardCount", "12", 12, false},
        {"coins without a remote value", false, "VideoAdAwardCoinCount", nullptr, 5, true},
        {"remote coins", false, "VideoAdAwardCoinCount", "300", 300, true},
        {"the coin amount is not the diamond one", false, "VideoAdAwardCount", "12", 5, true},
    };
    // Free coins are taken from the limited-time offers, and the open shop hears of it.
    struct Shop final : GiftPackageEvent {
        void onGiftPackageUpdate() override { ++updates; }
        void onGiftPackageUpdatePerHour() override {}
        int updates = 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager for each case, because the free-coins flag would otherwise stay set from
        // an earlier one.
        GiftPackageManager* packages = GiftPackageManager::createInstance();
        Shop shop;
        packages->setEvent(&shop);
        // Clears the remote value of the case before, so that a null value really tests the
        // fallback.
        remote.clear();
        if (c.remoteValue)
            remote[c.remoteKey] = c.remoteValue;
        BItemBox* box = BItemBox::getInstance();
        // The balances carry over from case to case, so the checks compare differences and not
        // totals.
        const int coins = box->getCoin();
        const int diamonds = box->getDiamond();
        ox::EventLog::clear();
        // Lowered here so that finding it raised after the press proves that the award asked for a
        // save.
        SaveFile::getInstance()->setNeedSaveFlag(false);

        KivAdVideoAwardLayer* award = KivAdVideoAwardLayer::showLayer(c.diamond);
        ASSERT_NE(award, nullptr);
        EXPECT_EQ(award->getZOrder(), KivAdVideoAwardLayer::kZOrder);
        EXPECT_EQ(find(award, "icon_diamond")->isVisible(), c.diamond);
        EXPECT_EQ(find(award, "icon_coin")->isVisible(), !c.diamond);
        EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(find(award, "reward"))->getString(), std::to_string(c.amount));
        // The amount is paid on this press. Coins also mark the free coins as taken and notify the
        // shop once; diamonds do neither.
        press(find(award, "ok_btn"));

        EXPECT_EQ(award->getParent(), nullptr);
        EXPECT_EQ(box->getDiamond() - diamonds, c.diamond ? c.amount : 0);
        EXPECT_EQ(box->getCoin() - coins, c.diamond ? 0 : c.amount);
        EXPECT_EQ(packages->isFreeCoinDo(), c.freeCoinsTold);
        EXPECT_EQ(shop.updates, c.freeCoinsTold ? 1 : 0);
        EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag());
        frames(1);
        // The manager holds a pointer to this iteration's shop, so it has to go before the shop
        // leaves scope.
        GiftPackageManager::deleteInstance();
    }
}

TEST_F(KivSystemScreensTest, TheVideoAwardNeedsARunningScene) {
    ox::Director::purgeDirector();
    // The layer looks up the running scene itself, so without one it has no parent to join and
    // returns null.
    EXPECT_EQ(KivAdVideoAwardLayer::showLayer(true), nullptr);
}

TEST_F(KivSystemScreensTest, TheContactPagesRateUsButtonSendsToTheStoreOnceTheAwardIsReceived) {
    struct Case {
        const char* what;
        bool awardReceived;
        bool promptOpens;
    };
    const Case cases[] = {{"award not yet received", false, true}, {"award received", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the page is created and pressed: until the award is received the button opens
        // the prompt, afterwards it must not.
        User::getInstance()->setRateUsAwardReceived(c.awardReceived);
        KivHintContactUsLayer* page = KivHintContactUsLayer::layer();
        ASSERT_NE(page, nullptr);
        scene->addChild(page);
        // This platform offers no rating, so the button stays hidden.
        ASSERT_NE(page->getRateUsBtn(), nullptr);
        EXPECT_FALSE(page->getRateUsBtn()->isVisible());
        // The press goes to the button's handler although the button is hidden, which lets the
        // test reach both branches on this platform.
        press(page->getRateUsBtn());
        KivRateUsLayer* prompt = shown<KivRateUsLayer>();
        EXPECT_EQ(prompt != nullptr, c.promptOpens);
        if (prompt) {
            EXPECT_EQ(prompt->getZOrder(), 100);
            EXPECT_TRUE(prompt->getNormalText()->isVisible());
            // Taken away so that the next case, which expects no prompt, doesn't find this one.
            prompt->removeFromParent();
        }
        page->removeFromParent();
        frames(1);
    }
}

TEST_F(KivSystemScreensTest, TheHelpSceneShowsTheContactPageOnItsFirstTwoTabs) {
    ox::Scene* help = KivHintScene::scene();
    ASSERT_NE(help, nullptr);
    ox::Director::getInstance()->pushScene(help);
    frames(1);
    // The screen is the first child of the scene that its factory builds.
    KivHintScene* screen = dynamic_cast<KivHintScene*>(help->getChildren().at(0));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getTabController(), nullptr);
    // The screen handles its own tab events, so the direct calls to onTabSelected below take the
    // same entry point as the tab controller.
    EXPECT_EQ(screen->getTabController()->getEventHandler(), screen);
    EXPECT_EQ(screen->getTabController()->getTabIndex(), 0);
    EXPECT_EQ(screen->getTabController()->getTabCount(), 2);

    struct Case {
        int tab;
        bool contactPage;
    };
    // Index 2 lies past the two tabs and leaves the content empty. Returning to 0 afterwards shows
    // that the page is built again.
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        screen->onTabSelected(c.tab);
        const auto& pages = screen->getContent()->getChildren();
        // At most one page after every selection: the old one is removed before a new one is
        // added, so moving from tab 0 to tab 1 doesn't stack two.
        ASSERT_EQ(pages.size(), c.contactPage ? 1u : 0u);
        if (c.contactPage) {
            EXPECT_NE(dynamic_cast<KivHintContactUsLayer*>(pages[0]), nullptr);
        }
    }

    // Leaves only the sound of the back button to be counted.
    ox::EventLog::clear();
    press(find(screen, "back_btn"));
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), scene);
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_TRUE(startsWith(sounds()[0], "play sound/sys_close.mp3")) << sounds()[0];
}

// Runs the community scene on top of the fixture's own scene, so that going back has a scene to
// return to.
class KivCommunicationSceneTest : public KivSystemScreensTest {
protected:
    void SetUp() override {
        KivSystemScreensTest::SetUp();
        // Created before the scene, and deleted only after the base teardown, so the wrapper
        // exists for as long as the screen does.
        GameKitWrapper::createInstance();
        ox::Scene* community = KivCommunicationScene::scene();
        ASSERT_NE(community, nullptr);
        ox::Director::getInstance()->pushScene(community);
        frames(1);
        screen = dynamic_cast<KivCommunicationScene*>(community->getChildren().at(0));
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        KivSystemScreensTest::TearDown();
        GameKitWrapper::deleteInstance();
    }

    // Gives an empty string when the tips control or its label is missing or the label is hidden,
    // so a case without a toast can simply compare with "".
    std::string toast() const {
        KivTipsCtrl* tips = screen->getTipsCtrl();
        return tips && tips->getLabel() && tips->getLabel()->isVisible() ? tips->getLabel()->getString() : "";
    }

    KivCommunicationScene* screen = nullptr;
};

TEST_F(KivCommunicationSceneTest, ItsButtonsDoWhatTheySay) {
    struct Case {
        const char* button;
        bool wxInstalled;
        bool wbInstalled;
        bool panelBefore;
        bool panelAfter;
        const char* toastKey;    // null: no toast
        const char* hostPrefix;  // null: no share call
    };
    // The contact button toggles the panel, hence its two rows. The leaderboard, achievement and
    // pk buttons close an open panel, while ktplay leaves it as it was. In each share row only one
    // of the two apps is installed, which shows that a button asks about its own app: with WX
    // missing and WB present, the WX button gives a toast and shares nothing.
    const Case cases[] = {
        {"leaderboard_btn", true, true, true, false, nullptr, nullptr},
        {"achievement_btn", true, true, true, false, nullptr, nullptr},
        {"pk_btn", true, true, true, false, "TipsWaitingUs", nullptr},
        {"connect_us_btn", true, true, false, true, nullptr, nullptr},
        {"connect_us_btn", true, true, true, false, nullptr, nullptr},
        {"ktplay_btn", true, true, true, true, nullptr, nullptr},
        {"share_wx_btn", true, false, false, false, nullptr, "shareUrlToWX \"Orvix\""},
        {"share_wx_btn", false, true, false, false, "WXNotInstall", nullptr},
        {"share_wb_btn", false, true, false, false, nullptr, "shareUrlToWB \"Orvix\""},
        {"share_wb_btn", true, false, false, false, "WBNotInstall", nullptr},
    };
    // The signatures tell the two host methods apart: both take three strings and return nothing,
    // but the WX one takes an extra int at the end.
    defineVoid("shareUrlToWX", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    defineVoid("shareUrlToWB", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Defined again for every case, so the answers the screen gets from the host match the
        // row.
        defineBool("isWXInstalled", c.wxInstalled);
        defineBool("isWeiboInstalled", c.wbInstalled);
        // The panel's state and the toast carry over between cases, as they all use one screen, so
        // both are set back before the press.
        screen->getContactPanel()->setVisible(c.panelBefore);
        screen->getTipsCtrl()->stopAllTips();
        ox::EventLog::clear();

        press(find(screen, c.button));
        EXPECT_EQ(screen->getContactPanel()->isVisible(), c.panelAfter);
        EXPECT_EQ(toast(), c.toastKey ? TextDb::getText(c.toastKey) : "");
        // The host log can hold other calls too, so only those whose text begins with "share" are
        // counted.
        std::vector<std::string> shares;
        for (const std::string& call : hostCalls())
            if (startsWith(call, "share"))
                shares.push_back(call);
        if (c.hostPrefix) {
            ASSERT_EQ(shares.size(), 1u);
            EXPECT_TRUE(startsWith(shares[0], c.hostPrefix)) << shares[0];
            // The prefix covers the method and the title; the link is looked for anywhere in the
            // rest of the call.
            EXPECT_NE(shares[0].find(KivCommunicationScene::kShareUrl), std::string::npos) << shares[0];
        } else {
            EXPECT_TRUE(shares.empty());
        }
    }
}

TEST_F(KivCommunicationSceneTest, ItsToastIsItsOwnAndBackPopsTheScene) {
    ASSERT_NE(screen->getTipsCtrl(), nullptr);
    // The toast control is a child of this screen, so it goes away together with it.
    EXPECT_EQ(screen->getTipsCtrl()->getParent(), screen);
    EXPECT_NE(screen->getTipsCtrl()->getLabel(), nullptr);
    press(find(screen, "back_btn"));
    frames(1);
    // The community scene was pushed over the fixture's scene, so popping it brings that one back.
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), scene);
}

}  // namespace
