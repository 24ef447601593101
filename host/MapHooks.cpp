/*
 * Each hook here returns an empty string when it worked and a short reason when it did not; its
 * findings go to the event log as a "hook" event. One hook builds a map scene of its own and
 * pushes it on the director. The other two read the current map of the running WorldLayer, so they
 * need a game whose world has a map, and they change nothing themselves.
 */
#include "MapHooks.h"

#include "BItemBox.h"
#include "CollectableItem.h"
#include "CollectionDb.h"
#include "Hero.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/MonsterTeamDb.h"
#include "level/LevelDb.h"
#include "MapLayer.h"
#include "Monster.h"
#include "StoryManager.h"
#include "WorldLayer.h"
#include "kiv/KivCollectionLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "RoleDb.h"
#include "scene/Scene.h"

namespace orvix::host::maps {

std::string showTownMap() {
    if (!ox::Director::getInstance()->getRunningScene())
        return "no scene is running";
    // The tables come before the map because building it reads them.
    LevelDb::createInstance();
    CollectionDb::createInstance();
    MonsterTeamDb::createInstance();
    RoleDb::createInstance();
    MapLayer* map = MapLayer::create(1000);
    if (!map)
        return "map/map_1000.tmx gave no map";
    // The world layer's place: the camera moves the map's parent.
    ox::Layer* world = ox::Layer::create();
    world->setName("town_map");
    world->addChild(map);
    map->setVisible(true);
    // Centring follows addChild because the camera works on the parent, which the map must have by
    // then.
    map->setViewpointCenter(map->getSpwanInfo(0).position);
    ox::Scene* scene = ox::Scene::create();
    scene->addChild(world);
    ox::Director::getInstance()->pushScene(scene);
    ox::EventLog::emit("hook", "town map 1000 shown: " + std::to_string(map->getTriggers().size()) +
                                   " gates and triggers, " + std::to_string(map->getClouds().size()) +
                                   " clouds, " + std::to_string(map->getFarLayers().size()) + " far layers, " +
                                   std::to_string(map->getSpawnPoint().size()) + " spawn points, " +
                                   std::to_string(map->getNpcs().size()) + " characters, " +
                                   std::to_string(map->getCoinItems().size()) + " coins");
    return {};
}

std::string reportWorldState() {
    WorldLayer* world = WorldLayer::getInstance();
    // A missing world layer also leaves the map null, so the one check below covers both cases.
    MapLayer* map = world ? world->getCurrentMap() : nullptr;
    if (!map)
        return "no current map";
    // Every index brings its own leading space: monsters 3 and 5 give "monsters 3 5 state", and an
    // empty map gives "monsters state".
    std::string monsters;
    for (const Monster* monster : map->getMonsters())
        monsters += " " + std::to_string(monster->getMonsterIndexInMap());
    std::string hero;
    if (Hero* figure = world->getHero()) {
        // The casts drop the fraction, so a tile of (12, 7) is written " hero (12,7)". Without a
        // hero the part is left out.
        const ox::Vec2 tile = map->tileCoordForPosition(figure->getPosition());
        hero = " hero (" + std::to_string(int(tile.x)) + "," + std::to_string(int(tile.y)) + ")";
    }
    const StoryManager* story = StoryManager::getInstance();
    const BItemBox* box = BItemBox::getInstance();
    // A missing story manager or bag is written as 0, the same as a real zero. The hero comes
    // last, so its absence shifts no other field.
    ox::EventLog::emit("hook", "world map " + std::to_string(map->getMapId()) + " monsters" + monsters +
                                   " state " + std::to_string(world->getBattleState()) + " story " +
                                   std::to_string(story ? story->getCurrentStoryId() : 0) + " coins " +
                                   std::to_string(box ? box->getCoin() : 0) + hero);
    return {};
}

std::string reportMapObjects() {
    WorldLayer* world = WorldLayer::getInstance();
    MapLayer* map = world ? world->getCurrentMap() : nullptr;
    if (!map)
        return "no current map";
    std::string collectables;
    // Items with no table row have no id to print and are skipped, so there can be fewer ids than
    // collectables.
    for (const CollectableItem* item : map->getCollectableItems())
        if (item->getDbInfo())
            collectables += " " + std::to_string(item->getDbInfo()->id);
    // A missing bar counts as "hidden" and a missing HUD as "closed".
    const KivCollectionLayer* bar = KivCollectionLayer::getInstance();
    const KivGameUiLayer* hud = KivGameUiLayer::getInstance();
    ox::EventLog::emit("hook", "map objects collectables" + collectables + " coins " +
                                   std::to_string(map->getCoinItems().size()) + " bar " +
                                   (bar && bar->isVisible() ? "shown" : "hidden") + " menu " +
                                   (hud && hud->isUiOpened() ? "open" : "closed"));
    return {};
}

}  // namespace orvix::host::maps
