#pragma once

// The kind of a fighter, and of a battle-team slot. Member ids are only comparable within one kind: a pet's
// water id, an assister's role id and the hero's role id are counted separately and may be equal.
enum FightRoleType {
    FIGHT_ROLE_TYPE_INVALID = 0,
    FIGHT_ROLE_TYPE_HERO = 1,
    FIGHT_ROLE_TYPE_ASSISTER = 2,
    FIGHT_ROLE_TYPE_PET = 3,
    FIGHT_ROLE_TYPE_MONSTER = 4,
};
