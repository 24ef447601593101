/*
 * Checks the assisters from their database rows up to the team they join: levels, skills, jewels,
 * purchases, unlocking and hint marks. Each test starts from the small SQL package of
 * assisterTables(); the last one then swaps in the packaged game data. Level tests first move the
 * hero's experience and then tell the manager, since an assister's stored level does not follow by
 * itself. Save tests write through one manager, reopen the slot and read through a new one, so the
 * values compared come from the file and not from memory.
 */
#include "battle/AssisterManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "battle/Assister.h"
#include "battle/BattleTeam.h"
#include "battle/MonsterTeamDb.h"
#include "battle/SingleOutManager.h"
#include "Db3Reader.h"
#include "platform/FileUtils.h"
#include "battle/SpiritAndAssisterManager.h"
#include "game/PlayerTestSupport.h"
#include "game/RoleTestSupport.h"
#include "save/SaveFile.h"

namespace {

using roletest::levelStart;

// Rows 5001 to 5003 differ in what holds them back: 5001 is open from the start, 5002 has a price
// and asks for affection 2 before its jewel holes open, and 5003 waits for story step 4010102.
std::string assisterTables() {
    std::string sql =
        roletest::roleExpTable() + roletest::battleRoleSchema() + roletest::roleSchema() +
        roletest::skillSchema() + roletest::battleRole(101, "1", 1, 1, 1, 1, 1) +
        roletest::battleRole(5001, "1.2", 1, 1, 1, 1, 1) + roletest::battleRole(5002, "1.5", 1, 1, 1, 1, 1) +
        roletest::battleRole(5003, "2", 1, 1, 1, 1, 1) + roletest::battleRole(3005, "1", 1, 1, 1, 1, 1);
    // The third argument is the skill's highest level, 5 for 15001 and 2 for 15002, which
    // separates the two columns of the level test. The 40 of 15003 comes back as extra HP in the
    // team test.
    sql += roletest::skill(15001, 2, 5, 10) + roletest::skill(15002, 2, 2, 10) +
           roletest::skill(15003, 10, 5, 40) + roletest::skill(15101, 2, 5, 10);
    sql +=
        "CREATE TABLE assister(id INTEGER, battleType INTEGER, assisterType INTEGER, coin INTEGER,"
        " yuanbao INTEGER, freeTimes INTEGER, unlockStoryId INTEGER, skillForHero INTEGER, skill1 INTEGER,"
        " skill2 INTEGER, skill3 INTEGER, skill4 INTEGER, skill5 INTEGER, jewel_unlock_intimacy INTEGER);"
        "INSERT INTO assister VALUES(5001, 1, 1, 0, 0, 0, 0, 15101, 15001, 15002, 15003, 0, 0, 0),"
        "(5002, 2, 2, 500, 20, 3, 0, 15101, 15001, 0, 0, 0, 0, 2),"
        "(5003, 3, 1, 0, 0, 0, 4010102, 15101, 15001, 0, 0, 0, 0, 0);"
        "CREATE TABLE game_config(key TEXT, value TEXT);"
        "INSERT INTO game_config VALUES('DefaultStoryId', '4010101');"
        "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
        "INSERT INTO story VALUES(4010101, 4010102, 'First'), (4010102, 4010103, 'Second'),"
        " (4010103, -1, 'Third');"
        "CREATE TABLE item(id INTEGER, type INTEGER, name TEXT);"
        "CREATE TABLE jewel(id INTEGER, type INTEGER, name TEXT, addAttrType INTEGER, addAttrParam INTEGER);"
        "INSERT INTO jewel VALUES(100001, 10, 'Red', 1, 50), (100002, 10, 'Big red', 1, 80),"
        " (100101, 10, 'Swift', 6, 5);";
    return roletest::batch(sql);
}

class AssisterManagerTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        package(assisterTables());
        // The tables are read from the package, so the package has to be in place first.
        roletest::createRoleTables();
    }
    void TearDown() override {
        AssisterManager::deleteInstance();
        SpiritAndAssisterManager::deleteInstance();
        BattleTeam::deleteInstance();
        PetManager::deleteInstance();
        BItemBox::deleteInstance();
        StoryManager::deleteInstance();
        roletest::deleteRoleTables();
        playertest::PlayerFixture::TearDown();
    }
};

