/*
 * Checks the control that skips a cutscene: a tap arms it, a three-second hold then jumps the
 * runner to the target label, and letting go early resets the count. Each test writes a short
 * script of the item kinds defined here, plays it through a runner and drives touches and frames
 * by hand. The outcome is read from the runner's index, the control's hold state and the analytics
 * calls caught by the scripted host.
 */
#include "kiv/KivCutscenesJumpLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Director.h"
#include "controls/ControlButton.h"
#include "cutscenes/Cutscenes.h"
#include "cutscenes/CutscenesItem.h"
#include "cutscenes/CutscenesItemFactory.h"
#include "event/TouchDispatcher.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "label/LabelTTF.h"
#include "misc/ProgressTimer.h"

namespace {

// Waits until a jump moves play past it.
class HoldItem final : public CutscenesItem {};

// Ends inside its start().
class InstantItem final : public CutscenesItem {
public:
    void start() override { m_ended = true; }
};

// Jumps to its own label from its start(), as a conditional jump that names itself would.
class SelfJumpItem final : public CutscenesItem {
public:
    explicit SelfJumpItem(int* starts) : m_starts(starts) {}
    void start() override {
        // Cleared on every start because a jump can start the same item again.
        m_ended = false;
        // Counted before the jump, so a nested start would show as a second count.
        ++*m_starts;
        if (Cutscenes* runner = Cutscenes::getInstance())
            runner->jumpTo(getId());
    }

private:
    // Points at the fixture's counter, as the test has no handle on the items the factory makes.
    int* m_starts;
};

constexpr float kFrame = 1.0f / 60.0f;

// The packaged skip layout over the running scene and a runner playing a script of the test's own kinds.
class KivCutscenesJumpLayerTest : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override {
        toolkittest::ToolkitFixture::SetUp();
        host->define(toolkittest::kHost, "MobclickAgentEvents",
                     "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                     [this](const std::vector<ox::HostValue>& args) {
                         // Joins the event name and the values from the third argument, leaving
                         // out the second: "begin_cutscene" with the value "7" is kept as
                         // "begin_cutscene 7".
                         std::string text = args.at(0).s;
                         for (const std::string& value : args.at(2).array)
                             text += " " + value;
                         analytics.push_back(text);
                         return ox::HostValue();
                     });
        CutscenesItemFactory::setExtraKinds({
            {"Hold", []() { return std::unique_ptr<CutscenesItem>(new HoldItem()); }},
            {"Instant", []() { return std::unique_ptr<CutscenesItem>(new InstantItem()); }},
            {"SelfJump", [this]() { return std::unique_ptr<CutscenesItem>(new SelfJumpItem(&selfJumpStarts)); }},
        });
        runner = std::make_unique<Cutscenes>();
    }

    void TearDown() override {
        runner.reset();
        // The SelfJump maker captures this fixture, so the kinds must not stay registered after
        // it.
        CutscenesItemFactory::setExtraKinds({});
        toolkittest::ToolkitFixture::TearDown();
    }

    // Loads and starts script 7 of the given item entries ("<Type>#<Id>").
    void play(const std::vector<std::string>& entries) {
        // "Hold#5" becomes an item of Type Hold with Id 5. Each entry needs its '#': without one
        // the whole text would serve as both Type and Id.
        std::string xml = "<cutscenes id=\"7\">";
        for (const std::string& entry : entries) {
            const size_t hash = entry.find('#');
            xml += "<item><Type>" + entry.substr(0, hash) + "</Type><Id>" + entry.substr(hash + 1) + "</Id></item>";
        }
        gametest::writeText(packagePath("cutscenes/cutscenes_7.xml"), xml + "</cutscenes>");
        ASSERT_TRUE(runner->loadCutscenes(7u));
        runner->start();
    }

    ox::TouchDispatcher* touches() { return ox::Director::getInstance()->getTouchDispatcher(); }
    // The per-frame step of the world loop with the frame itself.
    void frame() {
        // A script can end in the middle of a hold; from then on only the frames go on.
        if (runner->isRunning())
            runner->update();
        frames(1);
    }
    // Leaves the finger down, so holds made without a release() between them add up to one press.
    // The time is rounded to whole frames: 0.25 seconds is 15 of them.
    void hold(float seconds) {
        touches()->touchDown(1, ox::Vec2(300, 200));
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            frame();
    }
    void release() { touches()->touchUp(1, ox::Vec2(300, 200)); }

    // Arms the control by calling its tap handler directly. A null layer is passed on for the
    // caller to assert.
    KivCutscenesJumpLayer* showArmed(unsigned target) {
        KivCutscenesJumpLayer* layer = KivCutscenesJumpLayer::showlayer(target);
        if (layer)
            layer->onScreen(nullptr, 0);
        return layer;
    }

    std::unique_ptr<Cutscenes> runner;
    std::vector<std::string> analytics;
    int selfJumpStarts = 0;
};

