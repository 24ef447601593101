#pragma once

// Reader of the table "skill_upgrade" (its "coin" column).
class SkillUpgradeDb final {
public:
    SkillUpgradeDb() = delete;

    // Writes the "coin" column in row order to out[0 .. capacity - 1]; returns the number of values written.
    static int loadDbInfos(int* out, int capacity);
};
