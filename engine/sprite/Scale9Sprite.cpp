/*
 * Lays a sprite frame out as a three by three grid and draws it as up to nine quads. Changes of
 * frame, size or insets end in layout(), which rebuilds the whole patch table from the frame's
 * original size, the effective insets and the content size. draw() only reads that table, so code
 * that changes one of these inputs has to run layout() afterwards. Source rectangles run from the
 * top of the picture and destinations from the bottom of the node, and layout() is where the two
 * directions meet.
 */
#include "sprite/Scale9Sprite.h"

#include <algorithm>

#include "base/Log.h"
#include "render/DrawPrimitives.h"
#include "render/Geometry.h"
#include "render/Renderer.h"
#include "sprite/SpriteFrame.h"
#include "sprite/SpriteFrameCache.h"

namespace ox {

namespace {

// Runs `init` on a new object and deletes it on failure, so callers get either null or an
// autoreleased sprite, which they must retain to keep.
template <typename Init>
Scale9Sprite* makeScale9(Init init) {
    auto* sprite = new Scale9Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// Splits `length` into the two caps and the stretched middle; caps shrink in proportion when they do not fit.
void splitAxis(float length, float capLow, float capHigh, float& low, float& middle) {
    float caps = capLow + capHigh;
    if (length < caps && caps > 0) {
        low = capLow * length / caps;
        middle = 0;
    } else {
        low = capLow;
        middle = length - caps;
    }
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return makeScale9([](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrameName(name, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        logError("Scale9Sprite: createWithSpriteFrame given no frame");
        return nullptr;
    }
    return makeScale9([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    // The frame cache logs a name that is neither a frame nor an image.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame)
        return nullptr;
    return makeScale9([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

bool Scale9Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!init() || !frame)
        return false;
    m_capInsets = capInsets;
    m_frame = frame;
    // The base setter is called directly because the override would run a layout of its own before
    // the one below.
    Node::setContentSize(frame->getOriginalSize());
    layout();
    return true;
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return false;
    m_frame = frame;
    // Only a sprite that has no size yet, such as one from create(), takes the frame's size.
    if (getContentSize() == Size())
        Node::setContentSize(frame->getOriginalSize());
    layout();
    return true;
}

Size Scale9Sprite::getOriginalSize() const {
    return m_frame ? m_frame->getOriginalSize() : Size();
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layout();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    layout();
}

// The insets are resolved on each call rather than when set, so the same stored rectangle adapts
// to a new frame. A 30 by 60 picture with zero insets gives (10, 20, 10, 20).
Rect Scale9Sprite::effectiveInsets() const {
    Size original = getOriginalSize();
    if (m_capInsets.size == Size() && m_capInsets.origin == Vec2())
        return Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
    // The origin is clamped first, so the upper bound for the size cannot be negative, as
    // std::clamp needs. In a picture 100 wide, x 80 with width 50 becomes width 20.
    float x = std::clamp(m_capInsets.origin.x, 0.0f, original.width);
    float y = std::clamp(m_capInsets.origin.y, 0.0f, original.height);
    float w = std::clamp(m_capInsets.size.width, 0.0f, original.width - x);
    float h = std::clamp(m_capInsets.size.height, 0.0f, original.height - y);
    return Rect(x, y, w, h);
}

float Scale9Sprite::getInsetLeft() const {
    return effectiveInsets().getMinX();
}
float Scale9Sprite::getInsetTop() const {
    return effectiveInsets().getMinY();
}
float Scale9Sprite::getInsetRight() const {
    return getOriginalSize().width - effectiveInsets().getMaxX();
}
float Scale9Sprite::getInsetBottom() const {
    return getOriginalSize().height - effectiveInsets().getMaxY();
}

// The setters turn a distance from one edge back into a rectangle and keep the opposite inset.
// With width 100 and a right inset of 20, a left inset of 30 gives a centre width of 50. They
// start from the effective insets, so setting one edge also turns default thirds into explicit
// values.
void Scale9Sprite::setInsetLeft(float v) {
    Size o = getOriginalSize();
    setCapInsets(Rect(v, getInsetTop(), o.width - v - getInsetRight(), effectiveInsets().size.height));
}

void Scale9Sprite::setInsetTop(float v) {
    Size o = getOriginalSize();
    setCapInsets(Rect(getInsetLeft(), v, effectiveInsets().size.width, o.height - v - getInsetBottom()));
}

void Scale9Sprite::setInsetRight(float v) {
    Size o = getOriginalSize();
    float left = getInsetLeft();
    // The left edge stays and only the centre's width changes to meet the new right inset.
    setCapInsets(Rect(left, getInsetTop(), o.width - left - v, effectiveInsets().size.height));
}

void Scale9Sprite::setInsetBottom(float v) {
    Size o = getOriginalSize();
    float top = getInsetTop();
    setCapInsets(Rect(getInsetLeft(), top, effectiveInsets().size.width, o.height - top - v));
}

void Scale9Sprite::layout() {
    // Cleared first, so without a frame no old slices remain to be drawn.
    m_patches = {};
    if (!m_frame)
        return;
    Size original = getOriginalSize();
    Rect centre = effectiveInsets();
    float capLeft = centre.getMinX(), capRight = original.width - centre.getMaxX();
    float capTop = centre.getMinY(), capBottom = original.height - centre.getMaxY();

    // Source columns and rows in picture space (rows from the top).
    const float srcX[4] = {0, capLeft, centre.getMaxX(), original.width};
    const float srcY[4] = {0, capTop, centre.getMaxY(), original.height};

    const Size& size = getContentSize();
    float left, midW, bottom, midH;
    splitAxis(size.width, capLeft, capRight, left, midW);
    // The vertical axis starts at the bottom of the node, so the bottom cap goes in as the low
    // one.
    splitAxis(size.height, capBottom, capTop, bottom, midH);
    // Destination columns and rows in node space (rows from the bottom).
    const float dstX[4] = {0, left, left + midW, size.width};
    const float dstY[4] = {0, bottom, bottom + midH, size.height};

    for (int row = 0; row < 3; ++row) {      // 0 = top row of the picture
        for (int col = 0; col < 3; ++col) {  // 0 = left column
            // The index follows the order of the Slice enum, top row first; getPatch relies on
            // that.
            Patch& p = m_patches[row * 3 + col];
            p.source = Rect(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            // Turns the picture's row over: its top row 0 goes to destination row 2. For a 30 by
            // 30 picture in thirds shown at 100 by 50, the top left slice has source (0, 0, 10,
            // 10) and destination (0, 40, 10, 10).
            int dstRow = 2 - row;
            p.dest =
                Rect(dstX[col], dstY[dstRow], dstX[col + 1] - dstX[col], dstY[dstRow + 1] - dstY[dstRow]);
        }
    }
}

void Scale9Sprite::draw() {
    if (!m_frame)
        return;
    Renderer& renderer = Renderer::current();
    // Without pixel output or a texture the loop still runs, so the draw call count comes out the
    // same.
    bool drawing = renderer.drawsPixels() && m_frame->getTexture();
    Color4B color = geometry::premultiplied(getColor(), getDisplayedOpacity());
    std::array<Quad, kSliceCount> quads;
    unsigned drawn = 0;
    for (const Patch& p : m_patches) {
        // Drops slices with no area, such as the middle ones when the caps fill the size, and
        // those whose part of the picture is empty.
        if (p.dest.size.width <= 0 || p.dest.size.height <= 0 || p.source.size.width <= 0 ||
            p.source.size.height <= 0)
            continue;
        if (drawing) {
            // Indexed by the slices kept so far, not by patch, so the quads stay contiguous for
            // the single drawQuads call.
            Quad& q = quads[drawn];
            const Rect& d = p.dest;
            const Rect& s = p.source;
            q.bl.position = {d.getMinX(), d.getMinY(), 0};
            q.br.position = {d.getMaxX(), d.getMinY(), 0};
            q.tl.position = {d.getMinX(), d.getMaxY(), 0};
            q.tr.position = {d.getMaxX(), d.getMaxY(), 0};
            // Source y grows downwards, so the top corners take the smallest y and the bottom
            // corners the largest.
            q.tl.texCoord = m_frame->texCoordAt(s.getMinX(), s.getMinY());
            q.tr.texCoord = m_frame->texCoordAt(s.getMaxX(), s.getMinY());
            q.bl.texCoord = m_frame->texCoordAt(s.getMinX(), s.getMaxY());
            q.br.texCoord = m_frame->texCoordAt(s.getMaxX(), s.getMaxY());
            q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
        }
        ++drawn;
    }
    draw::addDrawCalls(drawn);
    if (drawing && drawn > 0)
        renderer.drawQuads(m_frame->getTexture(), nullptr, m_blendFunc, quads.data(), drawn);
}

}  // namespace ox