TEST_F(KivCutscenesJumpLayerTest, ASecondShowKeepsOneControlWithTheNewTarget) {
    KivCutscenesJumpLayer* first = KivCutscenesJumpLayer::showlayer(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KivCutscenesJumpLayer::showlayer(9), first);
    EXPECT_EQ(first->getTarget(), 9u);
    EXPECT_EQ(first->getParent(), scene);
    frames(1);
    // Until the tap arms the control, both the tip and the countdown circle stay hidden.
    EXPECT_FALSE(first->getChildByName("skip_tip")->isVisible());
    EXPECT_FALSE(first->getChildByName("circle_node")->isVisible());
}

TEST_F(KivCutscenesJumpLayerTest, TouchesBeforeTheTapDoNotCount) {
    play({"Hold#0", "Hold#5"});
    KivCutscenesJumpLayer* layer = KivCutscenesJumpLayer::showlayer(5);
    ASSERT_NE(layer, nullptr);
    frames(1);
    // Longer than a skip needs, so only the missing tap can keep the runner at index 0.
    hold(3.5f);
    release();
    EXPECT_EQ(runner->getCurrentIndex(), 0);
    EXPECT_FALSE(layer->getHoldToSkip().isArmed());
    EXPECT_EQ(analytics, std::vector<std::string>({"begin_cutscene 7"}));
}

TEST_F(KivCutscenesJumpLayerTest, ATapThenAThreeSecondHoldSkipsToTheTarget) {
    play({"Hold#0", "Hold#1", "Hold#5", "Hold#6"});
    KivCutscenesJumpLayer* layer = showArmed(5);
    ASSERT_NE(layer, nullptr);
    frames(1);
    EXPECT_TRUE(layer->getChildByName("skip_tip")->isVisible());
    EXPECT_FALSE(layer->getChildByName("screen_btn")->isVisible());
    // The skip takes the layer out of the scene, and the checks after it still read the layer.
    ox::RefPtr<KivCutscenesJumpLayer> keep(layer);

    hold(0.25f);
    EXPECT_FALSE(layer->getChildByName("circle_node")->isVisible());
    hold(0.1f);
    EXPECT_TRUE(layer->getChildByName("circle_node")->isVisible());
    // 0.35 of 3 seconds is about 11.7 percent. One frame adds about 0.56, so the tolerance allows
    // for being one frame off.
    EXPECT_NEAR(layer->getHoldToSkip().getRing()->getPercentage(), 0.35f * 100 / 3, 1.0f);
    hold(1.7f);
    // 2.05 seconds have been held; the 0.95 left are shown rounded up, as 1.
    EXPECT_EQ(layer->getHoldToSkip().getCountdown(), 1);
    auto* seconds = dynamic_cast<ox::LabelTTF*>(layer->getChildByName("circle_node")->getChildByName("second_count"));
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(seconds->getString(), "1");
    EXPECT_EQ(runner->getCurrentIndex(), 0);
    hold(1.0f);

    // The holds now add up to 3.05 seconds. Jumps go by label, not by position: label 5 is the
    // third item, index 2.
    EXPECT_EQ(runner->getCurrentIndex(), 2);
    EXPECT_EQ(analytics, std::vector<std::string>({"begin_cutscene 7", "skip_cutscene 7"}));
    EXPECT_EQ(layer->getParent(), nullptr);
    // No release was sent, so the skip itself has to end the hold.
    EXPECT_FALSE(layer->getHoldToSkip().isHolding());
    EXPECT_TRUE(runner->isRunning());
}

