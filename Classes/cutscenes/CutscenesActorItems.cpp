/*
 * Carries out the script commands that change the map: characters, the hero, the camera's focus,
 * monsters, triggers and collectables. The runner parses an item's properties once at load, then
 * calls start(), and from its next step on update() until the item has ended; a jump force-ends
 * the current item first. Items keep ids and tiles, not pointers: the map and the role are looked
 * up afresh in each call and checked for null. Walks and curves span frames, while the other kinds
 * do their whole work in start().
 */
#include "cutscenes/CutscenesActorItems.h"

#include "CollectableItem.h"
#include "Hero.h"
#include "MapLayer.h"
#include "Npc.h"
#include "WorldLayer.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "cutscenes/Cutscenes.h"
#include "cutscenes/CutscenesWorld.h"

namespace {
// Idle in the default facing (0) or mirrored (any other value).
int idleFacing(int faceTo) {
    // Collapses every non-zero script value to 1, so -1 and 5 both mean mirrored.
    return faceTo != 0 ? 1 : 0;
}
}  // namespace

// --- characters

void CutscenesCreateNpc::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "NpcId", m_npcId);
    readTile(properties, "TilePosition", m_tile);
    readInt(properties, "InstanceId", m_instanceId);
    readInt(properties, "FaceTo", m_faceTo);
    // The runner sets its id before it parses the items, so the log names the script being loaded.
    // The key is only reported; the character is still created from the other values.
    if (properties.count("SpawnId")) {
        const Cutscenes* runner = Cutscenes::getInstance();
        ox::logError("check failed: CutscenesCreateNpc takes no SpawnId (character %d, script %d); ignored",
                     m_npcId, runner ? runner->getId() : 0);
    }
}

void CutscenesCreateNpc::start() {
    // Set before the lookups so that the early returns below also leave the item ended; a missing
    // map or character must not hold up the script.
    m_ended = true;
    MapLayer* map = cutscenes::currentMap();
    if (!map)
        return;
    Npc* npc = map->createNpc(static_cast<unsigned>(m_npcId), map->positionForTileCoord(m_tile));
    if (!npc)
        return;
    npc->setInstanceId(m_instanceId);
    npc->runAnimation(idleFacing(m_faceTo));
}

void CutscenesDeleteNpc::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "NpcId", m_npcId);
}

void CutscenesDeleteNpc::start() {
    m_ended = true;
    if (MapLayer* map = cutscenes::currentMap())
        map->deleteNpc(static_cast<unsigned>(m_npcId));
}

// --- movement

void CutscenesMoveItem::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readTile(properties, "TilePosition", m_tile);
    readBool(properties, "Directly", m_directly);
    // Read as a number because only values above 0 run: 2 runs, 0 and -1 walk.
    int run = m_run ? 1 : 0;
    readInt(properties, "Run", run);
    m_run = run > 0;
}

// Placing directly wins over running. An asynchronous walk ends the item here while the role is
// still on its way, so the runner can start the next item meanwhile.
void CutscenesMoveItem::startMove(Role* mover) {
    if (m_directly) {
        cutscenes::placeDirectly(mover, m_tile);
        m_ended = true;
        return;
    }
    if (m_run)
        mover->runTo(m_tile);
    else
        mover->walkTo(m_tile);
    if (m_asynchronous)
        m_ended = true;
}

// A role that has left the map counts as arrived, as does one that never began to walk; otherwise
// the script would wait for it without end.
void CutscenesMoveItem::update() {
    Role* mover = role();
    if (!mover || !mover->isWalking())
        m_ended = true;
}

// Only stops the walk and does not place the role at m_tile, unlike the curve's force-end below. A
// jump force-ends just the current item, so an asynchronous walk from an earlier item goes on.
void CutscenesMoveItem::forceEnd() {
    if (Role* mover = role())
        mover->stopWalk();
    CutscenesItem::forceEnd();
}

void CutscenesMoveNpc::parseProperties(const CutscenesProperties& properties) {
    CutscenesMoveItem::parseProperties(properties);
    readInt(properties, "NpcId", m_npcId);
}

