#include "NotificationCenter.h"

#include <gtest/gtest.h>

#include <vector>

#include "GameScene.h"
#include "game/GameSceneTestSupport.h"
#include "pending/PendingReport.h"

namespace {

using Call = NotificationCenter::TickCall;

const std::vector<Call> kOneTick = {
    Call::BenefitGiftPacketManager, Call::SceneryManager,      Call::ActivityManager, Call::HangPetManager,
    Call::DescomposeManager,        Call::PrizeMissionManager, Call::SaveFile,        Call::LuckyBagManager,
    Call::GiftPackageManager,       Call::WorldLayerCamera,
};

class NotificationCenterTest : public gametest::GameSceneFixture {
protected:
    void SetUp() override {
        gametest::GameSceneFixture::SetUp();
        NotificationCenter::setTickWatcher([this](Call call) { calls.push_back(call); });
    }
    void TearDown() override {
        NotificationCenter::setTickWatcher(nullptr);
        gametest::GameSceneFixture::TearDown();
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

    leaveGame();
    ASSERT_EQ(GameScene::getInstance(), nullptr);
    EXPECT_EQ(ox::Director::getInstance()->getNotificationNode(), nullptr);
    calls.clear();
    frames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, TheMissingCallsAreReportedOncePerGameScene) {
    // A call of a class that is not built, made every frame: one line however many frames run, and one more
    // in the next game scene.
    auto perFrameReports = [] {
        int n = 0;
        for (const ox::EventLog::Event& event : ox::EventLog::recorded())
            n += event.text == "Probe::tick() not built (each frame, reported once)";
        return n;
    };
    auto tick = [this] {
        for (int frame = 0; frame < 30; ++frame) {
            pending::reportOncePerGame("world", "Probe::tick()");
            frames(1);
        }
    };
    ASSERT_NE(enterSlot(0), nullptr);
    tick();
    EXPECT_EQ(perFrameReports(), 1);
    tick();
    EXPECT_EQ(perFrameReports(), 1);

    leaveGame();
    ASSERT_NE(enterSlot(1), nullptr);
    tick();
    EXPECT_EQ(perFrameReports(), 2);
}

}  // namespace
