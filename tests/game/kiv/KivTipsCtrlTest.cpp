/*
 * Shows toasts in a running scene and checks their text, icon, size and fade. Time passes by
 * running frames, so the tests can look at the opacities in the hold, in the middle of the fade
 * and after its end. The toast's four parts are the background, label, icon and dimmer; showing a
 * new text restarts all of them, and stopping hides them.
 */
#include "kiv/KivTipsCtrl.h"

#include <gtest/gtest.h>

#include <string>

#include "game/kiv/KivTestSupport.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrame.h"

namespace {

// Turns seconds into main loop runs; no test waits for real time.
constexpr int kFramesPerSecond = 60;

// The packaged toast in a running scene.
class KivTipsCtrlTest : public kivtest::KivFixture {
protected:
    // The loaders and the packaged content must be in place before the toast is made from them. A
    // failed ASSERT here keeps the test body from running, so the tests use the four parts without
    // checking for null.
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
        m_scene = runScene();
        m_tips = KivTipsCtrl::layer();
        ASSERT_NE(m_tips, nullptr);
        m_scene->addChild(m_tips);
        ASSERT_TRUE(m_tips->getBackground() && m_tips->getLabel() && m_tips->getIcon() &&
                    m_tips->getDimmer());
    }

    // Adding a half rounds to the nearest frame. Without it a product such as 0.45 * 60 that lands
    // just below 27 would lose a frame.
    void seconds(float s) { frames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }

    // Background, label, icon, dimmer.
    std::vector<int> opacities() const {
        return {m_tips->getBackground()->getOpacity(), m_tips->getLabel()->getOpacity(),
                m_tips->getIcon()->getOpacity(), m_tips->getDimmer()->getOpacity()};
    }
    // Looks at the visible flags only; a toast that has faded to opacity 0 still counts as shown.
    bool allShown() const {
        return m_tips->getBackground()->isVisible() && m_tips->getLabel()->isVisible() &&
               m_tips->getIcon()->isVisible() && m_tips->getDimmer()->isVisible();
    }

    // Both belong to the scene tree, which TearDown drops, so neither pointer is deleted here.
    ox::Scene* m_scene = nullptr;
    KivTipsCtrl* m_tips = nullptr;
};

TEST_F(KivTipsCtrlTest, StartsHiddenAndMovesAboveItsSiblings) {
    EXPECT_FALSE(m_tips->getLabel()->isVisible());
    EXPECT_FALSE(m_tips->getBackground()->isVisible());
    // SetUp adds the toast without a z order, so this value comes from the control itself.
    EXPECT_EQ(m_tips->getZOrder(), KivTipsCtrl::kZOrder);
    EXPECT_EQ(m_scene->getChildren().back(), m_tips);
}

