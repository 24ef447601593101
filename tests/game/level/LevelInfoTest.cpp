/*
 * Checks how one run of a level gathers battle results and judges star conditions from them. The
 * tables give the level its monster teams, collectables and conditions, and two prepared battles
 * stand for its two teams that count. A test resets a LevelInfo to a level, adds the battles and
 * compares the conditions and their progress numbers. The reset has to come first, because it
 * loads the level's teams and counts and drops the results added before it.
 */
#include "level/LevelInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "CollectionDb.h"
#include "StoryManager.h"
#include "TreasureBoxManager.h"
#include "battle/MonsterTeamDb.h"
#include "game/GameTestSupport.h"

namespace {

// Level 101 has two teams that count, a story team and a team without result; its conditions are "every team",
// "every spirit stone (19001)" and "skill 500 three times". Level 102 has only teams that do not count. Three
// of level 101's collectables give the stone. Story order: 50, 100 (the current step), 200.
const char* const kLevelSql =
    "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config VALUES('DefaultStoryId','100');"
    "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
    "INSERT INTO story VALUES (50, 100, 'a'), (100, 200, 'b'), (200, -1, 'c');"
    "CREATE TABLE level(id INTEGER, level_type INTEGER, map_id INTEGER, star_condition1 INTEGER,"
    " param1 INTEGER, param2 INTEGER, star_condition2 INTEGER, param3 INTEGER, param4 INTEGER,"
    " star_condition3 INTEGER, param5 INTEGER, param6 INTEGER);"
    "INSERT INTO level VALUES (101, 1, 2001, 2, 0, 0, 17, 19001, 0, 10, 500, 3),"
    " (102, 1, 2002, 2, 0, 0, 0, 0, 1, 0, 0, 1);"
    "CREATE TABLE monster_team(level_id INTEGER, map_id INTEGER, map_index INTEGER, role_id INTEGER,"
    " need_story INTEGER, boss_team INTEGER, ignoreResult INTEGER);"
    "INSERT INTO monster_team VALUES (101, 2001, 1, 4001, 0, 0, 0), (101, 2001, 2, 4001, 0, 0, 0),"
    " (101, 2001, 3, 4001, 1, 0, 0), (101, 2001, 4, 4001, 0, 0, 1),"
    " (102, 2002, 1, 4001, 1, 0, 0), (102, 2002, 2, 4001, 0, 0, 1);"
    "CREATE TABLE collection(id INTEGER, level_id INTEGER, need_story_id INTEGER, item_id INTEGER,"
    " itemCount INTEGER);"
    "INSERT INTO collection VALUES (11, 101, 0, 19001, 1), (12, 101, 0, 19001, 1), (13, 101, 0, 19001, 1),"
    " (14, 101, 0, 30001, 1), (15, 102, 0, 19001, 1);";

// roleType is 1 for the hero, 2 for an assister and 3 for a pet; a deadCount above 0 means that
// the member fell during the battle.
MyTeamMember member(int roleType, unsigned roleId, int deadCount) {
    MyTeamMember m;
    m.roleType = roleType;
    m.roleId = roleId;
    m.deadCount = deadCount;
    return m;
}

MonsterDeadOfSkill kill(unsigned monsterId, unsigned skillId) {
    MonsterDeadOfSkill k;
    k.monsterId = monsterId;
    k.skillId = skillId;
    return k;
}

// The first team: hero, assister 102 and pet 4001 (which fell once); skill 500 twice and 7 once, pet 4001
// caught, item 30001 stolen twice, monster 4001 finished by skill 500 and 4002 by skill 7.
LevelBattleResultInfo firstBattle() {
    LevelBattleResultInfo r;
    r.levelId = 101;
    // Corresponds to map_index in monster_team, so this battle clears the first of level 101's two
    // counting teams.
    r.teamIndex = 1;
    // Awards are kept apart from stolen items. This entry is what hadAwardItem finds later; item
    // 60001 of the second battle is stolen but not awarded.
    r.awardItemIds[0] = 30001;
    r.members[0] = member(1, 101, 0);
    r.members[1] = member(2, 102, 0);
    r.members[2] = member(3, 4001, 1);
    // One entry for each use, with duplicates kept: skill 500 stands here twice and once in the
    // second battle, which makes the 3 uses that the conditions count. Caught pets and stolen
    // items are listed in the same way.
    r.usedSkills = {500, 500, 7};
    r.caughtPets = {4001};
    r.stolenItems = {30001, 30001};
    r.kills = {kill(4001, 500), kill(4002, 7)};
    return r;
}

// The second team: hero and pet 4003; skill 500 once, pets 4002 and 4001 caught, item 60001 stolen.
LevelBattleResultInfo secondBattle() {
    LevelBattleResultInfo r;
    r.levelId = 101;
    r.teamIndex = 2;
    r.members[0] = member(1, 101, 0);
    r.members[1] = member(3, 4003, 0);
    r.usedSkills = {500};
    r.caughtPets = {4002, 4001};
    r.stolenItems = {60001};
    r.kills = {kill(4003, 0)};
    return r;
}

StarCondition condition(int type, unsigned param1, unsigned param2 = 0) {
    StarCondition c;
    c.type = type;
    c.param1 = param1;
    c.param2 = param2;
    return c;
}

class LevelInfoTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(kLevelSql);
        LevelDb::createInstance();
        MonsterTeamDb::createInstance();
        CollectionDb::createInstance();
        // Box 11 is one of the three stone collectables of level 101, so a run starts at 1 of 3.
        // It has to be recorded before the run is reset, since the reset takes the collected count
        // from here.
        TreasureBoxManager::createInstance()->addUsedTreasureBox(11);  // one stone taken in an earlier run
        StoryManager::createInstance();
    }
    void TearDown() override {
        StoryManager::deleteInstance();
        TreasureBoxManager::deleteInstance();
        CollectionDb::deleteInstance();
        MonsterTeamDb::deleteInstance();
        LevelDb::deleteInstance();
        gametest::PackageFixture::TearDown();
    }
};

