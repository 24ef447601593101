#include "kiv/KivPreLoadScrollView.h"

#include <gtest/gtest.h>

#include "game/kiv/KivToolkitTestSupport.h"
#include "scene/Scene.h"

namespace {

struct Loader final : KivPreLoadScrollViewEvent {
    void onLoadScrollItem() override { ++loads; }
    int loads = 0;
};

class KivPreLoadScrollViewTest : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override {
        toolkittest::ToolkitFixture::SetUp();
        view = KivPreLoadScrollView::create();
        view->setViewSize(ox::Size(200, 200));
        view->setContentSize(ox::Size(200, 600));
        view->setDirection(ox::ScrollViewDirection::Vertical);
        view->setPosition(100, 100);
        view->setEvent(&loader);
        scene->addChild(view);
    }

    KivPreLoadScrollView* view = nullptr;
    Loader loader;
};

TEST_F(KivPreLoadScrollViewTest, AsksForMoreItemsOnlyWhenAPullStartsAtTheEnd) {
    // At the top of the list (the minimum offset) a drag loads nothing.
    view->setContentOffset(view->minContainerOffset());
    drag(ox::Vec2(200, 200), ox::Vec2(200, 250));
    frames(60);
    EXPECT_EQ(loader.loads, 0);

    // At its end the container sits at 0: pulling on there and letting go asks once.
    view->setContentOffset(ox::Vec2());
    drag(ox::Vec2(200, 200), ox::Vec2(200, 260));
    EXPECT_EQ(loader.loads, 1);
    EXPECT_FALSE(view->isPulling());
    frames(60);
    tap(ox::Vec2(600, 600));  // outside the view: not its touch
    EXPECT_EQ(loader.loads, 1);
}

TEST_F(KivPreLoadScrollViewTest, APullWithoutAListenerIsLogged) {
    view->setEvent(nullptr);
    view->setContentOffset(ox::Vec2());
    kivtest::Log log;
    tap(ox::Vec2(200, 200));
    EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
