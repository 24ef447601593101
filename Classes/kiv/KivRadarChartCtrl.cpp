/*
 * Computes the corners of two pentagons around the node's position and paints them as outline,
 * fills and spokes. Both come from corner(), the outer one with a share of 1 and the inner one
 * with the stored abilities, so the two always line up.
 */
#include "kiv/KivRadarChartCtrl.h"

#include <cmath>
#include <vector>

#include "render/DrawPrimitives.h"

namespace {

// The chart has always been drawn with 3.14 for pi; the exact value would turn the pentagon slightly.
constexpr float kPi = 3.14f;

const ox::Color4F kWhite(1, 1, 1, 1);
const ox::Color4F kOuterFill(134 / 255.0f, 186 / 255.0f, 184 / 255.0f, 1);
const ox::Color4F kAbilityFill(43 / 255.0f, 160 / 255.0f, 189 / 255.0f, 1);
constexpr float kOutlineWidth = 2;
constexpr float kSpokeWidth = 1;

}  // namespace

// Values are copied without clamping, so a share above 1 reaches past the outer pentagon. A null
// array keeps the old values.
void KivRadarChartCtrl::setAbilities(const float abilities[kAbilityCount]) {
    if (!abilities)
        return;
    for (int k = 0; k < kAbilityCount; ++k)
        m_abilities[k] = abilities[k];
}

// Corners are 360 / 5 = 72 degrees apart, starting at 90, the top. With radius 100, k = 0 and
// share 0.5 the point lies about 50 above the centre; k = 1 is at 162 degrees, to the upper left.
ox::Vec2 KivRadarChartCtrl::corner(int k, float share) const {
    const float angle = (72.0f * static_cast<float>(k) + 90.0f) * kPi / 180.0f;
    const ox::Vec2& centre = getPosition();
    return ox::Vec2(centre.x + m_radius * share * std::cos(angle),
                    centre.y + m_radius * share * std::sin(angle));
}

std::array<ox::Vec2, KivRadarChartCtrl::kAbilityCount> KivRadarChartCtrl::getOuterPoints() const {
    std::array<ox::Vec2, kAbilityCount> points;
    for (int k = 0; k < kAbilityCount; ++k)
        points[k] = corner(k, 1);
    return points;
}

std::array<ox::Vec2, KivRadarChartCtrl::kAbilityCount> KivRadarChartCtrl::getAbilityPoints() const {
    std::array<ox::Vec2, kAbilityCount> points;
    for (int k = 0; k < kAbilityCount; ++k)
        points[k] = corner(k, m_abilities[k]);
    return points;
}

void KivRadarChartCtrl::draw() {
    const std::array<ox::Vec2, kAbilityCount> outer = getOuterPoints();
    const std::array<ox::Vec2, kAbilityCount> inner = getAbilityPoints();
    const std::vector<ox::Vec2> outerPoly(outer.begin(), outer.end());
    const std::vector<ox::Vec2> innerPoly(inner.begin(), inner.end());

    ox::draw::setColor(kWhite);
    ox::draw::setLineWidth(kOutlineWidth);
    ox::draw::drawPoly(outerPoly, true);
    ox::draw::drawSolidPoly(outerPoly, kOuterFill);
    ox::draw::drawSolidPoly(innerPoly, kAbilityFill);

    // The spokes come last so that the fills do not cover them.
    ox::draw::setColor(kWhite);
    ox::draw::setLineWidth(kSpokeWidth);
    for (const ox::Vec2& tip : outer)
        ox::draw::drawLine(getPosition(), tip);
}
