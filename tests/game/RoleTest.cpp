/*
 * Tests how heroes, monsters and NPCs walk, sound, mark the ground, animate and take hits on a
 * small map. SetUp() shows a fresh map for each test; place() then puts a figure on a tile, an
 * order such as walkTo() starts it, and steps() or frames() moves time on until the result can be
 * checked. A check right after an order, with no frames between, sees the state the order itself
 * set up. Positions are given as tiles and compared as tile centres in points.
 */
#include "Role.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Hero.h"
#include "Monster.h"
#include "Npc.h"
#include "Walk.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/TrackEntry.h"
#include "game/WorldTestSupport.h"

namespace {

using worldtest::centre;
constexpr int kHeight = 8;
constexpr uint32_t kBlocked = 1;  // a tile without properties
constexpr uint32_t kGrass = 2;

// A 12 x 8 map; the "blocks" layer blocks (9, 0) to (9, 7) and marks (2, 5) to (6, 5) as grass.
std::string fieldMap() {
    // Tiles are stored row by row, 12 to a row, so (2, 5) is index 5 * 12 + 2 = 62.
    std::vector<uint32_t> blocks(12 * kHeight, 0);
    // The wall covers the full height, which cuts columns 10 and 11 off from the rest; the
    // unreachable-target test relies on that.
    for (int row = 0; row < kHeight; ++row)
        blocks[size_t(row * 12 + 9)] = kBlocked;
    for (int column = 2; column <= 6; ++column)
        blocks[size_t(5 * 12 + column)] = kGrass;
    return maptest::mapXml(12, kHeight, {}, {{"blocks", blocks, {}}},
                           {{"spawn", "0", centre(1, 1, kHeight).x, centre(1, 1, kHeight).y, {}}});
}

// One step of a walk as the walker started it: its duration and the holder's facing.
struct Step {
    float seconds;
    float facing;
};

class RoleTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        worldtest::WorldFixture::SetUp();
        writeMap(2001, fieldMap());
        m_map = showMap(2001);
        ASSERT_NE(m_map, nullptr);
    }

    // Returns the figure as its own type, so callers can go on with Hero or Npc methods without a
    // cast.
    template <class R>
    R* place(R* role, int column, int row) {
        role->setPosition(centre(column, row, kHeight));
        m_map->getDynamicLayer()->addChild(role);
        return role;
    }

    // Runs frames until the role stands, noting each step's move when it starts.
    std::vector<Step> steps(Role* role) {
        std::vector<Step> out;
        ox::Action* last = nullptr;
        // The limit of 600 frames ends the loop even if a walk never does.
        for (int frame = 0; frame < 600 && role->isWalking(); ++frame) {
            ox::Action* move = role->getActionByTag(Walk::kMoveActionTag);
            // Each step runs as a new action under the same tag, so a changed pointer marks a new
            // step. Facing is read at that moment because the next step may turn the figure.
            if (move && move != last) {
                out.push_back({static_cast<ox::FiniteTimeAction*>(move)->getDuration(),
                               role->getAnimationNodeScaleX()});
                last = move;
            }
            frames(1);
        }
        return out;
    }

    size_t walkSounds() const {
        size_t n = 0;
        for (const std::string& text : events("sound"))
            n += text.rfind("play sound/step_grass.mp3", 0) == 0;
        return n;
    }

    MapLayer* m_map = nullptr;
};

