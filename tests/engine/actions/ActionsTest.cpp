/*
 * Runs actions on nodes of a live scene and checks the state of the nodes after an exact number of
 * frames. The fixture starts the scene, and each pass of the director's main loop is one step of
 * 1/60 s, so durations turn into frame counts: 0.1 s is 6 frames. Tables of cases cover the
 * interval actions, instants, refused arguments and ease curves. Other tests follow containers
 * frame by frame, then stopping by tag and nodes that are removed while their actions run. One
 * test steps its action by hand, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "scene/Node.h"
#include "scene/Scene.h"

using namespace ox;

namespace {

// Frames of the fixed 1/60 s step.
constexpr int kOneSecond = 60;

// Tells when it dies, so a test can see that nothing keeps a removed node.
class WatchedNode final : public Node {
public:
    // The flag belongs to the caller and must outlive the node, because the destructor writes
    // through this pointer.
    static WatchedNode* create(bool* destroyed) {
        WatchedNode* n = createObject<WatchedNode>();
        n->m_destroyed = destroyed;
        return n;
    }
    ~WatchedNode() override {
        if (m_destroyed)
            *m_destroyed = true;
    }

private:
    bool* m_destroyed = nullptr;
};

// A game-side object with call-back members.
class Counter final : public Node {
public:
    static Counter* create() { return createObject<Counter>(); }
    // The two members have the two signatures that the call-back actions accept, without and with
    // the target node. Both add to the same count.
    void hit() { ++hits; }
    void hitWith(Node* n) {
        ++hits;
        lastTarget = n;
    }
    int hits = 0;
    Node* lastTarget = nullptr;
};

// An interval action of the game's own kind: counts a number up over its duration.
class CountUp final : public ActionInterval {
public:
    // The arguments go on to init, as the class has no constructor that takes them.
    static CountUp* create(float duration, int* out, int to) {
        return createObject<CountUp>(duration, out, to);
    }
    // Keeps a plain pointer to the caller's number, so that number must outlive the action.
    bool init(float duration, int* out, int to) {
        m_out = out;
        m_to = to;
        return initWithDuration(duration);
    }
    // t is the finished share of the duration, from 0 to 1. With a target of 500, t = 0.25 writes
    // 125, and t = 1 writes the target itself.
    void update(float t) override { *m_out = static_cast<int>(std::lround(m_to * t)); }

private:
    int* m_out = nullptr;
    int m_to = 0;
};

// Collects error messages for as long as it lives. The constructor swaps in its own sink and keeps
// the previous one, which the destructor puts back. Messages of lower priority are dropped
// meanwhile, not handed on. The sink captures this, so the object must stay where it was made.
class LogCapture {
public:
    LogCapture() {
        m_old = setLogSink([this](LogPriority p, const std::string&, const std::string& text) {
            if (p == LogPriority::Error)
                errors.push_back(text);
        });
    }
    ~LogCapture() { setLogSink(m_old); }
    std::vector<std::string> errors;

private:
    LogSink m_old;
};

class ActionsTest : public ::testing::Test {
protected:
    // One pass of the loop gets the scene running before a test adds anything, so a test's own
    // frame count starts at its first call of frames.
    void SetUp() override {
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        Director::getInstance()->mainLoop();
        ASSERT_TRUE(m_scene->isRunning());
    }
    // Leaves no scene or running action behind for the next test.
    void TearDown() override { Director::purgeDirector(); }

    // Advances the game by n fixed steps; six of them make 0.1 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            Director::getInstance()->mainLoop();
    }
    // The running scene holds the node, and the caller gets a plain pointer. A test that reads the
    // node after its removal has to hold it in a RefPtr.
    Node* addNode() {
        Node* n = Node::create();
        m_scene->addChild(n);
        return n;
    }

    Scene* m_scene = nullptr;
};

// --- end state and mid-point of every interval action

using Reader = std::vector<float> (*)(const Node*);
// The readers all return a list of floats, so one loop can compare positions, scales, angles,
// opacities and colours.
std::vector<float> position(const Node* n) {
    return {n->getPositionX(), n->getPositionY()};
}
std::vector<float> scale(const Node* n) {
    return {n->getScaleX(), n->getScaleY()};
}
std::vector<float> rotation(const Node* n) {
    return {n->getRotation()};
}
std::vector<float> opacity(const Node* n) {
    return {static_cast<float>(n->getOpacity())};
}
std::vector<float> color(const Node* n) {
    const Color3B& c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// One row of the interval table. The action is made by a function because the table is built once
// and kept, while the action is wanted fresh when its case runs. mid is the expected state after
// 30 frames and end the state after 60.
struct IntervalCase {
    const char* name;
    std::function<Action*()> make;  // lasts one second
    Reader read;
    // Opacity and colour are whole numbers, so their cases allow a difference of 1: the half-way
    // value of FadeIn is 127.5 and is listed as 128.
    float tolerance;
    std::vector<float> mid;
    std::vector<float> end;
};

// Every case starts from position (10, 20), scale 2, rotation 350, opacity 100, colour (100, 50, 200).
void setStartState(Node* n) {
    // No value here is zero or the default, so an action that works relative to the start gives a
    // different result from one that goes to a fixed target.
    n->setPosition(10, 20);
    n->setScale(2);
    n->setRotation(350);
    n->setOpacity(100);
    n->setColor(Color3B(100, 50, 200));
}

const std::vector<IntervalCase>& intervalCases() {
    static const std::vector<IntervalCase> cases = {
        {"DelayTime", [] { return DelayTime::create(1); }, position, 1e-3f, {10, 20}, {10, 20}},
        {"MoveBy", [] { return MoveBy::create(1, Vec2(100, -40)); }, position, 1e-2f, {60, 0}, {110, -20}},
        {"MoveTo", [] { return MoveTo::create(1, Vec2(110, 60)); }, position, 1e-2f, {60, 40}, {110, 60}},
        {"JumpBy one jump",
         [] { return JumpBy::create(1, Vec2(100, 0), 50, 1); },
         position,
         1e-2f,
         {60, 70},
         {110, 20}},
        // Two hops: back on the ground half-way.
        {"JumpBy two jumps",
         [] { return JumpBy::create(1, Vec2(100, 0), 50, 2); },
         position,
         1e-2f,
         {60, 20},
         {110, 20}},
        {"JumpTo",
         [] { return JumpTo::create(1, Vec2(110, 40), 30, 1); },
         position,
         1e-2f,
         {60, 60},
         {110, 40}},
        {"BezierBy",
         [] {
             // The end point comes first, then the two control points, all relative to the start.
             // Half-way the weights are 3/8, 3/8 and 1/8: x = 0 + 37.5 + 12.5 = 50 and y = 37.5 +
             // 37.5 + 0 = 75, which from (10, 20) gives (60, 95).
             return BezierBy::create(1, BezierConfig{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)});
         },
         position,
         1e-2f,
         {60, 95},
         {110, 20}},
        {"BezierTo",
         [] {
             // The same curve as BezierBy above, with its points given as absolute positions: each
             // is the relative point plus (10, 20).
             return BezierTo::create(1, BezierConfig{Vec2(110, 20), Vec2(10, 120), Vec2(110, 120)});
         },
         position,
         1e-2f,
         {60, 95},
         {110, 20}},
        {"ScaleTo uniform", [] { return ScaleTo::create(1, 4); }, scale, 1e-3f, {3, 3}, {4, 4}},
        {"ScaleTo x and y", [] { return ScaleTo::create(1, 3, 0); }, scale, 1e-3f, {2.5f, 1}, {3, 0}},
        {"ScaleBy uniform", [] { return ScaleBy::create(1, 3); }, scale, 1e-3f, {4, 4}, {6, 6}},
        {"ScaleBy x and y", [] { return ScaleBy::create(1, 0.5f, 2); }, scale, 1e-3f, {1.5f, 3}, {1, 4}},
        // 350 to 10 is 20 degrees forward, not 340 back.
        {"RotateTo across zero", [] { return RotateTo::create(1, 10); }, rotation, 1e-2f, {360}, {10}},
        {"RotateTo backwards", [] { return RotateTo::create(1, 300); }, rotation, 1e-2f, {325}, {300}},
        {"RotateTo negative target",
         [] { return RotateTo::create(1, -170); },
         rotation,
         1e-2f,
         {270},
         {-170}},
        {"RotateBy", [] { return RotateBy::create(1, -90); }, rotation, 1e-2f, {305}, {260}},
        {"FadeTo", [] { return FadeTo::create(1, 200); }, opacity, 1, {150}, {200}},
        {"FadeIn", [] { return FadeIn::create(1); }, opacity, 1, {128}, {255}},
        {"FadeOut", [] { return FadeOut::create(1); }, opacity, 1, {128}, {0}},
        {"TintTo", [] { return TintTo::create(1, 0, 150, 100); }, color, 1, {50, 100, 150}, {0, 150, 100}},
        // Channels stop at 0 and 255.
        {"TintBy", [] { return TintBy::create(1, 100, -100, 60); }, color, 1, {150, 0, 230}, {200, 0, 255}},
        {"Sequence of moves",
         [] {
             // At 0.5 s the first move is complete and the second has not moved yet, so the
             // mid-point is (110, 20).
             return Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)));
         },
         position,
         1e-2f,
         {110, 20},
         {110, 120}},
        {"Spawn of moves",
         [] { return Spawn::create(MoveBy::create(1, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))); },
         position,
         1e-2f,
         {60, 120},
         {110, 120}},
        {"Repeat",
         [] { return Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 4); },
         position,
         1e-2f,
         {30, 20},
         {50, 20}},
        // Moving while hopping: the two moves add up.
        {"Spawn of MoveBy and JumpBy",
         [] { return Spawn::create(MoveBy::create(1, Vec2(100, 0)), JumpBy::create(1, Vec2(0, 0), 50, 1)); },
         position,
         1e-2f,
         {60, 70},
         {110, 20}},
        {"EaseIn",
         [] { return EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2); },
         position,
         1e-2f,
         {35, 20},
         {110, 20}},
    };
    return cases;
}

// Each case runs on a node of its own and is looked at three times: at frame 30 for the mid-point,
// at frame 59 to see that it still runs, and at frame 60 for the end state.
TEST_F(ActionsTest, IntervalActionsReachMidPointAndEndOnTime) {
    for (const IntervalCase& c : intervalCases()) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        setStartState(n);
        Action* a = c.make();
        ASSERT_NE(a, nullptr);
        n->runAction(a);

        frames(kOneSecond / 2);
        std::vector<float> mid = c.read(n);
        // Stops a case whose expected list has another length before the loop indexes it.
        ASSERT_EQ(mid.size(), c.mid.size());
        for (size_t i = 0; i < mid.size(); ++i)
            EXPECT_NEAR(mid[i], c.mid[i], c.tolerance) << "value " << i;
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

        // The sixtieth frame of a one-second action ends it, not the sixty-first.
        frames(kOneSecond / 2 - 1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        frames(1);
        std::vector<float> end = c.read(n);
        for (size_t i = 0; i < end.size(); ++i)
            EXPECT_NEAR(end[i], c.end[i], c.tolerance) << "value " << i;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// The comparisons are exact on purpose. Adding a difference to the start value can miss the target
// by a rounding error, so the last update has to land on the target itself. The longest action
// takes 0.7 s and the sequence 0.5 s, so sixty frames finish both.
TEST_F(ActionsTest, ToActionsEndExactlyOnTheirTarget) {
    Node* a = addNode();
    a->setPosition(0.1f, 0.7f);
    a->setRotation(12.3f);
    a->runAction(Spawn::create(MoveTo::create(0.7f, Vec2(33.3f, -7.7f)), RotateTo::create(0.3f, 721.1f),
                               ScaleTo::create(0.4f, 0.3f, 1.7f)));
    Node* b = addNode();
    b->setPosition(-4.4f, 9.9f);
    b->runAction(
        Sequence::create(JumpTo::create(0.2f, Vec2(3.3f, 7.1f), 10, 3),
                         BezierTo::create(0.3f, BezierConfig{Vec2(-0.3f, 2.9f), Vec2(1, 1), Vec2(7, 7)})));
    frames(kOneSecond);
    EXPECT_EQ(a->getPosition(), Vec2(33.3f, -7.7f));
    // The angle is kept as it was asked for, more than two full turns, and is not reduced to 1.1.
    EXPECT_EQ(a->getRotation(), 721.1f);
    EXPECT_EQ(a->getScaleX(), 0.3f);
    EXPECT_EQ(a->getScaleY(), 1.7f);
    EXPECT_EQ(b->getPosition(), Vec2(-0.3f, 2.9f));
}

TEST_F(ActionsTest, ToActionsReadTheStartStateWhenTheyStart) {
    Node* n = addNode();
    // The start position is where the node is when the move begins, after the delay, not at creation.
    n->runAction(Sequence::create(DelayTime::create(0.5f), Place::create(Vec2(50, 0)),
                                  MoveTo::create(0.5f, Vec2(100, 0))));
    // Frame 45 is 0.75 s: the delay is over, Place has put the node at 50, and the move is half
    // done, 50 + 50 / 2 = 75. A start position read at creation would give 50 instead.
    frames(kOneSecond / 2 + kOneSecond / 4);
    EXPECT_NEAR(n->getPositionX(), 75, 1e-2f);
}

TEST_F(ActionsTest, ZeroDurationEndsOnTheFirstStep) {
    Node* n = addNode();
    n->runAction(MoveBy::create(0, Vec2(5, 0)));
    // A negative duration behaves like zero: the end state is reached in the first step.
    n->runAction(FadeTo::create(-1, 0));
    frames(1);
    EXPECT_EQ(n->getPosition(), Vec2(5, 0));
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// --- instants

struct InstantCase {
    const char* name;
    // Puts the node in a state from which the action has a visible effect. It is empty where a new
    // node, which is visible and in the scene, already serves.
    std::function<void(Node*)> before;
    std::function<Action*()> make;
    std::function<void(Node*)> check;
};

TEST_F(ActionsTest, InstantActionsActInOneStep) {
    const InstantCase cases[] = {
        {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Hide", [](Node*) {}, [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"ToggleVisibility on", [](Node* n) { n->setVisible(false); },
         [] { return ToggleVisibility::create(); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"ToggleVisibility off", [](Node*) {}, [] { return ToggleVisibility::create(); },
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Place", [](Node*) {}, [] { return Place::create(Vec2(7, -3)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7, -3)); }},
        {"RemoveSelf", [](Node*) {}, [] { return RemoveSelf::create(); },
         [](Node* n) { EXPECT_EQ(n->getParent(), nullptr); }},
    };
    for (const InstantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // RemoveSelf takes the node out of the scene, which would otherwise be the one holding it,
        // and the check still has to read it afterwards.
        RefPtr<Node> n = addNode();
        c.before(n);
        n->runAction(c.make());
        frames(1);
        c.check(n);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, CallFuncFormsCallTheirFunction) {
    Node* n = addNode();
    int plain = 0;
    Node* passed = nullptr;
    // The counter is in no scene, so the test holds it itself.
    RefPtr<Counter> counter = Counter::create();
    // Covers a lambda and a member function, each with and without the node as argument. All of
    // the calls come after a delay of 6 frames, so ten frames are enough.
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++plain; }),
                                  CallFunc::create(counter.get(), &Counter::hit),
                                  CallFunc::create(counter.get(), &Counter::hitWith),
                                  CallFuncN::create([&](Node* target) { passed = target; }),
                                  CallFuncN::create(counter.get(), &Counter::hitWith)));
    frames(10);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(passed, n);
    // One call of hit and two of hitWith, one through CallFunc and one through CallFuncN.
    EXPECT_EQ(counter->hits, 3);
    EXPECT_EQ(counter->lastTarget, n);
}

TEST_F(ActionsTest, CallFuncKeepsItsObjectAliveUntilItGoes) {
    Node* n = addNode();
    bool destroyed = false;
    WatchedNode* owner = WatchedNode::create(&destroyed);
    // The owner is in no scene and the test keeps just a plain pointer, so the action has to hold
    // it until the call. The call itself has no parent to remove it from.
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(owner, &Node::removeFromParent)));
    // Frame 3 of a 6-frame delay: the call is still to come.
    frames(3);
    EXPECT_FALSE(destroyed);
    frames(10);
    // Done: the action and with it the owner are gone.
    EXPECT_TRUE(destroyed);
}

// --- containers

TEST_F(ActionsTest, SequenceRunsInOrderWithInstantsAtTheirMoment) {
    Node* n = addNode();
    std::vector<std::string> calls;
    // Makes an action that adds its label to calls. The list is captured by reference and must
    // outlive the actions.
    auto note = [&calls](const char* what) {
        return CallFunc::create([&calls, what] { calls.push_back(what); });
    };
    n->runAction(Sequence::create(note("a"), DelayTime::create(0.1f), note("b"), note("c"),
                                  MoveBy::create(0.1f, Vec2(60, 0)), note("d")));
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    // Frame 5, one short of the end of the delay.
    frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    frames(1);  // 0.1 s
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    // The move begins on this frame but has no time of its own yet, as the delay used up exactly
    // six frames.
    EXPECT_NEAR(n->getPositionX(), 0, 1e-3f);
    // Frame 9 is half-way through the six-frame move: 60 * 3 / 6 = 30.
    frames(3);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-2f);
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    frames(1);  // 0.2 s
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, InnerActionsEndOnTheirFrameDespiteRounding) {
    // Frame sums of 1/60 s land a hair short of some inner ends (0.75 s, 0.15 s): they must still end on
    // their frame, not one late.
    struct Case {
        float delay;
        float rest;
        int frame;
    };
    // The frame is the delay times 60: 0.75 s is 45, 0.15 s is 9 and 0.8 s is 48.
    const Case cases[] = {{0.75f, 1, 45}, {0.15f, 2, 9}, {0.8f, 1, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Node* n = addNode();
        int calledOn = 0;
        int frame = 0;
        n->runAction(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { calledOn = frame; }),
                                      DelayTime::create(c.rest)));
        // The same check for Spawn: the longer DelayTime keeps the spawn running, so the end of
        // the move is an inner end and not that of the whole action.
        n->runAction(Spawn::create(DelayTime::create(c.rest + c.delay), MoveBy::create(c.delay, Vec2(1, 0))));
        // calledOn stays 0 until the call, which works because frames are counted from 1. The
        // limit of 200 ends the loop if the call never comes.
        while (calledOn == 0 && frame < 200) {
            // Counted before the step, so the call-back records the number of the frame it runs
            // in.
            ++frame;
            frames(1);
            if (frame == c.frame) {
                EXPECT_EQ(n->getPositionX(), 1) << "the spawn's move has ended";
            }
        }
        EXPECT_EQ(calledOn, c.frame);
    }
    Node* n = addNode();
    int rounds = 0;
    n->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.15f), CallFunc::create([&] { ++rounds; })), 8));
    // Each round is 9 frames, so the eighth ends on frame 72. On frame 71 there must be seven;
    // rounding errors that add up over the rounds would show here.
    frames(9 * 8 - 1);
    EXPECT_EQ(rounds, 7);
    frames(1);
    EXPECT_EQ(rounds, 8);
}

TEST_F(ActionsTest, SequenceOfInstantsCompletesInOneStep) {
    Node* n = addNode();
    int calls = 0;
    // Uses the form of create that takes a list. None of the four actions takes time, so one step
    // has to carry the sequence through all of them, in order.
    std::vector<FiniteTimeAction*> actions = {CallFunc::create([&] { ++calls; }), Place::create(Vec2(3, 4)),
                                              Hide::create(), CallFunc::create([&] { ++calls; })};
    n->runAction(Sequence::create(actions));
    frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->getPosition(), Vec2(3, 4));
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    frames(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestAction) {
    Node* n = addNode();
    int calls = 0;
    // The length of the whole is the longest of 0.5, 1 and 0 seconds.
    Spawn* spawn = Spawn::create(MoveBy::create(0.5f, Vec2(30, 0)), DelayTime::create(1),
                                 CallFunc::create([&] { ++calls; }));
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    n->runAction(spawn);
    // An instant in a spawn fires on the first step, not at the end.
    frames(1);
    EXPECT_EQ(calls, 1);
    // With the first frame this makes 30, the end of the short move.
    frames(kOneSecond / 2 - 1);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);
    frames(10);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);  // the short move stays finished
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(kOneSecond / 2 - 10);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // The spawn went on updating for 59 frames after the instant fired, and it must not fire
    // again.
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, RepeatRunsItsActionTheGivenTimes) {
    Node* n = addNode();
    int rounds = 0;
    n->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })), 3));
    frames(6);
    EXPECT_EQ(rounds, 1);
    // Frame 17, one before the third round ends at 3 * 6 = 18.
    frames(11);
    EXPECT_EQ(rounds, 2);
    frames(1);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    frames(20);
    EXPECT_EQ(rounds, 3);

    // An instant repeated: every round in the one step.
    int instants = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++instants; }), 5));
    frames(1);
    EXPECT_EQ(instants, 5);
}

TEST_F(ActionsTest, RepeatRestartsToActionsEachRound) {
    Node* n = addNode();
    // Each round starts from where the last ended: "By" grows 1 -> 2 -> 4 -> 8, "To" goes back to 0 each
    // round.
    n->runAction(Repeat::create(ScaleBy::create(0.1f, 2), 3));
    n->runAction(
        Repeat::create(Sequence::create(Place::create(Vec2(0, 0)), MoveTo::create(0.1f, Vec2(0, 60))), 3));
    frames(15);
    // Frame 15 is two rounds of six frames and half of the third. Two rounds have brought the
    // scale to 4, and half of the next doubling adds 2, which makes 6. The other action was put
    // back to 0 by Place and has covered half of 60.
    EXPECT_NEAR(n->getScale(), 4 + 4 * 0.5f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 30, 1e-2f);
    frames(3);
    EXPECT_NEAR(n->getScale(), 8, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 60, 1e-3f);
}

TEST_F(ActionsTest, RepeatForeverKeepsGoingInRhythm) {
    Node* n = addNode();
    int rounds = 0;
    Action* forever =
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })));
    // The tag lets the test stop this action later without touching the other endless one.
    forever->setTag(7);
    n->runAction(forever);
    // Seven and a half frames a round: the time past each round's end goes into the next.
    n->runAction(RepeatForever::create(MoveBy::create(0.125f, Vec2(10, 0))));
    frames(kOneSecond);
    // Sixty frames hold ten rounds of six frames, and eight rounds of 0.125 s that move 10 each.
    EXPECT_EQ(rounds, 10);
    EXPECT_NEAR(n->getPositionX(), 80, 1e-2f);
    // Ten minutes later: no round lost or gained to rounding.
    frames(kOneSecond * 600);
    // After 601 s in all, there are 10 + 6000 rounds of 0.1 s and 601 / 0.125 = 4808 rounds of the
    // move, which gives 48080.
    EXPECT_EQ(rounds, 6010);
    EXPECT_NEAR(n->getPositionX(), 48080, 0.5f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    EXPECT_FALSE(forever->isDone());
    // Twelve more frames would be two more rounds, so an unchanged count shows that the action has
    // stopped.
    n->stopActionByTag(7);
    frames(12);
    EXPECT_EQ(rounds, 6010);
}

TEST_F(ActionsTest, ContainersRejectBadActions) {
    LogCapture log;
    Action* endless = RepeatForever::create(DelayTime::create(1));
    // An endless action has the type of an ordinary interval action, so the compiler lets it into
    // a container and the refusal has to happen when the container is created.
    ActionInterval* endlessInterval = static_cast<ActionInterval*>(endless);
    // The cases are functions, so each create call runs inside the loop and its error message can
    // be told apart from those of the others.
    const std::pair<const char*, std::function<Action*()>> cases[] = {
        {"Sequence with a null",
         [] {
             FiniteTimeAction* none = nullptr;
             return Sequence::create(DelayTime::create(1), none);
         }},
        {"empty Sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }},
        {"Sequence with an endless action",
         [=] { return Sequence::create(DelayTime::create(1), endlessInterval); }},
        {"Spawn with a null", [] { return Spawn::create(std::vector<FiniteTimeAction*>{nullptr}); }},
        {"Spawn with an endless action",
         [=] { return Spawn::create(endlessInterval, DelayTime::create(1)); }},
        {"Repeat of null", [] { return Repeat::create(nullptr, 2); }},
        {"Repeat zero times", [] { return Repeat::create(DelayTime::create(1), 0); }},
        {"Repeat of an endless action", [=] { return Repeat::create(endlessInterval, 2); }},
        {"RepeatForever of null", [] { return RepeatForever::create(nullptr); }},
        {"EaseIn of null", [] { return EaseIn::create(nullptr, 2); }},
        {"EaseIn rate 0", [] { return EaseIn::create(DelayTime::create(1), 0); }},
        {"EaseOut negative rate", [] { return EaseOut::create(DelayTime::create(1), -1); }},
        {"EaseSineOut of an endless action", [=] { return EaseSineOut::create(endlessInterval); }},
        {"JumpBy negative jumps", [] { return JumpBy::create(1, Vec2(), 10, -1); }},
        {"CallFunc empty", [] { return CallFunc::create(std::function<void()>()); }},
        {"CallFuncN empty", [] { return CallFuncN::create(std::function<void(Node*)>()); }},
        {"CallFunc null object",
         [] { return CallFunc::create(static_cast<Counter*>(nullptr), &Counter::hit); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Cleared for each case, because a refusal must return null and log exactly one error.
        log.errors.clear();
        EXPECT_EQ(c.second(), nullptr);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    Node* n = addNode();
    // The node refuses a null action as well, and the frame after it shows that the loop still
    // runs.
    EXPECT_EQ(n->runAction(nullptr), nullptr);
    frames(1);
}

// --- eases

struct EaseCase {
    const char* name;
    // Wraps the given action in the ease under test.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float quarter;       // eased value at t = 0.25
    float threeQuarter;  // at t = 0.75
};

TEST_F(ActionsTest, EaseCurvesReshapeTimeAndKeepTheEnds) {
    // The expected values follow from the curves. EaseIn raises t to the rate, 0.25 * 0.25 =
    // 0.0625, and EaseOut to one over the rate, so rate 2 gives the square root, 0.5. EaseInOut
    // does half the way in each half: 0.5 * (2 * 0.25)^2 = 0.125. The sine eases use a quarter
    // wave, as in 1 - cos(22.5 degrees) = 0.0761205, and EaseSineInOut a half wave.
    const EaseCase cases[] = {
        {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.0625f, 0.5625f},
        {"EaseOut 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.5f, 0.8660254f},
        {"EaseOut 0.3", [](ActionInterval* a) { return EaseOut::create(a, 0.3f); }, 0.0098431f, 0.3832989f},
        {"EaseInOut 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.125f, 0.875f},
        {"EaseInOut 3", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 0.0625f, 0.9375f},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.0761205f, 0.6173166f},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.3826834f, 0.9238795f},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.1464466f, 0.8535534f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // With a distance of 1000 the position is the eased time in thousandths, so a tolerance of
        // 0.1 checks the curve to 0.0001.
        ActionInterval* eased = c.wrap(MoveBy::create(1, Vec2(1000, 0)));
        ASSERT_NE(eased, nullptr);
        EXPECT_FLOAT_EQ(eased->getDuration(), 1);
        n->runAction(eased);
        frames(kOneSecond / 4);
        EXPECT_NEAR(n->getPositionX(), 1000 * c.quarter, 0.1f);
        // 15 + 30 frames make 45, which is t = 0.75.
        frames(kOneSecond / 2);
        EXPECT_NEAR(n->getPositionX(), 1000 * c.threeQuarter, 0.1f);
        frames(kOneSecond / 4);
        EXPECT_NEAR(n->getPositionX(), 1000, 1e-3f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, EaseOverSequenceFiresItsCallBacks) {
    Node* n = addNode();
    std::vector<std::string> calls;
    n->runAction(EaseIn::create(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)),
                                                 CallFunc::create([&] { calls.push_back("half"); }),
                                                 MoveBy::create(0.5f, Vec2(100, 0)),
                                                 CallFunc::create([&] { calls.push_back("end"); })),
                                2));
    // Eased time reaches one half only at sqrt(1/2) of the duration (frame 43).
    frames(42);
    // At frame 42 the eased time is 0.7 * 0.7 = 0.49, just short of the middle; at frame 43 it is
    // about 0.514.
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"half"}));
    // Frame 60. The call-back at the very end must still fire, even though it is due at the same
    // moment as the end of the ease.
    frames(17);
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "end"}));
    EXPECT_NEAR(n->getPositionX(), 200, 1e-3f);
}

// --- actions of one's own, driven by hand

TEST_F(ActionsTest, GameActionsSubclassActionInterval) {
    RefPtr<Node> n = Node::create();  // in no scene: stepped by hand
    int shown = 0;
    int after = 0;
    // The action is not given to a node to run, so the test holds it and makes the calls in the
    // order they need: startWithTarget, then step, then stop.
    RefPtr<Action> seq =
        Sequence::create(CountUp::create(1, &shown, 500), CallFunc::create([&] { after = shown; }));
    seq->startWithTarget(n);
    seq->step(0.25f);
    EXPECT_EQ(shown, 125);
    EXPECT_FALSE(seq->isDone());
    // The steps now add up to the full second. The call-back runs within this same step and copies
    // 500, which shows that the count got its last update before the sequence moved on.
    seq->step(0.75f);
    EXPECT_EQ(shown, 500);
    EXPECT_EQ(after, 500);
    EXPECT_TRUE(seq->isDone());
    // Stopping lets go of the target.
    seq->stop();
    EXPECT_EQ(seq->getTarget(), nullptr);
}

// --- running actions on nodes

TEST_F(ActionsTest, ActionsByTagCanBeFoundAndStopped) {
    Node* n = addNode();
    Action* right = MoveBy::create(1, Vec2(60, 0));
    right->setTag(1);
    Action* up = MoveBy::create(1, Vec2(0, 60));
    up->setTag(2);
    n->runAction(right);
    n->runAction(up);
    // Has no tag, so it is not found by any of the lookups here but counts among the running
    // actions.
    n->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(n->getActionByTag(1), right);
    EXPECT_EQ(n->getActionByTag(2), up);
    EXPECT_EQ(n->getActionByTag(3), nullptr);
    // 60 units in a second are one unit a frame, so positions and angles can be read as frames
    // run.
    frames(10);
    n->stopActionByTag(1);
    EXPECT_EQ(n->getActionByTag(1), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    frames(10);
    // x stays where it was when its action was stopped at frame 10, while y has gone on to frame
    // 20.
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 20, 1e-3f);

    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->getActionByTag(2), nullptr);
    frames(10);
    EXPECT_NEAR(n->getPositionY(), 20, 1e-3f);
    EXPECT_NEAR(n->getRotation(), 20, 1e-3f);
}

TEST_F(ActionsTest, RemoveSelfInsideASequenceThenACallBack) {
    bool destroyed = false;
    WatchedNode* n = WatchedNode::create(&destroyed);
    m_scene->addChild(n);
    int called = 0;
    // Starts as the scene, so a null afterwards can only come from the call-back.
    Node* parentAtCall = m_scene;
    // Together: turn, grow, and move to the centre, remove itself, then report.
    n->runAction(Spawn::create(
        RotateBy::create(0.2f, 360), ScaleTo::create(0.2f, 3),
        Sequence::create(MoveTo::create(0.2f, Vec2(480, 320)), RemoveSelf::create(), CallFunc::create([&] {
                             ++called;
                             parentAtCall = n->getParent();
                         }))));
    // Frame 11 of the 12 that 0.2 s takes: the node is still in the scene.
    frames(11);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
    // On frame 12 the move ends, the node removes itself and the call-back runs, all in one step.
    // The call-back sees a node that has no parent but still exists, and the node is destroyed by
    // the end of the frame. The plain pointer must not be used after this.
    frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(parentAtCall, nullptr);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    EXPECT_TRUE(destroyed);
    frames(5);
    EXPECT_EQ(called, 1);
}

TEST_F(ActionsTest, RemoveSelfWithCleanupEndsTheRestOfTheSequence) {
    bool destroyed = false;
    WatchedNode* n = WatchedNode::create(&destroyed);
    m_scene->addChild(n);
    int called = 0;
    // Unlike the test above, a delay follows the removal. An instant right behind RemoveSelf still
    // runs in the same step, but what needs a further frame is dropped with the node's actions.
    n->runAction(
        Sequence::create(RemoveSelf::create(), DelayTime::create(0.1f), CallFunc::create([&] { ++called; })));
    frames(1);
    EXPECT_TRUE(destroyed);
    // More than the 6 frames of the delay, so a call that was still pending would have come by
    // now.
    frames(10);
    EXPECT_EQ(called, 0);
}

TEST_F(ActionsTest, TargetRemovedFromTheSceneWhileItsActionRuns) {
    // With cleanup: the action stops and the node goes.
    bool destroyed = false;
    WatchedNode* gone = WatchedNode::create(&destroyed);
    m_scene->addChild(gone);
    gone->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(10);
    gone->removeFromParent();
    // The removal stops the action at once, without waiting for the next frame.
    EXPECT_EQ(gone->getNumberOfRunningActions(), 0u);
    frames(1);
    EXPECT_TRUE(destroyed);

    // Without cleanup: the action waits while the node is away and carries on when it is back.
    RefPtr<Node> away = addNode();
    away->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(10);
    // The action keeps the 10 frames it has done. The 20 frames away do not count, so after the
    // return it needs the remaining 50 to reach 60.
    away->removeFromParentAndCleanup(false);
    frames(20);
    EXPECT_NEAR(away->getPositionX(), 10, 1e-3f);
    m_scene->addChild(away);
    frames(50);
    EXPECT_NEAR(away->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(away->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, NodeRemovedByAnotherNodesCallBackInTheSameFrame) {
    Node* remover = addNode();
    // Held here because the position is read after the node has left the scene.
    RefPtr<Node> victim = addNode();
    // The lambda gets a plain pointer, so the call-back itself does not keep the node alive.
    Node* v = victim;
    // This action is started before the victim's, so it is also stepped first in each pass. On
    // frame 6 the victim is gone before its own turn comes, and the pass has to skip an action
    // that was removed while it was under way.
    remover->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([v] { v->removeFromParent(); })));
    victim->runAction(Sequence::create(MoveBy::create(1, Vec2(60, 0)), RemoveSelf::create()));
    frames(5);
    float before = victim->getPositionX();
    frames(1);
    // Its action came later in the same pass and no longer stepped.
    EXPECT_EQ(victim->getPositionX(), before);
    EXPECT_EQ(victim->getParent(), nullptr);
    EXPECT_EQ(victim->getNumberOfRunningActions(), 0u);
    frames(5);
    EXPECT_EQ(victim->getPositionX(), before);
}

}  // namespace
