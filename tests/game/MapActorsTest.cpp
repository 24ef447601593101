// The map's other roles and its objects: monsters wandering about their home, characters patrolling, the
// collectables' hit boxes and used treasure boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectableItem.h"
#include "Db3Reader.h"
#include "Monster.h"
#include "Npc.h"
#include "TreasureBoxManager.h"
#include "armature/Armature.h"
#include "game/WorldTestSupport.h"
#include "save/SaveFile.h"

namespace {

using worldtest::centre;

// Tiles along each side of the square test map. The same value goes to centre(), so that tile
// coordinates are converted for a map of this height.
constexpr int kSide = 20;

class MapActorsTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        worldtest::WorldFixture::SetUp();
        // The save file is created before the treasure box manager and deleted after it; TearDown
        // purges the director ahead of both.
        SaveFile::createInstance(0);
        TreasureBoxManager::createInstance();
        // A monster at (10, 10); the elder at (3, 3) patrolling to spawn 2 at (8, 3).
        writeMap(2001, maptest::mapXml(kSide, kSide, {{"level", "101"}}, {},
                                       {{"spawn", "0", centre(1, 1, kSide).x, centre(1, 1, kSide).y, {}},
                                        {"spawn", "2", centre(8, 3, kSide).x, centre(8, 3, kSide).y, {}},
                                        {"monster", "1", centre(10, 10, kSide).x, centre(10, 10, kSide).y, {}},
                                        {"npc", "7", centre(3, 3, kSide).x, centre(3, 3, kSide).y,
                                         {{"patrol_point", "2"}}}}));
    }
    void TearDown() override {
        ox::Director::purgeDirector();
        TreasureBoxManager::deleteInstance();
        SaveFile::deleteInstance();
        worldtest::WorldFixture::TearDown();
    }
};

TEST_F(MapActorsTest, WanderTargetsStayWithin64PointsOfTheMonstersHome) {
    MapLayer* map = showMap(2001);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getMonsters().size(), 1u);
    Monster* monster = map->getMonsters().front();
    const ox::Vec2 home = centre(10, 10, kSide);
    EXPECT_EQ(monster->getOriginalPosition(), home);
    EXPECT_GE(monster->getWanderInterval(), 3.0f);
    EXPECT_LT(monster->getWanderInterval(), 5.0f);
    // Walks are counted at the change from standing to walking, so a walk lasting many frames
    // counts once.
    int walks = 0;
    bool wasWalking = false;
    float farthest = 0;
    // Two minutes of wandering, whatever walks came before: never farther than 64 points from home.
    for (int frame = 0; frame < 120 * 60; ++frame) {
        frames(1);
        farthest = std::max(farthest, monster->getPosition().distance(home));
        if (monster->isWalking() && !wasWalking)
            ++walks;
        wasWalking = monster->isWalking();
    }
    // Even at the longest interval of 5 s, two minutes hold 24 intervals. Requiring 15 leaves room
    // for the time spent walking.
    EXPECT_GE(walks, 15) << "a walk every 3 to 5 s";
    EXPECT_LE(farthest, 64.01f);
    // A monster that stood still would satisfy the distance limit too, so some movement is
    // required as well.
    EXPECT_GT(farthest, 0.0f);
}

