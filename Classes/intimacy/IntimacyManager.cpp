/*
 * Keeps the points and the last finished mission of three companions and works out their level,
 * next mission and lines from table rows read once. The constructor loads the tables, sets the
 * role ids and then restores the save; doSave() writes the same keys. Completing a mission takes
 * two calls in order: updateIntimacyItem() for the points, then updateQuality() to hand the new
 * level's quality to the assister.
 */
#include "intimacy/IntimacyManager.h"

#include "BItemBox.h"
#include "HeroDataCenter.h"
#include "LockUiManager.h"
#include "RoleDb.h"
#include "StoryManager.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "save/SaveFile.h"

namespace {

IntimacyManager* g_instance = nullptr;

// The save names of roles 102, 103 and 104, in that order.
const char* const kSaveNames[] = {"siyao", "cizao", "luli"};

constexpr unsigned kSiyaoRoleId = 103;

// Level 0 without hero data keeps missions closed, since an available one needs at least level 1.
int heroLevel() {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getRoleInfo().getLevel() : 0;
}

}  // namespace

IntimacyManager* IntimacyManager::createInstance() {
    if (!g_instance)
        g_instance = new IntimacyManager();
    return g_instance;
}

IntimacyManager* IntimacyManager::getInstance() {
    return g_instance;
}

void IntimacyManager::deleteInstance() {
    delete g_instance;
    // With the pointer cleared, createInstance() can build a new manager, which reads the tables
    // and the save again.
    g_instance = nullptr;
}

// A table that cannot be read leaves its list empty, and the lookups then give empty results. The
// position in m_items ties a role id to its name in kSaveNames, so both arrays must keep the same
// order.
IntimacyManager::IntimacyManager() {
    IntimacyDb::loadIntimacyDb(m_levels);
    IntimacyMissionDb::loadIntimacyMissionDb(m_missions);
    IntimacyTalkDb::loadIntimacyDb(m_talks);
    for (size_t i = 0; i < 3; ++i)
        m_items[i].roleId = kRoleIds[i];
    doLoad();
}

IntimacyManager::IntimacyItems* IntimacyManager::itemOf(unsigned roleId) {
    for (IntimacyItems& item : m_items)
        if (item.roleId == roleId)
            return &item;
    return nullptr;
}

const IntimacyManager::IntimacyItems* IntimacyManager::itemOf(unsigned roleId) const {
    for (const IntimacyItems& item : m_items)
        if (item.roleId == roleId)
            return &item;
    return nullptr;
}

unsigned IntimacyManager::getCurIntimacy(unsigned roleId) const {
    const IntimacyItems* item = itemOf(roleId);
    return item ? item->intimacy : 0;
}

void IntimacyManager::getCurInitmacyLevelDbInfo(IntimacyDbInfo& row, unsigned roleId) const {
    getCurInitmacyLevelDbInfoByIntimacy(row, static_cast<int>(getCurIntimacy(roleId)));
}

void IntimacyManager::getCurInitmacyLevelDbInfoByIntimacy(IntimacyDbInfo& row, int points) const {
    if (m_levels.empty()) {
        row = IntimacyDbInfo();
        return;
    }
    // The rows must rise in "intimacy" for the first match to be the right one. With rows ending
    // at 100, 300 and 600, 99 points give the first row, 100 already the second, and 600 or more
    // the last.
    for (const IntimacyDbInfo& level : m_levels)
        if (level.intimacy > points) {
            row = level;
            return;
        }
    row = m_levels.back();
}

std::string IntimacyManager::getCurIntimacyName(unsigned roleId) const {
    IntimacyDbInfo row;
    getCurInitmacyLevelDbInfo(row, roleId);
    return row.intimacyName;
}

int IntimacyManager::getIntimacyByLevel(unsigned level) const {
    IntimacyDbInfo row;
    return getIntimacyDbInfoByLevel(level, row) ? row.intimacy : 0;
}

bool IntimacyManager::getIntimacyDbInfoByLevel(unsigned level, IntimacyDbInfo& row) const {
    for (const IntimacyDbInfo& candidate : m_levels)
        if (candidate.level == static_cast<int>(level)) {
            row = candidate;
            return true;
        }
    return false;
}

std::string IntimacyManager::getNameById(unsigned roleId) {
    RoleDbInfo row;
    const RoleDb* roles = RoleDb::getInstance();
    if (roles && roles->loadRoleDbInfo(roleId, row))
        return row.name;
    return "";
}

// The companion's first row past finishIndex decides alone, so its rows must stand in the table in
// rising "mission_index". With mission 2 finished, mission 3 asking for level 20 and a hero of
// level 15, the result is empty; mission 4 is not tried.
void IntimacyManager::getUnFinishMission(IntimacyMissionDbInfo& mission, int roleId) const {
    mission = IntimacyMissionDbInfo();
    const IntimacyItems* item = itemOf(static_cast<unsigned>(roleId));
    if (!item)
        return;
    for (const IntimacyMissionDbInfo& row : m_missions) {
        if (row.npcId != static_cast<unsigned>(roleId) || row.missionIndex <= static_cast<int>(item->finishIndex))
            continue;
        if (row.level >= 1 && heroLevel() >= row.level)
            mission = row;
        return;
    }
}

bool IntimacyManager::hasUnFinishMission(unsigned roleId) const {
    // This lock is tested here and not in getUnFinishMission(), so a direct call there does not
    // take it into account.
    if (roleId == kSiyaoRoleId) {
        const LockUiManager* locks = LockUiManager::getInstance();
        if (!locks || !locks->isUiUnlocked("SiYaoAnimation"))
            return false;
    }
    IntimacyMissionDbInfo mission;
    getUnFinishMission(mission, static_cast<int>(roleId));
    return mission.level != 0;
}

