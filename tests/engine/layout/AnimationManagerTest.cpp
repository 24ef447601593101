/*
 * Loads small layouts with timelines through the node reader and plays them frame by frame,
 * checking node properties and completion callbacks on the way. The reader builds the node tree
 * and the animation manager that belongs to it; starting a sequence applies its values at time 0,
 * and each pass of the director's main loop moves it on by 1/60 s. The fixture must hold the root,
 * since those passes also drain the autorelease pool. Expected values are worked out from the key
 * times in the layout text.
 */
#include "layout/AnimationManager.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "layout/LayerLoader.h"
#include "layout/MemberAssigner.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/NodeReader.h"
#include "layout/SelectorResolver.h"
#include "scene/Layer.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrame.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/Texture2D.h"

namespace {

using layout_test::dataOf;
using layout_test::LogCapture;

// A root that names a completion call-back in its layout and counts the engine's call-backs too.
class TimelineScreen : public ox::Layer, public ox::SelectorResolver, public ox::MemberAssigner {
public:
    static TimelineScreen* create() { return ox::createObject<TimelineScreen>(); }
    // Accepts every member name, so the layout's member attribute loads without a matching field.
    bool onAssignMember(ox::Ref*, const char*, ox::Node*) override { return true; }
    ox::SEL_CONTROL onResolveControlSelector(ox::Ref*, const char*) override { return nullptr; }
    // Returns the method only for this object and this one name; the layout's callback attribute
    // is turned into a call through here.
    ox::SEL_CallFuncN onResolveCallFunc(ox::Ref* target, const char* name) override {
        if (target == this && std::strcmp(name, "on_shown") == 0) {
            return static_cast<ox::SEL_CallFuncN>(&TimelineScreen::onShown);
        }
        return nullptr;
    }
    void onShown(ox::Node*) { calls.push_back("layout"); }
    void onCompleted() { calls.push_back("target"); }
    std::vector<std::string> calls;
};

// Lets the reader create a TimelineScreen wherever the layout names that class. The other
// attributes are handled by the inherited layer loader.
class TimelineScreenLoader : public ox::LayerLoader {
public:
    ox::Node* createNode(ox::Node*, ox::NodeReader*) override { return TimelineScreen::create(); }
};

// The percentages refer to the parent's 400 x 200, so the box ends at (200, 200). Tracks find
// their node by member or name, by a path with a tag such as group/#5, or by "." for the root. The
// key at 0.26 lies between frame 15 (0.25 s) and frame 16 (0.267 s), so the switch falls on a
// known frame. The second timeline gives no duration and ends with its last key.
const char* const kTimelineLayout = R"(<node class="TimelineScreen" size="400,200">
  <node kind="Node" member="box" position="0,0"/>
  <node kind="Node" name="group"><node kind="Node" name="star" tag="5" visible="false"/></node>
  <timeline name="show" duration="0.5" callback="on_shown">
    <track node="box" property="opacity"><key time="0" value="0"/><key time="0.5" value="255"/></track>
    <track node="box" property="position"><key time="0" value="0,0"/><key time="0.5" value="50%,100%"/></track>
    <track node="group/#5" property="visible"><key time="0" value="false"/><key time="0.26" value="true"/></track>
  </timeline>
  <timeline name="spin">
    <track node="." property="rotation"><key time="0.2" value="0"/><key time="1" value="360"/></track>
    <track node="star" property="scale"><key time="0" value="1"/><key time="1" value="2,3"/></track>
  </timeline>
</node>)";

class AnimationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = ox::NodeLoaderLibrary::library();
        auto* loader = new TimelineScreenLoader();
        m_library->registerNodeLoader("TimelineScreen", loader);
        // The library keeps its own reference to the loader, so the one from new is given up here.
        loader->release();
        m_reader = ox::NodeReader::create(m_library);
    }
    // The reader goes first, then the objects waiting in the pool, and the director last, so that
    // nodes are not left to be released by a later test's pool.
    void TearDown() override {
        m_reader.reset();
        ox::AutoreleasePool::current()->drain();
        ox::Director::purgeDirector();
    }

    // Yields null if the layout does not load or its root is of another class, which is why the
    // tests assert the result before using it.
    TimelineScreen* read(const char* text) {
        auto* root = dynamic_cast<TimelineScreen*>(
            m_reader->readNodeGraphFromData(dataOf(text), nullptr, ox::Size(960, 640)));
        m_root = root;  // frames drain the pool
        return root;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            ox::Director::getInstance()->mainLoop();
    }

    ox::RefPtr<ox::NodeLoaderLibrary> m_library;
    ox::RefPtr<ox::NodeReader> m_reader;
    // Keeps the loaded tree alive between frames; resetting it lets a test destroy the document on
    // purpose.
    ox::RefPtr<ox::Node> m_root;
};

