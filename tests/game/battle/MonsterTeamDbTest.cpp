/*
 * Checks encounter and monster lookups against small tables written here, and in the last test
 * against the packaged data. An encounter is found by map and index; it names up to six monsters
 * and two awards. Its reward adds up the coin and exp of the monsters and then rolls the awards,
 * which can be bound to a story step. SetUp makes the role tables, then the monsters, then the
 * encounters, and TearDown drops them the other way round. A story manager exists only where a
 * test creates one.
 */
#include "battle/MonsterTeamDb.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BRoleInfo.h"
#include "Helper.h"
#include "StoryManager.h"
#include "base/Clock.h"
#include "battle/MonsterAiDb.h"
#include "Db3Reader.h"
#include "platform/FileUtils.h"
#include "skill/SkillDb.h"
#include "game/GameTestSupport.h"
#include "game/RoleTestSupport.h"

namespace {

// The rows contain deliberate special cases: monster 41001 and encounter 10101/1 each occur twice
// with different values, monster 77777 has no row of its own, level 102 has two maps, and one
// encounter belongs to level 0.
std::string monsterTables() {
    return roletest::batch(
        roletest::roleExpTable() + roletest::battleRoleSchema() + roletest::roleSchema() +
        roletest::battleRole(4001, "1.3", 3, 2, 1, 2, 2) +
        "CREATE TABLE monster_ai(id INTEGER, roleId INTEGER, arrestPetId INTEGER, level INTEGER, exp INTEGER,"
        " coin INTEGER, power INTEGER, stealItem1 INTEGER, stealItem2 INTEGER, stealItem3 INTEGER,"
        " stealCoin INTEGER, skill_1 TEXT, skill_2 TEXT, skill_3 TEXT);"
        "INSERT INTO monster_ai VALUES(41001, 4001, 3001, 7, 30, 12, 0, 19001, 0, 0, 5, '1001#30', "
        "'1002#30', '0'),"
        "(41002, 4001, 0, 30, 50, 20, 0, 0, 0, 0, 0, '1003', '', '0'),"
        "(41001, 9999, 0, 1, 1, 1, 0, 0, 0, 0, 0, '0', '0', '0');"
        "CREATE TABLE monster_team(level_id INTEGER, map_id INTEGER, map_index INTEGER, role_id INTEGER,"
        " need_story INTEGER, boss_team INTEGER, ignoreResult INTEGER, monster_1 INTEGER, monster_2 INTEGER,"
        " monster_3 INTEGER, monster_4 INTEGER, monster_5 INTEGER, monster_6 INTEGER, award_1 TEXT,"
        " award_2 TEXT);"
        "INSERT INTO monster_team VALUES"
        "(101, 10101, 1, 4001, 0, 0, 0, 41001, 0, 41002, 0, 77777, 0, '100#19001#2#0', '0#19002#1#0'),"
        "(101, 10101, 2, 4001, 1, 1, 1, 41001, 0, 0, 0, 0, 0, '100#19003#1#4010102', '100#19004#3#4010101'),"
        "(102, 10201, 1, 4001, 0, 0, 0, 41002, 0, 0, 0, 0, 0, '50#19001#1#0', '0'),"
        "(102, 10202, 1, 4001, 0, 0, 0, 41002, 0, 0, 0, 0, 0, '50#19001#1#0', '0'),"
        "(0, 1000, 1, 4001, 0, 0, 0, 41002, 0, 0, 0, 0, 0, '50#19001#1#0', '0'),"
        "(103, 10301, 1, 4001, 0, 0, 0, 41002, 0, 0, 0, 0, 0, '50#19001#1#4010102', '0'),"
        "(101, 10101, 1, 4001, 0, 0, 0, 41002, 0, 0, 0, 0, 0, '0', '0');"
        "CREATE TABLE game_config(key TEXT, value TEXT);"
        "INSERT INTO game_config VALUES('DefaultStoryId', '4010101');"
        "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
        "INSERT INTO story VALUES(4010101, 4010102, 'First'), (4010102, -1, 'Second');");
}

class MonsterTeamDbTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(monsterTables());
        roletest::createRoleTables();
        MonsterAiDb::createInstance();
        teams = MonsterTeamDb::createInstance();
        // A fixed seed makes the award rolls come out the same on each run.
        ox::Random::seed48(7);
    }
    void TearDown() override {
        MonsterTeamDb::deleteInstance();
        MonsterAiDb::deleteInstance();
        // Deleted after each test, though only one creates it, so a story step set there cannot
        // decide the awards of the next test.
        StoryManager::deleteInstance();
        roletest::deleteRoleTables();
        gametest::PackageFixture::TearDown();
    }

    MonsterTeamDb* teams = nullptr;
};

