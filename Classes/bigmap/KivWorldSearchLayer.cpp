/*
 * Lets the player choose a big map and enter it, with the current map zoomed while the screen is
 * on stage. The layout supplies one node per region, and initialize finds the button and the two
 * lock pictures among its children. A chosen button is turned back into a region index by onWorld,
 * which either explains the lock or hands over to enterRegion through a callback. The tutorial, if
 * the story is at its step, begins on opening and moves on when a region is entered.
 */
#include "bigmap/KivWorldSearchLayer.h"

#include "BigMapManager.h"
#include "GameScene.h"
#include "GameTutorial/TutorailManager.h"
#include "StoryManager.h"
#include "bigmap/BigMapScreens.h"
#include "kiv/KivMemberArray.h"
#include "level/LevelDb.h"

namespace {
using BigMapScreens::bigMapAt;
using BigMapScreens::isLocked;
using BigMapScreens::setEnabled;
using BigMapScreens::show;
}  // namespace

// The position here is the index used for bigMapAt, for the child arrays and for the
// kFirstClosedRegion limit, so reordering the regions changes which can be chosen.
const std::vector<KivWorldSearchLayer::Member> KivWorldSearchLayer::kMembers = {
    KIV_MEMBER_AT("world_zhongzhou", m_worlds, 0), KIV_MEMBER_AT("world_taihua", m_worlds, 1),
    KIV_MEMBER_AT("world_dahuang", m_worlds, 2),   KIV_MEMBER_AT("world_nandian", m_worlds, 3),
    KIV_MEMBER_AT("world_wuyue", m_worlds, 4),     KIV_MEMBER_AT("world_dongji", m_worlds, 5),
    KIV_MEMBER_AT("world_taibai", m_worlds, 6),    KIV_MEMBER_AT("world_haiwai", m_worlds, 7),
};

const std::vector<KivSelector> KivWorldSearchLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_world", onWorld),
};

KivWorldSearchLayer* KivWorldSearchLayer::layer() {
    KivWorldSearchLayer* screen = fromLayout("world_search.kivi");
    if (screen)
        screen->initialize();
    return screen;
}

void KivWorldSearchLayer::initialize() {
    for (int i = 0; i < kRegionCount; ++i) {
        ox::Node* world = m_worlds[i];
        // A missing region node or child is kept as null; regionOf skips null buttons.
        m_buttons[i] = world ? world->getChildByTag(kButtonTag) : nullptr;
        m_opens[i] = world ? world->getChildByTag(kOpenTag) : nullptr;
        m_lockeds[i] = world ? world->getChildByTag(kLockedTag) : nullptr;
    }
    updateUi();
    if (StoryManager::currentStoryId() == kTutorialStoryId) {
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(this, kTutorialId);
    }
}

void KivWorldSearchLayer::updateUi() {
    for (int i = 0; i < kRegionCount; ++i) {
        show(m_lockeds[i], true);
        show(m_opens[i], false);
        // Regions 4 to 7 lose their button but still go through the lock test below, so an
        // unlocked one shows its open picture without being selectable.
        if (i >= kFirstClosedRegion)
            setEnabled(m_buttons[i], false);
        if (!isLocked(bigMapAt(i).levelId)) {
            show(m_opens[i], true);
            show(m_lockeds[i], false);
        }
    }
}

// The zoom follows entering and leaving the stage and not a button, so closing the screen and
// entering a region both undo it.
void KivWorldSearchLayer::onEnter() {
    KivScreen::onEnter();
    BigMapScreens::zoomCurrentMap(true);
}

void KivWorldSearchLayer::onExit() {
    BigMapScreens::zoomCurrentMap(false);
    KivScreen::onExit();
}

void KivWorldSearchLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

// Compares pointers, as all regions share the one on_world selector.
int KivWorldSearchLayer::regionOf(ox::Ref* sender) const {
    for (int i = 0; i < kRegionCount; ++i)
        if (m_buttons[i] && static_cast<ox::Ref*>(m_buttons[i]) == sender)
            return i;
    return -1;
}

void KivWorldSearchLayer::onWorld(ox::Ref* sender, unsigned int controlEvent) {
    // The selector also reports presses and releases outside the button; only a real choice goes
    // further.
    if (!BigMapScreens::isRegionChosen(sender, controlEvent))
        return;
    const int index = regionOf(sender);
    if (index < 0)
        return;
    const BigMapInfo info = bigMapAt(index);
    if (isLocked(info.levelId)) {
        BigMapScreens::showToast(BigMapScreens::unlockTextOf(info.levelId));
        // A refused button returns to its released size, since the screen stays open and it can be
        // pressed again.
        BigMapScreens::scaleButton(sender, BigMapScreens::kReleasedScale);
        return;
    }
    BigMapScreens::reportEnterBigWorld(info.levelId);
    // Only the index is captured; enterRegion looks up the level again when the callback runs.
    BigMapScreens::enterRegion(m_buttons[index], [this, index] { enterRegion(index); });
}

void KivWorldSearchLayer::enterRegion(int index) {
    // The same story test as in initialize, so the tutorial is advanced only at the step that
    // starts it.
    if (StoryManager::currentStoryId() == kTutorialStoryId) {
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->nextStep();
    }
    const LevelDbInfo* row = BigMapScreens::levelRow(bigMapAt(index).levelId);
    if (GameScene* game = GameScene::getInstance(); game && row)
        game->changeMap(unsigned(row->mapId), 0);
    removeFromParent();
}
