#pragma once

#include <map>

// One row of the table "battle_role": a role's element, resistances, base stats, quality and growth.
struct RoleBaseAttrDbInfo {
    unsigned wuxing = 0;
    unsigned sleepDefense = 0;
    unsigned stunDefense = 0;
    unsigned poisonDefense = 0;
    unsigned petrifydDefense = 0;
    unsigned metalDefense = 0;
    unsigned woodDefense = 0;
    unsigned waterDefense = 0;
    unsigned fireDefense = 0;
    unsigned earthDefense = 0;
    unsigned steelBloodMagic = 0;
    unsigned steelBloodPhysic = 0;
    unsigned reserved1 = 0;
    unsigned reserved2 = 0;
    // The stats the table lists; the attribute formula works from quality, level and growth instead.
    float stamina = 0;
    float strength = 0;
    float magic = 0;
    float defence = 0;
    float dexterity = 0;
    float quality = 0;
    unsigned staminaGrowRatio = 0;
    unsigned strengthGrowRatio = 0;
    unsigned magicGrowRatio = 0;
    unsigned defenceGrowRatio = 0;
    unsigned dexterityGrowRatio = 0;
};

// The battle role table, read whole when the game scene creates it and kept until its end.
class BattleRoleDb final {
public:
    static BattleRoleDb* createInstance();
    static BattleRoleDb* getInstance();
    static void deleteInstance();

    // Copies the role's row; false (the row untouched) when the id has none.
    bool loadRoleBaseAttrDbInfo(int roleId, RoleBaseAttrDbInfo& row) const;
    const std::map<int, RoleBaseAttrDbInfo>& getDbInfos() const { return m_rows; }

    BattleRoleDb(const BattleRoleDb&) = delete;
    BattleRoleDb& operator=(const BattleRoleDb&) = delete;

private:
    BattleRoleDb();
    ~BattleRoleDb() = default;

    std::map<int, RoleBaseAttrDbInfo> m_rows;
};
