#include "render/DrawNode.h"

#include "render/DrawPrimitives.h"

namespace ox {

DrawNode* DrawNode::create() {
    return createObject<DrawNode>();
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    Primitive p;
    p.kind = Primitive::Kind::Dot;
    p.points = {position};
    p.radius = radius;
    p.fill = color;
    m_primitives.push_back(std::move(p));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Primitive p;
    p.kind = Primitive::Kind::Segment;
    p.points = {from, to};
    p.radius = radius;
    p.fill = color;
    m_primitives.push_back(std::move(p));
}

void DrawNode::drawPolygon(const Vec2* vertices, unsigned count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!vertices || count < 3)
        return;
    Primitive p;
    p.kind = Primitive::Kind::Polygon;
    p.points.assign(vertices, vertices + count);
    p.fill = fill;
    p.borderWidth = borderWidth;
    p.border = border;
    m_primitives.push_back(std::move(p));
}

void DrawNode::drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    drawPolygon(vertices.data(), static_cast<unsigned>(vertices.size()), fill, borderWidth, border);
}

void DrawNode::clear() {
    m_primitives.clear();
}

void DrawNode::draw() {
    if (!m_primitives.empty())
        draw::addDrawCalls(1);
}

}  // namespace ox
