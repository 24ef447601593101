// The follow pet beside the hero and its icons ring in a new game over the packaged demo: the Emberfox (a
// skeleton) follows. The pet's steps are driven frame by frame here, with the hero moved by hand, so no other
// update moves it in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameScene.h"
#include "Hero.h"
#include "MapLayer.h"
#include "StoryManager.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "controls/Control.h"
#include "controls/ControlButton.h"
#include "game/GameSceneTestSupport.h"
#include "hero/FollowPet.h"
#include "hero/KivFollowPetIconsLayer.h"
#include "hero/KivFollowPetLayer.h"
#include "scene/Scene.h"

namespace {

class KivFollowPetScreensTest : public gametest::GameSceneFixture {
protected:
    void SetUp() override {
        gametest::GameSceneFixture::SetUp();
        game = enterSlot(0);
        ASSERT_NE(game, nullptr);
        for (int frame = 0; frame < 120 && !WorldLayer::getInstance()->getHero(); ++frame)
            frames(1);
        hero = WorldLayer::getInstance()->getHero();
        ASSERT_NE(hero, nullptr);
        pet = hero->getFollowPetLayer();
        ASSERT_NE(pet, nullptr);
        ASSERT_NE(pet->getFollowPet(), nullptr);
        node = pet->getAnimationNode();
        // Standing, facing right.
        face(1);
        for (int i = 0; i < 5; ++i)
            pet->updateFollowPet(false);
    }

    void face(float scaleX) { hero->getAnimationNode()->setScaleX(scaleX); }
    // One frame of the hero walking `dx` to the side.
    void walk(float dx, float dy = 0) {
        hero->setPosition(hero->getPosition() + ox::Vec2(dx, dy));
        pet->updateFollowPet(true);
    }
    float x() const { return node->getPositionX(); }
    float y() const { return node->getPositionY(); }

    GameScene* game = nullptr;
    Hero* hero = nullptr;
    KivFollowPetLayer* pet = nullptr;
    ox::Node* node = nullptr;
};

TEST_F(KivFollowPetScreensTest, TheFirstUnlockedPetFollowsAtItsPlaceBesideTheHero) {
    EXPECT_EQ(pet->getFollowPet()->getFollowPetId(), 3001u);
    EXPECT_EQ(pet->getAnimationName(), "idle");
    // (1.4 - scale) of the hero's box, one and a half times, to the right and up.
    const ox::Size box = hero->getBoundingBoxSize();
    const float share = 1.4f - pet->getScale();
    EXPECT_NEAR(pet->getHomePosition().x, 1.5f * box.width * share, 1e-3);
    EXPECT_NEAR(pet->getHomePosition().y, 1.5f * box.height * share, 1e-3);
    EXPECT_EQ(node->getPosition(), pet->getHomePosition());
    EXPECT_EQ(pet->getSide(), 0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
}

TEST_F(KivFollowPetScreensTest, WalkingThePetTrailsFromTheThirtiethFrameOutToTwiceItsDistance) {
    const float home = pet->getHomePosition().x;
    for (int frame = 1; frame <= 29; ++frame) {
        walk(2);
        ASSERT_FLOAT_EQ(x(), home) << frame;
    }
    EXPECT_EQ(pet->getAnimationName(), "run");
    walk(2);
    EXPECT_FLOAT_EQ(x(), home + 2.3f);
    for (int frame = 31; frame <= 40; ++frame)
        walk(2);
    EXPECT_NEAR(x(), home + 11 * 2.3f, 1e-3);
    float farthest = x();
    for (int frame = 0; frame < 300; ++frame) {
        walk(2);
        farthest = std::max(farthest, x());
    }
    EXPECT_NEAR(farthest, 2 * home + 2.3f, 1e-3);
    EXPECT_FLOAT_EQ(y(), pet->getHomePosition().y) << "a level walk keeps its height";
}

TEST_F(KivFollowPetScreensTest, WalkingDownThePetRisesAndWalkingUpItSinks) {
    const float home = pet->getHomePosition().y;
    walk(2, -2);
    for (int frame = 0; frame < 200; ++frame)
        walk(2, -2);
    EXPECT_NEAR(y(), 3 * home + 3.5f, 1e-3);
    for (int frame = 0; frame < 400; ++frame)
        walk(2, 2);
    EXPECT_NEAR(y(), -home / 3 - 3.5f, 1e-3);
}

TEST_F(KivFollowPetScreensTest, TurningThePetRunsRoundFacingBackAndEndsAtTheNewPlace) {
    for (int frame = 0; frame < 10; ++frame)
        walk(2);
    face(-1);
    walk(-2);
    EXPECT_TRUE(pet->isTurning());
    EXPECT_EQ(pet->getSide(), 1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1) << "facing the way it came while it runs round";
    const float start = x();
    walk(-2);
    EXPECT_FLOAT_EQ(x(), start - 6);
    for (int frame = 0; frame < 200 && pet->isTurning(); ++frame)
        walk(-2);
    EXPECT_FALSE(pet->isTurning());
    EXPECT_LT(x(), 0);
    EXPECT_FLOAT_EQ(x(), pet->getHomePosition().x) << "the place on the other side";
    EXPECT_FLOAT_EQ(node->getScaleX(), -1);
}

TEST_F(KivFollowPetScreensTest, AfterAStopThePetIdlesOnlyOnceBackAtItsPlace) {
    for (int frame = 0; frame < 60; ++frame)
        walk(2, -1);
    ASSERT_GT(x(), pet->getHomePosition().x);
    ASSERT_GT(y(), pet->getHomePosition().y);
    int frames = 0;
    while (pet->isRunning() && frames < 300) {
        ASSERT_EQ(pet->getAnimationName(), "run") << "still on its way at frame " << frames;
        pet->updateFollowPet(false);
        ++frames;
    }
    EXPECT_FALSE(pet->isRunning());
    EXPECT_EQ(pet->getAnimationName(), "idle");
    EXPECT_EQ(node->getPosition(), pet->getHomePosition());
}

TEST_F(KivFollowPetScreensTest, TheRingOpensFromThePetAndShowsWhatIsLocked) {
    KivFollowPetIconsLayer* ring = game->getFollowPetIconsLayer();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getParent(), game);
    EXPECT_EQ(ring->getZOrder(), 4);
    EXPECT_FALSE(ring->isVisible());

    pet->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(pet->getAnimationName(), "idle2");
    auto* select = dynamic_cast<ox::ControlButton*>(node->getChildByName("follow_pet_btn"));
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->isEnabled());
    pet->updateFollowPet(false);
    EXPECT_FALSE(select->isVisible()) << "no second tap while the ring is up";
    seconds(0.3f);
    EXPECT_FLOAT_EQ(WorldLayer::getInstance()->getCurrentMap()->getScale(), 1.5f);

