#pragma once

#include <string>

// Category of the pet skill lists (the "showType" column), 0 to 7.
using SkillShowType = int;
constexpr int kSkillShowTypeCount = 8;

// Where a skill can reach: a melee skill of a fighter in the back row needs a target in the front row.
enum SkillPosType {
    SKILL_POS_TYPE_MELEE = 1,
    SKILL_POS_TYPE_RANGED = 2,
};

// One row of "skill_config": what a skill is.
struct SkillConfigDbInfo {
    static constexpr unsigned kNormalAttackId = 10000;
    static constexpr unsigned kHoldId = 10001;

    unsigned id = 0;
    int targetType = 0;  // 1 one enemy, 2 one living ally, 3 all enemies, 4 all allies, 5 none, 6 a dead ally
    int effectType = 0;
    int showType = 0;
    int posType = 0;     // SkillPosType
    int damageType = 0;  // 1 physical, 2 magic
    int unlockLevel = 0;
    char name[32] = {};
    char icon[64] = {};
    char commonDesc[256] = {};
    char typeDesc[32] = {};
    int maxLevel = 0;
};

// One row of "skill_level_": what one level of a skill costs and does.
struct SkillUpgradeDbInfo {
    unsigned id = 0;
    int level = 0;
    int coin = 0;
    int usePoint = 0;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;
    int param4 = 0;
    int param5 = 0;
    char upgradeDesc[128] = {};
    char curLevelDesc[256] = {};
    char xml[32] = {};
    char xmlHero[32] = {};
    int power = 0;
};

// Readers of the two skill tables. Config rows are cached by id until clearCaches() (the game scene's end);
// level rows are read on every call.
class SkillDb final {
public:
    SkillDb() = delete;

    // The config row of the id. A skill the table lacks clears `out`, is logged and gives false; such a miss
    // is not cached, so a table that gains the row later is read again.
    static bool loadSkillDbInfo(unsigned id, SkillConfigDbInfo& out);
    // The row of (id, level); a miss clears `out` and gives false.
    static bool loadSkillUpgradeDbInfo(unsigned id, int level, SkillUpgradeDbInfo& out);
    static void clearCaches();
};