// The cases fit 1 + (hero level - 1) / 6 in whole numbers, capped at the skill's highest level: 12
// gives 1 + 11 / 6 = 2, 13 gives 1 + 12 / 6 = 3, and 60 would give 10 but stops at 5, or at 2 for
// skill 15002.
TEST_F(AssisterManagerTest, AssistersStandAtTheHerosLevelAndTheirSkillsFollowIt) {
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    AssisterManager* assisters = AssisterManager::createInstance();
    Assister* first = assisters->getAssister(5001);
    ASSERT_NE(first, nullptr);
    struct Case {
        int heroLevel;
        int skillLevel;   // a skill of max level 5
        int cappedLevel;  // a skill of max level 2
    } cases[] = {{1, 1, 1}, {6, 1, 1}, {7, 2, 2}, {12, 2, 2}, {13, 3, 2}, {60, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroLevel);
        hero->getRoleInfo().setExp(levelStart(c.heroLevel));
        assisters->onGameEventNotify(6, c.heroLevel, 0);
        EXPECT_EQ(first->getLevel(), c.heroLevel);
        EXPECT_EQ(first->getRoleInfo().getLevel(), c.heroLevel);
        EXPECT_EQ(first->getSkillById(15001)->getLevel(), c.skillLevel);
        EXPECT_EQ(first->getSkillById(15002)->getLevel(), c.cappedLevel);
        EXPECT_EQ(first->getSkillForHero()->getLevel(), c.skillLevel);
    }
    // The assister staying at 60 while the hero falls back to experience 0 shows that its level is
    // stored, not worked out from the hero on each read.
    hero->getRoleInfo().setExp(0);
    assisters->onGameEventNotify(3, 1, 1);  // not a hero level: nothing changes
    EXPECT_EQ(first->getLevel(), 60);
    // Index 5 is one past the last skill slot. Id 0 finds nothing, although the two empty slots of
    // 5001 carry that id.
    EXPECT_EQ(first->getSkillByIndex(5), nullptr);
    EXPECT_EQ(first->getSkillById(0), nullptr);
}

TEST_F(AssisterManagerTest, QualityJewelsAndTheTabLockSaveAndLoad) {
    openSlot();
    AssisterManager* assisters = AssisterManager::createInstance();
    EXPECT_FALSE(assisters->getTeamTabLock());  // a new game
    Assister* first = assisters->getAssister(5001);
    EXPECT_FLOAT_EQ(first->getRoleInfo().getQuality(), 1.2f);
    // Quality is saved as a whole number of tenths, so 1.7 becomes 17 and the untouched 1.5 of
    // 5002 becomes 15.
    first->getRoleInfo().setQuality(1.7f);
    first->setJewel(2, 100101);
    first->setJewel(6, 100001);  // no seventh hole
    assisters->setTeamTabLock(true);

    SaveFile* file = saveAndReopen();
    // The six holes are joined by '#' and counted from 0, so the jewel in hole 2 comes third. The
    // one offered to hole 6 appears nowhere: a hole out of range is ignored.
    EXPECT_EQ(file->getStringItem("Assister5001"), "0#0#100101#0#0#0");
    EXPECT_EQ(file->getUintItem("AssisterQulity5001"), 17u);
    EXPECT_EQ(file->getUintItem("AssisterQulity5002"), 15u);
    EXPECT_EQ(file->getUintItem("team_tab_lock"), 1u);
    // Deleting the manager forces the next one to load from the reopened file. Pointers taken from
    // it, such as first, must be fetched again.
    AssisterManager::deleteInstance();

    assisters = AssisterManager::createInstance();
    first = assisters->getAssister(5001);
    EXPECT_FLOAT_EQ(first->getRoleInfo().getQuality(), 1.7f);
    EXPECT_EQ(first->getJewel(2).id, 100101u);
    EXPECT_EQ(first->getJewel(2).addAttrType, 6);
    EXPECT_EQ(first->getJewelsAddAttr().speed, 5);
    EXPECT_TRUE(assisters->getTeamTabLock());
}

