/*
 * Checks the tracker that tells when a repeating period has turned over. An interval cuts the
 * local day into periods, the last time marks the period already handled, and an update moves that
 * mark to the newest boundary and reports the change once. Without an account the tracker follows
 * the wall clock set by the tests; once an account exists it follows the account's clock, which
 * uptime limits.
 */
#include "UpdateTime.h"

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "User.h"

namespace {

using playertest::localTime;

class UpdateTimeTest : public playertest::PlayerFixture {
protected:
    void TearDown() override {
        User::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }
    // Moves the wall clock and leaves uptime alone, which matters as soon as an account exists.
    void at(time_t t) { clock->setWallSeconds(static_cast<double>(t)); }
};

TEST_F(UpdateTimeTest, IntervalOutsideOneDayIsReported) {
    struct Case {
        // Zero is raised to 1, while 90000 is reported yet kept as given. Both ends of the range,
        // 1 and 86400, pass without a report.
        unsigned interval;
        unsigned kept;
        bool reported;
    } cases[] = {
        {3600, 3600, false}, {86400, 86400, false}, {1, 1, false}, {0, 1, true}, {90000, 90000, true}};
    for (const auto& c : cases) {
        UpdateTime tracker;
        gametest::LogCapture log;
        tracker.setInterval(c.interval);
        EXPECT_EQ(tracker.getInterval(), c.kept) << c.interval;
        if (c.reported) {
            // One failed check writes two lines, the message and then the place it came from.
            ASSERT_EQ(log.lines().size(), 2u) << c.interval;
            EXPECT_EQ(log.lines()[0], "Assert failed: interval is invalid");
            // The file as the game's other log lines name it, not where this build happened to be.
            EXPECT_EQ(log.lines()[1], "jni/../../Classes/UpdateTime function:setInterval line:17");
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.interval;
        }
    }
}

TEST_F(UpdateTimeTest, PeriodStartIsTheLatestBoundaryOfTheLocalDayBeforeNow) {
    // Boundaries lie whole intervals back from the end of the day, and the start of the day is the
    // lower limit. With 25200 at 02:00 the earliest boundary, 03:00, is still ahead, so the result
    // is 00:00. At midnight exactly that limit gives the same midnight, not the day before.
    struct Case {
        unsigned interval;
        time_t now;
        time_t expected;
    } cases[] = {
        {86400, localTime(2024, 3, 15, 10, 30), localTime(2024, 3, 15, 0, 0)},
        {3600, localTime(2024, 3, 15, 10, 30), localTime(2024, 3, 15, 10, 0)},
        // A boundary that is now exactly is not before now.
        {3600, localTime(2024, 3, 15, 10, 0), localTime(2024, 3, 15, 9, 0)},
        // Seven hours: boundaries counted back from the end of the day, 17:00, 10:00, 03:00.
        {25200, localTime(2024, 3, 15, 10, 30), localTime(2024, 3, 15, 10, 0)},
        {25200, localTime(2024, 3, 15, 2, 0), localTime(2024, 3, 15, 0, 0)},
        {86400, localTime(2024, 3, 15, 0, 0), localTime(2024, 3, 15, 0, 0)},
    };
    for (const auto& c : cases) {
        at(c.now);
        UpdateTime tracker;
        tracker.setInterval(c.interval);
        EXPECT_EQ(tracker.calculateUpdateTime(), static_cast<unsigned>(c.expected))
            << c.interval << " at " << c.now;
    }
}

TEST_F(UpdateTimeTest, DailyTrackerTurnsOnceAfterMidnight) {
    UpdateTime tracker;
    tracker.setInterval(86400);
    tracker.setLastTime(static_cast<unsigned>(localTime(2024, 3, 14, 0, 0)));
    EXPECT_EQ(tracker.getNextTime(), static_cast<unsigned>(localTime(2024, 3, 15, 0, 0)));

    at(localTime(2024, 3, 14, 23, 59, 59));
    EXPECT_FALSE(tracker.update());
    at(localTime(2024, 3, 15, 0, 0, 5));
    EXPECT_TRUE(tracker.update());
    // The mark is the boundary at 00:00:00, not the moment of the call five seconds later, so
    // periods do not drift. That is also why the next call finds nothing new.
    EXPECT_EQ(tracker.getLastTime(), static_cast<unsigned>(localTime(2024, 3, 15, 0, 0)));
    EXPECT_FALSE(tracker.update());

    // A last time in the future (a clock set back) never turns.
    at(localTime(2024, 3, 10, 12, 0));
    EXPECT_FALSE(tracker.update());
}

TEST_F(UpdateTimeTest, ReadsTheAccountsAnchoredClock) {
    at(localTime(2024, 3, 15, 10, 30));
    User::createInstance();
    UpdateTime tracker;
    tracker.setInterval(3600);
    tracker.setLastTime(static_cast<unsigned>(localTime(2024, 3, 15, 10, 0)));
    // The device clock jumps two hours ahead; the account holds it back.
    at(localTime(2024, 3, 15, 12, 30));
    // The account was created at 10:30 and no uptime has passed, so its time is still 10:30 and
    // the 11:00 boundary has not come.
    EXPECT_FALSE(tracker.update());
    // Two hours of uptime bring the account to 12:30, which agrees with the wall clock. The latest
    // boundary is then 12:00, and the skipped 11:00 does not cause a turn of its own.
    clock->setUptimeMillis(clock->uptimeMillis() + 2 * 3600 * 1000);
    EXPECT_TRUE(tracker.update());
    EXPECT_EQ(tracker.getLastTime(), static_cast<unsigned>(localTime(2024, 3, 15, 12, 0)));
}

}  // namespace
