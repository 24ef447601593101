/*
 * Builds the gate graph of one level and searches it for a route. findPath empties the results of
 * the last call, parseLevel fills m_maps with the maps that parse, and search walks their gates
 * recursively. The route is written while the recursion unwinds, so it comes out destination
 * first.
 */
#include "LevelParser.h"

#include <climits>

std::vector<unsigned> LevelParser::getLevelMapIds(unsigned levelId) {
    // The product is computed in 64 bits so that a large level id cannot wrap round; ids beyond
    // UINT_MAX are dropped below. Level 3 gives base 300 and ids 301 to 320.
    unsigned long long base = (levelId == 0 ? 10ull : levelId) * 100;
    unsigned first = levelId == 0 ? 0 : 1;
    std::vector<unsigned> ids;
    for (unsigned i = first; i < first + 20; ++i) {
        if (base + i <= UINT_MAX)
            ids.push_back(static_cast<unsigned>(base + i));
    }
    return ids;
}

void LevelParser::parseLevel(unsigned levelId) {
    m_maps.clear();
    for (unsigned mapId : getLevelMapIds(levelId)) {
        MapParser parser;
        if (parser.parseMap(mapId))
            m_maps[mapId] = parser.getConnectInfo();
    }
}

bool LevelParser::findPath(unsigned levelId, unsigned fromMap, unsigned toMap,
                           std::vector<HintMapPath>& path) {
    path.clear();
    m_visited.clear();
    parseLevel(levelId);
    return search(fromMap, toMap, path);
}

bool LevelParser::search(unsigned mapId, unsigned toMap, std::vector<HintMapPath>& path) {
    // A map stays marked even after a dead end, so gates that lead in a circle cannot recurse for
    // ever.
    m_visited.insert(mapId);
    if (mapId == toMap) {
        path.push_back(HintMapPath{toMap, ox::Vec2()});
        return true;
    }
    auto it = m_maps.find(mapId);
    if (it == m_maps.end())
        return false;
    for (const auto& [target, gate] : it->second.connects) {
        if (m_visited.count(target))
            continue;
        if (search(target, toMap, path)) {
            path.push_back(HintMapPath{mapId, gate.gatePosition});
            return true;
        }
    }
    return false;
}
