/*
 * Checks the rich text control, which turns a marked-up UTF-8 string into one label per character.
 * The cases read the labels back through getNode to check their text, colour and place, then run
 * frames to follow the typewriter reveal. They also pin down which settings reach existing labels
 * and which wait for the next text, and how the layout loader applies the same properties.
 */
#include "kiv/KivColorTextCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kiv/KivTestSupport.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"

namespace {

const ox::Color3B kWhite(255, 255, 255);
const ox::Color3B kGreen(0, 255, 0);
const ox::Color3B kRed(255, 0, 0);
// The colour expected for the "notice" tag.
const ox::Color3B kNotice(249, 95, 12);

struct Shown {
    std::string text;
    ox::Color3B color;
};

// Lists the labels in index order, hidden ones included, so a case can compare text and colours in
// one go.
std::vector<Shown> shown(const KivColorTextCtrl* ctrl) {
    std::vector<Shown> all;
    for (int i = 0; i < ctrl->getNodeCount(); ++i)
        all.push_back({ctrl->getNode(i)->getString(), ctrl->getNode(i)->getColor()});
    return all;
}

class KivColorTextCtrlTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
        scene = runScene();
    }

    KivColorTextCtrl* makeText() {
        KivColorTextCtrl* ctrl = KivColorTextCtrl::create();
        scene->addChild(ctrl);
        return ctrl;
    }

    ox::Scene* scene = nullptr;
};

// Brackets never become labels: "a[green]bc[/]d" gives four, a, b, c and d, with the colour on b
// and c. A colour needs a closing pair to take effect, and bytes that form no whole UTF-8
// character get a label each, so broken text loses nothing.
TEST_F(KivColorTextCtrlTest, MarkupColoursSpansAndHidesBrackets) {
    const struct Case {
        const char* what;
        const char* text;
        std::vector<Shown> expected;
    } cases[] = {
        {"a green span", "a[green]bc[/]d", {{"a", kWhite}, {"b", kGreen}, {"c", kGreen}, {"d", kWhite}}},
        {"notice, closed by an empty pair", "[notice]x[]", {{"x", kNotice}}},
        {"an unknown colour is red", "[blue]x[/]y", {{"x", kRed}, {"y", kWhite}}},
        {"no closing pair: no colour", "[green]abc", {{"a", kWhite}, {"b", kWhite}, {"c", kWhite}}},
        {"an unclosed bracket ends the text", "ab[c", {{"a", kWhite}, {"b", kWhite}}},
        {"three-byte characters",
         "\xE4\xB8\x80[green]\xE4\xBA\x8C[/]",
         {{"\xE4\xB8\x80", kWhite}, {"\xE4\xBA\x8C", kGreen}}},
        {"two-byte characters",
         "a\xC3\xA9[yellow]\xC3\xB1[/]",
         {{"a", kWhite}, {"\xC3\xA9", kWhite}, {"\xC3\xB1", ox::Color3B(255, 255, 0)}}},
        {"four-byte characters",
         "a\xF0\x9F\x98\x80"
         "b",
         {{"a", kWhite}, {"\xF0\x9F\x98\x80", kWhite}, {"b", kWhite}}},
        {"a sequence cut by the end of the text",
         "a\xE4\xB8",
         {{"a", kWhite}, {"\xE4", kWhite}, {"\xB8", kWhite}}},
        {"a stray continuation byte", "\x80z", {{"\x80", kWhite}, {"z", kWhite}}},
        {"a cut sequence keeps the bracket after it", "\xE4[green]x[/]", {{"\xE4", kWhite}, {"x", kGreen}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new control, so no colour or label carries over from the one before.
        KivColorTextCtrl* ctrl = makeText();
        ctrl->setString(c.text);
        const std::vector<Shown> actual = shown(ctrl);
        ASSERT_EQ(actual.size(), c.expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].text, c.expected[i].text) << i;
            EXPECT_EQ(actual[i].color, c.expected[i].color) << i;
        }
        // setString shows the whole text at once, unlike playText, which starts with nothing
        // shown.
        EXPECT_EQ(ctrl->getShowNodeCount(), ctrl->getNodeCount());
    }
}

