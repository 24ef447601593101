/*
 * Draws single points, lines and polygons at once with a shared current colour, line width and
 * point size. Each draw function packs its shape into a Call and hands it to push(), which adds
 * the line width and point size, renders the call, records it and counts it. All of this lives in
 * one process-wide state without locking, so calls have to come from one thread.
 */
#include "render/DrawPrimitives.h"

#include "base/Director.h"
#include "render/Geometry.h"
#include "render/Renderer.h"

namespace ox {
namespace draw {

namespace {

struct State {
    Color4F color;
    float lineWidth = 1;
    float pointSize = 1;
    unsigned inits = 0;
    std::vector<Call> calls;
    unsigned long long recordFrame = 0;
    unsigned long long drawCalls = 0;
};

// A function-local static is built on first use, so the state is ready even for code that runs
// during static initialisation.
State& state() {
    static State s;
    return s;
}

// Draws the call in the space of the node drawing now: lines as bands of the line width, points as squares
// of the point size.
void render(const Call& call) {
    Renderer& renderer = Renderer::current();
    if (!renderer.drawsPixels())
        return;
    std::vector<QuadVertex> vertices;
    Color4B color = geometry::premultiplied(call.color);
    const std::vector<Vec2>& p = call.points;
    if (call.kind == "point") {
        // A point of size 4 at (10, 10) becomes the rectangle from (8, 8) to (12, 12).
        float half = call.pointSize / 2;
        geometry::appendRect(vertices, Rect(p[0].x - half, p[0].y - half, call.pointSize, call.pointSize),
                             color);
    } else if (call.kind == "line") {
        geometry::appendSegment(vertices, p[0], p[1], call.lineWidth / 2, color, false);
    } else if (call.kind == "poly") {
        geometry::appendOutline(vertices, p.data(), p.size(), call.closed, call.lineWidth / 2, color);
    } else if (call.kind == "solidPoly") {
        geometry::appendFan(vertices, p.data(), p.size(), color);
    }
    renderer.drawTriangles(nullptr, nullptr, BlendFunc::alphaPremultiplied(), vertices.data(),
                           vertices.size());
}

// Widgets draw every frame, so only the latest frame's calls are kept.
void push(Call call) {
    State& s = state();
    Director* director = Director::getInstanceIfExists();
    // Without a director the frame is 0, so the record then keeps growing until clearCalls().
    unsigned long long frame = director ? director->getTotalFrames() : 0;
    if (frame != s.recordFrame) {
        s.calls.clear();
        s.recordFrame = frame;
    }
    call.lineWidth = s.lineWidth;
    call.pointSize = s.pointSize;
    // Rendering has to come before the move below, which empties the call's points.
    render(call);
    s.calls.push_back(std::move(call));
    ++s.drawCalls;
}

}  // namespace

// Only the drawing settings are reset; the recorded calls and the draw-call count stay.
void init() {
    State& s = state();
    s.color = Color4F();
    s.lineWidth = 1;
    s.pointSize = 1;
    ++s.inits;
}

unsigned initCount() {
    return state().inits;
}

void setColor(const Color4F& color) {
    state().color = color;
}

void setColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    state().color = Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

const Color4F& getColor() {
    return state().color;
}
void setLineWidth(float width) {
    state().lineWidth = width;
}
float getLineWidth() {
    return state().lineWidth;
}
void setPointSize(float size) {
    state().pointSize = size;
}

void drawPoint(const Vec2& point) {
    push(Call{"point", {point}, state().color});
}

void drawLine(const Vec2& from, const Vec2& to) {
    push(Call{"line", {from, to}, state().color});
}

void drawPoly(const Vec2* points, unsigned count, bool closed) {
    // An empty shape is dropped before push(), so it is neither recorded nor counted, and render()
    // can rely on at least one point.
    if (!points || count == 0)
        return;
    Call c{"poly", std::vector<Vec2>(points, points + count), state().color};
    c.closed = closed;
    push(std::move(c));
}

void drawPoly(const std::vector<Vec2>& points, bool closed) {
    drawPoly(points.data(), static_cast<unsigned>(points.size()), closed);
}

void drawSolidPoly(const Vec2* points, unsigned count, const Color4F& fill) {
    if (!points || count == 0)
        return;
    // The fill travels in the call's colour field, which is why the current colour is left alone.
    Call c{"solidPoly", std::vector<Vec2>(points, points + count), fill};
    c.closed = true;
    push(std::move(c));
}

void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& fill) {
    drawSolidPoly(points.data(), static_cast<unsigned>(points.size()), fill);
}

// The reference is to the live record: the next draw may add to it or clear it, so copy it to keep
// a frame's calls.
const std::vector<Call>& calls() {
    return state().calls;
}
void clearCalls() {
    state().calls.clear();
}

void addDrawCalls(unsigned n) {
    state().drawCalls += n;
}
unsigned long long drawCallCount() {
    return state().drawCalls;
}
void resetDrawCallCount() {
    state().drawCalls = 0;
}

}  // namespace draw
}  // namespace ox
