#pragma once

#include <vector>

#include "level/LevelDb.h"
#include "level/LevelFlagRecords.h"
#include "save/Savable.h"

// The branch-line challenge levels: branches ("chapter_id") of three modes ("ui_item_index": 0 common,
// 1 difficult, 2 hell) played in order, a branch opening once its story step is done. Holds the star
// conditions met on each level and the challenge level the player entered last. Saved under
// "ChallengeLevelStars" and "ChallengeLastLevelId".
class LevelChallengeManager final : public Savable {
public:
    using LevelStarInfo = LevelFlagRecord;

    enum Mode {
        ModeCommon = 0,
        ModeDifficult = 1,
        ModeHell = 2,
    };

    static LevelChallengeManager* createInstance();
    static LevelChallengeManager* getInstance();
    static void deleteInstance();

    // Every mode of every branch counts.
    int getLevelTotalCount() const { return static_cast<int>(m_levels.size()); }
    // Levels with any star condition met.
    int getClearedLevelCount() const { return static_cast<int>(m_stars.size()); }
    bool getConditionState(unsigned levelId, int index) const { return m_stars.getFlag(levelId, index); }
    int getLevelStar(unsigned levelId) const { return m_stars.countSet(levelId); }
    bool isLevelComplete(unsigned levelId) const { return getConditionState(levelId, 0); }
    // Marks star condition index + 1 met. No save request.
    void setConditionState(unsigned levelId, int index) { m_stars.setFlag(levelId, index, true); }
    const LevelFlagRecords& getLevelStars() const { return m_stars; }

    // The last challenge level whose story step is done; 0 for none.
    unsigned getLastEnableLevelId() const;
    const LevelDbInfo* getLevelDbInfo(unsigned levelId) const;
    const LevelDbInfo* getLevelDbInfo(unsigned branchId, int mode) const;
    // The level's branch; kNoChapterId for a level that is not a challenge level.
    unsigned getChapterIdByLevelId(unsigned levelId) const;
    // The last challenge row's id, 0 without rows.
    unsigned getLastLevelId() const;
    // Remembers the level and asks for a save.
    void setRecordLastLevelId(unsigned levelId);
    unsigned getRecordLastLevelId() const { return m_recordLastLevelId; }

    // Mode 0 opens with its story step done, modes 1 and 2 once the mode below is cleared.
    bool isLevelUnlock(unsigned levelId) const;
    // The first branch id above the given one; kNoChapterId when there is none.
    unsigned getNextChapterId(unsigned branchId) const;
    // The next mode of the branch, after hell the next branch's common mode; 0 where the chain ends.
    unsigned getNextLevelId(unsigned levelId) const;
    // The first common story level whose clear condition names this level's story step; 0 for none.
    unsigned getLimitLevelId(unsigned levelId) const;
    // The common-mode rows, one per branch, in table order.
    std::vector<LevelDbInfo> getBranchDbInfo() const;

    void doSave(SaveFile* file) override;

    LevelChallengeManager(const LevelChallengeManager&) = delete;
    LevelChallengeManager& operator=(const LevelChallengeManager&) = delete;

private:
    LevelChallengeManager();
    ~LevelChallengeManager() override = default;

    void doLoad();

    std::vector<LevelDbInfo> m_levels;
    LevelFlagRecords m_stars;
    unsigned m_recordLastLevelId = 0;
};
