/*
 * Answers whether a named feature is unlocked by joining two sources: the lock rows read at
 * construction and the live story progress. Names are first resolved to a story step by
 * getUnlockStoryId, and both the check and the tip work from that step. Until createInstance has
 * run, getInstance returns null.
 */
#include "LockUiManager.h"

#include <cstring>

#include "Helper.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "base/Log.h"

namespace {
LockUiManager* g_instance = nullptr;

constexpr size_t kTipSize = 256;
}  // namespace

LockUiManager* LockUiManager::createInstance() {
    if (!g_instance)
        g_instance = new LockUiManager();
    return g_instance;
}

LockUiManager* LockUiManager::getInstance() {
    return g_instance;
}

void LockUiManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

LockUiManager::LockUiManager() {
    if (!LockUiDb::loadDbInfos(m_rows))
        ox::logError("LockUiManager: table lock_ui not read, every feature is unlocked");
}

unsigned LockUiManager::getUnlockStoryId(const char* name) const {
    if (!name)
        return 0;
    // A linear scan in table order, so of duplicate names the first row decides.
    for (const LockUiDbInfo& row : m_rows)
        if (std::strcmp(row.name, name) == 0)
            return row.unlockLevel;
    return 0;
}

bool LockUiManager::isUiUnlocked(const char* name) const {
    const unsigned storyId = getUnlockStoryId(name);
    // Step 0 covers a null name, an unlisted name and a row without a lock, so a failed table read
    // locks nothing.
    if (storyId == 0)
        return true;
    StoryManager* story = StoryManager::getInstance();
    return story && story->isComplete(storyId);
}

std::string LockUiManager::getUnlockString(unsigned storyId) const {
    if (storyId == 0)
        return std::string();
    // The story manager answers an id it lacks with its current step; the tip then names no step at all.
    const char* title = "";
    StoryManager* story = StoryManager::getInstance();
    if (story) {
        const StoryDbInfo& row = story->getDbInfo(storyId);
        if (row.id == storyId)
            title = row.title;
    }
    // The translated text is itself the format string, and the title is its one argument.
    const std::string format = TextDb::getText("TipsNeedStoryId");
    char tip[kTipSize];
    formatText(tip, sizeof(tip), format.c_str(), title);
    return tip;
}

std::string LockUiManager::getUnlockString(const char* name) const {
    return getUnlockString(getUnlockStoryId(name));
}
