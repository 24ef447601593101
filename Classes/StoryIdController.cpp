/*
 * Decides from the story's progress whether a map object shows. Properties become entries sorted
 * by StoryManager's order, and the query scans them from the latest step back.
 */
#include "StoryIdController.h"

#include <cstdlib>

#include "StoryManager.h"
#include "tmx/TmxValue.h"

void StoryIdController::initStoryIdController(const Properties& properties) {
    for (const auto& [key, value] : properties) {
        // A bare "Story-" has no digits and is skipped; "Story-404" gives step 404.
        if (key.find("Story-") == std::string::npos || key.size() <= 6)
            continue;
        const unsigned storyId = static_cast<unsigned>(std::strtoul(key.c_str() + 6, nullptr, 10));
        addDataInfo(storyId, ox::TmxValue::toBool(value));
    }
}

void StoryIdController::addDataInfo(unsigned storyId, bool flag) {
    StoryManager* story = StoryManager::getInstance();
    auto it = m_entries.begin();
    // An equal step compares as 0 and is passed over, so a duplicate lands behind the earlier
    // entry and wins in the backward scan.
    for (; story && it != m_entries.end(); ++it) {
        if (story->compareStoryId(storyId, it->first) == -1)
            break;
    }
    if (!story)
        it = m_entries.end();
    m_entries.insert(it, {storyId, flag});
}

bool StoryIdController::getStoryIdControllerFlag() const {
    StoryManager* story = StoryManager::getInstance();
    if (!story)
        return true;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (story->isRunningOrComplete(it->first))
            return it->second;
    }
    return true;
}
