#pragma once

#include <vector>

// One row of the table "assister": a character who can fight in the battle team's assister slots.
struct AssisterBaseDbInfo {
    static constexpr int kSkillCount = 5;

    unsigned id = 0;  // role id
    int battleType = 0;
    int assisterType = 0;  // 2: must be bought or used through its free uses
    int coin = 0;
    int yuanbao = 0;
    int freeTimes = 0;
    unsigned unlockStoryId = 0;
    unsigned skillForHero = 0;
    unsigned skills[kSkillCount] = {};  // "skill1" to "skill5", 0 none
    int jewel_unlock_intimacy = 0;
};

// Reader of the table "assister".
class AssisterDb final {
public:
    AssisterDb() = delete;

    // Appends every row in table order; false when the query failed.
    static bool loadAssisterDbInfo(std::vector<AssisterBaseDbInfo>& rows);
};
