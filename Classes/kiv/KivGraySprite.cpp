#include "kiv/KivGraySprite.h"

#include "render/GLProgram.h"
#include "render/ShaderCache.h"

const char* const KivGraySprite::kFragmentSource = R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    float grey = dot(texColor.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, texColor.a) * v_fragmentColor;
}
)";

KivGraySprite* KivGraySprite::create() {
    return ox::createObject<KivGraySprite>();
}

KivGraySprite* KivGraySprite::create(const char* file) {
    auto* sprite = new KivGraySprite();
    if (!file || !sprite->initWithFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

ox::GLProgram* KivGraySprite::grayProgram() {
    ox::ShaderCache* cache = ox::ShaderCache::getInstance();
    if (cache->hasProgram(kProgramKey))
        return cache->programForKey(kProgramKey);
    ox::GLProgram* program =
        ox::GLProgram::createWithByteArrays(ox::shaders::kPositionTextureColorVert, kFragmentSource);
    if (!program)
        return nullptr;
    program->addAttribute(ox::GLProgram::kAttributeNamePosition, ox::GLProgram::kVertexAttribPosition);
    program->addAttribute(ox::GLProgram::kAttributeNameColor, ox::GLProgram::kVertexAttribColor);
    program->addAttribute(ox::GLProgram::kAttributeNameTexCoord, ox::GLProgram::kVertexAttribTexCoords);
    program->link();
    program->updateUniforms();
    cache->addProgram(program, kProgramKey);
    return program;
}

bool KivGraySprite::initWithTexture(ox::Texture2D* texture, const ox::Rect& rect, bool rotated) {
    if (!ox::Sprite::initWithTexture(texture, rect, rotated))
        return false;
    if (ox::GLProgram* program = grayProgram())
        setShaderProgram(program);
    return true;
}
