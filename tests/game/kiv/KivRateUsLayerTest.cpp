/*
 * Follows the rating prompt from its opening through a visit to the store to the award notice, on
 * a clock the tests move by hand. A press on the prompt's button starts the visit, and the
 * background and foreground hooks measure the time away. More than 30 seconds replaces the prompt
 * with the notice, whose button pays the diamonds and marks the award as received; a shorter visit
 * only changes the prompt's text. One fixture calls the hooks directly, the other goes through the
 * native pause and resume entry points.
 */
#include "kiv/KivRateUsLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "BItemBox.h"
#include "RateUsManager.h"
#include "User.h"
#include "game/kiv/KivSystemTestSupport.h"
#include "jni/NativeEntry.h"
#include "kiv/KivRateUsAwardLayer.h"
#include "save/SaveFile.h"

namespace {

using systest::find;
using systest::press;

class KivRateUsLayerTest : public systest::SystemScreenFixture {
protected:
    // The prompt over the running scene, as the world layer opens it, with the remote rate key fetched.
    KivRateUsLayer* openPrompt(const char* rateKey) {
        // The key is stored before the manager and the prompt are asked for anything. With "2" the
        // prompt shows its reward node, with "1" it hides it.
        remote[std::string("RateUsKey") + systest::kVersion] = rateKey;
        RateUsManager::getInstance()->needShowComplete();
        // Set by hand so that the tests can see the flag cleared by an award or the close button,
        // and kept after a visit that was too short.
        RateUsManager::getInstance()->setShowRateUsLayer(true);
        KivRateUsLayer* prompt = KivRateUsLayer::layer();
        EXPECT_NE(prompt, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value. The null goes back to the
        // caller, whose own assertion ends the test.
        if (!prompt)
            return nullptr;
        scene->addChild(prompt, KivRateUsLayer::kZOrder);
        prompt->showLayer();
        return prompt;
    }
    // Leaves for the store through the prompt's button and comes back after the seconds.
    void visitStore(KivRateUsLayer* prompt, double seconds) {
        // The order matters: a return without a press changes nothing, and the time away runs from
        // the background call, so the clock is moved between the two hooks.
        press(find(prompt, "rate_us_btn"));
        prompt->onEnterBackgroundNotify();
        clock->advance(seconds);
        prompt->onEnterForegroundNotify();
    }
};

TEST_F(KivRateUsLayerTest, ComingBackFromTheStoreDecidesBetweenTheAwardAndTheOtherText) {
    struct Case {
        const char* what;
        const char* rateKey;
        double away;
        bool awarded;
        bool rewardShown;
        int diamonds;
    };
    const Case cases[] = {
        {"31 s away, diamond kind", "2", 31, true, true, KivRateUsAwardLayer::kRewardDiamonds},
        {"31 s away, thanks only", "1", 31, true, false, 0},
        {"exactly 30 s is too short", "2", 30, false, false, 0},
        {"10 s away", "2", 10, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each game scene fetches its rate key anew.
        RateUsManager::deleteInstance();
        RateUsManager* rate = RateUsManager::createInstance();
        // User outlives the loop's cases, so the mark left by an awarded case has to be taken
        // back.
        User::getInstance()->setRateUsAwardReceived(false);
        // The item box keeps its diamonds from case to case, so the checks use the difference. The
        // second case starts with the first one's reward and must add 0 to it.
        const int diamondsBefore = BItemBox::getInstance()->getDiamond();

        KivRateUsLayer* prompt = openPrompt(c.rateKey);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->getRewardNode()->isVisible(), std::string(c.rateKey) == "2");
        visitStore(prompt, c.away);
        // Coming back ends the visit in either outcome; isWriteComment tells whether it counted.
        EXPECT_FALSE(rate->getStartRateUs());
        EXPECT_EQ(rate->isWriteComment(), c.awarded);

        KivRateUsAwardLayer* notice = shown<KivRateUsAwardLayer>();
        if (c.awarded) {
            // The prompt is already detached but still read here, before another frame runs. That
            // getInstance has become null is checked only after the frame below.
            EXPECT_EQ(prompt->getParent(), nullptr) << "the prompt gives way to the notice";
            EXPECT_FALSE(rate->isShowRateUsLayer());
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->getZOrder(), KivRateUsAwardLayer::kZOrder);
            EXPECT_EQ(notice->getRewardNode()->isVisible(), c.rewardShown);
            EXPECT_EQ(BItemBox::getInstance()->getDiamond(), diamondsBefore) << "nothing before the button";
            press(find(notice, "ok_btn"));
            EXPECT_EQ(shown<KivRateUsAwardLayer>(), nullptr);
            // This holds for the thanks-only kind too, which adds no diamonds: the mark means that
            // the notice was confirmed, not that something was paid.
            EXPECT_TRUE(User::getInstance()->isRateUsAwardReceived());
        } else {
            EXPECT_EQ(notice, nullptr);
            EXPECT_EQ(KivRateUsLayer::getInstance(), prompt);
            EXPECT_EQ(prompt->getParent(), scene);
            EXPECT_FALSE(prompt->getNormalText()->isVisible());
            EXPECT_TRUE(prompt->getCheatText()->isVisible());
            EXPECT_TRUE(rate->isShowRateUsLayer());
            // A prompt that stays open would reach into the next case, so it is removed by hand.
            prompt->removeFromParent();
        }
        frames(1);
        EXPECT_EQ(BItemBox::getInstance()->getDiamond() - diamondsBefore, c.diamonds);
        EXPECT_EQ(KivRateUsLayer::getInstance(), nullptr);
    }
}

TEST_F(KivRateUsLayerTest, ASecondVisitAfterTooShortAOneCanStillEarnTheAward) {
    KivRateUsLayer* prompt = openPrompt("2");
    ASSERT_NE(prompt, nullptr);
    visitStore(prompt, 10);
    ASSERT_TRUE(prompt->getCheatText()->isVisible());
    // These 45 seconds are enough by themselves, but the short first visit must have left the
    // prompt open with a working button.
    visitStore(prompt, 45);
    KivRateUsAwardLayer* notice = shown<KivRateUsAwardLayer>();
    ASSERT_NE(notice, nullptr);
    press(find(notice, "ok_btn"));
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), KivRateUsAwardLayer::kRewardDiamonds);
}

