/*
 * Checks how the hero picks a spot beside a target, walks there and acts on arrival, and which
 * figure it shows. The fixture draws a small map with two chests and one character, puts a hero on
 * it and steps the frames by hand. The walking tests set a target through collectItem or
 * talkToNpc, play enough frames for the walk, then read the target, the tint, the facing and the
 * bar, popup or script that arrival started.
 */
#include "Hero.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectableItem.h"
#include "Npc.h"
#include "Walk.h"
#include "armature/Armature.h"
#include "cutscenes/Cutscenes.h"
#include "kiv/KivCollectionLayer.h"
#include "kiv/KivCollectionUnlockLayer.h"
#include "game/WorldTestSupport.h"

namespace {

using worldtest::centre;
// Rows count down from the top while points count up from the bottom, so centre needs the height:
// tile (10, 5) lies at x = 10 * 32 + 16 = 336 and y = (10 - 1 - 5) * 32 + 16 = 144.
constexpr int kWidth = 20, kHeight = 10;

// Blocks the tiles on a 20 x 10 map with a chest (collectable 11) at (10, 5), the locked chest 12 at (14, 8)
// and the elder 7 at (4, 2).
std::string mapBlocking(const std::vector<ox::Vec2>& blocked) {
    // One cell per tile, row by row from the top: tile (13, 5) is cell 5 * 20 + 13 = 113. The
    // tiles passed in must lie on the map, as the index is used as it comes.
    std::vector<uint32_t> blocks(size_t(kWidth * kHeight), 0);
    for (const ox::Vec2& tile : blocked)
        blocks[size_t(int(tile.y) * kWidth + int(tile.x))] = 1;
    const ox::Vec2 chest = centre(10, 5, kHeight), locked = centre(14, 8, kHeight),
                   elder = centre(4, 2, kHeight);
    return maptest::mapXml(kWidth, kHeight, {{"level", "101"}}, {{"blocks", blocks, {}}},
                           {{"spawn", "0", 16, 16, {}},
                            {"collection", "11", chest.x, chest.y, {}},
                            {"collection", "12", locked.x, locked.y, {}},
                            {"npc", "7", elder.x, elder.y, {}}});
}

class HeroTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        worldtest::WorldFixture::SetUp();
        StoryManager::createInstance();
    }
    void TearDown() override {
        StoryManager::deleteInstance();
        worldtest::WorldFixture::TearDown();
    }

    // Shows map 2001 with these tiles blocked and puts a hero on the given tile. The map stays in
    // m_map for the test; the result is null when it can't be shown, so callers assert on it
    // first.
    Hero* heroOn(const std::vector<ox::Vec2>& blocked, int column, int row) {
        writeMap(2001, mapBlocking(blocked));
        m_map = showMap(2001);
        if (!m_map)
            return nullptr;
        Hero* hero = Hero::create(0, 1);
        hero->setPosition(centre(column, row, kHeight));
        m_map->getDynamicLayer()->addChild(hero);
        return hero;
    }

    // Frames with the hero's own update, as the world layer runs it.
    void play(Hero* hero, int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            hero->update();
        }
    }

    MapLayer* m_map = nullptr;
};

