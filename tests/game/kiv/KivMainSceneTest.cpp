/*
 * Checks the title scene from launch to slot list: the two timed scenes before it, its entry
 * animation, the start button and the about popup. A test starts from the launch scene or from
 * openTitle, moves the clock with frames or seconds, then reads the running layer, the nodes and
 * the logged texts. Time adds up within a test, so each wait counts from the ones before it.
 */
#include "kiv/KivMainScene.h"

#include <gtest/gtest.h>

#include "game/kiv/KivSceneChainSupport.h"
#include "kiv/KivAboutLayer.h"
#include "kiv/KivBeginningScene.h"
#include "kiv/KivSaveScene.h"
#include "kiv/KivWarnningScene.h"
#include "layout/AnimationManager.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

constexpr const char* kOpenSound = "play sound/sys_open.mp3 id=";

class KivMainSceneTest : public kivtest::SceneChainFixture {
protected:
    KivMainScene* openTitle() {
        run(KivMainScene::scene());
        return runningLayer<KivMainScene>();
    }
    ox::Node* startButton(KivMainScene* title) { return title->getChildByName("start_game"); }
    // Counts the logged texts that begin with the opening sound's prefix. rfind with position 0
    // can match only at the start, and its result adds 0 or 1. The id after the prefix is left out
    // of the comparison.
    static size_t openSounds() {
        size_t n = 0;
        for (const std::string& text : texts("sound"))
            n += text.rfind(kOpenSound, 0) == 0;
        return n;
    }
};

TEST_F(KivMainSceneTest, LaunchAndNoticeEachStayTwoSecondsBeforeTheTitle) {
    run(KivBeginningScene::scene());
    // Stops two frames short of two seconds, 118 of 120 at 60 a second; the next two frames bring
    // the change.
    seconds(2.0f - 2.0f / 60);
    EXPECT_NE(runningLayer<KivBeginningScene>(), nullptr);
    frames(2);
    EXPECT_NE(runningLayer<KivWarnningScene>(), nullptr);
    seconds(2.0f - 2.0f / 60);
    EXPECT_NE(runningLayer<KivWarnningScene>(), nullptr);
    frames(2);
    EXPECT_NE(runningLayer<KivMainScene>(), nullptr);
    // The whole list is compared, so music logged by an earlier scene would fail here too.
    EXPECT_EQ(texts("music"), (std::vector<std::string>{"play music/bgm_denglu.mp3 loop"}));
}

TEST_F(KivMainSceneTest, EntryShowsTheTitleAndSlidesTheSkeletonIn) {
    // Created before the title opens, so that it is already there while the layout loads.
    kivtest::Log log;
    KivMainScene* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(log.memberFaults().empty());
    EXPECT_TRUE(log.errors.empty()) << ::testing::PrintToString(log.errors);

    ox::SkeletonAnimation* skeleton = title->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getParent(), title->getChildByTag(1)->getChildByTag(1));
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
    EXPECT_TRUE(skeleton->getCurrent(0)->getLoop());

    EXPECT_FALSE(title->getNewEffect()->isVisible());
    EXPECT_FALSE(title->getChildByName("about")->isVisible());
    EXPECT_EQ(ox::AnimationManager::forNode(title)->getRunningSequenceName(), "default");
    EXPECT_NE(title->getLayoutReader(), nullptr);
    EXPECT_EQ(KivMainScene::getKeptLayoutReader(), title->getLayoutReader());

    // Off screen to the right until 1.5 s have passed, then home within 0.5 s.
    EXPECT_FLOAT_EQ(skeleton->getPositionX(), 1000);
    // 1.4 s falls short of the 1.5 s wait. Another 0.7 s makes 2.1 s, past the end of the slide at
    // 2.0 s.
    seconds(1.4f);
    EXPECT_FLOAT_EQ(skeleton->getPositionX(), 1000);
    seconds(0.7f);
    EXPECT_FLOAT_EQ(skeleton->getPositionX(), 0);
}

TEST_F(KivMainSceneTest, HighlightFollowsTheFingerAndOnlyTheFirstReleaseStarts) {
    KivMainScene* title = openTitle();
    ASSERT_NE(title, nullptr);
    ox::Node* start = startButton(title);
    ASSERT_NE(start, nullptr);
    ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
    const ox::Vec2 centre = orvix::host::worldCentre(start);

    // Held, then released outside: the highlight comes and goes and nothing starts.
    touches->touchDown(0, centre);
    EXPECT_TRUE(title->getNewEffect()->isVisible());
    touches->touchUp(0, ox::Vec2(5, 5));
    EXPECT_FALSE(title->getNewEffect()->isVisible());
    EXPECT_FALSE(title->isStarted());
    EXPECT_EQ(openSounds(), 0u);

    tap(start);
    EXPECT_TRUE(title->isStarted());
    EXPECT_FALSE(title->getStartGameText()->isVisible());
    EXPECT_EQ(ox::AnimationManager::forNode(title)->getRunningSequenceName(), "new_game");
    EXPECT_EQ(openSounds(), 1u);

    // A second tap within the 0.66 s neither plays again nor delays the slot list.
    seconds(0.3f);
    tap(start);
    EXPECT_EQ(openSounds(), 1u);
    // Now 0.6 s after the first tap, and 0.06 s more reaches 0.66 s. Had the second tap restarted
    // the wait, it would run to 0.96 s and the slot list would not be up yet.
    seconds(0.3f);
    EXPECT_NE(runningLayer<KivMainScene>(), nullptr);
    seconds(0.06f);
    EXPECT_NE(runningLayer<KivSaveScene>(), nullptr);
    // Leaves time for a second scene change to show up as a third entry.
    seconds(1);
    EXPECT_EQ(sceneChanges(), (std::vector<std::string>{"KivMainScene", "KivSaveScene"}));
    // The title left: its reader went with it.
    EXPECT_EQ(KivMainScene::getKeptLayoutReader(), nullptr);
}

TEST_F(KivMainSceneTest, AboutOpensThePopupOnTheTitle) {
    KivMainScene* title = openTitle();
    ASSERT_NE(title, nullptr);
    tap(title->getChildByName("about_btn"));
    KivAboutLayer* about = nullptr;
    // The popup is found by its type among the title's direct children, so it must be attached to
    // the title itself.
    for (ox::Node* child : title->getChildren())
        if (auto* found = dynamic_cast<KivAboutLayer*>(child))
            about = found;
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(title->isStarted());
}

}  // namespace
