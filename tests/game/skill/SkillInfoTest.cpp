/*
 * These tests check how skill rows are read from a packaged database, cached, and turned into
 * levels, costs and values by SkillInfo. SetUp packages a small table of its own, and the expected
 * numbers come from the arguments given there. The row caches and the battle's point pool are
 * shared by all SkillInfo objects, so they outlive a test's own objects and TearDown has to reset
 * them. Where a test swaps the package, the order is new package, reader reset, then a cache clear
 * if the new row is to be seen.
 */
#include "skill/SkillInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Db3Reader.h"
#include "game/GameTestSupport.h"
#include "game/RoleTestSupport.h"

namespace {

// In the rows packaged here the third argument of skill() is the max level, the fourth the param1
// of level 1, the fifth the unlock level and the last the point cost. Skill 1001 thus has three
// levels, starts at 40, unlocks at 5 and costs 3.
class SkillInfoTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(roletest::batch(roletest::skillSchema() + roletest::skill(1001, 2, 3, 40, 5, 0, 3) +
                                roletest::skill(6002, 6, 2, 25, 1, 0, 2) + roletest::skill(7001, 13, 1, 20) +
                                roletest::skill(8001, 19, 1, 9) +
                                "UPDATE skill_config SET damageType = 2 WHERE skill_id = 1001;"
                                "UPDATE skill_level_ SET param2 = 4 WHERE id = 1001;"));
    }
    void TearDown() override {
        // The pool is held by pointer and the cooldown test passes a local object, so the pointer
        // must not survive into the next test. The caches go too, or rows of this package would
        // answer for the next one.
        SkillInfo::setBattlePointPool(nullptr);
        SkillDb::clearCaches();
        gametest::PackageFixture::TearDown();
    }
};

struct Pools : SkillInfo::PointPool {
    int blue = 0;
    int yellow = 0;
    int getBluePoint() const override { return blue; }
    int getYellowPoint() const override { return yellow; }
};

TEST_F(SkillInfoTest, ConfigRowsAreReadAndCachedUntilCleared) {
    SkillConfigDbInfo row;
    ASSERT_TRUE(SkillDb::loadSkillDbInfo(1001, row));
    EXPECT_EQ(row.id, 1001u);
    EXPECT_EQ(row.effectType, 2);
    EXPECT_EQ(row.unlockLevel, 5);
    EXPECT_EQ(row.maxLevel, 3);  // "3.0" read as a real number
    EXPECT_STREQ(row.name, "Skill 1001");

    // A changed table is not seen while the row is cached.
    package(roletest::batch(roletest::skillSchema() + roletest::skill(1001, 3, 5)));
    // With the reader reset as well, the old effect type 2 below can come from nowhere but the
    // cache; the 3 after clearCaches() confirms that the new package was in place.
    Db3Reader::resetCopiedFlag();
    ASSERT_TRUE(SkillDb::loadSkillDbInfo(1001, row));
    EXPECT_EQ(row.effectType, 2);
    SkillDb::clearCaches();
    ASSERT_TRUE(SkillDb::loadSkillDbInfo(1001, row));
    EXPECT_EQ(row.effectType, 3);
}

TEST_F(SkillInfoTest, AMissingSkillClearsTheRowReportsFailureAndIsNotCached) {
    SkillConfigDbInfo row;
    ASSERT_TRUE(SkillDb::loadSkillDbInfo(1001, row));
    {
        gametest::LogCapture log;
        // The row still holds skill 1001 from the load above. A failed load must wipe it, or a
        // caller that ignores the result would go on with another skill's data.
        EXPECT_FALSE(SkillDb::loadSkillDbInfo(4242, row));
        EXPECT_TRUE(roletest::anyContains(log.lines(), "4242"));
    }
    EXPECT_EQ(row.id, 0u);
    EXPECT_EQ(row.effectType, 0);
    EXPECT_STREQ(row.name, "");

    // The table gains the row: the earlier miss must not hide it.
    package(roletest::batch(roletest::skillSchema() + roletest::skill(4242, 6, 2)));
    Db3Reader::resetCopiedFlag();
    ASSERT_TRUE(SkillDb::loadSkillDbInfo(4242, row));
    EXPECT_EQ(row.id, 4242u);
    EXPECT_EQ(row.effectType, 6);

    SkillUpgradeDbInfo level;
    // Skill 4242 was packaged with a max level of 2, so level 2 is its last row and level 3 has
    // none. The failed read wipes the level row in the same way as the config row.
    ASSERT_TRUE(SkillDb::loadSkillUpgradeDbInfo(4242, 2, level));
    EXPECT_EQ(level.level, 2);
    EXPECT_FALSE(SkillDb::loadSkillUpgradeDbInfo(4242, 3, level));
    EXPECT_EQ(level.id, 0u);
    EXPECT_EQ(level.level, 0);
}