TEST_F(KivRateUsLayerTest, ReturningWithoutHavingPressedRateUsChangesNothing) {
    KivRateUsLayer* prompt = openPrompt("2");
    ASSERT_NE(prompt, nullptr);
    prompt->onEnterBackgroundNotify();
    clock->advance(120);
    // The 120 seconds would be plenty, but without a press no visit has started, so neither text
    // nor award changes.
    prompt->onEnterForegroundNotify();
    EXPECT_EQ(KivRateUsLayer::getInstance(), prompt);
    EXPECT_TRUE(prompt->getNormalText()->isVisible());
    EXPECT_FALSE(prompt->getCheatText()->isVisible());
    EXPECT_FALSE(RateUsManager::getInstance()->isWriteComment());
    EXPECT_EQ(shown<KivRateUsAwardLayer>(), nullptr);
}

TEST_F(KivRateUsLayerTest, ARateUsPressNeverSeenLeavingCountsAsNoTimeAway) {
    KivRateUsLayer* prompt = openPrompt("2");
    ASSERT_NE(prompt, nullptr);
    press(find(prompt, "rate_us_btn"));
    clock->advance(120);
    // Time has passed, but no background call marked a departure, so the return is handled like a
    // visit that was too short.
    prompt->onEnterForegroundNotify();
    EXPECT_TRUE(prompt->getCheatText()->isVisible());
    EXPECT_EQ(shown<KivRateUsAwardLayer>(), nullptr);
}

TEST_F(KivRateUsLayerTest, CloseClearsTheShownFlagAndRequestsASave) {
    KivRateUsLayer* prompt = openPrompt("2");
    ASSERT_NE(prompt, nullptr);
    // Cleared just before the press, so that the flag found afterwards can only come from closing.
    SaveFile::getInstance()->setNeedSaveFlag(false);
    press(find(prompt, "close_btn"));
    EXPECT_EQ(prompt->getParent(), nullptr);
    frames(1);
    EXPECT_EQ(KivRateUsLayer::getInstance(), nullptr);
    EXPECT_FALSE(RateUsManager::getInstance()->isShowRateUsLayer());
    EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag());
}

TEST_F(KivRateUsLayerTest, TheSaveThatMarksTheAwardReceivedHoldsTheDiamonds) {
    // Someone keeping the notice alive (an action, a parent being torn down later) must not hold the
    // diamonds back from the save the button requests.
    ox::RefPtr<KivRateUsAwardLayer> notice(KivRateUsAwardLayer::showLayer(KivRateUsAwardLayer::kRewardKind));
    ASSERT_NE(notice.get(), nullptr);
    press(find(notice.get(), "ok_btn"));
    SaveFile* file = SaveFile::getInstance();
    ASSERT_TRUE(file->getNeedSaveFlag());
    // Collects the save right after the press, with no frame in between and the notice still
    // referenced. The diamonds must therefore have been added during the press itself, not when
    // the notice is destroyed.
    collectSave();
    EXPECT_EQ(file->getUintItem("Diamond"), 10u);
    EXPECT_EQ(file->getUintItem("RateUsAwardReceived"), 1u);

    // The notice is pressed once; it grants nothing more, alive or destroyed.
    notice->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    notice = nullptr;
    frames(1);
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), 10);
}

