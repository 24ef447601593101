/*
 * Shows one rectangle of a texture as a single quad, with support for trimmed and rotated atlas
 * frames and for flipping. The factories go through the init functions, which end in
 * initWithTexture; a sprite frame is then applied on top by setDisplayFrame. Rectangle, flips and
 * unflipped offset are the stored state, and updateOffsetPosition derives from them where the kept
 * part sits inside the content size, so it must run after any of them changes. Drawing builds the
 * quad anew from this state each time.
 */
#include "sprite/Sprite.h"

#include <utility>

#include "base/Log.h"
#include "render/DrawPrimitives.h"
#include "render/GLProgram.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"
#include "sprite/SpriteFrame.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/Texture2D.h"
#include "sprite/TextureCache.h"

namespace ox {

namespace {

// A failed init, for instance for an image that did not load, deletes the sprite and yields null.
// A successful one is autoreleased, so the caller retains it to keep it.
template <typename Init>
Sprite* makeSprite(Init init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& imageFile) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(imageFile); });
}

Sprite* Sprite::create(const std::string& imageFile, const Rect& rect) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(imageFile, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        logError("Sprite: createWithTexture given no texture");
        return nullptr;
    }
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        logError("Sprite: createWithTexture given no texture");
        return nullptr;
    }
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logError("Sprite: createWithSpriteFrame given no frame");
        return nullptr;
    }
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

bool Sprite::init() {
    // No texture and an empty rectangle make a valid sprite that draws nothing until a texture is
    // set.
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return initWithTexture(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_flipX = m_flipY = false;
    // Cleared before setTextureRect, which works out the position from it; an offset left from an
    // earlier frame would shift the new picture.
    m_unflippedOffset = Vec2();
    setShaderProgram(ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor));
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    // The null test matters: initWithTexture accepts null and would report success for an image
    // that failed to load.
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& imageFile, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated()))
        return false;
    // initWithTexture has cleared the offset and taken the trimmed rectangle as the content size.
    // This call must follow it to put in the frame's own offset and original size.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    return frame && initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    m_texture = texture;
    // Replaces any blend function set before, so a custom one has to be set after the texture. The
    // texture rectangle is left as it was.
    m_blendFunc = !texture || texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                               : BlendFunc::alphaNonPremultiplied();
}

void Sprite::setTextureRect(const Rect& rect) {
    // A plain rectangle counts as untrimmed, so the offset of an earlier frame is dropped.
    m_unflippedOffset = Vec2();
    setTextureRect(rect, false, rect.size);
}

// Uses the unflipped offset already stored, so a caller with a trimmed frame sets that first.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    // The size has to be set before the position is worked out, because updateOffsetPosition reads
    // it back.
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

void Sprite::setFlipX(bool flip) {
    m_flipX = flip;
    updateOffsetPosition();
}

void Sprite::setFlipY(bool flip) {
    m_flipY = flip;
    updateOffsetPosition();
}

