/*
 * Checks a skeleton figure at two levels: the parts its rig computes for given animation times,
 * and the pixels that appear once a scene draws it. The fixture writes an atlas page, the skeleton
 * JSON and the atlas text into a temporary resource folder, then loads the figure from them. The
 * first test asks the rig directly and draws nothing; the second runs the figure through the
 * director's main loop and reads frames back. There the torso is red, the flag blue and the
 * background black, so a pixel's colour tells which part covers it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "engine/render/GLTestSupport.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonRig.h"

namespace {

// A torso 20 x 20 on a bone 20 above the root, a 10 x 10 flag on a bone 30 to the torso's right; "turn" turns
// the torso's bone a quarter counter-clockwise over a second and takes the flag away at 0.5 s.
const char* const kSkeleton = R"({
  "skeleton": {"hash": "h", "spine": "3.8", "x": -20, "y": 0, "width": 80, "height": 60},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 20},
            {"name": "arm", "parent": "body", "x": 30}],
  "slots": [{"name": "torso", "bone": "body", "attachment": "torso"},
            {"name": "flag", "bone": "arm", "attachment": "flag"}],
  "skins": {"default": {"torso": {"torso": {"width": 20, "height": 20}},
                        "flag": {"flag": {"name": "banner", "width": 10, "height": 10}}}},
  "animations": {"turn": {
    "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
    "slots": {"flag": {"attachment": [{"time": 0.5, "name": null}]}}}}
})";

// The flag's attachment names "banner" as its image, so that is the region name looked up here,
// not "flag".
const char* const kAtlas = R"(figure.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
torso
  rotate: false
  xy: 0, 0
  size: 20, 20
  orig: 20, 20
  offset: 0, 0
  index: -1
banner
  rotate: false
  xy: 32, 0
  size: 10, 10
  orig: 10, 10
  offset: 0, 0
  index: -1
)";

class SkeletonDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ox_test::resetImageCaches();
        // The colour changes at x = 32, between the regions: torso covers columns 0 to 19 and
        // banner 32 to 41, so each part has a single colour.
        res.png("spine/figure.png", 64, 32, [](int x, int) {
            return x < 32 ? std::array<unsigned char, 4>{255, 0, 0, 255}
                          : std::array<unsigned char, 4>{0, 0, 255, 255};
        });
        res.text("spine/figure.json", kSkeleton);
        res.text("spine/figure.atlas", kAtlas);
        figure = ox::SkeletonAnimation::createWithFile("spine/figure.json", "spine/figure.atlas");
        ASSERT_NE(figure, nullptr);
        rig = figure->getSkeletonData()->getRig();
        ASSERT_NE(rig, nullptr);
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the director goes while the pool and
        // the resource folder still exist.
        ox::Director::purgeDirector();
        ox_test::resetImageCaches();
    }

    ox::AutoreleasePool pool;
    ox_test::TempResources res;
    // Borrowed pointers: neither this nor the rig taken from its data holds a reference.
    ox::SkeletonAnimation* figure = nullptr;
    const ox::SkeletonRig* rig = nullptr;
};

TEST_F(SkeletonDrawTest, TimelinesPoseTheBonesAndChooseTheAttachments) {
    // With no animation given, the rig returns the setup pose, its parts in slot order.
    auto setup = rig->pose({});
    ASSERT_EQ(setup.size(), 2u);
    EXPECT_EQ(setup[0].region, "torso");
    EXPECT_EQ(setup[1].region, "banner");
    EXPECT_FLOAT_EQ(setup[0].transform.ty, 20);
    EXPECT_FLOAT_EQ(setup[1].transform.tx, 30);
    EXPECT_EQ(setup[1].size, ox::Size(10, 10));

    // At 0.25 s the rotation is 90 * 0.25 = 22.5 degrees, or 0.3926991 radians, which puts the
    // flag's bone near (27.72, 31.48). Its attachment key at 0.5 s is still ahead, so both parts
    // are present.
    auto half = rig->pose({{"turn", 0.25f}});
    ASSERT_EQ(half.size(), 2u);
    // An eighth turn: the flag's bone swings up to the left around the torso's.
    EXPECT_NEAR(half[1].transform.tx, 30 * std::cos(0.3926991f), 1e-3);
    EXPECT_NEAR(half[1].transform.ty, 20 + 30 * std::sin(0.3926991f), 1e-3);
    // Past the key at 0.5 s the flag's slot holds no attachment, and the part is left out of the
    // list instead of being returned empty.
    auto late = rig->pose({{"turn", 0.75f}});
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].region, "torso");

    const ox::SkeletonRig::Region* banner = rig->region("banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->page, "figure.png");
    EXPECT_EQ(banner->rect, ox::Rect(32, 0, 10, 10));
    EXPECT_EQ(rig->region("nothing"), nullptr);
}

TEST_F(SkeletonDrawTest, TheRendererShowsTheRegionsWhereTheBonesPlaceThem) {
    gltest::Offscreen gl;
    ASSERT_TRUE(gl.ready());
    ox::Scene* scene = ox::Scene::create();
    ox::Director::getInstance()->runWithScene(scene);
    figure->setPosition(200, 100);  // the skeleton's origin
    scene->addChild(figure);
    ox::Director::getInstance()->mainLoop();
    ox::Image image = gl.frame();
    // The torso's bone is 20 above the origin at (200, 100), so this is the torso's centre.
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 200, 120), {255, 0, 0, 255}))
        << gltest::describe(gltest::pixel(image, 200, 120));
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 230, 120), {0, 0, 255, 255}))
        << gltest::describe(gltest::pixel(image, 230, 120));
    figure->setAnimation(0, "turn", false);
    // At a sixtieth of a second a pass, 45 passes make 0.75 s: beyond the flag's key but short of
    // the animation's end.
    for (int i = 0; i < 45; ++i)
        ox::Director::getInstance()->mainLoop();
    image = gl.frame();
    // The torso turns about its own centre, so this pixel stays red at any angle.
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 200, 120), {255, 0, 0, 255}));
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 230, 120), {0, 0, 0, 255}));
    // Ended, the animation leaves the figure as it ended: turned, without its flag.
    for (int i = 0; i < 30; ++i)
        ox::Director::getInstance()->mainLoop();
    // The animation does not loop, so once it has run its full second the track is empty.
    EXPECT_EQ(figure->getCurrent(0), nullptr);
    image = gl.frame();
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 200, 120), {255, 0, 0, 255}));
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 230, 120), {0, 0, 0, 255}));
    // A full quarter turn carries the flag's bone to 30 above the torso's, which is this point.
    // Black here shows that the flag stays hidden after the end.
    EXPECT_TRUE(gltest::near(gltest::pixel(image, 200, 150), {0, 0, 0, 255}));
}

}  // namespace
