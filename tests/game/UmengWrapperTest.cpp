/*
 * Checks the analytics wrapper against a library that records its calls, and the remote switches
 * in Helper against a scripted host. Reports go through the wrapper into the recorded list, while
 * a switch asks the host for its version, appends that to the switch name and asks for the value
 * of the combined key. The recorded calls, the event log and the host backend are global, so the
 * fixture resets them around each test.
 */
#include "UmengWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Helper.h"
#include "analytics/MobClickCpp.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "platform/HostCall.h"

namespace {

using ox::HostValue;

constexpr const char* kHost = "com/brindlework/orvix/Orvix";

class UmengWrapperTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        umeng::MobClickCpp::clearRecordedCalls();
        ox::EventLog::clear();
    }

    // The backend's callback writes into this fixture's list of names, so it is removed first,
    // while the fixture still exists. The director is purged because starting the library gives it
    // a per-frame step that would otherwise carry over into later tests.
    void TearDown() override {
        ox::HostCall::setBackend(nullptr);
        ox::Director::purgeDirector();
        umeng::MobClickCpp::clearRecordedCalls();
        ox::EventLog::clear();
        gametest::PackageFixture::TearDown();
    }

    // A host reporting `version` and answering remote values from `remote` (null for a missing name), and
    // recording the names asked for.
    void host(const char* version, const std::map<std::string, std::string>& remote) {
        auto backend = std::make_shared<ox::ScriptedHostBackend>();
        // With a null version the method is left undefined instead of returning null, so the call
        // itself fails.
        if (version)
            backend->define(kHost, "getVersion", "()Ljava/lang/String;",
                            [version](const std::vector<HostValue>&) { return HostValue::string(version); });
        backend->define(kHost, "getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                        [this, remote](const std::vector<HostValue>& args) {
                            // Recorded before the lookup, so names the host has no value for are
                            // listed too.
                            asked.push_back(args.at(0).s);
                            auto it = remote.find(args.at(0).s);
                            return it == remote.end() ? HostValue::string(nullptr)
                                                      : HostValue::string(it->second);
                        });
        ox::HostCall::setBackend(backend);
    }

    std::vector<std::string> asked;
};

TEST_F(UmengWrapperTest, InitStartsTheLibraryWithTheConfiguredKeyAndGivesItAFrameStep) {
    package(
        "CREATE TABLE game_config(key TEXT, value TEXT);"
        "INSERT INTO game_config VALUES('UmengAppKey','0123456789abcdef01234567');");
    UmengWrapper::init();
    EXPECT_TRUE(umeng::MobClickCpp::isStarted());
    EXPECT_EQ(umeng::MobClickCpp::getAppKey(), "0123456789abcdef01234567");
    EXPECT_EQ(umeng::MobClickCpp::getChannel(), "wimble");

    // The counter is compared with its value before the two frames, so ticks from earlier use do
    // not matter. Two loops must add exactly two, which also shows that the step was scheduled
    // once.
    unsigned long long ticks = umeng::MobClickCpp::getMainloopTicks();
    ox::Director::getInstance()->mainLoop();
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(umeng::MobClickCpp::getMainloopTicks(), ticks + 2);
}

