/*
 * Works out chapter progress and builds the texts of star conditions. The constructor loads the
 * common level rows once, and section counts, chapter completion and the neighbouring chapters are
 * all read from that list. Whether a single level is complete is asked of the common LevelStory,
 * which is made when first needed. The condition texts need no instance: they join a text looked
 * up by key with names from the role, skill and item tables.
 */
#include "level/LevelManager.h"

#include "BItemBox.h"
#include "Helper.h"
#include "RoleDb.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "skill/SkillDb.h"

namespace {

LevelManager* g_instance = nullptr;

// The texts of the conditions are filled into a buffer of this size; longer ones are cut.
constexpr size_t kConditionTextSize = 128;

std::string roleName(unsigned roleId) {
    RoleDbInfo role;
    const RoleDb* roles = RoleDb::getInstance();
    return roles && roles->loadRoleDbInfo(roleId, role) ? role.name : "";
}

std::string skillName(unsigned skillId) {
    SkillConfigDbInfo skill;
    return SkillDb::loadSkillDbInfo(skillId, skill) ? skill.name : "";
}

std::string itemName(unsigned itemId) {
    BItemBox* box = BItemBox::getInstance();
    return box ? box->getItemDbInfo(itemId).name : "";
}

template <typename... Args>
std::string fill(const char* key, Args... args) {
    char text[kConditionTextSize];
    // The format string is a temporary that lives until this call ends. The filled text is then
    // copied into the returned string, so nothing refers to the local buffer afterwards.
    formatText(text, sizeof text, TextDb::getText(key).c_str(), args...);
    return text;
}

}  // namespace

LevelManager* LevelManager::createInstance() {
    // Repeated calls give back the same object, which lasts until deleteInstance.
    if (!g_instance)
        g_instance = new LevelManager();
    return g_instance;
}

LevelManager* LevelManager::getInstance() {
    return g_instance;
}

void LevelManager::deleteInstance() {
    delete g_instance;
    // Reset so that getInstance returns null from here on and createInstance can build a new
    // manager.
    g_instance = nullptr;
}

LevelManager::LevelManager() {
    // The level table must exist before the manager is made, because the rows are not loaded
    // again. With an empty list every chapter counts as complete and has no neighbours.
    if (const LevelDb* levels = LevelDb::getInstance())
        levels->loadLevelDbInfos(LevelTypeCommonStory, m_commonLevels);
}

LevelStory* LevelManager::getCommonLevelStory() {
    if (!m_common)
        m_common = std::make_unique<LevelStory>(ChapterTypeCommon);
    return m_common.get();
}

LevelStory* LevelManager::getEliteLevelStory() {
    if (!m_elite)
        m_elite = std::make_unique<LevelStory>(ChapterTypeElite);
    return m_elite.get();
}

int LevelManager::getSectionCountByChapterId(unsigned chapterId) const {
    int count = 0;
    for (const LevelDbInfo& row : m_commonLevels)
        count += row.chapterId == chapterId ? 1 : 0;
    return count;
}

// One uncleared level is enough to fail the chapter. Not const, because asking for the common
// story may create it.
bool LevelManager::isCommonChapterComplete(unsigned chapterId) {
    LevelStory* common = getCommonLevelStory();
    for (const LevelDbInfo& row : m_commonLevels)
        if (row.chapterId == chapterId && !common->isLevelComplete(row.id))
            return false;
    return true;
}

// With chapters 1, 2 and 3 and only chapter 1 complete, this gives 2, so isCommonChapterUnlock
// accepts 1 and 2 and refuses 3. A listed chapter without common levels counts as complete and is
// passed over.
unsigned LevelManager::getLastEnableChapterId() {
    std::vector<StoryChapterDbInfo> chapters;
    getCommonLevelStory()->getChapterDbInfos(chapters);
    for (const StoryChapterDbInfo& chapter : chapters)
        if (!isCommonChapterComplete(chapter.id))
            return chapter.id;
    return m_commonLevels.empty() ? 0 : m_commonLevels.back().chapterId;
}

