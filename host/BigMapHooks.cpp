/*
 * Moves an entered game between its hub, towns and big maps, and writes what they show to the
 * event log. Nothing here creates the managers: a hook that finds its game scene, manager or map
 * spot missing returns a text and stops. The hang-pet hooks all work on the spot found by
 * hangPetSpot, and can be run as finishHangPet, reachHangPetSpot, then reportHangPetSpot to follow
 * one hang to its end.
 */
#include "BigMapHooks.h"

#include <cstdio>

#include "BigMapManager.h"
#include "GameScene.h"
#include "HangPetManager.h"
#include "Helper.h"
#include "MapLayer.h"
#include "Pet.h"
#include "PetManager.h"
#include "WorldLayer.h"
#include "Pet/KivPetHangLayer.h"
#include "bigmap/KivBigMapPetLayer.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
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
    // "%g" drops trailing zeros, so 100 prints as "100" and 12.5 as "12.5"; it keeps six
    // significant digits.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

constexpr unsigned kHangPet = 3003;  // Mossback

// Gives the first spot in the map's item list, or null without a world, a current map or a spot.
// The hooks keep addressing the same spot as long as that list does not change.
KivBigMapPetLayer* hangPetSpot() {
    const WorldLayer* world = WorldLayer::getInstance();
    const MapLayer* map = world ? world->getCurrentMap() : nullptr;
    if (!map)
        return nullptr;
    // The list holds items as plain nodes, so the cast picks out the spots among them.
    for (ox::Node* item : map->getBaseItemLayerList())
        if (auto* spot = dynamic_cast<KivBigMapPetLayer*>(item))
            return spot;
    return nullptr;
}

const char* const kNoSpot = "the current map has no hang-pet spot";

}  // namespace

std::string showHub() {
    GameScene* game = GameScene::getInstance();
    // A game scene that exists but is not loaded yet counts as no game.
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
    // Builds one letter per entry: 'o' open or 'l' locked before kFirstClosedEntry, '-' open or
    // '=' locked from there on. If that constant were 3, an open entry followed by three locked
    // ones would read "oll=".
    for (int i = 0; i < KivMainGameLayer::kWorldEntryCount; ++i) {
        // Declared inside the loop so that each entry starts with its own record, not the previous
        // entry's.
        BigMapInfo info;
        if (bigMaps)
            bigMaps->getMapInfoByIndex(info, unsigned(i));
        // Without a manager every entry counts as locked.
        const bool locked = !bigMaps || bigMaps->isMapLock(info.levelId);
        entries += locked ? (i >= KivMainGameLayer::kFirstClosedEntry ? '=' : 'l')
                          : (i >= KivMainGameLayer::kFirstClosedEntry ? '-' : 'o');
    }
    // A missing background prints 0, the same as one standing at 0, whereas a missing front node
    // has already ended the hook.
    ox::EventLog::emit("hook", "hub front " + number(hub->getFrontNode()->getPositionX()) + " background " +
                                   number(hub->getBgNode() ? hub->getBgNode()->getPositionX() : 0) +
                                   " velocity " + number(hub->getVelocity()) + " entries " + entries);
    return {};
}

std::string openMapScreen() {
    if (!GameScene::getInstance())
        return noGame();
    ox::Node* screen = BigMapScreens::openMapScreen();
    // Having no screen is logged as "none" and is not returned as an error.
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
    // One above the scene's highest z-order, so with a top of 100 the screen goes in at 101 and
    // covers the rest.
    game->addChild(screen, Helper::getCurrentSceneMaxZOrder() + 1);
    return {};
}

std::string gotoFirstTown() {
    GameScene* game = GameScene::getInstance();
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    BigMapInfo info;
    if (!game || !bigMaps || !bigMaps->getMapInfoByIndex(info, 0))
        return noGame();
    // changeMap takes a map id, while the big map record holds level ids; the level row translates
    // one into the other.
    const LevelDbInfo* town = LevelDb::getInstance()->loadLevelDbInfo(info.townId);
    if (!town)
        return "the first town has no level row";
    game->changeMap(unsigned(town->mapId), 0);
    return {};
}

