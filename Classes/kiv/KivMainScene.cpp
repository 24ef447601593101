/*
 * Builds the title screen from its layout, hangs a looping skeleton in it and turns control events
 * into timelines and scene changes. The static opener reads the layout, keeps the reader both on
 * the title and in a shared static pointer, and runs initilize() before the scene is made, because
 * onEnter() slides the skeleton back to the position recorded there. A release inside the start
 * button plays a timeline and schedules the change to the save slots. Leaving the scene, or
 * destruction, drops the reader references.
 */
#include "kiv/KivMainScene.h"

#include "BGMManager.h"
#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/Control.h"
#include "kiv/KivAboutLayer.h"
#include "kiv/KivSaveScene.h"
#include "layout/AnimationManager.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/NodeReader.h"
#include "scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

const char* const kLayoutRoot = "kivi/";
const char* const kLayoutFile = "kivi/main.kivi";
const char* const kSkeletonJson = "spine/qelt.json";
const char* const kSkeletonAtlas = "spine/qelt.atlas";
const char* const kSkeletonAnimation = "idle";
const char* const kMusic = "music/bgm_denglu.mp3";
const char* const kStartSound = "sound/sys_open.mp3";
const char* const kDefaultTimeline = "default";
const char* const kNewGameTimeline = "new_game";

constexpr int kSkeletonHolderTag = 1;
constexpr float kStartDelay = 0.66f;
constexpr float kBlinkSeconds = 1.0f;
constexpr float kSkeletonOffset = 1000.0f;
constexpr float kSkeletonWait = 1.5f;
constexpr float kSkeletonReturn = 0.5f;

}  // namespace

const std::vector<KivMainScene::Member> KivMainScene::kMembers = {
    KIV_MEMBER("new_effect", m_newEffect),
    KIV_MEMBER("start_game_text", m_startGameText),
    KIV_MEMBER("about", m_about),
    KIV_MEMBER("players", m_players),
};

const std::vector<KivSelector> KivMainScene::kSelectors = {
    KIV_SELECTOR("on_start_game", onStartGame),
    KIV_SELECTOR("on_about", onAbout),
};

ox::Scene* KivMainScene::scene() {
    // A reader of its own rather than the registry's: the timelines are run through it after the read.
    ox::RefPtr<ox::NodeReader> reader(ox::NodeReader::create(ox::NodeLoaderLibrary::getInstance()));
    reader->setResourceRoot(kLayoutRoot);
    s_reader = reader;
    ox::Node* root = reader->readNodeGraphFromFile(kLayoutFile);
    auto* title = dynamic_cast<KivMainScene*>(root);
    // The cast is null both when the read gave nothing and when the root is of another class; only
    // the second case gets the extra log line about the type.
    if (!title) {
        if (root)
            kiv::logNotTheScreen(kLayoutFile, root, typeid(KivMainScene));
        ox::logError("KivMainScene: %s gave no title; showing a blank one", kLayoutFile);
        // The blank title never receives this reader, so releaseLayoutReader() would not match it
        // and the static pointer has to be cleared here.
        s_reader = nullptr;
        title = create();
    } else {
        title->m_reader = reader;
    }
    title->initilize();
    return kiv::sceneWith(title);
}

KivMainScene::~KivMainScene() {
    releaseLayoutReader();
}

void KivMainScene::initilize() {
    // A second call leaves the existing skeleton alone, so the holder gets one skeleton at most.
    if (m_skeleton)
        return;
    ox::Node* outer = getChildByTag(kSkeletonHolderTag);
    ox::Node* holder = outer ? outer->getChildByTag(kSkeletonHolderTag) : nullptr;
    if (!holder) {
        ox::logError("KivMainScene: the layout has no skeleton node (tag 1 below tag 1)");
        return;
    }
    m_skeleton = ox::SkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, 1);
    if (!m_skeleton)
        return;
    m_skeleton->setAnimation(0, kSkeletonAnimation, true);
    holder->addChild(m_skeleton);
    // Recorded before the first onEnter() moves the skeleton off to the side; it is the end point
    // of every later slide.
    m_skeletonHome = m_skeleton->getPosition();
}