TEST_F(MonsterTeamDbTest, MonsterRowsParseTheirSkillCells) {
    const MonsterAiDb* monsters = MonsterAiDb::getInstance();
    // The list keeps both rows with id 41001; only the lookup by id settles on the first.
    ASSERT_EQ(monsters->getDbInfos().size(), 3u);
    const MonsterAiDbInfo* first = monsters->loadDbInfo(41001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->roleId, 4001u);  // the first of two rows with the id
    EXPECT_EQ(first->arrestPetId, 3001u);
    EXPECT_EQ(first->stealItem1, 19001u);
    // A skill cell is id#chance, so '1001#30' gives skill 1001 with chance 30, and a cell of '0'
    // means no skill.
    EXPECT_EQ(first->skills[0].skillId, 1001u);
    EXPECT_EQ(first->skills[0].chance, 30);
    EXPECT_EQ(first->skills[2].skillId, 0u);
    const MonsterAiDbInfo* second = monsters->loadDbInfo(41002);
    EXPECT_EQ(second->skills[0].skillId, 1003u);
    // The cell '1003' has no "#", and the chance then reads 0.
    EXPECT_EQ(second->skills[0].chance, 0);
    EXPECT_EQ(second->skills[1].skillId, 0u);
    EXPECT_EQ(monsters->loadDbInfo(1), nullptr);
}

TEST_F(MonsterTeamDbTest, LookupsByKeyAndLevel) {
    MonsterTeamDbInfo row;
    ASSERT_TRUE(teams->loadDbInfo(10101, 2, row));
    EXPECT_TRUE(row.needStory);
    EXPECT_TRUE(row.bossTeam);
    EXPECT_TRUE(row.ignoreResult);
    // An award cell is chance#item#count#story step: '100#19003#1#4010102' is one of item 19003,
    // certain, but tied to step 4010102. A step of 0 ties it to nothing.
    EXPECT_EQ(row.awards[0].storyId, 4010102u);
    ASSERT_TRUE(teams->loadDbInfo(10101, 1, row));
    // The later row with the same key has 0 in this place, so 77777 proves which one was taken.
    EXPECT_EQ(row.monsters[4], 77777u);  // the first row of the key
    EXPECT_EQ(row.awards[1].itemId, 19002u);

    std::vector<MonsterTeamDbInfo> ofLevel;
    teams->loadDbInfos(101, ofLevel);
    // Unlike the lookup by key, the list by level includes the duplicate: 10101/1 twice and
    // 10101/2 once.
    EXPECT_EQ(ofLevel.size(), 3u);
}

