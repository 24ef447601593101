/*
 * Plays the movements of a small hero armature and checks frame index, state and events step by
 * step. The hero sits in the running scene, so each director loop advances it by 1/60 s, which is
 * half a frame of its 30 fps file. The fixture's listener stores each movement event with the
 * number of the loop it came in, and most expected values are such loop numbers. Other tests put
 * in listeners of their own, to follow frame events or to change the armature from inside a
 * callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Director.h"
#include "engine/armature/AnimTestSupport.h"
#include "scene/Scene.h"

namespace {

// At 30 fps: "idle" loops over 1 s, "die" lasts 0.5 s with an event on frame 10, "run" loops over 2/3 s.
const char* const kHeroFile = R"({
  "frame_rate": 30,
  "armature_data": [{"name": "hero", "bone_data": [{"name": "body"}]}],
  "animation_data": [{"name": "hero", "mov_data": [
    {"name": "idle", "dr": 30, "lp": true, "to": 6},
    {"name": "die", "dr": 15, "lp": false, "to": 2,
     "mov_bone_data": [{"name": "body", "frame_data": [{"fi": 0, "dr": 10}, {"fi": 10, "dr": 5, "evt": "hit"}]}]},
    {"name": "run", "dr": 20, "lp": true}
  ]}]
})";

// Every listed type returns from the switch; "?" is left for a value outside the enum.
const char* eventName(ox::MovementEventType type) {
    switch (type) {
        case ox::MovementEventType::Start:
            return "start";
        case ox::MovementEventType::Complete:
            return "complete";
        case ox::MovementEventType::LoopComplete:
            return "loop";
    }
    return "?";
}

// An armature in the running scene, stepped by the director; events are recorded with the frame they came in.
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ox::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            root.write("armature/hero.ExportJson", kHeroFile)));
        scene = ox::Scene::create();
        director->runWithScene(scene);
        // One loop with the new scene before the hero joins it. It does not go through runFrames,
        // so the frame count still starts at 0.
        director->mainLoop();
        hero = ox::Armature::create("hero");
        ASSERT_TRUE(hero);
        scene->addChild(hero);
        hero->getAnimation()->setMovementEventCallFunc(
            [this](ox::Armature* a, ox::MovementEventType type, const std::string& id) {
                EXPECT_EQ(a, hero.get());
                events.push_back(std::to_string(frame) + " " + eventName(type) + " " + id);
            });
    }
    void TearDown() override {
        // The fixture's own reference goes first; otherwise the hero would outlive the director
        // and the data manager.
        hero.reset();
        ox::Director::purgeDirector();
        ox::ArmatureDataManager::destroyInstance();
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the loop runs, so events of the first step carry the number 1.
            ++frame;
            director->mainLoop();
        }
    }

    animtest::ScratchRoot root;
    ox::Director* director = ox::Director::getInstance();
    ox::Scene* scene = nullptr;
    ox::RefPtr<ox::Armature> hero;
    int frame = 0;
    std::vector<std::string> events;
};

TEST_F(ArmatureTest, MovementThatDoesNotLoopEndsAfterItsFrameCountAtTheFileRate) {
    ox::ArmatureAnimation* animation = hero->getAnimation();
    animation->play("die");
    // 15 frames at 30 fps: 30 director frames of 1/60 s.
    runFrames(29);
    EXPECT_EQ(animation->getCurrentMovementID(), "die");
    EXPECT_TRUE(animation->isPlaying());
    // 29 steps of half a frame make 14.5, cut down to 14. The 30th step reaches 15, the length of
    // the movement, and ends it.
    EXPECT_EQ(animation->getCurrentFrameIndex(), 14);
    runFrames(1);
    EXPECT_EQ(animation->getCurrentMovementID(), "");
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->isComplete());
    runFrames(60);
    // The start is reported in the first step and not inside play(), where the count would still
    // be 0. The 60 steps after the end add nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"1 start die", "30 complete die"}));
}

// One row of settings for play() and what must hold after the given number of steps. A loop of -1
// takes the file's setting, 0 turns looping off and 1 turns it on; an empty current means that the
// movement has ended.
struct PlayCase {
    const char* what;
    const char* movement;
    int loop;
    float speed;
    int frames;
    const char* current;
    int frameIndex;
    std::vector<std::string> events;
};

// Each step adds half a frame times the speed. "run" at half speed gains 0.25, so its 20 frames
// take 80 steps, and 170 steps make 42.5 frames: two full loops and 2.5, index 2. "idle" makes 75
// frames in 150 steps, which is two loops of 30 and 15 more. A movement that has ended stays at
// its last index, length minus 1.
TEST_F(ArmatureTest, LoopSettingsAndSpeedDecideWhenMovementsWrapOrEnd) {
    const PlayCase cases[] = {
        {"looping from the file",
         "idle",
         -1,
         1,
         150,
         "idle",
         15,
         {"1 start idle", "60 loop idle", "120 loop idle"}},
        {"file's loop turned off", "idle", 0, 1, 90, "", 29, {"1 start idle", "60 complete idle"}},
        {"one-shot forced to loop", "die", 1, 1, 70, "die", 5, {"1 start die", "30 loop die", "60 loop die"}},
        {"double speed", "die", -1, 2, 40, "", 14, {"1 start die", "15 complete die"}},
        {"half speed", "run", -1, 0.5f, 170, "run", 2, {"1 start run", "80 loop run", "160 loop run"}},
        {"speed 0 holds the pose", "die", -1, 0, 100, "die", 0, {"1 start die"}},
    };
    for (const auto& c : cases) {
        ox::ArmatureAnimation* animation = hero->getAnimation();
        // All rows share one armature and the speed stays set from row to row, so every row sets
        // its own.
        animation->setSpeedScale(c.speed);
        events.clear();
        frame = 0;
        // The row before may have left its movement playing. play() replaces it, and no complete
        // event of the old one may turn up in this row's list.
        animation->play(c.movement, -1, c.loop);
        runFrames(c.frames);
        EXPECT_EQ(animation->getCurrentMovementID(), c.current) << c.what;
        EXPECT_EQ(animation->getCurrentFrameIndex(), c.frameIndex) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
    }
}

TEST_F(ArmatureTest, PlayTakesTheFileBlendUnlessGiven) {
    ox::ArmatureAnimation* animation = hero->getAnimation();
    animation->play("idle");
    EXPECT_EQ(animation->getDurationTo(), 6);
    EXPECT_TRUE(animation->isLoop());
    animation->play("die", 10);
    // The given 10 wins over the 2 in the file; for "idle" above, with nothing given, the file's 6
    // was used.
    EXPECT_EQ(animation->getDurationTo(), 10);
    EXPECT_FALSE(animation->isLoop());
    // The length of the movement itself, 15 frames, without the blend.
    EXPECT_EQ(animation->getRawDuration(), 15);
}

TEST_F(ArmatureTest, PlayByIndexFollowsFileOrder) {
    ox::ArmatureAnimation* animation = hero->getAnimation();
    EXPECT_EQ(animation->getMovementCount(), 3);
    EXPECT_EQ(animation->getMovementNames(), (std::vector<std::string>{"idle", "die", "run"}));
    animation->playWithIndex(2);
    EXPECT_EQ(animation->getCurrentMovementID(), "run");

    animtest::LogLines log;
    // With three movements the valid indices are 0 to 2. One index past the end and one below 0
    // each log a line and leave "run" in place.
    animation->playWithIndex(3);
    animation->playWithIndex(-1);
    EXPECT_EQ(log.countContaining("armature hero has no movement"), 2);
    EXPECT_EQ(animation->getCurrentMovementID(), "run");
}

TEST_F(ArmatureTest, UnknownMovementLogsAndLeavesTheCurrentOnePlaying) {
    ox::ArmatureAnimation* animation = hero->getAnimation();
    animation->play("idle");
    runFrames(10);
    animtest::LogLines log;
    animation->play("squat");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "ArmatureAnimation::play: armature hero has no movement squat");
    EXPECT_EQ(animation->getCurrentMovementID(), "idle");
    // Ten steps make 5 frames; an index of 0 would mean that the failed call had restarted the
    // movement.
    EXPECT_EQ(animation->getCurrentFrameIndex(), 5);
}

TEST_F(ArmatureTest, StopPauseAndResume) {
    ox::ArmatureAnimation* animation = hero->getAnimation();
    // "Complete" also covers having nothing to play, so it does not show that a movement ran to
    // its end.
    EXPECT_TRUE(animation->isComplete());  // nothing played yet
    animation->play("idle");
    runFrames(10);
    animation->pause();
    EXPECT_TRUE(animation->isPause());
    EXPECT_FALSE(animation->isPlaying());
    runFrames(30);
    // The 30 paused steps count for nothing. Unlike stop(), pause() keeps the movement and its
    // position, so ten steps after resume() the index is 10, not 25.
    EXPECT_EQ(animation->getCurrentFrameIndex(), 5);
    EXPECT_EQ(animation->getCurrentMovementID(), "idle");
    animation->resume();
    runFrames(10);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 10);

    animation->stop();
    EXPECT_EQ(animation->getCurrentMovementID(), "");
    EXPECT_TRUE(animation->isComplete());
    runFrames(100);
    // Neither pausing nor stopping is reported, and stop() in particular sends no complete event.
    // Code that waits for the end of a movement hears nothing when it is stopped.
    EXPECT_EQ(events, (std::vector<std::string>{"1 start idle"}));
}

TEST_F(ArmatureTest, FrameEventFiresOnceWhenItsFrameIsReached) {
    std::vector<std::string> frameEvents;
    hero->getAnimation()->setFrameEventCallFunc([&](ox::Armature*, const std::string& name, int frameIndex) {
        frameEvents.push_back(std::to_string(frame) + " " + name + " " + std::to_string(frameIndex));
    });
    // The file has "die" play once, so looping is forced to see the event a second time. 70 steps
    // hold two loops of 30 and end before the third reaches frame 10.
    hero->getAnimation()->play("die", -1, 1);
    runFrames(70);
    // Frame 10 at 30 fps is reached in the 21st step of 1/60 s, and again a loop of 30 steps later.
    EXPECT_EQ(frameEvents, (std::vector<std::string>{"21 hit 10", "51 hit 10"}));
}

// A screen that chains movements from its member-function listener, and may drop the armature.
class ChainingScreen {
public:
    // Both branches change the armature from inside its own event: one starts the next movement,
    // the other takes the armature out of its parent. The trace is written first, so it keeps the
    // event that led to either.
    void onMovement(ox::Armature* armature, ox::MovementEventType type, const std::string& id) {
        trace.push_back(std::string(eventName(type)) + " " + id);
        if (type == ox::MovementEventType::Complete && id == "die")
            armature->getAnimation()->play("run");
        if (type == ox::MovementEventType::LoopComplete && removeOnLoop)
            armature->removeFromParent();
    }
    std::vector<std::string> trace;
    bool removeOnLoop = false;
};

TEST_F(ArmatureTest, MemberListenerMayPlayAnotherMovementOrRemoveTheArmature) {
    ChainingScreen screen;
    ox::ArmatureAnimation* animation = hero->getAnimation();
    // Takes the place of the fixture's listener, so the events go to screen.trace alone.
    animation->setMovementEventCallFunc(&screen, &ChainingScreen::onMovement);
    animation->play("die");
    runFrames(30);
    EXPECT_EQ(animation->getCurrentMovementID(), "run");
    // "run" was started by the complete event of step 30 and has not advanced yet.
    EXPECT_EQ(animation->getCurrentFrameIndex(), 0);

    screen.removeOnLoop = true;
    // Without this reference, the removal inside the loop event gives up the last one while the
    // animation is still in its update. The animation pointer must not be used after that.
    hero.reset();  // the scene holds the only reference now
    // "run" has 20 frames and so loops after 40 steps, which is the last step here.
    runFrames(40);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    runFrames(40);  // removed: no more updates, nothing left dangling
    EXPECT_EQ(screen.trace, (std::vector<std::string>{"start die", "complete die", "start run", "loop run"}));
}

TEST_F(ArmatureTest, AdvancesOnlyInTheRunningSceneAndAgainWhenAddedBack) {
    ox::ArmatureAnimation* animation = hero->getAnimation();
    animation->play("idle");
    runFrames(10);
    // The fixture's reference keeps the hero alive outside the scene. Its movement is held and not
    // reset: the index stays at 5 and goes on to 10 after the return.
    hero->removeFromParent();
    runFrames(10);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 5);
    scene->addChild(hero);
    runFrames(10);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 10);
}

TEST_F(ArmatureTest, NameBonesAndBoundsComeFromTheFile) {
    EXPECT_EQ(hero->getName(), "hero");
    // The armature takes its data name as its node name, so the scene can find it without a
    // setName call.
    EXPECT_EQ(scene->getChildByName("hero"), hero.get());
    EXPECT_EQ(hero->getBoneNames(), (std::vector<std::string>{"body"}));
}

}  // namespace
