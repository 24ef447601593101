#pragma once

#include <string>

#include "base/Types.h"

// What a buff does to the fighter that holds it.
enum BuffEffectType {
    BUFF_EFFECT_TYPE_INVALID = 0,
    BUFF_EFFECT_TYPE_POISON = 1,
    BUFF_EFFECT_TYPE_STUN = 2,
    BUFF_EFFECT_TYPE_ATTACK_UP = 3,
    BUFF_EFFECT_TYPE_DEFENCE_UP = 4,
    BUFF_EFFECT_TYPE_ATTACK_DOWN = 5,
    BUFF_EFFECT_TYPE_DEFENCE_DOWN = 6,
    BUFF_EFFECT_TYPE_SLEEP = 7,
    BUFF_EFFECT_TYPE_PETRIFY = 8,
    BUFF_EFFECT_TYPE_ABSORB = 9,
    BUFF_EFFECT_TYPE_SHIELD = 10,
};

// One row of the table "buff".
struct BuffDbInfo {
    unsigned id = 0;
    int effectType = 0;  // BuffEffectType
    std::string icon;
    // The "armature" cell is "<file>.<movement>"; both empty without an effect animation.
    std::string armatureFile;
    std::string movement;
    ox::Color3B color = ox::Color3B::white();

    // Debuffs are what a cleanse removes; state debuffs share the one state slot; frozen ones cost turns.
    static bool isDebuffType(int effectType);
    static bool isStateDebuffType(int effectType);
    static bool isFrozenType(int effectType);
};

// Reader of the table "buff", one row at a time. Rows found are kept in memory for as long as the packaged
// tables stay the same copy (`Db3Reader::getCopyGeneration`); a miss is read again.
class BuffDb final {
public:
    BuffDb() = delete;

    // The row of the id; false when there is none, with `out` reset to effect type 0, empty texts and white
    // (and the id kept).
    static bool loadDbInfo(unsigned id, BuffDbInfo& out);
    // Fills a row from its cells: "armature" split at its first ".", "color" as "r.g.b" (empty: white).
    static void parseArmature(const std::string& cell, BuffDbInfo& out);
    static ox::Color3B parseColor(const std::string& cell);
};
