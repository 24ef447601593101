/*
 * Keeps a list of dots, segments and polygons and turns it into one batch of triangles on each
 * draw. The draw methods with shape arguments only store a primitive with its colour as given;
 * draw() premultiplies the colours and builds the vertices afresh. Shapes go into the batch in the
 * order they were added, so later ones lie over earlier ones.
 */
#include "render/DrawNode.h"

#include "render/DrawPrimitives.h"
#include "render/Geometry.h"
#include "render/Renderer.h"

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
    // This also stops an empty vector from the overload below, whose data() may be null.
    if (!vertices || count < 3)
        return;
    Primitive p;
    p.kind = Primitive::Kind::Polygon;
    // The vertices are copied, so the caller's array need not outlive the call.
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
    if (m_primitives.empty())
        return;
    // Counted before the pixel check, so a renderer that draws no pixels still counts the call.
    draw::addDrawCalls(1);
    Renderer& renderer = Renderer::current();
    if (!renderer.drawsPixels())
        return;
    std::vector<QuadVertex> vertices;
    for (const Primitive& p : m_primitives) {
        switch (p.kind) {
            case Primitive::Kind::Dot:
                geometry::appendDisc(vertices, p.points[0], p.radius, geometry::premultiplied(p.fill));
                break;
            case Primitive::Kind::Segment:
                geometry::appendSegment(vertices, p.points[0], p.points[1], p.radius,
                                        geometry::premultiplied(p.fill), true);
                break;
            case Primitive::Kind::Polygon:
                geometry::appendFan(vertices, p.points.data(), p.points.size(),
                                    geometry::premultiplied(p.fill));
                // The border follows its own fill in the batch and so covers the fill's edge. A
                // width of zero or less adds none.
                if (p.borderWidth > 0)
                    geometry::appendOutline(vertices, p.points.data(), p.points.size(), true, p.borderWidth,
                                            geometry::premultiplied(p.border));
                break;
        }
    }
    // The colours are premultiplied whatever m_blendFunc is, so a replacement blend function has
    // to expect that.
    renderer.drawTriangles(nullptr, nullptr, m_blendFunc, vertices.data(), vertices.size());
}

}  // namespace ox
