/*
 * Shows one level in detail and leads on from it. scene() loads the layout, claims s_open, stores
 * the level id and chapter kind, and initialize() then picks the matching model and fills the
 * widgets through updateUi(). The buttons work from the same model and id: entering hands over to
 * the level map, sweeping adds a popup, and previous and next build a whole new scene that
 * replaces this one. Since s_open admits a single scene, replaceWith() has to release it before
 * building the successor.
 */
#include "level/KivSectionInfoScene.h"

#include <algorithm>
#include <string>

#include "GameTutorial/TutorailManager.h"
#include "Helper.h"
#include "base/Director.h"
#include "base/Log.h"
#include "battle/MonsterAiDb.h"
#include "battle/MonsterTeamDb.h"
#include "controls/ControlButton.h"
#include "kiv/KivBossCtrl.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivThreeStarsCtrl.h"
#include "level/LevelManager.h"
#include "level/LevelScreens.h"
#include "level/KivClearLevelLayer.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

using levelscreens::setText;
using levelscreens::show;

}  // namespace

KivSectionInfoScene* KivSectionInfoScene::s_open = nullptr;

const std::vector<KivSectionInfoScene::Member> KivSectionInfoScene::kMembers = {
    KIV_MEMBER("chapter_title", m_chapterTitle),
    KIV_MEMBER("section_title", m_sectionTitle),
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("suggest_power", m_suggestPower),
    KIV_MEMBER_AT("condition1", m_conditions, 0),
    KIV_MEMBER_AT("condition2", m_conditions, 1),
    KIV_MEMBER_AT("condition3", m_conditions, 2),
    KIV_MEMBER_AT("condition_finish1", m_conditionFinish, 0),
    KIV_MEMBER_AT("condition_finish2", m_conditionFinish, 1),
    KIV_MEMBER_AT("condition_finish3", m_conditionFinish, 2),
    KIV_MEMBER("previous_level_btn", m_previousLevelBtn),
    KIV_MEMBER("next_level_btn", m_nextLevelBtn),
    KIV_MEMBER_AT("award0", m_awards, 0),
    KIV_MEMBER_AT("award1", m_awards, 1),
    KIV_MEMBER_AT("award2", m_awards, 2),
    KIV_MEMBER_AT("award3", m_awards, 3),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("star_ctrl", m_starCtrl),
    KIV_MEMBER("boss_ctrl", m_bossCtrl),
};

const std::vector<KivSelector> KivSectionInfoScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
    KIV_SELECTOR("on_enter_map", onEnterMap),
    KIV_SELECTOR("on_clear_level", onClearLevel),
    KIV_SELECTOR("on_previous_level", onPreviousLevel),
    KIV_SELECTOR("on_next_level", onNextLevel),
};

ox::Scene* KivSectionInfoScene::scene(unsigned levelId, ChapterType type) {
    if (s_open)
        return nullptr;
    KivSectionInfoScene* detail = fromLayout("section_info.kivi");
    if (!detail)
        return nullptr;
    // Claimed only after the layout has loaded, so a failed load does not block later calls. The
    // id and kind must be set before initialize(), which reads both.
    s_open = detail;
    detail->m_levelId = levelId;
    detail->m_type = type;
    detail->initialize();
    return kiv::sceneWith(detail);
}

KivSectionInfoScene::~KivSectionInfoScene() {
    if (s_open == this)
        s_open = nullptr;
}

void KivSectionInfoScene::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    LevelManager* levels = LevelManager::getInstance();
    // Any kind other than elite uses the common model. m_model stays null without a level manager,
    // and the methods that use it test for that.
    if (levels)
        m_model = m_type == ChapterTypeElite ? levels->getEliteLevelStory() : levels->getCommonLevelStory();
    updateUi();
    if (levelscreens::isOnFirstStoryStep())
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(this, kTutorial);
}

std::vector<unsigned> KivSectionInfoScene::likelyAwards(const std::vector<MonsterTeamDbInfo>& teams) {
    return levelscreens::likelyAwards(teams, kAwardCells);
}

