/*
 * Checks that grey sprites draw through one shared shader program, and that a sprite built from a
 * layout really uses it. The first test reads the program back from the shader cache and inspects
 * its sources and attribute locations; the second puts a loaded layout into a running scene and
 * counts the program's uses over one frame. The shader cache is destroyed before and after each
 * test, so programs made in one are not carried into another.
 */
#include "kiv/KivGraySprite.h"

#include <gtest/gtest.h>

#include <string>

#include "game/kiv/KivTestSupport.h"
#include "kiv/KivLoaderFactory.h"
#include "render/DrawPrimitives.h"
#include "render/GLProgram.h"
#include "render/ShaderCache.h"
#include "scene/Scene.h"

namespace {

class KivGraySpriteTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
        ox::ShaderCache::destroyInstance();
    }
    void TearDown() override {
        ox::ShaderCache::destroyInstance();
        kivtest::KivFixture::TearDown();
    }
};

TEST_F(KivGraySpriteTest, TheGreyProgramIsRegisteredWithTheLumaWeightsAndKeepsAlpha) {
    // One of the engine's standard programs, there before any grey sprite.
    EXPECT_TRUE(ox::ShaderCache::getInstance()->hasProgram("ShaderPositionTextureGray"));
    KivGraySprite* sprite = KivGraySprite::create();
    ASSERT_NE(sprite, nullptr);
    ox::GLProgram* grey = ox::ShaderCache::getInstance()->programForKey("ShaderPositionTextureGray");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(sprite->getShaderProgram(), grey);
    EXPECT_TRUE(grey->isLinked());
    EXPECT_EQ(grey->getVertexSource(), ox::shaders::kPositionTextureColorVert);
    const std::string& fragment = grey->getFragmentSource();
    // The match is on literal source text, so even a reformatted shader fails here. The weights
    // add up to 1 (0.299 + 0.587 + 0.114), which leaves white at full brightness.
    EXPECT_NE(fragment.find("dot(texColor.rgb, vec3(0.299, 0.587, 0.114))"), std::string::npos) << fragment;
    EXPECT_NE(fragment.find("vec4(grey, grey, grey, texColor.a)"), std::string::npos) << fragment;
    // OpenGL reports -1 for an attribute that the linked program does not use, so zero or more
    // proves that all three are live.
    for (const char* attribute : {"a_position", "a_color", "a_texCoord"})
        EXPECT_GE(grey->getAttribLocation(attribute), 0) << attribute;
    // One program for every grey sprite.
    EXPECT_EQ(KivGraySprite::create("icon/coin.png")->getShaderProgram(), grey);
}

TEST_F(KivGraySpriteTest, ALayoutSpriteTakesItsPictureAndDrawsGrey) {
    writeLayout(
        "grey.kivi",
        "<node kind=\"Layer\"><node class=\"KivGraySprite\" name=\"g\" file=\"icon/coin.png\"/></node>");
    ox::FileUtils::getInstance()->setSearchPaths({packagePath("")});
    ox::Scene* scene = runScene();
    ox::Node* root = KivLoaderFactory::loadNodeFromLayout("grey.kivi");
    ASSERT_NE(root, nullptr);
    auto* sprite = dynamic_cast<KivGraySprite*>(root->getChildByName("g"));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    ox::GLProgram* grey = KivGraySprite::grayProgram();
    EXPECT_EQ(sprite->getShaderProgram(), grey);
    scene->addChild(root);
    // Read right before the frame, so the difference below counts that frame's draw alone.
    const unsigned before = grey->getUseCount();
    frames(1);
    EXPECT_EQ(grey->getUseCount(), before + 1);
}

}  // namespace
