/*
 * Turns rectangles, fans, lines, outlines and discs into plain-colour triangles and appends them
 * to a vertex list the caller owns. Larger shapes are built from smaller ones and all end in
 * appendTriangle: a segment is two triangles plus optional discs, an outline is segments plus
 * squares. Nothing is cleared or drawn here, so several shapes can collect in one list. Colours
 * are stored as given, so premultiplying them is the caller's job.
 */
#include "render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace ox {
namespace geometry {

namespace {

uint8_t toByte(float v) {
    // Clamping first keeps the cast within a byte; lround then takes the nearest value, so 0.5
    // becomes 127.5 and ends as 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

QuadVertex vertex(const Vec2& p, const Color4B& color) {
    QuadVertex v;
    v.position = {p.x, p.y, 0};
    v.color = color;
    return v;
}

// Segments of a full circle of that radius: smooth enough at any size the game draws.
int circleSegments(float radius) {
    // Radius 20 gives 30 segments; radius 5 gives 7, raised to 12; radius 100 gives 150, cut to
    // 64.
    return std::clamp(static_cast<int>(radius * 1.5f), 12, 64);
}

}  // namespace

Color4B premultiplied(const Color4F& color) {
    float a = std::clamp(color.a, 0.0f, 1.0f);
    return Color4B(toByte(color.r * a), toByte(color.g * a), toByte(color.b * a), toByte(a));
}

Color4B premultiplied(const Color3B& color, uint8_t opacity) {
    // The product is computed as int, so it cannot overflow a byte before the division, which
    // truncates: 200 at opacity 128 gives 100.
    return Color4B(static_cast<uint8_t>(color.r * opacity / 255),
                   static_cast<uint8_t>(color.g * opacity / 255),
                   static_cast<uint8_t>(color.b * opacity / 255), opacity);
}

void appendTriangle(std::vector<QuadVertex>& out, const Vec2& a, const Vec2& b, const Vec2& c,
                    const Color4B& color) {
    out.push_back(vertex(a, color));
    out.push_back(vertex(b, color));
    out.push_back(vertex(c, color));
}

void appendRect(std::vector<QuadVertex>& out, const Rect& rect, const Color4B& color) {
    Vec2 bl = rect.origin, br(rect.getMaxX(), rect.getMinY());
    Vec2 tl(rect.getMinX(), rect.getMaxY()), tr(rect.getMaxX(), rect.getMaxY());
    appendTriangle(out, bl, br, tl, color);
    appendTriangle(out, tl, br, tr, color);
}

void appendFan(std::vector<QuadVertex>& out, const Vec2* points, size_t count, const Color4B& color) {
    if (!points || count < 3)
        return;
    // Yields count - 2 triangles: five points give (0,1,2), (0,2,3) and (0,3,4).
    for (size_t i = 1; i + 1 < count; ++i)
        appendTriangle(out, points[0], points[i], points[i + 1], color);
}

void appendSegment(std::vector<QuadVertex>& out, const Vec2& from, const Vec2& to, float halfWidth,
                   const Color4B& color, bool roundEnds) {
    if (halfWidth <= 0)
        return;
    Vec2 d = to - from;
    float length = d.length();
    // A zero length would divide by zero below; such a segment has no body but still gets its
    // round ends.
    if (length > 0) {
        // The perpendicular, scaled to halfWidth: from (0,0) to (10,0) with halfWidth 2 it is
        // (0,2), so the body spans y -2 to 2.
        Vec2 n(-d.y / length * halfWidth, d.x / length * halfWidth);
        appendTriangle(out, from - n, to - n, from + n, color);
        appendTriangle(out, from + n, to - n, to + n, color);
    }
    if (roundEnds) {
        appendDisc(out, from, halfWidth, color);
        appendDisc(out, to, halfWidth, color);
    }
}

void appendOutline(std::vector<QuadVertex>& out, const Vec2* points, size_t count, bool closed,
                   float halfWidth, const Color4B& color) {
    if (!points || count == 0)
        return;
    for (size_t i = 0; i + 1 < count; ++i)
        appendSegment(out, points[i], points[i + 1], halfWidth, color, false);
    // With two points the closing segment would only repeat the first one.
    if (closed && count > 2)
        appendSegment(out, points[count - 1], points[0], halfWidth, color, false);
    // Square joints, so corners show no notch.
    for (size_t i = 0; i < count; ++i)
        appendRect(out, Rect(points[i].x - halfWidth, points[i].y - halfWidth, halfWidth * 2, halfWidth * 2),
                   color);
}

void appendDisc(std::vector<QuadVertex>& out, const Vec2& centre, float radius, const Color4B& color) {
    if (radius <= 0)
        return;
    int n = circleSegments(radius);
    // Starts at angle 0; the last step reaches a full turn and closes the disc there.
    Vec2 previous(centre.x + radius, centre.y);
    for (int i = 1; i <= n; ++i) {
        float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        Vec2 next(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
        appendTriangle(out, centre, previous, next, color);
        previous = next;
    }
}

}  // namespace geometry
}  // namespace ox