void KivSectionInfoScene::updateUi() {
    // For an id the model does not know, the widgets stay as the layout made them and no award or
    // boss is chosen.
    const LevelDbInfo* level = m_model ? m_model->getLevelDbInfo(m_levelId) : nullptr;
    if (!level) {
        ox::logError("KivSectionInfoScene: level %u is no level of the chapter kind %d", m_levelId,
                     static_cast<int>(m_type));
        return;
    }
    const char* chapterTitle = m_model->getChapterTitle(level->chapterId);
    setText(m_chapterTitle, chapterTitle ? chapterTitle : "");
    setText(m_sectionTitle, level->sectionTitle);
    setText(m_title, level->title);

    std::vector<MonsterTeamDbInfo> teams;
    if (const MonsterTeamDb* teamDb = MonsterTeamDb::getInstance())
        teamDb->loadDbInfos(m_levelId, teams);
    // Keeps the ids that the monster table knows; 0 is skipped. A monster in several teams is
    // listed several times, which does not matter because only the strongest is looked for.
    std::vector<unsigned> monsters;
    const MonsterAiDb* monsterDb = MonsterAiDb::getInstance();
    for (const MonsterTeamDbInfo& team : teams)
        for (unsigned id : team.monsters)
            if (id != 0 && monsterDb && monsterDb->loadDbInfo(id))
                monsters.push_back(id);

    if (m_starCtrl)
        m_starCtrl->showStars(KivThreeStarsCtrl::StarTypeArc, m_model->getLevelStar(m_levelId));
    for (int i = 0; i < LevelDbInfo::kStarConditionCount; ++i) {
        std::string text;
        LevelManager::getConditionStr(level->starConditions[i], text);
        setText(m_conditions[static_cast<size_t>(i)], text);
        show(m_conditionFinish[static_cast<size_t>(i)], m_model->getConditionState(m_levelId, i));
    }

    // Cells past the end of the list are hidden: with two awards, cells 0 and 1 are filled and
    // cells 2 and 3 disappear.
    m_awardIds = likelyAwards(teams);
    for (size_t i = 0; i < m_awards.size(); ++i) {
        KivEquipmentCtrl* cell = m_awards[i];
        if (!cell)
            continue;
        cell->setVisible(i < m_awardIds.size());
        if (i < m_awardIds.size())
            cell->initialize(m_awardIds[i], 1);
    }

    setText(m_suggestPower, formatTextString("%d", levelscreens::suggestedPower(m_levelId)));

    m_bossMonsterId = 0;
    int strongest = 0;
    for (unsigned id : monsters) {
        const int power = Helper::getMonsterPower(id);
        // The first monster is taken whatever its power, as 0 means none chosen yet and cannot be
        // in the list. On a tie the later one wins: powers 30, 50, 50 give the third monster.
        if (m_bossMonsterId == 0 || power >= strongest) {
            m_bossMonsterId = id;
            strongest = power;
        }
    }
    if (m_bossCtrl)
        m_bossCtrl->initMonster(m_bossMonsterId);

    // The two ends are marked differently: 0 means no previous level, -1 means no next one.
    show(m_previousLevelBtn, m_model->getPreviousLevelId(m_levelId) != 0);
    show(m_nextLevelBtn, m_model->getNextLevelId(m_levelId) != -1);
}

ox::LabelTTF* KivSectionInfoScene::getLabel(const char* member) const {
    // A std::string must not be built from a null pointer, so null becomes an empty name, which
    // matches no label.
    const std::string name = member ? member : "";
    if (name == "chapter_title")
        return m_chapterTitle;
    if (name == "section_title")
        return m_sectionTitle;
    if (name == "title")
        return m_title;
    if (name == "suggest_power")
        return m_suggestPower;
    // Layout names count from 1 and the array from 0: "condition1" gives m_conditions[0].
    for (size_t i = 0; i < m_conditions.size(); ++i)
        if (name == "condition" + std::to_string(i + 1))
            return m_conditions[i];
    return nullptr;
}

void KivSectionInfoScene::onEnterMap(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
    const LevelDbInfo* level = m_model ? m_model->getLevelDbInfo(m_levelId) : nullptr;
    if (!level)
        return;
    setVisible(false);
    levelscreens::enterLevelMap(m_levelId, level->mapId);
    // Told last, after the level map has been requested. KivStarConditionInfoLayer implements this
    // event by reading the world's current level again, so an earlier call would read the level
    // from before the request.
    if (m_listener)
        m_listener->onKivSectionInfoSceneEnterMap(this);
}

void KivSectionInfoScene::onClearLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Sweeping needs the full three stars; fewer stars, or no model, lead to the tip instead.
    if (m_model && m_model->getLevelStar(m_levelId) == 3) {
        if (ox::Node* sweep = KivClearLevelLayer::layer(m_levelId))
            addChild(sweep);
    } else {
        levelscreens::showTip(m_tipsCtrl, "TipsStarConditionsNotAllComplete");
    }
}

// Releases the flag first, because scene() returns null while it is set. On success scene() has
// already given the flag to the new scene, and the destructor of this one leaves it alone; on
// failure this scene stays on show and takes the flag back.
void KivSectionInfoScene::replaceWith(unsigned levelId) {
    s_open = nullptr;
    if (ox::Scene* next = scene(levelId, m_type))
        ox::Director::getInstance()->replaceScene(next);
    else
        s_open = this;
}

void KivSectionInfoScene::onNextLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!m_model)
        return;
    const int next = m_model->getNextLevelId(m_levelId);
    // Tested while still signed: cast to unsigned, -1 would become a huge level id.
    if (next < 0)
        return;
    const unsigned nextId = static_cast<unsigned>(next);
    // Common levels go through checkCommonLevelOpen, which is given the tips control; the other
    // kind only needs the model's unlock state and shows its own tip.
    if (m_type == ChapterTypeCommon) {
        if (!levelscreens::checkCommonLevelOpen(m_model->getLevelDbInfo(nextId), m_tipsCtrl))
            return;
    } else if (!m_model->isLevelUnlock(nextId)) {
        levelscreens::showTip(m_tipsCtrl, "TipsEliteLock");
        return;
    }
    replaceWith(nextId);
}

void KivSectionInfoScene::onPreviousLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Going back has no unlock test, unlike onNextLevel. updateUi() hides the button when the
    // model answers 0.
    if (m_model)
        replaceWith(m_model->getPreviousLevelId(m_levelId));
}

void KivSectionInfoScene::onBack(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    levelscreens::playSound("sound/sys_close.mp3");
    // Pops instead of replacing, so this scene has to be pushed over another one. One pop is
    // enough even after stepping through several levels, because replaceWith() swaps the top scene
    // and does not stack them.
    ox::Director::getInstance()->popScene();
}