TEST_F(KivRateUsLayerTest, ANoticeThatGoesAwayUntakenGrantsNothing) {
    ASSERT_NE(KivRateUsAwardLayer::showLayer(KivRateUsAwardLayer::kRewardKind), nullptr);
    // Tears the scene down with the notice still open, which must not count as pressing its
    // button.
    ox::Director::purgeDirector();
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), 0);
    EXPECT_FALSE(User::getInstance()->isRateUsAwardReceived());
}

TEST_F(KivRateUsLayerTest, ALiveInstanceBelongsToTheNewestPromptAndClearsWithEither) {
    ox::RefPtr<KivRateUsLayer> first(KivRateUsLayer::layer());
    ox::RefPtr<KivRateUsLayer> second(KivRateUsLayer::layer());
    EXPECT_EQ(KivRateUsLayer::getInstance(), second.get());
    first = nullptr;
    frames(1);
    // The instance is null although the second prompt is still alive, because the end of either
    // one clears it. Callers must therefore expect null even while a prompt is open.
    EXPECT_EQ(KivRateUsLayer::getInstance(), nullptr);
    second = nullptr;
    frames(1);
    EXPECT_EQ(KivRateUsLayer::getInstance(), nullptr);
}

// The application's own background and foreground hooks reach an open prompt.
class KivRateUsAppTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
        clock = std::make_shared<ox::ManualTimeSource>(1709283600.0, 3600000);
        ox::Clock::setSource(clock);
        auto host = std::make_shared<ox::ScriptedHostBackend>();
        host->define(
            systest::kHost, "getVersion", "()Ljava/lang/String;",
            [](const std::vector<ox::HostValue>&) { return ox::HostValue::string(systest::kVersion); });
        // Answers "2" whatever property is asked for, so the prompt is of the diamond kind.
        host->define(systest::kHost, "getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue::string("2"); });
        ox::HostCall::setBackend(host);
        // The clock and the host backend are set before this call, so that startup already runs
        // against the scripted ones.
        native::nativeInit(960, 640);
        ox::Director::getInstance()->mainLoop();
        BItemBox::createInstance();
        User::createInstance();
        RateUsManager::createInstance()->needShowComplete();
        ox::EventLog::clear();
    }
    void TearDown() override {
        // Goes backwards through the setup: the application first, then the managers in reverse
        // order of creation, then the host and the clock they may use.
        native::nativeShutdown();
        RateUsManager::deleteInstance();
        User::deleteInstance();
        BItemBox::deleteInstance();
        ox::HostCall::setBackend(nullptr);
        ox::Clock::setSource(nullptr);
        ox::EventLog::clear();
        gametest::PackageFixture::TearDown();
    }

    std::shared_ptr<ox::ManualTimeSource> clock;
};

TEST_F(KivRateUsAppTest, BackgroundAndForegroundReachTheOpenPrompt) {
    KivRateUsLayer* prompt = KivRateUsLayer::layer();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(kiv::addToRunningScene(prompt, KivRateUsLayer::kZOrder));
    prompt->showLayer();
    systest::press(systest::find(prompt, "rate_us_btn"));

    native::nativeOnPause();
    clock->advance(31);
    native::nativeOnResume();
    // The prompt's entry must be the last one logged, after those of the application's other
    // hooks.
    EXPECT_EQ(ox::EventLog::texts("background").back(), "KivRateUsLayer::onEnterBackgroundNotify");
    EXPECT_EQ(ox::EventLog::texts("foreground").back(), "KivRateUsLayer::onEnterForegroundNotify");
    // The resume call itself detaches the prompt; the main loop below is needed only before the
    // instance is checked.
    EXPECT_EQ(prompt->getParent(), nullptr);
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(KivRateUsLayer::getInstance(), nullptr);
    EXPECT_TRUE(RateUsManager::getInstance()->isWriteComment());

    // Without a prompt the hooks run as before.
    ox::EventLog::clear();
    native::nativeOnPause();
    native::nativeOnResume();
    EXPECT_EQ(ox::EventLog::texts("background").back(), "UmengWrapper::applicationDidEnterBackground");
    EXPECT_EQ(ox::EventLog::texts("foreground").back(), "UmengWrapper::applicationWillEnterForeground");
}

}  // namespace
