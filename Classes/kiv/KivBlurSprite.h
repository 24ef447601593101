#pragma once

#include "base/Types.h"
#include "sprite/Sprite.h"

namespace ox {
class GLProgram;
}

// A blurred picture, the battle background. Its program pairs the engine's position-texture-colour vertex
// shader with the packaged fragment shader "Shaders/example_Blur.fsh", which samples neighbours "blurSize"
// apart (in texture coordinates) and subtracts "substract" from the result.
class KivBlurSprite final : public ox::Sprite {
public:
    static constexpr const char* kFragmentFile = "Shaders/example_Blur.fsh";
    static constexpr const char* kBlurSizeUniform = "blurSize";
    static constexpr const char* kSubtractUniform = "substract";

    static KivBlurSprite* create();
    static KivBlurSprite* create(const char* file);
    // The whole texture, blurred by one pixel. A null texture is logged and gives null.
    static KivBlurSprite* createWithTexture(ox::Texture2D* texture);

    using ox::Sprite::initWithTexture;
    // Blur step (1 / width, 1 / height) of the texture in pixels, subtract colour 0, then the program.
    bool initWithTexture(ox::Texture2D* texture, const ox::Rect& rect, bool rotated = false) override;
    // Builds the program again; a missing shader file leaves it unlinked (the program logs it).
    void initProgram();
    // Blur step = (1 / width, 1 / height) x size.
    void setBlurSize(float size);
    const ox::Vec2& getBlurStep() const { return m_blurStep; }
    const ox::Color4F& getSubtractColor() const { return m_subtract; }
    ox::GLProgram* getBlurProgram() const { return m_program.get(); }

    // Drops the program and builds it again, for a graphics surface rebuilt after the background.
    void listenBackToForeground(ox::Ref* object);

    // Draws the quad with the blur program and its two uniforms.
    void draw() override;

private:
    ox::Vec2 texelStep() const;

    ox::RefPtr<ox::GLProgram> m_program;
    ox::Vec2 m_blurStep;
    ox::Color4F m_subtract{0, 0, 0, 0};
    int m_blurSizeLocation = -1;
    int m_subtractLocation = -1;
};
