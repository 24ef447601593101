/*
 * Draws a sprite through its own fragment program, which samples only the picture's alpha and
 * paints it dark grey. The program is built once the base class has taken a texture, and draw()
 * binds it before the quad is rendered.
 */
#include "kiv/KivOutlineSprite.h"

#include "render/GLProgram.h"
#include "render/ShaderCache.h"

// The colour is premultiplied by the alpha, as the sprite's blending expects, so a transparent pixel adds
// nothing.
const char* const KivOutlineSprite::kFragmentSource = R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    float alpha = texture2D(u_texture, v_texCoord).a;
    gl_FragColor = vec4(vec3(0.25, 0.25, 0.25) * alpha, alpha);
}
)";

KivOutlineSprite* KivOutlineSprite::create() {
    return ox::createObject<KivOutlineSprite>();
}

KivOutlineSprite* KivOutlineSprite::create(const char* file) {
    // The sprite joins the autorelease pool only after its image has loaded, so the failure path
    // can delete it directly.
    auto* sprite = new KivOutlineSprite();
    if (!file || !sprite->initWithFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool KivOutlineSprite::initWithTexture(ox::Texture2D* texture, const ox::Rect& rect, bool rotated) {
    if (!ox::Sprite::initWithTexture(texture, rect, rotated))
        return false;
    ox::GLProgram* program =
        ox::GLProgram::createWithByteArrays(ox::shaders::kPositionTextureColorVert, kFragmentSource);
    if (!program)
        return false;
    // Attribute slots must be bound before link(), because a binding takes effect only at the next
    // link. Uniform locations exist only afterwards, so updateUniforms() comes last.
    program->addAttribute(ox::GLProgram::kAttributeNamePosition, ox::GLProgram::kVertexAttribPosition);
    program->addAttribute(ox::GLProgram::kAttributeNameColor, ox::GLProgram::kVertexAttribColor);
    program->addAttribute(ox::GLProgram::kAttributeNameTexCoord, ox::GLProgram::kVertexAttribTexCoords);
    program->link();
    program->updateUniforms();
    m_program = program;
    setShaderProgram(program);
    return true;
}

void KivOutlineSprite::draw() {
    if (!getTexture() || !m_program)
        return;
    m_program->use();
    m_program->setUniformsForBuiltins();
    renderQuad();
}
