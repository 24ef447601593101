/*
 * Implements a map object that reports when a point or tile touches it. Type and properties arrive
 * as text, one call at a time; the armature property builds the visible child, and two map id
 * properties together bring up a lock sprite. triggerTest then takes one of two paths: a gate does
 * a plain box test, while other triggers compare tiles and remember the last answer in m_inside.
 */
#include "Trigger.h"

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "level/LevelDb.h"
#include "MapActors.h"
#include "MapLayer.h"
#include "sprite/Sprite.h"

namespace {

// Gates narrower than this are widened so that a finger can hit them.
constexpr float kGateMinWidth = 88;
constexpr float kTriggerReachTiles = 1.5f;

}  // namespace

Trigger* Trigger::create() {
    return ox::createObject<Trigger>();
}

bool Trigger::init() {
    return ox::Node::init();
}

void Trigger::setTypeString(const std::string& type) {
    if (type == "change_map") {
        m_type = TriggerTypeChangeMap;
        // triggerTest returns for a gate before it touches m_inside, so isInside stays true while
        // the trigger is a gate.
        m_inside = true;
    } else if (type == "play_cutscenes") {
        m_type = TriggerTypePlayCutscenes;
    } else if (type == "start_battle") {
        m_type = TriggerTypeStartBattle;
    }
}

void Trigger::setProperty(const std::string& name, const std::string& value) {
    m_properties.set(name, value);
    if (name == "armature") {
        // The value is the animation's name, and the file to load is chosen from it.
        std::string file = value == "changmap_point" ? "sc_ef" : "MapCommon";
        ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + file + ".ExportJson");
        // Setting the property again replaces the old child. The pointer is cleared at once, so it
        // does not dangle between removal and the new create.
        if (m_armature) {
            m_armature->removeFromParent();
            m_armature = nullptr;
        }
        m_armature = ox::Armature::create(file);
        if (m_armature) {
            m_armature->getAnimation()->play(value, -1, 1);
            addChild(m_armature);
            setContentSize(m_armature->getContentSize());
        }
    }
    // The two properties may come in either order: the lock is worked out once both are present,
    // and again on each later property.
    if (m_properties.has("target_map_id") && m_properties.has("next_bigmap_id"))
        updateLock();
}

void Trigger::updateLock() {
    if (!m_lock) {
        m_lock = ox::Sprite::create("program/ui_skil_lock.png");
        if (!m_lock)
            return;
        m_lock->setScale(0.7f);
        m_lock->setVisible(false);
        addChild(m_lock);
    }
    m_lock->setVisible(isTriggerLock());
}

std::string Trigger::getTriggerName() const {
    if (!getStringProperty("target_map_id") || !LevelDb::getInstance())
        return {};
    const LevelDbInfo* row = LevelDb::getInstance()->loadLevelDbInfo(getUintProperty("target_map_id"));
    return row ? row->title : "";
}

bool Trigger::isTriggerLock() const {
    if (!getStringProperty("target_map_id"))
        return false;
    return MapActors::isBigMapLocked(getUintProperty("target_map_id"));
}

MapLayer* Trigger::findMap() const {
    for (ox::Node* node = getParent(); node; node = node->getParent()) {
        if (MapLayer* map = dynamic_cast<MapLayer*>(node))
            return map;
    }
    return nullptr;
}

bool Trigger::triggerTest(const ox::Vec2& point) {
    if (m_type == TriggerTypeChangeMap) {
        ox::Rect box(-kGateMinWidth / 2, 0, kGateMinWidth, kGateMinWidth);
        if (m_armature) {
            box = m_armature->getBoundingBox();
            // The zero check keeps the division valid. Origin and size grow by the same factor, so
            // the box stays in proportion around the trigger's position: a 44 by 60 box at (-22,
            // 0) becomes 88 by 120 at (-44, 0).
            if (box.size.width > 0 && box.size.width < kGateMinWidth) {
                float scale = kGateMinWidth / box.size.width;
                box = ox::Rect(box.origin * scale, box.size * scale);
            }
        }
        box.origin += getPosition();
        return box.containsPoint(point);
    }
    MapLayer* map = findMap();
    if (!map)
        return false;
    ox::Vec2 ownTile = map->tileCoordForPosition(getPosition());
    // A diagonal neighbour, about 1.41 tiles away, is inside; a tile two steps away is not.
    bool inside = point.distance(ownTile) < kTriggerReachTiles;
    if (!inside && m_armature) {
        ox::Rect box = m_armature->getBoundingBox();
        box.origin += getPosition();
        inside = box.containsPoint(map->positionForTileCoord(point));
    }
    // Only the change from outside to inside counts. m_inside must be stored on each test, or
    // leaving and coming back would not fire again.
    bool entered = inside && !m_inside;
    m_inside = inside;
    return entered;
}
