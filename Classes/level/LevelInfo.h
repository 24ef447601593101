#pragma once

#include <array>
#include <vector>

#include "battle/BattleRecords.h"
#include "battle/FightRoleType.h"
#include "battle/MonsterTeamDb.h"
#include "level/LevelDb.h"

// The record of one won battle inside a level, filled by the victory screen. A plain value: copies copy
// every list.
struct LevelBattleResultInfo {
    static constexpr int kMemberCount = 6;

    unsigned levelId = 0;
    int teamIndex = 0;  // the monster team's map index on its map
    unsigned awardItemIds[2] = {};
    int playerDeadCount = 0;
    int battleTurns = 0;
    std::vector<unsigned> usedSkills;
    int autoSkillCount = 0;
    std::array<MyTeamMember, kMemberCount> members{};  // the fighters present first, then empty entries
    std::vector<unsigned> caughtPets;
    std::vector<unsigned> stolenItems;
    std::vector<MonsterDeadOfSkill> kills;
};

// The level being played: its row, its monster teams, the battles won in it, what it asks to collect, the
// revives bought, and the run's flags. The world layer owns one and starts a new run whenever the hero enters
// a map of another level (level 0 is the run without a level).
class LevelInfo final {
public:
    LevelInfo();

    // A new run of the level: the row and monster teams, the total of teams that count, the item to collect
    // with its total and what earlier runs already opened; everything else starts empty. A level without a
    // row gives a run without a row (logged).
    void reset(unsigned levelId);
    // Forgets everything: no row, no teams, counts 0, story shown.
    void clear();

    // Null without a row.
    const LevelDbInfo* getDbInfo() const { return m_row; }
    unsigned getLevelId() const { return m_row ? m_row->id : 0; }
    int getLevelType() const { return m_row ? m_row->levelType : 0; }
    const std::vector<MonsterTeamDbInfo>& getMonsterTeams() const { return m_teams; }

    // The level's teams that are neither story teams nor without result.
    int getTotalMonsterTeamCount() const { return m_totalTeamCount; }
    int getClearedMonsterTeamCount() const { return static_cast<int>(m_results.size()); }
    bool isKillAllMonsters() const { return getClearedMonsterTeamCount() >= m_totalTeamCount; }
    // Keeps a copy when the result is of this level and its team on the current map is no story team.
    void addLevelBattleResult(const LevelBattleResultInfo& result);
    const std::vector<LevelBattleResultInfo>& getLevelBattleResults() const { return m_results; }
    // The "need_story" flag of this level's team with that index on the world layer's current map.
    bool needStory(int mapIndex) const;

    // Whether a recorded battle gave the item as its first or second award.
    bool hadAwardItem(unsigned itemId) const;

    // --- questions over the recorded battles; role types are FightRoleType's
    bool isKillMonster(unsigned monsterId) const;
    // Some member of that kind with a role id.
    bool isJoin(FightRoleType roleType) const;
    bool isJoin(FightRoleType roleType, unsigned roleId) const;
    // Joined, never died, and every team of the level is cleared.
    bool isJoinAndNotDead(FightRoleType roleType) const;
    bool isUseSkill(unsigned skillId) const;
    bool isUseSkillKillMonster(unsigned skillId, unsigned monsterId) const;
    int getSkillUsedCount(unsigned skillId) const;
    int getArrestedPetCount() const;
    int getArrestedPetCount(unsigned petId) const;
    int getStealItemCount() const;
    int getStealItemCount(unsigned itemId) const;

    // Whether the star condition is met now; kinds the game does not know are never met.
    bool levelStarConditionTest(const StarCondition& condition) const;
    // What the row's condition 0..2 needs of a counted kind (0 for the others, and without a row).
    int getStarConditionNeedCount(int index) const;
    // How far the run is with a counted kind whose first parameter is param1 (0 for the others).
    int getStarConditionFinishCount(LevelStarCondition kind, unsigned param1) const;

    unsigned getCollectItemId() const { return m_collectItemId; }
    unsigned getCollectTotalCount() const { return m_collectTotal; }
    int getCollectedCount() const { return m_collectedCount; }
    void addCollectedItem() { ++m_collectedCount; }

    int getSuperReliveCount() const { return m_superReliveCount; }
    void addSuperReliveCount() { ++m_superReliveCount; }
    bool isLevelClearNotified() const { return m_levelClearNotified; }
    void setLevelClearNotified(bool notified) { m_levelClearNotified = notified; }
    // While set, monsters are not met.
    bool getGhostMode() const { return m_ghostMode; }
    void setGhostMode(bool ghost) { m_ghostMode = ghost; }
    // While set, the cutscenes of monsters and triggers are played.
    bool getShowStory() const { return m_showStory; }
    void setShowStory(bool show) { m_showStory = show; }

private:
    const LevelDbInfo* m_row = nullptr;  // the level table's
    std::vector<MonsterTeamDbInfo> m_teams;
    std::vector<LevelBattleResultInfo> m_results;
    int m_totalTeamCount = 0;
    unsigned m_collectItemId = 0;
    unsigned m_collectTotal = 0;
    int m_collectedCount = 0;
    int m_superReliveCount = 0;
    bool m_levelClearNotified = false;
    bool m_ghostMode = false;
    bool m_showStory = true;
};
