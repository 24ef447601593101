/*
 * Presents the outcome of a story level and leads on to the next one or to the home town. Setup
 * decides from the running level whether the common or the elite story applies and keeps that
 * story model, which then supplies the titles, stars, condition states and the next level. The
 * next-level button applies a different gate to each kind: the hero's level for the common story,
 * the unlock state for the elite one. A refusal shows a tip and leaves the popup open.
 */
#include "level/KivLevelStoryResultLayer.h"

#include "Helper.h"
#include "HeroDataCenter.h"
#include "StoryManager.h"
#include "UmengWrapper.h"
#include "WorldLayer.h"
#include "base/Log.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivThreeStarsCtrl.h"
#include "level/LevelDb.h"
#include "level/LevelManager.h"
#include "level/LevelScreens.h"
#include "level/LevelStory.h"
#include "sprite/Sprite.h"

const std::vector<KivLevelStoryResultLayer::Member> KivLevelStoryResultLayer::kMembers = {
    KIV_MEMBER("chapter_title", m_chapterTitle),
    KIV_MEMBER("section_title", m_sectionTitle),
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("star_level", m_starLevel),
    KIV_MEMBER_AT("star_condition1", m_conditions, 0),
    KIV_MEMBER_AT("star_condition2", m_conditions, 1),
    KIV_MEMBER_AT("star_condition3", m_conditions, 2),
    KIV_MEMBER_AT("condition_finish1", m_conditionFinish, 0),
    KIV_MEMBER_AT("condition_finish2", m_conditionFinish, 1),
    KIV_MEMBER_AT("condition_finish3", m_conditionFinish, 2),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivLevelStoryResultLayer::kSelectors = {
    KIV_SELECTOR("on_next_level", onNextLevel),
    KIV_SELECTOR("on_exit_level", onExitLevel),
    KIV_SELECTOR("on_close_story_end", onCloseStoryEnd),
};

KivLevelStoryResultLayer* KivLevelStoryResultLayer::layer(unsigned levelId) {
    KivLevelStoryResultLayer* result = fromLayout("level_story_result.kivi");
    if (!result)
        return nullptr;
    // Set before initialize(), which looks the level up by this id.
    result->m_levelId = levelId;
    result->initialize();
    return result;
}

bool KivLevelStoryResultLayer::onTouchBegan(ox::Touch* touch) {
    (void)touch;
    return true;
}

void KivLevelStoryResultLayer::initialize() {
    // Comes before the early return below, so the next-level button can show its tips even when
    // the level was not found.
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    const WorldLayer* world = WorldLayer::getInstance();
    // Taken from the level now running, so the popup must be made before the world moves on.
    // Without a world the common story is used.
    m_elite = world && world->getLevelInfo().getLevelType() == LevelTypeEliteStory;
    LevelManager* levels = LevelManager::getInstance();
    if (levels)
        m_model = m_elite ? levels->getEliteLevelStory() : levels->getCommonLevelStory();
    // The lookup goes through the chosen model, so an id that the model does not hold ends in the
    // error branch. The texts then stay as the layout has them, while m_model stays set for
    // onNextLevel.
    const LevelDbInfo* level = m_model ? m_model->getLevelDbInfo(m_levelId) : nullptr;
    if (!level) {
        ox::logError("KivLevelStoryResultLayer: level %u is no story level of its kind", m_levelId);
        return;
    }
    // The model may have no title for the chapter; the label is then emptied rather than given a
    // null pointer.
    const char* chapterTitle = m_model->getChapterTitle(level->chapterId);
    levelscreens::setText(m_chapterTitle, chapterTitle ? chapterTitle : "");
    levelscreens::setText(m_sectionTitle, level->sectionTitle);
    levelscreens::setText(m_title, level->title);
    if (m_starLevel)
        m_starLevel->showStars(KivThreeStarsCtrl::StarTypeArc, m_model->getLevelStar(m_levelId));
    levelscreens::showStarConditions(*level, m_conditions, m_conditionFinish,
                                     [this](int i) { return m_model->getConditionState(m_levelId, i); });
}

void KivLevelStoryResultLayer::onNextLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!m_model)
        return;
    const int next = m_model->getNextLevelId(m_levelId);
    // A negative id means there is no next level, so the value is tested while still signed; after
    // the cast below it would look like a huge valid id.
    if (next < 0) {
        levelscreens::showTip(m_tipsCtrl, "TipsHasNoNextLevel");
        return;
    }
    const unsigned nextId = static_cast<unsigned>(next);
    const StoryManager* story = StoryManager::getInstance();
    // Tells whether the current story step names a level. In the common story this decides both
    // whether the hero's level is checked and whether the player goes to the next level's map.
    const bool stepHasLevel = story && story->getDbInfo().levelId != 0;
    if (!m_elite) {
        const LevelDbInfo* nextLevel = m_model->getLevelDbInfo(nextId);
        const HeroDataCenter* hero = HeroDataCenter::getInstance();
        const int heroLevel = hero ? hero->getRoleInfo().getLevel() : 1;
        // With an unlock level of 12, a hero at 11 gets the tip with the number 12 and stays,
        // while a hero at 12 goes on. A missing hero counts as level 1.
        if (nextLevel && stepHasLevel && heroLevel < static_cast<int>(nextLevel->unlockLv)) {
            levelscreens::showTip(m_tipsCtrl, "RoleLvNotEnough", static_cast<int>(nextLevel->unlockLv));
            return;
        }
    } else if (!m_model->isLevelUnlock(nextId)) {
        levelscreens::showTip(m_tipsCtrl, "TipsEliteLock");
        return;
    }
    // A common-story step without a level sends the player to the home town. Elite levels do not
    // depend on the step and go straight to the next level's map.
    unsigned destination = levelscreens::kHomeTownMapId;
    if (m_elite || stepHasLevel) {
        const LevelDb* table = LevelDb::getInstance();
        destination = table ? static_cast<unsigned>(table->getMapIdByLevelId(nextId)) : 0;
    }
    levelscreens::leaveLevelTo(destination, this);
    UmengWrapper::startLevel(formatTextString("%d", next).c_str());
}

void KivLevelStoryResultLayer::onExitLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    levelscreens::leaveLevelTo(levelscreens::kHomeTownMapId, this);
}

// Only takes the popup away; the player stays on the current map.
void KivLevelStoryResultLayer::onCloseStoryEnd(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}
