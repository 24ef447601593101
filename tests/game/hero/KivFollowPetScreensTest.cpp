// The follow pet beside the hero and its icons ring in a new game over the packaged demo: the Emberfox (a
// skeleton) follows. The pet's steps are driven frame by frame here, with the hero moved by hand, so no other
// update moves it in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BItemBox.h"
#include "GameScene.h"
#include "HangPetManager.h"
#include "Helper.h"
#include "Hero.h"
#include "MapLayer.h"
#include "StoryManager.h"
#include "User.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "controls/Control.h"
#include "controls/ControlButton.h"
#include "game/GameSceneTestSupport.h"
#include "event/Touch.h"
#include "hero/FollowPet.h"
#include "hero/FollowPetManager.h"
#include "hero/KivFollowHangPetItemLayer.h"
#include "hero/KivFollowHangPetLayer.h"
#include "hero/KivFollowPetExChangeLayer.h"
#include "hero/KivFollowPetIconsLayer.h"
#include "hero/KivFollowPetLayer.h"
#include "kiv/KivMessageBoxLayer.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"

namespace {

// Enters a game in slot 0 and keeps plain pointers to the hero, the pet layer and the pet's
// animation node. The tests move the hero through walk() and step the pet through
// updateFollowPet(), where true means the hero walks and false that he stands. Positions are those
// of the animation node, relative to the hero.
class KivFollowPetScreensTest : public gametest::GameSceneFixture {
protected:
    void SetUp() override {
        gametest::GameSceneFixture::SetUp();
        game = enterSlot(0);
        ASSERT_NE(game, nullptr);
        // The hero appears some frames after the game is entered. The cap of 120 frames turns a
        // hero who never comes into a failed assertion instead of an endless loop.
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
        // Standing updates let the pet settle, so the tests begin with it idle at its home
        // position.
        for (int i = 0; i < 5; ++i)
            pet->updateFollowPet(false);
    }

    // The pet takes its side from the sign of the hero's horizontal scale: 1 puts it on the right,
    // -1 on the left.
    void face(float scaleX) { hero->getAnimationNode()->setScaleX(scaleX); }
    // One frame of the hero walking `dx` to the side.
    void walk(float dx, float dy = 0) {
        // The hero moves before the pet is stepped, so the pet's update already sees the new
        // position. A negative dy walks down.
        hero->setPosition(hero->getPosition() + ox::Vec2(dx, dy));
        pet->updateFollowPet(true);
    }
    float x() const { return node->getPositionX(); }
    // Looks at the game scene's direct children and returns the first of type T, or null, so
    // popups added deeper in the tree are not found.
    template <class T>
    T* child() const {
        for (ox::Node* c : game->getChildren())
            if (auto* found = dynamic_cast<T*>(c))
                return found;
        return nullptr;
    }
    float y() const { return node->getPositionY(); }