std::string gotoFirstBigMap() {
    GameScene* game = GameScene::getInstance();
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    BigMapInfo info;
    // Index 0 is the first big map; a failed lookup is answered like a missing game. From here the
    // steps match gotoFirstTown, with levelId in place of townId.
    if (!game || !bigMaps || !bigMaps->getMapInfoByIndex(info, 0))
        return noGame();
    const LevelDbInfo* level = LevelDb::getInstance()->loadLevelDbInfo(info.levelId);
    if (!level)
        return "the first big map has no level row";
    game->changeMap(unsigned(level->mapId), 0);
    return {};
}

std::string finishHangPet() {
    HangPetManager* hang = HangPetManager::getInstance();
    PetManager* pets = PetManager::getInstance();
    if (!hang || !pets)
        return noGame();
    const KivBigMapPetLayer* spot = hangPetSpot();
    if (!spot)
        return kNoSpot;
    // The first pet the player owns is used; kHangPet is added only when there is none.
    const Pet* pet = pets->getMypetCount() == 0 ? pets->addPet(kHangPet, false) : pets->getPetByIndex(0);
    if (!pet)
        return "no pet to hang";
    hang->addHangPet(spot->getSpotId(), unsigned(pet->getWaterId()));
    // Read back after addHangPet, because the new record's start time shows whether the hang
    // began; 0 is taken to mean that no internet time was known.
    HangPetInfo* record = hang->getHangInfoByNpcId(spot->getSpotId());
    const int minutes = hang->getHangDbInfo(spot->getSpotId()).hang_munites;
    if (!record || record->startTime == 0)
        return "no internet time yet";
    // Changes the manager's own record through the pointer, moving the start back by the full
    // duration and one second: a 30-minute hang moves by 1801 seconds, just past its end.
    record->startTime -= unsigned(minutes) * 60 + 1;
    ox::EventLog::emit("hook", "hang pet " + std::to_string(spot->getSpotId()) + " hung " +
                                   std::to_string(minutes) + " minutes");
    return {};
}

std::string reachHangPetSpot() {
    KivBigMapPetLayer* spot = hangPetSpot();
    if (!spot)
        return kNoSpot;
    // Calls the spot's handler directly, so the player does not have to travel there first.
    spot->onShow();
    return {};
}

std::string reportHangPetSpot() {
    const KivBigMapPetLayer* spot = hangPetSpot();
    GameScene* game = GameScene::getInstance();
    const HangPetManager* hang = HangPetManager::getInstance();
    // A missing game or hang manager gives the same text as a missing spot.
    if (!spot || !game || !hang)
        return kNoSpot;
    // Only direct children of the game scene are searched, so a popup nested deeper would be
    // logged as 0.
    bool popup = false;
    for (ox::Node* child : game->getChildren())
        popup = popup || dynamic_cast<KivPetHangLayer*>(child);
    const KivTipsCtrl* tips = game->getTipsCtrl();
    // Without a tips control or a label the toast is logged as empty quotes.
    const ox::LabelTTF* toast = tips ? tips->getLabel() : nullptr;
    ox::EventLog::emit("hook", "hang pet " + std::to_string(spot->getSpotId()) + " state " +
                                   std::to_string(hang->getHangStateByNpcId(spot->getSpotId())) + " playing " +
                                   (spot->isPlaying() ? "1" : "0") + " popup " + (popup ? "1" : "0") +
                                   " toast \"" + (toast ? toast->getString() : "") + "\"");
    return {};
}

std::string reportProgress() {
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    BigMapInfo info;
    if (!bigMaps || !bigMaps->getMapInfoByIndex(info, 0))
        return noGame();
    // Both percentages come from the first big map's record: its own items counted under levelId
    // and the town's items under townId.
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
    // The manager does the writing; the empty string returned afterwards says only that a manager
    // was there to ask.
    bigMaps->doWriteBigMapInfoXML();
    return {};
}

}  // namespace orvix::host::bigmap
