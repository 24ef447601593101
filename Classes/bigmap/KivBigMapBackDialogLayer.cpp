/*
 * Asks a two-way question and ties the map's zoom to its own time on the stage: onEnter zooms in
 * and onExit zooms out, so the scale is restored whichever button closes it. onClose only removes
 * the dialog, while onSure first starts the way out and then removes it.
 */
#include "bigmap/KivBigMapBackDialogLayer.h"

#include "GameScene.h"
#include "WorldLayer.h"
#include "bigmap/BigMapScreens.h"
#include "level/LevelDb.h"

const std::vector<KivSelector> KivBigMapBackDialogLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_sure", onSure),
};

KivBigMapBackDialogLayer* KivBigMapBackDialogLayer::layer() {
    return fromLayout("big_map_back_dialog.kivi");
}

void KivBigMapBackDialogLayer::onEnter() {
    KivScreen::onEnter();
    BigMapScreens::zoomCurrentMap(true);
}

void KivBigMapBackDialogLayer::onExit() {
    BigMapScreens::zoomCurrentMap(false);
    KivScreen::onExit();
}

void KivBigMapBackDialogLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void KivBigMapBackDialogLayer::onSure(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    WorldLayer* world = WorldLayer::getInstance();
    if (world && world->getLevelInfo().getLevelType() == LevelTypeCarMap) {
        if (GameScene* game = GameScene::getInstance())
            game->backToCar();
    } else if (world) {
        world->changeMap(kLeaveMapId, 0);
    }
    // Also reached without a world, so the dialog closes even when there is no map to leave.
    removeFromParent();
}