TEST_F(LevelInfoTest, ARunStartsWithItsCountingTeamsAndWhatEarlierRunsCollected) {
    LevelInfo run;
    EXPECT_EQ(run.getLevelId(), 0u);
    EXPECT_EQ(run.getLevelType(), -1);  // the row of level 0
    run.reset(101);
    // getMonsterTeams returns the four rows of the level, while the total leaves out team 3
    // (need_story 1) and team 4 (ignoreResult 1).
    EXPECT_EQ(run.getMonsterTeams().size(), 4u);
    EXPECT_EQ(run.getTotalMonsterTeamCount(), 2);
    // The item comes from the level's collection condition (kind 17, param3 19001), not from the
    // collection rows. Level 102 has a stone row too but no such condition, and gets 0 further
    // down.
    EXPECT_EQ(run.getCollectItemId(), 19001u);
    // Rows 11, 12 and 13. Row 14 gives another item and row 15 belongs to level 102.
    EXPECT_EQ(run.getCollectTotalCount(), 3u);
    EXPECT_EQ(run.getCollectedCount(), 1);
    // The index picks the condition, and the kind decides where the number comes from: the 2
    // counting teams, the 3 stones of the level, or param2 (3) for the skill uses. Index 3 is past
    // the last condition and gives 0.
    EXPECT_EQ(run.getStarConditionNeedCount(0), 2);
    EXPECT_EQ(run.getStarConditionNeedCount(1), 3);
    EXPECT_EQ(run.getStarConditionNeedCount(2), 3);
    EXPECT_EQ(run.getStarConditionNeedCount(3), 0);

    // Moves several parts of the run away from their defaults, so that the second reset to the
    // same level has something to undo.
    run.addSuperReliveCount();
    run.setGhostMode(true);
    run.setShowStory(false);
    run.addLevelBattleResult(firstBattle());
    run.reset(101);
    EXPECT_EQ(run.getClearedMonsterTeamCount(), 0);
    EXPECT_EQ(run.getSuperReliveCount(), 0);
    EXPECT_FALSE(run.getGhostMode());
    EXPECT_TRUE(run.getShowStory());

    // Every team a story or result-free team: every team is beaten at once, 0 of 0.
    run.reset(102);
    EXPECT_EQ(run.getTotalMonsterTeamCount(), 0);
    EXPECT_TRUE(run.levelStarConditionTest(condition(LSCKillAllMonster, 0)));
    EXPECT_EQ(run.getStarConditionNeedCount(0), 0);
    EXPECT_EQ(run.getStarConditionFinishCount(LSCKillAllMonster, 0), 0);
    EXPECT_EQ(run.getCollectItemId(), 0u);
}

