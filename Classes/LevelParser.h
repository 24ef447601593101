#pragma once

#include <map>
#include <set>
#include <vector>

#include "base/Types.h"
#include "MapParser.h"

// One step of a route across the maps of a level: a map and the gate to take on it ((0, 0) on the last map).
struct HintMapPath {
    unsigned mapId = 0;
    ox::Vec2 gatePoint;
};

// The gate graph of one level, for the small map's route hint.
class LevelParser final {
public:
    // The map ids a level owns: L x 100 + 1 to 20 for a level L, and the town maps 1000 to 1019 for level 0.
    static std::vector<unsigned> getLevelMapIds(unsigned levelId);

    // Reads every map of the level that exists, with its gates; clears what an earlier parse read.
    void parseLevel(unsigned levelId);
    // A route from one map to another over the level's gates, found depth-first trying gates in ascending
    // target map id: the destination first, the starting map last. False (and an empty path) without one.
    bool findPath(unsigned levelId, unsigned fromMap, unsigned toMap, std::vector<HintMapPath>& path);
    const std::map<unsigned, MapConnectInfo>& getMaps() const { return m_maps; }

private:
    bool search(unsigned mapId, unsigned toMap, std::vector<HintMapPath>& path);

    std::map<unsigned, MapConnectInfo> m_maps;
    std::set<unsigned> m_visited;
};
