/*
 * Checks render texture passes and clipping node stencils through what the objects record about
 * themselves, without installing a renderer or reading pixels. A pass is judged by its list of
 * calls and its count of visited nodes, a stencil by its running state and the global visit
 * counter.
 */
#include "render/RenderTexture.h"

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "render/ClippingNode.h"
#include "scene/Scene.h"

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    void TearDown() override {
        ox::Director::purgeDirector();
        ox_test::resetImageCaches();
    }
    ox::AutoreleasePool pool;
};

// Follows one target through a full pass, a clear outside a pass, an unmatched end and a refused
// size.
TEST_F(RenderTextureTest, APassRecordsItsCallsAndTheNodesDrawnIntoIt) {
    ox::RenderTexture* target = ox::RenderTexture::create(480, 320, ox::PixelFormat::RGB565);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->getTexture(), nullptr);
    EXPECT_EQ(target->getTexture()->getPixelFormat(), ox::PixelFormat::RGB565);
    EXPECT_EQ(target->getTexture()->getContentSize(), ox::Size(480, 320));
    EXPECT_TRUE(target->getSprite()->isFlipY());

    ox::Node* map = ox::Node::create();
    map->addChild(ox::Node::create());
    map->addChild(ox::Node::create());

    target->beginWithClear(0, 0, 0, 1);
    EXPECT_TRUE(target->isDrawing());
    map->visit();
    target->end();
    EXPECT_FALSE(target->isDrawing());
    // The map and its two children, since visiting a node visits its subtree.
    EXPECT_EQ(target->getNodesDrawnInLastPass(), 3);
    EXPECT_EQ(target->getCalls(), (std::vector<std::string>{"begin", "clear 0 0 0 1", "end"}));

    // The texture outlives the target for whoever keeps it.
    ox::RefPtr<ox::Texture2D> kept = target->getTexture();
    // Called outside begin and end, clear forms a pass of its own, so the list again finishes with
    // "end" right after the clear.
    target->clear(1, 0.5f, 0, 1);
    EXPECT_EQ(target->getCalls().back(), "end");
    EXPECT_EQ(target->getCalls()[target->getCalls().size() - 2], "clear 1 0.5 0 1");

    ox_test::LogCatcher log;
    // No pass is open, so this end must log one line.
    target->end();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(ox::RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTextureTest, AClippingNodeTakesItsStencilInAndOutOfTheScene) {
    auto* director = ox::Director::getInstance();
    ox::Scene* scene = ox::Scene::create();
    ox::ClippingNode* clip = ox::ClippingNode::create();
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    // Held by the test because it is still examined after the clipping node has swapped it out.
    ox::RefPtr<ox::Node> first = ox::Node::create();
    clip->setStencil(first);
    scene->addChild(clip);
    director->runWithScene(scene);
    director->mainLoop();
    EXPECT_TRUE(first->isRunning());
    // The stencil enters with its clipping node but is not a child, so it has no parent.
    EXPECT_EQ(first->getParent(), nullptr);

    // A stencil swapped while running: the old one leaves, the new one enters.
    ox::Node* second = ox::Node::create();
    clip->setStencil(second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());

    long long before = ox::Node::visitedNodeCount();
    director->mainLoop();
    EXPECT_EQ(ox::Node::visitedNodeCount() - before, 3) << "scene, clipping node and its stencil";

    // Leaving the scene must take the stencil out too.
    clip->removeFromParent();
    EXPECT_FALSE(second->isRunning());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
    EXPECT_TRUE(clip->isInverted());
}

}  // namespace