    // A new game: the lucky bag and the big maps are closed, presents open.
    using Entry = KivFollowPetIconsLayer;
    EXPECT_TRUE(ring->getLock(Entry::kLuckyBag)->isVisible());
    EXPECT_TRUE(ring->getLock(Entry::kSingleOut)->isVisible());
    EXPECT_TRUE(ring->getLock(Entry::kHangPet)->isVisible());
    EXPECT_FALSE(ring->getLock(Entry::kPrize)->isVisible());
    EXPECT_FALSE(ring->getLock(Entry::kExchange)->isVisible());
    EXPECT_FALSE(ring->getLock(Entry::kPresent)->isVisible());
    ox::EventLog::clear();
    ring->onLuckyBag(nullptr, ox::ControlEvent::TouchUpInside);
    ring->onHangPet(nullptr, ox::ControlEvent::TouchUpInside);
    frames(1);
    EXPECT_TRUE(ox::EventLog::texts("hero").empty()) << "locked entries do nothing";
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), game->getParent()) << "no lucky bag pushed";

    // Once a big map opens the hang-pet entry opens the list.
    StoryManager::getInstance()->setStoryIdDirectly(4010103);
    ring->updateUi();
    EXPECT_FALSE(ring->getLock(Entry::kHangPet)->isVisible());
    EXPECT_FALSE(ring->getLock(Entry::kLuckyBag)->isVisible());
    ring->onHangPet(nullptr, ox::ControlEvent::TouchUpInside);
    ring->onExchange(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(logged("KivFollowHangPetLayer::layer() not built"));
    EXPECT_TRUE(logged("KivFollowPetExChangeLayer::layer() not built"));
    EXPECT_TRUE(ring->isVisible()) << "the buttons leave the ring up";

    ring->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(ring->isVisible());
    EXPECT_TRUE(select->isEnabled());
    seconds(0.3f);
    EXPECT_FLOAT_EQ(WorldLayer::getInstance()->getCurrentMap()->getScale(), 1.0f);
}

}  // namespace