TEST_F(KivCutscenesJumpLayerTest, LettingGoEarlierStartsTheCountAgain) {
    play({"Hold#0", "Hold#5"});
    KivCutscenesJumpLayer* layer = showArmed(5);
    ASSERT_NE(layer, nullptr);
    frames(1);
    hold(2.5f);
    release();
    frames(1);
    EXPECT_EQ(layer->getHoldToSkip().getHeldTime(), 0);
    EXPECT_EQ(layer->getHoldToSkip().getCountdown(), 3);
    EXPECT_EQ(layer->getHoldToSkip().getRing()->getPercentage(), 0);
    EXPECT_FALSE(layer->getChildByName("circle_node")->isVisible());
    hold(2.5f);
    // The two presses make 5 seconds together, but the second alone has only 2.5. Another 0.6
    // brings that press to 3.1 and triggers the skip.
    EXPECT_EQ(runner->getCurrentIndex(), 0);
    hold(0.6f);
    EXPECT_EQ(runner->getCurrentIndex(), 1);
}

TEST_F(KivCutscenesJumpLayerTest, ASkipWhoseTargetEndsTheScriptFreesTheControlOnlyAfterItsCall) {
    play({"Hold#0", "Instant#5"});
    // The pointer is not kept, because the control is freed during this test; getInstance() tells
    // later whether it is gone.
    ASSERT_NE(showArmed(5), nullptr);
    frames(1);
    // The target is the last item and ends as it starts, so the script finishes inside the jump
    // the control is making. The control must live until that call returns.
    hold(3.1f);
    release();
    frames(1);
    EXPECT_FALSE(runner->isRunning());
    EXPECT_EQ(KivCutscenesJumpLayer::getInstance(), nullptr);
    EXPECT_EQ(analytics.back(), "end_cutscene 7");
}

TEST_F(KivCutscenesJumpLayerTest, TheEndOfTheScriptTakesTheControlAway) {
    play({"Hold#0", "Instant#1"});
    // No item has label 3 and nobody holds the screen: the runner jumps directly, so only the
    // script's end can remove the control.
    ASSERT_NE(showArmed(3), nullptr);
    runner->jumpTo(1);
    // No runner->update() comes before this frame; the jump alone has to finish the script.
    frames(1);
    EXPECT_FALSE(runner->isRunning());
    EXPECT_EQ(KivCutscenesJumpLayer::getInstance(), nullptr);
}

TEST_F(KivCutscenesJumpLayerTest, AJumpFromAStartBackToItsOwnItemGoesNoFurther) {
    play({"Hold#0", "SelfJump#5", "Hold#6"});
    runner->jumpTo(5);
    // The jump made inside start() names the item being started. Obeying it would start the item
    // again, which would jump again, without end.
    EXPECT_EQ(selfJumpStarts, 1);
    EXPECT_EQ(runner->getCurrentIndex(), 1);
    // From outside, the current item's own label still restarts it.
    runner->jumpTo(5);
    // One more start for the outside jump; the nested one is again ignored.
    EXPECT_EQ(selfJumpStarts, 2);
    EXPECT_EQ(runner->getCurrentIndex(), 1);
}

}  // namespace
