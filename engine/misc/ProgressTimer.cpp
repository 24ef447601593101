/*
 * Shows part of a sprite by building its triangles by hand. Drawing turns the percentage into a
 * shape in node space, a rectangle for bars or a fan of points for radial timers, and then finds a
 * texture coordinate for each point from the sprite's quad. The setters clamp what they are given,
 * so the geometry code can rely on a percentage within 0..100 and on midpoints and rates within
 * 0..1.
 */
#include "misc/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "render/DrawPrimitives.h"
#include "render/Renderer.h"

namespace ox {

namespace {

float clamp01(float v) {
    return std::max(0.0f, std::min(1.0f, v));
}

// The shown interval of one axis (as fractions of the side): `span` long, centred on the midpoint, pushed
// back inside 0..1.
void axisInterval(float midpoint, float span, float& low, float& high) {
    // With midpoint 0.25 and span 0.8 the ends start at -0.15 and 0.65; the first shift moves both
    // up by 0.15, to 0 and 0.8, so the length is kept.
    low = midpoint - span / 2;
    high = midpoint + span / 2;
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    // Rounding in the shifts can leave low a hair under 0 when the span fills the whole side.
    low = clamp01(low);
}

Tex2F lerp(const Tex2F& a, const Tex2F& b, float t) {
    return Tex2F{a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// A point of the timer's space as the sprite's quad shows it: position, the texture coordinate found
// between the quad's corners, and the quad's colour.
QuadVertex pointOf(const Quad& quad, const Vec2& p) {
    float w = quad.br.position.x - quad.bl.position.x;
    float h = quad.tl.position.y - quad.bl.position.y;
    // Clamping keeps the texture coordinate inside the quad for points rounded just past an edge;
    // a side of no length takes fraction 0 instead of dividing by zero.
    float s = w != 0 ? clamp01((p.x - quad.bl.position.x) / w) : 0;
    float t = h != 0 ? clamp01((p.y - quad.bl.position.y) / h) : 0;
    QuadVertex v;
    v.position = {p.x, p.y, 0};
    v.texCoord =
        lerp(lerp(quad.bl.texCoord, quad.br.texCoord, s), lerp(quad.tl.texCoord, quad.tr.texCoord, s), t);
    v.color = quad.bl.color;
    return v;
}

// Where a ray from `from` (inside the box) in direction `d` leaves the box.
Vec2 exitPoint(const Vec2& from, const Vec2& d, const Size& box) {
    float t = 1e9f;
    // Each side the ray heads towards gives a distance, and the nearest wins. Components close to
    // zero are skipped because the ray then runs along that side; the float cosine of 90 degrees,
    // for one, is not exactly 0.
    if (d.x > 1e-6f)
        t = std::min(t, (box.width - from.x) / d.x);
    if (d.x < -1e-6f)
        t = std::min(t, -from.x / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (box.height - from.y) / d.y);
    if (d.y < -1e-6f)
        t = std::min(t, -from.y / d.y);
    return from + d * std::max(0.0f, t);
}

// The swept area of a radial timer as a fan around the midpoint: from twelve o'clock through every corner
// of the box passed, to the end of the sweep.
std::vector<Vec2> radialOutline(const Vec2& centre, const Size& box, float sweepDegrees) {
    float sign = sweepDegrees < 0 ? -1.0f : 1.0f;
    float sweep = std::fabs(sweepDegrees);
    // Clockwise angle from straight up, in 0..360.
    auto angleOf = [&](const Vec2& p) {
        Vec2 d = p - centre;
        // Passing x before y puts 0 straight up and gives 90 to a point on the right. The sign
        // mirrors x, so for a negative sweep the angles grow anticlockwise.
        float a = std::atan2(d.x * sign, d.y) * 180.0f / kPi;
        return a < 0 ? a + 360.0f : a;
    };
    auto direction = [&](float degrees) {
        float r = degreesToRadians(degrees);
        return Vec2(std::sin(r) * sign, std::cos(r));
    };
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2& c : {Vec2(0, 0), Vec2(box.width, 0), Vec2(0, box.height), Vec2(box.width, box.height)}) {
        // When the midpoint sits on a corner, there is no direction from one to the other.
        if (c == centre)
            continue;
        float a = angleOf(c);
        // Corners at angle 0 or exactly at the sweep are left out because the exit points already
        // land there. In a centred square a sweep of 90 keeps just the corner at 45.
        if (a > 0 && a < sweep)
            corners.emplace_back(a, c);
    }
    std::sort(
        corners.begin(), corners.end(),
        [](const std::pair<float, Vec2>& a, const std::pair<float, Vec2>& b) { return a.first < b.first; });
    std::vector<Vec2> points{centre, exitPoint(centre, direction(0), box)};
    for (const auto& c : corners)
        points.push_back(c.second);
    points.push_back(exitPoint(centre, direction(sweep), box));
    return points;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        logError("ProgressTimer: create given no sprite");
        return nullptr;
    }
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    // The size is read when the sprite is set, so a sprite resized later has to be set again.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = std::max(0.0f, std::min(100.0f, percentage));
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y));
}

