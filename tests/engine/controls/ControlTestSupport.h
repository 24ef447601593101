/*
 * Gives the control tests a running scene, a simulated finger and a handler target that keeps
 * notes. Touches go straight to the director's dispatcher under the fixed id 0, so a handler has
 * run by the time down, move or up returns. Freeing objects is different: it needs a frame, which
 * frames() supplies.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "base/Director.h"
#include "base/Ref.h"
#include "event/TouchDispatcher.h"
#include "scene/Scene.h"

namespace oxtest {

// A running scene to put controls in, and one finger to drive them.
class RunningSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ox::Director* director = ox::Director::getInstance();
        m_scene = ox::Scene::create();
        director->runWithScene(m_scene);
        // Drains the pool's reference to the scene, leaving it to the director.
        director->mainLoop();
    }
    // Ends the director and its scene, so the next test starts afresh.
    void TearDown() override { ox::Director::purgeDirector(); }

    ox::Scene* scene() const { return m_scene; }
    ox::TouchDispatcher* touches() const { return ox::Director::getInstance()->getTouchDispatcher(); }
    void down(float x, float y) { touches()->touchDown(0, ox::Vec2(x, y)); }
    void move(float x, float y) { touches()->touchMove(0, ox::Vec2(x, y)); }
    void up(float x, float y) { touches()->touchUp(0, ox::Vec2(x, y)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            ox::Director::getInstance()->mainLoop();
    }

private:
    ox::Scene* m_scene = nullptr;  // held by the director
};

// A handler target that writes down what it was told.
class EventRecorder : public ox::Ref {
public:
    EventRecorder() = default;
    void onEvent(ox::Ref* sender, unsigned int event) {
        senders.push_back(sender);
        events.push_back(event);
    }
    void onOther(ox::Ref* sender, unsigned int event) {
        (void)sender;
        others.push_back(event);
    }
    // Filled in step with events: the same index is the same call. onOther does not add to it.
    std::vector<ox::Ref*> senders;
    std::vector<unsigned int> events;
    std::vector<unsigned int> others;
};

}  // namespace oxtest
