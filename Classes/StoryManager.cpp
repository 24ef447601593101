/*
 * Keeps the current story step, its condition counters and its completion flag. The constructor
 * reads the whole table, picks the default or saved step and makes it current. Game events then
 * raise the counters until checkComplete() sets the flag, and gotoNextStoryId() moves on and
 * clears both. Questions about order are answered by walking m_rows from the front, so the
 * sequence of the rows is part of the logic.
 */
#include "StoryManager.h"

#include <cstdio>
#include <map>
#include <string>

#include "GameConfigDb.h"
#include "HeroDataCenter.h"
#include "UmengWrapper.h"
#include "mail/MailManager.h"
#include "save/SaveFile.h"

namespace {
StoryManager* g_instance = nullptr;
}

StoryManager* StoryManager::createInstance() {
    if (!g_instance)
        g_instance = new StoryManager();
    return g_instance;
}

StoryManager* StoryManager::getInstance() {
    return g_instance;
}

void StoryManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

namespace {
const char* const kStoryIdKey = "StoryId";
const char* const kConditionsKey = "StoryConditions";
const char* const kCompleteKey = "StoryComplete";
}  // namespace

StoryManager::StoryManager() {
    // The rows must be loaded before updateCurrentStoryDbInfo() searches them. The default step is
    // set before doLoad(), which replaces it only when there is a valid save file.
    StoryDb::loadStoryDbInfos(m_rows);
    m_loadedStoryId = GameConfigDb::getUintValue("DefaultStoryId");
    doLoad();
    // Whatever the loaded counters say, only the saved flag completes the step: a slot saved before the flag
    // existed waits for the next matching event.
    updateCurrentStoryDbInfo(m_loadedStoryId);
}

void StoryManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    m_loadedStoryId = file->getUintItem(kStoryIdKey);
    // Slots of version 1.3 ended the story on a step that later versions moved.
    if (file->getVersion() == "1.3" && m_loadedStoryId == 88888)
        m_loadedStoryId = 404050101;
    std::vector<unsigned> counters = SaveFile::splitUnitValue(file->getStringItem(kConditionsKey).c_str());
    // Counters the save lacks become 0 and surplus ones are ignored.
    for (int i = 0; i < StoryDbInfo::kConditionCount; ++i)
        m_progress[i] = i < static_cast<int>(counters.size()) ? static_cast<int>(counters[i]) : 0;
    m_complete = file->getUintItem(kCompleteKey) == 1;
}

void StoryManager::doSave(SaveFile* file) {
    // The id comes from m_current, since m_loadedStoryId changes only on loading and does not
    // follow the player's progress.
    file->setUintItem(kStoryIdKey, m_current.id);
    std::vector<unsigned> counters;
    for (int p : m_progress)
        counters.push_back(static_cast<unsigned>(p));
    file->setStringItem(kConditionsKey, SaveFile::combineUintValues(counters));
    file->setUintItem(kCompleteKey, m_complete ? 1 : 0);
}

int StoryManager::indexOf(unsigned storyId) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == storyId)
            return static_cast<int>(i);
    return -1;
}

void StoryManager::updateCurrentStoryDbInfo(unsigned storyId) {
    // Resetting first means that an id the table lacks leaves an all-zero step, not the previous
    // one.
    m_current = StoryDbInfo();
    int i = indexOf(storyId);
    if (i >= 0)
        m_current = m_rows[i];
}

const StoryDbInfo& StoryManager::getDbInfo(unsigned storyId) const {
    int i = indexOf(storyId);
    // The fallback is a reference to m_current itself, so what it shows changes when the story
    // moves to another step.
    return i >= 0 ? m_rows[i] : m_current;
}

int StoryManager::getConditionProgress(int index) const {
    if (index < 0 || index >= StoryDbInfo::kConditionCount)
        return 0;
    return m_progress[index];
}

void StoryManager::onGameEventNotify(int type, int value, int amount) {
    for (int i = 0; i < StoryDbInfo::kConditionCount; ++i) {
        const StoryConditionInfo& c = m_current.conditions[i];
        // An empty condition (type 0) listens to nothing.
        if (c.eventType == 0 || c.eventType != type || c.value != value)
            continue;
        // The counter is not capped at the required count, so getDescription() can show a figure
        // such as 5/3.
        m_progress[i] += amount;
        checkComplete();
        return;
    }
}

