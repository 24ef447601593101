#pragma once

#include <vector>

#include "render/RenderTypes.h"
#include "scene/Node.h"

namespace ox {

// A node that keeps a list of shapes (dots, thick segments, polygons) and draws them every frame until
// cleared. Points are in the node's space.
class DrawNode : public Node {
public:
    struct Primitive {
        enum class Kind { Dot, Segment, Polygon };
        Kind kind = Kind::Dot;
        std::vector<Vec2> points;  // dot: its centre; segment: both ends; polygon: the vertices
        float radius = 0;          // dot radius, or half the segment's width
        Color4F fill;
        float borderWidth = 0;  // polygons only
        Color4F border;         // polygons only
    };

    static DrawNode* create();

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Fewer than three points are ignored.
    void drawPolygon(const Vec2* vertices, unsigned count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void clear();

    const std::vector<Primitive>& getPrimitives() const { return m_primitives; }

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // The whole list in one draw call: dots as discs, segments with round ends, polygons filled and then
    // bordered.
    void draw() override;

private:
    std::vector<Primitive> m_primitives;
    BlendFunc m_blendFunc = BlendFunc::alphaPremultiplied();
};

}  // namespace ox
