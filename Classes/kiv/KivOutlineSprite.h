#pragma once

#include "kiv/KivScreen.h"
#include "layout/SpriteLoader.h"
#include "sprite/Sprite.h"

namespace ox {
class GLProgram;
}

// A flat dark silhouette of a picture: every visible pixel becomes the grey (0.25, 0.25, 0.25) with the
// picture's alpha, and transparent pixels stay transparent. Each sprite builds its own program when it is
// initialised, so whatever texture it gets later draws the same way. Layouts declare it.
class KivOutlineSprite final : public ox::Sprite {
public:
    static const char* const kFragmentSource;

    static KivOutlineSprite* create();
    // Null (and the texture cache's log line) when the image cannot be read.
    static KivOutlineSprite* create(const char* file);

    using ox::Sprite::initWithTexture;
    bool initWithTexture(ox::Texture2D* texture, const ox::Rect& rect, bool rotated = false) override;

    // Draws the quad with the outline program.
    void draw() override;

private:
    ox::RefPtr<ox::GLProgram> m_program;
};

class KivOutlineSpriteLoader final
    : public KivNodeLoader<KivOutlineSpriteLoader, KivOutlineSprite, ox::SpriteLoader> {};
