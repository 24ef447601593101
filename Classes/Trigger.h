#pragma once

#include <string>

#include "MapPropertyTable.h"
#include "scene/Node.h"

namespace ox {
class Armature;
class Sprite;
}  // namespace ox

class MapLayer;

// A trigger area of a map: a gate to another map, a place that plays a cutscene, or one that starts a battle.
// It keeps the object's properties as text; "armature" also gives it a looping armature, whose size becomes
// the trigger's.
class Trigger final : public ox::Node {
public:
    enum TriggerType {
        TriggerTypeNone = 0,
        TriggerTypeChangeMap = 1,
        TriggerTypePlayCutscenes = 2,
        TriggerTypeStartBattle = 3
    };

    static Trigger* create();
    bool init() override;

    // "change_map", "play_cutscenes" or "start_battle"; any other text leaves the type none.
    void setTypeString(const std::string& type);
    int getType() const { return m_type; }
    void setProperty(const std::string& name, const std::string& value);
    // Absent properties read as false, 0 and null.
    bool getBoolProperty(const std::string& name) const { return m_properties.getBoolProperty(name); }
    unsigned getUintProperty(const std::string& name) const { return m_properties.getUintProperty(name); }
    int getIntProperty(const std::string& name) const { return m_properties.getIntProperty(name); }
    const char* getStringProperty(const std::string& name) const {
        return m_properties.getStringProperty(name);
    }

    // The title of the level "target_map_id" names; empty without it.
    std::string getTriggerName() const;
    // Whether the big map "target_map_id" names is locked.
    bool isTriggerLock() const;

    // A gate tests a point in map pixels against its armature's box, widened to at least 88 points (a gate
    // without an armature uses an 88-point square standing on its position) and is true whenever the point is
    // inside. Any other trigger tests a tile: true only on the test at which the tile comes inside
    // (within 1.5 tiles of the trigger's tile, or with its centre in the armature's box), so it fires once
    // per entry. The trigger must be on a map layer for tiles to be tested.
    bool triggerTest(const ox::Vec2& point);
    ox::Armature* getArmature() const { return m_armature; }
    bool isInside() const { return m_inside; }

private:
    MapLayer* findMap() const;
    void updateLock();

    MapPropertyTable m_properties;
    int m_type = TriggerTypeNone;
    ox::Armature* m_armature = nullptr;  // child
    ox::Sprite* m_lock = nullptr;        // child
    bool m_inside = false;
};
