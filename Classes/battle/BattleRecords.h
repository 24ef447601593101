#pragma once

// What an ended battle records of its fighters: the data centre fills them, the victory screen hands them to
// the level run inside a LevelBattleResultInfo, and the level's star conditions read them there.

// One of the player's battle slots: its kind (FightRoleType: 1 hero, 2 assister, 3 pet; 0 for an empty
// entry), its role id and how often it died.
struct MyTeamMember {
    int roleType = 0;
    unsigned roleId = 0;
    int deadCount = 0;
};

// One monster of the battle and the skill that killed it, 0 when it did not die.
struct MonsterDeadOfSkill {
    unsigned monsterId = 0;
    unsigned skillId = 0;
};
