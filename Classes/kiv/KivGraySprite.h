#pragma once

#include <string>

#include "render/ShaderCache.h"
#include "sprite/Sprite.h"
#include "kiv/KivScreen.h"
#include "layout/SpriteLoader.h"

namespace ox {
class GLProgram;
}

// A sprite that draws its picture in grey (luma by the weights 0.299, 0.587, 0.114, alpha kept), through the
// shader cache's program "ShaderPositionTextureGray". Layouts declare it; the picture comes from the layout.
class KivGraySprite final : public ox::Sprite {
public:
    static constexpr const char* kProgramKey = ox::kShaderPositionTextureGray;

    static KivGraySprite* create();
    // Null (and the texture cache's log line) when the image cannot be read.
    static KivGraySprite* create(const char* file);

    // The grey program of the shader cache, one of its standard programs.
    static ox::GLProgram* grayProgram();

    using ox::Sprite::initWithTexture;
    bool initWithTexture(ox::Texture2D* texture, const ox::Rect& rect, bool rotated = false) override;
};

class KivGraySpriteLoader final : public KivNodeLoader<KivGraySpriteLoader, KivGraySprite, ox::SpriteLoader> {
};
