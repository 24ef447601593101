/*
 * Builds small scenes, runs the director's main loop and checks chosen pixels of the frame read
 * back from the real renderer, along with its upload and draw counters. The fixture supplies the
 * off-screen renderer, a running scene and a folder for pictures that the tests paint themselves,
 * so the expected colours follow from the numbers in each test. Nodes are added first, then
 * frame() draws once and returns the result. Points are chosen on both sides of an edge, so a
 * shape that is misplaced or has the wrong size fails as well as one that is missing.
 */
#include "render/gl/GLRenderer.h"

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "engine/render/GLTestSupport.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "label/FontCache.h"
#include "label/LabelTTF.h"
#include "controls/ScrollView.h"
#include "misc/ParticleSystem.h"
#include "misc/ProgressTimer.h"
#include "render/ClippingNode.h"
#include "render/DrawNode.h"
#include "render/DrawPrimitives.h"
#include "render/GLProgram.h"
#include "render/RenderTexture.h"
#include "render/ShaderCache.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/TextureCache.h"

namespace {

using gltest::pixel;
using gltest::Rgba;

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kBlack{0, 0, 0, 255};
const Rgba kMagenta{255, 0, 255, 255};

// A 960 x 640 frame (no view: one pixel per point) over a black clear, with a scene to fill.
class GLRendererTest : public ::testing::Test {
protected:
    // The renderer is already installed here, because gl is a member and is constructed before
    // SetUp runs. The caches are emptied first so that a picture or font from an earlier test
    // cannot stand in for one made by this test. If the context is missing, the ASSERT ends SetUp
    // before a scene exists and the test body is skipped.
    void SetUp() override {
        ox_test::resetImageCaches();
        ox::FontCache::destroyInstance();
        ASSERT_TRUE(gl.ready());
        scene = ox::Scene::create();
        ox::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The director goes first, while the renderer is still installed, and the caches are
        // emptied after it.
        ox::Director::purgeDirector();
        ox_test::resetImageCaches();
        ox::FontCache::destroyInstance();
    }

    // Each call runs one more turn of the main loop, so a second call draws a new frame and does
    // not reread the old one. Tests that count work per frame rely on this.
    ox::Image frame() {
        ox::Director::getInstance()->mainLoop();
        return gl.frame();
    }
    // A w x h picture of one colour (straight alpha).
    void solid(const std::string& name, int w, int h, std::array<unsigned char, 4> c) {
        res.png(name, w, h, [c](int, int) { return c; });
    }

