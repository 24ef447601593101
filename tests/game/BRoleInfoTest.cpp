/*
 * Checks how a role gets its level from total experience and its battle figures from quality,
 * level and growths, and how the hero's level limits other roles. SetUp builds one package with
 * the roles used by these tests and loads the role tables from it; a test that needs a different
 * level table must delete and reload them. A role is set up by init and then setExp, and
 * forceSetLevel can replace the level that follows from the experience.
 */
#include "BRoleInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEventCenter.h"
#include "HeroDataCenter.h"
#include "PlayerTestSupport.h"
#include "RoleTestSupport.h"
#include "analytics/MobClickCpp.h"

namespace {

using roletest::levelStart;

// Expected figures below come from a separate single-precision model of the formula; the rows marked so
// differ from a double-precision computation, so they catch a formula that widens too early (or too late).
struct FormulaCase {
    const char* what;
    // Kept as text because it is pasted into the SQL that builds the role's row.
    const char* quality;
    int level;
    int growth[5];
    int hp, ad, ap, adDefense, apDefense, speed, evade, critical;
};

const FormulaCase kFormulaCases[] = {
    {"all growths 1", "1", 1, {1, 1, 1, 1, 1}, 85, 40, 40, 5, 5, 5, 1, 10},
    {"magic attack needs single precision", "1", 7, {7, 3, 9, 1, 5}, 177, 57, 95, 5, 7, 11, 3, 12},
    {"hp needs single precision", "1.3", 1, {3, 2, 1, 2, 2}, 169, 59, 42, 8, 7, 8, 2, 13},
    {"critical takes q x 10 in single precision",
     "1.3",
     30,
     {1, 1, 1, 1, 1},
     829,
     263,
     263,
     48,
     48,
     57,
     15,
     22},
    {"defences need double precision", "2", 16, {7, 3, 9, 1, 5}, 1244, 360, 600, 37, 49, 80, 15, 24},
    {"hp at quality 2.3", "2.3", 1, {3, 2, 1, 2, 2}, 529, 185, 132, 26, 23, 26, 8, 23},
    {"evade below the cap", "1", 30, {7, 3, 9, 1, 5}, 518, 140, 233, 15, 19, 34, 11, 19},
    {"large growths at level 60", "1.3", 60, {10, 30, 20, 25, 15}, 1304, 641, 524, 114, 108, 81, 15, 31},
};

class BRoleInfoTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        // Role 4444 has growths of zero, 4000 has a different number in each resistance column,
        // and formula case i becomes role 900 + i.
        std::string sql =
            roletest::roleExpTable() + roletest::battleRoleSchema() + roletest::roleSchema() +
            roletest::skillSchema() + roletest::role(101, "Hero") +
            roletest::battleRole(101, "1", 1, 1, 1, 1, 1) + roletest::battleRole(3001, "2", 1, 1, 1, 1, 1) +
            roletest::battleRole(5001, "1.5", 1, 1, 1, 1, 1) +
            roletest::battleRole(4444, "2", 0, 0, 0, 0, 0) +
            "INSERT INTO battle_role VALUES(4000,3,1,2,3,4,5,6,7,8,9,10,11,0,0,0,0,0,'1',1,1,1,1,1);";
        for (size_t i = 0; i < std::size(kFormulaCases); ++i) {
            const FormulaCase& c = kFormulaCases[i];
            sql += roletest::battleRole(static_cast<unsigned>(900 + i), c.quality, c.growth[0], c.growth[1],
                                        c.growth[2], c.growth[3], c.growth[4]);
        }
        package(roletest::batch(sql));
        roletest::createRoleTables();
    }

    void TearDown() override {
        // A test's receiver may refer to a local vector that no longer exists here, so the
        // receivers are dropped before anything else runs.
        GameEventCenter::resetReceivers();
        roletest::deleteRoleTables();
        playertest::PlayerFixture::TearDown();
    }

    static BRoleInfo makeRole(unsigned id, int totalExp = 0) {
        BRoleInfo role;
        role.init(id);
        role.setExp(totalExp);
        return role;
    }
};

