/*
 * Sends touches to a button inside a tagged scroll area and compares the control events it
 * reports. The fixture's placeButton builds the area and the button and records events in a list
 * shared with the tests, which covers the drag distance that ends a press and the clipping of
 * touches to the area.
 */
#include "kiv/KivScrollButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/kiv/KivToolkitTestSupport.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

class KivScrollButtonTest : public toolkittest::ToolkitFixture {
protected:
    // A 200 x 100 area at the origin tagged as the scroll area, holding a 100 x 40 button.
    KivScrollButton* placeButton(const ox::Vec2& at) {
        area = ox::Layer::create();
        area->setContentSize(ox::Size(200, 100));
        // The button is expected to find its area through this tag, so it is set before the button
        // is added.
        area->setTag(KivScrollButton::kScrollAreaTag);
        scene->addChild(area);
        KivScrollButton* button = KivScrollButton::create();
        button->setPreferredSize(ox::Size(100, 40));
        button->setPosition(at);
        button->addTargetWithActionForControlEvents(
            nullptr, [this](ox::Ref*, unsigned int event) { events.push_back(event); },
            ox::ControlEvent::TouchDown | ox::ControlEvent::TouchUpInside | ox::ControlEvent::TouchUpOutside);
        area->addChild(button);
        return button;
    }

    ox::Layer* area = nullptr;
    std::vector<unsigned int> events;
};

TEST_F(KivScrollButtonTest, ADragOfMoreThanTwentyFivePointsTurnsThePressIntoAScroll) {
    KivScrollButton* button = placeButton(ox::Vec2(100, 50));
    EXPECT_EQ(button->getScrollArea(), area);
    using E = std::vector<unsigned int>;
    const unsigned down = ox::ControlEvent::TouchDown, in = ox::ControlEvent::TouchUpInside,
                   out = ox::ControlEvent::TouchUpOutside;
    // The button spans x 50 to 150. From 80 to 104 is 24 points, so the release counts as inside;
    // from 80 to 106 is 26, so it is reported as outside although 106 is still on the button.
    const struct Case {
        const char* what;
        ox::Vec2 from, to;
        E events;
    } cases[] = {
        {"a tap", ox::Vec2(100, 50), ox::Vec2(100, 50), E{down, in}},
        {"a drag of 24 points stays a press", ox::Vec2(80, 50), ox::Vec2(104, 50), E{down, in}},
        {"a drag of 26 points ends outside though on the button", ox::Vec2(80, 50), ox::Vec2(106, 50),
         E{down, out}},
        {"the next touch works again", ox::Vec2(100, 50), ox::Vec2(100, 50), E{down, in}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        drag(c.from, c.to);
        EXPECT_EQ(events, c.events);
        // The moved state must not outlast the touch, or the tap in the last case would fail.
        EXPECT_FALSE(button->isMoved());
    }
}

TEST_F(KivScrollButtonTest, ThePartOutsideTheScrollAreaCannotBePressed) {
    // The button spans y 80 to 120; the area ends at 100.
    placeButton(ox::Vec2(100, 100));
    // At y 110 the touch is on the button but above the area's edge; at 90 it is within both,
    // giving a press and a release.
    tap(ox::Vec2(100, 110));
    EXPECT_TRUE(events.empty());
    tap(ox::Vec2(100, 90));
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