// Finds the lower left corner of the kept part from the offset between the two centres. With
// content 100 wide, a part 60 wide and offset 10, x is 10 + (100 - 60) / 2 = 30, so the part
// covers 30 to 90. Flipped in x it is -10 + 20 = 10, covering 10 to 70, the mirror image about the
// middle. The stored offset stays unflipped, so repeated flips do not add up.
void Sprite::updateOffsetPosition() {
    Vec2 offset = m_unflippedOffset;
    if (m_flipX)
        offset.x = -offset.x;
    if (m_flipY)
        offset.y = -offset.y;
    const Size& content = getContentSize();
    m_offsetPosition = Vec2(offset.x + (content.width - m_rect.size.width) / 2,
                            offset.y + (content.height - m_rect.size.height) / 2);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    // Holds the frame until the last read below, even if replacing the texture drops other
    // references to it.
    RefPtr<SpriteFrame> keep(frame);
    m_unflippedOffset = frame->getOffset();
    // With the same texture the call is skipped, which also leaves the current blend function in
    // place.
    if (frame->getTexture() != m_texture.get())
        setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

SpriteFrame* Sprite::displayFrame() const {
    // Builds a frame from the current state instead of returning the one that was set, so compare
    // with isFrameDisplayed rather than by pointer.
    return SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated, m_unflippedOffset,
                                          getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares texture, rectangle and rotation by value, so a different frame object for the same
    // picture matches. Offset and original size are not compared.
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect &&
           frame->isRotated() == m_rectRotated;
}

void Sprite::setShaderProgram(GLProgram* program) {
    m_program = program;
}

// Positions are in the node's own space and cover only the kept part, not the whole content size.
Quad Sprite::getQuad() const {
    Quad q;
    float x1 = m_offsetPosition.x, y1 = m_offsetPosition.y;
    float x2 = x1 + m_rect.size.width, y2 = y1 + m_rect.size.height;
    q.bl.position = {x1, y1, 0};
    q.br.position = {x2, y1, 0};
    q.tl.position = {x1, y2, 0};
    q.tr.position = {x2, y2, 0};

    if (m_texture) {
        float atlasW = static_cast<float>(m_texture->getPixelsWide());
        float atlasH = static_cast<float>(m_texture->getPixelsHigh());
        // A rotated rectangle is stored a quarter turn clockwise: its width runs down the texture.
        float storedW = m_rectRotated ? m_rect.size.height : m_rect.size.width;
        // A 30 by 50 picture stored rotated at (10, 20) in a 100 by 100 texture takes up 50 by 30
        // there: left 0.1, right 0.6, top 0.2, bottom 0.5.
        float storedH = m_rectRotated ? m_rect.size.width : m_rect.size.height;
        float left = m_rect.origin.x / atlasW, right = (m_rect.origin.x + storedW) / atlasW;
        float top = m_rect.origin.y / atlasH, bottom = (m_rect.origin.y + storedH) / atlasH;
        if (m_rectRotated) {
            // The picture's horizontal axis runs along the texture's vertical one here, so a flip
            // in x swaps top and bottom and a flip in y swaps left and right.
            if (m_flipX)
                std::swap(top, bottom);
            if (m_flipY)
                std::swap(left, right);
            // The clockwise turn puts the picture's left edge at the top of the stored area and
            // its top edge at the right, so the bottom left corner reads from the stored top left.
            q.bl.texCoord = {left, top};
            q.br.texCoord = {left, bottom};
            q.tl.texCoord = {right, top};
            q.tr.texCoord = {right, bottom};
        } else {
            if (m_flipX)
                std::swap(left, right);
            if (m_flipY)
                std::swap(top, bottom);
            q.bl.texCoord = {left, bottom};
            q.br.texCoord = {right, bottom};
            q.tl.texCoord = {left, top};
            q.tr.texCoord = {right, top};
        }
    }

    uint8_t opacity = getDisplayedOpacity();
    Color4B color(getColor().r, getColor().g, getColor().b, opacity);
    // Premultiplied blending does not scale the colour by alpha, so the opacity is multiplied in
    // here: 200 at opacity 128 becomes 100, rounded down. For other textures the blend function
    // does this, and doing both would darken a faded sprite.
    if (m_texture && m_texture->hasPremultipliedAlpha()) {
        color.r = static_cast<uint8_t>(color.r * opacity / 255);
        color.g = static_cast<uint8_t>(color.g * opacity / 255);
        color.b = static_cast<uint8_t>(color.b * opacity / 255);
    }
    q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
    return q;
}

void Sprite::draw() {
    // Returns before renderQuad, so a sprite without a texture or program adds nothing to the draw
    // call count.
    if (!m_texture || !m_program)
        return;
    // The program is made current first because GL uniforms go to the program in use.
    m_program->use();
    m_program->setUniformsForBuiltins();
    renderQuad();
}

void Sprite::renderQuad() {
    // Counted before the check for pixel output, so a renderer that draws no pixels reports the
    // same number.
    draw::addDrawCalls(1);
    Renderer& renderer = Renderer::current();
    if (!renderer.drawsPixels())
        return;
    Quad quad = getQuad();
    renderer.drawQuads(m_texture.get(), m_program.get(), m_blendFunc, &quad, 1);
}

}  // namespace ox
