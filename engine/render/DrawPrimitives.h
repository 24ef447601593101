#pragma once

#include <string>
#include <vector>

#include "base/Types.h"

namespace ox {

// Immediate drawing for widgets that draw in their own draw(): a current colour, line width and point size,
// and calls that use them. Headless, the calls of the latest frame that drew are recorded (the record starts
// afresh on the first call of a new director frame), and a process-wide draw-call counter counts every draw.
namespace draw {

struct Call {
    std::string kind;  // "line", "poly", "solidPoly", "point"
    std::vector<Vec2> points;
    Color4F color;  // the current colour, or the fill of a solid polygon
    float lineWidth = 1;
    float pointSize = 1;
    bool closed = false;  // polygons: the last point joins the first
};

// Resets colour (opaque white), line width and point size (1); the host calls it again after a lost graphics
// surface. Counted.
void init();
unsigned initCount();

void setColor(const Color4F& color);
void setColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
const Color4F& getColor();
void setLineWidth(float width);
float getLineWidth();
void setPointSize(float size);

void drawPoint(const Vec2& point);
void drawLine(const Vec2& from, const Vec2& to);
void drawPoly(const Vec2* points, unsigned count, bool closed);
void drawPoly(const std::vector<Vec2>& points, bool closed);
// Filled with `fill`; the current colour is unchanged.
void drawSolidPoly(const Vec2* points, unsigned count, const Color4F& fill);
void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& fill);

const std::vector<Call>& calls();
void clearCalls();

// Draw calls since the process started (or the last reset); nodes that draw add theirs.
void addDrawCalls(unsigned n = 1);
unsigned long long drawCallCount();
void resetDrawCallCount();

}  // namespace draw
}  // namespace ox