TEST_F(AnimationManagerTest, SequenceRunsByNameInterpolatesAndCallsBackAtItsEnd) {
    TimelineScreen* screen = read(kTimelineLayout);
    ASSERT_NE(screen, nullptr);
    ox::AnimationManager* animations = m_reader->getAnimationManager();
    ASSERT_NE(animations, nullptr);
    EXPECT_EQ(ox::AnimationManager::forNode(screen), animations);
    EXPECT_FLOAT_EQ(animations->getSequenceDuration("show"), 0.5f);
    EXPECT_FLOAT_EQ(animations->getSequenceDuration("spin"), 1.0f);  // the last key, without a duration
    std::vector<std::string> listened;
    // Two kinds of listener are set side by side: a method on a target and a function that
    // receives the sequence name. Neither replaces the other, and both run after the callback
    // named in the layout.
    animations->setAnimationCompletedCallback(screen,
                                              static_cast<ox::SEL_CallFunc>(&TimelineScreen::onCompleted));
    animations->setAnimationCompletedCallback([&](const std::string& name) {
        listened.push_back(name);
        screen->calls.push_back("listener");
    });

    ox::Node* box = screen->getChildByName("box");
    // The star is a child of the group, so the search by name goes deeper than the direct
    // children.
    ox::Node* star = screen->getChildByName("star");
    ASSERT_NE(star, nullptr);
    animations->runAnimationsForSequenceNamed("show");
    EXPECT_EQ(animations->getRunningSequenceName(), "show");
    EXPECT_EQ(box->getOpacity(), 0);  // time 0 is applied at once

    // 15 frames are 0.25 s, half of the sequence: opacity 255 / 2 = 127.5, hence the tolerance of
    // 1.
    frames(15);
    EXPECT_NEAR(box->getOpacity(), 128, 1);
    EXPECT_NEAR(box->getPositionX(), 100, 0.5f);  // half of 50% of 400
    EXPECT_NEAR(box->getPositionY(), 100, 0.5f);
    EXPECT_FALSE(star->isVisible());
    frames(1);
    EXPECT_TRUE(star->isVisible());  // a step track changes at its key

    // This makes 15 + 1 + 13 = 29 frames, one short of the end, so no callback may have run yet.
    frames(13);
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_TRUE(animations->isRunning());
    frames(1);  // frame 30: 0.5 s
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"layout", "target", "listener"}));
    EXPECT_EQ(listened, (std::vector<std::string>{"show"}));
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(box->getPosition(), ox::Vec2(200, 200));
    EXPECT_FALSE(animations->isRunning());
    EXPECT_EQ(animations->getRunningSequenceName(), "");
    EXPECT_EQ(animations->getLastCompletedSequenceName(), "show");

    // Another half second shows that the sequence neither repeats nor reports its end twice.
    frames(30);
    EXPECT_EQ(screen->calls.size(), 3u);
}

TEST_F(AnimationManagerTest, ValuesHoldBeforeTheFirstKeyAndScaleTakesBothSides) {
    TimelineScreen* screen = read(kTimelineLayout);
    ASSERT_NE(screen, nullptr);
    ox::AnimationManager* animations = m_reader->getAnimationManager();
    ox::Node* star = screen->getChildByName("star");
    // A value that differs from the first key, so the check for 0 proves that starting the
    // sequence set it, although that key only comes at 0.2 s.
    screen->setRotation(90);
    animations->runAnimations("spin");
    EXPECT_EQ(screen->getRotation(), 0);
    frames(12);  // 0.2 s: the first rotation key
    EXPECT_NEAR(screen->getRotation(), 0, 1e-3);
    // 36 frames in total. For the rotation (0.6 - 0.2) / (1 - 0.2) = 0.5, so 180 degrees. The
    // scale runs from time 0, so it is 60% along: 1 + 1 * 0.6 = 1.6 and 1 + 2 * 0.6 = 2.2.
    frames(24);  // 0.6 s: half-way between the rotation keys
    EXPECT_NEAR(screen->getRotation(), 180, 0.5f);
    EXPECT_NEAR(star->getScaleX(), 1.6f, 1e-3);
    EXPECT_NEAR(star->getScaleY(), 2.2f, 1e-3);
    // Frame 60 is the end, where the last key's values are set exactly and no tolerance is needed.
    frames(24);
    EXPECT_EQ(star->getScaleX(), 2);
    EXPECT_EQ(star->getScaleY(), 3);
}

TEST_F(AnimationManagerTest, RestartReplacesTheRunningSequenceWithoutItsCallBack) {
    TimelineScreen* screen = read(kTimelineLayout);
    ASSERT_NE(screen, nullptr);
    ox::AnimationManager* animations = m_reader->getAnimationManager();
    std::vector<std::string> done;
    animations->setAnimationCompletedCallback([&](const std::string& name) { done.push_back(name); });
    animations->runAnimations("show");
    frames(10);
    // Starts at a third of the first sequence. That one is dropped without being reported, so only
    // the second appears in the list.
    animations->runAnimations("spin");
    EXPECT_EQ(animations->getRunningSequenceName(), "spin");
    frames(60);
    EXPECT_EQ(done, (std::vector<std::string>{"spin"}));
}

