/*
 * Shows how far a town has been searched and lets the player enter it or close the dialog. The
 * factory loads the town row and binds the cells before the first updateUi, which writes into
 * them. Entering and leaving the stage zoom the current map in and out as a pair, so each way of
 * closing restores it.
 */
#include "bigmap/KivBigMapSearchInfoLayer.h"

#include "BigMapManager.h"
#include "GameScene.h"
#include "MapLayer.h"
#include "WorldLayer.h"
#include "bigmap/BigMapScreens.h"
#include "controls/ControlButton.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"

const std::vector<KivBigMapSearchInfoLayer::Member> KivBigMapSearchInfoLayer::kMembers = {
    KIV_MEMBER("btn_enter", m_enterBtn),
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("search_persent", m_searchPersent),
    KIV_MEMBER_AT("node0", m_nodes, 0),
    KIV_MEMBER_AT("node1", m_nodes, 1),
    KIV_MEMBER_AT("node2", m_nodes, 2),
    KIV_MEMBER_AT("node3", m_nodes, 3),
    KIV_MEMBER_AT("node4", m_nodes, 4),
    KIV_MEMBER_AT("node5", m_nodes, 5),
};

const std::vector<KivSelector> KivBigMapSearchInfoLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_enter", onEnterBtn),
};

KivBigMapSearchInfoLayer* KivBigMapSearchInfoLayer::layer(int townLevelId) {
    KivBigMapSearchInfoLayer* dialog = fromLayout("big_map_search_info.kivi");
    if (dialog)
        dialog->initialize(townLevelId);
    return dialog;
}

void KivBigMapSearchInfoLayer::initialize(int townLevelId) {
    m_townInfo = BigMapScreens::townRow(unsigned(townLevelId));
    // The cells need the nodes filled in from the layout, so they are bound after loading and
    // before updateUi.
    m_cells.bind(m_nodes);
    updateUi();
}

void KivBigMapSearchInfoLayer::updateUi() {
    BigMapScreens::showTownProgress(m_cells, m_townInfo.id, m_title, m_searchPersent);
}

void KivBigMapSearchInfoLayer::onEnter() {
    KivScreen::onEnter();
    BigMapScreens::zoomCurrentMap(true);
}

void KivBigMapSearchInfoLayer::onExit() {
    BigMapScreens::zoomCurrentMap(false);
    KivScreen::onExit();
}

void KivBigMapSearchInfoLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Clears the flag that the town marker's opening relies on, then stops the selection animation
    // on the map that stays in view.
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->setShowSearchInfoLayer(false);
    const WorldLayer* world = WorldLayer::getInstance();
    if (MapLayer* map = world ? world->getCurrentMap() : nullptr)
        map->hideBaseItemAnimation();
    removeFromParent();
}

void KivBigMapSearchInfoLayer::onEnterBtn(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Disabled at once so that a second press cannot ask for another map change.
    BigMapScreens::setEnabled(m_enterBtn, false);
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->setShowSearchInfoLayer(false);
    const LevelDbInfo* row = BigMapScreens::levelRow(unsigned(m_townInfo.id));
    GameScene* game = GameScene::getInstance();
    // Without a level row or a game scene the dialog just closes and the map stays.
    if (row && game)
        game->changeMap(unsigned(row->mapId), 0);
    removeFromParent();
}
