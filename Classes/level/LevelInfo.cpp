/*
 * Holds the state of one run of a level and answers whether its star conditions are met. reset
 * must come first: it loads the row and teams, counts the teams to beat and looks up the
 * collection goal. Each won battle is then appended through addLevelBattleResult, and the
 * questions about kills, fighters, skills, pets and thefts are worked out afresh from those stored
 * results. levelStarConditionTest picks the question by condition kind, while the need and finish
 * counts give the two numbers behind the kinds that count.
 */
#include "level/LevelInfo.h"

#include <algorithm>

#include "CollectionDb.h"
#include "MapLayer.h"
#include "StoryManager.h"
#include "TreasureBoxManager.h"
#include "WorldLayer.h"
#include "base/Log.h"

namespace {

// Entries equal to `id` in one list of every recorded battle.
int countInResults(const std::vector<LevelBattleResultInfo>& results,
                   std::vector<unsigned> LevelBattleResultInfo::*list, unsigned id) {
    int count = 0;
    // The member pointer chooses which list is searched, so skills, pets and stolen items share
    // this loop. Repeats count: a skill listed twice in one battle and once in another gives 3.
    for (const LevelBattleResultInfo& r : results)
        count += static_cast<int>(std::count((r.*list).begin(), (r.*list).end(), id));
    return count;
}

// The lengths of one list of every recorded battle added up.
int sizeOfResults(const std::vector<LevelBattleResultInfo>& results,
                  std::vector<unsigned> LevelBattleResultInfo::*list) {
    int count = 0;
    for (const LevelBattleResultInfo& r : results)
        count += static_cast<int>((r.*list).size());
    return count;
}

// A count against a parameter of the table: counts are never negative.
bool reaches(int count, unsigned need) {
    // Casting -1 directly would give the largest unsigned value and meet every need, so it is
    // raised to 0 first. A need of 0 is met even with no battles.
    return static_cast<unsigned>(std::max(count, 0)) >= need;
}

}  // namespace

LevelInfo::LevelInfo() {
    // Starts as the run without a level, using row 0 when the table has one. No teams are loaded
    // here; that takes a reset.
    clear();
    if (LevelDb* levels = LevelDb::getInstance())
        m_row = levels->loadLevelDbInfo(0);
}

void LevelInfo::clear() {
    m_row = nullptr;
    m_teams.clear();
    m_results.clear();
    m_totalTeamCount = 0;
    m_collectItemId = 0;
    m_collectTotal = 0;
    m_collectedCount = 0;
    m_superReliveCount = 0;
    m_levelClearNotified = false;
    m_ghostMode = false;
    m_showStory = true;
}

void LevelInfo::reset(unsigned levelId) {
    // Clearing first drops the battles and flags of the previous run, so they cannot count towards
    // the new level, and the early return below leaves a consistent empty run.
    clear();
    LevelDb* levels = LevelDb::getInstance();
    m_row = levels ? levels->loadLevelDbInfo(levelId) : nullptr;
    if (!m_row)
        ox::logError("LevelInfo: level %u has no row in \"level\"", levelId);
    if (MonsterTeamDb* teams = MonsterTeamDb::getInstance())
        teams->loadDbInfos(levelId, m_teams);
    // Teams are loaded and counted even when the row is missing. With five teams, one of them a
    // story team and another ignoring its result, the total is 3. A total of 0 makes
    // isKillAllMonsters true before any battle.
    for (const MonsterTeamDbInfo& team : m_teams) {
        if (!team.needStory && !team.ignoreResult)
            ++m_totalTeamCount;
    }
    if (!m_row)
        return;
    // Only the first collection condition sets the item, since a run tracks a single item and a
    // single count. Without such a condition the id stays 0 and the lookups below run with 0.
    for (const StarCondition& condition : m_row->starConditions) {
        if (condition.type == LSCCollection) {
            m_collectItemId = condition.param1;
            break;
        }
    }
    if (CollectionDb* collections = CollectionDb::getInstance())
        m_collectTotal = collections->getTotalItemCountByLevelId(levelId, m_collectItemId);
    // Starts from the boxes already used, so finds of earlier runs count towards the total. Later
    // finds are added one at a time through addCollectedItem.
    if (TreasureBoxManager* boxes = TreasureBoxManager::getInstance())
        m_collectedCount = boxes->getUsedTreasureBoxCount(levelId, m_collectItemId);
}