TEST_F(AnimationManagerTest, CompletionCallBackMayChainTheNextSequence) {
    TimelineScreen* screen = read(kTimelineLayout);
    ASSERT_NE(screen, nullptr);
    ox::AnimationManager* animations = m_reader->getAnimationManager();
    std::vector<std::string> done;
    // The next sequence is started from inside the callback, so the manager must have finished
    // with the old one before it calls out, or it would clear the new one afterwards.
    animations->setAnimationCompletedCallback([&](const std::string& name) {
        done.push_back(name);
        if (name == "show")
            animations->runAnimations("spin");
    });
    animations->runAnimations("show");
    // 0.5 s for the first sequence and 1 s for the second, with no idle frame between them.
    frames(30 + 60);
    EXPECT_EQ(done, (std::vector<std::string>{"show", "spin"}));
}

// The autoplay mark decides which sequence starts, not the order: the marked one stands second. It
// has no tracks and still runs for its 0.1 s, which is 6 frames.
TEST_F(AnimationManagerTest, AutoPlayedSequenceStartsOnLoad) {
    TimelineScreen* screen = read(R"(<node class="TimelineScreen">
        <node name="a"/>
        <timeline name="idle" duration="1"><track node="a" property="opacity"><key time="0" value="0"/></track>
        </timeline>
        <timeline name="intro" duration="0.1" autoplay="true"/>
    </node>)");
    ASSERT_NE(screen, nullptr);
    ox::AnimationManager* animations = ox::AnimationManager::forNode(screen);
    ASSERT_NE(animations, nullptr);
    EXPECT_EQ(animations->getAutoPlaySequenceName(), "intro");
    EXPECT_EQ(animations->getRunningSequenceName(), "intro");
    frames(6);
    EXPECT_EQ(animations->getLastCompletedSequenceName(), "intro");
}

TEST_F(AnimationManagerTest, FrameTrackShowsEachKeysSpriteFrame) {
    ox::SpriteFrameCache* cache = ox::SpriteFrameCache::getInstance();
    // Holds two 32 x 32 frames side by side, so the x origin of the sprite's rectangle tells which
    // one is showing.
    ox::Texture2D* texture = ox::Texture2D::create(64, 32);
    cache->addSpriteFrame(ox::SpriteFrame::createWithTexture(texture, ox::Rect(0, 0, 32, 32)),
                          "anim_test_a.png");
    cache->addSpriteFrame(ox::SpriteFrame::createWithTexture(texture, ox::Rect(32, 0, 32, 32)),
                          "anim_test_b.png");
    TimelineScreen* screen = read(R"(<node class="TimelineScreen">
        <node kind="Sprite" name="s" frame="anim_test_a.png"/>
        <timeline name="blink" duration="0.5"><track node="s" property="frame">
            <key time="0" value="anim_test_a.png"/><key time="0.25" value="anim_test_b.png"/></track></timeline>
    </node>)");
    ASSERT_NE(screen, nullptr);
    auto* sprite = dynamic_cast<ox::Sprite*>(screen->getChildByName("s"));
    ASSERT_NE(sprite, nullptr);
    m_reader->getAnimationManager()->runAnimations("blink");
    EXPECT_EQ(sprite->getTextureRect().origin.x, 0);
    // 16 frames are 0.267 s, just past the key at 0.25. Frames are swapped at their key and not
    // blended.
    frames(16);
    EXPECT_EQ(sprite->getTextureRect().origin.x, 32);
    // The cache is shared by the whole process, so the test takes its entries out again.
    cache->removeSpriteFrameByName("anim_test_a.png");
    cache->removeSpriteFrameByName("anim_test_b.png");
}

TEST_F(AnimationManagerTest, UnknownNameOrAGoneDocumentLogsAndChangesNothing) {
    TimelineScreen* screen = read(kTimelineLayout);
    ASSERT_NE(screen, nullptr);
    // An own reference, so that the manager can still be questioned after the node tree is gone.
    ox::RefPtr<ox::AnimationManager> animations = m_reader->getAnimationManager();
    {
        // The inner block ends this capture before the later one begins, so each counts only its
        // own errors.
        LogCapture log;
        animations->runAnimations("missing");
        EXPECT_FALSE(animations->isRunning());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("\"missing\""), std::string::npos);
    }
    animations->runAnimations("show");
    frames(5);
    // The root goes mid-sequence while the reader still holds the manager.
    m_root.reset();
    // The pool may still hold references to the tree; only after draining is the root really
    // destroyed and the manager's pointer to it cleared.
    ox::AutoreleasePool::current()->drain();
    EXPECT_EQ(animations->getRootNode(), nullptr);
    EXPECT_FALSE(animations->isRunning());
    // Runs beyond the point where the sequence would have ended, so a manager still stepping it
    // would touch destroyed nodes.
    frames(40);
    LogCapture log;
    animations->runAnimations("show");
    EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