TEST_F(KivColorTextCtrlTest, FiveCjkCharactersAreFiveLabels) {
    KivColorTextCtrl* ctrl = makeText();
    // Fifteen bytes, three to a character.
    ctrl->setString("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94");
    EXPECT_EQ(ctrl->getNodeCount(), 5);
}

TEST_F(KivColorTextCtrlTest, WrapsOnceXWouldPassTheBoxLessHalfAFont) {
    KivColorTextCtrl* ctrl = makeText();
    ctrl->setFontSize(20);
    // With a width of 100 and a font of 20, the limit for x is 100 - 20 / 2 = 90.
    ctrl->setDimensions(ox::Size(100, 80));
    ctrl->setString("abcdefghijklmnop");
    ASSERT_EQ(ctrl->getNodeCount(), 16);

    const float firstLineY = ctrl->getNode(0)->getPositionY();
    // The first line lies half a font plus 4 below the top of the box: 80 - 14 = 66.
    EXPECT_FLOAT_EQ(firstLineY, 80 - (10 + 4));
    EXPECT_FLOAT_EQ(ctrl->getNode(0)->getPositionX(), 10);
    int firstOfSecondLine = -1;
    float tallest = 0;
    // Finds the first label on another line and measures the tallest one before it. If nothing
    // wraps, the index stays -1 and the assertion after the loop fails.
    for (int i = 0; i < ctrl->getNodeCount() && firstOfSecondLine < 0; ++i) {
        if (ctrl->getNode(i)->getPositionY() != firstLineY) {
            firstOfSecondLine = i;
            break;
        }
        EXPECT_LE(ctrl->getNode(i)->getPositionX(), 90) << i;
        tallest = std::max(tallest, ctrl->getNode(i)->getContentSize().height);
    }
    ASSERT_GT(firstOfSecondLine, 1);
    // The character before the break sits where the next one would have passed 90.
    const ox::LabelTTF* last = ctrl->getNode(firstOfSecondLine - 1);
    const ox::LabelTTF* next = ctrl->getNode(firstOfSecondLine);
    // Labels are placed by their centres, so half of each width added to the last x gives the x
    // the next label would have had on the same line.
    EXPECT_GT(last->getPositionX() + last->getContentSize().width / 2 + next->getContentSize().width / 2, 90);
    EXPECT_FLOAT_EQ(next->getPositionX(), 10);
    // The line step is the height of the tallest label on the line above, not the font size.
    EXPECT_FLOAT_EQ(next->getPositionY(), firstLineY - tallest);
    EXPECT_GT(ctrl->getTotalHeight(), 14 + tallest);
}

TEST_F(KivColorTextCtrlTest, WithoutABoxEverythingStaysOnOneLineAtZero) {
    KivColorTextCtrl* ctrl = makeText();
    ctrl->setString("a long line that never wraps at all");
    for (int i = 0; i < ctrl->getNodeCount(); ++i)
        EXPECT_EQ(ctrl->getNode(i)->getPositionY(), 0) << i;
    // With no box set, the height is the default font size and not a measured one.
    EXPECT_FLOAT_EQ(ctrl->getTotalHeight(), KivColorTextCtrl::kDefaultFontSize);
}

TEST_F(KivColorTextCtrlTest, TypewriterShowsOneMoreCharacterEachStep) {
    KivColorTextCtrl* ctrl = makeText();
    ctrl->playText("[green]0123456789[/]");
    ASSERT_EQ(ctrl->getNodeCount(), 10);
    EXPECT_EQ(ctrl->getShowNodeCount(), 0);
    // Steps every 0.02 s at 60 frames a second: five steps in six frames, never two in one frame.
    const int expected[] = {0, 0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 10};
    // The first pass looks at the state before any frame has run. After n frames the count is 5n /
    // 6 rounded down: 6 frames give 5, the 7th still gives 5, and the 12th gives all 10.
    for (int frame = 0; frame < static_cast<int>(std::size(expected)); ++frame) {
        SCOPED_TRACE(frame);
        if (frame > 0)
            frames(1);
        EXPECT_EQ(ctrl->getShowNodeCount(), expected[frame]);
        // The shown labels are always the first ones of the text, with the rest hidden.
        for (int i = 0; i < ctrl->getNodeCount(); ++i)
            EXPECT_EQ(ctrl->getNode(i)->isVisible(), i < expected[frame]) << i;
    }
}