TEST_F(MapActorsTest, APatrollingCharacterRestsFiveSecondsAtEachEnd) {
    MapLayer* map = showMap(2001);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getNpcs().size(), 1u);
    Npc* elder = map->getNpcs().front();
    const ox::Vec2 home = centre(3, 3, kSide);
    const ox::Vec2 end = centre(8, 3, kSide);
    // The frames at which it sets off, and where it stood then.
    std::vector<int> starts;
    std::vector<ox::Vec2> from;
    bool wasWalking = false;
    // Zero stands for the start of the observation, so the first rest is measured from there and
    // later ones from the frame in which the character stopped.
    int arrived = 0;
    std::vector<int> rests;
    // Stops at the third departure. The cap of 2400 frames, 40 s at 60 frames per second, ends the
    // loop if the character never sets off, and the size check below then fails.
    for (int frame = 1; frame <= 40 * 60 && starts.size() < 3; ++frame) {
        frames(1);
        if (elder->isWalking() && !wasWalking) {
            starts.push_back(frame);
            from.push_back(elder->getPosition());
            rests.push_back(frame - arrived);
        }
        if (!elder->isWalking() && wasWalking)
            arrived = frame;
        wasWalking = elder->isWalking();
    }
    ASSERT_EQ(starts.size(), 3u);
    // From home to the spawn point, back home, out again; each time after 5 s standing.
    EXPECT_LT(from[0].distance(home), 1.0f);
    EXPECT_LT(from[1].distance(end), 1.0f);
    EXPECT_LT(from[2].distance(home), 1.0f);
    for (int rest : rests) {
        // Five seconds are 300 frames. The accepted range of 299 to 302 allows for the frame in
        // which stopping or starting is noticed.
        EXPECT_GE(rest, 5 * 60 - 1);
        EXPECT_LE(rest, 5 * 60 + 2);
    }
}

TEST_F(MapActorsTest, CollectableBoxesAreAtLeast64PointsAndAUsedTreasureBoxCannotBeHit) {
    // 13: a treasure box with the chest; 14: a sprite treasure box.
    gametest::makeDbRows(packagePath("data.db"),
                         "INSERT INTO collection (id, level_id, treasure_box, armature_normal, armature_opened,"
                         " sprite_normal) VALUES (13, 101, 1, 'chest.closed', 'chest.open', ''),"
                         " (14, 101, 1, '', '', 'program/disable.png');");
    Db3Reader::resetCopiedFlag();
    // The rows for 13 and 14 were inserted just now, so the collection table is read afresh; an
    // instance loaded earlier would not hold them.
    CollectionDb::deleteInstance();
    CollectionDb::createInstance();
    std::filesystem::create_directories(packagePath("program"));
    // Item 14 is drawn from a sprite, so its image has to exist in the package before the item is
    // created.
    std::filesystem::copy_file(ORVIX_SOURCE_DIR "/content/program/disable.png", packagePath("program/disable.png"));
    runScene();

    struct Case {
        float ratio;
        float side;  // of the hit box around the 40 x 40 chest
    };
    // The minimum size scales with the ratio. At 1 the 40-point chest is raised to 64; at 0.5 the
    // chest would be 20 points and its box is 64 * 0.5 = 32.
    for (const Case& c : {Case{1, 64}, Case{0.5f, 32}}) {
        SCOPED_TRACE(c.ratio);
        ox::RefPtr<CollectableItem> chest(CollectableItem::create(11, c.ratio));
        ASSERT_NE(chest, nullptr);
        chest->setPosition(ox::Vec2(200, 200));
        const ox::Rect box = chest->getBoundingBoxRect();
        EXPECT_FLOAT_EQ(box.size.width, c.side);
        EXPECT_FLOAT_EQ(box.size.height, c.side);
        // One point in from the far corner lies outside the chest's own picture but inside the
        // enlarged box.
        EXPECT_TRUE(chest->hitTest(box.origin + ox::Vec2(c.side - 1, c.side - 1)));
    }

    // Both boxes are marked as used before the items are created, so the items have to take the
    // used state on creation.
    TreasureBoxManager::getInstance()->addUsedTreasureBox(13);
    TreasureBoxManager::getInstance()->addUsedTreasureBox(14);
    ox::RefPtr<CollectableItem> opened(CollectableItem::create(13, 1));
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->getArmature(), nullptr);
    // The movement name is the part after the dot in the armature_opened value, 'chest.open'.
    EXPECT_EQ(opened->getArmature()->getAnimation()->getCurrentMovementID(), "open");
    EXPECT_FALSE(opened->hitTest(opened->getPosition()));
    ox::RefPtr<CollectableItem> sprite(CollectableItem::create(14, 1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->hitTest(sprite->getPosition()));
    EXPECT_EQ(sprite->getBoundingBoxRect().size.width, 0) << "a used sprite box shows nothing";
}

}  // namespace
