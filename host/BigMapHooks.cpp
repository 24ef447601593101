#include "BigMapHooks.h"

#include <cstdio>

#include "BigMapManager.h"
#include "GameScene.h"
#include "Helper.h"
#include "base/EventLog.h"
#include "bigmap/BigMapScreens.h"
#include "bigmap/KivMainGameLayer.h"
#include "bigmap/KivWorldSearchLayer.h"
#include "level/LevelDb.h"

namespace orvix::host::bigmap {

namespace {

std::string noGame() {
    return "needs an entered game";
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::string showHub() {
    GameScene* game = GameScene::getInstance();
    if (!game || !game->isLoaded())
        return noGame();
    game->backToCar();
    return {};
}

std::string reportHub() {
    KivMainGameLayer* hub = KivMainGameLayer::getInstance();
    if (!hub || !hub->getFrontNode())
        return "no hub";
    std::string entries;
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    for (int i = 0; i < KivMainGameLayer::kWorldEntryCount; ++i) {
        BigMapInfo info;
        if (bigMaps)
            bigMaps->getMapInfoByIndex(info, unsigned(i));
        const bool locked = !bigMaps || bigMaps->isMapLock(info.levelId);
        entries += locked ? (i >= KivMainGameLayer::kFirstClosedEntry ? '=' : 'l')
                          : (i >= KivMainGameLayer::kFirstClosedEntry ? '-' : 'o');
    }
    ox::EventLog::emit("hook", "hub front " + number(hub->getFrontNode()->getPositionX()) + " background " +
                                   number(hub->getBgNode() ? hub->getBgNode()->getPositionX() : 0) +
                                   " velocity " + number(hub->getVelocity()) + " entries " + entries);
    return {};
}

std::string openMapScreen() {
    if (!GameScene::getInstance())
        return noGame();
    ox::Node* screen = BigMapScreens::openMapScreen();
    ox::EventLog::emit("hook", std::string("map screen ") + (screen ? screen->getTypeName() : "none"));
    return {};
}

std::string showWorldSearch() {
    GameScene* game = GameScene::getInstance();
    if (!game)
        return noGame();
    KivWorldSearchLayer* screen = KivWorldSearchLayer::layer();
    if (!screen)
        return "world_search.kivi gave no screen";
    game->addChild(screen, Helper::getCurrentSceneMaxZOrder() + 1);
    return {};
}

std::string gotoFirstTown() {
    GameScene* game = GameScene::getInstance();
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    BigMapInfo info;
    if (!game || !bigMaps || !bigMaps->getMapInfoByIndex(info, 0))
        return noGame();
    const LevelDbInfo* town = LevelDb::getInstance()->loadLevelDbInfo(info.townId);
    if (!town)
        return "the first town has no level row";
    game->changeMap(unsigned(town->mapId), 0);
    return {};
}

std::string reportProgress() {
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    BigMapInfo info;
    if (!bigMaps || !bigMaps->getMapInfoByIndex(info, 0))
        return noGame();
    ox::EventLog::emit(
        "hook", "big map " + std::to_string(info.levelId) + " " +
                    BigMapManager::formatPercent(bigMaps->getCompletePercent(info.bigMapItems, info.levelId)) +
                    " town " + std::to_string(info.townId) + " " +
                    BigMapManager::formatPercent(bigMaps->getCompletePercent(info.townItems, info.townId)));
    return {};
}

std::string writeMapObjectLists() {
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    if (!bigMaps)
        return noGame();
    bigMaps->doWriteBigMapInfoXML();
    return {};
}

}  // namespace orvix::host::bigmap
