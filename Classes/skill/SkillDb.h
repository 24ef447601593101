#pragma once

#include <map>
#include <string>
#include <vector>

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

// One atom of a skill script: its properties by name ("Type", "Aoe", "Time", the kind's own ones).
using SkillAtomProperties = std::map<std::string, std::string>;

// Readers of the two skill tables and of the skill scripts. Config rows are cached by id, scripts by name and
// level rows by skill and level, until clearCaches() (the game scene's end); level rows also only while the
// packaged tables stay the same copy (`Db3Reader::getCopyGeneration`). Misses are read again.
class SkillDb final {
public:
    SkillDb() = delete;

    // The config row of the id. A skill the table lacks clears `out`, is logged and gives false; such a miss
    // is not cached, so a table that gains the row later is read again.
    static bool loadSkillDbInfo(unsigned id, SkillConfigDbInfo& out);
    // The row of (id, level); a miss clears `out` and gives false.
    static bool loadSkillUpgradeDbInfo(unsigned id, int level, SkillUpgradeDbInfo& out);
    // The script "skill/skill_<name>.xml": the "Atom" children of its root (whatever the root's name), in
    // order, each child element of an atom one property (its text, "" when it has none; of a repeated name
    // the last one counts). An empty name, a name that is not a plain file name, a missing or unreadable file
    // and a document without a root give no atoms and false (logged, except the empty name of a skill
    // without a script).
    static bool loadSkillXml(const char* name, std::vector<SkillAtomProperties>& out);
    // The script of the skill at that level: the level row's "xmlHero" when the hero casts, else its "xml".
    // False without a script: a skill that cannot be used in battle (target type 5) or a missing level row.
    static bool loadSkillAtoms(unsigned id, int level, bool hero, std::vector<SkillAtomProperties>& out);
    static void clearCaches();
    // Letters, digits, "_" and "-" only: a name a script gives that names a file in its folder, nothing
    // beside or above it.
    static bool isPlainName(const std::string& name);
};
