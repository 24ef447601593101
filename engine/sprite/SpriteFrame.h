#pragma once

#include <string>

#include "base/Ref.h"
#include "base/Types.h"
#include "render/RenderTypes.h"
#include "sprite/Texture2D.h"

namespace ox {

// A rectangle of a texture shown as one picture. A packed frame may be trimmed (its transparent border cut
// off: `offset` is how far the centre of the kept part lies from the centre of the original picture, y up)
// and rotated (stored a quarter turn clockwise in the texture: the rectangle then covers h x w pixels there).
class SpriteFrame final : public Ref {
public:
    // The rectangle of an image file (loaded through the texture cache); null when the image does not load.
    static SpriteFrame* create(const std::string& imageFile, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    // The frame's rectangle in the texture, its size as shown (not as stored when rotated).
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    const Vec2& getOffset() const { return m_offset; }
    void setOffset(const Vec2& offset) { m_offset = offset; }
    // The size of the picture before trimming; a sprite showing the frame takes it as its content size.
    const Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const Size& size) { m_originalSize = size; }

    // An autoreleased copy sharing the texture.
    SpriteFrame* clone() const;

    // The texture coordinate (0..1, v down) of a point of the untrimmed picture (top-left origin, y down);
    // a point in the trimmed-off border takes the nearest kept pixel. Needs a texture.
    Tex2F texCoordAt(float px, float py) const;
    // The four corners of the whole picture drawn with its centre at the origin of `transform`'s space, in
    // the colour given.
    Quad centredQuad(const AffineTransform& transform, const Color4B& color) const;

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace ox
