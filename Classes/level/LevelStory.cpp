/*
 * Keeps the story levels of one chapter kind and answers which are open, cleared and rewarded. The
 * constructor loads the level and chapter rows once, then the stars and rewards from the save slot
 * if that is valid; doSave writes them back under the same keys. Most questions go through
 * indexOf, so the order of the rows decides what comes before, after or last. The two kinds part
 * ways on unlocking: common levels are judged by story step and hero level, elite ones by their
 * common chapter and a stored last level.
 */
#include "level/LevelStory.h"

#include "HeroDataCenter.h"
#include "StoryManager.h"
#include "base/Log.h"
#include "level/LevelManager.h"
#include "save/SaveFile.h"

namespace {

struct Keys {
    const char* stars;
    const char* rewards;
};

// Both kinds save into the same slot, so each needs keys of its own; doLoad and doSave both ask
// here and so cannot drift apart.
Keys keysOf(ChapterType type) {
    if (type == ChapterTypeElite)
        return {"EliteStoryLevelStars", "EliteRewardReceiveState"};
    return {"CommonStoryLevelStars", "CommonRewardReceiveState"};
}

const char* const kLastEnableEliteKey = "LastEnableEliteLevelId";

// Without hero data the level counts as 1, so rows that ask for no more than level 1 still pass.
int heroLevel() {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getRoleInfo().getLevel() : 1;
}

// Without a story manager only step 0, a row with no story limit, counts as reached.
bool storyRunningOrComplete(unsigned storyId) {
    const StoryManager* story = StoryManager::getInstance();
    return story ? story->isRunningOrComplete(storyId) : storyId == 0;
}

bool commonChapterComplete(unsigned chapterId) {
    LevelManager* levels = LevelManager::getInstance();
    return levels && levels->isCommonChapterComplete(chapterId);
}

}  // namespace

// The rows are loaded whether or not a save is valid; without a valid one the stars, rewards and
// last elite level stay empty.
LevelStory::LevelStory(ChapterType type) : m_type(type) {
    if (const LevelDb* levels = LevelDb::getInstance())
        levels->loadLevelDbInfos(type == ChapterTypeElite ? LevelTypeEliteStory : LevelTypeCommonStory, m_levels);
    if (type == ChapterTypeElite)
        StoryChapterDb::loadEliteStoryChapterDbInfo(m_chapters);
    else
        StoryChapterDb::loadCommonStoryChapterDbInfo(m_chapters);
    SaveFile* file = SaveFile::getInstance();
    if (file && file->isValid())
        doLoad();
}

// Uses the save file unchecked, so it may run only after the constructor has found it present and
// valid.
void LevelStory::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    const Keys keys = keysOf(m_type);
    m_stars.load(file->getStringItem(keys.stars));
    m_rewards.load(file->getStringItem(keys.rewards));
    if (m_type == ChapterTypeElite)
        m_lastEnableEliteLevelId = file->getUintItem(kLastEnableEliteKey);
}

void LevelStory::doSave(SaveFile* file) {
    const Keys keys = keysOf(m_type);
    file->setStringItem(keys.stars, m_stars.save());
    file->setStringItem(keys.rewards, m_rewards.save());
    if (m_type == ChapterTypeElite)
        file->setUintItem(kLastEnableEliteKey, m_lastEnableEliteLevelId);
}

bool LevelStory::getRewardState(unsigned chapterId, int index) {
    // The record is added before the index is checked, so even an index out of range leaves a
    // record for the chapter and then gives false.
    const LevelFlagRecord& record = m_rewards.findOrAdd(chapterId);
    return index >= 0 && index < LevelFlagRecord::kFlagCount && record.flags[index];
}

void LevelStory::setRewardState(unsigned chapterId, int index) {
    m_rewards.setFlag(chapterId, index, true);
}

int LevelStory::indexOf(unsigned levelId) const {
    for (size_t i = 0; i < m_levels.size(); ++i)
        if (m_levels[i].id == levelId)
            return static_cast<int>(i);
    return -1;
}

unsigned LevelStory::getLastEnableLevelId() {
    if (m_type == ChapterTypeElite) {
        // The first elite level is stored on the first request after its common chapter is done,
        // and later calls return the stored value. No save is requested here.
        if (m_lastEnableEliteLevelId == 0 && !m_levels.empty() && commonChapterComplete(m_levels.front().chapterId))
            m_lastEnableEliteLevelId = m_levels.front().id;
        return m_lastEnableEliteLevelId;
    }
    unsigned last = 0;
    const int level = heroLevel();
    // The loop does not stop at a closed row: if rows 1 and 3 are reachable and row 2 is not, row
    // 3 is the answer.
    for (const LevelDbInfo& row : m_levels)
        if (storyRunningOrComplete(row.storyLimit) && static_cast<int>(row.unlockLv) <= level)
            last = row.id;
    return last;
}