// 5001 costs no coin or yuanbao and still reads as not bought: the flag records a purchase, not
// whether the assister is free.
TEST_F(AssisterManagerTest, ABoughtAssisterStaysBoughtAfterAReload) {
    openSlot();
    AssisterManager* assisters = AssisterManager::createInstance();
    EXPECT_FALSE(assisters->getAssister(5002)->hasBuyed());
    assisters->getAssister(5002)->setBuyed();

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("AssisterBuyed5002"), 1u);
    EXPECT_EQ(file->getUintItem("AssisterBuyed5001"), 0u);
    AssisterManager::deleteInstance();
    assisters = AssisterManager::createInstance();
    EXPECT_TRUE(assisters->getAssister(5002)->hasBuyed());
    EXPECT_FALSE(assisters->getAssister(5001)->hasBuyed());
}

// The 30 stored for 5002 would mean 3.0, but without a jewel list beside it the value is skipped
// and the row's 1.5 stays.
TEST_F(AssisterManagerTest, AStoredQualityNeedsTheJewelListBesideIt) {
    SaveFile* file = openSlot();
    file->setUintItem("AssisterQulity5001", 12);
    file->setUintItem("AssisterQulity5002", 30);
    file->setStringItem("Assister5001", "0#0#0#0#0#0");
    file->writeMd5();
    AssisterManager* assisters = AssisterManager::createInstance();
    EXPECT_FLOAT_EQ(assisters->getAssister(5001)->getRoleInfo().getQuality(), 1.2f);
    EXPECT_FLOAT_EQ(assisters->getAssister(5002)->getRoleInfo().getQuality(), 1.5f);
}

// A hole opens every five levels, so an assister that qualifies has 6 - level / 5 locked holes: 6
// - 29 / 5 = 1 at level 29 and none at 30. One that fails its affection or story condition has all
// six locked even at level 30.
TEST_F(AssisterManagerTest, JewelHolesOpenWithLevelOnceTheAssisterAndItsAffectionAllow) {
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    StoryManager::createInstance();
    SpiritAndAssisterManager::createInstance();
    AssisterManager* assisters = AssisterManager::createInstance();
    struct Case {
        unsigned assister;
        int level;
        int lockedHoles;
    } cases[] = {
        {5001, 4, 6},  {5001, 5, 5},  {5001, 29, 1},
        {5001, 30, 0}, {5002, 30, 6},  // its affection level is below its row's 2
        {5003, 30, 6},                 // locked behind its story step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.assister) + " at " + std::to_string(c.level));
        hero->getRoleInfo().setExp(levelStart(c.level));
        assisters->updateAssisterLevel();
        EXPECT_EQ(SpiritAndAssisterManager::getInstance()->getAssistUnlockJewelCount(c.assister),
                  c.lockedHoles);
    }
    EXPECT_TRUE(assisters->getAssister(5003)->isLocked());
    // Nothing here buys 5002, yet it counts: the number goes by the lock, not by the purchase.
    EXPECT_EQ(assisters->getAssistersUnlockCount(), 2);
    // Moves the story past step 4010102. The lock is worked out when asked, so 5003 opens without
    // an event or a reload.
    StoryManager::getInstance()->setStoryIdDirectly(4010103);
    EXPECT_FALSE(assisters->getAssister(5003)->isLocked());
    EXPECT_EQ(assisters->getAssistersUnlockCount(), 3);
}

// A jewel's kind is its addAttrType: 100001 and 100002 share 1, while 100101 has 6. At level 10
// only holes 0 and 1 are open.
TEST_F(AssisterManagerTest, AJewelHintNeedsAJewelOfAKindNotFittedYet) {
    openSlot();
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    hero->getRoleInfo().setExp(levelStart(10));
    BItemBox* box = BItemBox::createInstance();
    AssisterManager* assisters = AssisterManager::createInstance();
    Assister* first = assisters->getAssister(5001);
    EXPECT_FALSE(assisters->isAssistantShowHint());
    box->addItem(100002, 1, false);
    EXPECT_TRUE(first->hasJewelReceivableAwards(0));
    EXPECT_TRUE(first->hasJewelReceivableAwards(1));
    EXPECT_FALSE(first->hasJewelReceivableAwards(2));  // opens at 15
    first->setJewel(0, 100001);                        // the held jewel's kind is now fitted
    EXPECT_FALSE(first->hasJewelReceivableAwards(1));
    EXPECT_FALSE(assisters->isAssistantShowHint());
    box->addItem(100101, 1, false);
    EXPECT_TRUE(first->hasJewelReceivableAwards(1));
    EXPECT_FALSE(first->hasJewelReceivableAwards(0));  // filled
    EXPECT_TRUE(assisters->isAssistantShowHint());
    EXPECT_TRUE(assisters->isTeamAndAssistantShowHint());
}

