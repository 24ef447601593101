/*
 * Drives the opening scene frame by frame and checks that it hands over to the notice scene after
 * two seconds, and that a missing layout file is logged without costing the launch scene. The
 * fixture registers the layout loaders before a scene is built, and the director is purged before
 * the loader library.
 */
#include "kiv/KivBeginningScene.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "base/Director.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivWarnningScene.h"
#include "layout/NodeLoaderLibrary.h"
#include "scene/Scene.h"

namespace {

class KivBeginningSceneTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        KivLoaderFactory::registerLayoutLoaders();
    }
    void TearDown() override {
        ox::Director::purgeDirector();
        ox::NodeLoaderLibrary::purgeSharedLibrary();
        gametest::PackageFixture::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            ox::Director::getInstance()->mainLoop();
    }
};

TEST_F(KivBeginningSceneTest, StaysTwoSecondsThenHandsOverToTheNotice) {
    gametest::writeText(packagePath("kivi/beginning.kivi"),
                        "<node class=\"KivBeginningScene\"><node kind=\"Node\" name=\"logo\"/></node>");
    gametest::writeText(packagePath("kivi/warnning.kivi"), "<node class=\"KivWarnningScene\"/>");
    ox::Director::getInstance()->runWithScene(KivBeginningScene::scene());
    gametest::LogCapture log;
    frames(1);
    ox::Scene* scene = ox::Director::getInstance()->getRunningScene();
    auto* layer = dynamic_cast<KivBeginningScene*>(scene->getChildren().at(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->getChildByName("logo"), nullptr);
    // With the first frame this makes 119 frames, just short of two seconds at 60 frames per
    // second. The two frames that follow bring the total to 121, past the 120 mark, so the test
    // brackets the switch without depending on its exact frame.
    frames(118);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), scene);
    frames(2);
    ox::Scene* notice = ox::Director::getInstance()->getRunningScene();
    ASSERT_NE(notice, scene);
    ASSERT_EQ(notice->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<KivWarnningScene*>(notice->getChildren()[0]), nullptr);
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

TEST_F(KivBeginningSceneTest, MissingLayoutStillGivesTheLaunchScene) {
    gametest::LogCapture log;
    ox::Scene* scene = KivBeginningScene::scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<KivBeginningScene*>(scene->getChildren()[0]), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
