#include <benchmark/benchmark.h>

#include "actions/ActionInterval.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace {

// A running scene of 1,000 nodes: 100 groups of a parent with nine children (one of them holding a
// grandchild), every other node running a move-and-turn loop. Laid out from the index alone, so every run is
// the same.
void buildBusyScene(ox::Scene* scene) {
    int made = 0;
    auto animate = [&made](ox::Node* n) {
        if (made++ % 2 != 0)
            return;
        float step = static_cast<float>(made % 7) - 3;
        n->runAction(ox::RepeatForever::create(
            ox::Sequence::create(ox::MoveBy::create(0.5f, ox::Vec2(step, 2)), ox::RotateBy::create(0.25f, 15),
                                 ox::MoveBy::create(0.5f, ox::Vec2(-step, -2)))));
    };
    for (int g = 0; g < 100; ++g) {
        ox::Node* group = ox::Node::create();
        group->setPosition(static_cast<float>(g % 10) * 90, static_cast<float>(g / 10) * 60);
        scene->addChild(group);
        animate(group);
        ox::Node* holder = nullptr;
        for (int c = 0; c < 8; ++c) {
            ox::Node* child = ox::Node::create();
            child->setPosition(static_cast<float>(c) * 8, 0);
            child->setZOrder(c % 3 - 1);
            group->addChild(child);
            animate(child);
            if (c == 0)
                holder = child;
        }
        ox::Node* grandchild = ox::Node::create();
        holder->addChild(grandchild);
        animate(grandchild);
    }
}

void BM_FrameWith1000Nodes500Actions(benchmark::State& state) {
    ox::Director* director = ox::Director::getInstance();
    ox::Scene* scene = ox::Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    buildBusyScene(scene);
    director->mainLoop();
    for (auto _ : state)
        director->mainLoop();
    state.counters["actions"] = static_cast<double>(director->getActionManager()->totalRunningActions());
    ox::Director::purgeDirector();
}
BENCHMARK(BM_FrameWith1000Nodes500Actions);

}  // namespace
