#include "kiv/KivBeginningScene.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "base/Director.h"
#include "kiv/KivLoaderFactory.h"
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

TEST_F(KivBeginningSceneTest, StaysTwoSecondsBeforeItAsksForTheNextScene) {
    gametest::writeText(packagePath("kivi/beginning.kivi"),
                        "<node class=\"KivBeginningScene\"><node kind=\"Node\" name=\"logo\"/></node>");
    ox::Director::getInstance()->runWithScene(KivBeginningScene::scene());
    gametest::LogCapture log;
    frames(1);
    ox::Scene* scene = ox::Director::getInstance()->getRunningScene();
    auto* layer = dynamic_cast<KivBeginningScene*>(scene->getChildren().at(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->getChildByName("logo"), nullptr);
    frames(118);
    EXPECT_TRUE(log.lines().empty());
    frames(2);
    EXPECT_EQ(log.lines().size(), 1u);
    frames(240);
    EXPECT_EQ(log.lines().size(), 1u);  // once
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), scene);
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
