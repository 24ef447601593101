/*
 * Turns rows of the buff table into BuffDbInfo values and sorts effect types into groups.
 * loadDbInfo answers from an in-memory cache first, then from the database, where it parses the
 * armature and colour cells and stores the result. The groups nest: each frozen type is a state
 * type, and each state type is a debuff type.
 */
#include "battle/BuffDb.h"

#include <map>
#include <vector>

#include "Db3Reader.h"
#include "Helper.h"
#include "base/Log.h"

bool BuffDbInfo::isDebuffType(int effectType) {
    return effectType == 1 || effectType == 2 || effectType == 5 || effectType == 6 || effectType == 7 ||
           effectType == 8;
}

bool BuffDbInfo::isStateDebuffType(int effectType) {
    return effectType == 1 || effectType == 2 || effectType == 7 || effectType == 8;
}

// Poison (1) is the one state debuff left out: it takes the state slot but costs no turn.
bool BuffDbInfo::isFrozenType(int effectType) {
    return effectType == 2 || effectType == 7 || effectType == 8;
}

void BuffDb::parseArmature(const std::string& cell, BuffDbInfo& out) {
    // A cell "fire.loop.a" gives the file "fire" and the movement "loop.a"; without a dot, find
    // returns npos and the whole cell becomes the file.
    const size_t dot = cell.find('.');
    out.armatureFile = cell.substr(0, dot);
    out.movement = dot == std::string::npos ? std::string() : cell.substr(dot + 1);
}

ox::Color3B BuffDb::parseColor(const std::string& cell) {
    if (cell.empty())
        return ox::Color3B::white();
    std::vector<std::string> parts;
    Helper::split(cell, '.', parts);
    // Missing channels stay 0, extra parts are ignored and values are clamped to 0..255, so the
    // parts 300 and 20 give (255, 20, 0).
    uint8_t channels[3] = {0, 0, 0};
    for (size_t i = 0; i < parts.size() && i < 3; ++i) {
        const int v = Db3Reader::toInt(parts[i]);
        channels[i] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
    return ox::Color3B(channels[0], channels[1], channels[2]);
}

namespace {

// Rows read, by id, for one copy of the packaged tables: a battle adds the same few buffs again and again,
// and each query opens the database anew.
std::map<unsigned, BuffDbInfo>& rowCache() {
    static std::map<unsigned, BuffDbInfo> cache;
    static unsigned generation = 0;
    // A new copy of the tables may hold other values, so the cache is emptied before it is handed
    // out.
    if (generation != Db3Reader::getCopyGeneration()) {
        cache.clear();
        generation = Db3Reader::getCopyGeneration();
    }
    return cache;
}

}  // namespace

bool BuffDb::loadDbInfo(unsigned id, BuffDbInfo& out) {
    auto& cache = rowCache();
    const auto cached = cache.find(id);
    if (cached != cache.end()) {
        out = cached->second;
        return true;
    }
    out = BuffDbInfo();
    out.id = id;
    Db3Reader::Row r;
    if (!Db3Reader::loadData("data.db", "select * from buff where id = ?", {id}, r) || r.empty()) {
        ox::logError("BuffDb: buff %u has no row", id);
        return false;
    }
    out.effectType = Db3Reader::getInt(r, "effect_type");
    out.icon = Db3Reader::getString(r, "icon");
    parseArmature(Db3Reader::getString(r, "armature"), out);
    out.color = parseColor(Db3Reader::getString(r, "color"));
    cache.emplace(id, out);
    return true;
}
