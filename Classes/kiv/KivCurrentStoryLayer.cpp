/*
 * Opens and closes the story panel and starts the current story's level from it. layer() keeps the
 * layout reader, because runTimeline() plays the show and hide animations through it. onFunction()
 * is the one place that flips m_opened; the other handlers and a touch on the layer close the
 * panel through hideFunctionUi(). The texts and the level are asked from StoryManager when they
 * are needed, not stored here.
 */
#include "kiv/KivCurrentStoryLayer.h"

#include <string>

#include "GameConfigDb.h"
#include "GameScene.h"
#include "LockUiManager.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/Log.h"
#include "GameTutorial/TutorailManager.h"
#include "kiv/KivGameProgressScene.h"
#include "kiv/KivHintScene.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "layout/AnimationManager.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/NodeReader.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelDb.h"
#include "scene/Scene.h"

namespace {

// The effect node has no field of its own; it is found under m_newEffect by this tag.
constexpr int kEffectTag = 0;
// The step of a story row that has no level: the end of the story told so far.
constexpr int kNoLevel = -1;

bool isStartStory() {
    return StoryManager::currentStoryId() == GameConfigDb::getUintValue("DefaultStoryId");
}

void nextTutorialStep() {
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
}

void toast(const char* key) {
    GameScene* game = GameScene::getInstance();
    // The fallback applies only without a game scene; a game scene whose tips are null shows
    // nothing.
    KivTipsCtrl* tips = game ? game->getTipsCtrl() : KivTipsCtrl::runningSceneTips();
    if (tips)
        tips->showTips(TextDb::getText(key).c_str());
}

}  // namespace

const std::vector<KivCurrentStoryLayer::Member> KivCurrentStoryLayer::kMembers = {
    KIV_MEMBER("short_story_text", m_shortStoryText),
    KIV_MEMBER("long_story_text", m_longStoryText),
    KIV_MEMBER("story_hint_text", m_storyHintText),
    KIV_MEMBER("award_value", m_awardValue),
    KIV_MEMBER("new_effect", m_newEffect),
    KIV_MEMBER("content_normal", m_contentNormal),
    KIV_MEMBER("content_completed", m_contentCompleted),
};

const std::vector<KivSelector> KivCurrentStoryLayer::kSelectors = {
    KIV_SELECTOR("on_function", onFunction),
    KIV_SELECTOR("on_hint", onHint),
    KIV_SELECTOR("on_game_progress", onGameProgress),
    KIV_SELECTOR("on_enter_level", onEnterLevel),
};

KivCurrentStoryLayer* KivCurrentStoryLayer::layer() {
    ox::RefPtr<ox::NodeReader> reader;
    KivCurrentStoryLayer* panel = fromLayout("current_story.kivi", reader);
    if (!panel)
        return nullptr;
    // The reader must outlive this call, so m_reader holds it for later timelines.
    panel->m_reader = reader;
    panel->initialize();
    return panel;
}

KivCurrentStoryLayer::~KivCurrentStoryLayer() {
    m_reader = nullptr;
}

void KivCurrentStoryLayer::initialize() {
    // The tag test keeps a second initialize() from adding a second effect.
    if (m_newEffect && !m_newEffect->getChildByTag(kEffectTag)) {
        if (ox::Node* effect = KivLoaderFactory::loadNodeFromLayout(kNewEffectLayout)) {
            effect->setTag(kEffectTag);
            m_newEffect->addChild(effect);
            // On the default story the effect stays hidden until showStoryUpdateLayer() turns it
            // on.
            effect->setVisible(!isStartStory());
        }
    }
    updateStoryHintText();
}

void KivCurrentStoryLayer::onEnter() {
    KivScreen::onEnter();
    // onEnter() runs again when a scene pushed by onHint() or onGameProgress() is popped; touch is
    // enabled only the first time, so a later change to it survives.
    if (m_entered)
        return;
    m_entered = true;
    setTouchEnabled(true);
}

void KivCurrentStoryLayer::setVisible(bool visible) {
    LockUiManager* locks = LockUiManager::getInstance();
    // While kLock is locked a request to show hides the layer instead; a later unlock takes effect
    // at the next setVisible(true).
    KivScreen::setVisible(visible && (!locks || locks->isUiUnlocked(kLock)));
}

