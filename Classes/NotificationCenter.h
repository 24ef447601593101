#pragma once

#include <functional>

#include "scene/Node.h"

// The global tick: a node outside the scene tree, installed as the director's notification node while a game
// scene lives, which the director visits once per frame after the running scene, whatever scene is on top.
// Its visit draws nothing and visits no children; it advances the managers that count time, collects a
// requested save and takes one camera step, in one fixed order, with the frame time. So timers, saves and the
// camera ring keep going while a battle or a level screen covers the game scene.
//
// Not the engine's ox::NotificationCenter (named notices between observers): the game's own node.
class NotificationCenter final : public ox::Node {
public:
    // The ten calls of the tick, in their order.
    enum class TickCall {
        BenefitGiftPacketManager,
        SceneryManager,
        ActivityManager,
        HangPetManager,
        DescomposeManager,
        PrizeMissionManager,
        SaveFile,
        LuckyBagManager,
        GiftPackageManager,
        WorldLayerCamera,
    };
    static constexpr int kTickCallCount = 10;

    // A new node, autoreleased; the director retains it once it is installed.
    static NotificationCenter* create();

    // The tick.
    void visit() override;

    // Told of each call of every tick just before it is made (null for nobody): tests watch the order through
    // it.
    using TickWatcher = std::function<void(TickCall)>;
    static void setTickWatcher(TickWatcher watcher);
};
