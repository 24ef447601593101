/*
 * Tests the desktop host that answers the game's platform calls: purchases, internet time, device
 * facts and remote values. start() installs a host as the HostCall backend, the game's own
 * wrappers are then called as the game would call them, and frames() moves a manual clock and lets
 * the host deliver the answers that are due. Time passes only through that clock, so a test can
 * name the exact frame of an answer. What comes back is read from listeners, captured log lines
 * and the event log.
 */
#include "DesktopHost.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "IAPWrapper.h"
#include "InternetTime.h"
#include "MyDevice.h"
#include "UmengWrapper.h"
#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/HostCall.h"
#include "shop/IAPManager.h"

namespace {

using orvix::host::DesktopHost;
using orvix::host::DesktopHostSettings;
using orvix::host::InternetTimeMode;

// Keeps the answers as text in the order they came, so one comparison covers their kind, value and
// number.
class RecordingListener final : public InternetTimeEvent {
public:
    void onInternetTimeSuccess(unsigned seconds) override {
        answers.push_back("success " + std::to_string(seconds));
    }
    void onInternetTimeError(InternetTimeErrorType code) override {
        answers.push_back("error " + std::to_string(code));
    }
    std::vector<std::string> answers;
};

// The desktop host installed over a folder of the test's own and a manual clock.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
        // The shop keeps completed purchases in the writable folder.
        ox::FileUtils::getInstance()->setWritablePath(m_dir);
        // Wall time in seconds and a tick count in milliseconds: 7,200,000 is the 7200 seconds the
        // device test expects.
        m_clock = std::make_shared<ox::ManualTimeSource>(1709283600, 7'200'000);
        ox::Clock::setSource(m_clock);
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is gone.
        m_previousSink = ox::setLogSink(
            [this](ox::LogPriority, const std::string&, const std::string& text) { m_log.push_back(text); });
        ox::EventLog::clear();
    }

    void TearDown() override {
        // The backend belongs to m_host, which is destroyed after this body, so it is taken out
        // first and no call can reach a host that is gone.
        ox::HostCall::setBackend(nullptr);
        IAPManager::deleteInstance();
        IAPWrapper::deleteInstance();
        InternetTime::deleteInstance();
        ox::setLogSink(m_previousSink);
        ox::Clock::setSource(nullptr);
        ox::EventLog::clear();
        ox::FileUtils::destroyInstance();
        std::filesystem::remove_all(m_dir);
    }

    // May be called again within a test, as for a second run over the same folder. The former host
    // is destroyed then, so its returned reference ends there and the new backend has to be set.
    DesktopHost& start(InternetTimeMode mode = InternetTimeMode::Answer, const char* version = "1.0.3") {
        DesktopHostSettings settings;
        settings.writableDir = m_dir;
        settings.version = version;
        settings.internetTime = mode;
        m_host = std::make_unique<DesktopHost>(settings);
        ox::HostCall::setBackend(m_host->backend());
        return *m_host;
    }

    // Runs frames as the runner does: the clock moves, then the host delivers what is due.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_clock->advance(1.0 / 60);
            m_host->afterFrame();
        }
    }

    bool logged(const std::string& line) const {
        return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
    }

    void writeRemote(const std::string& text) {
        // Binary mode keeps the "\r\n" of the test data as written on any platform. Opening
        // replaces the old file, and the stream closes on return, so the next read sees the whole
        // text.
        std::ofstream out(m_dir + DesktopHost::kRemoteValuesFile, std::ios::binary);
        out << text;
    }

    std::string m_dir;
    std::shared_ptr<ox::ManualTimeSource> m_clock;
    std::unique_ptr<DesktopHost> m_host;
    std::vector<std::string> m_log;
    ox::LogSink m_previousSink;
};

TEST_F(DesktopHostTest, TheStoreCompletesAPaymentThroughThePurchaseCallbackAFewFramesLater) {
    start();
    IAPWrapper::createInstance();
    ox::HostCall::MethodInfo pay;
    // The method is found by class, name and signature; the signature asks for a string and an
    // int, in the order the call below passes them.
    ASSERT_TRUE(ox::HostCall::getStaticMethodInfo(pay, "com/brindlework/orvix/Orvix", "PayRMB",
                                                  "(Ljava/lang/String;I)V"));
    ox::HostCall::callStaticMethod(
        pay, {ox::HostValue::string("com.vostrelgame.kemtr.yb2"), ox::HostValue::integer(6)});
    // One frame short of the delay nothing may have arrived; the next frame brings the answer,
    // which pins the delay exactly.
    frames(DesktopHost::kPurchaseFrames - 1);
    EXPECT_FALSE(logged("onProductPurchased com.vostrelgame.kemtr.yb2"));
    frames(1);
    EXPECT_TRUE(logged("onProductPurchased com.vostrelgame.kemtr.yb2"));
    EXPECT_EQ(m_host->pendingAnswers(), 0u);
    const std::vector<std::string> host = ox::EventLog::texts("host");
    EXPECT_NE(std::find(host.begin(), host.end(), "store: purchase of com.vostrelgame.kemtr.yb2 completed"),
              host.end());
}

