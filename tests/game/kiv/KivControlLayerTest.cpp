/*
 * Checks a layer that grows under a finger and returns to its normal scale when the finger lifts
 * or leaves. The layer sits in a holder node, so a test can hide its parent or change its place
 * among the siblings. Touches go through the director's dispatcher, and frames() then lets the
 * scale change run.
 */
#include "kiv/KivControlLayer.h"

#include <gtest/gtest.h>

#include "controls/ControlButton.h"
#include "event/TouchDispatcher.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "scene/Scene.h"
#include "sprite/Scale9Sprite.h"

namespace {

class KivControlLayerTest : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override {
        toolkittest::ToolkitFixture::SetUp();
        holder = ox::Node::create();
        scene->addChild(holder);
        layer = KivControlLayer::create();
        layer->setContentSize(ox::Size(200, 100));
        // The touch points below depend on this area: (150, 150) hits the layer and (400, 150)
        // misses it.
        layer->setPosition(100, 100);
        holder->addChild(layer);
    }

    ox::TouchDispatcher* touches() { return ox::Director::getInstance()->getTouchDispatcher(); }

    ox::Node* holder = nullptr;
    KivControlLayer* layer = nullptr;
};

TEST_F(KivControlLayerTest, GrowsWhilePressedAndShrinksBack) {
    touches()->touchDown(0, ox::Vec2(150, 150));
    frames(6);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.1f);
    touches()->touchUp(0, ox::Vec2(150, 150));
    frames(3);
    // Halfway through the six frames the layer is still shrinking: lifting the finger animates the
    // scale back.
    EXPECT_GT(layer->getScale(), 1);
    frames(3);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
}

TEST_F(KivControlLayerTest, LeavingTheLayerPutsTheScaleBackAtOnce) {
    touches()->touchDown(0, ox::Vec2(150, 150));
    frames(6);
    touches()->touchMove(0, ox::Vec2(400, 150));
    // No frame has run since the move, so the reset has to happen in the touch handling itself.
    // The frames after it would reveal an animation still changing the scale.
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    frames(3);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    touches()->touchUp(0, ox::Vec2(400, 150));
    frames(6);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
}

TEST_F(KivControlLayerTest, InsideAHiddenParentThePressIsRefused) {
    // Only the parent is hidden; the layer's own flag stays visible, so the layer has to take its
    // ancestors into account.
    holder->setVisible(false);
    touches()->touchDown(0, ox::Vec2(150, 150));
    frames(6);
    touches()->touchUp(0, ox::Vec2(150, 150));
    // Read with no frame after the lift, so a growth that had started would still show.
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
}

TEST_F(KivControlLayerTest, TheControlsUnderneathStillGetTheTouch) {
    ox::ControlButton* button = ox::ControlButton::create();
    button->setPreferredSize(ox::Size(100, 40));
    button->setPosition(200, 150);
    holder->addChild(button);
    // Entering again after the button puts the layer first in line for touches of the same priority.
    ox::RefPtr<KivControlLayer> keep(layer);
    // Removal drops the holder's reference; the one held above keeps the layer alive until it is
    // added back.
    layer->removeFromParent();
    holder->addChild(layer);
    int pressed = 0;
    button->addTargetWithActionForControlEvents(
        nullptr, [&pressed](ox::Ref*, unsigned int) { ++pressed; }, ox::ControlEvent::TouchUpInside);
    tap(ox::Vec2(200, 150));
    // The tap point lies within both nodes, and the layer, though first in line, must not swallow
    // the touch.
    EXPECT_EQ(pressed, 1);
    frames(6);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
}

}  // namespace
