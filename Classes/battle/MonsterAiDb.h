#pragma once

#include <string>
#include <vector>

// One skill slot of a monster: the skill and its chance in percent.
struct MonsterSkillInfo {
    unsigned skillId = 0;
    int chance = 0;
};

// One row of the table "monster_ai": one monster, its rewards and its three skills.
struct MonsterAiDbInfo {
    static constexpr int kSkillCount = 3;

    unsigned id = 0;
    unsigned roleId = 0;
    unsigned arrestPetId = 0;  // 0: cannot be caught
    int level = 0;
    int exp = 0;
    int coin = 0;
    int power = 0;
    unsigned stealItem1 = 0;
    unsigned stealItem2 = 0;
    unsigned stealItem3 = 0;
    int stealCoin = 0;
    MonsterSkillInfo skills[kSkillCount];
};

// The monster table, read whole when the game scene creates it and kept until its end.
class MonsterAiDb final {
public:
    static MonsterAiDb* createInstance();
    static MonsterAiDb* getInstance();
    static void deleteInstance();

    // The first row with the id, or null.
    const MonsterAiDbInfo* loadDbInfo(unsigned id) const;
    const std::vector<MonsterAiDbInfo>& getDbInfos() const { return m_rows; }

    // A "skill_%d" cell: "<id>#<chance>"; "0" or "" is no skill.
    static MonsterSkillInfo parseSkill(const std::string& cell);

    MonsterAiDb(const MonsterAiDb&) = delete;
    MonsterAiDb& operator=(const MonsterAiDb&) = delete;

private:
    MonsterAiDb();
    ~MonsterAiDb() = default;

    std::vector<MonsterAiDbInfo> m_rows;
};