    // The first node of that name below the root, at any depth.
    static ox::Node* findNode(ox::Node* root, const std::string& name) {
        if (!root)
            return nullptr;
        // A node is compared before its children, so with equal names the outer one wins over
        // those nested in it.
        if (root->getName() == name)
            return root;
        for (ox::Node* c : root->getChildren())
            if (ox::Node* found = findNode(c, name))
                return found;
        return nullptr;
    }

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
    // A smaller pet stands farther out. At a scale of 0.9, for example, the share is 0.5 and the
    // pet stands 0.75 box widths and 0.75 box heights away.
    const float share = 1.4f - pet->getScale();
    EXPECT_NEAR(pet->getHomePosition().x, 1.5f * box.width * share, 1e-3);
    EXPECT_NEAR(pet->getHomePosition().y, 1.5f * box.height * share, 1e-3);
    EXPECT_EQ(node->getPosition(), pet->getHomePosition());
    // Side 0 is the right, side 1 the left.
    EXPECT_EQ(pet->getSide(), 0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
}

TEST_F(KivFollowPetScreensTest, WalkingThePetTrailsFromTheThirtiethFrameOutToTwiceItsDistance) {
    const float home = pet->getHomePosition().x;
    // The pet already plays its run animation during these 29 frames but holds its place; the hero
    // has gone 58 to the side by then.
    for (int frame = 1; frame <= 29; ++frame) {
        walk(2);
        ASSERT_FLOAT_EQ(x(), home) << frame;
    }
    EXPECT_EQ(pet->getAnimationName(), "run");
    walk(2);
    // The pet drifts by its own step of 2.3 a frame, not by the hero's 2.
    EXPECT_FLOAT_EQ(x(), home + 2.3f);
    for (int frame = 31; frame <= 40; ++frame)
        walk(2);
    // Frames 30 to 40 make eleven steps, so 25.3 beyond home.
    EXPECT_NEAR(x(), home + 11 * 2.3f, 1e-3);
    float farthest = x();
    for (int frame = 0; frame < 300; ++frame) {
        walk(2);
        // The largest x over all the frames is kept, because a look at the last frame alone would
        // miss a pet that had swung out too far and come back.
        farthest = std::max(farthest, x());
    }
    // The limit is twice the home distance, passed by one step of 2.3. With a home x of 60 the
    // farthest point would be 122.3.
    EXPECT_NEAR(farthest, 2 * home + 2.3f, 1e-3);
    EXPECT_FLOAT_EQ(y(), pet->getHomePosition().y) << "a level walk keeps its height";
}

TEST_F(KivFollowPetScreensTest, WalkingDownThePetRisesAndWalkingUpItSinks) {
    const float home = pet->getHomePosition().y;
    walk(2, -2);
    for (int frame = 0; frame < 200; ++frame)
        walk(2, -2);
    EXPECT_NEAR(y(), 3 * home + 3.5f, 1e-3);
    // The way is longer this time: the pet starts from the upper limit and has to come down past
    // its home height first.
    for (int frame = 0; frame < 400; ++frame)
        walk(2, 2);
    EXPECT_NEAR(y(), -home / 3 - 3.5f, 1e-3);
}

TEST_F(KivFollowPetScreensTest, TurningThePetRunsRoundFacingBackAndEndsAtTheNewPlace) {
    // Ten frames are fewer than the thirty after which the pet starts to trail, so the turn begins
    // from its home position.
    for (int frame = 0; frame < 10; ++frame)
        walk(2);
    face(-1);
    // The turn starts in the pet's update, which compares the hero's facing with the side it had.
    // The new side is set at once, long before the pet gets there.
    walk(-2);
    EXPECT_TRUE(pet->isTurning());
    EXPECT_EQ(pet->getSide(), 1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1) << "facing the way it came while it runs round";
    const float start = x();
    walk(-2);
    // Running round takes 6 a frame, faster than the 2.3 of trailing.
    EXPECT_FLOAT_EQ(x(), start - 6);
    for (int frame = 0; frame < 200 && pet->isTurning(); ++frame)
        walk(-2);
    EXPECT_FALSE(pet->isTurning());
    // The home position belongs to the current side, so on the left its x is negative, and the
    // next line compares with the new place and not the old one.
    EXPECT_LT(x(), 0);
    EXPECT_FLOAT_EQ(x(), pet->getHomePosition().x) << "the place on the other side";
    EXPECT_FLOAT_EQ(node->getScaleX(), -1);
}

TEST_F(KivFollowPetScreensTest, AfterAStopThePetIdlesOnlyOnceBackAtItsPlace) {
    // Sixty frames to the right and down carry the pet away from home on both axes. The two
    // assertions below make sure there is a way back to watch.
    for (int frame = 0; frame < 60; ++frame)
        walk(2, -1);
    ASSERT_GT(x(), pet->getHomePosition().x);
    ASSERT_GT(y(), pet->getHomePosition().y);
    int frames = 0;
    // isRunning() stays true after the hero stops and until the pet is home, so the run animation
    // has to last for the whole way. The frame cap ends the loop should the pet never arrive.
    while (pet->isRunning() && frames < 300) {
        ASSERT_EQ(pet->getAnimationName(), "run") << "still on its way at frame " << frames;
        pet->updateFollowPet(false);
        ++frames;
    }
    EXPECT_FALSE(pet->isRunning());
    EXPECT_EQ(pet->getAnimationName(), "idle");
    // The comparison is exact: the last step has to land on the home position, not merely near it.
    EXPECT_EQ(node->getPosition(), pet->getHomePosition());
}

TEST_F(KivFollowPetScreensTest, TheRingOpensFromThePetAndShowsWhatIsLocked) {
    KivFollowPetIconsLayer* ring = game->getFollowPetIconsLayer();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getParent(), game);
    EXPECT_EQ(ring->getZOrder(), 4);
    EXPECT_FALSE(ring->isVisible());

