/*
 * Tests a text label that draws its outline with four child copies of itself, tagged 0 to 3. Text,
 * font size and opacity set on the label must reach the copies, while the stroke colour belongs to
 * the copies alone. The last test sets the same properties through a layout and checks what
 * happens to a malformed colour.
 */
#include "kiv/KivStrokeLabelTTF.h"

#include <gtest/gtest.h>

#include <string>

#include "game/kiv/KivTestSupport.h"
#include "kiv/KivLoaderFactory.h"

namespace {

class KivStrokeLabelTTFTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
        // The layout test writes its own file into the package folder, so that folder has to be
        // the search path.
        ox::FileUtils::getInstance()->setSearchPaths({packagePath("")});
    }

    // Each copy's offset from the label's centre.
    static ox::Vec2 offsetOf(const KivStrokeLabelTTF* label, int tag) {
        // Positions are measured from the label's corner, so half its size comes off. The result
        // then doesn't depend on how wide the text turns out.
        const ox::Size& size = label->getContentSize();
        return label->getStrokeLabel(tag)->getPosition() - ox::Vec2(size.width / 2, size.height / 2);
    }
};

TEST_F(KivStrokeLabelTTFTest, FourDarkCopiesSitOnePointOffInTheFourDirections) {
    KivStrokeLabelTTF* label = KivStrokeLabelTTF::create();
    ASSERT_NE(label, nullptr);
    // Before any text the copies wait two points out.
    EXPECT_EQ(label->getStrokeLabel(0)->getPosition(), ox::Vec2(-2, 0));
    EXPECT_EQ(label->getStrokeLabel(3)->getPosition(), ox::Vec2(0, -2));
    label->setString("Victory");
    // Indexed by tag: 0 is above, 1 left, 2 right and 3 below.
    const ox::Vec2 expected[] = {ox::Vec2(0, 1), ox::Vec2(-1, 0), ox::Vec2(1, 0), ox::Vec2(0, -1)};
    for (int tag = 0; tag < KivStrokeLabelTTF::kStrokeCount; ++tag) {
        SCOPED_TRACE(tag);
        const ox::LabelTTF* copy = label->getStrokeLabel(tag);
        ASSERT_EQ(label->getChildByTag(tag), copy);
        EXPECT_EQ(copy->getZOrder(), -1);
        EXPECT_EQ(copy->getString(), "Victory");
        EXPECT_EQ(copy->getColor(), ox::Color3B(0, 0, 0));
        EXPECT_EQ(offsetOf(label, tag), expected[tag]);
    }
    // A bigger font moves them with the label's new size.
    label->setFontSize(40);
    // The copy is still exactly one point to the right of the new centre, so the position was
    // worked out again from the new size and not kept from the old one.
    EXPECT_EQ(label->getStrokeLabel(2)->getFontSize(), 40);
    EXPECT_EQ(offsetOf(label, 2), ox::Vec2(1, 0));
    // Valid tags end at 3; one past the end gives null.
    EXPECT_EQ(label->getStrokeLabel(4), nullptr);
}

TEST_F(KivStrokeLabelTTFTest, ColourAndOpacityReachTheCopies) {
    KivStrokeLabelTTF* label = KivStrokeLabelTTF::create("x", "", 20);
    label->setStrokeColor(ox::Color3B(10, 20, 30));
    label->setOpacity(90);
    for (int tag = 0; tag < KivStrokeLabelTTF::kStrokeCount; ++tag) {
        EXPECT_EQ(label->getStrokeLabel(tag)->getColor(), ox::Color3B(10, 20, 30));
        EXPECT_EQ(label->getStrokeLabel(tag)->getOpacity(), 90);
    }
    // The label's own colour stays white: the stroke colour goes to the copies only.
    EXPECT_EQ(label->getColor(), ox::Color3B(255, 255, 255));
    EXPECT_EQ(label->getStrokeColor(), ox::Color3B(10, 20, 30));
}

TEST_F(KivStrokeLabelTTFTest, TheLoaderTakesStrokeColourAndFontSize) {
    const struct Case {
        const char* value;
        bool applied;
        ox::Color3B color;
    } cases[] = {
        {"255,128,0", true, ox::Color3B(255, 128, 0)},
        {" 7, 8 ,9", true, ox::Color3B(7, 8, 9)},
        {"1,2", false, ox::Color3B(0, 0, 0)},
        {"1,2,3,4", false, ox::Color3B(0, 0, 0)},
    };
    // A value needs exactly three numbers, and spaces around them are accepted. With two or four,
    // the stroke stays black.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        writeLayout("stroke.kivi",
                    std::string("<node kind=\"Layer\"><node class=\"KivStrokeLabelTTF\" name=\"s\" "
                                "fontSize=\"30\" text=\"Hi\" strokeColor=\"") +
                        c.value + "\"/></node>");
        kivtest::Log log;
        ox::Node* root = KivLoaderFactory::loadNodeFromLayout("stroke.kivi");
        ASSERT_NE(root, nullptr);
        auto* label = dynamic_cast<KivStrokeLabelTTF*>(root->getChildByName("s"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getStrokeColor(), c.color);
        // A rejected colour is reported as an error, yet the node still loads, and its font size
        // and text still arrive at the copies.
        EXPECT_EQ(log.errors.empty(), c.applied);
        EXPECT_EQ(label->getStrokeLabel(1)->getFontSize(), 30);
        EXPECT_EQ(label->getStrokeLabel(1)->getString(), "Hi");
    }
}

}  // namespace
