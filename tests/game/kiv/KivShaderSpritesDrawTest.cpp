// The shader sprites drawn by the OpenGL ES backend: each shows the same picture as a plain sprite, changed
// the way its program says.

#include <gtest/gtest.h>

#include "engine/render/GLTestSupport.h"
#include "game/kiv/KivTestSupport.h"
#include "kiv/KivBlurSprite.h"
#include "kiv/KivGraySprite.h"
#include "kiv/KivOutlineSprite.h"
#include "render/ShaderCache.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"
#include "sprite/Texture2D.h"

namespace {

using gltest::pixel;
using gltest::Rgba;

// 40 x 40: the left half red, the right half blue; the top ten rows transparent.
ox::Texture2D* halves() {
    ox::Image image;
    image.width = image.height = 40;
    image.rgba.resize(40 * 40 * 4);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            unsigned char* p = image.rgba.data() + (y * 40 + x) * 4;
            bool shown = y >= 10;
            p[0] = shown && x < 20 ? 255 : 0;
            p[2] = shown && x >= 20 ? 255 : 0;
            p[3] = shown ? 255 : 0;
        }
    return ox::Texture2D::createWithImage(image);
}

class KivShaderSpritesDrawTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
        ox::ShaderCache::destroyInstance();
        ASSERT_TRUE(gl.ready());
        scene = runScene();
        ox::Director::getInstance()->setClearColor(ox::Color4F(1, 1, 1, 1));
    }
    void TearDown() override {
        kivtest::KivFixture::TearDown();
        ox::ShaderCache::destroyInstance();
    }

    // The sprite centred at (x, 100); its picture's pixel (px, py) from the top left lands at
    // (x - 20 + px, 120 - py).
    void place(ox::Sprite* sprite, float x) {
        sprite->setPosition(x, 100);
        scene->addChild(sprite);
    }
    ox::Image draw() {
        frames(1);
        return gl.frame();
    }

    gltest::Offscreen gl;
    ox::Scene* scene = nullptr;
};

Rgba at(const ox::Image& image, int spriteX, int px, int py) {
    return pixel(image, spriteX - 20 + px, 120 - py);
}

TEST_F(KivShaderSpritesDrawTest, GreyOutlineAndBlurChangeThePictureAsTheirProgramsSay) {
    ox::Texture2D* texture = halves();
    place(ox::Sprite::createWithTexture(texture), 100);
    KivGraySprite* grey = KivGraySprite::create();
    grey->setTexture(texture);
    grey->setTextureRect(ox::Rect(0, 0, 40, 40));
    place(grey, 200);
    KivOutlineSprite* outline = KivOutlineSprite::create();
    outline->initWithTexture(texture, ox::Rect(0, 0, 40, 40));
    place(outline, 300);
    KivBlurSprite* blur = KivBlurSprite::createWithTexture(texture);
    ASSERT_NE(blur, nullptr);
    ASSERT_TRUE(blur->getBlurProgram()->isLinked());
    place(blur, 400);
    ox::Image image = draw();

    const Rgba white{255, 255, 255, 255};
    struct Case {
        const char* what;
        int spriteX, px, py;
        Rgba expected;
    } cases[] = {
        {"plain red", 100, 5, 25, {255, 0, 0, 255}},
        {"plain blue", 100, 35, 25, {0, 0, 255, 255}},
        {"plain transparent", 100, 5, 5, white},
        // Luma of pure red and pure blue.
        {"grey red", 200, 5, 25, {76, 76, 76, 255}},
        {"grey blue", 200, 35, 25, {29, 29, 29, 255}},
        {"grey transparent", 200, 5, 5, white},
        // Every visible pixel the same dark grey, whatever its colour; transparent stays transparent.
        {"outline red", 300, 5, 25, {64, 64, 64, 255}},
        {"outline blue", 300, 35, 25, {64, 64, 64, 255}},
        {"outline transparent", 300, 5, 5, white},
        // Far from an edge the blur changes nothing.
        {"blur inside red", 400, 8, 28, {255, 0, 0, 255}},
        {"blur inside blue", 400, 32, 28, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        Rgba got = at(image, c.spriteX, c.px, c.py);
        EXPECT_TRUE(gltest::near(got, c.expected, 4))
            << c.what << ": " << gltest::describe(got) << " instead of " << gltest::describe(c.expected);
    }

    // At the seam the plain picture changes from one pixel to the next; the blurred one mixes both colours.
    Rgba plainLeft = at(image, 100, 19, 28), blurLeft = at(image, 400, 19, 28);
    EXPECT_EQ(plainLeft[2], 0);
    EXPECT_GT(blurLeft[0], 80) << gltest::describe(blurLeft);
    EXPECT_GT(blurLeft[2], 60) << gltest::describe(blurLeft);
    // A bigger blur reaches further from the seam.
    Rgba before = at(image, 400, 16, 28);
    blur->setBlurSize(3);
    Rgba after = at(draw(), 400, 16, 28);
    EXPECT_LT(before[2], 5) << gltest::describe(before);
    EXPECT_GT(after[2], 30) << gltest::describe(after);
}

}  // namespace
