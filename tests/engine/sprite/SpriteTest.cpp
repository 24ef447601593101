/*
 * Checks the textured sprite node: its factories, the quad it builds, and its drawing. The fixture
 * loads one small sheet whose three frames are plain, trimmed and stored turned, and the tests
 * make sprites from them by name. Most then read the content size, offset, corner positions,
 * texture coordinates and colours as numbers worked out from the sheet. The last test visits
 * sprites directly, without a scene, and counts draw calls.
 */
#include "sprite/Sprite.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/AutoreleasePool.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "render/DrawPrimitives.h"
#include "render/GLProgram.h"
#include "render/ShaderCache.h"
#include "sprite/SpriteFrame.h"
#include "sprite/SpriteFrameCache.h"

namespace {

// A 100 x 50 sheet: "plain" at (10, 0) 20 x 10; "trimmed" at (40, 0) 20 x 10 from a 30 x 16 picture whose
// kept part sits 2 right and 1 down of centre; "turned" stored a quarter turn at (0, 20), 8 x 4 as shown.
const char* const kSheet = R"(<spritesheet texture="atlas.png">
  <frame name="plain" x="10" y="0" w="20" h="10"/>
  <frame name="trimmed" x="40" y="0" w="20" h="10" offsetX="2" offsetY="-1" originalW="30" originalH="16"/>
  <frame name="turned" x="0" y="20" w="8" h="4" rotated="1"/>
</spritesheet>)";

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ox_test::resetImageCaches();
        res.png("atlas.png", 100, 50);
        res.text("atlas.sheet", kSheet);
        // The tests look frames up by name, so a sheet that fails to load stops them here and not
        // at some later null.
        ASSERT_TRUE(ox::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.sheet"));
    }
    void TearDown() override { ox_test::resetImageCaches(); }

    ox::AutoreleasePool pool;
    ox_test::TempResources res;
};

TEST_F(SpriteTest, FactoriesGiveTheFrameAndNullWithALineForMissingSources) {
    res.png("hero.png", 12, 7);
    ox::Sprite* file = ox::Sprite::create("hero.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getContentSize(), ox::Size(12, 7));
    EXPECT_EQ(file->getTextureRect(), ox::Rect(0, 0, 12, 7));
    EXPECT_EQ(file->getAnchorPoint(), ox::Vec2(0.5f, 0.5f));
    // The one reference belongs to the pool, so a sprite lasts beyond the next drain only if
    // something else, such as a parent node, retains it.
    EXPECT_EQ(file->getReferenceCount(), 1u);
    EXPECT_TRUE(pool.contains(file));

    ox::Sprite* part = ox::Sprite::create("hero.png", ox::Rect(2, 1, 4, 3));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), ox::Size(4, 3));
    // Both sprites share the cached texture; the second request for the file makes no new one.
    EXPECT_EQ(part->getTexture(), file->getTexture());

    ox::Sprite* empty = ox::Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), ox::Size());

    struct Missing {
        const char* what;
        // Held as a function so that the factory runs inside the loop, while the log is being
        // caught, and not when the table is built.
        std::function<ox::Sprite*()> make;
        const char* logged;
    } missing[] = {
        {"file", [] { return ox::Sprite::create("nothing.png"); }, "nothing.png"},
        {"frame name", [] { return ox::Sprite::createWithSpriteFrameName("no_frame"); }, "no_frame"},
        {"texture", [] { return ox::Sprite::createWithTexture(nullptr); }, "no texture"},
        {"frame", [] { return ox::Sprite::createWithSpriteFrame(nullptr); }, "no frame"},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(m.what);
        ox_test::LogCatcher log;
        EXPECT_EQ(m.make(), nullptr);
        // Exactly one line: a failure must not be reported again by each layer it passes through.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(m.logged), std::string::npos) << log.lines()[0];
    }
}

TEST_F(SpriteTest, ATrimmedFrameKeepsItsOriginalSizeAndSitsByItsOffset) {
    ox::Sprite* s = ox::Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), ox::Size(30, 16));
    // Centred (5, 3) plus the offset (2, -1).
    EXPECT_EQ(s->getOffsetPosition(), ox::Vec2(7, 2));
    // The quad covers only the kept 20 x 10 part, so it runs from (7, 2) to (27, 12) inside the 30
    // x 16 content area.
    ox::Quad q = s->getQuad();
    EXPECT_FLOAT_EQ(q.bl.position.x, 7);
    EXPECT_FLOAT_EQ(q.bl.position.y, 2);
    EXPECT_FLOAT_EQ(q.tr.position.x, 27);
    EXPECT_FLOAT_EQ(q.tr.position.y, 12);

    // A flip mirrors the trim offset together with the picture: 5 - 2 = 3 across, and after the
    // vertical flip 3 + 1 = 4 up. Otherwise a trimmed picture would shift against its original
    // outline when flipped.
    s->setFlipX(true);
    EXPECT_EQ(s->getOffsetPosition(), ox::Vec2(3, 2));
    s->setFlipY(true);
    EXPECT_EQ(s->getOffsetPosition(), ox::Vec2(3, 4));
}

