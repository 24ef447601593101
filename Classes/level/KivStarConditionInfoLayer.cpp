/*
 * Follows the level run and turns its progress into stars, saved condition states and one result
 * popup. updateInfo() takes a snapshot of the level: kind, id, model, conditions and texts.
 * updateUi() renews that snapshot when the level or story step has changed, then updateContent()
 * draws each condition, latches the ones that hold and decides whether the clear has to be
 * announced. Two flags guard the announcement: m_beShow in the panel and the clear-notified flag
 * in the run. The listener hears false at each refresh and true while all three are latched and
 * the clear condition stands.
 */
#include "level/KivStarConditionInfoLayer.h"

#include <algorithm>
#include <map>
#include <string>

#include "GameEventCenter.h"
#include "GameScene.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "StoryManager.h"
#include "UmengWrapper.h"
#include "WorldLayer.h"
#include "controls/ControlButton.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "level/KivLevelChallengeResultLayer.h"
#include "level/KivLevelStoryResultLayer.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "level/LevelScreens.h"
#include "level/LevelStory.h"

namespace {

using levelscreens::show;

const ox::Color3B kMetColor(129, 222, 61);
const ox::Color3B kOpenColor(255, 255, 255);

// The level kinds with star conditions; for others the window stays hidden and no conditions are
// loaded.
bool hasStarPanel(int levelType) {
    return levelType == LevelTypeCommonStory || levelType == LevelTypeEliteStory || levelType == LevelTypeChallenge;
}

void colour(ox::LabelTTF* label, const ox::Color3B& color) {
    if (label)
        label->setColor(color);
}

// The level-finish analytics of a cleared level.
void reportFinish(unsigned levelId) {
    const std::string id = formatTextString("%d", static_cast<int>(levelId));
    UmengWrapper::finishLevel(id.c_str());
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    // Without hero data the reported hero level falls back to 1.
    std::map<std::string, std::string> values = {
        {"um_level_id", id},
        {"um_level_amount", "100"},
        {"um_level_result", "finish"},
        {"level", formatTextString("%d", hero ? hero->getRoleInfo().getLevel() : 1)},
    };
    UmengWrapper::event("um_level", &values);
}

// On the game scene's popup layer; over the running scene while there is no game scene.
void addToCustomLayer(ox::Node* popup) {
    GameScene* game = GameScene::getInstance();
    if (popup && game && game->getCustomLayer())
        game->getCustomLayer()->addChild(popup);
    else
        kiv::addToRunningScene(popup, KivStarConditionInfoLayer::kResultZOrder);
}

}  // namespace

const std::vector<KivStarConditionInfoLayer::Member> KivStarConditionInfoLayer::kMembers = {
    KIV_MEMBER("next_level", m_nextLevel),
    KIV_MEMBER("condition_window", m_conditionWindow),
    KIV_MEMBER_AT("condition0", m_conditionLabels, 0),
    KIV_MEMBER_AT("condition1", m_conditionLabels, 1),
    KIV_MEMBER_AT("condition2", m_conditionLabels, 2),
    KIV_MEMBER_AT("count0", m_countLabels, 0),
    KIV_MEMBER_AT("count1", m_countLabels, 1),
    KIV_MEMBER_AT("count2", m_countLabels, 2),
    KIV_MEMBER_AT("normal_star0", m_normalStars, 0),
    KIV_MEMBER_AT("normal_star1", m_normalStars, 1),
    KIV_MEMBER_AT("normal_star2", m_normalStars, 2),
    KIV_MEMBER_AT("gray_star0", m_grayStars, 0),
    KIV_MEMBER_AT("gray_star1", m_grayStars, 1),
    KIV_MEMBER_AT("gray_star2", m_grayStars, 2),
};

// Only stores the listener; the level is read later, by updateInfo().
KivStarConditionInfoLayer* KivStarConditionInfoLayer::layer(KivStarConditionInfoLayerEvent* listener) {
    KivStarConditionInfoLayer* panel = fromLayout("star_condition_info.kivi");
    if (panel)
        panel->m_listener = listener;
    return panel;
}

void KivStarConditionInfoLayer::setConditionUiVisble(bool visible) {
    show(m_conditionWindow, visible);
}