TEST_F(BRoleInfoTest, AttributesFollowQualityLevelAndGrowth) {
    for (size_t i = 0; i < std::size(kFormulaCases); ++i) {
        const FormulaCase& c = kFormulaCases[i];
        SCOPED_TRACE(c.what);
        BRoleInfo role = makeRole(static_cast<unsigned>(900 + i));
        // Sets the level directly, so the formula is checked apart from the experience table.
        role.forceSetLevel(c.level);
        const RoleBattleAttrInfo a = role.getAttrInfo().battleAttr;
        EXPECT_EQ(a.hp, c.hp);
        EXPECT_EQ(a.ad, c.ad);
        EXPECT_EQ(a.ap, c.ap);
        EXPECT_EQ(a.adDefense, c.adDefense);
        EXPECT_EQ(a.apDefense, c.apDefense);
        EXPECT_EQ(a.speed, c.speed);
        EXPECT_EQ(a.evadeRate, c.evade);
        EXPECT_EQ(a.criticalStrikeRate, c.critical);
    }
}

TEST_F(BRoleInfoTest, BaseStatsOfTheSimplestRoleAndTheTableColumnsThatDoNotCount) {
    // The row's stamina to dexterity columns are 99 and must not enter the formula.
    BRoleInfo role = makeRole(900);
    const RoleAttrInfo attrs = role.getAttrInfo();
    EXPECT_FLOAT_EQ(attrs.stamina, 5.0f);
    EXPECT_FLOAT_EQ(attrs.strength, 10.0f);
    EXPECT_FLOAT_EQ(attrs.magic, 10.0f);
    EXPECT_FLOAT_EQ(attrs.defence, 5.0f);
    EXPECT_FLOAT_EQ(attrs.dexterity, 5.0f);
    EXPECT_FLOAT_EQ(attrs.quality, 1.0f);
}

TEST_F(BRoleInfoTest, ElementAndResistancesComeFromTheRowAndTheReservedFieldsStayZero) {
    // The row holds 3 for the element and then 1 to 11 in order, so field n has to return n and a
    // swapped pair would show.
    BRoleInfo role = makeRole(4000);
    const RoleBattleAttrInfo a = role.getAttrInfo().battleAttr;
    EXPECT_EQ(a.wuxing, 3);
    for (int field = 1; field <= 11; ++field)
        EXPECT_EQ(*a.field(field), field) << "field " << field;
    EXPECT_EQ(a.catchBonus, 0);
    EXPECT_EQ(a.reserved, 0);
}

TEST_F(BRoleInfoTest, GrowthSumOfZeroOrNoRowGivesZeroAttributesAndALogLine) {
    // 4444 has a row whose growths add up to zero and 777 has no row. Level 30 makes sure that the
    // zeros do not simply come from a low level.
    for (unsigned id : {4444u, 777u}) {
        SCOPED_TRACE(id);
        gametest::LogCapture log;
        BRoleInfo role = makeRole(id);
        role.forceSetLevel(30);
        const RoleAttrInfo attrs = role.getAttrInfo();
        EXPECT_EQ(attrs.battleAttr, RoleBattleAttrInfo());
        EXPECT_FLOAT_EQ(attrs.strength, 0.0f);
        EXPECT_TRUE(roletest::anyContains(log.lines(), "role " + std::to_string(id)));
    }
}

TEST_F(BRoleInfoTest, LevelFromTotalExperience) {
    // Level n needs 50 * (n + 1) points, 100 for level 1 and 150 for level 2, so level 3 starts at
    // 250 and a total of 249 leaves 149 within level 2. At level 60 the surplus stays in the
    // remainder and the level does not rise.
    struct Case {
        int total;
        int level;
        int exp;
    } cases[] = {
        {0, 1, 0},
        {99, 1, 99},
        {100, 2, 0},
        {249, 2, 149},
        {250, 3, 0},
        {levelStart(60) - 1, 59, 2999},
        {levelStart(60), 60, 0},
        {levelStart(61) - 1, 60, 3049},
        {levelStart(61), 60, 3050},
        {2000000000, 60, 2000000000 - levelStart(60)},
    };
    BRoleInfo role = makeRole(3001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        role.setExp(c.total);
        EXPECT_EQ(role.getLevel(), c.level);
        EXPECT_EQ(role.getLevelFromTotalExp(c.total), c.level);
        EXPECT_EQ(role.getExp(), c.exp);
    }
    role.setExp(100);
    EXPECT_EQ(role.getNextLevelExp(), 150);
    // The forced level wins over the experience until 0 takes it away; the total of 100 then gives
    // level 2 again.
    role.forceSetLevel(7);
    EXPECT_EQ(role.getLevel(), 7);
    role.forceSetLevel(0);
    EXPECT_EQ(role.getLevel(), 2);
}

