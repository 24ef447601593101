/*
 * Checks two ways of drawing: a DrawNode that stores shapes until cleared, and direct ox::draw
 * calls that are recorded with the colour and line width in force. The first is judged by its
 * stored primitives and by the draw call counter around visit(). The second puts a small widget in
 * a scene, runs the main loop and reads back the recorded calls. The ox::draw state is shared by
 * the whole process, so the fixture sets it up afresh before its test.
 */
#include "render/DrawNode.h"

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "render/DrawPrimitives.h"
#include "scene/Scene.h"

namespace {

using Kind = ox::DrawNode::Primitive::Kind;

TEST(DrawNodeTest, RecordsShapesUntilCleared) {
    ox::AutoreleasePool pool;
    ox::DrawNode* node = ox::DrawNode::create();
    const ox::Color4F red(1, 0, 0, 1), white(1, 1, 1, 1);
    const ox::Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    node->drawPolygon(square, 4, red, 2, white);
    node->drawSegment(ox::Vec2(0, 0), ox::Vec2(5, 5), 0.5f, white);
    node->drawDot(ox::Vec2(3, 4), 6, red);
    node->drawPolygon(square, 2, red, 1, white);  // not a polygon: ignored

    const auto& shapes = node->getPrimitives();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, Kind::Polygon);
    EXPECT_EQ(shapes[0].points.size(), 4u);
    EXPECT_EQ(shapes[0].fill, red);
    EXPECT_EQ(shapes[0].border, white);
    EXPECT_FLOAT_EQ(shapes[0].borderWidth, 2);
    EXPECT_EQ(shapes[1].kind, Kind::Segment);
    EXPECT_EQ(shapes[1].points[1], ox::Vec2(5, 5));
    EXPECT_FLOAT_EQ(shapes[1].radius, 0.5f);
    EXPECT_EQ(shapes[2].kind, Kind::Dot);
    EXPECT_FLOAT_EQ(shapes[2].radius, 6);

    // The counter is global, so the test compares against its value here. All three shapes
    // together cost one draw call, and an empty node costs none.
    unsigned long long before = ox::draw::drawCallCount();
    node->visit();
    EXPECT_EQ(ox::draw::drawCallCount(), before + 1);
    node->clear();
    EXPECT_TRUE(node->getPrimitives().empty());
    node->visit();
    EXPECT_EQ(ox::draw::drawCallCount(), before + 1);
}

// A widget that draws in its own draw(), as the radar chart does.
class Pentagon : public ox::Node {
public:
    static Pentagon* create() { return ox::createObject<Pentagon>(); }
    void draw() override {
        const ox::Vec2 pts[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 2}};
        ox::draw::setColor4B(255, 255, 255, 255);
        ox::draw::setLineWidth(2);
        ox::draw::drawPoly(pts, 5, true);
        // The fill colour is passed as an argument and leaves the current colour white, so the
        // line drawn after it is not tinted.
        ox::draw::drawSolidPoly(pts, 5, ox::Color4F(134 / 255.0f, 186 / 255.0f, 184 / 255.0f, 1));
        // Changing the width between calls shows that each record keeps the width it was drawn
        // with: 2 for the outline, 1 for the line.
        ox::draw::setLineWidth(1);
        ox::draw::drawLine(ox::Vec2(), pts[0]);
    }
};

class DrawPrimitivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ox::draw::init();
        ox::draw::clearCalls();
    }
    void TearDown() override { ox::Director::purgeDirector(); }
};

TEST_F(DrawPrimitivesTest, RecordsTheCallsOfTheLatestFrameWithTheStateTheyUsed) {
    auto* director = ox::Director::getInstance();
    ox::Scene* scene = ox::Scene::create();
    scene->addChild(Pentagon::create());
    director->runWithScene(scene);
    director->mainLoop();
    // The widget makes three calls a frame, so a list that was not emptied between frames would
    // hold six.
    director->mainLoop();

    const auto& calls = ox::draw::calls();
    ASSERT_EQ(calls.size(), 3u) << "only the latest frame is kept";
    EXPECT_EQ(calls[0].kind, "poly");
    EXPECT_TRUE(calls[0].closed);
    EXPECT_FLOAT_EQ(calls[0].lineWidth, 2);
    // The byte colour 255 is recorded as the float 1.
    EXPECT_EQ(calls[0].color, ox::Color4F(1, 1, 1, 1));
    EXPECT_EQ(calls[1].kind, "solidPoly");
    EXPECT_FLOAT_EQ(calls[1].color.r, 134 / 255.0f);
    EXPECT_EQ(calls[2].kind, "line");
    EXPECT_FLOAT_EQ(calls[2].lineWidth, 1);
    EXPECT_EQ(calls[2].points.size(), 2u);
    // The fill does not change the current colour.
    EXPECT_EQ(ox::draw::getColor(), ox::Color4F(1, 1, 1, 1));

    // SetUp has already called init(), and the counter runs on across calls, so only the
    // difference is checked.
    unsigned before = ox::draw::initCount();
    ox::draw::init();
    EXPECT_EQ(ox::draw::initCount(), before + 1);
    EXPECT_FLOAT_EQ(ox::draw::getLineWidth(), 1);
}

}  // namespace
