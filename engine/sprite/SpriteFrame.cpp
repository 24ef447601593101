#include "sprite/SpriteFrame.h"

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

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(m_texture.get(), m_rect, m_rotated, m_offset, m_originalSize);
}

}  // namespace ox
