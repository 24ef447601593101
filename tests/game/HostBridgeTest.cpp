/*
 * Checks the calls the game's wrappers make to the Android host, and what the game gets when the
 * host can't answer. A scripted backend stands in for the host: it offers chosen methods under
 * exact signatures, records the arguments and returns a set answer. The main test runs a table of
 * operations twice, once with the right signature and once with a wrong one. The others cover
 * refused products, uptime, the choice of share method and services that never reach the host.
 * Backend, event log and wrappers are shared by the whole process, so the fixture resets them
 * around each test.
 */
#include "HostBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AdWrapper.h"
#include "CloudStorageWrapper.h"
#include "GameKitWrapper.h"
#include "GameTestSupport.h"
#include "IAPWrapper.h"
#include "InternetTime.h"
#include "MyDevice.h"
#include "PushWrapper.h"
#include "ShareWrapper.h"
#include "UmengWrapper.h"
#include "VideoAdCallback.h"
#include "VideoAdWrapper.h"
#include "base/EventLog.h"
#include "platform/HostCall.h"

namespace {

using ox::HostValue;

// The class name is written with slashes, the form JNI uses for looking up a class, and has to
// match the bridge's own text exactly for a scripted method to be found.
constexpr const char* kHost = "com/brindlework/orvix/Orvix";

// An argument as "<type letter>:<value>", so a float 30 and an int 30 differ.
std::string typed(const HostValue& v) {
    // The letters Z, I, J and F are JNI's own type codes, so an expected argument reads much like
    // the signature beside it. S and [S are short forms for a string and a string array.
    switch (v.type) {
        case HostValue::Type::Bool:
            return "Z:" + v.describe();
        case HostValue::Type::Int:
            return "I:" + v.describe();
        case HostValue::Type::Long:
            return "J:" + v.describe();
        case HostValue::Type::Float:
            return "F:" + v.describe();
        case HostValue::Type::String:
            return "S:" + v.describe();
        case HostValue::Type::NullString:
            // Written without quotes, so a null string differs from a string holding the word
            // null, which describe would put in quotes.
            return "S:null";
        case HostValue::Type::StringArray:
            return "[S:" + v.describe();
        case HostValue::Type::Void:
            break;
    }
    return "V";
}

std::string yesNo(bool b) {
    return b ? "true" : "false";
}

// One bridge operation that calls the host: the method it must call, what it must pass, and what the game
// gets back with the host's answer and without the method.
struct HostMethodCase {
    const char* operation;
    const char* className;
    const char* method;
    // Parameter types and return type in JNI form, such as (Ljava/lang/String;I)V for a string and
    // an int with no result. It is part of the lookup, so a right name with a wrong signature
    // finds nothing.
    const char* signature;
    // Runs the operation and turns its result into text, so bool, number and string results share
    // one table. Operations without a result return an empty string.
    std::function<std::string()> call;
    // The expected arguments in the form typed gives, in the order the host receives them.
    std::vector<std::string> args;
    HostValue hostAnswer;
    std::string answer;
    // What the game gets when the method can't be found: false, 0 or an empty string, according to
    // the result type.
    std::string neutral;
    // The log lines expected on success, complete and in order; an empty list means that the
    // operation must log nothing.
    std::vector<std::string> successLog;
    const char* failureLog;
};

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ox::EventLog::clear();
        // These three are created here because the tests reach them through getInstance.
        IAPWrapper::createInstance();
        PushWrapper::createInstance();
        ShareWrapper::createInstance();
    }

    void TearDown() override {
        IAPWrapper::deleteInstance();
        PushWrapper::deleteInstance();
        ShareWrapper::deleteInstance();
        // SetUp creates neither this one nor the video wrapper; some tests bring them to life and
        // others don't, so both deletes also run when there is nothing to delete.
        InternetTime::deleteInstance();
        VideoAdWrapper::deleteInstance();
        // The scripted methods hold a pointer to this fixture, so the backend has to be taken away
        // before the fixture is destroyed.
        ox::HostCall::setBackend(nullptr);
        ox::EventLog::clear();
    }

    // A host with only this method, answering `answer` and recording what it was given.
    std::shared_ptr<ox::ScriptedHostBackend> hostWith(const char* className, const char* method,
                                                      const char* signature, HostValue answer) {
        // Each call builds a new backend and puts it in place of the last one, so a method defined
        // for an earlier case can't answer for a later one. The answer is copied into the handler
        // and outlives the caller's argument.
        auto host = std::make_shared<ox::ScriptedHostBackend>();
        host->define(className, method, signature, [this, answer](const std::vector<HostValue>& args) {
            std::vector<std::string> seen;
            for (const HostValue& a : args)
                seen.push_back(typed(a));
            // A call without arguments still adds an empty entry, so the number of entries is the
            // number of calls even for a signature such as ()J.
            m_calls.push_back(seen);
            return answer;
        });
        ox::HostCall::setBackend(host);
        return host;
    }

    // One entry per host call, each a list of typed arguments. A test that calls hostWith several
    // times has to clear it in between, as a new backend doesn't.
    std::vector<std::vector<std::string>> m_calls;
};