TEST_F(RoleTest, WalkingRunningAndMonstersTakeTheirTimePerPointAndFaceEachStep) {
    struct Case {
        const char* name;
        bool monster;
        bool run;
        float secondsPerPoint;
    };
    // A tile is 32 points, so per tile a walking hero takes 0.128 s, a running one 0.064 s, a
    // walking monster 0.256 s and a running one 0.128 s.
    const Case cases[] = {
        {"the hero walks", false, false, 0.004f},
        {"the hero runs", false, true, 0.002f},
        {"a monster walks at half speed", true, false, 0.008f},
        {"a monster runs", true, true, 0.004f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role* role = c.monster ? static_cast<Role*>(place(Monster::create(4001, 1), 2, 3))
                               : static_cast<Role*>(place(Hero::create(101, 1), 2, 3));
        // East two tiles, then diagonally up to the right, then back west.
        ASSERT_TRUE(c.run ? role->runTo({4, 3}) : role->walkTo({4, 3}));
        std::vector<Step> east = steps(role);
        ASSERT_TRUE(c.run ? role->runTo({5, 2}) : role->walkTo({5, 2}));
        std::vector<Step> diagonal = steps(role);
        ASSERT_TRUE(c.run ? role->runTo({3, 2}) : role->walkTo({3, 2}));
        std::vector<Step> west = steps(role);

        ASSERT_EQ(east.size(), 2u);
        for (const Step& step : east) {
            EXPECT_FLOAT_EQ(step.seconds, 32 * c.secondsPerPoint);
            EXPECT_EQ(step.facing, -1) << "east: mirrored";
        }
        ASSERT_EQ(diagonal.size(), 1u);
        // A diagonal tile is one step but longer, about 45.25 points: 0.181 s for the walking
        // hero.
        EXPECT_FLOAT_EQ(diagonal[0].seconds, std::sqrt(2.0f) * 32 * c.secondsPerPoint);
        EXPECT_EQ(diagonal[0].facing, -1);
        ASSERT_EQ(west.size(), 2u);
        EXPECT_EQ(west[0].facing, 1) << "west: as drawn";
        EXPECT_EQ(role->getPosition(), centre(3, 2, kHeight));
        // The next case starts on the same map, so this figure leaves it.
        role->removeFromParent();
    }
}

TEST_F(RoleTest, AStraightStepKeepsTheOtherCoordinateAndNearStopsATileShort) {
    Hero* hero = place(Hero::create(101, 1), 2, 4);
    // Starting off centre by (5, 3) shows which coordinate a vertical walk corrects: y ends on the
    // centre, x keeps its 5.
    hero->setPosition(hero->getPosition() + ox::Vec2(5, 3));
    ASSERT_TRUE(hero->walkTo({2, 1}, false));
    steps(hero);
    EXPECT_EQ(hero->getPosition(), ox::Vec2(centre(2, 4, kHeight).x + 5, centre(2, 1, kHeight).y));

    // Next to the target a near walk has nothing left to walk; three tiles away it stops one short.
    EXPECT_TRUE(hero->runNearTo({3, 1}));
    // True from runNearTo() does not mean that a walk has started.
    EXPECT_FALSE(hero->isWalking());
    EXPECT_TRUE(hero->runNearTo({5, 1}));
    EXPECT_EQ(hero->getWalk()->getPath(), (std::vector<ox::Vec2>{{3, 1}, {4, 1}}));
    steps(hero);
    EXPECT_EQ(m_map->tileCoordForPosition(hero->getPosition()), ox::Vec2(4, 1));
}

TEST_F(RoleTest, ARefusedWalkLeavesTheWalkGoingAndAnUnreachableOneEndsItAfterTheStep) {
    Hero* hero = place(Hero::create(101, 1), 1, 3);
    ASSERT_TRUE(hero->walkTo({5, 3}, false));
    // Two frames leave the hero inside its first step, from (1, 3) to (2, 3).
    frames(2);
    const std::vector<ox::Vec2> path = hero->getWalk()->getPath();
    // A blocked target is refused: the walk goes on as it was.
    EXPECT_FALSE(hero->walkTo({9, 3}, false));
    EXPECT_TRUE(hero->isWalking());
    EXPECT_EQ(hero->getWalk()->getPath(), path);
    // Beyond the wall: the search succeeds without a step, and the walk ends with the step under way.
    EXPECT_TRUE(hero->walkTo({11, 3}, false));
    // Unlike the refused order, this one drops the old path to (5, 3), but the step in progress
    // still finishes at (2, 3).
    EXPECT_TRUE(hero->isWalking());
    steps(hero);
    EXPECT_EQ(hero->getPosition(), centre(2, 3, kHeight));
}

TEST_F(RoleTest, AWalkOfASecondOrLessKeepsTheNextOneSilent) {
    Hero* hero = place(Hero::create(101, 1), 2, 5);
    // Two grass tiles: 0.256 s.
    ASSERT_TRUE(hero->walkTo({4, 5}, false));
    EXPECT_TRUE(hero->isPlaySound());
    frames(1);
    EXPECT_EQ(walkSounds(), 1u);
    steps(hero);
    // isPlaySound() goes back to false with the end of the walk. getSoundFlag() stays false until
    // a second after the sound, and the next walk is silent as long as it does.
    EXPECT_FALSE(hero->isPlaySound());
    EXPECT_FALSE(hero->getSoundFlag());
    // At once back: silent.
    ASSERT_TRUE(hero->walkTo({2, 5}, false));
    EXPECT_FALSE(hero->isPlaySound());
    steps(hero);
    EXPECT_EQ(walkSounds(), 1u);
    // A second after the sound the flag is back.
    seconds(1);
    EXPECT_TRUE(hero->getSoundFlag());
    ASSERT_TRUE(hero->walkTo({6, 5}, false));
    frames(1);
    EXPECT_EQ(walkSounds(), 2u);
    steps(hero);
    EXPECT_FALSE(hero->isPlaySound());

    // Only the hero has a walking sound.
    Monster* monster = place(Monster::create(4001, 1), 2, 5);
    ASSERT_TRUE(monster->walkTo({4, 5}));
    EXPECT_FALSE(monster->isPlaySound());
}

TEST_F(RoleTest, StepsOnSpecialGroundLeaveAnEffectForOneAndAHalfSeconds) {
    Hero* hero = place(Hero::create(101, 1), 3, 5);
    auto effects = [this] {
        int n = 0;
        for (ox::Node* child : m_map->getDynamicLayer()->getChildren())
            n += child->getName() == "grass_step";
        return n;
    };
    ASSERT_TRUE(hero->walkTo({3, 3}, false));
    EXPECT_EQ(effects(), 1) << "the first step leaves the grass";
    auto* effect = dynamic_cast<ox::Armature*>(m_map->getDynamicLayer()->getChildByName("grass_step"));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getAnimation()->getCurrentMovementID(), "move");
    // 1.4 s and then 0.2 s more put the two checks on either side of 1.5 s. The walk's second step
    // starts on plain ground, so the count stays at 1.
    seconds(1.4f);
    EXPECT_EQ(effects(), 1);
    seconds(0.2f);
    EXPECT_EQ(effects(), 0);

    // The hero's own ground effect shows the grass while it stands on it.
    hero->setPosition(centre(4, 5, kHeight));
    // The test moves the hero with setPosition() and runs no frame, so it has to update the effect
    // itself.
    hero->updateGroundEffect();
    ASSERT_NE(hero->getGroundEffect(), nullptr);
    EXPECT_EQ(hero->getGroundEffect()->getName(), "grass_step");
    EXPECT_TRUE(hero->getGroundEffect()->isVisible());
    hero->setPosition(centre(4, 3, kHeight));
    hero->updateGroundEffect();
    // Off the grass the node is hidden, not removed.
    EXPECT_FALSE(hero->getGroundEffect()->isVisible());
}

