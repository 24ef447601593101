#pragma once

#include <vector>

// What a follow pet does for the hero while it follows.
enum FollowPetFuncType {
    FollowPetFuncNone = 0,
    FollowPetFuncDoubleExp = 1,  // the hero gains double experience
    FollowPetFuncMissEnemy = 2,  // monsters do not notice the hero
};

// One row of the table "follow_pet".
struct FollowPetDbInfo {
    unsigned follow_pet_id = 0;  // the pet's role id, also its save key
    char desc[256] = {};
    char func_title[128] = {};
    char func_desc[256] = {};
    // The diamond price (condition type 1) or the fame needed (condition type 2).
    int condition = 0;
    int func_type = FollowPetFuncNone;
    // 1 bought with diamonds, 2 hero fame of at least `condition`, any other value unlocked from the start.
    int condition_type = 0;
};

class FollowPetDb final {
public:
    FollowPetDb() = delete;

    // Appends every row in table order; false when the query fails.
    static bool loadFollowPetDbInfos(std::vector<FollowPetDbInfo>& rows);
};
