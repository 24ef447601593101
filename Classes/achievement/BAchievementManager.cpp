/*
 * Keeps the chains in table order and carries their state to and from the save file. The database
 * supplies the chains, each at step 1, and saved values are then laid over them. Award queries and
 * receipts work on those same entries, so a later save picks up the new step.
 */
#include "achievement/BAchievementManager.h"

#include "save/SaveFile.h"

namespace {
BAchievementManager* g_instance = nullptr;
constexpr size_t kValuesPerChain = 3;
}  // namespace

BAchievementManager* BAchievementManager::createInstance() {
    if (!g_instance)
        g_instance = new BAchievementManager();
    return g_instance;
}

BAchievementManager* BAchievementManager::getInstance() {
    return g_instance;
}

void BAchievementManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// The chains must exist before doLoad, which only updates entries and adds none.
BAchievementManager::BAchievementManager() {
    std::vector<BAchievementDbInfo> rows;
    BAchievementDb::loadAchievementDbInfo(rows);
    for (const BAchievementDbInfo& row : rows) {
        BAchievementInfo info;
        info.setDbInfo(row);
        info.setSubDbInfo(1);
        m_achievements.push_back(info);
    }
    SaveFile* file = SaveFile::getInstance();
    if (file && file->isValid())
        doLoad();
}

// Chains are matched by condition type, not position, so table rows may change order. The triple
// 3, 2, 0 puts the type 3 chain at step 2, unfinished. A type without a chain is skipped, and a
// chain without a triple stays at step 1.
void BAchievementManager::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file)
        return;
    const std::vector<unsigned> values = SaveFile::splitUnitValue(file->getStringItem(kSaveKey).c_str());
    // An incomplete triple at the end is ignored: with 7 values, only those at 0 and 3 are read.
    for (size_t i = 0; i + kValuesPerChain <= values.size(); i += kValuesPerChain) {
        for (BAchievementInfo& info : m_achievements) {
            if (static_cast<unsigned>(info.getDbInfo().conditionType) != values[i])
                continue;
            // Only the step number is saved; its target and award come from the database again.
            info.setSubDbInfo(static_cast<int>(values[i + 1]));
            info.setAllFinished(values[i + 2] != 0);
            break;
        }
    }
}

// The order of the three values must match what doLoad reads.
void BAchievementManager::doSave(SaveFile* file) {
    std::vector<unsigned> values;
    values.reserve(m_achievements.size() * kValuesPerChain);
    for (const BAchievementInfo& info : m_achievements) {
        values.push_back(static_cast<unsigned>(info.getDbInfo().conditionType));
        values.push_back(static_cast<unsigned>(info.getSubDbInfo().subId));
        values.push_back(info.isAllFinished() ? 1 : 0);
    }
    file->setStringItem(kSaveKey, SaveFile::combineUintValues(values));
}

// The pointer leads into the vector, which does not grow after construction; it is valid until
// deleteInstance.
BAchievementInfo* BAchievementManager::getAchievementInfoByIndex(int index) {
    return index >= 0 && index < getAchievementCount() ? &m_achievements[static_cast<size_t>(index)] : nullptr;
}

bool BAchievementManager::hasCanAcceptAwardAchievement() const {
    for (const BAchievementInfo& info : m_achievements)
        if (canAccept(info))
            return true;
    return false;
}

bool BAchievementManager::hasCanAcceptAwardAchievement(int index) const {
    return index >= 0 && index < getAchievementCount() && canAccept(m_achievements[static_cast<size_t>(index)]);
}

BAchievementInfo* BAchievementManager::getAchievementInfo(AchievementType type) {
    for (BAchievementInfo& info : m_achievements)
        if (info.getSubDbInfo().conditionType == type)
            return &info;
    return nullptr;
}

void BAchievementManager::doAcceptAward(AchievementType type) {
    if (BAchievementInfo* info = getAchievementInfo(type))
        info->doReceiveAwards();
}
