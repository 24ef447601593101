/*
 * Steps the director frame by frame through mainLoop() and checks when scene changes land, which
 * scenes are entered, left and cleaned up, and what still ticks. A request such as pushScene()
 * alters the stack at once, but the running scene changes only in the next mainLoop(), so requests
 * are followed by a frame before the result is read. Test scenes append their life-cycle events to
 * one shared trace, whose order the tests compare. The director is purged after each test, so no
 * stack carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"

namespace {

// A scene that records its enter/exit and can act on the stack from inside a frame.
class TraceScene final : public ox::Scene {
public:
    // The hooks below use the trace pointer unchecked, so it is set here before the scene can
    // reach the director.
    static TraceScene* create(const std::string& name, std::vector<std::string>* trace) {
        auto* s = ox::createObject<TraceScene>();
        s->m_label = name;
        s->m_trace = trace;
        return s;
    }
    // The entry is noted after the base class has done its work, while exit and cleanup are noted
    // before theirs.
    void onEnter() override {
        ox::Scene::onEnter();
        m_trace->push_back("enter " + m_label);
    }
    void onExit() override {
        m_trace->push_back("exit " + m_label);
        ox::Scene::onExit();
    }
    void cleanup() override {
        m_trace->push_back("cleanup " + m_label);
        ox::Scene::cleanup();
    }
    std::string m_label;
    std::vector<std::string>* m_trace = nullptr;
};

class DirectorTest : public ::testing::Test {
protected:
    // Scenes still on the stack may write to the trace as they go, so the director is purged here,
    // before the fixture's members are destroyed.
    void TearDown() override { ox::Director::purgeDirector(); }
    ox::Director* d = ox::Director::getInstance();
    std::vector<std::string> trace;
};

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheNextFrame) {
    auto* a = TraceScene::create("a", &trace);
    d->runWithScene(a);
    EXPECT_EQ(d->getRunningScene(), nullptr);
    d->mainLoop();
    EXPECT_EQ(d->getRunningScene(), a);

    auto* b = TraceScene::create("b", &trace);
    d->pushScene(b);
    EXPECT_EQ(d->getRunningScene(), a);
    // The count already includes b, although a keeps running until the next frame.
    EXPECT_EQ(d->getSceneCount(), 2);
    d->mainLoop();
    EXPECT_EQ(d->getRunningScene(), b);
    d->popScene();
    d->mainLoop();
    EXPECT_EQ(d->getRunningScene(), a);
    // The pushed-over scene is not cleaned up; the popped one is.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "cleanup b", "enter a"}));
}

TEST_F(DirectorTest, SceneCanReplaceItselfFromItsOwnSelector) {
    auto* a = TraceScene::create("a", &trace);
    auto* b = TraceScene::create("b", &trace);
    // A whole frame passes before the director is given b, so the test holds its own reference
    // until it has finished with the scene.
    b->retain();
    d->runWithScene(a);
    d->mainLoop();
    // With a delay of 0 the callback fires in the next frame. That same mainLoop() must also make
    // the switch, since only one call follows.
    a->scheduleOnce([&](float) { d->replaceScene(b); }, "swap", 0);
    d->mainLoop();
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(d->getSceneCount(), 1);
    EXPECT_EQ(trace.back(), "enter b");
    b->release();
}

// The stack goes a, then a b, then a b c, then back to a b, all before a frame runs. The frame
// then switches once, straight from a to b.
TEST_F(DirectorTest, SeveralRequestsInOneFrameEndOnTheLast) {
    d->runWithScene(TraceScene::create("a", &trace));
    d->mainLoop();
    d->pushScene(TraceScene::create("b", &trace));
    d->pushScene(TraceScene::create("c", &trace));
    d->popScene();
    d->mainLoop();
    EXPECT_EQ(static_cast<TraceScene*>(d->getRunningScene())->m_label, "b");
    EXPECT_EQ(d->getSceneCount(), 2);
    // "c" never ran.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "enter c"), 0);
}

TEST_F(DirectorTest, PopToStackLevelCleansUpTheScenesBetween) {
    d->runWithScene(TraceScene::create("a", &trace));
    d->mainLoop();
    d->pushScene(TraceScene::create("b", &trace));
    d->mainLoop();
    d->pushScene(TraceScene::create("c", &trace));
    d->mainLoop();
    // Drops the enter and exit lines from building the stack, so only the effects of the pop are
    // compared.
    trace.clear();
    d->popToRootScene();
    d->mainLoop();
    EXPECT_EQ(static_cast<TraceScene*>(d->getRunningScene())->m_label, "a");
    EXPECT_EQ(d->getSceneCount(), 1);
    // b had already left when c covered it, so it is only cleaned up; c was running and must exit
    // first. Both are gone before a enters again.
    EXPECT_EQ(trace, (std::vector<std::string>{"cleanup b", "exit c", "cleanup c", "enter a"}));
}

TEST_F(DirectorTest, SceneListenerSeesEveryChange) {
    std::vector<ox::SceneChange> changes;
    // Called when a change lands, with its kind. Each request here gets its own frame, so the
    // kinds arrive in the order of the requests.
    d->setSceneListener([&](ox::SceneChange c, ox::Scene*) { changes.push_back(c); });
    d->runWithScene(TraceScene::create("a", &trace));
    d->mainLoop();
    d->pushScene(TraceScene::create("b", &trace));
    d->mainLoop();
    d->replaceScene(TraceScene::create("c", &trace));
    d->mainLoop();
    d->popScene();
    d->mainLoop();
    EXPECT_EQ(changes, (std::vector<ox::SceneChange>{ox::SceneChange::Run, ox::SceneChange::Push,
                                                     ox::SceneChange::Replace, ox::SceneChange::Pop}));
}

TEST_F(DirectorTest, StoppedLoopRunsNothing) {
    d->runWithScene(TraceScene::create("a", &trace));
    d->mainLoop();
    int ticks = 0;
    d->getRunningScene()->schedule([&](float) { ++ticks; }, "tick");
    d->mainLoop();
    d->stopAnimation();
    d->mainLoop();
    d->mainLoop();
    d->startAnimation();
    d->mainLoop();
    // One tick comes from the frame before the stop and one from the frame after the restart; the
    // two frames in between add none.
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, NotificationNodeIsUpdatedEveryFrameWhateverSceneRuns) {
    int ticks = 0;
    ox::Node* tick = ox::Node::create();
    d->setNotificationNode(tick);
    tick->schedule([&](float) { ++ticks; }, "global");
    d->runWithScene(TraceScene::create("a", &trace));
    d->mainLoop();
    d->replaceScene(TraceScene::create("b", &trace));
    d->mainLoop();
    d->mainLoop();
    // Three frames give three ticks. The first counts too, although no scene was running when it
    // began.
    EXPECT_EQ(ticks, 3);
}

TEST_F(DirectorTest, NodesPauseWhileTheirSceneIsCovered) {
    auto* a = TraceScene::create("a", &trace);
    d->runWithScene(a);
    d->mainLoop();
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    d->mainLoop();
    d->pushScene(TraceScene::create("b", &trace));
    d->mainLoop();  // a still ticks in this frame, then leaves
    // Taken after the frame that made the switch, so the last tick of a is already included.
    int covered = ticks;
    d->mainLoop();
    d->mainLoop();
    EXPECT_EQ(ticks, covered);
    d->popScene();
    d->mainLoop();
    d->mainLoop();
    // Only growth is checked, so the test does not depend on whether a ticks in the very frame in
    // which it returns.
    EXPECT_GT(ticks, covered);
}

TEST_F(DirectorTest, TransitionHandsOverAfterItsDurationWithTheChangeThatBroughtItIn) {
    std::vector<std::pair<ox::SceneChange, ox::Scene*>> heard;
    d->setSceneListener([&](ox::SceneChange change, ox::Scene* scene) { heard.emplace_back(change, scene); });
    auto* a = TraceScene::create("a", &trace);
    d->runWithScene(a);
    d->mainLoop();

    auto* b = TraceScene::create("b", &trace);
    auto* transition = ox::TransitionProgressInOut::create(0.6f, b);
    ASSERT_NE(transition, nullptr);
    d->pushScene(transition);
    d->mainLoop();
    ASSERT_EQ(d->getRunningScene(), transition);
    // 0.6 s at 60 frames a second: the incoming scene runs from the 36th frame after the transition's first.
    for (int frame = 1; frame < 36; ++frame) {
        // Frames 1 to 35 must still show the transition; the call after the loop is the 36th, and
        // 0.6 * 60 = 36.
        d->mainLoop();
        ASSERT_EQ(d->getRunningScene(), transition) << frame;
    }
    d->mainLoop();
    EXPECT_EQ(d->getRunningScene(), b);
    // b takes the transition's place on the stack instead of going on top of it, so the count
    // stays at 2.
    EXPECT_EQ(d->getSceneCount(), 2);
    // Entry 0 is the Run of a. The handover is reported as a Push as well, because a push brought
    // the transition in, even though b takes over an existing place.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1], std::make_pair(ox::SceneChange::Push, static_cast<ox::Scene*>(transition)));
    EXPECT_EQ(heard[2], std::make_pair(ox::SceneChange::Push, static_cast<ox::Scene*>(b)));

    d->popScene();
    d->mainLoop();
    EXPECT_EQ(d->getRunningScene(), a);
    // b appears with a single enter, so the handover does not enter it a second time after the
    // transition.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "cleanup b", "enter a"}));
}

TEST_F(DirectorTest, TransitionNeedsAnIncomingSceneAndAReplacedOneEndsWithoutHandingOver) {
    // Creation refuses both a missing incoming scene and a negative duration by returning null.
    EXPECT_EQ(ox::TransitionProgressInOut::create(0.6f, nullptr), nullptr);
    EXPECT_EQ(ox::TransitionProgressInOut::create(-1, ox::Scene::create()), nullptr);

    d->runWithScene(TraceScene::create("a", &trace));
    d->mainLoop();
    d->replaceScene(ox::TransitionProgressInOut::create(0.1f, TraceScene::create("b", &trace)));
    d->mainLoop();
    auto* c = TraceScene::create("c", &trace);
    d->replaceScene(c);
    // The transition would last 6 frames at 0.1 s, so 20 frames are enough for a late handover to
    // b to show itself.
    for (int frame = 0; frame < 20; ++frame)
        d->mainLoop();
    EXPECT_EQ(d->getRunningScene(), c);
    EXPECT_EQ(d->getSceneCount(), 1);
}

}  // namespace
