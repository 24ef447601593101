#pragma once

#include <map>

#include "base/Types.h"

// One gate of a map: where it leads and where it stands.
struct MapConnectTarget {
    unsigned targetMapId = 0;
    unsigned targetSpawnIndex = 0;
    ox::Vec2 gatePosition;  // map pixels
};

// The gates of one map, by the map they lead to (the first gate to a map counts).
struct MapConnectInfo {
    unsigned mapId = 0;
    std::map<unsigned, MapConnectTarget> connects;
};

// Reads a map's gates without making any node: the objects named "trigger" of type "change_map" in the map's
// last object group, each with its "target_map_id", "spawn" and position.
class MapParser final {
public:
    // False when "map/map_<mapId>.tmx" does not exist (quietly: a level's id range has gaps) or cannot be
    // read.
    bool parseMap(unsigned mapId);
    const MapConnectInfo& getConnectInfo() const { return m_info; }

private:
    MapConnectInfo m_info;
};