TEST_F(MonsterTeamDbTest, AMissingKeyClearsTheRowAndReportsFailure) {
    MonsterTeamDbInfo row;
    // The row is filled first, so the zeros expected below can only come from the failed lookup
    // clearing it.
    ASSERT_TRUE(teams->loadDbInfo(10101, 1, row));
    gametest::LogCapture log;
    EXPECT_FALSE(teams->loadDbInfo(10101, 9, row));
    EXPECT_TRUE(roletest::anyContains(log.lines(), "map 10101 index 9"));
    EXPECT_EQ(row.mapId, 0u);
    EXPECT_EQ(row.monsters[0], 0u);
    EXPECT_EQ(row.awards[0].itemId, 0u);

    BattleAwardInfo award;
    // Leftover values in the result must be gone even when the encounter is not found, so a caller
    // can reuse one object.
    award.coin = 99;
    award.itemIds.push_back(5);
    EXPECT_FALSE(teams->getBattleAward(10101, 9, award));
    EXPECT_EQ(award.coin, 0);
    EXPECT_TRUE(award.itemIds.empty());
    EXPECT_TRUE(award.monsterIds.empty());
}

TEST_F(MonsterTeamDbTest, BattleAwardSumsTheMonstersAndRollsTheChanceAwards) {
    // Repeated because the awards are rolled: a wrong treatment of chance 0 or 100 could pass a
    // single try.
    for (int i = 0; i < 20; ++i) {
        BattleAwardInfo award;
        ASSERT_TRUE(teams->getBattleAward(10101, 1, award));
        // The key is the map number followed by the index: 10101 and 1 give 101011.
        EXPECT_EQ(award.key, 101011u);
        // Empty places are skipped, but a monster without a row is still listed.
        EXPECT_EQ(award.monsterIds, (std::vector<unsigned>{41001, 41002, 77777}));
        // 12 from 41001 and 20 from 41002 make 32; the exp is 30 + 50 = 80 in the same way.
        EXPECT_EQ(award.coin, 32);  // the monster without a row adds nothing
        EXPECT_EQ(award.exp, 80);
        // Chance 100 always, chance 0 never.
        EXPECT_EQ(award.itemIds, std::vector<unsigned>{19001});
        EXPECT_EQ(award.itemCounts, std::vector<int>{2});
    }
}

TEST_F(MonsterTeamDbTest, AStoryBoundAwardNeedsItsStepToBeCurrent) {
    BattleAwardInfo award;
    teams->getBattleAward(10101, 2, award);  // no story progression: neither step is current
    EXPECT_TRUE(award.itemIds.empty());

    StoryManager* story = StoryManager::createInstance();
    ASSERT_EQ(story->getCurrentStoryId(), 4010101u);
    teams->getBattleAward(10101, 2, award);
    // Both awards have chance 100, so the step alone decides: 4010101 is current and lets through
    // the second award, 19004.
    EXPECT_EQ(award.itemIds, std::vector<unsigned>{19004});
    story->setStoryIdDirectly(4010102);
    // The same object is used again, and the list must hold 19003 alone, so each call starts from
    // an empty result.
    teams->getBattleAward(10101, 2, award);
    EXPECT_EQ(award.itemIds, std::vector<unsigned>{19003});
    EXPECT_EQ(award.itemCounts, std::vector<int>{1});
}

TEST_F(MonsterTeamDbTest, HalfChanceAwardsAreWonAboutHalfTheTime) {
    int won = 0;
    for (int i = 0; i < 400; ++i) {
        BattleAwardInfo award;
        teams->getBattleAward(10201, 1, award);
        // Adds 0 or 1 per battle, since the second award of this encounter is empty.
        won += static_cast<int>(award.itemIds.size());
    }
    // 400 rolls at one half average 200 with a standard deviation of 10, so the bounds lie five
    // deviations away on either side.
    EXPECT_GT(won, 150);
    EXPECT_LT(won, 250);
}

