/*
 * Calls the native entry functions as a host would and checks where the calls arrive: in the log,
 * at a time listener, or nowhere. The wrappers behind them are singletons, so a test creates the
 * ones it needs, then starts a log capture and makes the calls. Requests in the other direction go
 * through the HostCall backend, which a scripted host replaces. The fixture removes singletons,
 * backend and recorded events again, since they would outlive the test.
 */
#include "jni/NativeEntry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GameTestSupport.h"
#include "IAPWrapper.h"
#include "InternetTime.h"
#include "ShareWrapper.h"
#include "base/EventLog.h"
#include "event/NotificationCenter.h"
#include "platform/HostCall.h"
#include "shop/IAPManager.h"

namespace {

// Keeps the answers in order of arrival, so a test can tell which listener was called and how
// often.
class RecordingListener final : public InternetTimeEvent {
public:
    void onInternetTimeSuccess(unsigned seconds) override { successes.push_back(seconds); }
    void onInternetTimeError(InternetTimeErrorType code) override { errors.push_back(code); }
    std::vector<unsigned> successes;
    std::vector<int> errors;
};

// A writable folder of the test's own: a purchase reaching the shop is kept there.
class NativeEntryTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        ox::EventLog::clear();
    }
    // Runs after every test of the fixture, also those that created only some of these instances
    // or none. The backend is cleared because it is global and would otherwise serve the next
    // test.
    void TearDown() override {
        IAPManager::deleteInstance();
        IAPWrapper::deleteInstance();
        ShareWrapper::deleteInstance();
        InternetTime::deleteInstance();
        ox::HostCall::setBackend(nullptr);
        ox::EventLog::clear();
        gametest::PackageFixture::TearDown();
    }

    // Compares whole lines, so a line that merely contains the text does not count.
    static bool hasLine(const gametest::LogCapture& log, const std::string& line) {
        return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
    }
};

TEST_F(NativeEntryTest, PurchaseReachesThePurchaseBridgeUnlessTheIdIsEmpty) {
    IAPWrapper::createInstance();
    // The capture begins after the wrapper exists, so the emptiness checked below concerns the
    // entry calls alone.
    gametest::LogCapture log;
    native::onPayRMB("");
    native::onPayRMB(nullptr);
    EXPECT_TRUE(log.lines().empty());
    native::onPayRMB("com.vostrelgame.kemtr.yb1");
    EXPECT_TRUE(hasLine(log, "onProductPurchased com.vostrelgame.kemtr.yb1"));
}

TEST_F(NativeEntryTest, ShareResultZeroMeansSuccess) {
    ShareWrapper::createInstance();
    gametest::LogCapture log;
    // The host's code is turned round on its way to the log: 0 becomes "shareResult 1", and 3,
    // like a failure, becomes "shareResult 0".
    native::shareResult(0);
    native::shareResult(3);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"shareResult 1", "shareResult 0"}));
}

TEST_F(NativeEntryTest, InternetTimeAnswersGoToTheLatestListener) {
    RecordingListener first, second;
    InternetTime::getInstance()->requestInternetTime(30, &first);
    // The second request replaces the first listener, although no answer has come for the first
    // one yet.
    InternetTime::getInstance()->requestInternetTime(30, &second);
    native::onInternetTimeSuccess(-1);  // read as unsigned
    native::onInternetTimeFailed(7);
    EXPECT_TRUE(first.successes.empty());
    EXPECT_EQ(second.successes, std::vector<unsigned>{4294967295u});
    EXPECT_EQ(second.errors, std::vector<int>{7});
    // The listener stays for later answers.
    native::onInternetTimeSuccess(1709283600);
    EXPECT_EQ(second.successes.back(), 1709283600u);
}

TEST_F(NativeEntryTest, InternetTimeRequestCallsTheHost) {
    auto host = std::make_shared<ox::ScriptedHostBackend>();
    float timeout = 0;
    // The script captures the local timeout by reference, so the backend must not be called once
    // this test has returned; it is taken out again below.
    host->define("com/brindlework/orvix/Orvix", "startGetTime", "(F)V",
                 [&](const std::vector<ox::HostValue>& a) {
                     timeout = a.at(0).f;
                     return ox::HostValue::none();
                 });
    ox::HostCall::setBackend(host);
    InternetTime::getInstance()->requestInternetTime(30, nullptr);
    EXPECT_FLOAT_EQ(timeout, 30);

    ox::HostCall::setBackend(nullptr);
    gametest::LogCapture log;
    // Without a backend the request must return normally and leave a log line instead of reaching
    // a host.
    InternetTime::getInstance()->requestInternetTime(30, nullptr);
    EXPECT_TRUE(hasLine(log, "requestInternetTime failed"));
}

TEST_F(NativeEntryTest, CallbacksWithoutEffectChangeNothing) {
    IAPWrapper::createInstance();
    ShareWrapper::createInstance();
    gametest::LogCapture log;
    // The centre is shared and may already hold names, so the count is compared with this one
    // rather than with zero.
    size_t posted = ox::NotificationCenter::getInstance()->postedNames().size();
    native::offerwallConsume(5);
    native::addCoin(100);
    native::addYuanbao(10);
    native::onBackKey();
    native::onExitGame();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(ox::EventLog::recorded().empty());
    EXPECT_EQ(ox::NotificationCenter::getInstance()->postedNames().size(), posted);
}

TEST(NativeEntryLoad, HandsTheHostToTheHostCallFacilityAndReportsVersion14) {
    auto host = std::make_shared<ox::ScriptedHostBackend>();
    // The result is a JNI version number with the major part in the upper 16 bits and the minor
    // part in the lower: 0x00010004 is 1.4.
    EXPECT_EQ(native::nativeOnLoad(host), 0x00010004);
    EXPECT_EQ(ox::HostCall::backend(), host.get());
    // This test runs without the fixture, so it has to take the backend out itself.
    ox::HostCall::setBackend(nullptr);
}

}  // namespace
