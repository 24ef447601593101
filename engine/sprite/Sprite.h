#pragma once

#include <string>

#include "render/GLProgram.h"
#include "render/RenderTypes.h"
#include "scene/Node.h"
#include "sprite/Texture2D.h"

namespace ox {

class SpriteFrame;

// A node that shows a rectangle of a texture. Its content size is the shown frame's original (untrimmed)
// size; the quad it would draw (getQuad) follows its rectangle, trimming offset, flips, colour and opacity.
//
// The factories return autoreleased sprites, or null with a log line naming the file or frame that could not
// be found. `create()` gives an empty sprite (no texture) to be filled later, as layout readers do.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& imageFile);
    static Sprite* create(const std::string& imageFile, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    // The whole texture.
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithFile(const std::string& imageFile);
    virtual bool initWithFile(const std::string& imageFile, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // --- what is shown
    // Keeps the texture rectangle; call setTextureRect to show another part.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    // Shows `rect` of the texture untrimmed (no offset): the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    // Where the trimmed rectangle sits inside the content box (bottom-left corner, in points).
    const Vec2& getOffsetPosition() const { return m_offsetPosition; }

    // Texture, rectangle, rotation, offset and original size of a frame; null is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    // A new autoreleased frame describing what is shown now.
    SpriteFrame* displayFrame() const;
    // Whether the sprite shows that frame's texture and rectangle.
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // Mirrors the picture (and its trimming offset) inside the content box.
    void setFlipX(bool flip);
    bool isFlipX() const { return m_flipX; }
    void setFlipY(bool flip);
    bool isFlipY() const { return m_flipY; }

    // --- how it is drawn
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    // The program the sprite draws with: the shader cache's "ShaderPositionTextureColor" unless set.
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return m_program.get(); }

    // The four corners as they would be drawn now.
    Quad getQuad() const;

    // Uses the program and draws the quad (one draw call) when there is a texture.
    void draw() override;

protected:
    void updateOffsetPosition();
    // Counts one draw call and hands the quad to the render backend with the sprite's texture, blend and
    // program; subclasses that set uniforms of their own call it after them.
    void renderQuad();

private:
    RefPtr<Texture2D> m_texture;
    RefPtr<GLProgram> m_program;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_unflippedOffset;  // the frame's trimming offset
    Vec2 m_offsetPosition;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blendFunc = BlendFunc::alphaPremultiplied();
};

}  // namespace ox
