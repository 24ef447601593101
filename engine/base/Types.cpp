/*
 * Composes, inverts and applies 2D affine transforms, whose linear part is a, b, c, d and whose
 * offset is tx, ty.
 */
#include "base/Types.h"

namespace ox {

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    // Result maps p to this(t(p)).
    AffineTransform r;
    r.a = a * t.a + c * t.b;
    r.b = b * t.a + d * t.b;
    r.c = a * t.c + c * t.d;
    r.d = b * t.c + d * t.d;
    r.tx = a * t.tx + c * t.ty + tx;
    r.ty = b * t.tx + d * t.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the caller gets identity and no error.
    if (det == 0)
        return identity();
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset is undone through the inverted linear part: scale 2 with tx 10 gives -20 / 4 =
    // -5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation can make any corner the extreme one, so all four are mapped and their upright
    // bounding box is returned.
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace ox
