/*
 * Collects the gates of one map from its tile map file into a result that the parser keeps until
 * the next parse.
 */
#include "MapParser.h"

#include <string>

#include "platform/FileUtils.h"
#include "tmx/TmxMapData.h"

bool MapParser::parseMap(unsigned mapId) {
    // Cleared before anything can fail, so a failed parse leaves the new map id with no gates, not
    // those of the map before.
    m_info = MapConnectInfo();
    m_info.mapId = mapId;
    std::string file = "map/map_" + std::to_string(mapId) + ".tmx";
    ox::FileUtils* files = ox::FileUtils::getInstance();
    if (!files->isFileExist(files->fullPathForFilename(file)))
        return false;
    std::unique_ptr<ox::TmxMapData> map = ox::TmxMapData::load(file);
    if (!map)
        return false;
    if (map->getObjectGroups().empty())
        return true;
    for (const ox::TmxObject& object : map->getObjectGroups().back().objects) {
        if (object.get("name") != "trigger" || object.get("type") != "change_map")
            continue;
        MapConnectTarget target;
        target.targetMapId = ox::TmxValue(ox::TmxValue::Type::String, object.get("target_map_id")).asUint();
        target.targetSpawnIndex = ox::TmxValue(ox::TmxValue::Type::String, object.get("spawn")).asUint();
        target.gatePosition =
            ox::Vec2(ox::TmxValue::toFloat(object.get("x")), ox::TmxValue::toFloat(object.get("y")));
        // emplace keeps the entry already there: of two gates to map 102 with spawns 1 and 2,
        // spawn 1 stays.
        m_info.connects.emplace(target.targetMapId, target);
    }
    return true;
}