Role* CutscenesMoveNpc::role() const {
    return cutscenes::findNpc(static_cast<unsigned>(m_npcId));
}

void CutscenesMoveNpc::start() {
    Role* npc = role();
    if (!npc) {
        m_ended = true;
        return;
    }
    startMove(npc);
}

Role* CutscenesMoveHero::role() const {
    return Hero::getInstance();
}

// Only direct placing goes through startMove(): the hero's walk needs walkTo()'s extra argument,
// which the shared code does not pass. The run and asynchronous cases are therefore repeated here
// and must be kept in step with startMove().
void CutscenesMoveHero::start() {
    Hero* hero = Hero::getInstance();
    if (!hero) {
        m_ended = true;
        return;
    }
    if (m_directly) {
        startMove(hero);
        // Must follow startMove(), since the camera is sent to the position the hero has just been
        // given.
        if (WorldLayer* world = WorldLayer::getInstance())
            world->resetViewPositions(hero->getPosition());
        return;
    }
    if (m_run) {
        hero->runTo(m_tile);
    } else {
        hero->walkTo(m_tile, true);
    }
    if (m_asynchronous)
        m_ended = true;
}

void CutscenesBezierToNpc::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "NpcId", m_npcId);
    readTile(properties, "EndPosition", m_end);
    readTile(properties, "ControlPosition1", m_control1);
    readTile(properties, "ControlPosition2", m_control2);
    readMillis(properties, "Time", m_timeMillis);
}

void CutscenesBezierToNpc::start() {
    m_startMillis = cutscenes::nowMillis();
    Role* mover = cutscenes::findRole(static_cast<unsigned>(m_npcId));
    if (!mover) {
        m_ended = true;
        return;
    }
    ox::BezierConfig curve;
    curve.endPosition = cutscenes::mapPosition(m_end);
    curve.controlPoint1 = cutscenes::mapPosition(m_control1);
    curve.controlPoint2 = cutscenes::mapPosition(m_control2);
    // The action takes seconds: 2500 ms becomes 2.5.
    mover->runAction(ox::BezierTo::create(static_cast<float>(m_timeMillis) / 1000.0f, curve));
}

// Only the clock decides, not the role or its action. With 2500 ms the item still waits at 2500
// and ends at 2501. At half time scale the curve needs 5 s of uptime, so the next item can start
// while the role is still moving.
void CutscenesBezierToNpc::update() {
    if (cutscenes::nowMillis() - m_startMillis > m_timeMillis)
        m_ended = true;
}

void CutscenesBezierToNpc::forceEnd() {
    Role* mover = cutscenes::findRole(static_cast<unsigned>(m_npcId));
    if (mover && (m_npcId == 0 || mover->isWalking())) {
        // The curve has to stop before the role is placed, or its next step would pull the role
        // off the end point again. This stops every action on the role, not just the curve.
        mover->stopAllActions();
        mover->setPosition(cutscenes::mapPosition(m_end));
    }
    CutscenesItem::forceEnd();
}

void CutscenesScaleNpc::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "NpcId", m_npcId);
    readFloat(properties, "Scale", m_scale);
}

void CutscenesScaleNpc::start() {
    m_ended = true;
    if (Npc* npc = cutscenes::findNpc(static_cast<unsigned>(m_npcId)))
        npc->setScale(m_scale);
}

void CutscenesSetFocusNpc::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "NpcId", m_npcId);
}

void CutscenesSetFocusNpc::start() {
    m_ended = true;
    if (MapLayer* map = cutscenes::currentMap())
        map->setFocusNpc(static_cast<unsigned>(m_npcId));
}

// Runs only when a jump leaves while this item is current. After a normal end the focus stays on
// the character for the items that follow.
void CutscenesSetFocusNpc::forceEnd() {
    if (MapLayer* map = cutscenes::currentMap())
        map->setFocusNpc(0);
    CutscenesItem::forceEnd();
}

// --- roles

void CutscenesRoleItem::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "RoleId", m_roleId);
}

// Finds the role and leaves the effect to the subclass's act(), which therefore gets a role that
// exists. The end is not set here but comes from the base class, so a missing role skips the
// effect without stopping the script.
void CutscenesRoleItem::start() {
    if (Role* role = cutscenes::findRole(static_cast<unsigned>(m_roleId)))
        act(*role);
}