TEST_F(BRoleInfoTest, TheLevelTableAnswersLevelsOneToSixty) {
    struct Case {
        int level;
        bool found;
        int exp;
    } cases[] = {{1, true, 100}, {60, true, 3050}, {0, false, -1}, {61, false, -1}, {-3, false, -1}};
    for (const Case& c : cases) {
        RoleExpDbInfo row;
        row.level = c.level;
        row.exp = -1;
        EXPECT_EQ(RoleExpDb::getInstance()->loadExpDbInfo(row), c.found) << c.level;
        EXPECT_EQ(row.exp, c.exp) << c.level;
    }
}

TEST_F(BRoleInfoTest, AShortTableEndsAtLevelSixty) {
    // The order matters: the old tables go, the package is replaced, the reader forgets its copy,
    // and then the tables are loaded again.
    roletest::deleteRoleTables();
    package(roletest::roleExpTable(3));
    Db3Reader::resetCopiedFlag();
    roletest::createRoleTables();
    BRoleInfo role;
    role.init(1);
    for (int total : {449, 450, 10000}) {
        role.setExp(total);
        // Three levels need 100 + 150 + 200 = 450 points. From 450 on there is no row to stop at,
        // and the level becomes 60, not 4.
        EXPECT_EQ(role.getLevel(), total < 450 ? 3 : 60) << total;
    }
}

TEST_F(BRoleInfoTest, RolesOtherThanTheHeroStopAtTheHerosLevel) {
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    hero->getRoleInfo().setExp(levelStart(3));
    // The hero is at level 3, which runs from 250 to 449. A pet at 440 may take 9 points but not
    // 10, since 450 is level 4. A pet already above, at 700 in level 5, may take 10 but not the
    // 300 that reach level 6. The level before the grant decides, so a pet at 100 may take 5000
    // and overtake the hero.
    struct Case {
        const char* what;
        unsigned roleId;
        int total;  // the role's experience before
        int amount;
        bool added;
    } cases[] = {
        {"pet at the hero's level, reaching its next level", 3001, levelStart(4) - 10, 10, false},
        {"pet at the hero's level, one short of it", 3001, levelStart(4) - 10, 9, true},
        {"assister at the hero's level", 5001, levelStart(3), 200, false},
        {"pet above the hero's level", 3001, levelStart(5), 300, false},
        {"pet above the hero's level, within its level", 3001, levelStart(5), 10, true},
        {"pet below the hero may pass it", 3001, levelStart(2), 5000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BRoleInfo role = makeRole(c.roleId, c.total);
        EXPECT_EQ(role.addExp(c.amount), c.added);
        EXPECT_EQ(role.getTotalExp(), c.added ? c.total + c.amount : c.total);
    }
}

TEST_F(BRoleInfoTest, WithoutAHeroNothingCapsARole) {
    // One point short of level 10, so the grant is sure to cross a level, which a hero's limit
    // could have refused.
    BRoleInfo role = makeRole(3001, levelStart(10) - 1);
    EXPECT_TRUE(role.addExp(1000));
}

TEST_F(BRoleInfoTest, HeroCrossingTwoLevelsSendsOneLevelEventWithTheFinalLevel) {
    std::vector<std::string> events;
    auto record = [&events](GameEventType type, int param, int count) {
        events.push_back(std::to_string(type) + " " + std::to_string(param) + " " + std::to_string(count));
    };
    GameEventCenter::setReceivers({record, nullptr, nullptr, nullptr, nullptr});
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    BRoleInfo& role = hero->getRoleInfo();
    ASSERT_EQ(role.getId(), BRoleInfo::kHeroRoleId);
    // 255 points pass level 2 on the way, yet the single event carries 3 as its middle number;
    // level 2 is not reported.
    EXPECT_TRUE(role.addExp(levelStart(3) + 5));  // level 1 -> 3
    EXPECT_EQ(role.getLevel(), 3);
    EXPECT_EQ(events, std::vector<std::string>{"6 3 0"});
    EXPECT_TRUE(umeng::MobClickCpp::recordedCalls().size() >= 1);
    EXPECT_EQ(umeng::MobClickCpp::recordedCalls().back(), "setUserLevel 3");

    events.clear();
    EXPECT_TRUE(role.addExp(1));  // within level 3
    EXPECT_TRUE(events.empty());
}

}  // namespace