TEST_F(DesktopHostTest, TheTimeServerAnswersFailsOrStaysSilentAsTold) {
    struct Case {
        InternetTimeMode mode;
        std::vector<std::string> answers;
    } cases[] = {
        // The wall clock at the frame of the answer: 6 frames after the start.
        {InternetTimeMode::Answer, {"success 1709283600"}},
        {InternetTimeMode::Fail, {"error 1"}},
        {InternetTimeMode::Silent, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(orvix::host::internetTimeModeName(c.mode));
        // Set anew for each mode, as the frames of the round before moved the clock. Six frames
        // add 0.1 s: 1709283599.95 becomes 1709283600.05 and is given as 1709283600. A time taken
        // at the request would give 1709283599 instead.
        m_clock->setWallSeconds(1709283599.95);
        start(c.mode);
        RecordingListener listener;
        InternetTime::getInstance()->requestInternetTime(30, &listener);
        frames(DesktopHost::kInternetTimeFrames - 1);
        EXPECT_TRUE(listener.answers.empty());
        // Ten more seconds, long enough to show that the silent mode stays silent and that the
        // others do not answer twice.
        frames(600);
        EXPECT_EQ(listener.answers, c.answers);
        // The request was given the address of a listener local to this round, and in silent mode
        // it is still open, so it must end before the listener does.
        InternetTime::deleteInstance();
    }
}

TEST_F(DesktopHostTest, TheModeCanChangeBetweenRequests) {
    DesktopHost& host = start();
    RecordingListener listener;
    InternetTime::getInstance()->requestInternetTime(30, &listener);
    // Changed while the first request is waiting. That one still succeeds, so the mode counts from
    // the moment of asking, not of delivery.
    host.setInternetTimeMode(InternetTimeMode::Fail);
    frames(DesktopHost::kInternetTimeFrames);
    InternetTime::getInstance()->requestInternetTime(30, &listener);
    frames(DesktopHost::kInternetTimeFrames);
    ASSERT_EQ(listener.answers.size(), 2u);
    EXPECT_EQ(listener.answers[0].rfind("success ", 0), 0u);
    EXPECT_EQ(listener.answers[1], "error 1");
}

TEST_F(DesktopHostTest, DeviceFactsComeFromTheSettingsTheClockAndTheWritableFolder) {
    start(InternetTimeMode::Answer, "2.1.0");
    EXPECT_EQ(MyDevice::getVersion(), "2.1.0");
    EXPECT_TRUE(MyDevice::isMusicEnabled());
    EXPECT_EQ(MyDevice::getTickCountInSecond(), 7200u);

    std::string id = MyDevice::getDeviceId();
    EXPECT_EQ(id.size(), 36u) << id;
    EXPECT_EQ(MyDevice::getDeviceId(), id);
    // A later run over the same folder keeps the id.
    start();
    EXPECT_EQ(MyDevice::getDeviceId(), id);
    EXPECT_TRUE(std::filesystem::exists(m_dir + DesktopHost::kDeviceIdFile));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(DesktopHostTest, RemoteValuesAreReadFromTheFileOnEveryCall) {
    DesktopHost& host = start();
    // No file exists yet: the value is empty, and the check of the log at the end shows that this
    // is not reported.
    EXPECT_EQ(UmengWrapper::getCustomProperty("review1.0.3"), "");

    // One line for each rule: "#" starts a comment, a "\r" at the end is dropped but a space is
    // kept, only the first "=" splits, so ColorNotice gets "#ff0000=red", and a line without "="
    // gives no value.
    writeRemote(
        "#review1.0.3=0\r\nreview1.0.3=1\r\nNoticeSwitch1.0.3=1 \nColorNotice=#ff0000=red\n"
        "review=0\nbroken line\n");
    EXPECT_EQ(UmengWrapper::getCustomProperty("review1.0.3"), "1");
    EXPECT_EQ(UmengWrapper::getCustomProperty("NoticeSwitch1.0.3"), "1 ");
    EXPECT_EQ(UmengWrapper::getCustomProperty("ColorNotice"), "#ff0000=red");
    EXPECT_EQ(UmengWrapper::getCustomProperty("review"), "0");
    EXPECT_EQ(UmengWrapper::getCustomProperty("broken line"), "");
    EXPECT_EQ(UmengWrapper::getCustomProperty("#review1.0.3"), "");

    // Setting a value replaces a key that is there and adds one that is not; the other lines keep
    // their values.
    ASSERT_TRUE(host.setRemoteValue("review1.0.3", "0"));
    ASSERT_TRUE(host.setRemoteValue("VideoAdSwitch1.0.3", "1"));
    EXPECT_EQ(UmengWrapper::getCustomProperty("review1.0.3"), "0");
    EXPECT_EQ(UmengWrapper::getCustomProperty("VideoAdSwitch1.0.3"), "1");
    EXPECT_EQ(UmengWrapper::getCustomProperty("ColorNotice"), "#ff0000=red");
    EXPECT_TRUE(m_log.empty());
}

TEST_F(DesktopHostTest, AnswersThatMakeTheGameAskAgainAreDeliveredOnTheirOwnFrame) {
    // A listener that asks again on every answer, as a retrying account would.
    class Retrying final : public InternetTimeEvent {
    public:
        void onInternetTimeSuccess(unsigned) override {
            // Asks again after the first and second answer and stops at the third. The new request
            // is made from inside the delivery, so the host's queue grows while it is being worked
            // through.
            if (++answers < 3)
                InternetTime::getInstance()->requestInternetTime(30, this);
        }
        void onInternetTimeError(InternetTimeErrorType) override {}
        int answers = 0;
    } retrying;
    start();
    InternetTime::getInstance()->requestInternetTime(30, &retrying);
    // The repeated request waits its full delay from here, so one span gives one answer and two
    // more spans give the other two.
    frames(DesktopHost::kInternetTimeFrames);
    EXPECT_EQ(retrying.answers, 1);
    frames(DesktopHost::kInternetTimeFrames * 2);
    EXPECT_EQ(retrying.answers, 3);
    EXPECT_EQ(m_host->pendingAnswers(), 0u);
}

}  // namespace