bool IntimacyManager::isCurMissionCanFinish(unsigned roleId) const {
    IntimacyMissionDbInfo mission;
    getUnFinishMission(mission, static_cast<int>(roleId));
    if (mission.isEmpty())
        return false;
    const BItemBox* items = BItemBox::getInstance();
    return items && items->getItemCount(mission.missionItem) >= mission.missionItemCount;
}

// Finds the level of the last finished mission, then the first row asking for more. After a
// mission of level 10, with rows of levels 10, 10 and 20, the answer is 20. With nothing finished
// the search starts from 0.
int IntimacyManager::getNextMissionLevel(unsigned roleId) const {
    const IntimacyItems* item = itemOf(roleId);
    if (!item)
        return 0;
    int finishedLevel = 0;
    for (const IntimacyMissionDbInfo& row : m_missions)
        if (row.npcId == roleId && row.missionIndex == static_cast<int>(item->finishIndex)) {
            finishedLevel = row.level;
            break;
        }
    for (const IntimacyMissionDbInfo& row : m_missions)
        if (row.npcId == roleId && row.level > finishedLevel)
            return row.level;
    return 0;
}

// Role 102 is the starting choice, with or without a mission. Another role replaces it when it has
// an open mission and strictly fewer points. With 80 points for 102, 50 for 103 without a mission
// and 60 for 104 with one, the answer is 104.
unsigned IntimacyManager::getMostNeedPromoteQualityAssistId() const {
    unsigned choice = kRoleIds[0];
    unsigned points = getCurIntimacy(choice);
    for (unsigned roleId : kRoleIds)
        if (hasUnFinishMission(roleId) && getCurIntimacy(roleId) < points) {
            choice = roleId;
            points = getCurIntimacy(roleId);
        }
    return choice;
}

void IntimacyManager::updateIntimacyItem(int gain, unsigned missionIndex, unsigned roleId) {
    IntimacyItems* item = itemOf(roleId);
    if (!item)
        return;
    if (gain > 0)
        item->intimacy += static_cast<unsigned>(gain);
    // A level begins where the row before it ends, so the second-to-last row's points are just
    // enough for the last level. With rows at 100, 300 and 600, the points stop at 300, which the
    // level lookup already places on the last row. The test for a negative cap keeps the cast from
    // making it a huge number.
    if (m_levels.size() >= 2) {
        const int cap = m_levels[m_levels.size() - 2].intimacy;
        if (cap >= 0 && item->intimacy > static_cast<unsigned>(cap))
            item->intimacy = static_cast<unsigned>(cap);
    }
    item->finishIndex = missionIndex;
}

// Reads the level from the current points, so it has to run after they change. Without the
// assister nothing happens.
void IntimacyManager::updateQuality(unsigned roleId) {
    const AssisterManager* assisters = AssisterManager::getInstance();
    Assister* assister = assisters ? assisters->getAssister(roleId) : nullptr;
    if (!assister)
        return;
    IntimacyDbInfo row;
    getCurInitmacyLevelDbInfo(row, roleId);
    assister->getRoleInfo().setQuality(row.quality);
}

float IntimacyManager::getQuality(unsigned roleId) {
    const AssisterManager* assisters = AssisterManager::getInstance();
    const Assister* assister = assisters ? assisters->getAssister(roleId) : nullptr;
    return assister ? assister->getRoleInfo().getQuality() : 0.0f;
}

// Rebuilds the lines from the story's present state. talkIndex is left alone so that the talk goes
// on where it was.
void IntimacyManager::udpateNpcTalk(unsigned roleId) {
    IntimacyItems* item = itemOf(roleId);
    if (!item)
        return;
    item->talks.clear();
    const StoryManager* story = StoryManager::getInstance();
    for (const IntimacyTalkDbInfo& row : m_talks)
        if (row.npcId == roleId && story && story->isComplete(row.storyId))
            item->talks.emplace_back(row.contentText);
}

std::string IntimacyManager::getNpcTalk(unsigned roleId) {
    IntimacyItems* item = itemOf(roleId);
    if (!item || item->talks.empty())
        return "";
    // The list may have been rebuilt shorter since the last call, so the cursor is checked before
    // it is used. With three lines it runs 0, 1, 2 and back to 0.
    if (item->talkIndex >= item->talks.size())
        item->talkIndex = 0;
    const std::string line = item->talks[item->talkIndex];
    item->talkIndex = (item->talkIndex + 1) % item->talks.size();
    return line;
}

bool IntimacyManager::getIntimacyItem(IntimacyItems& item, unsigned roleId) const {
    const IntimacyItems* found = itemOf(roleId);
    if (!found)
        return false;
    item = *found;
    return true;
}

void IntimacyManager::doSave(SaveFile* file) {
    if (!file)
        return;
    // The lines and the cursor are not saved; a new manager starts at the first line.
    for (size_t i = 0; i < 3; ++i) {
        file->setUintItem(SaveFile::format("Intimacy_%s_intimacy", kSaveNames[i]).c_str(), m_items[i].intimacy);
        file->setUintItem(SaveFile::format("Intimacy_%s_finish", kSaveNames[i]).c_str(), m_items[i].finishIndex);
    }
}

// Without a valid save the points and mission indices stay at 0. The keys must match those in
// doSave().
void IntimacyManager::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    for (size_t i = 0; i < 3; ++i) {
        m_items[i].intimacy = file->getUintItem(SaveFile::format("Intimacy_%s_intimacy", kSaveNames[i]).c_str());
        m_items[i].finishIndex = file->getUintItem(SaveFile::format("Intimacy_%s_finish", kSaveNames[i]).c_str());
    }
}
