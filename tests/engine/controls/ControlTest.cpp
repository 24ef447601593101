/*
 * Checks the base Control: sending events to handlers, its state, its hit test and its
 * registration for touches. Handlers are stored per event bit, so a mask of several bits is split
 * both when adding and when sending, and one handler can be removed for a single bit. State is
 * derived from the enabled, highlighted and selected flags. Whether touches are taken also depends
 * on the visibility of the control and its ancestors.
 */
#include "controls/Control.h"

#include <gtest/gtest.h>

#include "engine/controls/ControlTestSupport.h"
#include "event/Touch.h"

namespace {

namespace CE = ox::ControlEvent;
using oxtest::EventRecorder;

class ControlTest : public oxtest::RunningSceneTest {};

TEST_F(ControlTest, EachBitOfTheMaskReachesItsHandlersWithThatBitOnly) {
    ox::Control* control = ox::Control::create();
    EventRecorder recorder;
    std::vector<unsigned int> viaFunction;
    control->addTargetWithActionForControlEvents(&recorder, &EventRecorder::onEvent,
                                                 CE::TouchDown | CE::TouchUpInside);
    control->addTargetWithActionForControlEvents(&recorder, &EventRecorder::onOther, CE::TouchUpInside);
    control->addTargetWithActionForControlEvents(
        nullptr, [&](ox::Ref*, unsigned int e) { viaFunction.push_back(e); },
        CE::ValueChanged | CE::TouchDown);

    // The mask is split into bits, and a handler is called once for each bit it asked for.
    // TouchDown arrives first although it is written second, since a mask keeps no order.
    control->sendActionsForControlEvents(CE::TouchUpInside | CE::TouchDown | CE::ValueChanged);
    EXPECT_EQ(recorder.events, (std::vector<unsigned int>{CE::TouchDown, CE::TouchUpInside}));
    // The senders show that both calls named the control as their source.
    EXPECT_EQ(recorder.senders, (std::vector<ox::Ref*>{control, control}));
    EXPECT_EQ(recorder.others, (std::vector<unsigned int>{CE::TouchUpInside}));
    EXPECT_EQ(viaFunction, (std::vector<unsigned int>{CE::TouchDown, CE::ValueChanged}));

    control->sendActionsForControlEvents(CE::DragExit);
    EXPECT_EQ(recorder.events.size(), 2u) << "no handler for drag exit";
}

TEST_F(ControlTest, RemovalMatchesTargetActionAndBits) {
    ox::Control* control = ox::Control::create();
    EventRecorder recorder;
    control->addTargetWithActionForControlEvents(&recorder, &EventRecorder::onEvent, CE::AllEvents);
    // AllEvents already covers this pair of target and action, so TouchDown ends up with two
    // handlers: onEvent and onOther.
    control->addTargetWithActionForControlEvents(&recorder, &EventRecorder::onEvent,
                                                 CE::TouchDown);  // no double
    control->addTargetWithActionForControlEvents(&recorder, &EventRecorder::onOther, CE::TouchDown);
    EXPECT_EQ(control->handlerCount(CE::TouchDown), 2u);

    // Takes one bit out of the AllEvents registration. TouchUpOutside must still reach onEvent,
    // and onOther keeps its TouchDown.
    control->removeTargetWithActionForControlEvents(&recorder, &EventRecorder::onEvent, CE::TouchDown);
    control->sendActionsForControlEvents(CE::TouchDown | CE::TouchUpOutside);
    EXPECT_EQ(recorder.events, (std::vector<unsigned int>{CE::TouchUpOutside}));
    EXPECT_EQ(recorder.others, (std::vector<unsigned int>{CE::TouchDown}));

    // A null action stands for any action of this target.
    control->removeTargetWithActionForControlEvents(&recorder, nullptr, CE::AllEvents);
    EXPECT_EQ(control->handlerCount(CE::AllEvents), 0u);
}

TEST_F(ControlTest, HandlerMayRemoveLaterHandlersAndTheControl) {
    ox::Control* control = ox::Control::create();
    scene()->addChild(control);
    EventRecorder recorder;
    control->addTargetWithActionForControlEvents(
        nullptr,
        [&](ox::Ref*, unsigned int) {
            // Removes a handler that is next in line for the event being sent. It must be skipped,
            // so sending from an unchecked copy of the list would fail.
            control->removeTargetWithActionForControlEvents(&recorder, nullptr, CE::AllEvents);
            control->removeFromParent();
        },
        CE::TouchUpInside);
    control->addTargetWithActionForControlEvents(&recorder, &EventRecorder::onEvent, CE::TouchUpInside);
    control->sendActionsForControlEvents(CE::TouchUpInside);
    EXPECT_TRUE(recorder.events.empty());
    // The control can still be read, because the reference given up by the tree waits in the pool.
    EXPECT_EQ(control->getParent(), nullptr);
    frames(1);  // the control is freed at the end of the frame
}

TEST_F(ControlTest, StateOrdersDisabledThenHighlightedThenSelected) {
    // The flags are set one after another and none is cleared, so each check shows that the newer
    // state wins over those already set.
    ox::Control* control = ox::Control::create();
    EXPECT_EQ(control->getState(), ox::ControlState::Normal);
    control->setSelected(true);
    EXPECT_EQ(control->getState(), ox::ControlState::Selected);
    control->setHighlighted(true);
    EXPECT_EQ(control->getState(), ox::ControlState::Highlighted);
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), ox::ControlState::Disabled);
}

