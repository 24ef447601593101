/*
 * Draws the sprite in grey by setting the shader cache's grey program once the base texture
 * initialiser has succeeded.
 */
#include "kiv/KivGraySprite.h"

#include "render/GLProgram.h"
#include "render/ShaderCache.h"

KivGraySprite* KivGraySprite::create() {
    return ox::createObject<KivGraySprite>();
}

KivGraySprite* KivGraySprite::create(const char* file) {
    auto* sprite = new KivGraySprite();
    // Ownership stays here until autorelease(), so a failed load is deleted directly.
    if (!file || !sprite->initWithFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

ox::GLProgram* KivGraySprite::grayProgram() {
    return ox::ShaderCache::getInstance()->programForKey(kProgramKey);
}

bool KivGraySprite::initWithTexture(ox::Texture2D* texture, const ox::Rect& rect, bool rotated) {
    if (!ox::Sprite::initWithTexture(texture, rect, rotated))
        return false;
    // A missing program is not a failure: the sprite keeps its shader and still initialises.
    if (ox::GLProgram* program = grayProgram())
        setShaderProgram(program);
    return true;
}
