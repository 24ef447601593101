#include "NotificationCenter.h"

#include <gtest/gtest.h>

#include <vector>

#include "GameScene.h"
#include "game/kiv/KivSceneChainSupport.h"

namespace {

using Call = NotificationCenter::TickCall;

const std::vector<Call> kOneTick = {
    Call::BenefitGiftPacketManager, Call::SceneryManager,      Call::ActivityManager, Call::HangPetManager,
    Call::DescomposeManager,        Call::PrizeMissionManager, Call::SaveFile,        Call::LuckyBagManager,
    Call::GiftPackageManager,       Call::WorldLayerCamera,
};

class NotificationCenterTest : public kivtest::SceneChainFixture {
protected:
    void SetUp() override {
        kivtest::SceneChainFixture::SetUp();
        NotificationCenter::setTickWatcher([this](Call call) { calls.push_back(call); });
    }
    void TearDown() override {
        NotificationCenter::setTickWatcher(nullptr);
        kivtest::SceneChainFixture::TearDown();
    }

    GameScene* enterSlot(int slot) {
        if (ox::Director::getInstance()->getRunningScene()) {
            ox::Director::getInstance()->replaceScene(GameScene::scene(slot));
            frames(1);
        } else {
            run(GameScene::scene(slot));
        }
        GameScene* game = runningLayer<GameScene>();
        for (int frame = 0; game && !game->isLoaded() && frame < 60; ++frame)
            frames(1);
        return game;
    }

    std::vector<Call> calls;
};

TEST_F(NotificationCenterTest, RunsFromTheLoadUntilTheGameGoesAlsoUnderAPushedScene) {
    ASSERT_NE(enterSlot(0), nullptr);
    // The load installs the tick in the frame it runs, so that frame already has one tick.
    EXPECT_EQ(calls, kOneTick);
    EXPECT_NE(dynamic_cast<NotificationCenter*>(ox::Director::getInstance()->getNotificationNode()), nullptr);

    ox::Director::getInstance()->pushScene(ox::Scene::create());
    frames(1);
    ASSERT_EQ(runningLayer<GameScene>(), nullptr) << "the game is covered";
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        calls.clear();
        frames(1);
        EXPECT_EQ(calls, kOneTick);
    }

    // A save asked for under the pushed scene is still collected by the next tick.
    SaveFile* file = SaveFile::getInstance();
    file->setNeedSaveFlag(true);
    frames(1);
    EXPECT_FALSE(file->getNeedSaveFlag());
    EXPECT_TRUE(file->needShowSavingLayer());

    ox::Director::getInstance()->popToRootScene();
    ox::Director::getInstance()->replaceScene(ox::Scene::create());
    frames(2);
    ASSERT_EQ(GameScene::getInstance(), nullptr);
    EXPECT_EQ(ox::Director::getInstance()->getNotificationNode(), nullptr);
    calls.clear();
    frames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, TheMissingCallsAreReportedOncePerGameScene) {
    ASSERT_NE(enterSlot(0), nullptr);
    frames(30);
    const char* const kReport = "WorldLayer::updateHeroPosition() not built (each frame, reported once)";
    auto count = [&]() {
        int n = 0;
        for (const std::string& text : texts("world"))
            n += text == kReport;
        return n;
    };
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(texts("rewards").size(), ox::EventLog::texts("rewards").size());

    // The next game scene reports them again.
    ox::Director::getInstance()->replaceScene(ox::Scene::create());
    frames(2);
    ASSERT_NE(enterSlot(1), nullptr);
    frames(5);
    EXPECT_EQ(count(), 2);
}

}  // namespace