void CutscenesRoleAnimation::parseProperties(const CutscenesProperties& properties) {
    CutscenesRoleItem::parseProperties(properties);
    readString(properties, "Animation", m_animation);
}

void CutscenesRoleAnimation::act(Role& role) {
    role.runAnimation(m_animation.c_str());
}

void CutscenesRoleFaceTo::parseProperties(const CutscenesProperties& properties) {
    CutscenesRoleItem::parseProperties(properties);
    readInt(properties, "FaceTo", m_faceTo);
}

void CutscenesRoleFaceTo::act(Role& role) {
    role.runAnimation(idleFacing(m_faceTo));
}

void CutscenesShowRole::parseProperties(const CutscenesProperties& properties) {
    CutscenesRoleItem::parseProperties(properties);
    readBool(properties, "Show", m_show);
}

void CutscenesShowRole::act(Role& role) {
    role.setVisible(m_show);
}

void CutscenesShakeRole::act(Role& role) {
    cutscenes::runShake(&role);
}

void CutscenesShowFace::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "RoleId", m_roleId);
    readString(properties, "FaceName", m_faceName);
}

void CutscenesShowFace::start() {
    Role* role = cutscenes::findNpc(static_cast<unsigned>(m_roleId));
    // Unlike the role kinds above, a missing character does not drop the command: the hero shows
    // the bubble instead.
    if (!role)
        role = Hero::getInstance();
    if (role)
        role->showFace(m_faceName.c_str());
}

// --- monsters, triggers and collectables

void CutscenesCreateMonster::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "SpawnId", m_spawnId);
    readInt(properties, "MonsterIndex", m_monsterIndex);
}

// The spawn point supplies only the position; which monster appears depends on m_monsterIndex
// alone.
void CutscenesCreateMonster::start() {
    if (MapLayer* map = cutscenes::currentMap())
        map->createMonster(m_monsterIndex, map->getSpwanInfo(static_cast<unsigned>(m_spawnId)).position);
}

void CutscenesMonsterItem::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "MonsterIndex", m_monsterIndex);
}

// One body serves both the showing and the hiding kind: the subclass's constructor fixes m_show,
// and the script supplies only the index.
void CutscenesMonsterItem::start() {
    if (MapLayer* map = cutscenes::currentMap())
        map->showMonsterByIndex(m_show, m_monsterIndex);
}

void CutscenesAllMonstersItem::start() {
    if (MapLayer* map = cutscenes::currentMap())
        map->showAllMonsters(m_show);
}

void CutscenesTriggerItem::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "TriggerId", m_triggerId);
}

void CutscenesTriggerItem::start() {
    MapLayer* map = cutscenes::currentMap();
    if (!map)
        return;
    const unsigned id = static_cast<unsigned>(m_triggerId);
    // Removal has its own call; the other two share one, where Hide passes false because it is not
    // Show.
    if (m_change == Change::Remove)
        map->removeTriggerById(id);
    else
        map->showTriggerById(id, m_change == Change::Show);
}

void CutscenesCreateCollectionItem::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "CollectionItemId", m_collectionItemId);
    readTile(properties, "TilePosition", m_tile);
}

void CutscenesCreateCollectionItem::start() {
    if (MapLayer* map = cutscenes::currentMap())
        map->createCollectableItem(static_cast<unsigned>(m_collectionItemId), map->positionForTileCoord(m_tile));
}

void CutscenesRemoveCollectionItem::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "CollectionItemId", m_collectionItemId);
}

void CutscenesRemoveCollectionItem::start() {
    MapLayer* map = cutscenes::currentMap();
    // A missing map also gives a null item, so the single check below covers both and map can be
    // used after it.
    CollectableItem* item = map ? map->getCollectableItem(static_cast<unsigned>(m_collectionItemId)) : nullptr;
    if (!item)
        return;
    // The animation starts while the map still holds the item; after the removal the pointer is
    // not used again.
    item->playOpenedAnimation();
    map->removeCollectableItem(item);
}
