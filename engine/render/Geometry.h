#pragma once

#include <vector>

#include "base/Types.h"
#include "render/RenderTypes.h"

namespace ox {

// Shapes as plain-colour triangles for the render backend (three vertices each, in the caller's space), so
// widgets and draw nodes draw through the same path as sprites.
namespace geometry {

// Colour as vertices carry it: bytes, premultiplied by its alpha.
Color4B premultiplied(const Color4F& color);
Color4B premultiplied(const Color3B& color, uint8_t opacity);

void appendTriangle(std::vector<QuadVertex>& out, const Vec2& a, const Vec2& b, const Vec2& c,
                    const Color4B& color);
// A filled rectangle.
void appendRect(std::vector<QuadVertex>& out, const Rect& rect, const Color4B& color);
// A filled polygon, fanned from its first point (right for the convex shapes widgets draw).
void appendFan(std::vector<QuadVertex>& out, const Vec2* points, size_t count, const Color4B& color);
// A line `halfWidth` to each side of the segment; round ends when asked.
void appendSegment(std::vector<QuadVertex>& out, const Vec2& from, const Vec2& to, float halfWidth,
                   const Color4B& color, bool roundEnds);
// The outline of a polygon as segments; `closed` joins the last point to the first.
void appendOutline(std::vector<QuadVertex>& out, const Vec2* points, size_t count, bool closed,
                   float halfWidth, const Color4B& color);
void appendDisc(std::vector<QuadVertex>& out, const Vec2& centre, float radius, const Color4B& color);

}  // namespace geometry
}  // namespace ox
