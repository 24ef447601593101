#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/LevelDb.h"
#include "level/LevelStory.h"

// The story chapters: their order and unlocks, and the texts of the star conditions. Owns the common and the
// elite LevelStory, each made on its first request. Not saved itself; lives as long as the game scene.
class LevelManager final {
public:
    static LevelManager* createInstance();
    static LevelManager* getInstance();
    static void deleteInstance();

    LevelStory* getCommonLevelStory();
    LevelStory* getEliteLevelStory();

    // Common levels of the chapter.
    int getSectionCountByChapterId(unsigned chapterId) const;
    // Every common level of the chapter is cleared; a chapter without levels is.
    bool isCommonChapterComplete(unsigned chapterId);
    bool isEliteChapterUnlock(unsigned chapterId) { return isCommonChapterComplete(chapterId); }
    // The first common chapter (of "chapter_award") not complete; when all are, the last common level's
    // chapter.
    unsigned getLastEnableChapterId();
    bool isCommonChapterUnlock(unsigned chapterId) { return getLastEnableChapterId() >= chapterId; }
    // The nearest common chapter id below (searched from the last level) or above (from the first) the given
    // one; kNoChapterId when there is none.
    unsigned getPreviousChapterId(unsigned chapterId) const;
    unsigned getNextChapterId(unsigned chapterId) const;

    // The kinds that count up to a number: 2, 10, 12, 13, 14, 15 and 17.
    static bool isStarConditionNeedCount(LevelStarCondition kind);
    // The player's text of a condition, from the condition's text key filled with its names and numbers and
    // cut to 127 bytes; "" for a kind without a text. Always true.
    static bool getConditionStr(const StarCondition& condition, std::string& out);

    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

private:
    LevelManager();
    ~LevelManager() = default;

    std::vector<LevelDbInfo> m_commonLevels;
    std::unique_ptr<LevelStory> m_common;
    std::unique_ptr<LevelStory> m_elite;
};