TEST_F(UmengWrapperTest, AMissingKeyIsLoggedAndTheLibraryStartsWithoutOne) {
    package("CREATE TABLE game_config(key TEXT, value TEXT);");
    // Capturing starts after the package is written, so the single line expected below comes from
    // starting the library.
    gametest::LogCapture log;
    UmengWrapper::init();
    EXPECT_EQ(umeng::MobClickCpp::getAppKey(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("UmengAppKey"), std::string::npos) << log.lines()[0];
}

TEST_F(UmengWrapperTest, ReportsGoToTheLibraryInOrder) {
    // Thirteen calls are made but ten entries are expected: the two story reports and the
    // configuration update leave no record in the library. The amounts differ within each call, so
    // swapped arguments would show up in the text.
    UmengWrapper::startLevel("1001");
    UmengWrapper::failLevel("1001");
    UmengWrapper::finishLevel("1002");
    UmengWrapper::buy("potion", 2, 10);
    UmengWrapper::useItem("potion", 1, 5);
    UmengWrapper::setUserLevel(12);
    UmengWrapper::pay(6, 1, 60);
    UmengWrapper::applicationDidEnterBackground();
    UmengWrapper::applicationWillEnterForeground();
    UmengWrapper::startStory("4010101");
    UmengWrapper::finishStory("4010101");
    UmengWrapper::updateConfig();
    UmengWrapper::end();
    const std::vector<std::string> expected = {
        "startLevel 1001",
        "failLevel 1001",
        "finishLevel 1002",
        "buy potion amount=2 price=10",
        "use potion amount=1 price=5",
        "setUserLevel 12",
        "pay cash=6 source=1 coin=60",
        "applicationDidEnterBackground",
        "applicationWillEnterForeground",
        "end",
    };
    EXPECT_EQ(umeng::MobClickCpp::recordedCalls(), expected);
    // Named events and remote values are the host's, not the library's.
    EXPECT_TRUE(ox::EventLog::texts("host").empty());
}

TEST_F(UmengWrapperTest, ASwitchIsReadUnderItsNameAndTheVersionAndIsOnOnlyForExactlyOne) {
    // Pairs the name sent to the host with the function that reads it, so each switch runs through
    // the same table of values.
    struct Switch {
        const char* name;
        std::function<bool()> isOn;
    };
    const Switch switches[] = {
        {"review", Helper::isReviewSwitchOn},
        {"CustomServiceSwitch", Helper::isCustomServiceSwitchOn},
        {"NoticeSwitch", Helper::isNoticeSwitchOn},
    };
    struct Value {
        const char* text;  // null: the remote configuration lacks the key
        // Near misses such as a trailing space, a leading space or "11" must stay off, which rules
        // out number parsing and prefix matching.
        bool on;
    } values[] = {{"1", true},  {"1 ", false},   {" 1", false}, {"11", false},
                  {"0", false}, {"true", false}, {"", false},   {nullptr, false}};

    for (const Switch& s : switches) {
        for (const Value& v : values) {
            SCOPED_TRACE(std::string(s.name) + " = " +
                         (v.text ? "\"" + std::string(v.text) + "\"" : "missing"));
            std::map<std::string, std::string> remote;
            // The same value without the version is never read.
            remote[s.name] = "1";
            if (v.text)
                remote[std::string(s.name) + "1.0.3"] = v.text;
            host("1.0.3", remote);
            // The list outlives one case, and the check below needs the names asked for by this
            // case alone.
            asked.clear();
            EXPECT_EQ(s.isOn(), v.on);
            // One entry means that one switch costs one remote lookup, with no second try when the
            // key is missing.
            EXPECT_EQ(asked, std::vector<std::string>{std::string(s.name) + "1.0.3"});
        }
    }
}

TEST_F(UmengWrapperTest, ANewVersionReadsNewKeysAndAFailedVersionReadsTheBareName) {
    // The value was set for 1.0.3, so an app reporting 1.0.4 does not inherit it and the switch is
    // off.
    host("1.0.4", {{"review1.0.3", "1"}});
    EXPECT_FALSE(Helper::isReviewSwitchOn());
    EXPECT_EQ(asked, std::vector<std::string>{"review1.0.4"});

    asked.clear();
    // The failed version becomes an empty suffix, so the key is just "review" and its "1" counts.
    // The failure is logged once.
    host(nullptr, {{"review", "1"}});
    gametest::LogCapture log;
    EXPECT_TRUE(Helper::isReviewSwitchOn());
    EXPECT_EQ(asked, std::vector<std::string>{"review"});
    EXPECT_EQ(log.lines(), std::vector<std::string>{"getVersion failed"});
}

TEST_F(UmengWrapperTest, VideoAdsNeedTheInternetTimeOrTheReviewSwitchAndSharingAlwaysNeedsTheTime) {
    // No internet time is known here.
    host("1.0.3", {{"VideoAdSwitch1.0.3", "1"}, {"WeiXinShareSwitch1.0.3", "1"}});
    EXPECT_FALSE(Helper::isVideoAdSwitchOn());
    EXPECT_FALSE(Helper::isWeiXinShareSwitchOn());

    // Adding the review switch is the sole change from the case above. It stands in for the
    // missing internet time for video ads but not for sharing.
    host("1.0.3", {{"VideoAdSwitch1.0.3", "1"}, {"WeiXinShareSwitch1.0.3", "1"}, {"review1.0.3", "1"}});
    EXPECT_TRUE(Helper::isVideoAdSwitchOn());
    EXPECT_FALSE(Helper::isWeiXinShareSwitchOn());

    // Review replaces the time condition alone; the ad switch itself must still be on.
    host("1.0.3", {{"VideoAdSwitch1.0.3", "0"}, {"review1.0.3", "1"}});
    EXPECT_FALSE(Helper::isVideoAdSwitchOn());
}

}  // namespace