bool LevelStory::isLevelUnlock(unsigned levelId) {
    if (m_type == ChapterTypeCommon) {
        const LevelDbInfo* row = getLevelDbInfo(levelId);
        if (!row) {
            ox::logError("LevelStory::isLevelUnlock: level %u is not a common story level", levelId);
            return false;
        }
        return storyRunningOrComplete(row->storyLimit) && heroLevel() >= static_cast<int>(row->unlockLv);
    }
    if (!commonChapterComplete(getChapterIdByLevelId(levelId)))
        return false;
    const unsigned last = getLastEnableLevelId();
    // The value for "all open" is no level id, so it has to be tested before indexOf looks for it
    // among the rows.
    if (last == kAllEliteLevelsOpen)
        return true;
    const int position = indexOf(levelId);
    if (position < 0)
        return true;
    // With the last opened level at position 4, positions 0 to 4 are open and 5 is closed. A
    // stored id that matches no row gives -1 and opens nothing here.
    const int lastPosition = indexOf(last);
    return lastPosition >= 0 && position <= lastPosition;
}

unsigned LevelStory::getChapterIdByLevelId(unsigned levelId) const {
    const LevelDbInfo* row = getLevelDbInfo(levelId);
    return row ? row->chapterId : kNoChapterId;
}

unsigned LevelStory::getPreviousLevelId(unsigned levelId) const {
    const int i = indexOf(levelId);
    return i > 0 ? m_levels[static_cast<size_t>(i - 1)].id : 0;
}

int LevelStory::getNextLevelId(unsigned levelId) const {
    const int i = indexOf(levelId);
    // The index is checked for -1 before the cast to size_t, which would turn it into a huge
    // number.
    if (i < 0 || static_cast<size_t>(i) + 1 >= m_levels.size())
        return -1;
    return static_cast<int>(m_levels[static_cast<size_t>(i) + 1].id);
}

// The pointer leads into m_levels, which is filled only in the constructor, so it stays valid as
// long as this object lives.
const LevelDbInfo* LevelStory::getLevelDbInfo(unsigned levelId) const {
    const int i = indexOf(levelId);
    return i >= 0 ? &m_levels[static_cast<size_t>(i)] : nullptr;
}

const LevelDbInfo* LevelStory::getLevelDbInfo(unsigned chapterId, int uiItemIndex) const {
    for (const LevelDbInfo& row : m_levels)
        if (row.chapterId == chapterId && row.uiItemIndex == uiItemIndex)
            return &row;
    return nullptr;
}

void LevelStory::getChapterDbInfos(std::vector<StoryChapterDbInfo>& out) const {
    // Appends to what the caller already has in `out`; it is not cleared first.
    out.insert(out.end(), m_chapters.begin(), m_chapters.end());
}

const StoryChapterDbInfo* LevelStory::getChapterDbInfo(unsigned chapterId) const {
    for (const StoryChapterDbInfo& row : m_chapters)
        if (row.id == chapterId)
            return &row;
    return nullptr;
}

unsigned LevelStory::getNeedStoryId(unsigned levelId) const {
    const LevelDbInfo* row = getLevelDbInfo(levelId);
    return row ? row->storyLimit : 0;
}

unsigned LevelStory::getNeedStoryId(unsigned chapterId, int uiItemIndex) const {
    const LevelDbInfo* row = getLevelDbInfo(chapterId, uiItemIndex);
    return row ? row->storyLimit : 0;
}

const char* LevelStory::getChapterTitle(unsigned chapterId) const {
    for (const LevelDbInfo& row : m_levels)
        if (row.chapterId == chapterId)
            return row.chapterTitle;
    return nullptr;
}

int LevelStory::getLevelStarByChapterId(unsigned chapterId) const {
    int stars = 0;
    for (const LevelDbInfo& row : m_levels)
        if (row.chapterId == chapterId)
            stars += getLevelStar(row.id);
    return stars;
}

int LevelStory::getTotalProcessPercent() const {
    // Flag 0 is the clear condition. A level nobody has touched may have no record at all, which
    // counts the same as not cleared.
    size_t cleared = 0;
    for (const LevelFlagRecord& record : m_stars.records())
        cleared += record.flags[0] ? 1 : 0;
    const size_t total = m_levels.size();
    // A model without levels (or with every one cleared) is done.
    if (cleared == total || total == 0)
        return 100;
    // The cast cuts the fraction off: 7 of 9 levels give 77, and 199 of 200 give 99, so 100 is not
    // shown early.
    return static_cast<int>(static_cast<double>(cleared) / static_cast<double>(total) * 100.0);
}

void LevelStory::completeAllLevels() {
    // Sets only the clear flag; the other star conditions keep their state, and no save is
    // requested.
    for (const LevelDbInfo& row : m_levels)
        m_stars.setFlag(row.id, 0, true);
}
