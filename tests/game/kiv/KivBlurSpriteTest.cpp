/*
 * Checks a sprite that blurs its texture with a shader loaded from the packaged content. The blur
 * size and the texture's size give a step in texture coordinates, which is sent to the shader as a
 * uniform when the sprite is drawn. The tests look at the step by itself, then at the linked
 * program and its uniforms after a frame, and last at what remains when the texture or the shader
 * file is missing.
 */
#include "kiv/KivBlurSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kiv/KivTestSupport.h"
#include "render/DrawPrimitives.h"
#include "render/GLProgram.h"
#include "render/ShaderCache.h"
#include "scene/Scene.h"
#include "sprite/Texture2D.h"

namespace {

class KivBlurSpriteTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        // The sprite's fragment shader is read from a file, so the packaged content must be
        // reachable before a sprite is created.
        usePackagedContent();
    }
};

TEST_F(KivBlurSpriteTest, TheStepIsOneTexelTimesTheBlurSize) {
    ox::RefPtr<ox::Texture2D> texture(ox::Texture2D::create(512, 256));
    KivBlurSprite* sprite = KivBlurSprite::createWithTexture(texture.get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureRect(), ox::Rect(0, 0, 512, 256));
    const struct Case {
        float size;
        ox::Vec2 step;
    } cases[] = {
        {1, ox::Vec2(1.0f / 512, 1.0f / 256)}, {2, ox::Vec2(2.0f / 512, 2.0f / 256)}, {0, ox::Vec2()}};
    // A new sprite already blurs by one texel, before any call to setBlurSize.
    EXPECT_EQ(sprite->getBlurStep(), cases[0].step);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Each axis is divided by its own side of the texture: size 2 on 512 x 256 gives 2/512
        // across and 2/256 down. Size 0 gives no step at all.
        sprite->setBlurSize(c.size);
        EXPECT_FLOAT_EQ(sprite->getBlurStep().x, c.step.x);
        EXPECT_FLOAT_EQ(sprite->getBlurStep().y, c.step.y);
    }
}

TEST_F(KivBlurSpriteTest, DrawsWithThePackagedShaderAndItsTwoUniforms) {
    ox::Scene* scene = runScene();
    ox::RefPtr<ox::Texture2D> texture(ox::Texture2D::create(512, 256));
    KivBlurSprite* sprite = KivBlurSprite::createWithTexture(texture.get());
    sprite->setBlurSize(2);
    ox::GLProgram* program = sprite->getBlurProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->isLinked());
    EXPECT_EQ(program->getVertexSource(), ox::shaders::kPositionTextureColorVert);
    EXPECT_EQ(program->getFragmentSource(),
              ox::FileUtils::getInstance()->getStringFromFile(KivBlurSprite::kFragmentFile));
    EXPECT_GE(program->getUniformLocationForName("blurSize"), 0);
    // The uniform is looked up by this exact spelling, so the name in the shader and the one in
    // the code must change together.
    EXPECT_GE(program->getUniformLocationForName("substract"), 0);
    EXPECT_EQ(program->getAttribLocation("a_texCoord"), 2);

    scene->addChild(sprite);
    // The uniforms get their values while drawing, so a frame has to run before they can be read.
    // That single frame also accounts for the use count of 1 below.
    frames(1);
    const ox::GLProgram::UniformValue* blur = program->uniformValue("blurSize");
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->type, "2f");
    EXPECT_EQ(blur->values, (std::vector<float>{2.0f / 512, 2.0f / 256}));
    const ox::GLProgram::UniformValue* subtract = program->uniformValue("substract");
    ASSERT_NE(subtract, nullptr);
    EXPECT_EQ(subtract->type, "4fv");
    EXPECT_EQ(subtract->values, (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(program->getUseCount(), 1u);

    // Back from the background: a new program, the same step.
    sprite->listenBackToForeground(nullptr);
    EXPECT_NE(sprite->getBlurProgram(), nullptr);
    EXPECT_TRUE(sprite->getBlurProgram()->isLinked());
    // The blur size of 2 outlives the rebuilt program, since it belongs to the sprite and not to
    // the shader.
    EXPECT_FLOAT_EQ(sprite->getBlurStep().x, 2.0f / 512);
}

TEST_F(KivBlurSpriteTest, ANullTextureIsLoggedAsTheAssertionAndGivesNothing) {
    kivtest::Log log;
    EXPECT_EQ(KivBlurSprite::createWithTexture(nullptr), nullptr);
    // Both log lines are compared as whole strings, so any change in their wording, path or number
    // fails here.
    EXPECT_EQ(log.errors, (std::vector<std::string>{
                              "Assert failed: Invalid texture for sprite",
                              "jni/../../Classes/kiv/KivBlurSprite function:createWithTexture line:44"}));
}

TEST_F(KivBlurSpriteTest, AMissingShaderFileLeavesTheProgramUnlinked) {
    // Points the file lookup away from the packaged content set in SetUp, so the shader file
    // cannot be found.
    ox::FileUtils::getInstance()->setResourceRoot(packagePath(""));
    ox::Scene* scene = runScene();
    kivtest::Log log;
    ox::RefPtr<ox::Texture2D> texture(ox::Texture2D::create(64, 64));
    KivBlurSprite* sprite = KivBlurSprite::createWithTexture(texture.get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->getBlurProgram()->isLinked());
    EXPECT_FALSE(log.errors.empty());
    scene->addChild(sprite);
    // The count is taken just before the frame; an equal count afterwards shows that a sprite with
    // an unlinked program is skipped and not drawn with a broken shader.
    const unsigned long long calls = ox::draw::drawCallCount();
    frames(1);
    EXPECT_EQ(ox::draw::drawCallCount(), calls);
}

}  // namespace
