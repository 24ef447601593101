/*
 * Tests a role's battle attributes: raising one field by type number, adding two sets, computing
 * power and applying a passive skill. The table-driven tests compare whole sets with an expected
 * one, so a change landing in a second field fails as well as a missing one. The first three tests
 * work on plain values; the skill test first packages a database, because SkillInfo loads its row
 * by id.
 */
#include "RoleBattleAttrInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "Helper.h"
#include "RoleTestSupport.h"
#include "skill/SkillInfo.h"

namespace {

TEST(RoleBattleAttrInfoTest, EachAttrTypeRaisesItsOwnField) {
    struct Case {
        int type;
        // A pointer to member, so one loop body can reach whichever field the row names.
        int32_t RoleBattleAttrInfo::*field;
    } cases[] = {
        {1, &RoleBattleAttrInfo::hp},
        {2, &RoleBattleAttrInfo::ad},
        {3, &RoleBattleAttrInfo::ap},
        {4, &RoleBattleAttrInfo::adDefense},
        {5, &RoleBattleAttrInfo::apDefense},
        {6, &RoleBattleAttrInfo::speed},
        {7, &RoleBattleAttrInfo::criticalStrikeRate},  // the last field, not the one before
        {8, &RoleBattleAttrInfo::evadeRate},
        {9, &RoleBattleAttrInfo::sleepDefense},
        {10, &RoleBattleAttrInfo::stunDefense},
        {11, &RoleBattleAttrInfo::poisonDefense},
        {12, &RoleBattleAttrInfo::petrifydDefense},
        {13, &RoleBattleAttrInfo::metalDefense},
        {14, &RoleBattleAttrInfo::woodDefense},
        {15, &RoleBattleAttrInfo::waterDefense},
        {16, &RoleBattleAttrInfo::fireDefense},
        {17, &RoleBattleAttrInfo::earthDefense},
        {18, &RoleBattleAttrInfo::steelBloodMagic},
        {19, &RoleBattleAttrInfo::steelBloodPhysic},
        {20, &RoleBattleAttrInfo::catchBonus},
        {21, &RoleBattleAttrInfo::reserved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RoleBattleAttrInfo attrs;
        // 7 and then -2 must leave 5: amounts add up, and a negative one lowers the field.
        attrs.addAttr(c.type, 7);
        attrs.addAttr(c.type, -2);
        RoleBattleAttrInfo expected;
        expected.*c.field = 5;
        EXPECT_EQ(attrs, expected);
    }
    // Types run from 1 to 21; one outside leaves the whole set unchanged.
    for (int invalid : {0, -1, 22, 1000}) {
        RoleBattleAttrInfo attrs;
        attrs.addAttr(invalid, 50);
        EXPECT_EQ(attrs, RoleBattleAttrInfo()) << invalid;
    }
}

TEST(RoleBattleAttrInfoTest, AdditionKeepsTheLeftElementAndAddsEveryOtherField) {
    RoleBattleAttrInfo left;
    RoleBattleAttrInfo right;
    for (int i = 0; i < RoleBattleAttrInfo::kFieldCount; ++i) {
        *left.field(i) = i;
        *right.field(i) = 100 * (i + 1);
    }
    // Field 0 is wuxing, which is kept: the left 0 stays, not 100. Field 3 shows the rest, 3 + 400
    // = 403. operator+ also writes the result into its left operand, so copy that first if the old
    // values are still needed.
    const RoleBattleAttrInfo sum = left + right;
    EXPECT_EQ(sum, left);  // the left-hand set holds the result too
    EXPECT_EQ(sum.wuxing, 0);
    for (int i = 1; i < RoleBattleAttrInfo::kFieldCount; ++i)
        EXPECT_EQ(*sum.field(i), i + 100 * (i + 1)) << "field " << i;
    // An index off either end gives null, so check the pointer before writing through it.
    EXPECT_EQ(left.field(22), nullptr);
    EXPECT_EQ(left.field(-1), nullptr);
}

TEST(RoleBattleAttrInfoTest, PowerCountsTheFieldsOfTheFormula) {
    RoleBattleAttrInfo onlyHp;
    onlyHp.hp = 1000;
    EXPECT_EQ(Helper::getPower(onlyHp), 1000);
    RoleBattleAttrInfo uncounted;
    // These fields are set but carry no weight, so power stays 0.
    uncounted.wuxing = 5;
    uncounted.speed = 400;
    uncounted.criticalStrikeRate = 30;
    uncounted.catchBonus = 9;
    uncounted.reserved = 9;
    EXPECT_EQ(Helper::getPower(uncounted), 0);
    RoleBattleAttrInfo mixed;
    mixed.ad = 100;         // 308.642
    mixed.apDefense = 10;   // 169.492
    mixed.evadeRate = 3;    // 200.0001
    mixed.fireDefense = 4;  // 8
    // The parts add up to about 686.134, which comes back as the whole number 686.
    EXPECT_EQ(Helper::getPower(mixed), 686);
}

class AddAttrBySkillTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        // Skill rows cached from this test's package must not reach the next test.
        SkillDb::clearCaches();
        gametest::PackageFixture::TearDown();
    }
};

TEST_F(AddAttrBySkillTest, PassiveSkillsRaiseTheFieldTheirEffectNames) {
    struct Case {
        int effectType;
        int32_t RoleBattleAttrInfo::*field;  // null: nothing is added
    } cases[] = {
        {10, &RoleBattleAttrInfo::hp},
        {11, &RoleBattleAttrInfo::ad},
        {12, &RoleBattleAttrInfo::adDefense},
        {13, nullptr},
        {14, &RoleBattleAttrInfo::sleepDefense},
        {15, &RoleBattleAttrInfo::stunDefense},
        {16, &RoleBattleAttrInfo::poisonDefense},
        {17, &RoleBattleAttrInfo::petrifydDefense},
        {20, &RoleBattleAttrInfo::ap},
        {21, &RoleBattleAttrInfo::apDefense},
        {22, &RoleBattleAttrInfo::metalDefense},
        {23, &RoleBattleAttrInfo::woodDefense},
        {24, &RoleBattleAttrInfo::waterDefense},
        {25, &RoleBattleAttrInfo::fireDefense},
        {26, &RoleBattleAttrInfo::earthDefense},
        {2, nullptr},
        {6, nullptr},
        {18, nullptr},
    };
    std::string sql = roletest::skillSchema();
    // Skill ids are 100 plus the effect type, so type 14 is read back as skill 114.
    for (const Case& c : cases)
        sql += roletest::skill(static_cast<unsigned>(100 + c.effectType), c.effectType, 3, 15);
    package(roletest::batch(sql));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectType);
        SkillInfo skill;
        skill.initialize(static_cast<unsigned>(100 + c.effectType), false);
        // The row's 15 becomes 30 at level 2.
        skill.setLevel(2);
        RoleBattleAttrInfo attrs;
        Helper::addAttrBySkill(attrs, &skill);
        RoleBattleAttrInfo expected;
        if (c.field)
            expected.*c.field = 30;
        EXPECT_EQ(attrs, expected);
    }
    RoleBattleAttrInfo untouched;
    // A null skill is accepted and adds nothing.
    Helper::addAttrBySkill(untouched, nullptr);
    EXPECT_EQ(untouched, RoleBattleAttrInfo());
}

}  // namespace
