#pragma once

#include <vector>

#include "direct/DirectDb.h"

// The guidance advisor: for each area it finds the first method of the "direct" table the player has not yet
// completed, judged from the live game state each time it is asked. A game-scene singleton that keeps nothing
// in the save slot; the rows are read once when it is created. Every query sets the current area and
// recomputes the current method.
class DirectManager final {
public:
    // A team pet below this quality is worth a reform.
    static constexpr float kReformedQuality = 1.7f;
    // A hero above this level has done the hero area's levelling method.
    static constexpr int kHeroLevelDone = 24;

    static DirectManager* createInstance();
    static DirectManager* getInstance();
    static void deleteInstance();

    // As left by the last isAllComplete or getDbInfo call.
    int getCurMethodType() const { return m_curMethodType; }
    // The area's current method is the end marker.
    bool isAllComplete(DirectType type);
    // Pets first, then assisters, then the hero; 3 (other) once those are all done. The current area is the
    // last one tested.
    DirectType getSuggestType();
    // A copy of the area's row for its current method (the last such row when there are several); an empty
    // record when there is none.
    DirectDbInfo getDbInfo(DirectType type);

    // The first team pet (by slot) below the reformed quality, 0 when none.
    unsigned getFirstNeedReformPetWaterId() const;
    // The first team pet (by slot) that can do something about its skills, 0 when none.
    unsigned getFirstCanIncreaseSkillLvPetWaterId() const;

    // The completion tests' predicates, each over the team pets (the battle-team slots holding a pet).
    bool hasPetLvCanIncrease() const;
    bool hasPetQualityCanIncrease() const;
    bool hasPetSkillCanIncrease() const;
    // The pet can raise an equipped skill (at most (level - 1) / 6 and below its maximum) or fill a free skill
    // slot with a studied skill or one its level unlocks. The skills of show type 6 are not considered.
    bool isPetSkillCanIncrease(unsigned waterId) const;
    // Some companion (102, 103, 104) has an available affection mission.
    bool hasAccessIntimacyTask() const;
    // The hero has no equipped skill, or one of them can be upgraded at the hero's level.
    bool hasCanUpgradeHeroSkill() const;
    // Some unlocked jewel hole of the six equipment slots holds a jewel that composes further.
    bool hasUnlockedNotchNoHighest() const;

    DirectManager(const DirectManager&) = delete;
    DirectManager& operator=(const DirectManager&) = delete;

private:
    DirectManager();
    ~DirectManager() = default;

    void setCurDirectType(DirectType type) { m_curDirectType = type; }
    void updateCurMethodType();
    bool isCurMethodComplete() const;

    std::vector<DirectDbInfo> m_rows;
    int m_curMethodType = 0;
    DirectType m_curDirectType = DIRECT_TYPE_PET;
};