TEST_F(HeroTest, TheSpotBesideATargetTriesItsShiftsThenTheOtherSideThenTheTargetItself) {
    // A target at (336, 144) of half width 20: the hero's own half width 30 and 32 points more beside it.
    const ox::Vec2 target = centre(10, 5, kHeight);
    const ox::Vec2 right(target.x + 20 + 30 + 32, target.y);  // tile (13, 5)
    const ox::Vec2 left(target.x - 20 - 30 - 32, target.y);   // tile (7, 5)
    // The tiles of the spots in the order they are tried: x = 418 falls in column 13, and a
    // 64-point shift is two tiles. The left list mirrors the right one, so further out is column 5
    // there. Down in points is a higher row, hence row 7 before row 3.
    const std::vector<ox::Vec2> rightSpots = {{13, 5}, {15, 5}, {11, 5}, {13, 7}, {13, 3}};
    const std::vector<ox::Vec2> leftSpots = {{7, 5}, {5, 5}, {9, 5}, {7, 7}, {7, 3}};
    struct Case {
        const char* name;
        // How many spots are blocked from the front of each list: 3 on the right closes (13, 5),
        // (15, 5) and (11, 5), so the spot 64 points down is the next choice.
        size_t rightBlocked;
        size_t leftBlocked;
        ox::Vec2 spot;
    };
    const Case cases[] = {
        {"the first spot", 0, 0, right},
        {"64 points further out", 1, 0, right + ox::Vec2(64, 0)},
        {"64 points back in", 2, 0, right + ox::Vec2(-64, 0)},
        {"64 points down", 3, 0, right + ox::Vec2(0, -64)},
        {"64 points up", 4, 0, right + ox::Vec2(0, 64)},
        {"the other side", 5, 0, left},
        {"the other side's shift", 5, 1, left + ox::Vec2(-64, 0)},
        {"the target itself", 5, 5, target},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ox::Vec2> blocked(rightSpots.begin(), rightSpots.begin() + long(c.rightBlocked));
        blocked.insert(blocked.end(), leftSpots.begin(), leftSpots.begin() + long(c.leftBlocked));
        Hero* hero = heroOn(blocked, 1, 1);
        ASSERT_NE(hero, nullptr);
        // The hero waits at (1, 1), left of the target, and the right side is still tried first:
        // here the method sets the side, not the hero's position.
        EXPECT_EQ(hero->getNearPositionRight(target, 20, true), c.spot);
        ox::Director::purgeDirector();
    }
}

TEST_F(HeroTest, ATappedCollectableIsApproachedFromTheHerosSideAndTintedUntilDropped) {
    Hero* hero = heroOn({}, 18, 5);
    ASSERT_NE(hero, nullptr);
    CollectableItem* chest = m_map->getCollectableItem(11);
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(hero->collectItem(chest));
    EXPECT_EQ(hero->getCollectableTarget(), chest);
    EXPECT_EQ(chest->getArmature()->getColor(), ox::Color3B(128, 128, 128));
    // The chest's box is 64 wide (its 40-point armature is widened): the spot is 32 + 30 + 32 to its right.
    const ox::Vec2 spot = m_map->tileCoordForPosition(chest->getPosition() + ox::Vec2(94, 0));
    EXPECT_EQ(hero->getWalk()->getPath().back(), spot);

    // A walk to a tile with clearing drops the target and gives the chest its colour back.
    ASSERT_TRUE(hero->walkTo({18, 8}, true));
    EXPECT_EQ(hero->getCollectableTarget(), nullptr);
    EXPECT_EQ(chest->getArmature()->getColor(), ox::Color3B::white());

    // An item the map no longer holds is refused.
    m_map->removeCollectableItem(chest);
    EXPECT_FALSE(hero->collectItem(chest));
    EXPECT_EQ(hero->getCollectableTarget(), nullptr);
}

TEST_F(HeroTest, OnArrivalACollectableIsCollectedOrAsksForItsUnlockItemUntilAnswered) {
    writeLayout("collection.kivi", "<node class=\"KivCollectionLayer\"/>");
    writeLayout("collection_unlock.kivi", "<node class=\"KivCollectionUnlockLayer\"/>");
    // Column 6 is left of the chest, so the hero stops on that side, near x = 336 - 94 = 242 in
    // column 7, and has to turn right to face it.
    Hero* hero = heroOn({}, 6, 5);
    ASSERT_NE(hero, nullptr);
    KivCollectionLayer* bar = KivCollectionLayer::layer();
    KivCollectionUnlockLayer* popup = KivCollectionUnlockLayer::layer();
    ASSERT_TRUE(bar && popup);
    ox::Director::getInstance()->getRunningScene()->addChild(bar);
    ox::Director::getInstance()->getRunningScene()->addChild(popup);
    CollectableItem* chest = m_map->getCollectableItem(11);
    ASSERT_TRUE(hero->collectItem(chest));
    play(hero, 60);
    EXPECT_EQ(hero->getCollectableTarget(), nullptr);
    EXPECT_TRUE(bar->isVisible()) << "the collecting bar runs";
    EXPECT_EQ(bar->getCollectingItem(), chest);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(hero->getArmature()->getAnimation()->getCurrentMovementID(), "squat");
    EXPECT_EQ(hero->getAnimationNodeScaleX(), -1) << "facing the chest to its right";

    // The locked chest keeps the target while the unlock popup is asked for.
    CollectableItem* locked = m_map->getCollectableItem(12);
    ASSERT_TRUE(hero->collectItem(locked));
    play(hero, 120);
    EXPECT_EQ(hero->getCollectableTarget(), locked);
    EXPECT_TRUE(popup->isVisible()) << "the unlock popup asks for the item";
    EXPECT_EQ(popup->getUnlockItemId(), 30001u);
    EXPECT_EQ(popup->getUnlockItemCount(), 2);
    // While the popup waits the target stays set, so the test ends the wait itself, which also
    // gives the chest its colour back.
    hero->stopCollection();
    EXPECT_EQ(hero->getCollectableTarget(), nullptr);
    EXPECT_EQ(locked->getArmature()->getColor(), ox::Color3B::white());
}