bool LevelInfo::needStory(int mapIndex) const {
    WorldLayer* world = WorldLayer::getInstance();
    MapLayer* map = world ? world->getCurrentMap() : nullptr;
    if (!map)
        return false;
    // The map id has to match as well as the index, because the index only has meaning within one
    // map. The first matching team decides, and a team that is not listed is no story team.
    for (const MonsterTeamDbInfo& team : m_teams) {
        if (team.mapId == map->getMapId() && team.mapIndex == mapIndex)
            return team.needStory;
    }
    return false;
}

// The story test looks the team up on the world's current map, so call this while the map of the
// battle is still the current one. Without a current map the test is false and the result is kept
// if its level matches. Each stored result raises the cleared count by one.
void LevelInfo::addLevelBattleResult(const LevelBattleResultInfo& result) {
    if (m_row && result.levelId == m_row->id && !needStory(result.teamIndex))
        m_results.push_back(result);
}

// An unfilled award slot holds 0, so ask only for real item ids.
bool LevelInfo::hadAwardItem(unsigned itemId) const {
    return std::any_of(m_results.begin(), m_results.end(), [itemId](const LevelBattleResultInfo& r) {
        return r.awardItemIds[0] == itemId || r.awardItemIds[1] == itemId;
    });
}

bool LevelInfo::isKillMonster(unsigned monsterId) const {
    for (const LevelBattleResultInfo& r : m_results)
        for (const MonsterDeadOfSkill& kill : r.kills)
            if (kill.monsterId == monsterId)
                return true;
    return false;
}

// The member array has a fixed size and ends in empty entries; a role id of 0 marks those, and
// they must not count as having joined.
bool LevelInfo::isJoin(FightRoleType roleType) const {
    for (const LevelBattleResultInfo& r : m_results)
        for (const MyTeamMember& member : r.members)
            if (member.roleType == roleType && member.roleId != 0)
                return true;
    return false;
}

bool LevelInfo::isJoin(FightRoleType roleType, unsigned roleId) const {
    for (const LevelBattleResultInfo& r : m_results)
        for (const MyTeamMember& member : r.members)
            if (member.roleType == roleType && member.roleId == roleId)
                return true;
    return false;
}

// A battle the role took no part in does not count against it, but a single death in any stored
// battle fails the condition until the next reset. It also stays false until the level is cleared:
// with 3 teams and a pet alive through two wins, 2 >= 3 fails, and the third win makes it true.
bool LevelInfo::isJoinAndNotDead(FightRoleType roleType) const {
    if (m_results.empty() || !isJoin(roleType))
        return false;
    for (const LevelBattleResultInfo& r : m_results) {
        for (const MyTeamMember& member : r.members) {
            if (member.roleType != roleType)
                continue;
            if (member.roleId == 0 || member.deadCount != 0 || !isKillAllMonsters())
                return false;
        }
    }
    return true;
}

bool LevelInfo::isUseSkill(unsigned skillId) const {
    return getSkillUsedCount(skillId) > 0;
}

// Skill and monster must match in the same kill entry; using the skill in one kill and beating the
// monster with another does not count.
bool LevelInfo::isUseSkillKillMonster(unsigned skillId, unsigned monsterId) const {
    for (const LevelBattleResultInfo& r : m_results)
        for (const MonsterDeadOfSkill& kill : r.kills)
            if (kill.skillId == skillId && kill.monsterId == monsterId)
                return true;
    return false;
}

int LevelInfo::getSkillUsedCount(unsigned skillId) const {
    return countInResults(m_results, &LevelBattleResultInfo::usedSkills, skillId);
}

int LevelInfo::getArrestedPetCount() const {
    return sizeOfResults(m_results, &LevelBattleResultInfo::caughtPets);
}

int LevelInfo::getArrestedPetCount(unsigned petId) const {
    return countInResults(m_results, &LevelBattleResultInfo::caughtPets, petId);
}

int LevelInfo::getStealItemCount() const {
    return sizeOfResults(m_results, &LevelBattleResultInfo::stolenItems);
}

int LevelInfo::getStealItemCount(unsigned itemId) const {
    return countInResults(m_results, &LevelBattleResultInfo::stolenItems, itemId);
}