TEST_F(KivTipsCtrlTest, WithoutAnIconShowsTheDefaultFrame) {
    // Collects from here on, so errors logged during SetUp don't count.
    kivtest::Log log;
    m_tips->showTips("Saved", 0);
    ox::SpriteFrame* frame = ox::SpriteFrameCache::getInstance()->spriteFrameByName("ui_main_tips_01.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(m_tips->getIcon()->isFrameDisplayed(frame));
    EXPECT_EQ(m_tips->getLabel()->getString(), "Saved");
    EXPECT_TRUE(allShown());
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(KivTipsCtrlTest, AnIconImageIsShownWhole) {
    m_tips->showTips("Coins", 0, "program/ui_btn.png");
    ox::Sprite* icon = m_tips->getIcon();
    ASSERT_NE(icon->getTexture(), nullptr);
    // Searches within the path, since the loaded one may carry the resource folder in front.
    EXPECT_NE(icon->getTexture()->getPath().find("program/ui_btn.png"), std::string::npos);
    EXPECT_EQ(icon->getTextureRect(), ox::Rect(0, 0, 24, 24));
}

TEST_F(KivTipsCtrlTest, AMissingIconStillShowsTheText) {
    kivtest::Log log;
    m_tips->showTips("No picture", 0, "program/none.png");
    // The icon node stays visible but has no texture, not even that of the default frame.
    EXPECT_EQ(m_tips->getIcon()->getTexture(), nullptr);
    EXPECT_EQ(m_tips->getLabel()->getString(), "No picture");
    EXPECT_TRUE(allShown());
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(KivTipsCtrlTest, TheBackgroundFitsTheTextAndTheIconSitsLeftOfIt) {
    // Both texts go through the same toast, so the second round also proves that the size is
    // worked out anew.
    for (const char* text : {"Hi", "A much longer toast that runs across most of the window"}) {
        SCOPED_TRACE(text);
        m_tips->showTips(text, 0);
        float textWidth = m_tips->getLabel()->getContentSize().width;
        ASSERT_GT(textWidth, 0);
        ox::Scale9Sprite* background = m_tips->getBackground();
        // The text gets 160 extra points of width. For a text 100 wide the background is 260 wide,
        // and the icon sits 50 + 40 = 90 left of the background's position.
        EXPECT_FLOAT_EQ(background->getContentSize().width, textWidth + 160);
        EXPECT_FLOAT_EQ(background->getContentSize().height, 64);
        EXPECT_FLOAT_EQ(m_tips->getIcon()->getPositionX(),
                        background->getPositionX() - textWidth * 0.5f - 40);
        EXPECT_FLOAT_EQ(m_tips->getIcon()->getPositionY(), background->getPositionY());
    }
}

TEST_F(KivTipsCtrlTest, HoldsForAMomentThenFadesAway) {
    m_tips->showTips("Fading", 0);
    // The dimmer is at its strongest at 80, while the other parts start opaque.
    EXPECT_EQ(opacities(), (std::vector<int>{255, 255, 255, 80}));
    seconds(0.75f);
    EXPECT_EQ(opacities(), (std::vector<int>{255, 255, 255, 80}));
    seconds(0.45f);  // halfway through the fade
    for (int opacity : opacities()) {
        EXPECT_GT(opacity, 0);
        EXPECT_LT(opacity, 255);
    }
    seconds(0.5f);
    EXPECT_EQ(opacities(), (std::vector<int>{0, 0, 0, 0}));
    // The fade changes opacity alone; it doesn't hide the nodes.
    EXPECT_TRUE(allShown());
}

TEST_F(KivTipsCtrlTest, ANewToastReplacesTheOneOnScreenAtOnce) {
    m_tips->showTips("First", 0);
    // Leaves the first toast in the middle of its fade, so the second has to restore the opacities
    // as well as the text.
    seconds(1.2f);
    m_tips->showTips("Second", 0);
    EXPECT_EQ(m_tips->getLabel()->getString(), "Second");
    EXPECT_EQ(opacities(), (std::vector<int>{255, 255, 255, 80}));
    // The first fade would have ended here.
    seconds(0.5f);
    // This is 1.7 s after the first toast but only 0.5 s after the second, which is still in its
    // hold. A fade left over from the first would show as lower values.
    EXPECT_EQ(opacities(), (std::vector<int>{255, 255, 255, 80}));
    seconds(1.2f);
    EXPECT_EQ(opacities(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(KivTipsCtrlTest, StopAllTipsHidesItAndEndsTheFade) {
    m_tips->showTips("Stop", 0);
    seconds(1.0f);
    m_tips->stopAllTips();
    EXPECT_FALSE(m_tips->getBackground()->isVisible());
    EXPECT_FALSE(m_tips->getLabel()->isVisible());
    EXPECT_FALSE(m_tips->getIcon()->isVisible());
    EXPECT_FALSE(m_tips->getDimmer()->isVisible());
    // Stopping may leave the opacities anywhere along the fade, so they are noted rather than
    // compared with fixed numbers.
    std::vector<int> stopped = opacities();
    // Long enough for a fade still running to reach its end and change the values.
    seconds(1.0f);
    EXPECT_EQ(opacities(), stopped);
}

TEST_F(KivTipsCtrlTest, TheRunningSceneKeepsOneToast) {
    EXPECT_EQ(KivTipsCtrl::runningSceneTips(), m_tips);
    // The scene lets go of the toast here; from now on m_tips only serves for comparing addresses.
    m_tips->removeFromParent();
    KivTipsCtrl* added = KivTipsCtrl::runningSceneTips();
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, m_tips);
    EXPECT_EQ(added->getParent(), m_scene);
    // A second call finds the toast just added instead of making another.
    EXPECT_EQ(KivTipsCtrl::runningSceneTips(), added);
}

}  // namespace