    // The handlers are called directly with a null sender, in place of a real touch.
    pet->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(pet->getAnimationName(), "idle2");
    auto* select = dynamic_cast<ox::ControlButton*>(node->getChildByName("follow_pet_btn"));
    ASSERT_NE(select, nullptr);
    // The select button goes in two steps: the tap disables it at once, and the pet's next update
    // hides it.
    EXPECT_FALSE(select->isEnabled());
    pet->updateFollowPet(false);
    EXPECT_FALSE(select->isVisible()) << "no second tap while the ring is up";
    // The map zooms in over time, so its scale is read after 0.3 seconds. Closing the ring zooms
    // it back to 1 in the same way.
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
    // A frame runs before the look at the log and the running scene, to give a pushed scene the
    // time to show.
    frames(1);
    EXPECT_TRUE(ox::EventLog::texts("hero").empty()) << "locked entries do nothing";
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), game->getParent()) << "no lucky bag pushed";

    // Once a big map opens the hang-pet entry opens the list.
    StoryManager::getInstance()->setStoryIdDirectly(4010103);
    // The story jump is followed by updateUi(), which sets the locks again from the new story
    // state.
    ring->updateUi();
    EXPECT_FALSE(ring->getLock(Entry::kHangPet)->isVisible());
    EXPECT_FALSE(ring->getLock(Entry::kLuckyBag)->isVisible());
    ring->onHangPet(nullptr, ox::ControlEvent::TouchUpInside);
    ring->onExchange(nullptr, ox::ControlEvent::TouchUpInside);
    // Both popups are open at once as children of the game scene, one z order above the ring's 4.
    KivFollowHangPetLayer* list = child<KivFollowHangPetLayer>();
    KivFollowPetExChangeLayer* chooser = child<KivFollowPetExChangeLayer>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(list->getZOrder(), 5);
    EXPECT_EQ(chooser->getZOrder(), 5);
    EXPECT_TRUE(ring->isVisible()) << "the buttons leave the ring up";
    list->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    chooser->onClose(nullptr, ox::ControlEvent::TouchUpInside);

    ring->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(ring->isVisible());
    // Closing the ring gives back the select button that opening it had disabled.
    EXPECT_TRUE(select->isEnabled());
    seconds(0.3f);
    EXPECT_FLOAT_EQ(WorldLayer::getInstance()->getCurrentMap()->getScale(), 1.0f);
}

