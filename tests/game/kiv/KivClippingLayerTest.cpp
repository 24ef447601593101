/*
 * Loads a layout through KivClippingLayer::layer and checks the clipping node it returns. That
 * node holds the loaded layer as its single child, uses the layer's stencil, and takes its size
 * and centre from the node passed in. A layout that can't be found gives a null result and a
 * logged error.
 */
#include "kiv/KivClippingLayer.h"

#include <gtest/gtest.h>

#include "game/kiv/KivTestSupport.h"
#include "render/ClippingNode.h"
#include "scene/Scene.h"

namespace {

class KivClippingLayerTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
    }
};

TEST_F(KivClippingLayerTest, TheLayoutsStencilClipsTheRestCentredOnTheGivenNode) {
    ox::Scene* scene = runScene();
    ox::Node* frame = ox::Node::create();
    frame->setContentSize(ox::Size(300, 120));
    scene->addChild(frame);
    ox::ClippingNode* clipping = KivClippingLayer::layer(frame, "clipping_layer.kivi");
    ASSERT_NE(clipping, nullptr);
    // The caller attaches the returned node itself; until then it is outside the running scene.
    frame->addChild(clipping);
    ASSERT_EQ(clipping->getChildrenCount(), 1u);
    auto* content = dynamic_cast<KivClippingLayer*>(clipping->getChildren().front());
    ASSERT_NE(content, nullptr);
    // The stencil left the layout for the clipping node.
    EXPECT_EQ(clipping->getStencil(), content->getStencil());
    EXPECT_EQ(content->getStencil()->getParent(), nullptr);
    EXPECT_FLOAT_EQ(clipping->getAlphaThreshold(), 0.05f);
    EXPECT_TRUE(clipping->isInverted());
    EXPECT_EQ(clipping->getAnchorPoint(), ox::Vec2(0.5f, 0.5f));
    EXPECT_EQ(clipping->getContentSize(), ox::Size(300, 120));
    // The position is half the frame's size: 300 / 2 = 150 and 120 / 2 = 60.
    EXPECT_EQ(clipping->getPosition(), ox::Vec2(150, 60));
    frames(1);
    // With no parent, the stencil can run only if the clipping node passes its entering the scene
    // on to it.
    EXPECT_TRUE(content->getStencil()->isRunning());
}

TEST_F(KivClippingLayerTest, AMissingLayoutGivesNothing) {
    kivtest::Log log;
    EXPECT_EQ(KivClippingLayer::layer(nullptr, "no_such_layout.kivi"), nullptr);
    EXPECT_FALSE(log.errors.empty());
}

}  // namespace