// Finds the nearest chapter only if the rows run in ascending chapter order, and getNextChapterId
// relies on the same. With rows of chapters 1, 1, 2, 4, the one before 4 is 2, the one after 2 is
// 4, and nothing follows 4.
unsigned LevelManager::getPreviousChapterId(unsigned chapterId) const {
    for (auto it = m_commonLevels.rbegin(); it != m_commonLevels.rend(); ++it)
        if (it->chapterId < chapterId)
            return it->chapterId;
    return kNoChapterId;
}

unsigned LevelManager::getNextChapterId(unsigned chapterId) const {
    for (const LevelDbInfo& row : m_commonLevels)
        if (row.chapterId > chapterId)
            return row.chapterId;
    return kNoChapterId;
}

// Keep these kinds in step with LevelInfo's need and finish counts, which return 0 for a kind they
// do not list.
bool LevelManager::isStarConditionNeedCount(LevelStarCondition kind) {
    switch (kind) {
        case LSCKillAllMonster:
        case LSCUseSpecialSkillSeveral:
        case LSCCatchSeveralPet:
        case LSCCatchSpecialPetSevaral:
        case LSCStealSeveralItem:
        case LSCStealSpecialItemSeveral:
        case LSCCollection:
            return true;
        default:
            return false;
    }
}

// The arguments of each fill must match the placeholders of its text in type and order, as they
// are passed on unchecked. The name strings are temporaries that live until fill has returned, so
// handing over their c_str() works here.
bool LevelManager::getConditionStr(const StarCondition& condition, std::string& out) {
    const unsigned p1 = condition.param1;
    const unsigned p2 = condition.param2;
    switch (condition.type) {
        case LSCKillSpecialMonster:
            out = fill("LSCKillSpecialMonster", roleName(p1).c_str());
            break;
        case LSCKillAllMonster:
            out = TextDb::getText("LSCKillAllMonster");
            break;
        case LSCAssisterJoin:
            out = TextDb::getText("LSCAssisterJoin");
            break;
        case LSCSpecialAssisterJoin:
            out = fill("LSCSpecialAssisterJoin", roleName(p1).c_str());
            break;
        case LSCPetJoin:
            out = TextDb::getText("LSCPetJoin");
            break;
        case LSCSpecialPetJoin:
            out = fill("LSCSpecialPetJoin", roleName(p1).c_str());
            break;
        case LSCAssisterJoinAndNotDead:
            out = TextDb::getText("LSCAssisterJoinAndNotDead");
            break;
        case LSCPetJoinAndNotDead:
            out = TextDb::getText("LSCPetJoinAndNotDead");
            break;
        case LSCUseSpecialSkill:
            out = fill("LSCUseSpecialSkill", skillName(p1).c_str());
            break;
        case LSCUseSpecialSkillSeveral:
            out = fill("LSCUseSpecialSkillSeveral", skillName(p1).c_str(), p2);
            break;
        case LSCUseSpecialSkillKillSpecialMonster:
            out = fill("LSCUseSpecialSkillKillSpecialMonster", skillName(p1).c_str(), roleName(p2).c_str());
            break;
        case LSCCatchSeveralPet:
            out = fill("LSCCatchSeveralPet", p1);
            break;
        case LSCCatchSpecialPetSevaral:
            // The number goes before the name here, the reverse of the skill and steal texts.
            out = fill("LSCCatchSpecialPetSevaral", p2, roleName(p1).c_str());
            break;
        case LSCStealSeveralItem:
            out = fill("LSCStealSeveralItem", p1);
            break;
        case LSCStealSpecialItemSeveral:
            out = fill("LSCStealSpecialItemSeveral", itemName(p1).c_str(), p2);
            break;
        case LSCHeroNotDeadAndNoRelive:
            out = TextDb::getText("LSCHeroNotDeadAndNoRelive");
            break;
        case LSCCollection:
            out = fill("LSCCollection", itemName(p1).c_str());
            break;
        case LSCStoryComplete: {
            const StoryManager* story = StoryManager::getInstance();
            // This kind has no text key; it shows the subtitle of the story step named by the
            // first parameter.
            out = story ? story->getDbInfo(p1).subTitle : "";
            break;
        }
        default:
            // Callers may reuse one string for several conditions, so the text of the previous one
            // must not remain.
            out.clear();
            break;
    }
    return true;
}
