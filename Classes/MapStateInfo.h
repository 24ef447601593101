#pragma once

#include <algorithm>
#include <vector>

#include "base/Types.h"

// What the player removed from one map during the current level run, so that it stays away when the map is
// entered again: collectables and triggers by position, monsters by their starting position, characters by
// id.
struct MapStateInfo {
    std::vector<ox::Vec2> removedCollectables;
    std::vector<ox::Vec2> removedMonsters;
    std::vector<ox::Vec2> removedTriggers;
    std::vector<unsigned> removedNpcIds;

    static bool holds(const std::vector<ox::Vec2>& list, const ox::Vec2& p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    }
    bool isCollectableRemoved(const ox::Vec2& p) const { return holds(removedCollectables, p); }
    bool isMonsterRemoved(const ox::Vec2& p) const { return holds(removedMonsters, p); }
    bool isTriggerRemoved(const ox::Vec2& p) const { return holds(removedTriggers, p); }
    bool isNpcRemoved(unsigned id) const {
        return std::find(removedNpcIds.begin(), removedNpcIds.end(), id) != removedNpcIds.end();
    }
};