TEST_F(LevelInfoTest, EachConditionKindIsMetByTheRecordedBattles) {
    LevelInfo run;
    run.reset(101);
    run.addLevelBattleResult(firstBattle());
    run.addLevelBattleResult(secondBattle());
    ASSERT_EQ(run.getClearedMonsterTeamCount(), 2);
    struct Case {
        int kind;
        unsigned param1, param2;
        bool met;
        int finished;  // the finish count with param1
    };
    // The finish count is a progress number for the counted kinds. Yes-or-no kinds report 0 even
    // when they are met, as LSCKillSpecialMonster with 4002 does.
    const Case cases[] = {
        {LSCNone, 0, 0, false, 0},
        {LSCKillSpecialMonster, 4002, 0, true, 0},
        {LSCKillSpecialMonster, 4009, 0, false, 0},
        {LSCKillAllMonster, 0, 0, true, 2},
        {LSCAssisterJoin, 0, 0, true, 0},
        {LSCSpecialAssisterJoin, 102, 0, true, 0},
        {LSCSpecialAssisterJoin, 103, 0, false, 0},
        {LSCPetJoin, 0, 0, true, 0},
        {LSCSpecialPetJoin, 4003, 0, true, 0},
        {LSCSpecialPetJoin, 4005, 0, false, 0},
        {LSCAssisterJoinAndNotDead, 0, 0, true, 0},
        {LSCPetJoinAndNotDead, 0, 0, false, 0},  // pet 4001 fell in the first battle
        {LSCUseSpecialSkill, 7, 0, true, 0},
        {LSCUseSpecialSkill, 8, 0, false, 0},
        {LSCUseSpecialSkillSeveral, 500, 3, true, 3},  // over both battles
        {LSCUseSpecialSkillSeveral, 500, 4, false, 3},
        {LSCUseSpecialSkillKillSpecialMonster, 500, 4001, true, 0},
        {LSCUseSpecialSkillKillSpecialMonster, 7, 4001, false, 0},
        {LSCCatchSeveralPet, 3, 0, true, 3},
        {LSCCatchSeveralPet, 4, 0, false, 3},
        {LSCCatchSpecialPetSevaral, 4001, 2, true, 2},
        {LSCCatchSpecialPetSevaral, 4002, 2, false, 1},
        {LSCStealSeveralItem, 3, 0, true, 3},
        {LSCStealSpecialItemSeveral, 30001, 2, true, 2},
        {LSCStealSpecialItemSeveral, 60001, 2, false, 1},
        {LSCHeroNotDeadAndNoRelive, 0, 0, true, 0},
        {LSCCollection, 19001, 0, false, 1},  // 1 of 3
        {LSCStoryComplete, 50, 0, true, 0},
        {LSCStoryComplete, 100, 0, false, 0},  // the current step
        {99, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + std::to_string(c.param1));
        EXPECT_EQ(run.levelStarConditionTest(condition(c.kind, c.param1, c.param2)), c.met);
        // The finish count is asked without param2, so it does not stop at the needed number or
        // depend on it: skill 500 reports 3 whether the condition wants 3 or 4.
        EXPECT_EQ(run.getStarConditionFinishCount(static_cast<LevelStarCondition>(c.kind), c.param1), c.finished);
    }
    // The box from the earlier run plus these two make 3 of 3 stones.
    run.addCollectedItem();
    run.addCollectedItem();
    EXPECT_TRUE(run.levelStarConditionTest(condition(LSCCollection, 19001)));
    EXPECT_TRUE(run.hadAwardItem(30001));
    EXPECT_FALSE(run.hadAwardItem(60001));
}

TEST_F(LevelInfoTest, JoinedAndNeverDeadHoldsOnlyOnceEveryTeamIsCleared) {
    LevelInfo run;
    run.reset(101);
    EXPECT_FALSE(run.isJoinAndNotDead(FIGHT_ROLE_TYPE_HERO)) << "no battle yet";
    run.addLevelBattleResult(firstBattle());
    // Having joined is true after a single battle; the not-dead form waits until both counting
    // teams are cleared.
    EXPECT_TRUE(run.isJoin(FIGHT_ROLE_TYPE_ASSISTER));
    EXPECT_FALSE(run.isJoinAndNotDead(FIGHT_ROLE_TYPE_ASSISTER)) << "one team still stands";
    EXPECT_FALSE(run.isJoinAndNotDead(FIGHT_ROLE_TYPE_HERO));
    run.addLevelBattleResult(secondBattle());
    // The assister fought in the first battle alone, so the condition does not ask for the role in
    // each battle, just that it joined and did not fall.
    EXPECT_TRUE(run.isJoinAndNotDead(FIGHT_ROLE_TYPE_ASSISTER));
    EXPECT_TRUE(run.isJoinAndNotDead(FIGHT_ROLE_TYPE_HERO));

    // A slot of the kind without a role id spoils it.
    LevelInfo other;
    other.reset(101);
    LevelBattleResultInfo empty = secondBattle();
    // Slot 2 is free in the second battle. Hero 101 in slot 0 stays alive, so the false result
    // below comes from this extra hero slot with role id 0.
    empty.members[2] = member(1, 0, 0);
    other.addLevelBattleResult(firstBattle());
    other.addLevelBattleResult(empty);
    EXPECT_FALSE(other.isJoinAndNotDead(FIGHT_ROLE_TYPE_HERO));
}

}  // namespace
