/*
 * Plays a comic item by item: a part chooses the armature, a page its music, and an item one
 * movement with its sound. Three indexes hold the position, and findPlayable moves them past
 * anything empty. When a movement completes, the callback only raises a flag; the next update
 * advances and either plays on the same armature or loads a new page. Running out of items and
 * skipping both end in quit, which pops the scene and tells ComicManager.
 */
#include "comic/KivComicScene.h"

#include <cstdio>
#include <map>

#include "BGMManager.h"
#include "UmengWrapper.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "comic/ComicManager.h"
#include "controls/ControlButton.h"
#include "label/LabelTTF.h"
#include "platform/FileUtils.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrameCache.h"

const std::vector<KivComicScene::Member> KivComicScene::kMembers = {
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("skip_tip", m_skipTip),
    KIV_MEMBER("screen_btn", m_screenBtn),
    KIV_MEMBER("circle_node", m_circleNode),
    KIV_MEMBER("top_circle", m_topCircle),
    KIV_MEMBER("second_count", m_secondCount),
};

const std::vector<KivSelector> KivComicScene::kSelectors = {
    KIV_SELECTOR("on_screen", onScreen),
};

ox::Scene* KivComicScene::scene(const ComicDbInfo& info) {
    KivComicScene* player = fromLayout("comic.kivi");
    if (!player)
        return nullptr;
    player->initialize(info);
    return kiv::sceneWith(player);
}

void KivComicScene::initialize(const ComicDbInfo& info) {
    // Set only here, so onEnter can tell a player that was given a comic from a bare layout.
    m_initialized = true;
    m_comicId = info.comicId;
    m_armatures = info.armatures;
    m_armatureIndex = 0;
    m_pageIndex = 0;
    m_itemIndex = 0;
    // The skip helper decides when the skip happens and then runs this callback. A skipped comic
    // sends "skip_comic" and not "end_comic", since update stops once quit has set m_quitting.
    m_skip.attach(this, {m_skipTip, m_screenBtn, m_circleNode, m_topCircle, m_secondCount}, [this] {
        sendEvent("skip_comic");
        quit();
    });
    sendEvent("begin_comic");
}

void KivComicScene::sendEvent(const char* name) const {
    char id[16];
    // The longest int, "-2147483648", takes 11 characters and a terminator, so 16 bytes are
    // enough.
    std::snprintf(id, sizeof id, "%d", static_cast<int>(m_comicId));
    std::map<std::string, std::string> values = {{"comicId", id}};
    UmengWrapper::event(name, &values);
}

void KivComicScene::onEnter() {
    KivScreen::onEnter();
    setTouchMode(ox::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // Touches are not swallowed, so they can also reach the screen button, which arms the skip.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    scheduleUpdate();
    // Played once, when the scene of a comic first enters; a layout read on its own plays nothing.
    if (m_started || !m_initialized)
        return;
    m_started = true;
    // Empty pages and parts are passed over; the manager pushes no comic without any item.
    if (findPlayable())
        loadPage();
    else
        quit();
}

void KivComicScene::onExit() {
    setTouchEnabled(false);
    unscheduleUpdate();
    m_skip.touchEnded();
    // The armature must not call back into a player that has left the stage.
    if (m_armature)
        m_armature->getAnimation()->setMovementEventCallFunc(nullptr);
    KivScreen::onExit();
}

void KivComicScene::loadPage() {
    if (!m_content)
        return;
    // The callback is removed and the pointer cleared because removeAllChildren can destroy the
    // old armature.
    if (m_armature)
        m_armature->getAnimation()->setMovementEventCallFunc(nullptr);
    m_armature = nullptr;
    m_content->removeAllChildren();
    const ComicArmature& part = m_armatures[m_armatureIndex];
    const ComicPage& page = part.pages[m_pageIndex];

    // The data manager reads the armature, not its part sheet beside it; the cache reads each sheet once.
    const std::string base = "comic/" + part.armature;
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo(base + ".ExportJson");
    if (ox::FileUtils::getInstance()->isFileExist(base + ".xml"))
        ox::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".xml");
    m_armature = ox::Armature::create(part.armature);
    if (m_armature) {
        // The index is not always 0 in principle, but findPlayable has made sure that it names an
        // existing item.
        m_armature->getAnimation()->play(page.items[m_itemIndex].animation);
        const ox::Size area = m_content->getContentSize();
        // Half the content size is added to the armature's own position, not put in its place: an
        // area of 960 by 640 moves it by 480 and 320.
        m_armature->setPosition(m_armature->getPosition() + ox::Vec2(area.width / 2, area.height / 2));
        m_content->addChild(m_armature);
    }

    BGMManager* audio = BGMManager::getInstance();
    // Pages naming the same music let it play on without a restart; a page with an empty name
    // stops it.
    if (page.music != m_music) {
        m_music = page.music;
        if (audio) {
            audio->stopBackgroundMusic();
            if (!m_music.empty())
                audio->playMusic(("music/" + m_music).c_str());
        }
    }
    const std::string& sound = page.items[m_itemIndex].sound;
    if (audio && !sound.empty())
        audio->playSound(("sound/" + sound).c_str());

    if (m_armature)
        m_armature->getAnimation()->setMovementEventCallFunc(this, &KivComicScene::onMovementEvent);
    else
        m_movementDone = true;  // an armature that cannot be made shows nothing: its items pass at once
}