TEST_F(KivColorTextCtrlTest, LeavingTheSceneStopsTheRevealAndAScreenCanFinishIt) {
    KivColorTextCtrl* ctrl = makeText();
    // Holds the control while it has no parent; without this, removing it could destroy it before
    // it is added again.
    ox::RefPtr<KivColorTextCtrl> keep(ctrl);
    ctrl->playText("abcdef");
    frames(2);
    EXPECT_EQ(ctrl->getShowNodeCount(), 1);
    ctrl->removeFromParent();
    scene->addChild(ctrl);
    // Ten frames would be enough to show all six characters if the reveal went on after the
    // control came back.
    frames(10);
    EXPECT_EQ(ctrl->getShowNodeCount(), 1);
    // Setting the count to the number of labels completes the text at once, without the timer.
    ctrl->setShowNodeCount(ctrl->getNodeCount());
    EXPECT_TRUE(ctrl->getNode(5)->isVisible());
}

TEST_F(KivColorTextCtrlTest, StrokeFontSizeAndDefaultColourApplyAsDocumented) {
    KivColorTextCtrl* ctrl = makeText();
    ctrl->setString("ab");
    ctrl->setDefaultColor(ox::Color3B(10, 20, 30));
    ctrl->setStroke(true);
    // Both wait for the next text.
    EXPECT_EQ(ctrl->getNode(0)->getColor(), kWhite);
    EXPECT_EQ(dynamic_cast<KivStrokeLabelTTF*>(ctrl->getNode(0)), nullptr);
    ctrl->setString("ab");
    EXPECT_EQ(ctrl->getNode(0)->getColor(), ox::Color3B(10, 20, 30));
    EXPECT_NE(dynamic_cast<KivStrokeLabelTTF*>(ctrl->getNode(0)), nullptr);
    // The size reaches the labels there are.
    ctrl->setFontSize(30);
    EXPECT_EQ(ctrl->getNode(1)->getFontSize(), 30);
    // The control's own content size stays empty although it has labels.
    EXPECT_EQ(ctrl->getContentSize(), ox::Size());
}

TEST_F(KivColorTextCtrlTest, TheLoaderTakesItsPropertiesInAnyOrder) {
    // Here the string comes before the colour and the font size, though a colour set on the
    // control waits for the next text. The loader must therefore not let the order of attributes
    // decide the result.
    writeLayout("rich.kivi",
                "<node kind=\"Layer\">"
                "  <node class=\"KivColorTextCtrl\" name=\"rich\" string=\"a[green]b[/]\" color=\"1,2,3\""
                "        fontSize=\"24\" dimensions=\"200,50\" fontName=\"Arial\" opacity=\"10\""
                "        blendFunc=\"1,771\" horizontalAlignment=\"left\" verticalAlignment=\"top\"/>"
                "</node>");
    // Narrows the search to the test's own package, where the layout was just written.
    ox::FileUtils::getInstance()->setSearchPaths({packagePath("")});
    kivtest::Log log;
    ox::Node* root = KivLoaderFactory::loadNodeFromLayout("rich.kivi");
    ASSERT_NE(root, nullptr);
    auto* rich = dynamic_cast<KivColorTextCtrl*>(root->getChildByName("rich"));
    ASSERT_NE(rich, nullptr);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    ASSERT_EQ(rich->getNodeCount(), 2);
    EXPECT_EQ(rich->getNode(0)->getColor(), ox::Color3B(1, 2, 3));
    EXPECT_EQ(rich->getNode(1)->getColor(), kGreen);
    EXPECT_EQ(rich->getNode(0)->getFontSize(), 24);
    EXPECT_EQ(rich->getDimensions(), ox::Size(200, 50));
    // The layout asks for opacity 10, yet the control keeps 255, and the empty log shows that the
    // property is accepted without an error.
    EXPECT_EQ(rich->getOpacity(), 255);
}

}  // namespace