bool LevelInfo::levelStarConditionTest(const StarCondition& condition) const {
    // The meaning of the parameters depends on the kind. For a count of one particular thing p1 is
    // its id and p2 the number; for a count of any such thing p1 is the number itself. With p1 = 7
    // and p2 = 3, the special pet kind asks for three pets of id 7, while the general pet kind
    // asks for seven pets and ignores p2.
    const unsigned p1 = condition.param1;
    const unsigned p2 = condition.param2;
    switch (condition.type) {
        case LSCKillSpecialMonster:
            return isKillMonster(p1);
        case LSCKillAllMonster:
            return isKillAllMonsters();
        case LSCAssisterJoin:
            return isJoin(FIGHT_ROLE_TYPE_ASSISTER);
        case LSCSpecialAssisterJoin:
            return isJoin(FIGHT_ROLE_TYPE_ASSISTER, p1);
        case LSCPetJoin:
            return isJoin(FIGHT_ROLE_TYPE_PET);
        case LSCSpecialPetJoin:
            return isJoin(FIGHT_ROLE_TYPE_PET, p1);
        case LSCAssisterJoinAndNotDead:
            return isJoinAndNotDead(FIGHT_ROLE_TYPE_ASSISTER);
        case LSCPetJoinAndNotDead:
            return isJoinAndNotDead(FIGHT_ROLE_TYPE_PET);
        case LSCUseSpecialSkill:
            return isUseSkill(p1);
        case LSCUseSpecialSkillSeveral:
            return reaches(getSkillUsedCount(p1), p2);
        case LSCUseSpecialSkillKillSpecialMonster:
            return isUseSkillKillMonster(p1, p2);
        case LSCCatchSeveralPet:
            return reaches(getArrestedPetCount(), p1);
        case LSCCatchSpecialPetSevaral:
            return reaches(getArrestedPetCount(p1), p2);
        case LSCStealSeveralItem:
            return reaches(getStealItemCount(), p1);
        case LSCStealSpecialItemSeveral:
            return reaches(getStealItemCount(p1), p2);
        case LSCHeroNotDeadAndNoRelive:
            return isJoinAndNotDead(FIGHT_ROLE_TYPE_HERO);
        case LSCCollection:
            // The goal comes from the level's own total, not from the condition. A total of 0
            // counts as met.
            return reaches(m_collectedCount, m_collectTotal);
        case LSCStoryComplete: {
            const StoryManager* story = StoryManager::getInstance();
            // Without a story manager the condition counts as not met.
            return story && story->isComplete(p1);
        }
        default:
            return false;
    }
}

// Must take each number from the same place as levelStarConditionTest, or the shown goal and the
// awarded star would disagree. The team and collection goals come from the totals found by reset,
// the others from the condition's parameters.
int LevelInfo::getStarConditionNeedCount(int index) const {
    if (!m_row || index < 0 || index >= LevelDbInfo::kStarConditionCount)
        return 0;
    const StarCondition& condition = m_row->starConditions[index];
    switch (condition.type) {
        case LSCKillAllMonster:
            return m_totalTeamCount;
        case LSCUseSpecialSkillSeveral:
        case LSCCatchSpecialPetSevaral:
        case LSCStealSpecialItemSeveral:
            return static_cast<int>(condition.param2);
        case LSCCatchSeveralPet:
        case LSCStealSeveralItem:
            return static_cast<int>(condition.param1);
        case LSCCollection:
            return static_cast<int>(m_collectTotal);
        default:
            return 0;
    }
}

// Counterpart of getStarConditionNeedCount, covering the same kinds. The count is not capped at
// the need: five catches against a need of three give 5.
int LevelInfo::getStarConditionFinishCount(LevelStarCondition kind, unsigned param1) const {
    switch (kind) {
        case LSCKillAllMonster:
            return getClearedMonsterTeamCount();
        case LSCUseSpecialSkillSeveral:
            return getSkillUsedCount(param1);
        case LSCCatchSeveralPet:
            return getArrestedPetCount();
        case LSCCatchSpecialPetSevaral:
            return getArrestedPetCount(param1);
        case LSCStealSeveralItem:
            return getStealItemCount();
        case LSCStealSpecialItemSeveral:
            return getStealItemCount(param1);
        case LSCCollection:
            return m_collectedCount;
        default:
            return 0;
    }
}