TEST_F(HostBridgeTest, EveryHostMethodIsCalledByNameAndSignatureAndFailsToItsNeutralAnswer) {
    using Strings = std::vector<std::string>;
    // The cases keep just the pointer from c_str, so this string has to live, unchanged, as long
    // as the table.
    const std::string wxText = "(Ljava/lang/String;I)V";
    const HostMethodCase cases[] = {
        {"buyProduct of a diamond pack",
         kHost,
         "PayRMB",
         "(Ljava/lang/String;I)V",
         [] {
             // The caller gives just the product id; the price of 2 sent to the host and the 20
             // diamonds in the log are looked up by the wrapper.
             IAPWrapper::getInstance()->buyProduct("com.vostrelgame.kemtr.yb1");
             return std::string();
         },
         {"S:\"com.vostrelgame.kemtr.yb1\"", "I:2"},
         HostValue::none(),
         "",
         "",
         {"```diamond = 20", "buyProduct"},
         "buyProduct failed"},
        // A gift package has its own price.
        {"buyProduct of a gift package",
         kHost,
         "PayRMB",
         "(Ljava/lang/String;I)V",
         [] {
             // This id is priced at 60 and logs 0 diamonds, so a price can't be worked out from
             // the diamond count.
             IAPWrapper::getInstance()->buyProduct("com.vostrelgame.kemtr.yuanbao");
             return std::string();
         },
         {"S:\"com.vostrelgame.kemtr.yuanbao\"", "I:60"},
         HostValue::none(),
         "",
         "",
         {"```diamond = 0", "buyProduct"},
         "buyProduct failed"},
        {"requestInternetTime",
         kHost,
         "startGetTime",
         "(F)V",
         [] {
             // The int 30 has to reach the host as a float, because the signature asks for F. The
             // log line shows the same value with six decimals, and the null callback is accepted.
             InternetTime::getInstance()->requestInternetTime(30, nullptr);
             return std::string();
         },
         {"F:30"},
         HostValue::none(),
         "",
         "",
         {"```requestInternetTime = 30.000000"},
         "requestInternetTime failed"},
        {"getTickCountInSecond",
         "android/os/SystemClock",
         "elapsedRealtime",
         "()J",
         [] { return std::to_string(MyDevice::getTickCountInSecond()); },
         {},
         HostValue::longInteger(3'600'999),
         "3600",
         "0",
         {},
         "getTickCountInSecond failed"},
        {"isMusicEnabled",
         kHost,
         "isMusicEnabled",
         "()Z",
         [] { return yesNo(MyDevice::isMusicEnabled()); },
         {},
         HostValue::boolean(true),
         "true",
         "false",
         {},
         "isMusicEnabled failed"},
        {"getVersion",
         kHost,
         "getVersion",
         "()Ljava/lang/String;",
         [] { return MyDevice::getVersion(); },
         {},
         HostValue::string("1.0.3"),
         "1.0.3",
         "",
         {},
         "getVersion failed"},
        {"getDeviceId",
         kHost,
         "getMyUUID",
         "()Ljava/lang/String;",
         [] { return MyDevice::getDeviceId(); },
         {},
         HostValue::string("0f8c2b1e"),
         "0f8c2b1e",
         "",
         {},
         "getMyUUID failed"},
        {"addLocalPush",
         kHost,
         "addLocalPush",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [] {
             // The time stamp in front is not passed on: the host gets five strings, with the day,
             // hour and minute as separate texts. "09" keeps its leading zero because it is never
             // turned into a number.
             PushWrapper::getInstance()->addLocalPush(1709370000, "Energy", "Full again", "2024-03-02", "09",
                                                      "30");
             return std::string();
         },
         {"S:\"Energy\"", "S:\"Full again\"", "S:\"2024-03-02\"", "S:\"09\"", "S:\"30\""},
         HostValue::none(),
         "",
         "",
         {"addLocalPush success"},
         "addLocalPush failed"},
        {"clearAll",
         kHost,
         "clearAllPush",
         "()V",
         [] {
             PushWrapper::getInstance()->clearAll();
             return std::string();
         },
         {},
         HostValue::none(),
         "",
         "",
         {"clearAllPush success"},
         "clearAllPush failed"},
        {"isWXInstalled",
         kHost,
         "isWXInstalled",
         "()Z",
         [] { return yesNo(ShareWrapper::getInstance()->isWXInstalled()); },
         {},
         HostValue::boolean(true),
         "true",
         "false",
         {},
         "isEnable failed"},
        {"isWeiboInstalled",
         kHost,
         "isWeiboInstalled",
         "()Z",
         [] { return yesNo(ShareWrapper::getInstance()->isWeiboInstalled()); },
         {},
         HostValue::boolean(true),
         "true",
         "false",
         {},
         "isEnable failed"},
        {"shareTextToWX",
         kHost,
         "shareTextToWX",
         wxText.c_str(),
         [] {
             // The friend type goes out as 1. The next case sends the timeline type, which goes
             // out as 0, so together they pin both values.
             ShareWrapper::getInstance()->shareTextToWX("hello", SHARE_TYPE_FRIEND);
             return std::string();
         },
         {"S:\"hello\"", "I:1"},
         HostValue::none(),
         "",
         "",
         {"shareTextToWX"},
         "shareTextToWX failed"},
        {"shareImgToWX",
         kHost,
         "shareImgToWX",
         wxText.c_str(),
         [] {
             ShareWrapper::getInstance()->shareImgToWX("program/share", SHARE_TYPE_TIMELINE);
             return std::string();
         },
         {"S:\"program/share\"", "I:0"},
         HostValue::none(),
         "",
         "",
         {"shareImgToWX"},
         "shareImgToWX failed"},
        {"shareTextToWB",
         kHost,
         "shareTextToWB",
         "(Ljava/lang/String;)V",
         [] {
             // The WB methods take no share type, so the signature ends after the text.
             ShareWrapper::getInstance()->shareTextToWB("hello");
             return std::string();
         },
         {"S:\"hello\""},
         HostValue::none(),
         "",
         "",
         {"shareTextToWB"},
         "shareTextToWB failed"},
        {"shareImgToWB",
         kHost,
         "shareImgToWB",
         "(Ljava/lang/String;)V",
         [] {
             ShareWrapper::getInstance()->shareImgToWB("program/share");
             return std::string();
         },
         {"S:\"program/share\""},
         HostValue::none(),
         "",
         "",
         {"shareImgToWB"},
         "shareImgToWB failed"},
        // Any type but 0 goes out as 1.
        {"shareUrlToWX",
         kHost,
         "shareUrlToWX",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         [] {
             ShareWrapper::getInstance()->shareUrlToWX("Orvix", "Come and play", "https://example.invalid/",
                                                       7);
             return std::string();
         },
         {"S:\"Orvix\"", "S:\"Come and play\"", "S:\"https://example.invalid/\"", "I:1"},
         HostValue::none(),
         "",
         "",
         {"shareUrlToWX"},
         "shareUrlToWX failed"},
        {"shareUrlToWB",
         kHost,
         "shareUrlToWB",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [] {
             ShareWrapper::getInstance()->shareUrlToWB("Orvix", "Come and play", "https://example.invalid/");
             return std::string();
         },
         {"S:\"Orvix\"", "S:\"Come and play\"", "S:\"https://example.invalid/\""},
         HostValue::none(),
         "",
         "",
         {"shareUrlToWB"},
         "shareUrlToWB failed"},
        {"getCustomProperty",
         kHost,
         "getCustomProperty",
         "(Ljava/lang/String;)Ljava/lang/String;",
         [] { return UmengWrapper::getCustomProperty("review1.0.3"); },
         {"S:\"review1.0.3\""},
         HostValue::string("1"),
         "1",
         "",
         {},
         "getCustomProperty failed"},
        // A null name goes out as the host's null string; a null answer reads as "".
        {"getCustomProperty of null",
         kHost,
         "getCustomProperty",
         "(Ljava/lang/String;)Ljava/lang/String;",
         [] { return UmengWrapper::getCustomProperty(nullptr); },
         {"S:null"},
         HostValue::string(nullptr),
         "",
         "",
         {},
         "getCustomProperty failed"},
        {"event",
         kHost,
         "MobclickAgentEvents",
         "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
         [] {
             // A std::map walks its keys in sorted order, so level comes before storyId although
             // it is written second here. Names and values travel as two arrays that match by
             // position: level with 3, storyId with 4010101.
             std::map<std::string, std::string> values = {{"storyId", "4010101"}, {"level", "3"}};
             // The last argument does not reach the host: the expected call holds just the event
             // name and the two arrays.
             UmengWrapper::event("um_level", &values, 0);
             return std::string();
         },
         {"S:\"um_level\"", "[S:[level,storyId]", "[S:[3,4010101]"},
         HostValue::none(),
         "",
         "",
         {},
         "UmengWrapper::event failed"},
        {"event without values",
         kHost,
         "MobclickAgentEvents",
         "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
         [] {
             // A null map is sent as two empty arrays, not as null ones, so the host gets the same
             // three arguments as with values.
             UmengWrapper::event("begin_comic", nullptr, 0);
             return std::string();
         },
         {"S:\"begin_comic\"", "[S:[]", "[S:[]"},
         HostValue::none(),
         "",
         "",
         {},
         "UmengWrapper::event failed"},
    };

    for (const HostMethodCase& c : cases) {
        SCOPED_TRACE(c.operation);
        m_calls.clear();
        // Just this one method exists on the host, so a bridge that asked for another name would
        // find nothing and the case would fail.
        hostWith(c.className, c.method, c.signature, c.hostAnswer);
        {
            // The inner block ends this capture before the second one starts, so the lines of the
            // successful run can't show up in the failing run.
            gametest::LogCapture log;
            EXPECT_EQ(c.call(), c.answer);
            // This has to stop the test on failure, because the next line reads the first entry.
            ASSERT_EQ(m_calls.size(), 1u);
            EXPECT_EQ(m_calls[0], c.args);
            EXPECT_EQ(log.lines(), c.successLog);
        }

        // A host without the method, or with it under another signature.
        m_calls.clear();
        // Class and method name stay right and only the signature is wrong, so this run proves
        // that the bridge asks for the exact signature and doesn't settle for the name.
        hostWith(c.className, c.method, "(Lsome/Other;)V", c.hostAnswer);
        gametest::LogCapture log;
        EXPECT_EQ(c.call(), c.neutral);
        EXPECT_TRUE(m_calls.empty());
        // The failure line has to stand alone. For buyProduct this means that neither the diamond
        // line nor the success line is written unless the method was found.
        EXPECT_EQ(log.lines(), Strings{c.failureLog});
    }
}

