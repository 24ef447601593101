/*
 * Drives a Scheduler by hand with fixed steps of a sixtieth of a second and counts the callbacks.
 * Entries belong to a target, known by its address, and timers also have a key. In a frame the
 * per-frame updates run first, by priority and then in order of registration, and timers follow.
 * Callbacks may add or remove entries while a frame is running, and the tests pin down when such
 * changes take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Scheduler.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void run(ox::Scheduler& s, int frames) {
    for (int i = 0; i < frames; ++i)
        s.update(kStep);
}

TEST(Scheduler, UpdatesRunByPriorityThenOrderBeforeTimers) {
    ox::Scheduler s;
    std::vector<std::string> order;
    // These serve as target addresses; their values are never read.
    int a, b, c, t;
    // Registered first on purpose, to show that a timer still waits for the updates.
    s.schedule(
        &t, "timer", [&](float) { order.push_back("timer"); }, 0, ox::Scheduler::kRepeatForever, 0);
    s.scheduleUpdate(&a, 5, [&](float) { order.push_back("a5"); });
    s.scheduleUpdate(&b, -1, [&](float) { order.push_back("b-1"); });
    s.scheduleUpdate(&c, 5, [&](float) { order.push_back("c5"); });
    s.update(kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"b-1", "a5", "c5", "timer"}));
}

// Interval and delay are in seconds. The repeat count comes on top of the first fire, so 3 means
// four fires.
struct IntervalCase {
    const char* what;
    float interval;
    unsigned int repeat;
    float delay;
    int frames;
    int expectedFires;
};

TEST(Scheduler, IntervalsRepeatsAndDelaysOverManyFrames) {
    // At 60 frames a second, a delay of 0.5 falls due on frame 30, not 29. In the last case 240
    // frames are four seconds: a delay of 2 and an interval of 1 fire at 2, 3 and 4 seconds.
    const IntervalCase cases[] = {
        {"every frame", 0, ox::Scheduler::kRepeatForever, 0, 120, 120},
        {"once a second for two seconds", 1.0f, ox::Scheduler::kRepeatForever, 0, 120, 2},
        {"once a second, one frame short of the second", 1.0f, ox::Scheduler::kRepeatForever, 0, 119, 1},
        {"one-shot after half a second", 0, 0, 0.5f, 29, 0},
        {"one-shot fires on time", 0, 0, 0.5f, 30, 1},
        {"one-shot fires once only", 0, 0, 0.5f, 600, 1},
        {"three repeats means four fires", 0.25f, 3, 0, 600, 4},
        {"delay then interval", 1.0f, ox::Scheduler::kRepeatForever, 2.0f, 240, 3},
    };
    for (const auto& c : cases) {
        ox::Scheduler s;
        int target = 0, fires = 0;
        s.schedule(
            &target, "k", [&](float) { ++fires; }, c.interval, c.repeat, c.delay);
        run(s, c.frames);
        EXPECT_EQ(fires, c.expectedFires) << c.what;
    }
}

TEST(Scheduler, IntervalDoesNotDriftOverAMinute) {
    ox::Scheduler s;
    int target = 0, fires = 0;
    s.schedule(
        &target, "k", [&](float) { ++fires; }, 1.0f, ox::Scheduler::kRepeatForever, 0);
    // 3600 small float steps add up rounding errors, yet no fire may be lost or gained.
    run(s, 60 * 60);
    EXPECT_EQ(fires, 60);
}

TEST(Scheduler, CallbackMayUnscheduleItselfAndOthers) {
    ox::Scheduler s;
    int a = 0, b = 0, fa = 0, fb = 0;
    s.schedule(
        &a, "a",
        [&](float) {
            ++fa;
            s.unschedule(&a, "a");
            // The other timer is also due in this frame, but it must not run once removed.
            s.unscheduleAllForTarget(&b);
        },
        0, ox::Scheduler::kRepeatForever, 0);
    s.schedule(
        &b, "b", [&](float) { ++fb; }, 0, ox::Scheduler::kRepeatForever, 0);
    run(s, 5);
    EXPECT_EQ(fa, 1);
    EXPECT_EQ(fb, 0);
    EXPECT_EQ(s.timerCount(), 0u);
}

TEST(Scheduler, EntriesAddedDuringAFrameStartNextFrame) {
    ox::Scheduler s;
    int a = 0, b = 0, fb = 0;
    s.scheduleUpdate(&a, 0, [&](float) { s.scheduleUpdate(&b, 0, [&](float) { ++fb; }); });
    s.update(kStep);
    EXPECT_EQ(fb, 0);
    // The outer callback schedules the same target again here, and it still runs just once.
    s.update(kStep);
    EXPECT_EQ(fb, 1);
}

TEST(Scheduler, PausedTargetsKeepTheirTime) {
    ox::Scheduler s;
    int t = 0, fires = 0;
    s.schedule(
        &t, "k", [&](float) { ++fires; }, 1.0f, ox::Scheduler::kRepeatForever, 0);
    // Half a second passes before the pause. The 600 paused frames must not count, so 30 more
    // complete the second.
    run(s, 30);
    s.pauseTarget(&t);
    run(s, 600);
    EXPECT_EQ(fires, 0);
    s.resumeTarget(&t);
    run(s, 30);
    EXPECT_EQ(fires, 1);
}

TEST(Scheduler, TimeScaleStretchesTime) {
    ox::Scheduler s;
    s.setTimeScale(2.0f);
    int t = 0, fires = 0;
    s.schedule(
        &t, "k", [&](float) { ++fires; }, 1.0f, ox::Scheduler::kRepeatForever, 0);
    // 60 frames at double speed make two seconds of scheduler time.
    run(s, 60);
    EXPECT_EQ(fires, 2);
}

TEST(Scheduler, ReschedulingAKeyKeepsOneEntry) {
    ox::Scheduler s;
    int t = 0, fires = 0;
    s.schedule(
        &t, "k", [&](float) { ++fires; }, 0, ox::Scheduler::kRepeatForever, 0);
    s.schedule(
        &t, "k", [&](float) { ++fires; }, 0, ox::Scheduler::kRepeatForever, 0);
    run(s, 3);
    // Two entries would have given 6.
    EXPECT_EQ(fires, 3);
}

}  // namespace
