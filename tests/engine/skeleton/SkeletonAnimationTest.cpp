/*
 * Steps a skeleton animation frame by frame and compares the recorded listener calls with a
 * timeline worked out by hand. The fixture writes the skeleton and atlas files to a scratch
 * folder, loads them into a running scene and logs each start, complete and end with its frame
 * number. Since the animation lengths do not fall on whole frames, each expected event belongs to
 * one definite frame, the first whose time passes the moment in question. The last test needs no
 * scene and feeds damaged files to the loader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Director.h"
#include "engine/armature/AnimTestSupport.h"
#include "scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

// Lengths are off the 1/60 s grid, so each hand-over falls inside one frame: walk 1.01 s, jump 0.81 s, run
// 0.41 s.
const char* const kSkeleton = R"({
  "skeleton": {"hash": "h1", "spine": "2.1.27", "width": 120, "height": 200},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"}, {"name": "sword", "bone": "body"}],
  "animations": {
    "walk": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.01, "angle": 10}],
                                "translate": [{"time": 0.5, "x": 1, "y": 2}]}}},
    "jump": {"slots": {"body": {"attachment": [{"time": 0, "name": "a"}, {"time": 0.81, "name": "b"}]}},
             "events": [{"time": 0.3, "name": "land"}]},
    "run": {"bones": {"body": {"translate": [{"time": 0}, {"time": 0.41}]}}},
    "pose": {}
  }
})";

// Two pages, each opened by a blank line. The region names body and sword also stand unindented on
// their own lines, but must not be taken for pages.
const char* const kAtlas =
    "\nxunhai.png\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "body\n  rotate: false\n  xy: 2, 2\n  size: 40, 60\n\nxunhai2.png\nsize: 64,64\n"
    "sword\n  rotate: true\n";

// A skeleton in the running scene, stepped by the director; listener calls are recorded with their frame and
// the animation current on the track when they run.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.write("spine/xunhai.json", kSkeleton);
        root.write("spine/xunhai.atlas", kAtlas);
        scene = ox::Scene::create();
        director->runWithScene(scene);
        // Lets the scene start running before the skeleton joins it. This turn bypasses runFrames,
        // so it is not counted and the tests begin at frame 0.
        director->mainLoop();
        skeleton = ox::SkeletonAnimation::createWithFile("spine/xunhai.json", "spine/xunhai.atlas", 0.5f);
        ASSERT_TRUE(skeleton);
        scene->addChild(skeleton);
        skeleton->setStartListener([this](int track, int loops) { note("start", track, loops); });
        skeleton->setCompleteListener([this](int track, int loops) { note("complete", track, loops); });
        skeleton->setEndListener([this](int track, int loops) { note("end", track, loops); });
    }
    void TearDown() override {
        skeleton.reset();
        ox::Director::purgeDirector();
    }
    void note(const char* what, int track, int loops) {
        // The name is that of the animation current during the call, not the one the event is
        // about. In "151 end 0 2 jump" it is walk that ended, after 2 loops, with jump already in
        // its place. A dash means the track was empty by then.
        ox::TrackEntry* current = skeleton->getCurrent(track);
        events.push_back(std::to_string(frame) + " " + what + " " + std::to_string(track) + " " +
                         std::to_string(loops) + " " + (current ? current->getAnimationName() : "-"));
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so events of the first step carry 1, while those raised
            // directly by a call such as setAnimation carry 0.
            ++frame;
            director->mainLoop();
        }
    }

    animtest::ScratchRoot root;
    ox::Director* director = ox::Director::getInstance();
    ox::Scene* scene = nullptr;
    ox::RefPtr<ox::SkeletonAnimation> skeleton;
    int frame = 0;
    std::vector<std::string> events;
};

TEST_F(SkeletonAnimationTest, ReadsNamesDurationsAndAtlasPages) {
    const ox::SkeletonData* data = skeleton->getSkeletonData();
    EXPECT_EQ(data->getHash(), "h1");
    EXPECT_EQ(data->getBoneNames(), (std::vector<std::string>{"root", "body"}));
    EXPECT_EQ(data->getSlotNames(), (std::vector<std::string>{"body", "sword"}));
    EXPECT_EQ(data->getAtlasPages(), (std::vector<std::string>{"xunhai.png", "xunhai2.png"}));
    // A duration is the latest key time over all timelines: walk takes 1.01 from its rotation, not
    // 0.5 from its translation, and pose has no keys and lasts 0.
    const std::vector<std::pair<std::string, float>> expected = {
        {"walk", 1.01f}, {"jump", 0.81f}, {"run", 0.41f}, {"pose", 0}};
    ASSERT_EQ(data->getAnimations().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data->getAnimations()[i].name, expected[i].first);  // file order, not sorted
        EXPECT_FLOAT_EQ(data->getAnimations()[i].duration, expected[i].second) << expected[i].first;
    }
    // The load scale shrinks the geometry, not the time.
    EXPECT_EQ(skeleton->getContentSize(), ox::Size(60, 100));
}

TEST_F(SkeletonAnimationTest, QueuedAnimationsTakeOverAtTheirDelaysAndReportEachStep) {
    // The mixes come before the queueing because run's delay is derived from the jump to run mix
    // at the moment it is added.
    skeleton->setMix("walk", "jump", 0.2f);
    skeleton->setMix("jump", "run", 0.2f);
    skeleton->setAnimation(0, "walk", true);
    ox::TrackEntry* jump = skeleton->addAnimation(0, "jump", false, 2.51f);
    // Delay 0 after a one-shot: at its end less the mix, 0.81 - 0.2 s after it starts.
    ox::TrackEntry* run = skeleton->addAnimation(0, "run", true, 0);
    ASSERT_TRUE(jump && run);
    EXPECT_FLOAT_EQ(jump->getMixDuration(), 0.2f);
    EXPECT_FLOAT_EQ(run->getDelay(), 0.61f);
    EXPECT_EQ(skeleton->getCurrent(0)->getNext(), jump);

    // Walk loops pass at 1.01 and 2.02 s, in frames 61 and 122. Jump is due at 2.51 s, frame 151,
    // and run at 2.51 + 0.61 = 3.12 s, frame 188. Run then completes at 3.53 and 3.94 s, frames
    // 212 and 237. Times count from the exact hand-over, not from the frame that noticed it, so
    // rounding does not add up.
    runFrames(240);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "0 start 0 0 walk",
                          "61 complete 0 1 walk",
                          "122 complete 0 2 walk",
                          "151 end 0 2 jump",
                          "151 start 0 0 jump",
                          // run takes over 0.2 s before jump's end, so jump never completes
                          "188 end 0 0 run",
                          "188 start 0 0 run",
                          "212 complete 0 1 run",
                          "237 complete 0 2 run",
                      }));
    ox::TrackEntry* current = skeleton->getCurrent(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->getAnimationName(), "run");
    EXPECT_TRUE(current->getLoop());
    // 240/60 s - 2.51 s - 0.61 s of run.
    EXPECT_NEAR(current->getTime(), 4.0f - 3.12f, 1e-4);
}

TEST_F(SkeletonAnimationTest, OneShotWithNothingQueuedEndsAndEmptiesItsTrack) {
    skeleton->setAnimation(0, "jump", false);
    // 48 frames are 0.80 s, just short of jump's 0.81 s; the 49th passes it.
    runFrames(48);
    ASSERT_TRUE(skeleton->getCurrent(0));
    EXPECT_FALSE(skeleton->getCurrent(0)->isComplete());
    runFrames(1);
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);
    // Both final events show a dash: the track is already empty when the listeners run.
    EXPECT_EQ(events, (std::vector<std::string>{"0 start 0 0 jump", "49 complete 0 1 -", "49 end 0 1 -"}));
}

TEST_F(SkeletonAnimationTest, AddingToAnEmptyTrackStartsAtOnceButWaitsOutTheDelay) {
    ox::TrackEntry* entry = skeleton->addAnimation(1, "run", false, 0.51f);
    ASSERT_EQ(skeleton->getCurrent(1), entry);
    // 30 frames are 0.50 s, still inside the delay of 0.51 s, so the entry is current and reported
    // as started but its time stands at 0.
    runFrames(30);
    EXPECT_FLOAT_EQ(entry->getTime(), 0);
    runFrames(25);  // 0.51 s of waiting, then 0.4 s of the 0.41 s animation
    ASSERT_EQ(skeleton->getCurrent(1), entry);
    // The animation ends at 0.51 + 0.41 = 0.92 s; frame 55 is at 0.917 s and frame 56 at 0.933 s.
    runFrames(1);
    EXPECT_EQ(skeleton->getCurrent(1), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"0 start 1 0 run", "56 complete 1 1 -", "56 end 1 1 -"}));
}

TEST_F(SkeletonAnimationTest, SetAnimationDropsTheQueueAndClearEndsTracks) {
    skeleton->setAnimation(0, "walk", true);
    skeleton->addAnimation(0, "jump", false, 0.1f);
    skeleton->setAnimation(2, "pose", true);
    ox::TrackEntry* run = skeleton->setAnimation(0, "run", true);
    EXPECT_EQ(run->getNext(), nullptr);
    runFrames(12);  // past the old queue's delay: nothing of it comes back
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "run");

    skeleton->clearTrack(0);
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(2)->getAnimationName(), "pose");
    skeleton->clearTracks();
    EXPECT_EQ(skeleton->getCurrent(2), nullptr);
    // Jump does not appear, since it was dropped from the queue before it began. Pose loops with
    // length 0 and yet reports no completion in the 12 frames.
    EXPECT_EQ(events, (std::vector<std::string>{"0 start 0 0 walk", "0 start 2 0 pose", "0 end 0 0 run",
                                                "0 start 0 0 run", "12 end 0 0 -", "12 end 2 0 -"}));
}

TEST_F(SkeletonAnimationTest, TimeScaleSpeedsEveryTrack) {
    skeleton->setTimeScale(2);
    skeleton->setAnimation(0, "jump", false);
    // 25 frames at double speed make 0.833 s of animation, enough to finish jump; 24 would make
    // 0.80 s.
    runFrames(25);  // 0.81 s at double speed
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);
    skeleton->setTimeScale(0);
    skeleton->setAnimation(0, "run", false);
    runFrames(100);
    EXPECT_FLOAT_EQ(skeleton->getCurrent(0)->getTime(), 0);
}

TEST_F(SkeletonAnimationTest, ListenerMayStartTheNextAnimationFromACompletion) {
    // Replaces the recording listener from SetUp, so no "complete" line is expected. It changes
    // the track from inside the callback, and the update must then leave walk in place and not
    // empty the track as it does after an ordinary one-shot.
    skeleton->setCompleteListener([this](int track, int) { skeleton->setAnimation(track, "walk", true); });
    skeleton->setAnimation(0, "jump", false);
    runFrames(49);
    ASSERT_TRUE(skeleton->getCurrent(0));
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "walk");
    // The end of jump is reported after the listener that replaced it ran.
    EXPECT_EQ(events, (std::vector<std::string>{"0 start 0 0 jump", "49 end 0 1 walk", "49 start 0 0 walk"}));
}

TEST_F(SkeletonAnimationTest, UnknownNamesAndTracksLogAndChangeNothing) {
    skeleton->setAnimation(0, "walk", true);
    // Forgets walk's start, so the final check sees only events caused by the failing calls.
    events.clear();
    animtest::LogLines log;
    EXPECT_EQ(skeleton->setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(skeleton->addAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(skeleton->setAnimation(-1, "walk", true), nullptr);
    skeleton->setMix("walk", "fly", 0.3f);
    // One line each from setAnimation, addAnimation and setMix. The call with track -1 names a
    // known animation and is counted separately.
    EXPECT_EQ(log.countContaining("spine/xunhai.json has no animation fly"), 3);
    EXPECT_EQ(log.countContaining("track -1 is out of range"), 1);
    EXPECT_FLOAT_EQ(skeleton->getMix("walk", "fly"), 0);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "walk");
    EXPECT_EQ(skeleton->getCurrent(0)->getNext(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(SkeletonAnimationTest, DefaultMixAppliesWhereNoPairIsSet) {
    skeleton->setDefaultMix(0.1f);
    skeleton->setMix("walk", "run", 0.3f);
    skeleton->setAnimation(0, "walk", true);
    // The mix is looked up for the pair of outgoing and incoming animation: walk to run has its
    // own 0.3. The next call goes from run to jump, which has no entry and falls back to 0.1.
    EXPECT_FLOAT_EQ(skeleton->setAnimation(0, "run", true)->getMixDuration(), 0.3f);
    EXPECT_FLOAT_EQ(skeleton->setAnimation(0, "jump", true)->getMixDuration(), 0.1f);
}

// One faulty input: the two file contents, a label for failure messages, and a piece of text that
// the logged line must contain.
struct BrokenSkeleton {
    const char* what;
    const char* skeleton;  // null: the file does not exist
    const char* atlas;     // null: the file does not exist
    const char* logPart;
};

TEST(SkeletonAnimationFiles, MissingOrBrokenFilesGiveNullAndOneLine) {
    // Each case spoils one file and leaves the other valid, so the single expected line can only
    // concern that fault. For faults within the JSON structure, the text includes the path to the
    // offending value.
    const BrokenSkeleton cases[] = {
        {"no skeleton file", nullptr, kAtlas, "skeleton file spine/bad.json not found"},
        {"no atlas file", kSkeleton, nullptr, "atlas file spine/bad.atlas not found"},
        {"atlas without a page", kSkeleton, "\n\n  \n", "atlas file spine/bad.atlas has no page"},
        {"not JSON", "{\"bones\": [", kAtlas, "spine/bad.json is not valid JSON"},
        {"no bones", R"({"animations": {}})", kAtlas, "spine/bad.json: bones is missing"},
        {"bone without a name", R"({"bones": [{"parent": "x"}]})", kAtlas, "bones[0].name is missing"},
        {"animations as a list", R"({"bones": [{"name": "root"}], "animations": []})", kAtlas,
         "animations is not an object"},
        {"key time as text",
         R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"time": "1"}]}}}}})",
         kAtlas, "animations.a.bones.root.rotate[0].time is not a number"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so a file written for the previous one cannot fill in for
        // a missing one.
        animtest::ScratchRoot root;
        if (c.skeleton)
            root.write("spine/bad.json", c.skeleton);
        if (c.atlas)
            root.write("spine/bad.atlas", c.atlas);
        animtest::LogLines log;
        EXPECT_EQ(ox::SkeletonAnimation::createWithFile("spine/bad.json", "spine/bad.atlas", 1), nullptr)
            << c.what;
        // Must stop the test on a mismatch, because the next check reads the first line and there
        // may be none.
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_NE(log.lines()[0].find(c.logPart), std::string::npos) << c.what << ": " << log.lines()[0];
    }
    // A plain TEST has no fixture to tear the director down, so it is done here.
    ox::Director::purgeDirector();
}

}  // namespace
