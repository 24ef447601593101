/*
 * Builds one stage per table row, lays the saved state over it and re-rolls all stages when the
 * internet day changes. The constructor does the first two in that order, so the database and the
 * save slot should be ready before createInstance(). update() compares the internet time with
 * m_lastDayTime, the day anchor, which is saved along with the stages. doSave() and doLoad()
 * mirror each other: key names, byte packing and the order of values must be changed in both
 * together.
 */
#include "scenery/SceneryManager.h"

#include <ctime>
#include <string>

#include "BItemBox.h"
#include "BItemDb.h"
#include "Db3Reader.h"
#include "Helper.h"
#include "base/Log.h"
#include "save/SaveFile.h"

namespace {

// Created and destroyed only on request: getInstance() returns null before createInstance() and
// after deleteInstance().
SceneryManager* g_instance = nullptr;

// Fills the level into a key with a single %d: "scenery_bee_row_%d" for level 12 gives
// "scenery_bee_row_12". The column keys carry two numbers and call SaveFile::format directly.
std::string key(const char* format, int levelId) {
    return SaveFile::format(format, levelId);
}

// A column's kinds, one byte per row, the lowest row in the lowest byte: rows 0-3, 4-7 and 8-10.
std::vector<unsigned> packColumn(const SceneryStageInfo& stage, int column) {
    std::vector<unsigned> packed(3, 0);
    for (int row = 0; row < SceneryStageInfo::kRows; ++row) {
        const unsigned kind = static_cast<unsigned>(stage.getSceneryItemInfo(column, row)->kind);
        // Kind 2 in row 9 goes into word 9 / 4 = 2, shifted by 8 x (9 % 4) = 8 bits, which adds
        // 0x200. The mask keeps a kind from spilling into the next row's byte.
        packed[static_cast<size_t>(row / 4)] |= (kind & 0xffu) << (8 * (row % 4));
    }
    return packed;
}

// Turns a saved byte above SCENERY_ITEM_REWARD into an empty cell instead of an enum value the
// game does not know. A kind added after that one would load as empty until this bound moves with
// it.
SceneryItemType kindOf(unsigned value) {
    return value <= SCENERY_ITEM_REWARD ? static_cast<SceneryItemType>(value) : SCENERY_ITEM_EMPTY;
}

}  // namespace

SceneryManager* SceneryManager::createInstance() {
    if (!g_instance)
        g_instance = new SceneryManager();
    return g_instance;
}

SceneryManager* SceneryManager::getInstance() {
    return g_instance;
}

// Frees the stages too, so pointers from getSceneryStageInfo() end here. Nothing is saved on the
// way.
void SceneryManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

SceneryManager::SceneryManager() {
    initialize();
}

// Appends to rows without clearing them. Item and count belong together by index: item2 is the
// item of slot 2 and count2 the number to find.
bool SceneryManager::loadSceneryDb(std::vector<SceneryDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from scenery", cells)) {
        ox::logError("SceneryManager: table \"scenery\" of \"data.db\" cannot be read; no scenery stages");
        return false;
    }
    for (const Db3Reader::Row& r : cells) {
        SceneryDbInfo row;
        row.levelId = Db3Reader::getInt(r, "levelId");
        Db3Reader::copyText(row.title, Db3Reader::getString(r, "title"));
        for (int i = 0; i < SceneryDbInfo::kItemCount; ++i) {
            row.items[i] = Db3Reader::getInt(r, ("item" + std::to_string(i)).c_str());
            row.counts[i] = Db3Reader::getInt(r, ("count" + std::to_string(i)).c_str());
        }
        rows.push_back(row);
    }
    return true;
}

void SceneryManager::initialize() {
    loadSceneryDb(m_rows);
    // The stages are held by unique_ptr, so their addresses stay the same while the vector grows.
    // If the table could not be read there are no rows, and every stage lookup returns null.
    for (const SceneryDbInfo& row : m_rows)
        m_stages.push_back(std::make_unique<SceneryStageInfo>(row));
    const SaveFile* file = SaveFile::getInstance();
    if (file && file->isValid())
        doLoad();
}

// The manager keeps ownership; callers such as the grid scene hold the plain pointer for as long
// as they are open.
SceneryStageInfo* SceneryManager::getSceneryStageInfo(int levelId) {
    for (const auto& stage : m_stages)
        if (stage->getLevelId() == levelId)
            return stage.get();
    return nullptr;
}

bool SceneryManager::getSceneryItemDbInfo(SceneryDbInfo& row) const {
    for (const SceneryDbInfo& candidate : m_rows)
        if (candidate.levelId == row.levelId) {
            row = candidate;
            return true;
        }
    return false;
}

int SceneryManager::getFreshTime() {
    return getFreshTime(Helper::getInternetTime());
}