Rect ProgressTimer::getBarVisibleRect() const {
    float alpha = m_percentage / 100;
    // The rate decides how much of the side the percentage controls: rate 0.5 at 50 percent shows
    // 0.5 + 0.25 = 0.75 of it.
    float spanX = (1 - m_barChangeRate.x) + m_barChangeRate.x * alpha;
    float spanY = (1 - m_barChangeRate.y) + m_barChangeRate.y * alpha;
    float x0, x1, y0, y1;
    axisInterval(m_midpoint.x, spanX, x0, x1);
    axisInterval(m_midpoint.y, spanY, y0, y1);
    const Size& size = getContentSize();
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

float ProgressTimer::getSweepAngle() const {
    // 25 percent gives 90, or -90 in reverse; radialOutline takes the direction from the sign.
    return m_percentage * 3.6f * (m_reverse ? -1 : 1);
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (m_sprite)
        m_sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (m_sprite)
        m_sprite->setOpacity(opacity);
}

void ProgressTimer::draw() {
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0)
        return;
    if (GLProgram* program = m_sprite->getShaderProgram()) {
        program->use();
        program->setUniformsForBuiltins();
    }
    // Counted before the pixel check, so the draw call is recorded even when the renderer draws no
    // pixels.
    draw::addDrawCalls(1);
    Renderer& renderer = Renderer::current();
    if (!renderer.drawsPixels())
        return;
    Quad quad = m_sprite->getQuad();
    std::vector<QuadVertex> vertices;
    if (m_type == ProgressTimerType::Bar) {
        Rect r = getBarVisibleRect();
        QuadVertex bl = pointOf(quad, r.origin), br = pointOf(quad, Vec2(r.getMaxX(), r.getMinY()));
        QuadVertex tl = pointOf(quad, Vec2(r.getMinX(), r.getMaxY())),
                   tr = pointOf(quad, Vec2(r.getMaxX(), r.getMaxY()));
        vertices = {bl, br, tl, tl, br, tr};
    } else {
        const Size& size = getContentSize();
        Vec2 centre(m_midpoint.x * size.width, m_midpoint.y * size.height);
        std::vector<Vec2> outline = radialOutline(centre, size, getSweepAngle());
        // The outline holds at least the centre and two exit points. Its n points make n - 2
        // triangles, each starting at the centre.
        for (size_t i = 1; i + 1 < outline.size(); ++i) {
            vertices.push_back(pointOf(quad, outline[0]));
            vertices.push_back(pointOf(quad, outline[i]));
            vertices.push_back(pointOf(quad, outline[i + 1]));
        }
    }
    renderer.drawTriangles(m_sprite->getTexture(), m_sprite->getShaderProgram(), m_sprite->getBlendFunc(),
                           vertices.data(), vertices.size());
}

}  // namespace ox
