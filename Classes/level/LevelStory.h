#pragma once

#include <vector>

#include "level/LevelDb.h"
#include "level/LevelFlagRecords.h"
#include "level/StoryChapterDb.h"
#include "save/Savable.h"

// The two kinds of story chapter.
enum ChapterType {
    ChapterTypeCommon = 1,  // levels of LevelTypeCommonStory
    ChapterTypeElite = 2,   // levels of LevelTypeEliteStory, replays of a finished common chapter
};

// The story levels of one chapter kind: their rows and the chapter reward rows, the star conditions met on
// each level (condition 1 is the level's clear condition), the chapter rewards received, and for the elite
// kind the last elite level opened so far. Saved in the slot under keys of its kind; made on first request,
// so it reads its keys late: until then they stay in the slot as they were.
class LevelStory final : public Savable {
public:
    using LevelStarInfo = LevelFlagRecord;
    using ChapterAwardInfo = LevelFlagRecord;

    // The stored last elite level that opens every elite level: -1, written as an unsigned number.
    static constexpr unsigned kAllEliteLevelsOpen = 0xFFFFFFFFu;

    explicit LevelStory(ChapterType type);
    ~LevelStory() override = default;

    ChapterType getChapterType() const { return m_type; }

    // --- star states
    int getLevelStar(unsigned levelId) const { return m_stars.countSet(levelId); }
    bool getConditionState(unsigned levelId, int index) const { return m_stars.getFlag(levelId, index); }
    // No save request: the screens that set flags ask for the save themselves.
    void setConditionState(unsigned levelId, int index, bool state) { m_stars.setFlag(levelId, index, state); }
    bool isLevelComplete(unsigned levelId) const { return getConditionState(levelId, 0); }
    const LevelFlagRecords& getLevelStars() const { return m_stars; }

    // --- chapter rewards; both add the chapter's record when it has none. No save request.
    bool getRewardState(unsigned chapterId, int index);
    void setRewardState(unsigned chapterId, int index);
    const LevelFlagRecords& getRewardStates() const { return m_rewards; }

    // Common: the last level whose story step is running or done and whose hero level is reached, 0 for none.
    // Elite: the stored value; while it is 0 and the first elite level's common chapter is done, that level
    // is stored first.
    unsigned getLastEnableLevelId();
    void setLastEnableEliteLevelId(unsigned levelId) { m_lastEnableEliteLevelId = levelId; }
    // Common: the level's story step is running or done and the hero's level reaches its "unlock_lv" (false,
    // logged, for a level of another model). Elite: its common chapter is done and it does not come after
    // the last elite level opened.
    bool isLevelUnlock(unsigned levelId);

    // kNoChapterId for a level of another model.
    unsigned getChapterIdByLevelId(unsigned levelId) const;
    // The row before (0 for the first or an unknown id) or after it (-1 for the last or an unknown id).
    unsigned getPreviousLevelId(unsigned levelId) const;
    int getNextLevelId(unsigned levelId) const;

    const LevelDbInfo* getLevelDbInfo(unsigned levelId) const;
    const LevelDbInfo* getLevelDbInfo(unsigned chapterId, int uiItemIndex) const;
    const std::vector<LevelDbInfo>& getLevelDbInfos() const { return m_levels; }
    void getChapterDbInfos(std::vector<StoryChapterDbInfo>& out) const;
    const StoryChapterDbInfo* getChapterDbInfo(unsigned chapterId) const;
    // The level's "story_limit", 0 for an unknown level.
    unsigned getNeedStoryId(unsigned levelId) const;
    unsigned getNeedStoryId(unsigned chapterId, int uiItemIndex) const;
    // "chapter_title" of the chapter's first level; null for a chapter without levels.
    const char* getChapterTitle(unsigned chapterId) const;
    int getLevelStarByChapterId(unsigned chapterId) const;
    bool isLevelExist(unsigned levelId) const { return getLevelDbInfo(levelId) != nullptr; }
    int getLevelTotalCount() const { return static_cast<int>(m_levels.size()); }
    // Cleared levels as a whole percentage of the levels (100 when all, or none, are).
    int getTotalProcessPercent() const;
    // Clears every level (debug screen).
    void completeAllLevels();

    void doSave(SaveFile* file) override;

    LevelStory(const LevelStory&) = delete;
    LevelStory& operator=(const LevelStory&) = delete;

private:
    void doLoad();
    // Position of a level among the rows; -1 when missing.
    int indexOf(unsigned levelId) const;

    ChapterType m_type;
    std::vector<LevelDbInfo> m_levels;
    std::vector<StoryChapterDbInfo> m_chapters;
    LevelFlagRecords m_stars;
    LevelFlagRecords m_rewards;
    unsigned m_lastEnableEliteLevelId = 0;
};