TEST_F(SpriteTest, TextureCoordinatesFollowRectangleFlipsAndRotation) {
    ox::Sprite* plain = ox::Sprite::createWithSpriteFrameName("plain");
    ASSERT_NE(plain, nullptr);
    // Coordinates are fractions of the 100 x 50 texture with v growing downwards: 10 / 100 and 30
    // / 100 across, 0 and 10 / 50 down.
    ox::Quad q = plain->getQuad();
    EXPECT_FLOAT_EQ(q.tl.texCoord.u, 0.1f);
    EXPECT_FLOAT_EQ(q.tl.texCoord.v, 0.0f);
    EXPECT_FLOAT_EQ(q.br.texCoord.u, 0.3f);
    EXPECT_FLOAT_EQ(q.br.texCoord.v, 0.2f);
    // Flipping exchanges the left and right u values of the corners.
    plain->setFlipX(true);
    q = plain->getQuad();
    EXPECT_FLOAT_EQ(q.tl.texCoord.u, 0.3f);
    EXPECT_FLOAT_EQ(q.br.texCoord.u, 0.1f);

    // Stored a quarter turn clockwise: the picture's top-left corner is the stored block's top-right.
    ox::Sprite* turned = ox::Sprite::createWithSpriteFrameName("turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getContentSize(), ox::Size(8, 4));
    EXPECT_TRUE(turned->isTextureRectRotated());
    // The 8 x 4 picture is stored 4 wide and 8 high at (0, 20), so u runs from 0 to 4 / 100 = 0.04
    // and v from 20 / 50 = 0.4 to 28 / 50 = 0.56. The shown bottom-right corner is the block's
    // bottom-left.
    q = turned->getQuad();
    EXPECT_FLOAT_EQ(q.tl.texCoord.u, 0.04f);
    EXPECT_FLOAT_EQ(q.tl.texCoord.v, 0.4f);
    EXPECT_FLOAT_EQ(q.br.texCoord.u, 0.0f);
    EXPECT_FLOAT_EQ(q.br.texCoord.v, 0.56f);
}

TEST_F(SpriteTest, DisplayFrameSwitchesPictureAndIsRecognised) {
    auto* cache = ox::SpriteFrameCache::getInstance();
    ox::Sprite* s = ox::Sprite::createWithSpriteFrameName("plain");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isFrameDisplayed(cache->spriteFrameByName("plain")));

    s->setDisplayFrame(cache->spriteFrameByName("trimmed"));
    EXPECT_FALSE(s->isFrameDisplayed(cache->spriteFrameByName("plain")));
    EXPECT_TRUE(s->isFrameDisplayed(cache->spriteFrameByName("trimmed")));
    EXPECT_EQ(s->getContentSize(), ox::Size(30, 16));

    // The frame handed back carries the trim offset and original size as well as the rectangle, so
    // the picture can be restored from it without loss.
    ox::SpriteFrame* now = s->displayFrame();
    EXPECT_EQ(now->getRect(), ox::Rect(40, 0, 20, 10));
    EXPECT_EQ(now->getOffset(), ox::Vec2(2, -1));
    EXPECT_EQ(now->getOriginalSize(), ox::Size(30, 16));

    // Null is ignored and the current picture stays.
    s->setDisplayFrame(nullptr);
    EXPECT_TRUE(s->isFrameDisplayed(cache->spriteFrameByName("trimmed")));

    // A texture given later keeps the rectangle until one is set, as the buff icons expect.
    res.png("buff.png", 24, 24);
    ox::Texture2D* icon = ox::TextureCache::getInstance()->addImage("buff.png");
    s->setTexture(icon);
    EXPECT_EQ(s->getTextureRect(), ox::Rect(40, 0, 20, 10));
    // Setting a plain rectangle also drops the trimming left by the former frame: the content size
    // becomes the rectangle's and the offset returns to zero.
    s->setTextureRect(ox::Rect(ox::Vec2(), icon->getContentSize()));
    EXPECT_EQ(s->getContentSize(), ox::Size(24, 24));
    EXPECT_EQ(s->getOffsetPosition(), ox::Vec2());
}

TEST_F(SpriteTest, ColourAndOpacityReachTheQuadPremultiplied) {
    ox::Sprite* s = ox::Sprite::createWithSpriteFrameName("plain");
    ASSERT_NE(s, nullptr);
    s->setColor(ox::Color3B(255, 128, 0));
    s->setOpacity(128);
    ox::Quad q = s->getQuad();
    // Each channel is scaled by opacity / 255: 255 gives 128, and 128 gives 128 * 128 / 255 =
    // 64.25, stored as 64.
    EXPECT_EQ(q.tl.color, ox::Color4B(128, 64, 0, 128));
    // The blend function has to match the premultiplied colours; one that multiplied by alpha
    // again would darken translucent sprites.
    EXPECT_EQ(s->getBlendFunc(), ox::BlendFunc::alphaPremultiplied());
}

TEST_F(SpriteTest, DrawsWithTheStandardProgramOrTheOneGiven) {
    auto* shaders = ox::ShaderCache::getInstance();
    ox::Sprite* s = ox::Sprite::createWithSpriteFrameName("plain");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getShaderProgram(), shaders->programForKey(ox::kShaderPositionTextureColor));

    // An empty fragment body is enough, because only use and draw counts are examined, never
    // pixels.
    ox::GLProgram* grey =
        ox::GLProgram::createWithByteArrays(ox::shaders::kPositionTextureColorVert, "void main() {}");
    ASSERT_TRUE(grey->link());
    shaders->addProgram(grey, "ShaderPositionTextureGray");
    s->setShaderProgram(shaders->programForKey("ShaderPositionTextureGray"));

    // The draw counter keeps running across sprites, so the test compares it with a value taken
    // just before.
    unsigned long long before = ox::draw::drawCallCount();
    s->visit();
    EXPECT_EQ(ox::draw::drawCallCount(), before + 1);
    EXPECT_EQ(grey->getUseCount(), 1u);

    // Nothing to show, nothing drawn.
    before = ox::draw::drawCallCount();
    // A sprite without a texture can be visited, but it issues no draw call.
    ox::Sprite::create()->visit();
    EXPECT_EQ(ox::draw::drawCallCount(), before);
}

}  // namespace