void KivMainScene::onEnter() {
    KivScreen::onEnter();
    if (BGMManager* bgm = BGMManager::getInstance())
        bgm->playMusic(kMusic);
    runTimeline(kDefaultTimeline);
    if (m_startGameText) {
        // One blink lasts two seconds: one to fade in and one to fade out, repeated without end.
        m_startGameText->runAction(ox::RepeatForever::create(
            ox::Sequence::create(ox::FadeIn::create(kBlinkSeconds), ox::FadeOut::create(kBlinkSeconds))));
    }
    if (m_newEffect)
        m_newEffect->setVisible(false);
    if (m_about)
        m_about->setVisible(false);
    if (m_skeleton) {
        // It slides in from off screen once the title has settled.
        m_skeleton->stopAllActions();
        m_skeleton->setPosition(m_skeletonHome + ox::Vec2(kSkeletonOffset, 0));
        // With a 1.5 second wait and a 0.5 second move, the skeleton is home about 2 seconds after
        // entry.
        m_skeleton->runAction(ox::Sequence::create(
            ox::DelayTime::create(kSkeletonWait),
            ox::EaseSineOut::create(ox::MoveTo::create(kSkeletonReturn, m_skeletonHome))));
    }
}

void KivMainScene::onExit() {
    KivScreen::onExit();
    releaseLayoutReader();
}

void KivMainScene::releaseLayoutReader() {
    // A newer title may already have put its own reader in the static pointer, so it is cleared
    // only while it still holds this title's reader. After onExit() m_reader is null, which makes
    // the repeated call from the destructor do nothing.
    if (m_reader && s_reader.get() == m_reader.get())
        s_reader = nullptr;
    m_reader = nullptr;
}

ox::AnimationManager* KivMainScene::animationManager() const {
    // The reader's manager comes first; a blank title, or one that has left the scene and dropped
    // its reader, falls back to the lookup by node.
    if (m_reader && m_reader->getAnimationManager())
        return m_reader->getAnimationManager();
    return ox::AnimationManager::forNode(this);
}

void KivMainScene::runTimeline(const char* name) {
    ox::AnimationManager* manager = animationManager();
    if (!manager) {
        ox::logError("KivMainScene: no timelines to run \"%s\"", name);
        return;
    }
    manager->runAnimationsForSequenceNamed(name);
}

void KivMainScene::onStartGame(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    switch (controlEvent) {
        case ox::ControlEvent::TouchDown:
            if (m_newEffect)
                m_newEffect->setVisible(true);
            break;
        case ox::ControlEvent::TouchUpOutside:
            if (m_newEffect)
                m_newEffect->setVisible(false);
            break;
        case ox::ControlEvent::TouchUpInside:
            // The flag is set before anything else happens and is not reset here, so the sound,
            // the timeline and the delayed scene change run once per title.
            if (m_started)
                return;
            m_started = true;
            if (m_startGameText)
                m_startGameText->setVisible(false);
            if (BGMManager* bgm = BGMManager::getInstance())
                bgm->playSound(kStartSound);
            runTimeline(kNewGameTimeline);
            // The scene change waits 0.66 seconds so that the timeline just started can be seen
            // before the title is replaced.
            scheduleOnce(&KivMainScene::onNewGame, kStartDelay);
            break;
        default:
            break;
    }
}

void KivMainScene::onNewGame(float dt) {
    (void)dt;
    if (ox::Scene* slots = KivSaveScene::scene())
        ox::Director::getInstance()->replaceScene(slots);
}

void KivMainScene::onAbout(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    openAboutLayer();
}

void KivMainScene::openAboutLayer() {
    if (KivAboutLayer* about = KivAboutLayer::layer("about.kivi"))
        addChild(about);
}