TEST_F(AssisterManagerTest, TeamHintsMarkOpenEmptySlotsWithAFreeMemberOfTheirKind) {
    openSlot();
    HeroDataCenter::createInstance();
    StoryManager::createInstance();
    BattleTeam* team = BattleTeam::createInstance();
    PetManager* pets = PetManager::createInstance();
    AssisterManager* assisters = AssisterManager::createInstance();
    // Writes the marks as text, slot 0 first, so "000101" means slots 3 and 5. It only reads them;
    // isTeamShowHint() is called before each reading.
    auto hints = [team] {
        std::string text;
        for (int i = 0; i < BattleTeam::kSlotCount; ++i)
            text += team->getPosInfoByIndex(i)->hint ? "1" : "0";
        return text;
    };
    EXPECT_TRUE(assisters->isTeamShowHint());  // two free assisters, no pets
    EXPECT_EQ(hints(), "000101");
    team->placeMember(3, 5001);
    team->placeMember(5, 5002);
    EXPECT_FALSE(assisters->isTeamShowHint());  // 5003 is still locked
    EXPECT_EQ(hints(), "000000");

    pets->addPet(3005, false);
    EXPECT_TRUE(assisters->isTeamShowHint());
    EXPECT_EQ(hints(), "111000");
    // A pet is placed by the number that getPetByWaterId() takes, an assister by its role id.
    // Slots 0 and 2 stay empty, but with no free pet left there is nothing to hint at.
    team->placeMember(1, 1);
    EXPECT_FALSE(assisters->isTeamShowHint());

    // The hero's power belongs to the total although the test never places the hero.
    const int expected = HeroDataCenter::getInstance()->getPower() + pets->getPetByWaterId(1)->getPower() +
                         assisters->getAssister(5001)->getPower() + assisters->getAssister(5002)->getPower();
    EXPECT_EQ(team->getTeamPower(), expected);
    EXPECT_EQ(assisters->getAssister(5001)->getAllBattleAttrInfo().hp,
              assisters->getAssister(5001)->getRoleInfo().getAttrInfo().battleAttr.hp + 40);  // passive 15003
}

// The demo game's assisters and duels stand on rows that exist.
TEST_F(AssisterManagerTest, PackagedAssistersAndDuelsAreComplete) {
    // The order matters, as SetUp has already loaded the test package: drop its tables, change the
    // resource root, reset the reader's flag so that the database is taken anew, and only then
    // create the tables again.
    roletest::deleteRoleTables();
    ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
    Db3Reader::resetCopiedFlag();
    roletest::createRoleTables();
    gametest::LogCapture log;
    AssisterManager* assisters = AssisterManager::createInstance();
    ASSERT_FALSE(assisters->getAssisters().empty());
    for (const auto& assister : assisters->getAssisters()) {
        SCOPED_TRACE(assister->getRoleInfo().getId());
        EXPECT_STRNE(assister->getRoleInfo().getRoleDbInfo().name, "");
        EXPECT_GT(assister->getPower(), 0);
        EXPECT_EQ(assister->getSkillForHero()->getLevel(), 1);
        EXPECT_TRUE(assister->getSkillForHero()->isPassiveSkill());
        for (int i = 0; i < Assister::kSkillCount; ++i) {
            // An empty slot is still an object, with id 0 and level 0, so the pointer can be read
            // for each index below kSkillCount.
            const SkillInfo* skill = assister->getSkillByIndex(i);
            EXPECT_EQ(skill->getLevel(), skill->getId() != 0 ? 1 : 0);
        }
    }
    MonsterTeamDb* teams = MonsterTeamDb::createInstance();
    std::vector<SingleOutInfo> duels;
    SingleOutManager::createInstance()->loadSingleOutInfos(duels);
    ASSERT_FALSE(duels.empty());
    for (const SingleOutInfo& duel : duels) {
        MonsterTeamDbInfo team;
        EXPECT_TRUE(teams->loadDbInfo(duel.mapId, duel.mapIndex, team)) << duel.npcId;
    }
    // TearDown does not cover these two singletons, so the test removes them itself.
    SingleOutManager::deleteInstance();
    MonsterTeamDb::deleteInstance();
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