TEST_F(HeroTest, ReachingACharacterPlaysItsScriptForTheStoryStep) {
    // The 7 in the file name is the elder's id, while the id checked below matches the attribute
    // inside the file. The delay item keeps the script running while the test looks.
    gametest::writeText(
        packagePath("cutscenes/cutscenes_100_7.xml"),
        "<cutscenes id=\"1\"><item><Type>CutscenesDelay</Type><Time>5</Time></item></cutscenes>");
    // The hero is never handed this object, yet its arrival starts the script on it, so it has to
    // exist before the walk ends.
    Cutscenes cutscenes;
    Hero* hero = heroOn({}, 9, 2);
    ASSERT_NE(hero, nullptr);
    Npc* elder = m_map->getNpc(7);
    ASSERT_NE(elder, nullptr);
    elder->setStoryHint(true);
    ASSERT_TRUE(hero->talkToNpc(elder));
    EXPECT_EQ(elder->getArmature()->getColor(), ox::Color3B(128, 128, 128));
    play(hero, 90);
    EXPECT_EQ(hero->getNpcTarget(), nullptr);
    EXPECT_TRUE(cutscenes.isRunning());
    EXPECT_EQ(cutscenes.getId(), 1);
    EXPECT_EQ(elder->getArmature()->getColor(), ox::Color3B::white());
    EXPECT_FALSE(elder->isStoryHintShown());
    // The hero stands right of the elder: it faces left, the elder turns right to it.
    EXPECT_GT(hero->getPositionX(), elder->getPositionX());
    // A scale of 1 faces left and -1 faces right, so two figures looking at each other have
    // opposite signs.
    EXPECT_EQ(hero->getAnimationNodeScaleX(), 1);
    EXPECT_EQ(elder->getAnimationNodeScaleX(), -1);
}

TEST_F(HeroTest, TheLevelsOwnFigureShowsInCutscenesAndThePlayersOtherwise) {
    writeMap(2001, mapBlocking({}));
    m_map = showMap(2001);
    ASSERT_NE(m_map, nullptr);
    // Created with figure 4001, the hero shows it at once. The first update outside a cutscene
    // swaps in the player's 101, and setDefaultHeroId brings 4001 back without a further update.
    Hero* hero = Hero::create(4001, 1);
    hero->setPosition(centre(3, 3, kHeight));
    m_map->getDynamicLayer()->addChild(hero);
    ASSERT_NE(hero->getArmature(), nullptr);
    EXPECT_EQ(hero->getArmature()->getName(), "mossling");
    hero->update();
    EXPECT_EQ(hero->getCurrentShownHeroId(), 101u);
    EXPECT_EQ(hero->getArmature()->getName(), "hero");
    hero->setDefaultHeroId();
    EXPECT_EQ(hero->getCurrentShownHeroId(), 4001u);
    EXPECT_EQ(hero->getArmature()->getName(), "mossling");
    // Its z-order follows the row it stands on.
    hero->setPosition(centre(3, 7, kHeight));
    hero->update();
    EXPECT_EQ(hero->getZOrder(), 7);
}

}  // namespace
