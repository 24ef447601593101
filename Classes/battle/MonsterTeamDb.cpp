/*
 * Keeps the monster_team table in memory and works out from it what a battle pays and where an
 * item can be won. A battle's row is found by map and index; its coins and experience are summed
 * from the monsters in MonsterAiDb, and its items are rolled cell by cell. MonsterAiDb must
 * therefore exist when awards are worked out, or coins and experience stay 0.
 */
#include "battle/MonsterTeamDb.h"

#include <algorithm>
#include <cstdio>

#include "Db3Reader.h"
#include "Helper.h"
#include "StoryManager.h"
#include "base/Log.h"
#include "battle/MonsterAiDb.h"
#include "save/SaveFile.h"

namespace {

MonsterTeamDb* g_instance = nullptr;

// A roll in [0, 100) from the game's generator, in single precision as the device draws it.
float rollPercent() {
    return Helper::randomUniform() * 100.0f;
}

unsigned currentStoryId() {
    const StoryManager* story = StoryManager::getInstance();
    // Without a story manager the story is 0, which leaves only awards tied to no story.
    return story ? story->getCurrentStoryId() : 0;
}

}  // namespace

MonsterTeamDb* MonsterTeamDb::createInstance() {
    if (!g_instance)
        g_instance = new MonsterTeamDb();
    return g_instance;
}

MonsterTeamDb* MonsterTeamDb::getInstance() {
    return g_instance;
}

void MonsterTeamDb::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// The parts are chance, item, count and story: "25#301#2#0" is a 25 percent chance of two of item
// 301 in any story.
MonsterTeamAwardInfo MonsterTeamDb::parseAward(const std::string& cell) {
    MonsterTeamAwardInfo award;
    const std::vector<std::string> parts = SaveFile::splitStringValue(cell.c_str());
    // A part that is absent reads as 0, so a short or empty cell is valid and a missing story
    // means no condition.
    auto number = [&parts](size_t i) { return i < parts.size() ? Db3Reader::toInt(parts[i]) : 0; };
    award.chance = number(0);
    award.itemId = static_cast<unsigned>(number(1));
    award.count = number(2);
    award.storyId = static_cast<unsigned>(number(3));
    return award;
}

MonsterTeamDb::MonsterTeamDb() {
    std::vector<Db3Reader::Row> rows;
    Db3Reader::loadDatas("data.db", "select * from monster_team", rows);
    m_rows.reserve(rows.size());
    char column[16];
    for (const auto& r : rows) {
        MonsterTeamDbInfo info;
        info.levelId = Db3Reader::getUint(r, "level_id");
        info.mapId = Db3Reader::getUint(r, "map_id");
        info.mapIndex = Db3Reader::getInt(r, "map_index");
        info.roleId = Db3Reader::getUint(r, "role_id");
        info.needStory = Db3Reader::getInt(r, "need_story") != 0;
        info.bossTeam = Db3Reader::getInt(r, "boss_team") != 0;
        info.ignoreResult = Db3Reader::getInt(r, "ignoreResult") != 0;
        for (int i = 0; i < MonsterTeamDbInfo::kMonsterCount; ++i) {
            std::snprintf(column, sizeof column, "monster_%d", i + 1);
            info.monsters[i] = Db3Reader::getUint(r, column);
        }
        for (int i = 0; i < MonsterTeamDbInfo::kAwardCount; ++i) {
            std::snprintf(column, sizeof column, "award_%d", i + 1);
            info.awards[i] = parseAward(Db3Reader::getString(r, column));
        }
        m_rows.push_back(info);
    }
}

bool MonsterTeamDb::loadDbInfo(unsigned mapId, int mapIndex, MonsterTeamDbInfo& out) const {
    for (const auto& row : m_rows) {
        if (row.mapId == mapId && row.mapIndex == mapIndex) {
            out = row;
            return true;
        }
    }
    // Reset on a miss, so the caller never keeps an earlier battle's row.
    out = MonsterTeamDbInfo();
    ox::logError("MonsterTeamDb: no monster_team row for map %u index %d", mapId, mapIndex);
    return false;
}

// Adds to the list without clearing it.
void MonsterTeamDb::loadDbInfos(unsigned levelId, std::vector<MonsterTeamDbInfo>& out) const {
    for (const auto& row : m_rows)
        if (row.levelId == levelId)
            out.push_back(row);
}

void MonsterTeamDb::getBattleAward(const MonsterTeamDbInfo& row, BattleAwardInfo& out) const {
    out = BattleAwardInfo();
    // Map 1203 with index 2 gives 12032. Keys stay distinct only while the index is below 10.
    out.key = row.mapId * 10 + static_cast<unsigned>(row.mapIndex);
    const MonsterAiDb* monsters = MonsterAiDb::getInstance();
    for (unsigned id : row.monsters) {
        if (id == 0)
            continue;
        // Listed even if the monster table has no row for it; it then adds no coins or experience.
        // A monster standing twice in the row is paid twice.
        out.monsterIds.push_back(id);
        if (const MonsterAiDbInfo* monster = monsters ? monsters->loadDbInfo(id) : nullptr) {
            out.coin += monster->coin;
            out.exp += monster->exp;
        }
    }
    const unsigned storyId = currentStoryId();
    for (const auto& award : row.awards) {
        // Rolled before the conditions are looked at, so every battle draws the same number of
        // random values, empty cells included.
        const float r = rollPercent();
        // The comparison is strict: chance 25 wins with 24.9 but not with 25, and chance 0 never
        // wins.
        if (r < static_cast<float>(award.chance) && (award.storyId == 0 || award.storyId == storyId)) {
            out.itemIds.push_back(award.itemId);
            out.itemCounts.push_back(award.count);
        }
    }
}

bool MonsterTeamDb::getBattleAward(unsigned mapId, int mapIndex, BattleAwardInfo& out) const {
    MonsterTeamDbInfo row;
    if (!loadDbInfo(mapId, mapIndex, row)) {
        out = BattleAwardInfo();
        return false;
    }
    getBattleAward(row, out);
    return true;
}

void MonsterTeamDb::getAwardItemLevels(unsigned itemId,
                                       std::vector<std::pair<unsigned, unsigned>>& out) const {
    if (itemId == 0)
        return;  // the id of every empty award cell
    for (const auto& row : m_rows) {
        if (row.levelId == 0)
            continue;
        // Only awards open in every story count; how small the chance is makes no difference.
        const bool gives = std::any_of(std::begin(row.awards), std::end(row.awards), [itemId](const auto& a) {
            return a.itemId == itemId && a.storyId == 0;
        });
        if (!gives)
            continue;
        // Each level is listed once, with the map of its first matching row. Entries already in
        // the caller's list count too.
        const bool listed =
            std::any_of(out.begin(), out.end(), [&row](const auto& e) { return e.first == row.levelId; });
        if (!listed)
            out.emplace_back(row.levelId, row.mapId);
    }
}

bool MonsterTeamDb::canGetItemInLevel(unsigned levelId, unsigned itemId) const {
    if (itemId == 0)
        return false;
    for (const auto& row : m_rows) {
        if (row.levelId != levelId)
            continue;
        // The same rule as in getAwardItemLevels: an award tied to a story is not counted.
        for (const auto& a : row.awards)
            if (a.itemId == itemId && a.storyId == 0)
                return true;
    }
    return false;
}
