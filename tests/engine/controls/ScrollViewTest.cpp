/*
 * Drives a scroll view in a running scene with simulated touches and frames, then checks its
 * offset, drag flags and reports to the delegate. The fixture builds one vertical view, and touch
 * points are given in scene coordinates, so that view covers 100 to 300 on both axes. Moving the
 * finger up raises the offset towards 0. Gliding, bouncing back and animated scrolling advance
 * only while frames are run, so tests step frames before they check a resting position.
 */
#include "controls/ScrollView.h"

#include <gtest/gtest.h>

#include <vector>

#include "controls/ControlButton.h"
#include "engine/controls/ControlTestSupport.h"

namespace {

class CountingDelegate : public ox::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ox::ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(ox::ScrollView*) override { ++zooms; }
    std::vector<ox::Vec2> offsets;
    int zooms = 0;
};

// The game's lists stop where the finger leaves them and decide any further movement themselves.
class StopOnReleaseView : public ox::ScrollView {
public:
    // The new object starts with a reference that autorelease hands to the pool, so the caller
    // must add the view to a parent or retain it before the pool drains.
    static StopOnReleaseView* create(const ox::Size& size) {
        auto* view = new StopOnReleaseView();
        view->initWithViewSize(size);
        view->autorelease();
        return view;
    }
    // Replaces the base handling instead of extending it, so no glide or bounce starts on release.
    // The flags are cleared only once the last finger is gone; with two fingers down, lifting one
    // leaves the drag running.
    void onTouchEnded(ox::Touch* touch) override {
        removeActiveTouch(touch);
        if (getActiveTouches().empty()) {
            setDragging(false);
            setTouchMoved(false);
        }
        ++ends;
    }
    int ends = 0;
};

// A vertical 200 x 200 view at (100, 100) onto 200 x 600 of content: offsets run from (0, -400) (top of the
// content showing) to (0, 0) (bottom showing).
class ScrollViewTest : public oxtest::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        m_view = ox::ScrollView::create(ox::Size(200, 200));
        ASSERT_NE(m_view, nullptr);
        setUpView(m_view);
    }
    // Kept apart from SetUp so that a test can give a view of its own the same position, content
    // and delegate.
    void setUpView(ox::ScrollView* view) {
        view->setPosition(100, 100);
        view->setDirection(ox::ScrollViewDirection::Vertical);
        view->setContentSize(ox::Size(200, 600));
        view->setDelegate(&m_delegate);
        scene()->addChild(view);
    }
    float offsetY() const { return m_view->getContentOffset().y; }

    ox::ScrollView* m_view = nullptr;
    CountingDelegate m_delegate;
};

TEST_F(ScrollViewTest, SizesAndOffsetLimits) {
    EXPECT_EQ(m_view->getContentSize(), ox::Size(200, 600));
    EXPECT_EQ(m_view->getViewSize(), ox::Size(200, 200));
    EXPECT_EQ(m_view->getBoundingBox(), ox::Rect(100, 100, 200, 200))
        << "the view, not the content, is touched";
    EXPECT_EQ(m_view->minContainerOffset(), ox::Vec2(0, -400));
    EXPECT_EQ(m_view->maxContainerOffset(), ox::Vec2(0, 0));
}

TEST_F(ScrollViewTest, OffsetIsClampedOnlyWithoutBounce) {
    struct Case {
        bool bounceable;
        ox::Size content;
        ox::Vec2 set;
        ox::Vec2 result;
    };
    // The lower limit is view size minus content size: 200 - 600 = -400. For the 100 x 100 content
    // the same sum gives y = 200 - 100 = 100, which puts its top edge at the view's top.
    const Case cases[] = {
        {false, {200, 600}, {0, -500}, {0, -400}},
        {false, {200, 600}, {0, 50}, {0, 0}},
        {false, {200, 600}, {30, -100}, {0, -100}},
        {false, {100, 100}, {-20, -20}, {0, 100}},  // small content sits at the top left
        {true, {200, 600}, {0, -500}, {0, -500}},
        {true, {200, 600}, {30, 50}, {30, 50}},
    };
    for (const auto& c : cases) {
        m_view->setBounceable(c.bounceable);
        m_view->setContentSize(c.content);
        // Cleared after the size change, so that the check below sees only what setContentOffset
        // reports: one call, carrying the offset after clamping.
        m_delegate.offsets.clear();
        m_view->setContentOffset(c.set);
        EXPECT_EQ(m_view->getContentOffset(), c.result) << c.set.x << ", " << c.set.y;
        EXPECT_EQ(m_delegate.offsets, std::vector<ox::Vec2>{c.result});
    }
}

