/*
 * Checks that each outline sprite gets a linked shader program of its own and that only a sprite
 * with a texture is drawn. A textured and an empty sprite are put on the same scene, and one frame
 * is run between two readings of the draw counter.
 */
#include "kiv/KivOutlineSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "game/kiv/KivTestSupport.h"
#include "render/DrawPrimitives.h"
#include "render/GLProgram.h"
#include "scene/Scene.h"

namespace {

class KivOutlineSpriteTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
    }
};

TEST_F(KivOutlineSpriteTest, EachSpriteDrawsOnceWithItsOwnSilhouetteProgram) {
    ox::Scene* scene = runScene();
    KivOutlineSprite* empty = KivOutlineSprite::create();
    KivOutlineSprite* sprite = KivOutlineSprite::create("icon/coin.png");
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(sprite, nullptr);
    ox::GLProgram* program = sprite->getShaderProgram();
    ASSERT_NE(program, nullptr);
    // Separate programs matter for the use count at the end: with a shared one, the other sprite's
    // use could be counted too.
    EXPECT_NE(empty->getShaderProgram(), program);
    EXPECT_TRUE(program->isLinked());
    // Dark grey where the picture shows, premultiplied so a transparent pixel stays transparent.
    EXPECT_NE(program->getFragmentSource().find("vec4(vec3(0.25, 0.25, 0.25) * alpha, alpha)"),
              std::string::npos);
    EXPECT_EQ(program->getAttribLocation("a_position"), 0);
    EXPECT_EQ(program->getAttribLocation("a_color"), 1);
    EXPECT_EQ(program->getAttribLocation("a_texCoord"), 2);

    scene->addChild(sprite);
    scene->addChild(empty);  // no texture: nothing to draw
    // The counter keeps running, so only its growth over the single frame is compared.
    const unsigned long long calls = ox::draw::drawCallCount();
    frames(1);
    EXPECT_EQ(ox::draw::drawCallCount(), calls + 1);
    EXPECT_EQ(program->getUseCount(), 1u);
}

}  // namespace