// Answers from the saved state, not from the run, and for the level of the last updateInfo(),
// whose kind selects the model to ask. Kinds without star conditions give false.
bool KivStarConditionInfoLayer::isStarConditionFinished(int index) const {
    if (m_levelType == LevelTypeChallenge) {
        const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
        return challenges && challenges->getConditionState(m_levelId, index);
    }
    if (m_levelType == LevelTypeCommonStory || m_levelType == LevelTypeEliteStory)
        return m_model && m_model->getConditionState(m_levelId, index);
    return false;
}

// Works in one direction: a condition is marked as met and nothing here takes that back, so a star
// stays earned even when the live test fails later.
void KivStarConditionInfoLayer::latch(unsigned levelId, int index) {
    if (m_levelType == LevelTypeChallenge) {
        if (LevelChallengeManager* challenges = LevelChallengeManager::getInstance())
            challenges->setConditionState(levelId, index);
    } else if (m_model && (m_levelType == LevelTypeCommonStory || m_levelType == LevelTypeEliteStory)) {
        m_model->setConditionState(levelId, index, true);
    }
}

void KivStarConditionInfoLayer::updateInfo() {
    WorldLayer* world = WorldLayer::getInstance();
    const LevelInfo* run = world ? &world->getLevelInfo() : nullptr;
    m_levelType = run ? run->getLevelType() : 0;
    const KivGameUiLayer* hud = KivGameUiLayer::getInstance();
    // The window also depends on the HUD's small map being visible, which KivMiniLevelInfoLayer
    // switches on before it creates this panel.
    show(m_conditionWindow, hasStarPanel(m_levelType) && hud && hud->getSmallMapVisible());

    const StoryManager* story = StoryManager::getInstance();
    m_story = story ? story->getDbInfo() : StoryDbInfo{};
    m_levelId = run ? run->getLevelId() : 0;
    LevelManager* levels = LevelManager::getInstance();
    // Cleared first so that a challenge or starless level cannot keep the story model of the level
    // before it.
    m_model = nullptr;
    if (levels && m_levelType == LevelTypeCommonStory)
        m_model = levels->getCommonLevelStory();
    else if (levels && m_levelType == LevelTypeEliteStory)
        m_model = levels->getEliteLevelStory();

    // Puts the light out for the new level; updateContent() lights it again if all three
    // conditions turn out to be met.
    if (m_listener)
        m_listener->onStarConditionInfoLayerAllComplete(false);
    // Cleared before the early return, so a level without conditions keeps nothing from the last
    // one.
    m_conditions = {};
    m_texts = {};
    m_beShow = false;
    if (!hasStarPanel(m_levelType) || !run || !run->getDbInfo())
        return;
    for (int i = 0; i < kConditions; ++i) {
        m_conditions[static_cast<size_t>(i)] = run->getDbInfo()->starConditions[i];
        LevelManager::getConditionStr(m_conditions[static_cast<size_t>(i)], m_texts[static_cast<size_t>(i)]);
    }
    // A level cleared before starts with the flag set, so its result is not opened again.
    m_beShow = isStarConditionFinished(0);
}

void KivStarConditionInfoLayer::updateUi() {
    WorldLayer* world = WorldLayer::getInstance();
    if (!world)
        return;
    // After this check m_levelId equals the run's id, which updateContent() relies on: it latches
    // under the run's id and reads back under m_levelId.
    LevelInfo& run = world->getLevelInfo();
    // Any new story step refreshes too: the panel's copy of the step is then current again.
    if (run.getLevelId() != m_levelId || StoryManager::currentStoryId() != m_story.id)
        updateInfo();
    if (run.getDbInfo())
        updateContent(run);
}