TEST_F(SkillInfoTest, LevelsStayWithinTheMaxLevel) {
    SkillInfo skill;
    skill.initialize(1001, false);
    EXPECT_EQ(skill.getLevel(), 1);
    EXPECT_EQ(skill.getUpgradeInfo().param1, 40);
    // The packaged param1 grows with the level, 40 x 3 = 120, so it shows whether the level row
    // was exchanged together with the level.
    skill.setLevel(3);
    EXPECT_EQ(skill.getLevel(), 3);
    EXPECT_EQ(skill.getUpgradeInfo().param1, 120);
    skill.setLevel(4);  // above the max: level and row stay
    EXPECT_EQ(skill.getLevel(), 3);
    EXPECT_EQ(skill.getUpgradeInfo().param1, 120);
    EXPECT_EQ(skill.getPower(), 30);

    SkillInfo unknown;
    // An id without a row keeps its id and the auxiliary flag it was given, but stays at level 0,
    // which tells it from a loaded skill at level 1.
    unknown.initialize(5555, true);
    EXPECT_EQ(unknown.getId(), 5555u);
    EXPECT_EQ(unknown.getLevel(), 0);
    EXPECT_TRUE(unknown.isAuxiliarySkill());
}

// The role's level must be above six times the skill's: 7 for level 1, 13 for level 2. Level 3 is
// the max of skill 1001, so it is refused at 60 although 19 would satisfy the rule.
TEST_F(SkillInfoTest, UpgradeNeedsSixRoleLevelsPerSkillLevel) {
    struct Case {
        int skillLevel;
        int roleLevel;
        bool can;
    } cases[] = {{1, 6, false}, {1, 7, true}, {2, 12, false}, {2, 13, true}, {3, 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skillLevel) + " at " + std::to_string(c.roleLevel));
        SkillInfo skill;
        skill.initialize(1001, false);
        skill.setLevel(c.skillLevel);
        EXPECT_EQ(skill.canUpgrade(c.roleLevel), c.can);
    }
    SkillInfo skill;
    skill.initialize(1001, false);
    EXPECT_FALSE(skill.isUnlocked(4));
    EXPECT_TRUE(skill.isUnlocked(5));
}

// An attack skill is checked against the blue points and an auxiliary one against the yellow.
// Points equal to the cost are enough: 2 yellow pay for a cost of 2, while 2 blue fall short of 3.
// The counters are changed after the pool is set and the skills follow at once.
TEST_F(SkillInfoTest, CooldownReadsTheBattlesPoolAndIsOffWithoutABattle) {
    SkillInfo attack;
    attack.initialize(1001, false);  // costs 3
    SkillInfo auxiliary;
    auxiliary.initialize(6002, true);  // costs 2
    EXPECT_FALSE(attack.isInCd());
    EXPECT_FALSE(auxiliary.isInCd());

    Pools pools;
    SkillInfo::setBattlePointPool(&pools);
    pools.blue = 2;
    pools.yellow = 2;
    EXPECT_TRUE(attack.isInCd());
    EXPECT_FALSE(auxiliary.isInCd());
    pools.blue = 3;
    pools.yellow = 1;
    EXPECT_FALSE(attack.isInCd());
    EXPECT_TRUE(auxiliary.isInCd());

    // The yellow points are still 1, too few for the cost of 2, so the change of answer comes from
    // the missing pool alone.
    SkillInfo::setBattlePointPool(nullptr);
    EXPECT_FALSE(auxiliary.isInCd());
}

// The value is param1 for effect types 2, 6 and 13, but 0 for type 19 although its row holds 9.
// SetUp gives skill 1001 a damageType of 2 and a param2 of 4, and that 4 comes back as its
// element.
TEST_F(SkillInfoTest, ValueAndKindFollowTheEffectType) {
    struct Case {
        unsigned id;
        int value;
        bool passive;
        int wuxing;
    } cases[] = {{1001, 40, false, 4}, {6002, 25, false, 0}, {7001, 20, true, 0}, {8001, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SkillInfo skill;
        skill.initialize(c.id, false);
        EXPECT_EQ(skill.getValue(), c.value);
        EXPECT_EQ(skill.isPassiveSkill(), c.passive);
        EXPECT_EQ(skill.getSkillWuxing(), c.wuxing);
    }
    // These are the edges of two separate runs, 10 to 17 and 20 to 26. Types 18 and 19 lie between
    // them and are not passive, so one range check from 10 to 26 would be wrong.
    for (int e : {10, 17, 20, 26})
        EXPECT_TRUE(SkillInfo::isPassiveEffectType(e)) << e;
    for (int e : {9, 18, 19, 27})
        EXPECT_FALSE(SkillInfo::isPassiveEffectType(e)) << e;
}

}  // namespace