TEST_F(HostBridgeTest, AProductNeitherCatalogueKnowsIsNotOfferedToTheStore) {
    // The host does offer the payment method here, so the absence of a call comes from the
    // wrapper's refusal and not from a failed lookup.
    hostWith(kHost, "PayRMB", "(Ljava/lang/String;I)V", HostValue::none());
    gametest::LogCapture log;
    IAPWrapper::getInstance()->buyProduct("com.vostrelgame.kemtr.yb7");
    IAPWrapper::getInstance()->buyProduct("");
    IAPWrapper::getInstance()->buyProduct(nullptr);
    EXPECT_TRUE(m_calls.empty());
    // No line at all, not even "buyProduct failed": an unknown, empty or null id is dropped before
    // the bridge is tried.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(HostBridgeTest, UptimeSecondsKeepRisingPastTwoToTheThirtyTwoMilliseconds) {
    struct Case {
        long long millis;
        // Whole seconds, with the rest cut off: 999 ms is 0 and 4,294,972,296 ms is 4,294,972. A
        // hundred years give 3,153,600,000, too much for a signed 32-bit number but within an
        // unsigned one. A reading below zero gives 0 and not a huge unsigned value.
        unsigned seconds;
    } cases[] = {
        {0, 0},
        {999, 0},
        {4'294'967'295LL, 4'294'967},
        // 2^32 ms + 5 s: a 32-bit millisecond count would have wrapped to 5 s.
        {4'294'972'296LL, 4'294'972},
        // Fifty days, and a hundred years.
        {50LL * 86'400'000, 4'320'000},
        {100LL * 365 * 86'400'000, 3'153'600'000u},
        {-5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millis);
        hostWith("android/os/SystemClock", "elapsedRealtime", "()J", HostValue::longInteger(c.millis));
        EXPECT_EQ(MyDevice::getTickCountInSecond(), c.seconds);
    }
}

TEST_F(HostBridgeTest, ShareDispatchersPickTheMethodOfThePlatform) {
    struct Case {
        int platform;
        // The expected host call as the event log writes it, method name first and then the
        // arguments; null means that no call may be made for this platform.
        const char* text;
        const char* image;
        const char* url;
    } cases[] = {
        {SHARE_PLATFORM_WEIXIN, "shareTextToWX \"t\" 1", "shareImgToWX \"i\" 1",
         "shareUrlToWX \"a\" \"b\" \"c\" 1"},
        {SHARE_PLATFORM_WEIBO, "shareTextToWB \"t\"", "shareImgToWB \"i\"", "shareUrlToWB \"a\" \"b\" \"c\""},
        {2, nullptr, nullptr, nullptr},
        {-1, nullptr, nullptr, nullptr},
    };
    auto host = std::make_shared<ox::ScriptedHostBackend>();
    for (const char* method :
         {"shareTextToWX", "shareImgToWX", "shareTextToWB", "shareImgToWB", "shareUrlToWX", "shareUrlToWB"}) {
        // Every method is offered under all four signatures, so a call to the wrong method or
        // overload would go through and show up in the log as a difference.
        for (const char* sig : {"(Ljava/lang/String;)V", "(Ljava/lang/String;I)V",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"})
            host->define(kHost, method, sig, [](const std::vector<HostValue>&) { return HostValue::none(); });
    }
    ox::HostCall::setBackend(host);
    ShareWrapper* share = ShareWrapper::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        // The log keeps growing across calls, so it is emptied for each platform; otherwise the
        // first platform's calls would be counted for the second.
        ox::EventLog::clear();
        share->shareText(c.platform, "t", SHARE_TYPE_FRIEND);
        share->shareImg(c.platform, "i", SHARE_TYPE_FRIEND);
        share->shareUrl(c.platform, "a", "b", "c", SHARE_TYPE_FRIEND);
        std::vector<std::string> expected;
        // The order text, image, url is that of the three calls above, as the lists are compared
        // entry by entry. Platforms 2 and -1 add nothing, so their log has to be empty.
        for (const char* call : {c.text, c.image, c.url})
            if (call)
                expected.push_back(call);
        EXPECT_EQ(ox::EventLog::texts("host"), expected);
    }
}

// Keeps every result in the order it arrives, so a test can check both the number of callbacks and
// the values they carried.
class RecordingDelegate final : public VideoAdCallback {
public:
    void videoAdFinished(bool completed) override { finished.push_back(completed); }
    std::vector<bool> finished;
};

TEST_F(HostBridgeTest, ServicesThisPlatformLacksGiveFixedAnswersWithoutAskingTheHost) {
    // This host has no methods at all. A bridge call that finds no method logs a failure line, as
    // the table test shows, so the empty logs at the end prove that nobody asked.
    auto host = std::make_shared<ox::ScriptedHostBackend>();
    ox::HostCall::setBackend(host);
    gametest::LogCapture log;

    VideoAdWrapper* video = VideoAdWrapper::createInstance();
    EXPECT_FALSE(video->isEnable());
    EXPECT_FALSE(video->isHaveVideo());
    EXPECT_TRUE(video->getShowFlag());
    video->showAd(false);
    // The flag starts out true and takes the value given to showAd, even though no ad can be
    // shown.
    EXPECT_FALSE(video->getShowFlag());
    video->onVideoAdFinished(true);  // no delegate: nothing
    RecordingDelegate delegate;
    video->setDelegate(&delegate);
    video->onVideoAdFinished(true);
    video->onVideoAdFinished(false);
    EXPECT_EQ(delegate.finished, (std::vector<bool>{true, false}));

    GameKitWrapper* kit = GameKitWrapper::createInstance();
    // These calls return nothing to check; what counts is that they run and leave both logs empty.
    kit->authenticate();
    kit->showLeaderboard();
    kit->showAchievement();
    kit->reportScorePower(100);
    kit->reportScoreCoin(100);
    kit->reportScoreTeamPower(100);
    kit->reportAchievement("first_pet", 100.0f);
    // The fixture's TearDown doesn't cover this wrapper or the cloud one below, so the test
    // deletes both itself.
    GameKitWrapper::deleteInstance();

    CloudStorageWrapper* cloud = CloudStorageWrapper::createInstance();
    cloud->setLastBackupTime(1709283600);
    cloud->requestUploadFile("0.sav");
    cloud->requestDownloadFile("0.sav");
    cloud->setEventHandler(nullptr);
    // The time set above isn't kept: the answer is 0 whatever was stored.
    EXPECT_EQ(cloud->getLastBackupTime(), 0);
    CloudStorageWrapper::deleteInstance();

    MyDevice::loginPlatform();
    MyDevice::doRateUs();
    EXPECT_EQ(MyDevice::getIspType(), 0);
    EXPECT_FALSE(MyDevice::isRateUsEnable());
    AdWrapper::showBannerAd(true);
    AdWrapper::showInterstitialAd();
    // Asking for the instance creates it, and the error code is 0 before any request is made.
    // TearDown deletes it.
    EXPECT_EQ(InternetTime::getInstance()->getErrorCode(), 0);

    EXPECT_TRUE(ox::EventLog::texts("host").empty());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