TEST_F(RoleTest, StoppingOnABlockedTileUnblocksIt) {
    Hero* hero = place(Hero::create(101, 1), 9, 4);
    ASSERT_FALSE(m_map->isWalkable({9, 4}));
    hero->stopWalk();
    EXPECT_TRUE(m_map->isWalkable({9, 4}));
    // The block is lifted in the map and in its walk grid alike, but not for the neighbour: (9, 3)
    // stays shut.
    EXPECT_TRUE(m_map->getWalkGrid().isWalkable(9, 4));
    EXPECT_FALSE(m_map->isWalkable({9, 3}));
}

TEST_F(RoleTest, TheCommonAnimationPlayingIsNotRestartedOnlyMirrored) {
    Hero* hero = place(Hero::create(101, 1), 2, 2);
    ox::ArmatureAnimation* animation = hero->getArmature()->getAnimation();
    hero->runAnimation(RoleAnimationRun);
    frames(10);
    const int frame = animation->getCurrentFrameIndex();
    // The frame must be past 0, or a restart could not be told from going on.
    ASSERT_GT(frame, 0);
    hero->runAnimation(RoleAnimationRunMirrored);
    EXPECT_EQ(animation->getCurrentMovementID(), "run");
    EXPECT_EQ(animation->getCurrentFrameIndex(), frame);
    EXPECT_EQ(hero->getAnimationNodeScaleX(), -1);
    hero->runAnimation(RoleAnimationIdle);
    EXPECT_EQ(animation->getCurrentMovementID(), "idle");
    EXPECT_EQ(hero->getAnimationNodeScaleX(), 1);
}