// Works the flag out afresh from all slots. Counts of 3, 1 and 0 with progress 3, 0 and 0 give
// false; progress 3, 1 and 0 gives true. Empty slots have count 0 and so never hold the step back.
void StoryManager::checkComplete() {
    m_complete = true;
    for (int i = 0; i < StoryDbInfo::kConditionCount; ++i)
        if (m_progress[i] < m_current.conditions[i].count)
            m_complete = false;
}

bool StoryManager::isComplete(unsigned storyId) const {
    if (storyId == 0)
        return true;
    // Walking in story order, the step is complete when it comes before the current one.
    for (const auto& row : m_rows) {
        // The current step is tested first, so it does not count as complete itself. With rows 10,
        // 30, 20 and current step 30, step 10 is complete but 20 is not, although its id is
        // smaller.
        if (row.id == m_current.id)
            return false;
        if (row.id == storyId)
            return true;
    }
    return false;
}

bool StoryManager::isRunningOrComplete(unsigned storyId) const {
    if (storyId == 0)
        return true;
    for (const auto& row : m_rows) {
        // Here the asked step is tested before the current one, the reverse of isComplete(), which
        // makes the current step itself give true.
        if (row.id == storyId)
            return true;
        if (row.id == m_current.id)
            return false;
    }
    return false;
}

int StoryManager::compareStoryId(unsigned first, unsigned second) const {
    if (first == 0)
        return -1;
    if (second == 0)
        return 1;
    if (first == second)
        return 0;
    // Whichever id turns up first in the table is the earlier one: with rows 10, 30, 20, comparing
    // 20 with 30 gives 1. An id the table lacks therefore sorts after one it has.
    for (const auto& row : m_rows) {
        if (row.id == first)
            return -1;
        if (row.id == second)
            return 1;
    }
    return 0;
}

std::string StoryManager::getHintKivi(int mapId) const {
    // Unused slots also have map id 0, so the name check keeps them from matching a search for map
    // 0. The fallback below recurses only once, as it asks for map 0.
    for (const auto& h : m_current.hints)
        if (h.mapId == mapId && h.kiviName[0])
            return h.kiviName;
    return mapId != 0 ? getHintKivi(0) : std::string();
}

std::string StoryManager::getDescription() const {
    std::string text = m_current.description;
    text += "\n";
    for (int i = 0; i < StoryDbInfo::kConditionCount; ++i) {
        const StoryConditionInfo& c = m_current.conditions[i];
        if (!c.text[0])
            continue;
        char line[256];
        std::snprintf(line, sizeof line, "\n%s  %d/%d", c.text, m_progress[i], c.count);
        text += line;
    }
    return text;
}

int StoryManager::getStoryChapterId(unsigned storyId) const {
    const int i = indexOf(storyId);
    return i >= 0 ? m_rows[static_cast<size_t>(i)].chapterId : 0;
}

int StoryManager::getStoryTaskCountByChapter(int chapterId, unsigned storyId) const {
    int count = 0;
    // Counting stops at the step, which is not included. A step the table lacks never stops it, so
    // the whole chapter is counted.
    for (const auto& row : m_rows) {
        if (row.id == storyId)
            break;
        if (row.chapterId == chapterId)
            ++count;
    }
    return count;
}

int StoryManager::getNextBattleLevelId() const {
    // With level ids 0, 4, 0, 7 and the third row current, level 4 is passed over because the
    // current step is not reached yet, and 7 is returned.
    bool reached = false;
    for (const auto& row : m_rows) {
        if (row.levelId == -1)
            return 0;
        reached = reached || row.id == m_current.id;
        if (reached && row.levelId != 0)
            return row.levelId;
    }
    return 0;
}

// Unlike gotoNextStoryId(), this sends neither the analytics event nor the mail.
void StoryManager::setStoryIdDirectly(unsigned storyId) {
    updateCurrentStoryDbInfo(storyId);
    for (int& p : m_progress)
        p = 0;
    m_complete = false;
}

unsigned StoryManager::gotoNextStoryId() {
    // The event and the mail need the finished step's fields, so they come before the load below,
    // which clears m_current even when no next row is found.
    const unsigned next = static_cast<unsigned>(m_current.nextId);
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    std::map<std::string, std::string> values = {
        {"level", std::to_string(hero ? hero->getRoleInfo().getLevel() : 1)},
        {"storyId", std::to_string(m_current.nextId)},
    };
    UmengWrapper::event("story", &values);
    if (m_current.mailId != 0) {
        if (MailManager* mails = MailManager::getInstance())
            mails->addMail(m_current.mailId);
    }
    StoryDb::loadStoryDbInfo(next, m_current);
    for (int& p : m_progress)
        p = 0;
    m_complete = false;
    return m_current.id;
}
