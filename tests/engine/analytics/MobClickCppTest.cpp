/*
 * Drives the static MobClickCpp calls and checks what they leave behind in two places: the class's
 * own list of recorded calls and the "analytics" texts of ox::EventLog. Both outlive a single
 * test, so the fixture empties them before and after each one and a test sees its own calls alone.
 * One test runs a table of calls and compares both lists in one go; the others look at the session
 * getters, the tick counter and null arguments.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analytics/MobClickCpp.h"
#include "base/EventLog.h"
#include "base/Log.h"

namespace {

using umeng::MobClickCpp;

class MobClickCppTest : public ::testing::Test {
protected:
    void SetUp() override {
        MobClickCpp::clearRecordedCalls();
        ox::EventLog::clear();
    }
    void TearDown() override {
        // end() leaves a record of its own, so the lists are emptied after it; the other way
        // round, "end" would stay behind.
        MobClickCpp::end();
        MobClickCpp::clearRecordedCalls();
        ox::EventLog::clear();
    }
};

struct CallCase {
    std::function<void()> call;
    const char* recorded;
};

TEST_F(MobClickCppTest, EachCallIsRecordedAsReadableTextAndReported) {
    // A std::map walks its keys in order, so "action" comes before "level" in the recorded text
    // although it is written second here. The [&] case below refers to this map, which must
    // outlive the calls.
    const std::map<std::string, std::string> level = {{"level", "1001"}, {"action", "enter"}};
    const CallCase cases[] = {
        {[] { MobClickCpp::doNotCallItFromYourCode("0123456789abcdef01234567", "wimble"); },
         "startWithAppkey (key set) wimble"},
        {[] { MobClickCpp::startLevel("1001"); }, "startLevel 1001"},
        {[] { MobClickCpp::failLevel("1001"); }, "failLevel 1001"},
        {[] { MobClickCpp::finishLevel("1001"); }, "finishLevel 1001"},
        {[&] { MobClickCpp::event("um_level", level); }, "event um_level {action=enter,level=1001}"},
        {[] { MobClickCpp::event("begin_comic", std::map<std::string, std::string>{}, 3); },
         "event begin_comic {} counter=3"},
        {[] { MobClickCpp::event("share"); }, "event share"},
        {[] { MobClickCpp::event("share", "wx"); }, "event share wx"},
        {[] { MobClickCpp::beginEvent("cutscene"); }, "beginEvent cutscene"},
        {[] { MobClickCpp::endEvent("cutscene"); }, "endEvent cutscene"},
        {[] { MobClickCpp::pay(6, 1, 60); }, "pay cash=6 source=1 coin=60"},
        {[] { MobClickCpp::pay(0.99, 2, "gift", 1, 0.99); },
         "pay cash=0.99 source=2 item=gift amount=1 price=0.99"},
        {[] { MobClickCpp::buy("potion", 3, 2.5); }, "buy potion amount=3 price=2.5"},
        {[] { MobClickCpp::use("potion", 1, 2.5); }, "use potion amount=1 price=2.5"},
        {[] { MobClickCpp::bonus(100, 4); }, "bonus coin=100 source=4"},
        {[] { MobClickCpp::bonus("key", 2, 10, 5); }, "bonus item=key amount=2 price=10 source=5"},
        {[] { MobClickCpp::setUserLevel(12); }, "setUserLevel 12"},
        {[] { MobClickCpp::setLogEnabled(true); }, "setLogEnabled true"},
        {[] { MobClickCpp::applicationDidEnterBackground(); }, "applicationDidEnterBackground"},
        {[] { MobClickCpp::applicationWillEnterForeground(); }, "applicationWillEnterForeground"},
        {[] { MobClickCpp::end(); }, "end"},
    };
    // Nothing is cleared between the cases, so the comparison covers order and count too: one
    // extra, lost or doubled record fails the test.
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        c.call();
        expected.push_back(c.recorded);
    }
    EXPECT_EQ(MobClickCpp::recordedCalls(), expected);
    EXPECT_EQ(ox::EventLog::texts("analytics"), expected);
}

TEST_F(MobClickCppTest, SessionStateFollowsTheCalls) {
    MobClickCpp::startWithAppkey("key", "wimble");
    EXPECT_TRUE(MobClickCpp::isStarted());
    EXPECT_EQ(MobClickCpp::getAppKey(), "key");
    EXPECT_EQ(MobClickCpp::getChannel(), "wimble");
    MobClickCpp::applicationDidEnterBackground();
    EXPECT_TRUE(MobClickCpp::isInBackground());
    MobClickCpp::applicationWillEnterForeground();
    EXPECT_FALSE(MobClickCpp::isInBackground());
    // This is the text overload; the table above passes a number.
    MobClickCpp::setUserLevel("7");
    EXPECT_EQ(MobClickCpp::getUserLevel(), "7");
    MobClickCpp::end();
    EXPECT_FALSE(MobClickCpp::isStarted());
}

TEST_F(MobClickCppTest, MainloopIsCountedButNotRecorded) {
    // The check uses the difference, so ticks counted before this test do not matter.
    unsigned long long before = MobClickCpp::getMainloopTicks();
    for (int i = 0; i < 120; ++i)
        MobClickCpp::mainloop(1.0f / 60);
    EXPECT_EQ(MobClickCpp::getMainloopTicks() - before, 120u);
    EXPECT_TRUE(MobClickCpp::recordedCalls().empty());
    EXPECT_TRUE(ox::EventLog::texts("analytics").empty());
}

TEST_F(MobClickCppTest, NullNamesAreDroppedWithALineAndNullTextsReadEmpty) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so the old sink must be back before that
    // vector goes away.
    ox::LogSink old = ox::setLogSink(
        [&](ox::LogPriority, const std::string&, const std::string& text) { lines.push_back(text); });
    MobClickCpp::event(nullptr);
    MobClickCpp::event(nullptr, std::map<std::string, std::string>{{"k", "v"}});
    MobClickCpp::startLevel(nullptr);
    MobClickCpp::buy(nullptr, 1, 2);
    ox::setLogSink(old);

    // Four calls give three lines: buy takes a null item without a complaint.
    EXPECT_EQ(lines, (std::vector<std::string>{"MobClickCpp::event: no name given",
                                               "MobClickCpp::event: no name given",
                                               "MobClickCpp::startLevel: no name given"}));
    // The null item reads as empty text, which leaves two spaces after "buy". The event and
    // startLevel calls leave no record.
    EXPECT_EQ(MobClickCpp::recordedCalls(), (std::vector<std::string>{"buy  amount=1 price=2"}));
}

}  // namespace