TEST_F(MonsterTeamDbTest, AwardLevelsListEachLevelOnceWithoutStoryBoundOrLevelZeroRows) {
    // The list starts with level 102 already in it, so the call must append without adding 102
    // again for maps 10201 and 10202.
    std::vector<std::pair<unsigned, unsigned>> levels = {{102, 5}};
    teams->getAwardItemLevels(19001, levels);
    // Only {101, 10101} is added. The row of level 0 and the one of level 103, bound to a step,
    // are left out although both offer item 19001.
    EXPECT_EQ(levels, (std::vector<std::pair<unsigned, unsigned>>{{102, 5}, {101, 10101}}));
    levels.clear();
    teams->getAwardItemLevels(19003, levels);  // story-bound only
    EXPECT_TRUE(levels.empty());
    // Empty awards carry item 0, so without a special case a query for 0 would match nearly every
    // row.
    teams->getAwardItemLevels(0, levels);  // the item of every empty award
    EXPECT_TRUE(levels.empty());

    EXPECT_TRUE(teams->canGetItemInLevel(102, 19001));
    EXPECT_FALSE(teams->canGetItemInLevel(103, 19001));
    EXPECT_FALSE(teams->canGetItemInLevel(101, 0));
}

TEST_F(MonsterTeamDbTest, MonsterPowerIsThePowerOfItsRoleAtItsLevel) {
    BRoleInfo role;
    role.init(4001);
    role.forceSetLevel(30);
    // The expected value is built without the monster row, from role 4001 raised to level 30,
    // which is what row 41002 names.
    EXPECT_EQ(Helper::getMonsterPower(41002), Helper::getPower(role.getAttrInfo().battleAttr));
    // Both monsters share role 4001, at level 30 and level 7, so only the level makes the
    // difference.
    EXPECT_GT(Helper::getMonsterPower(41002), Helper::getMonsterPower(41001));
    gametest::LogCapture log;
    EXPECT_EQ(Helper::getMonsterPower(12345), 0);
    EXPECT_TRUE(roletest::anyContains(log.lines(), "12345"));
}

// The demo game's encounters name monsters that exist, with figures, attributes and skills.
TEST_F(MonsterTeamDbTest, PackagedEncountersAreComplete) {
    // The instances hold the rows of the test tables, so they are dropped before the resource root
    // changes and made again afterwards.
    MonsterTeamDb::deleteInstance();
    MonsterAiDb::deleteInstance();
    roletest::deleteRoleTables();
    ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
    // Without this the reader could go on using the database it took from the earlier root.
    Db3Reader::resetCopiedFlag();
    roletest::createRoleTables();
    const MonsterAiDb* monsters = MonsterAiDb::createInstance();
    teams = MonsterTeamDb::createInstance();
    gametest::LogCapture log;
    // With an empty table the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(teams->getDbInfos().empty());
    for (const MonsterTeamDbInfo& team : teams->getDbInfos()) {
        SCOPED_TRACE(std::to_string(team.mapId) + "#" + std::to_string(team.mapIndex));
        int count = 0;
        for (unsigned id : team.monsters) {
            if (id == 0)
                continue;
            ++count;
            const MonsterAiDbInfo* monster = monsters->loadDbInfo(id);
            ASSERT_NE(monster, nullptr) << id;
            EXPECT_GT(Helper::getMonsterPower(id), 0) << id;
            for (const MonsterSkillInfo& skill : monster->skills) {
                SkillConfigDbInfo row;
                EXPECT_TRUE(skill.skillId == 0 || SkillDb::loadSkillDbInfo(skill.skillId, row))
                    << skill.skillId;
            }
        }
        EXPECT_GT(count, 0);
        for (const MonsterTeamAwardInfo& award : team.awards) {
            if (award.itemId == 0)
                continue;
            // Gathers the matches from all five tables. Exactly one is expected: none would mean
            // an unknown item, two an id shared between tables.
            std::vector<Db3Reader::Row> rows;
            for (const char* table : {"item", "equip", "bfood", "jewel", "package"})
                Db3Reader::loadDatas("data.db",
                                     (std::string("select id from ") + table + " where id = ?").c_str(),
                                     {award.itemId}, rows);
            EXPECT_EQ(rows.size(), 1u) << award.itemId;
        }
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