TEST_F(ScrollViewTest, DragMovesTheContainerAlongTheDirectionOnly) {
    m_view->setBounceable(false);
    m_view->setContentOffset(m_view->minContainerOffset());
    down(200, 200);
    EXPECT_TRUE(m_view->isDragging());
    // 4 units from the start do not yet count as a drag, 10 units do. Until then a touch can still
    // be a tap.
    move(200, 204);
    EXPECT_FALSE(m_view->isTouchMoved()) << "below the threshold";
    move(200, 210);
    EXPECT_TRUE(m_view->isTouchMoved());
    EXPECT_EQ(offsetY(), -400) << "crossing the threshold only starts the drag";
    // Movement counts from the point where the drag began: 260 - 210 = 50, so -400 becomes -350.
    move(200, 260);
    EXPECT_EQ(offsetY(), -350);
    // The 60 units sideways are dropped and the 5 upwards are kept, giving -345. This last step of
    // 5 also sets the speed of the glide after release.
    move(260, 265);
    EXPECT_EQ(m_view->getContentOffset(), ox::Vec2(0, -345));
    up(260, 265);
    EXPECT_FALSE(m_view->isDragging());
    EXPECT_FALSE(m_view->isTouchMoved());

    // The content glides on by the last step, slower every frame, and comes to rest short of the end.
    frames(1);
    EXPECT_EQ(offsetY(), -340);
    frames(120);
    EXPECT_FALSE(m_view->isAnimating());
    // The bounds fit steps that shrink by a factor of 0.95: the second step is 5 * 0.95 = 4.75,
    // and all steps together stay below 5 / (1 - 0.95) = 100. The rest position therefore lies
    // between -335.25 and -245.
    const float rest = offsetY();
    EXPECT_GT(rest, -340 + 4.75f);
    EXPECT_LT(rest, -345 + 5 * 20);  // at most the sum of the shrinking steps
    frames(5);
    EXPECT_EQ(offsetY(), rest);
}

TEST_F(ScrollViewTest, PastTheEndOnlyWithBounceAndItComesBack) {
    for (bool bounceable : {false, true}) {
        m_view->setBounceable(bounceable);
        // Offset 0 is the upper limit, so the upward drag pushes against the end from its first
        // step.
        m_view->setContentOffset(ox::Vec2());
        float highest = 0;
        down(200, 150);
        // The first 10 units only start the drag, which leaves 130 units of travel past the end
        // when bouncing is on.
        for (float y = 160; y <= 290; y += 10) {
            move(200, y);
            highest = std::max(highest, offsetY());
        }
        up(200, 290);
        if (bounceable)
            EXPECT_GT(highest, 100);
        else
            EXPECT_EQ(highest, 0);
        frames(180);
        EXPECT_EQ(offsetY(), 0) << (bounceable ? "bounced back" : "never left");
        EXPECT_FALSE(m_view->isAnimating());
    }
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrInAHiddenTreeAreIgnored) {
    m_view->setContentOffset(ox::Vec2(0, -200));
    // x = 50 is left of the view's edge at 100, so the touch is not taken although the finger then
    // travels far enough to scroll.
    down(50, 150);
    move(50, 250);
    up(50, 250);
    EXPECT_EQ(offsetY(), -200);

    // Only the scene is hidden, not the view itself, and the touch point lies inside the view.
    // Visibility must therefore be checked up through the parents.
    scene()->setVisible(false);
    down(200, 150);
    move(200, 250);
    up(200, 250);
    EXPECT_EQ(offsetY(), -200);
    EXPECT_FALSE(m_view->isDragging());
}

