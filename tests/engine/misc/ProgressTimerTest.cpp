/*
 * Checks how a timer's percentage becomes a visible rectangle or a sweep angle, and how progress
 * actions move it over time. SetUp builds the timer from a 200 by 20 image, so expected rectangles
 * can be worked out by hand. The geometry tests need no scene, while the tests of actions on the
 * timer attach the action first and then step it with runFrames(). The last test runs its own
 * scene with a plain node.
 */
#include "misc/ProgressTimer.h"

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "misc/ProgressActions.h"
#include "scene/Scene.h"

namespace {

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ox_test::resetImageCaches();
        // The image has to exist on disk before the sprite below is created from it.
        res.png("program/ui_yyj_jdt_02.png", 200, 20);
        timer = ox::ProgressTimer::create(ox::Sprite::create("program/ui_yyj_jdt_02.png"));
        ASSERT_NE(timer, nullptr);
    }
    void TearDown() override {
        ox::Director::purgeDirector();
        ox_test::resetImageCaches();
    }

    // Runs the timer in a scene for `frames` frames of 1/60 s.
    void runFrames(int frames) {
        auto* director = ox::Director::getInstance();
        // Only the first call builds the scene, and its extra frame must not advance the action:
        // one requested frame is expected to give exactly one 1/60 s step.
        if (!director->getRunningScene()) {
            ox::Scene* scene = ox::Scene::create();
            scene->addChild(timer);
            director->runWithScene(scene);
            director->mainLoop();
        }
        for (int i = 0; i < frames; ++i)
            director->mainLoop();
    }

    ox::AutoreleasePool pool;
    ox_test::TempResources res;
    ox::ProgressTimer* timer = nullptr;
};

TEST_F(ProgressTimerTest, PercentageIsClampedToTheRange) {
    struct Case {
        float set, expected;
    } cases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {130, 100}};
    for (const auto& c : cases) {
        timer->setPercentage(c.set);
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.expected) << c.set;
    }
    EXPECT_EQ(timer->getContentSize(), ox::Size(200, 20));
}

TEST_F(ProgressTimerTest, ABarFillsFromItsMidpointAlongItsChangeRate) {
    timer->setType(ox::ProgressTimerType::Bar);
    timer->setMidpoint(ox::Vec2(0, 0));
    timer->setBarChangeRate(ox::Vec2(1, 0));
    // A quarter of the 200 width is 50, growing from the left edge. The change rate is 0 in y, so
    // the full height of 20 shows even at 0 percent.
    struct Case {
        float percent;
        ox::Rect shown;
    } leftToRight[] = {
        {0, ox::Rect(0, 0, 0, 20)}, {25, ox::Rect(0, 0, 50, 20)}, {100, ox::Rect(0, 0, 200, 20)}};
    for (const auto& c : leftToRight) {
        timer->setPercentage(c.percent);
        EXPECT_EQ(timer->getBarVisibleRect(), c.shown) << c.percent;
    }
    // From the centre both ways.
    timer->setMidpoint(ox::Vec2(0.5f, 0.5f));
    // Half of 200 is 100 wide; spread evenly about x = 100 it runs from 50 to 150.
    timer->setPercentage(50);
    EXPECT_EQ(timer->getBarVisibleRect(), ox::Rect(50, 0, 100, 20));
}

TEST_F(ProgressTimerTest, ARadialTimerSweepsBackwardsInReverse) {
    // No type is set here, so this relies on a new timer being radial. 25 percent of 360 degrees
    // is 90, and reversing flips only the sign.
    timer->setPercentage(25);
    EXPECT_FLOAT_EQ(timer->getSweepAngle(), 90);
    timer->setReverseDirection(true);
    EXPECT_FLOAT_EQ(timer->getSweepAngle(), -90);
}

TEST_F(ProgressTimerTest, ProgressToRunsFromTheCurrentValueAndEndsOnTheTarget) {
    timer->setPercentage(20);
    timer->runAction(ox::ProgressTo::create(2, 100));
    // After 60 of 120 frames half the way from 20 to 100 is done: 20 + 80 / 2 = 60.
    runFrames(60);
    EXPECT_NEAR(timer->getPercentage(), 60, 0.01);
    runFrames(60);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
    // Extra frames show that the finished action no longer changes the value.
    runFrames(5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, ProgressFromToIgnoresTheCurrentValue) {
    timer->setPercentage(90);
    timer->runAction(ox::ProgressFromTo::create(1, 100, 0));
    runFrames(1);
    EXPECT_NEAR(timer->getPercentage(), 100 - 100.0 / 60, 0.01);
    // With the frame before, 30 of 60 frames have run, so the value is halfway from 100 to 0. The
    // 90 set at the start plays no part.
    runFrames(29);
    EXPECT_NEAR(timer->getPercentage(), 50, 0.01);
    runFrames(30);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, AProgressActionOnAnotherNodeDoesNothingButLog) {
    ox::Node* plain = ox::Node::create();
    ox::Director* director = ox::Director::getInstance();
    ox::Scene* scene = ox::Scene::create();
    scene->addChild(plain);
    director->runWithScene(scene);
    director->mainLoop();
    // Created after the scene has started, so only the action's own output is counted. The action
    // lasts 6 frames and 10 are run; a single line shows it does not log on every frame.
    ox_test::LogCatcher log;
    plain->runAction(ox::ProgressTo::create(0.1f, 50));
    for (int i = 0; i < 10; ++i)
        director->mainLoop();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

}  // namespace
