/*
 * Checks where an armature puts the pictures of its bones, first as numbers from
 * currentPlacements() and then as pixels of a rendered frame. The fixture writes two plain
 * pictures and the figure's file, loads the file and creates the figure; each test then plays one
 * of its two movements. The placement tests step the animation directly, while the render test
 * puts the figure into a scene and lets the director step it. Both ways rest on the same numbers:
 * a 20 x 20 body, a 10 x 4 arm and 60 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "engine/render/GLTestSupport.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "scene/Scene.h"

namespace {

// A 20 x 20 body standing 10 above the origin, and an arm 15 to its right that "wave" turns a quarter turn
// counter-clockwise over 10 frames; the arm shows nothing from frame 10 of "hide" on; the third display of
// the body names a picture the pack lacks.
const char* const kFigure = R"({
  "frame_rate": 60,
  "armature_data": [{"name": "figure", "bone_data": [
    {"name": "arm", "parent": "body", "x": 15, "y": 0, "z": 1, "display_data": [{"name": "arm.png"}]},
    {"name": "body", "x": 0, "y": 10, "display_data": [{"name": "body.png"}, {"name": "missing.png"}]}
  ]}],
  "animation_data": [{"name": "figure", "mov_data": [
    {"name": "wave", "dr": 10, "lp": false, "mov_bone_data": [
      {"name": "arm", "frame_data": [{"fi": 0}, {"fi": 10, "kX": 1.5707963, "kY": 1.5707963}]}]},
    {"name": "hide", "dr": 20, "lp": false, "mov_bone_data": [
      {"name": "arm", "frame_data": [{"fi": 0}, {"fi": 10, "dI": -1}]},
      {"name": "body", "frame_data": [{"fi": 0, "dI": 1}]}]}
  ]}],
  "texture_data": [{"name": "body", "width": 20, "height": 20}]
})";

class ArmatureDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ox_test::resetImageCaches();
        // The body is plain red and the arm plain blue, so one pixel tells which of them was drawn
        // there. No missing.png is written, which the "hide" test relies on.
        res.png("armature/body.png", 20, 20, [](int, int) {
            return std::array<unsigned char, 4>{255, 0, 0, 255};
        });
        res.png("armature/arm.png", 10, 4, [](int, int) {
            return std::array<unsigned char, 4>{0, 0, 255, 255};
        });
        res.text("armature/figure.ExportJson", kFigure);
        ASSERT_TRUE(
            ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/figure.ExportJson"));
        figure = ox::Armature::create("figure");
        ASSERT_NE(figure, nullptr);
    }
    // Taken down in the reverse order of setup: the director with its scene, then the armature
    // data, then the image caches.
    void TearDown() override {
        ox::Director::purgeDirector();
        ox::ArmatureDataManager::destroyInstance();
        ox_test::resetImageCaches();
    }

    ox::AutoreleasePool pool;
    ox_test::TempResources res;
    // A plain pointer: the fixture neither retains nor releases the figure.
    ox::Armature* figure = nullptr;
};

TEST_F(ArmatureDrawTest, BonesPlaceTheirPicturesUnderTheirParentsAtTheCurrentFrame) {
    figure->getAnimation()->play("wave");
    // The origin is the anchor: the middle of the 20-wide box's bottom.
    auto placements = figure->currentPlacements();
    ASSERT_EQ(placements.size(), 2u);
    // The file lists the arm before its parent, so this order comes from z and not from the file.
    EXPECT_EQ(placements[0].bone, "body");  // z 0 before z 1
    EXPECT_EQ(placements[1].bone, "arm");
    // The anchor lies 10 from the left edge of the box, which adds 10 to each x: the body's 0
    // becomes 10, and the arm's 15, counted from the body, becomes 25. Both have y 10, as the arm
    // adds 0 to its parent's height.
    EXPECT_FLOAT_EQ(placements[0].transform.tx, 10);
    EXPECT_FLOAT_EQ(placements[0].transform.ty, 10);
    EXPECT_FLOAT_EQ(placements[1].transform.tx, 25);
    EXPECT_FLOAT_EQ(placements[1].transform.ty, 10);
    EXPECT_FLOAT_EQ(placements[1].transform.a, 1);

    // Half way the arm has turned an eighth; at the end a quarter.
    figure->getAnimation()->update(5.0f / 60);
    placements = figure->currentPlacements();
    // Five of the ten frames give half of 1.5707963, which is 0.785398; a and b are the cosine and
    // sine of that angle.
    EXPECT_NEAR(placements[1].transform.a, std::cos(0.785398f), 1e-4);
    EXPECT_NEAR(placements[1].transform.b, std::sin(0.785398f), 1e-4);
    // This adds ten frames to the five already played and so runs past the end at 10. The movement
    // does not loop, and the arm keeps its last pose.
    figure->getAnimation()->update(10.0f / 60);
    placements = figure->currentPlacements();
    EXPECT_NEAR(placements[1].transform.a, 0, 1e-4);
    EXPECT_NEAR(placements[1].transform.b, 1, 1e-4);
}

TEST_F(ArmatureDrawTest, KeysChangeThePictureShownAndAMissingPictureIsTheStandIn) {
    // Catches the log from before the movement starts, so the line about the missing picture is
    // not lost.
    ox_test::LogCatcher log;
    figure->getAnimation()->play("hide");
    auto placements = figure->currentPlacements();
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements[0].frame->getTexture(), ox::TextureCache::getInstance()->standInTexture());
    EXPECT_TRUE(log.contains("missing.png"));
    figure->getAnimation()->update(12.0f / 60);
    placements = figure->currentPlacements();
    // At frame 12 the arm's key with index -1 is in force. A bone that shows nothing is left out
    // of the list altogether.
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].bone, "body");
}

TEST_F(ArmatureDrawTest, TheRendererShowsTheBonesPictures) {
    gltest::Offscreen gl;
    ASSERT_TRUE(gl.ready());
    ox::Scene* scene = ox::Scene::create();
    ox::Director::getInstance()->runWithScene(scene);
    // Puts the anchor, the bottom middle of the box, at (100, 100). The body then covers x 90 to
    // 110 and y 100 to 120, and the arm x 110 to 120 and y 108 to 112.
    figure->setPosition(100, 100);
    scene->addChild(figure);
    figure->getAnimation()->play("wave");
    ox::Director::getInstance()->mainLoop();
    ox::Image image = gl.frame();
    // The body around (100, 110), the arm around (115, 110) over it, then turned upright by frame 10.
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 100, 110), {255, 0, 0, 255}));
    // x 118 lies beyond the body's right edge at 110, so blue here can come only from the arm.
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 118, 110), {0, 0, 255, 255}));
    for (int i = 0; i < 12; ++i)
        ox::Director::getInstance()->mainLoop();
    image = gl.frame();
    // Upright, the arm covers x 113 to 117 and y 105 to 115. This point is above the flat arm's
    // top edge at 112, so it turns blue only once the arm has turned.
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 115, 113), {0, 0, 255, 255}))
        << gltest::describe(gltest::pixel(image, 115, 113));
    // The flat arm covered this point; the upright one ends at 117 and leaves the black
    // background.
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 119, 110), {0, 0, 0, 255}))
        << gltest::describe(gltest::pixel(image, 119, 110));
}

}  // namespace
