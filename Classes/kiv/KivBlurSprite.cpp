/*
 * Draws a sprite through its own blur program instead of the default one. Initialising with a
 * texture sets the blur step and subtract colour and builds the program; draw() then sends both
 * values as uniforms every time. Because they live in fields, the program can be thrown away and
 * rebuilt without losing the blur settings.
 */
#include "kiv/KivBlurSprite.h"

#include "base/Log.h"
#include "kiv/KivScreen.h"
#include "platform/FileUtils.h"
#include "render/GLProgram.h"
#include "render/ShaderCache.h"
#include "sprite/Texture2D.h"

namespace {
// Where the Android build's assertion names itself.
constexpr int kNullTextureAssertLine = 44;
}  // namespace

KivBlurSprite* KivBlurSprite::create() {
    return ox::createObject<KivBlurSprite>();
}

KivBlurSprite* KivBlurSprite::create(const char* file) {
    auto* sprite = new KivBlurSprite();
    // A sprite that fails here was not yet autoreleased, so it is deleted directly; autorelease
    // comes only after success.
    if (!file || !sprite->initWithFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

KivBlurSprite* KivBlurSprite::createWithTexture(ox::Texture2D* texture) {
    if (!texture) {
        ox::logError("Assert failed: %s", "Invalid texture for sprite");
        ox::logError("%s function:%s line:%d", kiv::sourcePath(__FILE__).c_str(), "createWithTexture",
                     kNullTextureAssertLine);
        return nullptr;
    }
    auto* sprite = new KivBlurSprite();
    if (!sprite->initWithTexture(texture, ox::Rect(ox::Vec2(), texture->getContentSize()))) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool KivBlurSprite::initWithTexture(ox::Texture2D* texture, const ox::Rect& rect, bool rotated) {
    if (!ox::Sprite::initWithTexture(texture, rect, rotated))
        return false;
    m_blurStep = texelStep();
    m_subtract = ox::Color4F(0, 0, 0, 0);
    initProgram();
    return true;
}

// The size of one pixel in texture coordinates: a 512 x 256 texture gives (1/512, 1/256). A
// missing or empty texture gives a zero step instead of a division by zero.
ox::Vec2 KivBlurSprite::texelStep() const {
    const ox::Texture2D* texture = getTexture();
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0)
        return ox::Vec2();
    return ox::Vec2(1.0f / static_cast<float>(texture->getPixelsWide()),
                    1.0f / static_cast<float>(texture->getPixelsHigh()));
}

void KivBlurSprite::initProgram() {
    const std::string fragment = ox::FileUtils::getInstance()->getStringFromFile(kFragmentFile);
    if (fragment.empty())
        ox::logError("KivBlurSprite: no fragment shader in %s", kFragmentFile);
    ox::RefPtr<ox::GLProgram> program(ox::GLProgram::create());
    program->initWithByteArrays(ox::shaders::kPositionTextureColorVert, fragment);
    // Attribute slots must be bound before link(), because OpenGL fixes them at link time; uniform
    // locations, in turn, can be asked for only after it.
    program->addAttribute(ox::GLProgram::kAttributeNamePosition, ox::GLProgram::kVertexAttribPosition);
    program->addAttribute(ox::GLProgram::kAttributeNameColor, ox::GLProgram::kVertexAttribColor);
    program->addAttribute(ox::GLProgram::kAttributeNameTexCoord, ox::GLProgram::kVertexAttribTexCoords);
    program->link();
    program->updateUniforms();
    m_blurSizeLocation = program->getUniformLocationForName(kBlurSizeUniform);
    m_subtractLocation = program->getUniformLocationForName(kSubtractUniform);
    m_program = program;
    setShaderProgram(program.get());
}

void KivBlurSprite::setBlurSize(float size) {
    // Computed from the texture afresh, so repeated calls do not add up: size 2 on a 100 x 50
    // texture gives (0.02, 0.04), whatever was set before.
    m_blurStep = texelStep() * size;
}

void KivBlurSprite::listenBackToForeground(ox::Ref* object) {
    (void)object;
    m_program.reset();
    // Looks the uniform locations up again too, since those of the old program do not carry over
    // to the new one.
    initProgram();
}

void KivBlurSprite::draw() {
    // Without its shader file the program never linked: there is nothing worth drawing.
    if (!getTexture() || !m_program || !m_program->isLinked())
        return;
    // The program must be the current one before its uniforms are set, as OpenGL writes them to
    // the program in use.
    m_program->use();
    m_program->setUniformsForBuiltins();
    m_program->setUniformLocationWith2f(m_blurSizeLocation, m_blurStep.x, m_blurStep.y);
    const float subtract[4] = {m_subtract.r, m_subtract.g, m_subtract.b, m_subtract.a};
    m_program->setUniformLocationWith4fv(m_subtractLocation, subtract, 1);
    renderQuad();
}
