/*
 * Checks three story overlays: the chapter banner that removes itself after a set time, the guide
 * layer that passes its button press to a listener, and the black screen that exposes its parts.
 * The banner is reached through a static instance pointer, which the test reads before and after
 * the time runs out.
 */
#include <gtest/gtest.h>

#include "controls/ControlButton.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "kiv/KivBlackScreenLayer.h"
#include "kiv/KivChapterInfoLayer.h"
#include "kiv/KivGuideLayer.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"

namespace {

class Listener final : public KivGuideLayerEvent {
public:
    void onGuideLayerFunction() override { ++calls; }
    int calls = 0;
};

// The packaged overlay layouts over the running scene.
class KivStoryOverlaysTest : public toolkittest::ToolkitFixture {};

TEST_F(KivStoryOverlaysTest, TheChapterBannerShowsItsTwoLinesAndGoesFourAndAHalfSecondsAfterItEnters) {
    KivChapterInfoLayer* banner = KivChapterInfoLayer::layer("Chapter 1", "The old well");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(banner->getChildByName("text1"))->getString(), "Chapter 1");
    EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(banner->getChildByName("text2"))->getString(), "The old well");
    // Time before it enters does not count.
    ox::RefPtr<KivChapterInfoLayer> keep(banner);
    // At sixty frames a second, 4.5 seconds are 270 frames. These 30 come first and must not
    // count, so the banner still stands after 269 more in the scene and is gone after 272.
    frames(30);
    scene->addChild(banner);
    // The scene keeps the banner from here on. A reference left in the test would hold the object
    // past its removal.
    keep.reset();
    EXPECT_EQ(KivChapterInfoLayer::getInstance(), banner);
    frames(269);
    EXPECT_EQ(KivChapterInfoLayer::getInstance(), banner);
    frames(3);
    EXPECT_EQ(KivChapterInfoLayer::getInstance(), nullptr);
}

TEST_F(KivStoryOverlaysTest, TheGuidesButtonTellsItsListenerAndWithoutOneNothing) {
    Listener listener;
    KivGuideLayer* guide = KivGuideLayer::layer("guide_demo.kivi", &listener);
    ASSERT_NE(guide, nullptr);
    scene->addChild(guide);
    frames(1);
    tap(centreOf(guide->getChildByName("guide_function_btn")));
    EXPECT_EQ(listener.calls, 1);
    // Clearing the listener also leaves the guide, which stays in the scene, without a pointer to
    // this local object.
    guide->setListener(nullptr);
    guide->onFunction(nullptr, 0);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(KivGuideLayer::layer("no_such_guide.kivi", &listener), nullptr);
}

TEST_F(KivStoryOverlaysTest, TheBlackScreenHandsOutItsBackgroundAndText) {
    KivBlackScreenLayer* black = KivBlackScreenLayer::layer();
    ASSERT_NE(black, nullptr);
    EXPECT_NE(black->getBgCtrl(), nullptr);
    EXPECT_NE(black->getTextCtrl(), nullptr);
}

}  // namespace
