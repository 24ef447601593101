/*
 * Checks how a layer with touches enabled joins and leaves the director's touch dispatcher. Taps
 * go straight into the dispatcher, and the counters in the layer show who received them.
 * Registration follows the layer's presence in the running scene, so the fixture starts a scene
 * before a test adds layers.
 */
#include <gtest/gtest.h>

#include "base/Director.h"
#include "event/TouchDispatcher.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

class TapLayer final : public ox::Layer {
public:
    bool init() override {
        if (!ox::Layer::init())
            return false;
        setTouchMode(ox::TouchMode::OneByOne);
        setTouchEnabled(true);
        return true;
    }
    // Returning true claims the touch; this is what brings the matching end to onTouchEnded.
    bool onTouchBegan(ox::Touch*) override {
        ++began;
        return true;
    }
    void onTouchEnded(ox::Touch*) override {
        ++ended;
        // Closing from its own handler is safe: the node outlives the call.
        if (closeOnTap)
            removeFromParent();
    }
    int began = 0;
    int ended = 0;
    bool closeOnTap = false;
};

class LayerTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = ox::Scene::create();
        d->runWithScene(scene);
        // One loop pass makes the new scene the running one.
        d->mainLoop();
    }
    void TearDown() override { ox::Director::purgeDirector(); }
    void tap() {
        d->getTouchDispatcher()->touchDown(0, ox::Vec2(5, 5));
        d->getTouchDispatcher()->touchUp(0, ox::Vec2(5, 5));
    }
    ox::Director* d = ox::Director::getInstance();
    ox::Scene* scene = nullptr;
};

TEST_F(LayerTouchTest, RegistersOnlyWhileInTheRunningScene) {
    auto* layer = ox::createObject<TapLayer>();
    // Holds the layer across removeFromParent, so its counters can still be read afterwards.
    layer->retain();
    tap();
    EXPECT_EQ(layer->began, 0);
    scene->addChild(layer);
    tap();
    EXPECT_EQ(layer->began, 1);
    layer->removeFromParent();
    tap();
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(d->getTouchDispatcher()->targetedCount(), 0u);
    layer->release();
}

// Both layers claim touches, so the zero for the lower one shows that the popup swallowed the tap.
TEST_F(LayerTouchTest, PopupAddedLaterTakesTheTouchFirst) {
    auto* below = ox::createObject<TapLayer>();
    auto* popup = ox::createObject<TapLayer>();
    scene->addChild(below);
    scene->addChild(popup);
    tap();
    EXPECT_EQ(popup->began, 1);
    EXPECT_EQ(below->began, 0);
}

TEST_F(LayerTouchTest, LayerMayRemoveItselfFromItsHandler) {
    auto* popup = ox::createObject<TapLayer>();
    popup->closeOnTap = true;
    scene->addChild(popup);
    tap();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A frame drains the autorelease pool, so the next tap would expose a registration left behind
    // by the popup.
    d->mainLoop();
    tap();  // the dead popup is no longer a delegate
}

}  // namespace
