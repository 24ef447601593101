/*
 * Checks how a nine-slice sprite cuts up its picture and lays the slices over a chosen size. The
 * tests read the slice rectangles and insets as numbers and draw nothing. Source rectangles and
 * cap insets are measured from the picture's top left, destination rectangles from the node's
 * bottom left. The remaining tests change the insets or the frame after creation and try an image
 * that does not exist.
 */
#include "sprite/Scale9Sprite.h"

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "sprite/SpriteFrameCache.h"

namespace {

class Scale9SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ox_test::resetImageCaches();
        // 30 x 24 divides evenly into thirds of 10 x 8, and the 9 x 9 picture into thirds of 3 x
        // 3, so default insets give whole numbers.
        res.png("panel.png", 30, 24);
        res.png("small.png", 9, 9);
    }
    void TearDown() override { ox_test::resetImageCaches(); }

    ox::AutoreleasePool pool;
    ox_test::TempResources res;
};

TEST_F(Scale9SpriteTest, LaysTheNineSlicesOutForTheSize) {
    using S = ox::Scale9Sprite;
    struct Case {
        const char* what;
        // The insets give the centre slice of the source; the caps are what remains around it.
        ox::Rect insets;
        ox::Size size;
        ox::Rect bottomLeftDest, centreDest, topRightDest;
        ox::Rect topLeftSource, centreSource;
    } cases[] = {
        // Caps: left 4, right 6 (30 - 24), top 5, bottom 7 (24 - 17).
        {"stretched", ox::Rect(4, 5, 20, 12), ox::Size(100, 40), ox::Rect(0, 0, 4, 7), ox::Rect(4, 7, 90, 28),
         ox::Rect(94, 35, 6, 5), ox::Rect(0, 0, 4, 5), ox::Rect(4, 5, 20, 12)},
        {"zero insets take the middle third", ox::Rect(), ox::Size(60, 48), ox::Rect(0, 0, 10, 8),
         ox::Rect(10, 8, 40, 32), ox::Rect(50, 40, 10, 8), ox::Rect(0, 0, 10, 8), ox::Rect(10, 8, 10, 8)},
        {"smaller than the caps shrinks them", ox::Rect(4, 5, 20, 12), ox::Size(5, 6),
         ox::Rect(0, 0, 2, 3.5f), ox::Rect(2, 3.5f, 0, 0), ox::Rect(2, 3.5f, 3, 2.5f), ox::Rect(0, 0, 4, 5),
         ox::Rect(4, 5, 20, 12)},
    };
    // In the last case the caps need 10 x 12 but only 5 x 6 is there, so both axes are halved: 4
    // and 6 become 2 and 3 across, 7 and 5 become 3.5 and 2.5 up. The centre's destination is then
    // empty while the sources stay whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        S* s = S::create("panel.png", c.insets);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), ox::Size(30, 24));
        s->setPreferredSize(c.size);
        EXPECT_EQ(s->getContentSize(), c.size);
        EXPECT_EQ(s->getPatch(S::BottomLeft).dest, c.bottomLeftDest);
        EXPECT_EQ(s->getPatch(S::Centre).dest, c.centreDest);
        EXPECT_EQ(s->getPatch(S::TopRight).dest, c.topRightDest);
        EXPECT_EQ(s->getPatch(S::TopLeft).source, c.topLeftSource);
        EXPECT_EQ(s->getPatch(S::Centre).source, c.centreSource);
        // The slices tile the node without gaps.
        float area = 0;
        // In the shrunken case the four corners alone have to make up the area: 7 + 10.5 + 5 + 7.5
        // = 30, which is 5 x 6.
        for (const auto& p : s->getPatches())
            area += p.dest.size.width * p.dest.size.height;
        EXPECT_FLOAT_EQ(area, c.size.width * c.size.height);
    }
}

TEST_F(Scale9SpriteTest, InsetsReadAndWriteAsFourSides) {
    ox::Scale9Sprite* s = ox::Scale9Sprite::create("panel.png", ox::Rect(4, 5, 20, 12));
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->getInsetLeft(), 4);
    EXPECT_FLOAT_EQ(s->getInsetTop(), 5);
    EXPECT_FLOAT_EQ(s->getInsetRight(), 6);
    EXPECT_FLOAT_EQ(s->getInsetBottom(), 7);

    // Changing one side moves only that edge of the centre rectangle: its width becomes 30 - 4 -
    // 10 = 16 and its height 24 - 5 - 2 = 17.
    s->setInsetRight(10);
    s->setInsetBottom(2);
    EXPECT_EQ(s->getCapInsets(), ox::Rect(4, 5, 16, 17));
    EXPECT_FLOAT_EQ(s->getInsetLeft(), 4);
    EXPECT_FLOAT_EQ(s->getInsetTop(), 5);
}

TEST_F(Scale9SpriteTest, ANewFrameKeepsThePreferredSize) {
    ox::Scale9Sprite* s = ox::Scale9Sprite::create("panel.png");
    ASSERT_NE(s, nullptr);
    s->setPreferredSize(ox::Size(80, 82));
    // No sheet is loaded, so the frame cache makes this frame from the image file itself.
    ASSERT_TRUE(s->setSpriteFrame(ox::SpriteFrameCache::getInstance()->spriteFrameByName("small.png")));
    EXPECT_EQ(s->getPreferredSize(), ox::Size(80, 82));
    EXPECT_EQ(s->getOriginalSize(), ox::Size(9, 9));
    // The default insets are worked out again for the new picture: caps of 3 on each side leave 80
    // - 6 = 74 by 82 - 6 = 76.
    EXPECT_EQ(s->getPatch(ox::Scale9Sprite::Centre).dest, ox::Rect(3, 3, 74, 76));
    EXPECT_FALSE(s->setSpriteFrame(nullptr));

    // An empty one (as layouts make it) takes the frame's size.
    ox::Scale9Sprite* empty = ox::Scale9Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->setSpriteFrame(ox::SpriteFrameCache::getInstance()->spriteFrameByName("small.png")));
    EXPECT_EQ(empty->getContentSize(), ox::Size(9, 9));

    // Catching starts only here, so the single line expected below belongs to the failed creation.
    ox_test::LogCatcher log;
    EXPECT_EQ(ox::Scale9Sprite::create("absent.png", ox::Rect(1, 1, 1, 1)), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("absent.png"), std::string::npos);
}

}  // namespace
