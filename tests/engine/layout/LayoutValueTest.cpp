/*
 * Checks how the text of a layout attribute turns into numbers, points, colours, flags, scales,
 * rectangles and event masks. The to-style conversions report success by their return value and
 * write into the caller's variable, and most are driven from tables of good and bad text. For
 * points and event masks the tests also pin that refused text leaves that variable as it was.
 */
#include "layout/LayoutValue.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutValueTest, NumbersMustBeTheWholeText) {
    struct Case {
        const char* text;
        bool isInt;
        bool isFloat;
    };
    // Spaces around a number are allowed and trailing units are not. "99999999999" is too big for
    // an int yet still reads as a float.
    const Case cases[] = {
        {"12", true, true},    {" -3 ", true, true},  {"1.5", false, true}, {"12px", false, false},
        {"", false, false},    {"abc", false, false}, {"1e3", false, true}, {"99999999999", false, true},
        {"nan", false, false}, {"inf", false, false},
    };
    for (const Case& c : cases) {
        int i = 0;
        float f = 0;
        EXPECT_EQ(ox::LayoutValue(c.text).toInt(i), c.isInt) << c.text;
        EXPECT_EQ(ox::LayoutValue(c.text).toFloat(f), c.isFloat) << c.text;
    }
}

TEST(LayoutValueTest, PointsTakeAbsoluteAndPercentageParts) {
    const ox::Size whole(400, 300);
    struct Case {
        const char* text;
        bool ok;
        ox::Vec2 expected;
    };
    // A percentage is taken of the matching side of whole: "25% , 10" gives 400 * 0.25 = 100 for x
    // and a plain 10 for y.
    const Case cases[] = {
        {"120,80", true, {120, 80}}, {"50%,50%", true, {200, 150}}, {"25% , 10", true, {100, 10}},
        {"-10%,0", true, {-40, 0}},  {"1,2,3", false, {}},          {"5", false, {}},
        {"%,3", false, {}},          {"10,abc", false, {}},         {"1,", false, {}},
    };
    for (const Case& c : cases) {
        // No good case expects (-1, -1), so a half-written point, such as the 10 of "10,abc",
        // would show.
        ox::Vec2 p(-1, -1);
        EXPECT_EQ(ox::LayoutValue(c.text).toPoint(p, whole), c.ok) << c.text;
        EXPECT_EQ(p, c.ok ? c.expected : ox::Vec2(-1, -1)) << c.text;
    }
}

TEST(LayoutValueTest, ColoursBoolsScalesAndRects) {
    ox::Color3B c;
    EXPECT_TRUE(ox::LayoutValue("255,0,10").toColor(c));
    EXPECT_EQ(c, ox::Color3B(255, 0, 10));
    EXPECT_TRUE(ox::LayoutValue("#10ff20").toColor(c));
    EXPECT_EQ(c, ox::Color3B(16, 255, 32));
    EXPECT_FALSE(ox::LayoutValue("256,0,0").toColor(c));
    EXPECT_FALSE(ox::LayoutValue("#12345").toColor(c));
    EXPECT_FALSE(ox::LayoutValue("1,2").toColor(c));

    for (const char* t : {"true", "1", "yes"})
        EXPECT_TRUE(ox::LayoutValue(t).boolValue(false)) << t;
    // The fallback is the opposite of the wanted answer, so text that failed to parse would be
    // caught.
    for (const char* t : {"false", "0", "no"})
        EXPECT_FALSE(ox::LayoutValue(t).boolValue(true)) << t;
    bool b = true;
    EXPECT_FALSE(ox::LayoutValue("True").toBool(b));

    float sx = 0, sy = 0;
    EXPECT_TRUE(ox::LayoutValue("2").toScale(sx, sy));
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 2);
    EXPECT_TRUE(ox::LayoutValue("0.5,3").toScale(sx, sy));
    EXPECT_EQ(sx, 0.5f);
    EXPECT_EQ(sy, 3);

    ox::Rect r;
    EXPECT_TRUE(ox::LayoutValue("1,2,3,4").toRect(r));
    EXPECT_EQ(r, ox::Rect(1, 2, 3, 4));
    EXPECT_FALSE(ox::LayoutValue("1,2,3").toRect(r));
}

TEST(LayoutValueTest, EventMasksTakeBitsAndNames) {
    struct Case {
        const char* text;
        bool ok;
        unsigned int mask;
    };
    // Parts are joined by OR: 1 | 32 | 64 is 97. An empty part or a mask of zero counts as a
    // failure.
    const Case cases[] = {
        {"32", true, 32},
        {"1|32|64", true, 97},
        {"touchDown|touchUpInside", true, 33},
        {"1 | valueChanged", true, 257},
        {"0", false, 0},
        {"1||32", false, 0},
        {"touchup", false, 0},
        {"-1", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        unsigned int mask = 12345;
        EXPECT_EQ(ox::LayoutValue(c.text).toEventMask(mask), c.ok) << c.text;
        EXPECT_EQ(mask, c.ok ? c.mask : 12345u) << c.text;
    }
}

}  // namespace
