/*
 * Sends made-up touches through the Director's dispatcher to a KivScrollView on a running scene,
 * then compares its content offset and the listener's count. The fixture shows 800 of content in a
 * window of 200, so there is room to drag vertically. A test sets a starting offset, drags, and
 * then lets frames pass to see whether the content still moves.
 */
#include "Pet/KivScrollView.h"

#include <gtest/gtest.h>

#include "base/Director.h"
#include "event/TouchDispatcher.h"
#include "game/kiv/KivTestSupport.h"

namespace {

struct Listener final : KivScrollViewEvent {
    void onScollViewTouchEnd() override { ++ends; }
    int ends = 0;
};

class KivScrollViewTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        ox::Scene* scene = runScene();
        view = KivScrollView::create();
        view->setViewSize(ox::Size(200, 200));
        view->setContentSize(ox::Size(200, 800));
        view->setDirection(ox::ScrollViewDirection::Vertical);
        view->setPosition(100, 100);
        view->setEvent(&listener);
        scene->addChild(view);
        frames(1);
    }
    void drag(float from, float to) {
        ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
        touches->touchDown(0, ox::Vec2(200, from));
        // The loop ends on exact equality, so the two ends must lie a multiple of 10 apart. From
        // 150 to 250 it sends 150, 160 and so on to 240, a frame each; the last move and the lift
        // follow at 250.
        for (float y = from; y != to; y += (to > from ? 10 : -10)) {
            touches->touchMove(0, ox::Vec2(200, y));
            frames(1);
        }
        touches->touchMove(0, ox::Vec2(200, to));
        touches->touchUp(0, ox::Vec2(200, to));
    }

    KivScrollView* view = nullptr;
    Listener listener;
};

TEST_F(KivScrollViewTest, ALiftedFingerLeavesTheContentWhereItIsAndTellsTheListener) {
    view->setContentOffset(view->minContainerOffset());
    drag(150, 250);
    const ox::Vec2 released = view->getContentOffset();
    EXPECT_GT(released.y, view->minContainerOffset().y) << "the content followed the finger";
    EXPECT_EQ(listener.ends, 1);
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
    frames(60);
    EXPECT_EQ(view->getContentOffset(), released) << "no glide";

    // Pulled past its top: it stays there too, for the screen to put right.
    view->setContentOffset(ox::Vec2());
    drag(250, 150);
    const ox::Vec2 pulled = view->getContentOffset();
    frames(60);
    EXPECT_EQ(view->getContentOffset(), pulled) << "no bounce back";
    EXPECT_EQ(listener.ends, 2);
}

TEST_F(KivScrollViewTest, AHiddenViewLetsGoOfItsTouchWithoutTellingAnyone) {
    ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
    touches->touchDown(0, ox::Vec2(200, 200));
    // Hidden between press and lift, so the lift has to clear the held touch without calling the
    // listener.
    view->setVisible(false);
    touches->touchUp(0, ox::Vec2(200, 200));
    EXPECT_EQ(listener.ends, 0);
    view->setVisible(true);
    // With no listener set, a full drag must still end normally; the count stays at 0.
    view->setEvent(nullptr);
    drag(150, 250);  // one finger again, not a second one
    EXPECT_GT(view->getContentOffset().y, view->minContainerOffset().y);
    EXPECT_EQ(listener.ends, 0);
}

}  // namespace