void KivStarConditionInfoLayer::updateContent(LevelInfo& run) {
    setVisible(true);
    const unsigned levelId = run.getLevelId();
    for (int i = 0; i < kConditions; ++i) {
        const size_t k = static_cast<size_t>(i);
        const StarCondition& condition = m_conditions[k];
        const bool counted = LevelManager::isStarConditionNeedCount(static_cast<LevelStarCondition>(condition.type));
        show(m_countLabels[k], counted);
        const int need = run.getStarConditionNeedCount(i);
        // The live test, apart from the latched state: a condition can be latched while it no
        // longer holds, or hold now and be latched further down.
        const bool holds = run.levelStarConditionTest(condition);
        if (isStarConditionFinished(i)) {
            // A latched condition shows a full count whatever the run has counted: with 3 of 10
            // done in a replay it still reads "10/10".
            levelscreens::setText(m_countLabels[k], formatTextString("%d/%d", need, need));
            show(m_normalStars[k], true);
            show(m_grayStars[k], false);
            colour(m_conditionLabels[k], kMetColor);
        } else {
            const int done =
                run.getStarConditionFinishCount(static_cast<LevelStarCondition>(condition.type), condition.param1);
            // Capped at the need, so 12 done of 10 reads "10/10".
            levelscreens::setText(m_countLabels[k], formatTextString("%d/%d", std::min(done, need), need));
            show(m_normalStars[k], holds);
            show(m_grayStars[k], !holds);
            colour(m_conditionLabels[k], holds ? kMetColor : kOpenColor);
        }
        levelscreens::setText(m_conditionLabels[k], m_texts[k]);
        if (holds)
            latch(levelId, i);
    }
    // Read after the loop, so conditions latched in this very call already count.
    const bool all = isStarConditionFinished(0) && isStarConditionFinished(1) && isStarConditionFinished(2);

    // The clear is already known, so only the light is kept up to date and the return keeps
    // notifyClear() out of reach.
    if (m_beShow) {
        if (all && m_listener)
            m_listener->onStarConditionInfoLayerAllComplete(true);
        // A challenge level may be won again in a new run: the flag goes, so the live test decides next frame.
        if (m_levelType == LevelTypeChallenge)
            m_beShow = false;
        return;
    }
    // Condition 0 is the clear condition: meeting only the other two earns their stars but opens
    // no result.
    m_beShow = run.levelStarConditionTest(m_conditions[0]);
    if (!m_beShow)
        return;
    if (all && m_listener)
        m_listener->onStarConditionInfoLayerAllComplete(true);
    // Needed for challenge levels above all: there m_beShow is set and dropped on alternate calls
    // while the condition holds, and only the run's flag stops a second popup.
    if (!run.isLevelClearNotified())
        notifyClear(run);
}

// Marks the run as notified before opening the popup, then reports the finish. A story level
// without a model and kinds without stars are left unmarked.
void KivStarConditionInfoLayer::notifyClear(LevelInfo& run) {
    const unsigned levelId = run.getLevelId();
    if ((m_levelType == LevelTypeCommonStory || m_levelType == LevelTypeEliteStory) && m_model) {
        const int next = m_model->getNextLevelId(levelId);
        if (m_levelType == LevelTypeEliteStory)
            m_model->setLastEnableEliteLevelId(static_cast<unsigned>(next));
        run.setLevelClearNotified(true);
        addToCustomLayer(KivLevelStoryResultLayer::layer(levelId));
        reportFinish(levelId);
    } else if (m_levelType == LevelTypeChallenge) {
        run.setLevelClearNotified(true);
        // The popup gets this panel as its event handler, so a retry comes back through
        // onKivLevelChallengeResultLayerRetry().
        addToCustomLayer(KivLevelChallengeResultLayer::layer(this, levelId));
        GameEventCenter::onGameEventNotify(GameEventChallengeLevel, static_cast<int>(levelId), 1);
        reportFinish(levelId);
    }
}

void KivStarConditionInfoLayer::onKivLevelChallengeResultLayerRetry() {
    // A retry can keep the same level id and story step, which updateUi() would not notice, so the
    // refresh is asked for directly.
    updateInfo();
}

void KivStarConditionInfoLayer::onKivSectionInfoSceneEnterMap(KivSectionInfoScene* scene) {
    (void)scene;
    // Needed for the same reason when the level entered is the one already shown.
    updateInfo();
}

void KivStarConditionInfoLayer::onExitLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // This still reads the level being left; updateUi() refreshes again once the run's level id
    // differs.
    updateInfo();
    levelscreens::leaveLevelTo(levelscreens::kHomeTownMapId, nullptr);
}
