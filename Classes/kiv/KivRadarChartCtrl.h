#pragma once

#include <array>

#include "base/Types.h"
#include "scene/Node.h"

// The pet handbook's radar chart: five abilities drawn as a pentagon inside the outer pentagon of the radius,
// with white spokes. Each ability is a share of the radius (1 reaches the outer pentagon). Drawn every frame
// around the node's own position.
class KivRadarChartCtrl final : public ox::Node {
public:
    static constexpr int kAbilityCount = 5;

    static KivRadarChartCtrl* create() { return ox::createObject<KivRadarChartCtrl>(); }

    void setRadius(float radius) { m_radius = radius; }
    float getRadius() const { return m_radius; }
    void setAbilities(const float abilities[kAbilityCount]);
    const std::array<float, kAbilityCount>& getAbilities() const { return m_abilities; }

    // The corners, from the top one counter-clockwise: the outer pentagon and the abilities' pentagon.
    std::array<ox::Vec2, kAbilityCount> getOuterPoints() const;
    std::array<ox::Vec2, kAbilityCount> getAbilityPoints() const;

    void draw() override;

private:
    ox::Vec2 corner(int k, float share) const;

    float m_radius = 0;
    std::array<float, kAbilityCount> m_abilities{};
};
