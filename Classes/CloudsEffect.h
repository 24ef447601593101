#pragma once

#include <string>

#include "MapPropertyTable.h"
#include "scene/Node.h"

namespace ox {
class Armature;
}

// A cloud drifting over a map: the object's properties as text; "armature" names its armature file and
// figure, "effect" a particle file, "speedX" and "speedY" its drift in points per frame.
class CloudsEffect final : public ox::Node {
public:
    static CloudsEffect* create();
    bool init() override;

    void setProperty(const std::string& name, const std::string& value);
    bool getBoolProperty(const std::string& name) const { return m_properties.getBoolProperty(name); }
    unsigned getUintProperty(const std::string& name) const { return m_properties.getUintProperty(name); }
    int getIntProperty(const std::string& name) const { return m_properties.getIntProperty(name); }
    const char* getStringProperty(const std::string& name) const {
        return m_properties.getStringProperty(name);
    }
    ox::Armature* getArmature() const { return m_armature; }

    // The map's size in pixels, where the cloud wraps round.
    void setMapSize(const ox::Size& size) { m_mapSize = size; }
    // One frame of drift: the speeds are per frame, whatever dt is. Past the map's right or top edge plus the
    // armature's size the cloud comes back at minus half that size. Nothing without an armature.
    void updateClouds(float dt);

private:
    MapPropertyTable m_properties;
    ox::Armature* m_armature = nullptr;  // child
    ox::Size m_mapSize;
};
