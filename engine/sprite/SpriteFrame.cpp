/*
 * Turns a rectangle of a texture, with its trimming and rotation, into a frame object and into the
 * texture coordinates and corners needed to draw it. The factories funnel into the five-argument
 * `createWithTexture`; `centredQuad` places the corners and asks `texCoordAt` for the matching
 * texture points.
 */
#include "sprite/SpriteFrame.h"

#include <algorithm>

#include "sprite/Texture2D.h"
#include "sprite/TextureCache.h"

namespace ox {

SpriteFrame* SpriteFrame::create(const std::string& imageFile, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

// The copy has its own rectangle, offset and sizes, so the setters on one frame leave the other
// alone.
SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(m_texture.get(), m_rect, m_rotated, m_offset, m_originalSize);
}

Tex2F SpriteFrame::texCoordAt(float px, float py) const {
    // The kept part's top-left corner in the picture. Original width 100, kept 60, offset 5 gives
    // left = 20 + 5 = 25; the y offset is subtracted because it points up while `py` runs down.
    float left = (m_originalSize.width - m_rect.size.width) / 2 + m_offset.x;
    float top = (m_originalSize.height - m_rect.size.height) / 2 - m_offset.y;
    float x = std::clamp(px - left, 0.0f, m_rect.size.width);
    float y = std::clamp(py - top, 0.0f, m_rect.size.height);
    float tx = m_rect.origin.x + x, ty = m_rect.origin.y + y;
    // Stored a quarter turn clockwise: the picture's x runs down the texture, its y runs leftwards.
    if (m_rotated) {
        // With origin (10, 20) and size 30 x 40, the picture's top-left corner (0, 0) reads
        // texture pixel (50, 20), the stored block's top right.
        tx = m_rect.origin.x + m_rect.size.height - y;
        ty = m_rect.origin.y + x;
    }
    return Tex2F{tx / static_cast<float>(m_texture->getPixelsWide()),
                 ty / static_cast<float>(m_texture->getPixelsHigh())};
}

Quad SpriteFrame::centredQuad(const AffineTransform& transform, const Color4B& color) const {
    float w = m_originalSize.width, h = m_originalSize.height;
    auto corner = [&](float px, float py) {
        QuadVertex v;
        // Moves the origin to the centre and turns y upwards before the transform.
        Vec2 p = transform.apply(Vec2(px - w / 2, h / 2 - py));
        v.position = {p.x, p.y, 0};
        v.color = color;
        v.texCoord = texCoordAt(px, py);
        return v;
    };
    Quad q;
    q.tl = corner(0, 0);
    q.tr = corner(w, 0);
    q.bl = corner(0, h);
    q.br = corner(w, h);
    return q;
}

}  // namespace ox