TEST_F(ScrollViewTest, AnimatedOffsetSlidesThereTellingTheDelegateEachFrame) {
    m_delegate.offsets.clear();
    // The call itself moves nothing; the first step comes with the next frame.
    m_view->setContentOffset(ox::Vec2(0, -300), true);
    EXPECT_EQ(offsetY(), 0);
    EXPECT_TRUE(m_view->isAnimating());
    frames(3);
    EXPECT_LT(offsetY(), 0);
    EXPECT_GT(offsetY(), -300);
    frames(10);
    EXPECT_EQ(offsetY(), -300);
    EXPECT_FALSE(m_view->isAnimating());
    EXPECT_GE(m_delegate.offsets.size(), 9u);
    EXPECT_EQ(m_delegate.offsets.back(), ox::Vec2(0, -300));
}

TEST_F(ScrollViewTest, ControlsInsideStillGetTheTouch) {
    ox::ControlButton* button = ox::ControlButton::create("Pick", "", 20);
    button->setPosition(100, 450);  // shown at (200, 150) while the offset is -400
    m_view->getContainer()->addChild(button);
    m_view->setContentOffset(ox::Vec2(0, -400));
    std::vector<unsigned int> events;
    button->addTargetWithActionForControlEvents(
        nullptr, [&](ox::Ref*, unsigned int e) { events.push_back(e); }, ox::ControlEvent::AllEvents);
    down(200, 150);
    EXPECT_TRUE(m_view->isDragging());
    // The finger never moved, so the button sees a complete tap even though the view was tracking
    // the same touch.
    up(200, 150);
    EXPECT_EQ(events,
              (std::vector<unsigned int>{ox::ControlEvent::TouchDown, ox::ControlEvent::TouchUpInside}));
}

TEST_F(ScrollViewTest, SubclassCanStopWhereTheFingerLeaves) {
    auto* view = StopOnReleaseView::create(ox::Size(200, 200));
    // The fixture's view leaves the scene first, so that only the replacement can take the
    // touches. m_view is then redirected because offsetY() reads through it.
    m_view->removeFromParent();
    m_view = view;
    setUpView(view);
    view->setContentOffset(ox::Vec2(0, -200));
    down(200, 150);
    move(200, 160);
    // The move to 160 starts the drag and this one adds 40, so -200 becomes -160.
    move(200, 200);
    up(200, 200);
    EXPECT_EQ(view->ends, 1);
    EXPECT_EQ(offsetY(), -160);
    frames(30);
    EXPECT_EQ(offsetY(), -160);
    EXPECT_FALSE(view->isTouchMoved());

    down(200, 150);  // a new touch is taken again
    EXPECT_TRUE(view->isDragging());
    up(200, 150);
}

TEST_F(ScrollViewTest, ZoomKeepsTheCentreAndTellsTheDelegate) {
    // Raised before zooming, because the zoom scale is clamped to the maximum.
    m_view->setMaxScale(2);
    m_view->setContentOffset(ox::Vec2(0, -200));
    // The view's centre shows the content point (100, 300).
    m_view->setZoomScale(2);
    EXPECT_EQ(m_view->getZoomScale(), 2);
    EXPECT_EQ(m_delegate.zooms, 1);
    // Scene point (200, 200) is the view's centre. Converted into the container's space it must
    // still be the content point that was there before the zoom.
    const ox::Vec2 centre = m_view->getContainer()->convertToNodeSpace(ox::Vec2(200, 200));
    EXPECT_TRUE(centre.fuzzyEquals(ox::Vec2(100, 300), 0.01f)) << centre.x << ", " << centre.y;
    m_view->setZoomScale(5);
    EXPECT_EQ(m_view->getZoomScale(), 2) << "held within the maximum";
}

}  // namespace
