#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "BattleRoleDb.h"
#include "HeroDataCenter.h"
#include "RoleDb.h"
#include "RoleExpDb.h"
#include "skill/SkillDb.h"

namespace roletest {

inline bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// "role_exp" with totalExp = 100, 250, 450, ... (level n ends at 50n^2 + 50n), so level 1 takes 100, level 2
// 150 more, and each level 50 more than the one before. Levels 1 to `levels`.
inline std::string roleExpTable(int levels = 60) {
    std::string sql = "CREATE TABLE role_exp(level INTEGER, exp INTEGER, totalExp INTEGER);";
    int total = 0;
    for (int level = 1; level <= levels; ++level) {
        const int exp = 50 + 50 * level;
        total += exp;
        sql += "INSERT INTO role_exp VALUES(" + std::to_string(level) + "," + std::to_string(exp) + "," +
               std::to_string(total) + ");";
    }
    return sql;
}

// Total experience at which a level of roleExpTable() begins.
inline int levelStart(int level) {
    int total = 0;
    for (int l = 1; l < level; ++l)
        total += 50 + 50 * l;
    return total;
}

inline std::string battleRoleSchema() {
    return "CREATE TABLE battle_role(id INTEGER, wuxing INTEGER, sleepDefense INTEGER, stunDefense INTEGER,"
           " poisonDefense INTEGER, petrifydDefense INTEGER, metalDefense INTEGER, woodDefense INTEGER,"
           " waterDefense INTEGER, fireDefense INTEGER, earthDefense INTEGER, steelBloodMagic INTEGER,"
           " steelBloodPhysic INTEGER, stamina REAL, strength REAL, magic REAL, defence REAL, dexterity REAL,"
           " quality TEXT, staminaGrowRatio INTEGER, strengthGrowRatio INTEGER, magicGrowRatio INTEGER,"
           " defenceGrowRatio INTEGER, dexterityGrowRatio INTEGER);";
}

// A battle_role row without resistances: quality and the five growth ratios.
inline std::string battleRole(unsigned id, const char* quality, int g1, int g2, int g3, int g4, int g5,
                              int wuxing = 0) {
    char sql[512];
    std::snprintf(
        sql, sizeof sql,
        "INSERT INTO battle_role VALUES(%u,%d,0,0,0,0,0,0,0,0,0,0,0,99,99,99,99,99,'%s',%d,%d,%d,%d,%d);", id,
        wuxing, quality, g1, g2, g3, g4, g5);
    return sql;
}

inline std::string roleSchema() {
    return "CREATE TABLE role(id INTEGER, name TEXT, small_icon TEXT, big_icon TEXT, armature TEXT,"
           " half_box_x INTEGER, half_box_y INTEGER, use_aabb INTEGER, armature_type INTEGER);";
}

inline std::string role(unsigned id, const char* name) {
    return "INSERT INTO role VALUES(" + std::to_string(id) + ",'" + name +
           "','s.png','b.png','arm',30,60,1,0);";
}

inline std::string skillSchema() {
    return "CREATE TABLE skill_config(skill_id INTEGER, target_type INTEGER, effect_type INTEGER,"
           " showType INTEGER, posType INTEGER, damageType INTEGER, unlock_level INTEGER, name TEXT, icon "
           "TEXT,"
           " commonDesc TEXT, typeDesc TEXT, max_level TEXT);"
           "CREATE TABLE skill_level_(id INTEGER, level INTEGER, coin INTEGER, usePoint INTEGER, param1 "
           "INTEGER,"
           " param2 INTEGER, param3 INTEGER, param4 INTEGER, param5 INTEGER, upgradeDesc TEXT,"
           " curLevelDesc TEXT, xml TEXT, xmlHero TEXT, power INTEGER);";
}

// A skill with `levels` level rows; each level's param1 is `value` x level, its usePoint `points`.
inline std::string skill(unsigned id, int effectType, int levels, int value = 0, int unlockLevel = 1,
                         int showType = 0, int points = 2, int targetType = 1) {
    std::string sql = "INSERT INTO skill_config VALUES(" + std::to_string(id) + "," +
                      std::to_string(targetType) + "," + std::to_string(effectType) + "," +
                      std::to_string(showType) + ",1,1," + std::to_string(unlockLevel) + ",'Skill " +
                      std::to_string(id) + "','icon.png','desc','type','" + std::to_string(levels) + ".0');";
    for (int level = 1; level <= levels; ++level)
        sql += "INSERT INTO skill_level_ VALUES(" + std::to_string(id) + "," + std::to_string(level) +
               ",10," + std::to_string(points) + "," + std::to_string(value * level) +
               ",0,0,0,0,'up','cur','x','xh'," + std::to_string(level * 10) + ");";
    return sql;
}

// One transaction around a test's SQL, so its many small inserts are written at once.
inline std::string batch(const std::string& sql) {
    return "BEGIN;" + sql + "COMMIT;";
}

// The game-scene tables a role needs, made and destroyed with the fixture.
inline void createRoleTables() {
    RoleDb::createInstance();
    BattleRoleDb::createInstance();
    RoleExpDb::getInstance();
}

inline void deleteRoleTables() {
    HeroDataCenter::deleteInstance();
    RoleExpDb::deleteInstance();
    BattleRoleDb::deleteInstance();
    RoleDb::deleteInstance();
    SkillDb::clearCaches();
}

}  // namespace roletest