void KivComicScene::onMovementEvent(ox::Armature* armature, ox::MovementEventType type,
                                    const std::string& movementId) {
    (void)armature;
    (void)movementId;
    // Completion is only noted here. Advancing at once could remove the armature while its own
    // animation is still making this call.
    if (type == ox::MovementEventType::Complete)
        m_movementDone = true;
}

void KivComicScene::update(float dt) {
    (void)dt;
    if (!m_movementDone || m_quitting)
        return;
    // Cleared before the next item starts, because loadPage sets it again when an armature cannot
    // be made; clearing it afterwards would lose that and stall the comic.
    m_movementDone = false;
    const int armatureIndex = m_armatureIndex;
    const int pageIndex = m_pageIndex;
    if (!advance()) {
        sendEvent("end_comic");
        quit();
        return;
    }
    // Both indexes are compared, as the first page of one part and the first page of the next have
    // the same page index but need different armatures.
    if (armatureIndex == m_armatureIndex && pageIndex == m_pageIndex && m_armature)
        playItemMovement();
    else
        loadPage();
}

bool KivComicScene::advance() {
    ++m_itemIndex;
    return findPlayable();
}

// Leaves the indexes on the next existing item, or returns false past the last part. With pages of
// 2 and 0 items in part 0, advancing from item 1 gives item 2, which is out of range; page 1 is
// empty, page 2 does not exist, so the search goes on at part 1, page 0, item 0. A position that
// is already valid is kept, which lets onEnter use it for the start.
bool KivComicScene::findPlayable() {
    for (;;) {
        if (m_armatureIndex >= static_cast<int>(m_armatures.size()))
            return false;
        const ComicArmature& part = m_armatures[m_armatureIndex];
        if (m_pageIndex < static_cast<int>(part.pages.size())) {
            if (m_itemIndex < static_cast<int>(part.pages[m_pageIndex].items.size()))
                return true;
            m_itemIndex = 0;
            ++m_pageIndex;
            continue;
        }
        m_itemIndex = 0;
        m_pageIndex = 0;
        ++m_armatureIndex;
    }
}

// Reuses the armature on stage, so its movement callback stays in place and the page's music is
// untouched.
void KivComicScene::playItemMovement() {
    const AniItem& item = m_armatures[m_armatureIndex].pages[m_pageIndex].items[m_itemIndex];
    m_armature->getAnimation()->play(item.animation);
    if (BGMManager* audio = BGMManager::getInstance()) {
        // The audio facade replaces its loop handle without stopping the sound under it.
        audio->stopLoopSound();
        if (!item.sound.empty())
            audio->playLoopSound(("sound/" + item.sound).c_str());
    }
}

void KivComicScene::quit() {
    // Skipping and reaching the end can both lead here; a second pop would remove the scene
    // beneath the comic.
    if (m_quitting)
        return;
    m_quitting = true;
    if (BGMManager* audio = BGMManager::getInstance())
        audio->stopLoopSound();
    ox::Director::getInstance()->popScene();
    // The end is reported after the pop, so a waiting script does not go on before the player has
    // been asked to leave.
    if (ComicManager* comics = ComicManager::getInstance())
        comics->onComicEnd();
}

void KivComicScene::onScreen(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    m_skip.arm();
}

bool KivComicScene::onTouchBegan(ox::Touch* touch) {
    (void)touch;
    if (!m_quitting)
        m_skip.touchBegan();
    // Accepting the touch is what brings its end or cancellation to this layer, even while
    // quitting.
    return true;
}

void KivComicScene::onTouchEnded(ox::Touch* touch) {
    (void)touch;
    m_skip.touchEnded();
}

void KivComicScene::onTouchCancelled(ox::Touch* touch) {
    (void)touch;
    // A cancelled touch counts as ended, so the skip helper is not left believing that the finger
    // is still down.
    m_skip.touchEnded();
}
