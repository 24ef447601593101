/*
 * Gives the cutscene commands null-tolerant access to the current map, its roles and the uptime
 * clock. The lookups build on currentMap, which asks the world layer anew on each call, so no map
 * pointer is kept across a map change.
 */
#include "cutscenes/CutscenesWorld.h"

#include "Hero.h"
#include "MapLayer.h"
#include "Npc.h"
#include "WorldLayer.h"
#include "actions/ActionInterval.h"
#include "base/Clock.h"
#include "scene/Node.h"

namespace cutscenes {

MapLayer* currentMap() {
    WorldLayer* world = WorldLayer::getInstance();
    return world ? world->getCurrentMap() : nullptr;
}

ox::Vec2 mapPosition(const ox::Vec2& tile) {
    MapLayer* map = currentMap();
    return map ? map->positionForTileCoord(tile) : ox::Vec2();
}

Npc* findNpc(unsigned roleId) {
    MapLayer* map = currentMap();
    return map ? map->getNpc(roleId) : nullptr;
}

Role* findRole(unsigned roleId) {
    // The hero is answered before any map lookup, so id 0 can give a role even without a map.
    if (roleId == 0)
        return Hero::getInstance();
    return findNpc(roleId);
}

void placeDirectly(Role* role, const ox::Vec2& tile) {
    if (!role)
        return;
    role->setPosition(mapPosition(tile));
    // The cast drops the fraction: row 7.9 gives z-order 7.
    role->setZOrder(static_cast<int>(tile.y));
}

void runShake(ox::Node* node) {
    if (!node)
        return;
    constexpr float kStep = 0.03f;
    constexpr float kReach = 10.0f;
    // The moves are relative, so stopping the sequence midway can leave the node up to 10 points
    // off.
    node->runAction(ox::Sequence::create(
        ox::MoveBy::create(kStep, ox::Vec2(-kReach, 0)), ox::MoveBy::create(kStep, ox::Vec2(kReach, 0)),
        ox::MoveBy::create(kStep, ox::Vec2(kReach, 0)), ox::MoveBy::create(kStep, ox::Vec2(-kReach, 0)),
        ox::MoveBy::create(kStep, ox::Vec2(0, kReach)), ox::MoveBy::create(kStep, ox::Vec2(0, -kReach)),
        ox::MoveBy::create(kStep, ox::Vec2(0, -kReach)), ox::MoveBy::create(kStep, ox::Vec2(0, kReach))));
}

int64_t nowMillis() {
    return ox::Clock::uptimeMillis();
}

}  // namespace cutscenes