TEST_F(ControlTest, TouchInsideUsesTheBoundingBoxInTheParentsSpace) {
    ox::Node* parent = ox::Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    scene()->addChild(parent);
    // The parent's position and scale make world = 100 + 2 * local, so a test against world
    // coordinates alone would fail.
    ox::Control* control = ox::Control::create();
    control->setContentSize(ox::Size(20, 10));
    control->setPosition(10, 10);  // anchor at the centre: the box is (0, 5) to (20, 15) in the parent
    parent->addChild(control);

    struct Case {
        ox::Vec2 world;
        bool inside;
    };
    // The edges count as inside. The misses lie just past one side each: x = 99 is local -0.5, x =
    // 141 is 20.5, y = 131 is 15.5 and y = 105 is 2.5.
    const Case cases[] = {
        {{100, 110}, true},  // parent (0, 5)
        {{140, 130}, true},  // parent (20, 15)
        {{120, 120}, true},  // the centre
        {{99, 120}, false}, {{141, 120}, false}, {{120, 131}, false}, {{110, 105}, false},
    };
    for (const auto& c : cases) {
        // Holds the touch for this round of the loop.
        ox::RefPtr<ox::Touch> touch = ox::Touch::create(1, c.world);
        EXPECT_EQ(control->isTouchInside(touch), c.inside) << c.world.x << ", " << c.world.y;
    }
}

TEST_F(ControlTest, TakesTouchesOnlyWhenEnabledAndVisibleAllTheWayUp) {
    ox::Node* parent = ox::Node::create();
    scene()->addChild(parent);
    ox::Control* control = ox::Control::create();
    parent->addChild(control);
    EXPECT_TRUE(control->canTakeTouches());
    control->setEnabled(false);
    EXPECT_FALSE(control->canTakeTouches());
    control->setEnabled(true);
    control->setVisible(false);
    EXPECT_FALSE(control->canTakeTouches());
    control->setVisible(true);
    // The control and its parent are both still visible; hiding the scene two levels up has to be
    // enough.
    scene()->setVisible(false);
    EXPECT_FALSE(control->canTakeTouches());
    EXPECT_FALSE(control->hasVisibleParents());
}

TEST_F(ControlTest, RegistersForSingleTouchesWhileInTheScene) {
    ox::Control* control = ox::Control::create();
    // Compared with a starting count, so other listeners in the dispatcher do not matter.
    const size_t before = touches()->targetedCount();
    scene()->addChild(control);
    EXPECT_EQ(touches()->targetedCount(), before + 1);
    EXPECT_EQ(control->getTouchPriority(), ox::Control::kDefaultTouchPriority);
    // Registration ends at once, without waiting for the frame that frees the control.
    control->removeFromParent();
    EXPECT_EQ(touches()->targetedCount(), before);
}

}  // namespace
