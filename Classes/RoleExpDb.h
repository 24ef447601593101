#pragma once

// One row of the table "role_exp": what one level takes.
struct RoleExpDbInfo {
    int level = 0;     // 1 to 60
    int exp = 0;       // experience inside this level that reaches the next one
    int totalExp = 0;  // total experience at which this level ends
};

// The level table, read once on the first getInstance() and kept until deleteInstance() (the game scene's
// end). Rows with a level outside 1 to 60 are ignored; levels the table lacks read as zeros.
class RoleExpDb final {
public:
    static constexpr int kMaxLevel = 60;

    static RoleExpDb* getInstance();
    static void deleteInstance();

    // Fills exp and totalExp for the level set in the row; false (the row untouched) for a level outside
    // 1 to 60.
    bool loadExpDbInfo(RoleExpDbInfo& row) const;

    RoleExpDb(const RoleExpDb&) = delete;
    RoleExpDb& operator=(const RoleExpDb&) = delete;

private:
    RoleExpDb();
    ~RoleExpDb() = default;

    RoleExpDbInfo m_rows[kMaxLevel];
};