int SceneryManager::getFreshTime(unsigned internetTime) {
    const tm local = Helper::getLocalTime(internetTime);
    // At 21:30:15 this is 86400 - 75600 - 1800 - 15 = 8985 seconds. Exactly at midnight it gives
    // the full 86400, not 0.
    return 86400 - local.tm_hour * 3600 - local.tm_min * 60 - local.tm_sec;
}

// Without a saved anchor the first known internet time becomes the anchor, so a new player's grid
// is not re-rolled at once. The check itself runs when more than a second has added up.
void SceneryManager::update(float dt) {
    if (m_lastDayTime == 0)
        m_lastDayTime = Helper::getInternetTime();
    m_elapsed += dt;
    if (!(m_elapsed > 1.0f) || m_lastDayTime == 0)
        return;
    m_elapsed = 0;
    // A day anchor loaded from the slot waits for the internet time: compared with no time at all, every
    // start would count as a new day.
    const unsigned now = Helper::getInternetTime();
    if (now == 0)
        return;
    if (!Helper::isInSameDay(now, m_lastDayTime)) {
        m_lastDayTime = now;
        for (const auto& stage : m_stages) {
            // The argument true marks the daily re-roll; the paid one in
            // KivSceneryScene::onSceneryReseted() passes false. The flag set next tells an open
            // grid that its stage has changed.
            stage->reSetStageInfo(true);
            stage->setNeedFreshScenery(true);
        }
    }
    // Lets the anchor follow the clock by one second per completed check, after the comparison.
    // doSave() falls back on it when the internet time is unknown.
    ++m_lastDayTime;
}

// Also true when there are no stages at all.
bool SceneryManager::isAllSceneryFinish() const {
    for (const auto& stage : m_stages)
        if (!stage->isAllSceneryFinish())
            return false;
    return true;
}

// Like getItemInScenery(), this appends to levels without clearing it. Item 0 is an unused slot
// and is skipped before its type is looked up.
void SceneryManager::getContainJewelLevels(std::vector<int>& levels) const {
    for (const SceneryDbInfo& row : m_rows)
        for (int item : row.items)
            if (item != 0 && BItemBox::getItemTypeById(static_cast<unsigned>(item)) == BITEM_TYPE_JEWEL)
                levels.push_back(row.levelId);
}

void SceneryManager::getItemInScenery(std::vector<int>& levels, int itemId) const {
    for (const auto& stage : m_stages)
        if (stage->isItemInScenery(itemId))
            levels.push_back(stage->getLevelId());
}

void SceneryManager::doSave(SaveFile* file) {
    if (!file)
        return;
    for (const auto& stage : m_stages) {
        const int level = stage->getLevelId();
        std::vector<unsigned> found;
        for (int i = 0; i < SceneryDbInfo::kItemCount; ++i)
            found.push_back(static_cast<unsigned>(stage->getCurInfoCount(i)));
        file->setStringItem(key("scenery_rewards_%d", level).c_str(), SaveFile::combineUintValues(found));
        // A flat list of column, row and item for each cell that holds an item: item 50 in column
        // 2, row 9 adds 2, 9, 50.
        std::vector<unsigned> rewards;
        for (int column = 0; column < SceneryStageInfo::kColumns; ++column) {
            file->setStringItem(SaveFile::format("scenery_item_position_column_%d_%d", column, level).c_str(),
                                SaveFile::combineUintValues(packColumn(*stage, column)));
            for (int row = 0; row < SceneryStageInfo::kRows; ++row) {
                const SceneryItemInfo* cell = stage->getSceneryItemInfo(column, row);
                if (cell->itemId == 0)
                    continue;
                rewards.push_back(static_cast<unsigned>(column));
                rewards.push_back(static_cast<unsigned>(row));
                rewards.push_back(static_cast<unsigned>(cell->itemId));
            }
        }
        file->setStringItem(key("scenery_reward_%d", level).c_str(), SaveFile::combineUintValues(rewards));
        file->setUintItem(key("scenery_cur_rush_reward_%d", level).c_str(),
                          static_cast<unsigned>(stage->getCurRushReward()));
        // Despite the key's name the value is the current move count; whether the free moves are
        // there is saved under the next key.
        file->setUintItem(key("scenery_free_count_%d", level).c_str(),
                          static_cast<unsigned>(stage->getCurMoveCount()));
        file->setUintItem(key("scenery_has_free_count_%d", level).c_str(), stage->hasFreeMoveCount() ? 1u : 0u);
        file->setUintItem(key("scenery_bee_column_%d", level).c_str(),
                          static_cast<unsigned>(stage->getBeeColumn()));
        file->setUintItem(key("scenery_bee_row_%d", level).c_str(), static_cast<unsigned>(stage->getBeeRow()));
        file->setUintItem(key("scenery_max_rush_reward_%d", level).c_str(),
                          static_cast<unsigned>(stage->getMaxRushReward()));
        file->setUintItem(key("scenery_bee_cost_type_%d", level).c_str(),
                          static_cast<unsigned>(stage->getBeeCostTpye()));
    }
    // Without the internet time the day anchor is kept as it is, so the next start still knows its day.
    const unsigned now = Helper::getInternetTime();
    file->setUintItem("scenery_last_login_time", now != 0 ? now : m_lastDayTime);
}