TEST_F(RoleTest, TheHitBoxIsTheRowsBoxAtTheFeetOrTheArmaturesOwn) {
    // The hero's row asks for its own box: half widths 30 and height 60 at size 0.5.
    Hero* hero = place(Hero::create(101, 0.5f), 2, 2);
    const ox::Vec2 feet = hero->getPosition();
    // Half width 30 * 0.5 = 15 on each side of the feet, height 60 * 0.5 = 30 upwards.
    EXPECT_EQ(hero->getBoundingBoxRect(), ox::Rect(feet.x - 15, feet.y, 30, 30));
    EXPECT_TRUE(hero->hitTest(feet + ox::Vec2(14, 29)));
    EXPECT_FALSE(hero->hitTest(feet + ox::Vec2(0, -1)));
    // The elder's row does not: the armature's 64 x 128 box, standing on its feet.
    Npc* elder = place(Npc::create(7, 1), 5, 2);
    const ox::Vec2 at = elder->getPosition();
    EXPECT_EQ(elder->getBoundingBoxRect(), ox::Rect(at.x - 32, at.y, 64, 128));
    // The point lies inside the box, so the miss comes from the clickable setting.
    elder->setClickable(false);
    EXPECT_FALSE(elder->hitTest(at + ox::Vec2(0, 10)));
}

TEST_F(RoleTest, ASkeletonFigureIsHitByTheRowsBoxAndPlaysOnTrackZero) {
    // Both files have to be in the package before Npc::create() builds the figure from them.
    gametest::writeText(
        packagePath("spine/scout.json"),
        "{\"skeleton\": {\"width\": 50, \"height\": 100}, \"bones\": [{\"name\": \"root\"}],"
        " \"animations\": {\"idle\": {}, \"run\": {\"bones\": {\"root\": {\"rotate\": [{\"time\": 0.5}]}}},"
        " \"die\": {}}}");
    gametest::writeText(packagePath("spine/scout.atlas"), "scout.png\n");
    Npc* scout = place(Npc::create(8, 1), 4, 4);
    ASSERT_NE(scout->getSkeleton(), nullptr);
    EXPECT_EQ(scout->getArmature(), nullptr);
    // The row does not ask for its box, but a skeleton has no box of its own.
    const ox::Vec2 feet = scout->getPosition();
    // The skeleton file says 50 x 100; a height of 50 shows that the row's box is used.
    EXPECT_EQ(scout->getBoundingBoxRect(), ox::Rect(feet.x - 25, feet.y, 50, 50));
    scout->runAnimation(RoleAnimationRunMirrored);
    ASSERT_NE(scout->getSkeleton()->getCurrent(0), nullptr);
    EXPECT_EQ(scout->getSkeleton()->getCurrent(0)->getAnimationName(), "run");
    // Running repeats, while "die" below plays once.
    EXPECT_TRUE(scout->getSkeleton()->getCurrent(0)->getLoop());
    EXPECT_EQ(scout->getAnimationNodeScaleX(), -1);
    scout->runAnimation("die");
    EXPECT_FALSE(scout->getSkeleton()->getCurrent(0)->getLoop());
}

}  // namespace
