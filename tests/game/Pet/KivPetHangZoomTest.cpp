// The pet hanging popup zooms the current map in while it is up and back out when it goes.
#include "Pet/KivPetHangLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "BItemBox.h"
#include "StoryManager.h"
#include "TreasureBoxManager.h"
#include "User.h"
#include "WorldLayer.h"
#include "game/WorldTestSupport.h"
#include "save/SaveFile.h"

namespace {

using worldtest::centre;

class KivPetHangZoomTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        worldtest::WorldFixture::SetUp();
        writeMap(1000, maptest::mapXml(20, 8, {{"level", "0"}}, {},
                                       {{"spawn", "0", centre(1, 3, 8).x, centre(1, 3, 8).y, {}}}));
        writeLayout("herohint.kivi", "<node kind=\"Node\"/>");
        // The popup alone: no hanging manager lives here, so it shows nothing but still zooms.
        writeLayout("pet_hang.kivi", "<node class=\"KivPetHangLayer\"/>");
        // With an hour between writes, no timed save falls within the test. The setting outlives
        // the SaveFile instance, which is why TearDown() puts it back to one second.
        SaveFile::setWriteInterval(std::chrono::hours(1));
        SaveFile::createInstance(0);
        StoryManager::createInstance();
        BItemBox::createInstance();
        TreasureBoxManager::createInstance();
        User::createInstance();
        scene = runScene();
        world = WorldLayer::create();
        scene->addChild(world);
        world->changeMap(WorldLayer::kHomeTownMapId, 0);
        // Changing the map takes several frames. The loop ends when the step is back at 0 and
        // gives up after ten frames, so a change that never ends cannot hang the test.
        for (int frame = 0; frame < 10 && world->getChangeStep() != 0; ++frame)
            frames(1);
    }

    void TearDown() override {
        // The scene goes first, while the managers its nodes may use still exist. The managers
        // then go in the reverse order of their creation.
        ox::Director::purgeDirector();
        User::deleteInstance();
        TreasureBoxManager::deleteInstance();
        BItemBox::deleteInstance();
        StoryManager::deleteInstance();
        SaveFile::deleteInstance();
        SaveFile::setWriteInterval(std::chrono::seconds(1));
        worldtest::WorldFixture::TearDown();
    }

    ox::Scene* scene = nullptr;
    WorldLayer* world = nullptr;
};

TEST_F(KivPetHangZoomTest, TheMapZoomsToOneAndAHalfWhileThePopupIsUpAndBackWhenItCloses) {
    MapLayer* map = world->getCurrentMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getScale(), 1.0f);

    KivPetHangLayer* popup = KivPetHangLayer::layer(2001, nullptr);
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    // The zoom is an action running on the map, begun as soon as the popup joins the scene and
    // found by its tag.
    EXPECT_NE(map->getActionByTag(KivPetHangLayer::kZoomInTag), nullptr);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(map->getScale(), 1.5f);

    popup->onClose(nullptr, 0);
    // The way back begins once the closed popup has had a frame to leave.
    frames(1);
    EXPECT_NE(map->getActionByTag(KivPetHangLayer::kZoomOutTag), nullptr);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(map->getScale(), 1.0f);
}

}  // namespace