TEST_F(KivFollowPetScreensTest, TheHangPetListShowsEveryBigMapAndSendsTheHeroToAnOpenOne) {
    StoryManager::getInstance()->setStoryIdDirectly(4010103);
    HangPetManager::getInstance()->prepareHangPet(2001, 1);
    // The ring is shown first, so that its hiding at the end of the test proves something.
    game->getFollowPetIconsLayer()->setLayerVisible(true);
    // The list takes itself off the scene later on. This reference keeps it alive so that its
    // parent can still be read.
    ox::RefPtr<KivFollowHangPetLayer> list(KivFollowHangPetLayer::layer());
    ASSERT_NE(list, nullptr);
    game->addChild(list.get(), 5);
    ASSERT_EQ(list->getLevelIds().size(), 8u);
    auto row = [&](int levelId) {
        // A missing row gives null through the cast as well, and the caller's assertion reports
        // it.
        return dynamic_cast<KivFollowHangPetItemLayer*>(
            findNode(list.get(), "follow_hang_pet_row_" + std::to_string(levelId)));
    };
    // The first big map is open: its one hang-pet spot, Elder Moss, is free (a pet chosen, not hanging).
    KivFollowHangPetItemLayer* first = row(10001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getNpcIds(), (std::vector<unsigned>{2001}));
    EXPECT_TRUE(findNode(first, "title")->isVisible());
    EXPECT_FALSE(findNode(first, "lock_node")->isVisible());
    ox::Node* spot = findNode(first, "first_node");
    ASSERT_NE(spot, nullptr);
    // A spot's child with tag 1 holds its states: tag 2 below it is the free mark and tag 0 the
    // countdown, whose own child with tag 0 is the time label.
    EXPECT_TRUE(spot->getChildByTag(1)->getChildByTag(2)->isVisible()) << "free";
    EXPECT_FALSE(findNode(first, "second_node")->isVisible()) << "the map has one spot";
    // The third is closed: grey title, the lock, no spots and no way there.
    KivFollowHangPetItemLayer* third = row(10003);
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(findNode(third, "title")->isVisible());
    EXPECT_TRUE(findNode(third, "title_gray")->isVisible());
    EXPECT_TRUE(findNode(third, "lock_node")->isVisible());
    EXPECT_FALSE(findNode(third, "go_node")->isVisible());

    // Hanging, the spot counts down; the row looks again every half second.
    User::getInstance()->setTestInternetTime(1700000000);
    HangPetManager::getInstance()->addHangPet(2001, 1);
    seconds(0.6f);
    ox::Node* countdown = spot->getChildByTag(1)->getChildByTag(0);
    EXPECT_TRUE(countdown->isVisible());
    EXPECT_FALSE(spot->getChildByTag(1)->getChildByTag(2)->isVisible());
    EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(countdown->getChildByTag(0))->getString(), Helper::timeFormat(1800));

    first->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    // The target map is set and the ring hidden at once, while the list's removal is looked at a
    // frame later.
    EXPECT_EQ(WorldLayer::getInstance()->getTargetMapId(), 1000101u);
    EXPECT_FALSE(game->getFollowPetIconsLayer()->isVisible());
    frames(1);
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_FALSE(FollowPetManager::getInstance()->isFirstShowHangPetHint()) << "closing the list ends the hint";
}

