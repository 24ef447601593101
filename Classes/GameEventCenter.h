#pragma once

#include <functional>

// What happened in the game, as a plain code that packaged data also stores (a story condition names one).
// Every event carries two integers, param and count; the comment of each code says what its sender passes.
enum GameEventType {
    GameEventCollection = 2,       // a collectable was collected: collectable id, 1
    GameEventKillMonster = 3,      // a monster was killed in a won battle: monster id, 1
    GameEventChallengeLevel = 4,   // a challenge level cleared (level id, 1) or one sweep pass of it (0, 0)
    GameEventCutscenesFinish = 5,  // a cutscene script finished its last command: cutscene id, 1
    GameEventHeroLevel = 6,        // the hero reached a new level: the level, 0
    GameEventStoryComplete = 13,   // a story step was completed: its story id, 0
    GameEventSkillUpgrade = 17,    // a hero skill was upgraded: skill id, its new level
    GameEventBuyCoin = 20,         // coins were bought with diamonds: 0, 0
    GameEventSweepFinish = 21,     // a level sweep finished: 0, 0
    GameEventSellJewel = 23,       // jewels were sold: jewel item id, number sold
    GameEventBattleWin = 24,       // a battle was won: the fought monster's map id, its index on that map
};

// The one fan-out through which a feature announces a game event. The receivers are fixed and called in this
// order: the story progression, the daily activities, the assisters, the equipment rules and the loop tasks.
// A receiver whose manager does not exist at the moment is skipped.
class GameEventCenter final {
public:
    GameEventCenter() = delete;

    static void onGameEventNotify(GameEventType type, int param, int count);

    // The five receivers in their order. Tests put doubles in place of the game's receivers to watch the
    // order; resetReceivers() brings the game's back.
    using Receiver = std::function<void(GameEventType type, int param, int count)>;
    struct Receivers {
        Receiver story;
        Receiver activities;
        Receiver assisters;
        Receiver equipment;
        Receiver loopTasks;
    };
    static void setReceivers(Receivers receivers);
    static void resetReceivers();
    static Receivers gameReceivers();
};