void KivCurrentStoryLayer::updateStoryHintText() {
    if (m_storyHintText && StoryManager::getInstance())
        m_storyHintText->setString(StoryManager::getInstance()->getDbInfo().subTitle);
}

void KivCurrentStoryLayer::runTimeline(const char* name) {
    // The reader's manager comes first; forNode() is asked only when there is none.
    ox::AnimationManager* timelines = m_reader && m_reader->getAnimationManager()
                                          ? m_reader->getAnimationManager()
                                          : ox::AnimationManager::forNode(this);
    if (!timelines || !timelines->hasSequence(name)) {
        ox::logError("KivCurrentStoryLayer: the layout has no timeline \"%s\"", name);
        return;
    }
    timelines->runAnimationsForSequenceNamed(name);
}

void KivCurrentStoryLayer::showStoryUpdateLayer(int awardType, int awardValue) {
    (void)awardType;
    if (m_awardValue)
        m_awardValue->setString(std::to_string(awardValue));
    // The effect stays on until the panel is next opened, when onFunction() hides it.
    if (ox::Node* effect = m_newEffect ? m_newEffect->getChildByTag(kEffectTag) : nullptr)
        effect->setVisible(true);
    runTimeline("show_story_update_layer");
}

void KivCurrentStoryLayer::hideFunctionUi() {
    // onFunction() toggles, so without this test closing a closed panel would open it.
    if (m_opened)
        onFunction(nullptr, 0);
}

void KivCurrentStoryLayer::onTouchesBegan(const std::vector<ox::Touch*>& touches) {
    (void)touches;
    hideFunctionUi();
}

void KivCurrentStoryLayer::onFunction(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!m_opened) {
        const StoryManager* story = StoryManager::getInstance();
        // A missing manager counts as no level: the completed content shows and the two texts keep
        // their old values.
        const bool hasLevel = story && story->getDbInfo().levelId != kNoLevel;
        if (m_contentNormal)
            m_contentNormal->setVisible(hasLevel);
        if (m_contentCompleted)
            m_contentCompleted->setVisible(!hasLevel);
        if (ox::Node* effect = m_newEffect ? m_newEffect->getChildByTag(kEffectTag) : nullptr)
            effect->setVisible(false);
        runTimeline("show");
        if (story && m_shortStoryText)
            m_shortStoryText->setString(story->getDbInfo().title);
        if (story && m_longStoryText)
            m_longStoryText->setString(story->getDescription());
        // Only opening advances the tutorial; the closing branch does not.
        nextTutorialStep();
    } else {
        runTimeline("hide");
    }
    m_opened = !m_opened;
}

void KivCurrentStoryLayer::onHint(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Closed before the push, so the panel is not open when the player comes back.
    hideFunctionUi();
    if (ox::Scene* help = KivHintScene::scene())
        ox::Director::getInstance()->pushScene(help);
}

void KivCurrentStoryLayer::onGameProgress(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideFunctionUi();
    if (ox::Scene* rates = KivGameProgressScene::scene())
        ox::Director::getInstance()->pushScene(rates);
}

void KivCurrentStoryLayer::onEnterLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    WorldLayer* world = WorldLayer::getInstance();
    // Read before changeLevel(), while the world still describes the challenge that is being left.
    if (world && world->getLevelInfo().getLevelType() == LevelTypeChallenge)
        if (LevelChallengeManager* challenges = LevelChallengeManager::getInstance())
            challenges->setRecordLastLevelId(world->getLevelInfo().getLevelId());
    const StoryManager* story = StoryManager::getInstance();
    GameScene* game = GameScene::getInstance();
    // kNoLevel must stop here: cast to unsigned, -1 would ask for level 4294967295.
    if (!story || story->getDbInfo().levelId == kNoLevel || !game)
        return;
    // Both refusals show a tip and leave the panel open. Any other result closes it and advances
    // the tutorial once, as closing adds no step of its own.
    switch (game->changeLevel(static_cast<unsigned>(story->getDbInfo().levelId))) {
        case GameScene::ChangeLevelCurrent:
            toast("TipsAllReadyInLevel");
            break;
        case GameScene::ChangeLevelLocked:
            toast("TipsLevelLocked");
            break;
        default:
            hideFunctionUi();
            nextTutorialStep();
            break;
    }
}
