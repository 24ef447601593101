#pragma once

#include <vector>

// One row of the table "role".
struct RoleDbInfo {
    unsigned id = 0;
    char name[32] = {};
    char smallIcon[64] = {};
    char bigIcon[64] = {};
    char armature[64] = {};
    // Half the role's touch box; the table holds whole numbers.
    float halfBoxX = 0;
    float halfBoxY = 0;
    bool useAabb = false;
    int armatureType = 0;
};

// The role table, read once when the game scene loads and kept until it ends.
class RoleDb final {
public:
    static RoleDb* createInstance();
    static RoleDb* getInstance();
    static void deleteInstance();

    // Copies the first row with the id already set in `row`; false (and `row` unchanged) when there is none.
    bool loadRoleDbInfo(RoleDbInfo& row) const;
    bool loadRoleDbInfo(unsigned id, RoleDbInfo& row) const;
    const std::vector<RoleDbInfo>& getDbInfos() const { return m_rows; }

    RoleDb(const RoleDb&) = delete;
    RoleDb& operator=(const RoleDb&) = delete;

private:
    RoleDb();
    ~RoleDb() = default;

    std::vector<RoleDbInfo> m_rows;
};