void SceneryManager::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    for (const auto& stage : m_stages) {
        const int level = stage->getLevelId();
        // A stage the slot has no grid for (a row added after the save) keeps its fresh grid.
        const std::string firstColumn = SaveFile::format("scenery_item_position_column_%d_%d", 0, level);
        // packColumn() gives three words for each column, so fewer in column 0 means that no grid
        // was saved for this stage.
        if (SaveFile::splitUnitValue(file->getStringItem(firstColumn.c_str()).c_str()).size() < 3) {
            ox::logError("SceneryManager: save item \"%s\" missing; stage %d starts afresh", firstColumn.c_str(),
                         level);
            continue;
        }
        const std::vector<unsigned> found =
            SaveFile::splitUnitValue(file->getStringItem(key("scenery_rewards_%d", level).c_str()).c_str());
        // A list shorter than the slots is ignored as a whole, and the counts stay as the stage
        // was built.
        if (found.size() >= SceneryDbInfo::kItemCount)
            for (int i = 0; i < SceneryDbInfo::kItemCount; ++i)
                stage->setCurInfoCount(i, static_cast<int>(found[static_cast<size_t>(i)]));
        for (int column = 0; column < SceneryStageInfo::kColumns; ++column) {
            std::vector<unsigned> packed = SaveFile::splitUnitValue(
                file->getStringItem(SaveFile::format("scenery_item_position_column_%d_%d", column, level).c_str())
                    .c_str());
            // Keeps the index row / 4, which reaches 2, inside the vector when a column is missing
            // or short; the rows filled in this way read as kind 0.
            packed.resize(3, 0);
            for (int row = 0; row < SceneryStageInfo::kRows; ++row) {
                SceneryItemInfo cell;
                cell.column = column;
                cell.row = row;
                // Undoes packColumn(): row 9 is read from word 2, shifted down by 8 bits. The item
                // id is not part of the packing and comes from the list below.
                cell.kind = kindOf((packed[static_cast<size_t>(row / 4)] >> (8 * (row % 4))) & 0xffu);
                stage->setSceneryItem(cell);
            }
        }
        const std::vector<unsigned> rewards =
            SaveFile::splitUnitValue(file->getStringItem(key("scenery_reward_%d", level).c_str()).c_str());
        // The bound i + 2 drops an incomplete group at the end: of 7 values the groups at 0 and 3
        // are read and the seventh is ignored.
        for (size_t i = 0; i + 2 < rewards.size(); i += 3)
            stage->setSceneryItemRewardId(static_cast<int>(rewards[i]), static_cast<int>(rewards[i + 1]),
                                          static_cast<int>(rewards[i + 2]));
        stage->setCurRushReward(static_cast<int>(file->getUintItem(key("scenery_cur_rush_reward_%d", level).c_str())));
        stage->addCurMoveCount(static_cast<int>(file->getUintItem(key("scenery_free_count_%d", level).c_str())));
        stage->setHasFreeMoveCount(file->getUintItem(key("scenery_has_free_count_%d", level).c_str()) != 0);
        const unsigned column = file->getUintItem(key("scenery_bee_column_%d", level).c_str());
        const unsigned row = file->getUintItem(key("scenery_bee_row_%d", level).c_str());
        // Comparing unsigned values covers negatives as well: a column of -1 is cast to 4294967295
        // by doSave() and fails this test.
        if (column < SceneryStageInfo::kColumns && row < SceneryStageInfo::kRows) {
            stage->setBeePosition(static_cast<int>(column), static_cast<int>(row));
        } else {
            ox::logError("SceneryManager: save items \"scenery_bee_column_%d\", \"scenery_bee_row_%d\" (%u, %u) "
                         "outside the grid; the bee is placed anew",
                         level, level, column, row);
            stage->randomBeePosition();
        }
        stage->setMaxRushReward(static_cast<int>(file->getUintItem(key("scenery_max_rush_reward_%d", level).c_str())));
        stage->setBeeCostType(static_cast<int>(file->getUintItem(key("scenery_bee_cost_type_%d", level).c_str())));
        // Comes last because it reveals the cells around the bee, which needs both the grid and
        // the bee's position in place.
        stage->showRewards();
    }
    // If this time lies on an earlier day, the first check in update() with a known internet time
    // re-rolls the stages just loaded.
    m_lastDayTime = file->getUintItem("scenery_last_login_time");
}