    // Declaration order matters: members are destroyed in reverse, so the pool goes before gl and
    // whatever it still holds is released while the context and renderer exist.
    gltest::Offscreen gl;
    ox::AutoreleasePool pool;
    ox_test::TempResources res;
    ox::Scene* scene = nullptr;
};

// Channels may differ by up to 3, the default tolerance of near(), which absorbs rounding in
// blending. The message is built only when the check fails, and it evaluates the image argument
// again. A colour written with braces needs its own parentheses, since the preprocessor would
// split it at its commas.
#define EXPECT_PIXEL(image, x, y, colour)                                                                 \
    EXPECT_TRUE(gltest::near(pixel(image, x, y), colour))                                                 \
        << "at (" << (x) << "," << (y) << "): " << gltest::describe(pixel(image, x, y)) << " instead of " \
        << gltest::describe(colour)

TEST_F(GLRendererTest, FramesStartFromTheDirectorsClearColour) {
    ox::Image black = frame();
    ASSERT_EQ(black.width, 960);
    ASSERT_EQ(black.height, 640);
    EXPECT_PIXEL(black, 0, 0, kBlack);
    ox::Director::getInstance()->setClearColor(ox::Color4F(0, 0, 1, 1));
    // The new clear colour is checked on a second frame, because the first was cleared with the
    // old one.
    EXPECT_PIXEL(frame(), 500, 300, kBlue);
}

TEST_F(GLRendererTest, NodesDrawInSceneOrderWithTheirTransformsColourAndOpacity) {
    solid("blue.png", 20, 10, {0, 0, 255, 255});
    // The layer's position is its bottom left corner, so it covers x 100 to 300 and y 100 to 200.
    // The sprites are placed by their centres.
    ox::LayerColor* back = ox::LayerColor::create(ox::Color4B(255, 0, 0, 255), 200, 100);
    back->setPosition(100, 100);
    scene->addChild(back, 0);
    // Added first but drawn last: its z-order is higher.
    ox::Sprite* front = ox::Sprite::create("blue.png");
    front->setPosition(150, 150);
    front->setScale(2);
    scene->addChild(front, 1);
    // Lies wholly within the layer's area, so a correct order hides it completely and (250, 150)
    // reads red.
    ox::Sprite* below = ox::Sprite::create("blue.png");
    below->setPosition(250, 150);
    scene->addChild(below, -1);
    ox::Sprite* child = ox::Sprite::create("blue.png");
    child->setPosition(10, 5);  // the child's space: the layer's bottom left at (100, 100)
    // The tint multiplies the texture: blue (0, 0, 255) times green (0, 255, 0) gives black. At
    // opacity 128 that black covers 128/255 of the red below, leaving 255 - 128 = 127.
    child->setColor(ox::Color3B(0, 255, 0));
    child->setOpacity(128);
    back->addChild(child);

    ox::Image image = frame();
    EXPECT_PIXEL(image, 99, 150, kBlack);
    EXPECT_PIXEL(image, 101, 180, kRed);
    // Scaled 2: 40 x 20 around (150, 150).
    EXPECT_PIXEL(image, 131, 141, kBlue);
    EXPECT_PIXEL(image, 128, 150, kRed);
    EXPECT_PIXEL(image, 150, 162, kRed);
    // Under the layer.
    EXPECT_PIXEL(image, 250, 150, kRed);
    EXPECT_PIXEL(image, 250, 250, kBlack);
    // Tinted green and half transparent over red: the texture's blue is gone under the green tint.
    EXPECT_PIXEL(image, 105, 105, (Rgba{127, 0, 0, 255}));
}

TEST_F(GLRendererTest, FlipsMirrorThePicture) {
    // Left half red, right half green; top half opaque, bottom half transparent.
    res.png("halves.png", 20, 20, [](int x, int y) {
        // The picture's y counts down from its top row while pixel() counts up from the bottom, so
        // the transparent rows y >= 10 land below the sprite's centre.
        std::array<unsigned char, 4> c{static_cast<unsigned char>(x < 10 ? 255 : 0),
                                       static_cast<unsigned char>(x < 10 ? 0 : 255), 0, 255};
        if (y >= 10)
            c[3] = 0;
        return c;
    });
    ox::Sprite* plain = ox::Sprite::create("halves.png");
    plain->setPosition(100, 100);
    ox::Sprite* flipped = ox::Sprite::create("halves.png");
    flipped->setPosition(200, 100);
    // Both flips together turn the picture by half a circle: green moves to the left, red to the
    // right, and the opaque half to the bottom. The three checks around (200, 100) would each fail
    // if one of the flips were missing.
    flipped->setFlipX(true);
    flipped->setFlipY(true);
    scene->addChild(plain);
    scene->addChild(flipped);
    ox::Image image = frame();
    EXPECT_PIXEL(image, 95, 105, kRed);
    EXPECT_PIXEL(image, 105, 105, kGreen);
    EXPECT_PIXEL(image, 95, 95, kBlack);
    EXPECT_PIXEL(image, 195, 95, kGreen);
    EXPECT_PIXEL(image, 205, 95, kRed);
    EXPECT_PIXEL(image, 205, 105, kBlack);
}

TEST_F(GLRendererTest, TexturesAreUploadedOnceAndSharedDrawsBatch) {
    solid("dot.png", 4, 4, {255, 255, 255, 255});
    for (int i = 0; i < 50; ++i) {
        ox::Sprite* s = ox::Sprite::create("dot.png");
        // The dots are 4 wide and 8 apart, so they do not overlap. They share one texture, which
        // lets all 50 go out in a single draw call.
        s->setPosition(10 + i * 8, 10);
        scene->addChild(s);
    }
    frame();
    // The second frame is what proves reuse: a renderer that uploaded per frame would count 2.
    frame();
    EXPECT_EQ(gl.renderer().getStats().textureUploads, 1u);
    EXPECT_EQ(gl.renderer().getDrawCallsLastFrame(), 1u);
}

TEST_F(GLRendererTest, ABrokenPictureShowsMagentaAndIsReportedOnce) {
    // A header that reads, pixel data that does not.
    solid("broken.png", 8, 8, {0, 0, 255, 255});
    // The texture is made while the file is still whole and the file is cut short afterwards, so
    // the damage is met when the renderer needs the pixels, not in addImage.
    ox::Texture2D* texture = ox::TextureCache::getInstance()->addImage("broken.png");
    ASSERT_NE(texture, nullptr);
    std::vector<unsigned char> bytes = ox::FileUtils::getInstance()->getFileData(res.path("broken.png"));
    // A PNG ends with a 12-byte IEND chunk, so dropping 20 bytes also cuts into the chunk before
    // it, while the header at the front stays readable.
    bytes.resize(bytes.size() - 20);
    res.text("broken.png", std::string(bytes.begin(), bytes.end()));

    ox::Sprite* s = ox::Sprite::createWithTexture(texture);
    s->setPosition(50, 50);
    scene->addChild(s);
    // Created before the first frame so that it hears the report. The second frame would add
    // another line if the failure were not remembered.
    ox_test::LogCatcher log;
    ox::Image first = frame();
    frame();
    // The picture itself is blue, so magenta here can only be the replacement.
    EXPECT_PIXEL(first, 50, 50, kMagenta);
    int reports = 0;
    for (const std::string& line : log.lines())
        reports += line.find("broken.png") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(GLRendererTest, LabelsDrawTheirGlyphsInTheirColourWithAStrokeBehind) {
    ox::LabelTTF* label = ox::LabelTTF::create("HHHH", "", 40);
    ASSERT_FALSE(label->getTextLayout().fontFile.empty()) << "no font: the system's DejaVu Sans is needed";
    label->setPosition(200, 200);
    label->setColor(ox::Color3B(0, 255, 0));
    scene->addChild(label);
    ox::LabelTTF* stroked = ox::LabelTTF::create("HHHH", "", 40);
    stroked->setPosition(200, 100);
    // Black glyphs on the black clear cannot be seen, so the red pixels counted below come from
    // the stroke alone, and the green ones from the first label.
    stroked->setColor(ox::Color3B(0, 0, 0));
    stroked->enableStroke(ox::Color3B(255, 0, 0), 3);
    scene->addChild(stroked);

    ox::Image image = frame();
    int green = 0, red = 0, other = 0;
    const ox::Size& size = label->getContentSize();
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x) {
            Rgba c = pixel(image, x, y);
            // Strict limits on both channels leave out the blended edge pixels, so the counts
            // cover nearly pure ink.
            if (c[1] > 200 && c[0] < 50)
                ++green;
            else if (c[0] > 200 && c[1] < 50)
                ++red;
            else if (c != kBlack)
                ++other;
        }
    EXPECT_GT(green, 200);
    EXPECT_GT(red, 200);
    // Ink stays inside the label's box (edges blend).
    EXPECT_PIXEL(image, 200 - static_cast<int>(size.width / 2) - 5, 200, kBlack);
    (void)other;

    // The glyphs were uploaded once: more frames add none.
    unsigned uploads = gl.renderer().getStats().glyphUploads;
    frame();
    EXPECT_EQ(gl.renderer().getStats().glyphUploads, uploads);
    // Without this check, the comparison above would also hold if no glyph had been uploaded at
    // all.
    EXPECT_GT(uploads, 0u);
}

TEST_F(GLRendererTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    // A 30 x 30 picture: 10-pixel red border, green middle.
    res.png("frame.png", 30, 30, [](int x, int y) {
        bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
        return std::array<unsigned char, 4>{static_cast<unsigned char>(border ? 255 : 0),
                                            static_cast<unsigned char>(border ? 0 : 255), 0, 255};
    });
    // The rectangle marks the green middle of the picture, which leaves 10 pixels of border on
    // each side.
    ox::Scale9Sprite* panel = ox::Scale9Sprite::create("frame.png", ox::Rect(10, 10, 10, 10));
    ASSERT_NE(panel, nullptr);
    panel->setPreferredSize(ox::Size(200, 100));
    panel->setPosition(300, 300);
    scene->addChild(panel);
    ox::Image image = frame();
    // 200 x 100 around (300, 300): the borders stay 10 wide.
    EXPECT_PIXEL(image, 204, 254, kRed);
    EXPECT_PIXEL(image, 205, 300, kRed);
    EXPECT_PIXEL(image, 300, 345, kRed);
    EXPECT_PIXEL(image, 300, 300, kGreen);
    // This point tells slicing from plain scaling. Scaled as a whole, the left border would grow
    // to 10 * 200 / 30, about 67 pixels, and x = 250, 50 pixels in, would be red.
    EXPECT_PIXEL(image, 250, 280, kGreen);
    EXPECT_PIXEL(image, 300, 355, kBlack);
}

TEST_F(GLRendererTest, GradientsBlendFromTheStartToTheEndColour) {
    // The direction (1, 0) runs the blend along x, so the y of the checked points does not matter.
    ox::LayerGradient* gradient =
        ox::LayerGradient::create(ox::Color4B(255, 0, 0, 255), ox::Color4B(0, 0, 255, 255), ox::Vec2(1, 0));
    gradient->setContentSize(ox::Size(200, 50));
    gradient->setPosition(100, 100);
    scene->addChild(gradient);
    ox::Image image = frame();
    EXPECT_PIXEL(image, 101, 125, (Rgba{254, 0, 1, 255}));
    // The gradient spans x 100 to 300. The centre of pixel 200 is 100.5 / 200 of the way, about
    // half, which gives roughly 127 red and 128 blue. The two end points lie a pixel or so from
    // the edges and are almost pure.
    EXPECT_PIXEL(image, 200, 125, (Rgba{127, 0, 128, 255}));
    EXPECT_PIXEL(image, 299, 125, (Rgba{1, 0, 254, 255}));
}

// A widget drawing in its own draw(), as the radar chart does.
class Shapes : public ox::Node {
public:
    static Shapes* create() { return ox::createObject<Shapes>(); }
    void draw() override {
        // Coordinates are in the node's own space, so with the node at (400, 400) the tip of the
        // triangle appears at (420, 440).
        const ox::Vec2 triangle[] = {{0, 0}, {40, 0}, {20, 40}};
        ox::draw::drawSolidPoly(triangle, 3, ox::Color4F(0, 1, 0, 1));
        ox::draw::setColor(ox::Color4F(1, 0, 0, 1));
        ox::draw::setLineWidth(4);
        ox::draw::drawLine(ox::Vec2(60, 0), ox::Vec2(60, 40));
        // The width is set separately from the line it applies to, so it is put back to 1 to keep
        // the 4 from reaching whatever is drawn next.
        ox::draw::setLineWidth(1);
    }
};

TEST_F(GLRendererTest, DrawNodesAndPrimitivesFillTheirShapes) {
    Shapes* shapes = Shapes::create();
    shapes->setPosition(400, 400);
    scene->addChild(shapes);
    ox::DrawNode* node = ox::DrawNode::create();
    const ox::Vec2 square[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    node->drawPolygon(square, 4, ox::Color4F(0, 0, 1, 1), 2, ox::Color4F(1, 0, 0, 1));
    node->drawDot(ox::Vec2(100, 20), 10, ox::Color4F(0, 1, 0, 1));
    node->setPosition(100, 100);
    scene->addChild(node);
    ox::Image image = frame();
    EXPECT_PIXEL(image, 120, 120, kBlue);
    // The lower edge of the square lies on y = 100, so this point falls on the red border, while
    // (120, 120) is well inside the blue fill.
    EXPECT_PIXEL(image, 120, 100, kRed);
    EXPECT_PIXEL(image, 200, 120, kGreen);
    // The dot's centre is at (200, 120) with radius 10, so 15 above the centre is outside.
    EXPECT_PIXEL(image, 200, 135, kBlack);
    EXPECT_PIXEL(image, 420, 410, kGreen);
    // Inside the triangle's bounding box but outside the triangle: at height 30 it spans only x 15
    // to 25 in node space, and this point is at 5.
    EXPECT_PIXEL(image, 405, 430, kBlack);
    EXPECT_PIXEL(image, 460, 420, kRed);
    // The line is 4 wide around x = 460, so it reaches from 458 to 462.
    EXPECT_PIXEL(image, 464, 420, kBlack);
}

TEST_F(GLRendererTest, ClippingShowsChildrenOnlyInsideTheStencilOrOutsideWhenInverted) {
    auto makeClip = [&](float x, bool inverted) {
        ox::DrawNode* shape = ox::DrawNode::create();
        const ox::Vec2 square[] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
        // A border width of 0 keeps the stencil at exactly 50 x 50. Its white is never expected in
        // the frame, since it only marks where children may show.
        shape->drawPolygon(square, 4, ox::Color4F(1, 1, 1, 1), 0, ox::Color4F());
        ox::ClippingNode* clip = ox::ClippingNode::create(shape);
        clip->setInverted(inverted);
        clip->setPosition(x, 100);
        // The child is 100 x 100, twice the stencil's side, so each node has content both inside
        // and outside the square. The normal node must show the point at (25, 25) from its corner
        // and hide the one at (75, 75), and the inverted node the reverse.
        clip->addChild(ox::LayerColor::create(ox::Color4B(255, 0, 0, 255), 100, 100));
        scene->addChild(clip);
    };
    makeClip(100, false);
    makeClip(300, true);
    ox::Image image = frame();
    EXPECT_PIXEL(image, 125, 125, kRed);
    EXPECT_PIXEL(image, 175, 175, kBlack);
    EXPECT_PIXEL(image, 325, 125, kBlack);
    EXPECT_PIXEL(image, 375, 175, kRed);
}

TEST_F(GLRendererTest, AStencilPictureClipsOnlyWhereItsAlphaPassesTheThreshold) {
    // Opaque on the left half, transparent on the right.
    res.png("half.png", 40, 40, [](int x, int) {
        return std::array<unsigned char, 4>{255, 255, 255, static_cast<unsigned char>(x < 20 ? 255 : 0)};
    });
    ox::ClippingNode* clip = ox::ClippingNode::create(ox::Sprite::create("half.png"));
    // The left half has alpha 1 and passes 0.5, the right half has 0 and does not. The sprite is
    // centred on the node, so the halves meet at x = 200.
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(200, 200);
    ox::LayerColor* fill = ox::LayerColor::create(ox::Color4B(0, 255, 0, 255), 100, 100);
    // Shifts the fill to be centred on the node, so it covers the whole 40 x 40 stencil and any
    // black inside it comes from clipping.
    fill->setPosition(-50, -50);
    clip->addChild(fill);
    scene->addChild(clip);
    // With the threshold at 1 the whole picture's box clips.
    ox::ClippingNode* box = ox::ClippingNode::create(ox::Sprite::create("half.png"));
    box->setPosition(400, 200);
    ox::LayerColor* fill2 = ox::LayerColor::create(ox::Color4B(0, 255, 0, 255), 100, 100);
    fill2->setPosition(-50, -50);
    box->addChild(fill2);
    scene->addChild(box);

    ox::Image image = frame();
    EXPECT_PIXEL(image, 190, 200, kGreen);
    EXPECT_PIXEL(image, 210, 200, kBlack);
    EXPECT_PIXEL(image, 390, 200, kGreen);
    EXPECT_PIXEL(image, 410, 200, kGreen);
    EXPECT_PIXEL(image, 430, 200, kBlack);
}

TEST_F(GLRendererTest, ScrollViewsShowTheirContentOnlyInsideTheView) {
    ox::ScrollView* view = ox::ScrollView::create(ox::Size(100, 50));
    view->setPosition(100, 100);
    // The content is far larger than the 100 x 50 view. The two black points, 10 above and 10 to
    // the right of the view, would be red if it were not clipped.
    view->getContainer()->addChild(ox::LayerColor::create(ox::Color4B(255, 0, 0, 255), 300, 300));
    scene->addChild(view);
    ox::Image image = frame();
    EXPECT_PIXEL(image, 150, 120, kRed);
    EXPECT_PIXEL(image, 150, 160, kBlack);
    EXPECT_PIXEL(image, 210, 120, kBlack);
}

TEST_F(GLRendererTest, ParticlesShowWithinTheirEmissionArea) {
    solid("spark.png", 4, 4, {255, 255, 255, 255});
    ox::ParticleSystem* sparks = ox::ParticleSystem::createWithTotalParticles(50);
    sparks->setTexture(ox::TextureCache::getInstance()->addImage("spark.png"));
    sparks->setLife(2);
    sparks->setEmissionRate(50);
    sparks->setPosVar(ox::Vec2(30, 30));
    sparks->setPosition(300, 300);
    scene->addChild(sparks);
    // One frame would hold hardly any particles. At 50 a second and 1/60 s a frame, these 30 turns
    // give about 25, and with a life of 2 s none has died yet.
    for (int i = 0; i < 30; ++i)
        ox::Director::getInstance()->mainLoop();
    ox::Image image = frame();
    int lit = 0, outside = 0;
    for (int y = 250; y < 350; ++y)
        for (int x = 250; x < 350; ++x) {
            bool on = pixel(image, x, y)[0] > 20;
            // The allowed square is the spread of 30 around (300, 300) plus 2, half the side of
            // the 4-pixel picture, hence 268 to 332.
            bool inArea = x >= 268 && x < 332 && y >= 268 && y < 332;
            lit += on && inArea;
            outside += on && !inArea;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(GLRendererTest, ProgressTimersShowTheirShareOfTheSprite) {
    solid("bar.png", 100, 20, {0, 255, 0, 255});
    ox::ProgressTimer* bar = ox::ProgressTimer::create(ox::Sprite::create("bar.png"));
    bar->setType(ox::ProgressTimerType::Bar);
    // The fixed point is the left edge, and the change rate lets only the width follow the
    // percentage. The bar spans x 150 to 250, so 30 percent fills it up to 180, between the two
    // checked points.
    bar->setMidpoint(ox::Vec2(0, 0.5f));
    bar->setBarChangeRate(ox::Vec2(1, 0));
    bar->setPercentage(30);
    bar->setPosition(200, 100);
    scene->addChild(bar);
    // The picture is a full square with no transparent part, so the black quarters can only come
    // from the sweep.
    solid("disc.png", 100, 100, {0, 0, 255, 255});
    ox::ProgressTimer* radial = ox::ProgressTimer::create(ox::Sprite::create("disc.png"));
    radial->setPercentage(25);
    radial->setPosition(500, 300);
    scene->addChild(radial);

    ox::Image image = frame();
    EXPECT_PIXEL(image, 155, 100, kGreen);
    EXPECT_PIXEL(image, 185, 100, kBlack);
    // A quarter from twelve o'clock clockwise: the upper right.
    EXPECT_PIXEL(image, 530, 330, kBlue);
    EXPECT_PIXEL(image, 470, 330, kBlack);
    EXPECT_PIXEL(image, 530, 270, kBlack);
}

TEST_F(GLRendererTest, RenderTexturesDrawIntoTheirOwnPicture) {
    ox::RenderTexture* target = ox::RenderTexture::create(64, 32);
    ASSERT_NE(target, nullptr);
    ox::LayerColor* fill = ox::LayerColor::create(ox::Color4B(0, 0, 255, 255), 32, 32);
    // The fill is visited by hand between begin and end and never joins the scene. It can
    // therefore reach the frame only through the target's picture, which must last until frame()
    // draws it.
    target->beginWithClear(1, 0, 0, 1);
    fill->visit();
    target->end();
    target->setPosition(400, 400);
    scene->addChild(target);
    ox::Image image = frame();
    // The picture is centred on the target's position: blue left half, red right half, upright.
    EXPECT_PIXEL(image, 380, 400, kBlue);
    EXPECT_PIXEL(image, 420, 400, kRed);
    EXPECT_PIXEL(image, 440, 400, kBlack);
}

TEST_F(GLRendererTest, AShaderThatDoesNotCompileIsReportedOnceAndDrawsWithTheStandardProgram) {
    solid("blue.png", 20, 20, {0, 0, 255, 255});
    ox::GLProgram* broken = ox::GLProgram::createWithByteArrays(ox::shaders::kPositionTextureColorVert,
                                                                "void main() { nonsense; }");
    // Linking succeeds despite the invalid source, so the compile error shows up only when a frame
    // draws with the program. That is why the log is caught from there on.
    ASSERT_TRUE(broken->link());
    ox::Sprite* s = ox::Sprite::create("blue.png");
    s->setShaderProgram(broken);
    s->setPosition(100, 100);
    scene->addChild(s);
    ox_test::LogCatcher log;
    ox::Image image = frame();
    frame();
    EXPECT_PIXEL(image, 100, 100, kBlue);
    int reports = 0;
    for (const std::string& line : log.lines())
        reports += line.find("does not compile") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
