#include "MapHooks.h"

#include "CollectionDb.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/MonsterTeamDb.h"
#include "level/LevelDb.h"
#include "MapLayer.h"
#include "RoleDb.h"
#include "scene/Scene.h"

namespace orvix::host::maps {

std::string showTownMap() {
    if (!ox::Director::getInstance()->getRunningScene())
        return "no scene is running";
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

}  // namespace orvix::host::maps
