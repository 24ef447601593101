/*
 * Keeps the challenge levels and the player's progress on them, and answers what is unlocked and
 * what comes next. The constructor copies the challenge rows from LevelDb and reads the progress
 * from the save file, once, so both must be ready before createInstance is first called. The
 * queries then scan those rows in table order. Changes to the progress stay in memory until doSave
 * writes them under the keys that doLoad reads.
 */
#include "level/LevelChallengeManager.h"

#include "StoryManager.h"
#include "save/SaveFile.h"

namespace {

LevelChallengeManager* g_instance = nullptr;

const char* const kStarsKey = "ChallengeLevelStars";
const char* const kLastLevelKey = "ChallengeLastLevelId";

bool storyComplete(unsigned storyId) {
    const StoryManager* story = StoryManager::getInstance();
    // Without a story manager only step 0 counts as done.
    return story ? story->isComplete(storyId) : storyId == 0;
}

}  // namespace

LevelChallengeManager* LevelChallengeManager::createInstance() {
    if (!g_instance)
        g_instance = new LevelChallengeManager();
    return g_instance;
}

LevelChallengeManager* LevelChallengeManager::getInstance() {
    return g_instance;
}

void LevelChallengeManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

LevelChallengeManager::LevelChallengeManager() {
    if (const LevelDb* levels = LevelDb::getInstance())
        levels->loadLevelDbInfos(LevelTypeChallenge, m_levels);
    SaveFile* file = SaveFile::getInstance();
    if (file && file->isValid())
        doLoad();
}

void LevelChallengeManager::doLoad() {
    // The file is not tested here; the constructor makes this call only with a valid one.
    SaveFile* file = SaveFile::getInstance();
    m_stars.load(file->getStringItem(kStarsKey));
    m_recordLastLevelId = file->getUintItem(kLastLevelKey);
}

void LevelChallengeManager::doSave(SaveFile* file) {
    file->setStringItem(kStarsKey, m_stars.save());
    file->setUintItem(kLastLevelKey, m_recordLastLevelId);
}

unsigned LevelChallengeManager::getLastEnableLevelId() const {
    unsigned last = 0;
    // There is no early exit, so the last match in table order wins. Only the story step is
    // tested, not the cleared lower mode that isLevelUnlock asks for.
    for (const LevelDbInfo& row : m_levels)
        if (storyComplete(row.storyLimit))
            last = row.id;
    return last;
}

// The pointer leads into m_levels, which is filled only in the constructor, so it holds until
// deleteInstance.
const LevelDbInfo* LevelChallengeManager::getLevelDbInfo(unsigned levelId) const {
    for (const LevelDbInfo& row : m_levels)
        if (row.id == levelId)
            return &row;
    return nullptr;
}

const LevelDbInfo* LevelChallengeManager::getLevelDbInfo(unsigned branchId, int mode) const {
    for (const LevelDbInfo& row : m_levels)
        if (row.chapterId == branchId && row.uiItemIndex == mode)
            return &row;
    return nullptr;
}

unsigned LevelChallengeManager::getChapterIdByLevelId(unsigned levelId) const {
    const LevelDbInfo* row = getLevelDbInfo(levelId);
    return row ? row->chapterId : kNoChapterId;
}

unsigned LevelChallengeManager::getLastLevelId() const {
    return m_levels.empty() ? 0 : m_levels.back().id;
}

void LevelChallengeManager::setRecordLastLevelId(unsigned levelId) {
    m_recordLastLevelId = levelId;
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

bool LevelChallengeManager::isLevelUnlock(unsigned levelId) const {
    const LevelDbInfo* row = getLevelDbInfo(levelId);
    if (!row)
        return false;
    switch (row->uiItemIndex) {
        case ModeCommon:
            return storyComplete(row->storyLimit);
        case ModeDifficult:
        case ModeHell: {
            // Hell (2) asks for difficult (1) to be cleared, and difficult for common (0); without
            // a row for the lower mode the level stays locked.
            const LevelDbInfo* below = getLevelDbInfo(row->chapterId, row->uiItemIndex - 1);
            return below && isLevelComplete(below->id);
        }
        default:
            return false;
    }
}

unsigned LevelChallengeManager::getNextChapterId(unsigned branchId) const {
    // The first match is the nearest branch only while the rows are sorted by branch id: with
    // branches 1, 2 and 5, branch 2 gives 5 and branch 5 gives kNoChapterId.
    for (const LevelDbInfo& row : m_levels)
        if (row.chapterId > branchId)
            return row.chapterId;
    return kNoChapterId;
}

unsigned LevelChallengeManager::getNextLevelId(unsigned levelId) const {
    const LevelDbInfo* row = getLevelDbInfo(levelId);
    if (!row)
        return 0;
    const LevelDbInfo* next = nullptr;
    // Follows the chain without asking whether the next level is unlocked: common, difficult and
    // hell of branch 1, then common of branch 2.
    if (row->uiItemIndex == ModeCommon || row->uiItemIndex == ModeDifficult) {
        next = getLevelDbInfo(row->chapterId, row->uiItemIndex + 1);
    } else if (row->uiItemIndex == ModeHell) {
        const unsigned branch = getNextChapterId(row->chapterId);
        if (branch != kNoChapterId)
            next = getLevelDbInfo(branch, ModeCommon);
    }
    return next ? next->id : 0;
}

unsigned LevelChallengeManager::getLimitLevelId(unsigned levelId) const {
    const LevelDbInfo* row = getLevelDbInfo(levelId);
    const LevelDb* levels = LevelDb::getInstance();
    if (!row || !levels)
        return 0;
    // The whole level table is scanned, since m_levels holds challenge rows only.
    for (const LevelDbInfo& story : levels->getDbInfos())
        if (story.levelType == LevelTypeCommonStory && story.starConditions[0].param1 == row->storyLimit)
            return story.id;
    return 0;
}

std::vector<LevelDbInfo> LevelChallengeManager::getBranchDbInfo() const {
    std::vector<LevelDbInfo> branches;
    for (const LevelDbInfo& row : m_levels)
        if (row.uiItemIndex == ModeCommon)
            branches.push_back(row);
    return branches;
}
