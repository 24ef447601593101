#pragma once

#include "battle/FightRoleType.h"
#include "save/Savable.h"

// One slot of the battle team. Its index and role type are fixed; the member and the battle position change.
struct TeamPosInfo {
    int index = 0;
    int roleType = FIGHT_ROLE_TYPE_INVALID;  // FightRoleType
    bool unlocked = true;
    // 0 = empty; a pet's water id, an assister's role id or the hero's role id, by the slot's role type.
    unsigned memberId = 0;
    int position = 0;  // battle position 0 to 5
    bool hint = false;
};

// The player's line-up: slots 0 to 2 for pets, 3 and 5 for assisters, 4 for the hero (who stands at battle
// position 4). A game-scene singleton; saved under "BattleTeam" as member and position of each slot.
class BattleTeam final : public Savable {
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kHeroSlot = 4;

    // Builds the defaults (only the hero, at position 4) and loads.
    static BattleTeam* createInstance();
    static BattleTeam* getInstance();
    static void deleteInstance();

    // Slot i (0 to 5), null otherwise.
    TeamPosInfo* getPosInfoByIndex(int i);
    // The slot standing at battle position p, null when none.
    TeamPosInfo* getPosInfoByPos(int p);
    // Sets slot i's member and position; nothing when i or p lies outside 0 to 5.
    void setPosInfo(int i, unsigned memberId, int p);
    // Puts the member into slot i and empties every other slot of the same role type that held it, so a
    // member is never in two slots (and a pet whose water id equals the hero's role id leaves the hero
    // alone).
    void placeMember(int i, unsigned memberId);

    // Some slot of that role type holds the member.
    bool isInTeam(int roleType, unsigned memberId) const;
    int getTeamPower() const;
    int getFightRoleCount() const;
    int getFightPetCount() const;
    // Empties every pet slot holding the pet.
    void removePet(unsigned waterId);

    void doSave(SaveFile* file) override;
    // Reads "BattleTeam" when the slot was saved before; only complete (member, position) pairs are used.
    void doLoad();

    BattleTeam(const BattleTeam&) = delete;
    BattleTeam& operator=(const BattleTeam&) = delete;

private:
    BattleTeam();
    ~BattleTeam() override = default;

    // The positions are a permutation of 0 to 5 and the hero stands at 4.
    bool hasSoundPositions() const;

    TeamPosInfo m_slots[kSlotCount];
};
