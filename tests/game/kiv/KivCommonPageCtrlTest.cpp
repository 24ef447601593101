/*
 * Checks a page control built from the packaged layout: how it counts pages, wraps at both ends,
 * reports each turn and treats odd counts. A test opens a control in the running scene, presses
 * the layout's arrow buttons by name and reads the outcome from the label and the getters. Pages
 * count from 0 in the getters and the listener's calls, but from 1 in the label.
 */
#include "kiv/KivCommonPageCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ControlButton.h"
#include "game/kiv/KivTestSupport.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"

namespace {

struct Pages final : IKivCommonPageCtrlEvent {
    void onKivCommonPageCtrlPageChanged(KivCommonPageCtrl* ctrl, int page) override {
        told.push_back(page);
        sender = ctrl;
    }
    // Pages in the order they were reported, so a missing or repeated call shows up as a different
    // list.
    std::vector<int> told;
    KivCommonPageCtrl* sender = nullptr;
};

class KivCommonPageCtrlTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
        scene = runScene();
    }

    // Null when no control could be built, so callers assert before use. The control reports later
    // presses to the listener, which therefore has to outlive them.
    KivCommonPageCtrl* open(int items, int perPage, IKivCommonPageCtrlEvent* listener) {
        KivCommonPageCtrl* ctrl = KivCommonPageCtrl::layer();
        if (!ctrl)
            return nullptr;
        ctrl->initialize(listener, items, perPage);
        scene->addChild(ctrl);
        return ctrl;
    }
    // Presses an arrow as the player does: the layout's button fires its selector.
    static void press(KivCommonPageCtrl* ctrl, const char* button) {
        auto* arrow = dynamic_cast<ox::ControlButton*>(ctrl->getChildByName(button));
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(arrow, nullptr) << button;
        arrow->sendActionsForControlEvents(ox::ControlEvent::TouchUpInside);
    }
    static std::string shown(KivCommonPageCtrl* ctrl) {
        auto* label = dynamic_cast<ox::LabelTTF*>(ctrl->getChildByName("label"));
        // The fallback text matches no expected label, so a missing one fails the comparison.
        return label ? label->getString() : "(no label)";
    }

    ox::Scene* scene = nullptr;
};

// Counts round up: 11 items at 5 a page fill two pages and start a third. The last row sits at the
// top of the int range, where adding perPage - 1 before dividing would overflow.
TEST_F(KivCommonPageCtrlTest, CountsWholePagesAndShowsTheFirst) {
    const struct {
        int items, perPage, pages;
        const char* label;
    } cases[] = {
        {10, 5, 2, "1/2"},
        {11, 5, 3, "1/3"},
        {4, 5, 1, "1/1"},
        {1, 1, 1, "1/1"},
        // No items still make one page; so does a negative count.
        {0, 5, 1, "1/1"},
        {-3, 5, 1, "1/1"},
        {2147483647, 1000000000, 3, "1/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " at " + std::to_string(c.perPage));
        KivCommonPageCtrl* ctrl = open(c.items, c.perPage, nullptr);
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->getPageCount(), c.pages);
        EXPECT_EQ(ctrl->getCurrentPage(), 0);
        EXPECT_EQ(shown(ctrl), c.label);
    }
}

TEST_F(KivCommonPageCtrlTest, ArrowsWrapAroundAndTellTheListener) {
    Pages pages;
    KivCommonPageCtrl* ctrl = open(7, 3, &pages);
    ASSERT_NE(ctrl, nullptr);
    press(ctrl, "page_next_btn");
    EXPECT_EQ(shown(ctrl), "2/3");
    press(ctrl, "page_next_btn");
    press(ctrl, "page_next_btn");
    EXPECT_EQ(shown(ctrl), "1/3");
    press(ctrl, "page_prev_btn");
    EXPECT_EQ(shown(ctrl), "3/3");
    press(ctrl, "page_prev_btn");
    EXPECT_EQ(shown(ctrl), "2/3");
    // Seven items at three a page make pages 0 to 2, so three steps forward end on 0 and two back
    // give 2 and 1. The list has no leading 0 because initialize() reports nothing.
    EXPECT_EQ(pages.told, (std::vector<int>{1, 2, 0, 2, 1}));
    EXPECT_EQ(pages.sender, ctrl);

    // Counting again starts over on the first page.
    ctrl->initialize(&pages, 2, 1);
    EXPECT_EQ(shown(ctrl), "1/2");
    EXPECT_EQ(ctrl->getCurrentPage(), 0);
}

TEST_F(KivCommonPageCtrlTest, ASinglePageIgnoresBothArrows) {
    Pages pages;
    KivCommonPageCtrl* ctrl = open(3, 5, &pages);
    ASSERT_NE(ctrl, nullptr);
    // With one page a wrap in either direction lands where it started, which must not be reported
    // as a change.
    press(ctrl, "page_next_btn");
    press(ctrl, "page_prev_btn");
    EXPECT_EQ(shown(ctrl), "1/1");
    EXPECT_TRUE(pages.told.empty());
}

TEST_F(KivCommonPageCtrlTest, FewerThanOneItemAPageCountsAsOneWithALogLine) {
    // Has to exist before open(), which is where the error is logged.
    kivtest::Log log;
    KivCommonPageCtrl* ctrl = open(4, 0, nullptr);
    ASSERT_NE(ctrl, nullptr);
    // Four items at one a page; stepping back from the first page then wraps to the fourth.
    EXPECT_EQ(ctrl->getPageCount(), 4);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"KivCommonPageCtrl: 0 items a page counted as 1"}));
    // Without a listener the arrows still turn the page.
    press(ctrl, "page_prev_btn");
    EXPECT_EQ(shown(ctrl), "4/4");
}

}  // namespace
