/*
 * Offers the ways out of a paused level and switches its ghost mode. The mode itself lives in the
 * world's level info; the popup reads it once when set up, and each switch writes it there and
 * then updates the buttons. Leaving tells the listener first, then works out the destination map
 * from the type of the running level and hands over to the shared map change.
 */
#include "level/KivLevelPauseLayer.h"

#include "TownDb.h"
#include "TownManager.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/ControlButton.h"
#include "level/KivLevelEntryScene.h"
#include "level/LevelDb.h"
#include "level/LevelScreens.h"

const std::vector<KivLevelPauseLayer::Member> KivLevelPauseLayer::kMembers = {
    KIV_MEMBER("open_ghost_mode_btn", m_openGhostModeBtn),
    KIV_MEMBER("close_ghost_mode_btn", m_closeGhostModeBtn),
    KIV_MEMBER("no_enemy", m_noEnemy),
};

const std::vector<KivSelector> KivLevelPauseLayer::kSelectors = {
    KIV_SELECTOR("on_exit_level", onExitLevel),
    KIV_SELECTOR("on_continue", onContinue),
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_open_ghost_mode", onOpenGhostMode),
    KIV_SELECTOR("on_close_ghost_mode", onCloseGhostMode),
};

KivLevelPauseLayer* KivLevelPauseLayer::layer(KivLevelPauseLayerEvent* listener) {
    KivLevelPauseLayer* pause = fromLayout("level_pause.kivi");
    if (!pause)
        return nullptr;
    // The listener is kept as a plain pointer, so it must outlive the popup or at least its exit
    // button.
    pause->m_listener = listener;
    pause->initialize();
    return pause;
}

void KivLevelPauseLayer::initialize() {
    const WorldLayer* world = WorldLayer::getInstance();
    // Without a world the mode counts as off, so the button that opens it is shown.
    showGhostMode(world && world->getLevelInfo().getGhostMode());
}

bool KivLevelPauseLayer::onTouchBegan(ox::Touch* touch) {
    (void)touch;
    return true;
}

// Shows exactly one of the two buttons, the one that leads to the other mode.
void KivLevelPauseLayer::showGhostMode(bool ghost) {
    levelscreens::show(m_openGhostModeBtn, !ghost);
    levelscreens::show(m_closeGhostModeBtn, ghost);
}

void KivLevelPauseLayer::pushBranchLine() {
    // Tab 1 is the branch line. When the scene cannot be built, nothing is pushed and the current
    // scene stays.
    if (ox::Scene* entry = KivLevelEntryScene::scene(1))
        ox::Director::getInstance()->pushScene(entry);
}

void KivLevelPauseLayer::onOpenGhostMode(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The buttons change even when there is no world to store the mode in.
    if (WorldLayer* world = WorldLayer::getInstance())
        world->getLevelInfo().setGhostMode(true);
    showGhostMode(true);
}

void KivLevelPauseLayer::onCloseGhostMode(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (WorldLayer* world = WorldLayer::getInstance())
        world->getLevelInfo().setGhostMode(false);
    showGhostMode(false);
}

void KivLevelPauseLayer::onContinue(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void KivLevelPauseLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void KivLevelPauseLayer::onExitLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Told before the level info is read and the map change starts, so the listener still finds
    // the running level in place.
    if (m_listener)
        m_listener->onKivLevelPauseLayerExit();
    const WorldLayer* world = WorldLayer::getInstance();
    // The default for every level that is not a town, and for a town whose lookup fails.
    unsigned destination = levelscreens::kHomeTownMapId;
    if (world && world->getLevelInfo().getLevelType() == LevelTypeTown) {
        const LevelInfo& run = world->getLevelInfo();
        // A town goes back to the first map of the big map that holds it.
        TownDbInfo town;
        // Only the id is set beforehand; the lookup takes the same record and has to succeed
        // before bigmapLevelId is read from it. That level id, not the town's own, is then turned
        // into a map id.
        town.id = run.getLevelId();
        const TownManager* towns = TownManager::getInstance();
        const LevelDb* levels = LevelDb::getInstance();
        if (towns && levels && towns->getBigMapTownItem(town))
            destination = static_cast<unsigned>(levels->getMapIdByLevelId(town.bigmapLevelId));
        else
            ox::logError("KivLevelPauseLayer: town %u has no row in bigmap_town", town.id);
    }
    levelscreens::leaveLevelTo(destination, this);
}