TEST_F(KivFollowPetScreensTest, TheChooserPreviewsBuysAndChoosesAPet) {
    ox::RefPtr<KivFollowPetExChangeLayer> chooser(KivFollowPetExChangeLayer::layer());
    ASSERT_NE(chooser, nullptr);
    game->addChild(chooser.get(), 5);
    frames(1);
    const auto& items = chooser->getItems();
    ASSERT_EQ(items.size(), 3u);
    // Both fame pets of a new game follow; the last of them is the one previewed.
    ASSERT_NE(chooser->getSelectedPet(), nullptr);
    // The hero walks with 3001, the first pet, yet the chooser previews 3201, the last of those
    // that follow.
    EXPECT_EQ(chooser->getSelectedPet()->getFollowPetId(), 3201u);
    EXPECT_TRUE(items[0].following->isVisible());
    EXPECT_TRUE(items[1].following->isVisible());
    EXPECT_FALSE(items[2].following->isVisible());
    EXPECT_TRUE(items[2].locked->isVisible()) << "the diamond pet";
    EXPECT_FALSE(findNode(chooser.get(), "follow_pet_follow_btn")->isVisible()) << "it follows already";
    // The list scrolls to the previewed pet over time. The row nearest the marker is also drawn
    // larger than its neighbour.
    seconds(0.5f);
    EXPECT_EQ(chooser->nearestItem(), 1) << "scrolled to the marker";
    EXPECT_GT(items[1].frame->getScale(), items[0].frame->getScale());

    // A tap on the diamond pet's row previews it: its price and the buy group.
    auto tap = [&](ox::Node* at) {
        // A node's position is in its parent's coordinates, so the parent has to convert it to the
        // world point a touch carries.
        ox::RefPtr<ox::Touch> touch(ox::Touch::create(0, at->getParent()->convertToWorldSpace(at->getPosition())));
        // A failed assertion leaves just this lambda, not the test. The expectation on the
        // previewed pet after the tap then fails too.
        ASSERT_TRUE(chooser->onTouchBegan(touch.get()));
        chooser->onTouchEnded(touch.get());
    };
    tap(items[2].frame);
    EXPECT_EQ(chooser->getSelectedPet()->getFollowPetId(), 3202u);
    EXPECT_TRUE(findNode(chooser.get(), "buy_node")->isVisible());
    EXPECT_TRUE(findNode(chooser.get(), "lock_node")->isVisible());
    EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(findNode(chooser.get(), "diamond"))->getString(), "300");

    // 300 diamonds with fewer: the quick buy, the question stays; with enough: bought.
    BItemBox* items0 = BItemBox::getInstance();
    // Buying first asks: the press adds a message box to the chooser, and the price is paid when
    // the box is confirmed.
    chooser->onBuy(nullptr, ox::ControlEvent::TouchUpInside);
    KivMessageBoxLayer* box = nullptr;
    for (ox::Node* c : chooser->getChildren())
        box = box ? box : dynamic_cast<KivMessageBoxLayer*>(c);
    ASSERT_NE(box, nullptr);
    const int diamonds = items0->getDiamond();
    // Guards the first confirmation, which has to fall short of the price.
    ASSERT_LT(diamonds, 300);
    chooser->onMessageBoxOkBtn(box);
    bool offered = false;
    for (const std::string& line : ox::EventLog::texts("shop"))
        offered = offered || line.find("diamond quick buy " + std::to_string(300 - diamonds)) == 0;
    EXPECT_TRUE(offered);
    EXPECT_EQ(box->getParent(), chooser.get()) << "the question stays";
    items0->addDiamond(300, ADD_DIAMOND_DEBUG);
    // The same box is confirmed a second time, which works because the first attempt left it up.
    chooser->onMessageBoxOkBtn(box);
    // The 300 added are the 300 paid, so the balance is back where it was.
    EXPECT_EQ(items0->getDiamond(), diamonds);
    EXPECT_TRUE(chooser->getSelectedPet()->hasBuyed());
    EXPECT_FALSE(items[2].locked->isVisible());
    EXPECT_TRUE(findNode(chooser.get(), "follow_pet_follow_btn")->isVisible());

    // Chosen: the only following mark, the hero's pet changes, and its gift switch shows (off).
    chooser->onFollow(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(items[0].following->isVisible());
    EXPECT_FALSE(items[1].following->isVisible());
    EXPECT_TRUE(items[2].following->isVisible());
    EXPECT_EQ(pet->getFollowPet()->getFollowPetId(), 3202u);
    EXPECT_TRUE(findNode(chooser.get(), "follow_node")->isVisible());
    EXPECT_TRUE(findNode(chooser.get(), "follow_pet_turn_off_btn")->isVisible());
    // The switch shows the button named for its current state: the off button while the flag is
    // false, the on button once onTurnOn has set it.
    EXPECT_FALSE(FollowPetManager::getInstance()->isFollowPetMissEnemy());
    chooser->onTurnOn(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(FollowPetManager::getInstance()->isFollowPetMissEnemy());
    EXPECT_TRUE(findNode(chooser.get(), "follow_pet_turn_on_btn")->isVisible());
    EXPECT_FALSE(findNode(chooser.get(), "follow_pet_turn_off_btn")->isVisible());
}

}  // namespace
