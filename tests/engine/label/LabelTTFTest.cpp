/*
 * Checks that a label measures itself again after each change of text, font or dimensions, and
 * that its style settings can be read back. The expected sizes come from the real font file, which
 * the fixture's guard makes reachable, so another font or font size would need new numbers.
 * Nothing is drawn.
 */
#include "label/LabelTTF.h"

#include <gtest/gtest.h>

#include "engine/label/LabelTestSupport.h"

namespace {

constexpr const char* kFont = "fonts/DejaVuSans.ttf";

class LabelTTFTest : public ::testing::Test {
protected:
    // Being a member, the guard sets the content root before the test body runs and restores it
    // afterwards.
    oxtest::FontRootGuard m_root;
};

TEST_F(LabelTTFTest, ContentSizeFollowsEverySetter) {
    ox::LabelTTF* label = ox::LabelTTF::create("A", kFont, 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), ox::Size(14, 23));
    EXPECT_EQ(label->getAnchorPoint(), ox::Vec2(0.5f, 0.5f));

    label->setString("AA");
    EXPECT_EQ(label->getContentSize(), ox::Size(28, 23));
    // Two letters with kerning are 27.92 wide at size 20, so 55.84 at size 40, rounded up to 56. A
    // line is then 47 high.
    label->setFontSize(40);
    EXPECT_EQ(label->getContentSize(), ox::Size(56, 47));
    label->setString("A\nA");
    EXPECT_EQ(label->getContentSize(), ox::Size(28, 94));
    // A height of 0 means not given: the width becomes the box's 120, while the height is still
    // measured as 2 x 47 = 94.
    label->setDimensions(ox::Size(120, 0));
    EXPECT_EQ(label->getContentSize(), ox::Size(120, 94));
    // With both sides given the box wins, even though the two lines need 94.
    label->setDimensions(ox::Size(120, 30));
    EXPECT_EQ(label->getContentSize(), ox::Size(120, 30));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), ox::Size(120, 30)) << "given dimensions hold for an empty text";
    // Without dimensions the size is measured again, and an empty text measures zero.
    label->setDimensions(ox::Size());
    EXPECT_EQ(label->getContentSize(), ox::Size(0, 0));
}

TEST_F(LabelTTFTest, AlignmentMovesLinesNotTheSize) {
    ox::LabelTTF* label = ox::LabelTTF::create("A", kFont, 20, ox::Size(100, 50), ox::TextHAlignment::Left,
                                               ox::TextVAlignment::Top);
    ASSERT_NE(label, nullptr);
    // Copied as a number, because changing the alignment lays the text out again.
    const float leftX = label->getTextLayout().lines.at(0).origin.x;
    label->setHorizontalAlignment(ox::TextHAlignment::Right);
    label->setVerticalAlignment(ox::TextVAlignment::Bottom);
    EXPECT_EQ(label->getContentSize(), ox::Size(100, 50));
    EXPECT_GT(label->getTextLayout().lines.at(0).origin.x, leftX);
    // Origins count from the bottom of the box, so the last line of bottom-aligned text sits at 0.
    EXPECT_EQ(label->getTextLayout().lines.at(0).origin.y, 0);
    EXPECT_EQ(label->getHorizontalAlignment(), ox::TextHAlignment::Right);
    EXPECT_EQ(label->getVerticalAlignment(), ox::TextVAlignment::Bottom);
}

TEST_F(LabelTTFTest, FontNameChangesTheMeasure) {
    // "Arial" is a family name and not a file, so this label is measured with the default font.
    // The path set below names a real file with other letter widths.
    ox::LabelTTF* label = ox::LabelTTF::create("Hello", "Arial", 20);
    const ox::Size byDefault = label->getContentSize();
    label->setFontName("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    EXPECT_NE(label->getContentSize(), byDefault);
    EXPECT_EQ(label->getFontName(), "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
}

TEST_F(LabelTTFTest, StrokeShadowColourAndOpacityAreKept) {
    ox::LabelTTF* label = ox::LabelTTF::create();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isStrokeEnabled());
    label->enableStroke(ox::Color3B(1, 2, 3), 1.5f);
    label->enableShadow(ox::Size(2, -2), 0.5f, 1);
    label->setColor(ox::Color3B(255, 0, 0));
    label->setOpacity(128);
    EXPECT_TRUE(label->isStrokeEnabled());
    EXPECT_EQ(label->getStrokeColor(), ox::Color3B(1, 2, 3));
    EXPECT_EQ(label->getStrokeSize(), 1.5f);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowOffset(), ox::Size(2, -2));
    EXPECT_EQ(label->getShadowOpacity(), 0.5f);
    EXPECT_EQ(label->getColor(), ox::Color3B(255, 0, 0));
    EXPECT_EQ(label->getOpacity(), 128);
    label->disableStroke();
    EXPECT_FALSE(label->isStrokeEnabled());
}

}  // namespace
