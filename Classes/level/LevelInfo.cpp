#include "level/LevelInfo.h"

#include "CollectionDb.h"
#include "MapLayer.h"
#include "TreasureBoxManager.h"
#include "WorldLayer.h"
#include "base/Log.h"

LevelInfo::LevelInfo() {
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
    clear();
    LevelDb* levels = LevelDb::getInstance();
    m_row = levels ? levels->loadLevelDbInfo(levelId) : nullptr;
    if (!m_row)
        ox::logError("LevelInfo: level %u has no row in \"level\"", levelId);
    if (MonsterTeamDb* teams = MonsterTeamDb::getInstance())
        teams->loadDbInfos(levelId, m_teams);
    for (const MonsterTeamDbInfo& team : m_teams) {
        if (!team.needStory && !team.ignoreResult)
            ++m_totalTeamCount;
    }
    if (!m_row)
        return;
    for (const StarCondition& condition : m_row->starConditions) {
        if (condition.type == LSCCollection) {
            m_collectItemId = condition.param1;
            break;
        }
    }
    if (CollectionDb* collections = CollectionDb::getInstance())
        m_collectTotal = collections->getTotalItemCountByLevelId(levelId, m_collectItemId);
    if (TreasureBoxManager* boxes = TreasureBoxManager::getInstance())
        m_collectedCount = boxes->getUsedTreasureBoxCount(levelId, m_collectItemId);
}

bool LevelInfo::needStory(int mapIndex) const {
    WorldLayer* world = WorldLayer::getInstance();
    MapLayer* map = world ? world->getCurrentMap() : nullptr;
    if (!map)
        return false;
    for (const MonsterTeamDbInfo& team : m_teams) {
        if (team.mapId == map->getMapId() && team.mapIndex == mapIndex)
            return team.needStory;
    }
    return false;
}

void LevelInfo::addLevelBattleResult(const LevelBattleResultInfo& result) {
    if (m_row && result.levelId == m_row->id && !needStory(result.teamIndex))
        m_results.push_back(result);
}
