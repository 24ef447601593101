/*
 * Checks the geometry of a five-cornered ability chart and the draw calls it makes. The first test
 * works out each corner again from centre, radius and ability share and compares it with the
 * chart's points. The second puts a chart into a running scene, runs the main loop once and reads
 * the recorded calls by index, so it fixes their order as well as their colours, widths and
 * points.
 */
#include "kiv/KivRadarChartCtrl.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/Director.h"
#include "game/kiv/KivTestSupport.h"
#include "render/DrawPrimitives.h"
#include "scene/Scene.h"

namespace {

// Corner k lies at (72k + 90) degrees, counted with 3.14 for pi as the chart always has.
ox::Vec2 expectedCorner(const ox::Vec2& centre, float radius, int k, float share) {
    // For k = 1 and radius 100 the angle is 162 * 3.14 / 180 = 2.826, which puts the corner at
    // about (-95.06, 31.04). An exact pi would give about (-95.11, 30.90), far outside the
    // tolerance of 1e-3, so both sides must use the same 3.14.
    const double angle = (72.0 * k + 90.0) * 3.14 / 180.0;
    return ox::Vec2(centre.x + static_cast<float>(radius * share * std::cos(angle)),
                    centre.y + static_cast<float>(radius * share * std::sin(angle)));
}

void expectNear(const ox::Vec2& actual, const ox::Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST(KivRadarChartCtrl, ThePentagonsFollowRadiusAbilitiesAndPosition) {
    struct Case {
        const char* what;
        ox::Vec2 centre;
        float radius;
        std::array<float, 5> abilities;
    };
    const Case cases[] = {
        {"all full: the inner pentagon covers the outer", {200, 150}, 100, {1, 1, 1, 1, 1}},
        {"all empty: collapsed to the centre", {200, 150}, 100, {0, 0, 0, 0, 0}},
        {"mixed", {0, 0}, 80, {1, 0.5f, 0, 0.25f, 0.75f}},
        {"no radius", {10, 20}, 0, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The chart has no parent here, so the RefPtr keeps it alive for the case. A new one is
        // made each time so that no radius or ability carries over.
        ox::RefPtr<KivRadarChartCtrl> chart(KivRadarChartCtrl::create());
        chart->setPosition(c.centre);
        chart->setRadius(c.radius);
        chart->setAbilities(c.abilities.data());
        const auto outer = chart->getOuterPoints();
        const auto inner = chart->getAbilityPoints();
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            expectNear(outer[k], expectedCorner(c.centre, c.radius, k, 1));
            // The share scales the distance from the centre: in the mixed case corner 1 has 0.5 of
            // radius 80 and lies 40 units out.
            expectNear(inner[k], expectedCorner(c.centre, c.radius, k, c.abilities[k]));
        }
    }
    // The top corner is straight above the centre, give or take the 3.14.
    ox::RefPtr<KivRadarChartCtrl> chart(KivRadarChartCtrl::create());
    chart->setRadius(100);
    // The angle is 90 * 3.14 / 180 = 1.57, a little short of a right angle, so x is 100 *
    // cos(1.57), about 0.08, instead of 0.
    EXPECT_NEAR(chart->getOuterPoints()[0].x, 0.08, 0.01);
    EXPECT_NEAR(chart->getOuterPoints()[0].y, 100, 1e-3);
}

TEST(KivRadarChartCtrl, DrawsTheOutlineTheTwoFillsAndFiveSpokesEachFrame) {
    ox::Scene* scene = ox::Scene::create();
    ox::Director::getInstance()->runWithScene(scene);
    KivRadarChartCtrl* chart = KivRadarChartCtrl::create();
    chart->setPosition(300, 200);
    chart->setRadius(50);
    const float abilities[5] = {1, 0.5f, 0.5f, 0.5f, 0.5f};
    chart->setAbilities(abilities);
    scene->addChild(chart);
    ox::Director::getInstance()->mainLoop();

    const std::vector<ox::draw::Call>& calls = ox::draw::calls();
    // One outline, two fills and five spokes make 8. The assertion also guards the indexing below,
    // which goes up to calls[7].
    ASSERT_EQ(calls.size(), 8u);
    const auto outer = chart->getOuterPoints();
    const auto inner = chart->getAbilityPoints();
    EXPECT_EQ(calls[0].kind, "poly");
    EXPECT_TRUE(calls[0].closed);
    EXPECT_FLOAT_EQ(calls[0].lineWidth, 2);
    EXPECT_EQ(calls[0].color, ox::Color4F(1, 1, 1, 1));
    EXPECT_EQ(calls[0].points, std::vector<ox::Vec2>(outer.begin(), outer.end()));
    EXPECT_EQ(calls[1].kind, "solidPoly");
    EXPECT_EQ(calls[1].color, ox::Color4F(134 / 255.0f, 186 / 255.0f, 184 / 255.0f, 1));
    EXPECT_EQ(calls[1].points, std::vector<ox::Vec2>(outer.begin(), outer.end()));
    // The ability fill has to follow the outer one: both are opaque, so in the other order the
    // outer fill would cover it.
    EXPECT_EQ(calls[2].kind, "solidPoly");
    EXPECT_EQ(calls[2].color, ox::Color4F(43 / 255.0f, 160 / 255.0f, 189 / 255.0f, 1));
    EXPECT_EQ(calls[2].points, std::vector<ox::Vec2>(inner.begin(), inner.end()));
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const ox::draw::Call& spoke = calls[3 + k];
        EXPECT_EQ(spoke.kind, "line");
        EXPECT_FLOAT_EQ(spoke.lineWidth, 1);
        EXPECT_EQ(spoke.color, ox::Color4F(1, 1, 1, 1));
        EXPECT_EQ(spoke.points, (std::vector<ox::Vec2>{ox::Vec2(300, 200), outer[k]}));
    }
    // This test has no fixture to clean up after it, so it ends the running scene itself before
    // the next test uses the same director.
    ox::Director::purgeDirector();
}

}  // namespace
