/*
 * Checks the hero's state, with its experience, skills, equipment, fame and locks, and how it is
 * written to and read from a save slot. The fixture packages small SQL tables and builds the role
 * tables from them before each test; the test then opens a slot if it needs one and calls
 * createInstance, which takes up what the slot holds. State is shared through that one instance
 * and the open save file. To see loaded values, a test therefore saves and reopens the slot,
 * deletes the instance and creates it again.
 */
#include "HeroDataCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Db3Reader.h"
#include "FeelingDb.h"
#include "Helper.h"
#include "platform/FileUtils.h"
#include "PlayerTestSupport.h"
#include "RoleTestSupport.h"
#include "save/SaveFile.h"

namespace {

using roletest::levelStart;

// The hero's twenty-six skills at max level 3 (6004 only 2), the fame titles and the hero's role.
std::string heroTables() {
    std::string sql = roletest::roleExpTable() + roletest::battleRoleSchema() + roletest::roleSchema() +
                      roletest::skillSchema() + roletest::role(101, "Hero") +
                      roletest::battleRole(101, "1", 1, 1, 1, 1, 1);
    // These twelve ids and the four below make the sixteen skills that the slot test counts.
    for (unsigned id : {1001u, 9001u, 1002u, 9002u, 1003u, 9003u, 8005u, 9004u, 8006u, 6002u, 6003u, 6005u})
        sql += roletest::skill(id, 2, 3, 30);
    sql += roletest::skill(8001, 10, 3, 100, 5);  // passive max HP from level 5
    sql += roletest::skill(6007, 13, 3, 20, 1);   // more pet experience
    sql += roletest::skill(7001, 13, 3, 35, 8);   // more again, from level 8
    sql += roletest::skill(6004, 2, 2, 30);
    sql += "CREATE TABLE fame(id INTEGER, fame_name TEXT, fame_count INTEGER);";
    // Title n is reached at 10 times n fame, so the eleventh needs 110. The twelfth row lets the
    // fame test tell the full list from the rows that can become a title.
    for (int i = 1; i <= 12; ++i)
        sql += "INSERT INTO fame VALUES(" + std::to_string(i) + ",'Title " + std::to_string(i) + "'," +
               std::to_string(i * 10) + ");";
    return roletest::batch(sql);
}

class HeroDataCenterTest : public playertest::PlayerFixture {
protected:
    // The package must hold the tables before createRoleTables builds from them; TearDown undoes
    // the steps in reverse order.
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        package(heroTables());
        roletest::createRoleTables();
    }
    void TearDown() override {
        roletest::deleteRoleTables();
        playertest::PlayerFixture::TearDown();
    }

    // The decoded values of the named items of the slot.
    static std::map<std::string, std::string> decoded(const SaveFile* file,
                                                      const std::vector<std::string>& keys) {
        // A map keyed by item name, so the order of the keys does not matter and a mismatch is
        // printed with its names.
        std::map<std::string, std::string> out;
        for (const auto& key : keys)
            out[key] = file->getStringItem(key.c_str());
        return out;
    }
};

// Items stored as text with # between the values; kUintKeys names the ones stored as single
// numbers. A new item in the hero's save has to join one of the two lists, or the fresh-save test
// finds a row it does not expect.
const std::vector<std::string> kListKeys = {
    "EquipAttackSkills", "EquipAuxiliarySkills", "heroEquipment0", "heroEquipment1",  "heroEquipment2",
    "heroEquipment3",    "heroEquipment4",       "heroEquipment5", "AttackSkillInfo", "AuxiliarySkillInfo"};
const std::vector<std::string> kUintKeys = {"HeroLevel",      "assistSkillId",  "heroExp",
                                            "skill_tab_lock", "skill_btn_lock", "hero_fame"};

TEST_F(HeroDataCenterTest, AFreshHeroSavesExactlyItsDefaultRows) {
    SaveFile* file = openSlot();
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    // A fresh hero has had no change made to it, so the flag is set by hand. The update then
    // starts the save, and the rows are read only after waitForIdle reports that it has finished.
    file->setNeedSaveFlag(true);
    file->update(1.0f / 60);
    ASSERT_TRUE(file->waitForIdle());

    // An equipment row has eight numbers: the equipment id, its rank and six jewel ids, with 0 for
    // an empty hole. The skill rows hold ten attack and six auxiliary levels, and the slot rows
    // four and two skill ids.
    const std::map<std::string, std::string> lists = {
        {"EquipAttackSkills", "0#0#0#0"},           {"EquipAuxiliarySkills", "0#0"},
        {"heroEquipment0", "21001#1#0#0#0#0#0#0"},  {"heroEquipment1", "22001#1#0#0#0#0#0#0"},
        {"heroEquipment2", "23001#1#0#0#0#0#0#0"},  {"heroEquipment3", "24001#1#0#0#0#0#0#0"},
        {"heroEquipment4", "25001#1#0#0#0#0#0#0"},  {"heroEquipment5", "26001#1#0#0#0#0#0#0"},
        {"AttackSkillInfo", "1#1#1#1#1#1#1#1#1#1"}, {"AuxiliarySkillInfo", "1#1#1#1#1#1"},
    };
    EXPECT_EQ(decoded(file, kListKeys), lists);
    const std::map<std::string, unsigned> uints = {{"HeroLevel", 1},      {"assistSkillId", 0},
                                                   {"heroExp", 0},        {"skill_tab_lock", 1},
                                                   {"skill_btn_lock", 1}, {"hero_fame", 0}};
    for (const auto& item : uints)
        EXPECT_EQ(file->getUintItem(item.first.c_str()), item.second) << item.first;

    // Nothing else but the digest and the version.
    std::vector<std::string> expected = {Helper::keyChangeMd5("md5"), Helper::keyChangeMd5("version")};
    for (const auto& key : kListKeys)
        expected.push_back(Helper::keyChangeMd5(key));
    for (const auto& key : kUintKeys)
        expected.push_back(Helper::keyChangeMd5(key));
    // The stored rows come ordered by their hashed keys, which has nothing to do with the order of
    // the names. Comparing the whole lists then catches a missing row as well as an extra one.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> stored;
    for (const auto& row : file->getItems())
        stored.push_back(row.first);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(hero->getRoleInfo().getLevel(), 1);
}

TEST_F(HeroDataCenterTest, AChangedHeroLoadsBackEqual) {
    openSlot();
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    // Forty points into the level, so the exact experience has to come back and not merely the
    // level.
    hero->getRoleInfo().setExp(levelStart(13) + 40);
    // The larger id goes first, so a load that sorted the slots instead of keeping their order
    // would fail below.
    hero->equipAttackSkill(9002);
    hero->equipAttackSkill(1001);
    hero->equipAuxiliarySkill(6003);
    hero->getSkillInfo(1002)->setLevel(3);
    hero->getSkillInfo(6004)->setLevel(2);
    hero->getEquipmentInfo(3)->setEquip(24003, 2);
    hero->getEquipmentInfo(3)->setJewel(1, 100001);
    hero->getEquipmentInfo(5)->setJewel(5, 100203);
    hero->setAssistSkillId(9003);
    hero->addHeroFame(57);
    hero->setSkillTabLock(false);
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("HeroLevel"), 13u);
    // Deleted only after the save is complete. The next createInstance then has nothing but the
    // file to take its values from.
    HeroDataCenter::deleteInstance();

    hero = HeroDataCenter::createInstance();
    EXPECT_EQ(hero->getRoleInfo().getTotalExp(), levelStart(13) + 40);
    std::vector<unsigned> equipped;
    hero->getQuipAttackSkills(equipped);
    EXPECT_EQ(equipped, (std::vector<unsigned>{9002, 1001}));
    equipped.clear();
    hero->getQuipAuxiliarySkills(equipped);
    EXPECT_EQ(equipped, std::vector<unsigned>{6003});
    EXPECT_EQ(hero->getSkillInfo(1002)->getLevel(), 3);
    EXPECT_EQ(hero->getSkillInfo(6004)->getLevel(), 2);
    // A skill that was left alone, to show that the loaded levels do not spill over to others.
    EXPECT_EQ(hero->getSkillInfo(1001)->getLevel(), 1);
    EXPECT_EQ(hero->getEquipmentInfo(3)->getEquipmentLevelInfo().id, 24003u);
    EXPECT_EQ(hero->getEquipmentInfo(3)->getEquipmentRankInfo().rank, 2);
    EXPECT_EQ(hero->getEquipmentInfo(3)->getJewel(1).id, 100001u);
    EXPECT_EQ(hero->getEquipmentInfo(3)->getJewel(0).id, 0u);
    EXPECT_EQ(hero->getEquipmentInfo(5)->getJewel(5).id, 100203u);
    EXPECT_EQ(hero->getEquipmentInfo(0)->getEquipmentLevelInfo().id, 21001u);
    ASSERT_NE(hero->getAssistSkill(), nullptr);
    EXPECT_EQ(hero->getAssistSkill()->getId(), 9003u);
    EXPECT_EQ(hero->getAssistSkill()->getLevel(), 3);  // follows the loaded level 13
    EXPECT_EQ(hero->getHeroFame(), 57);
    EXPECT_FALSE(hero->getSkillTabLock());
    EXPECT_TRUE(hero->getSkillBtnLock());
}

TEST_F(HeroDataCenterTest, ShortListsAndMissingKeysKeepTheDefaults) {
    SaveFile* file = openSlot();
    file->setStringItem("EquipAttackSkills", "1001");
    file->setStringItem("AttackSkillInfo", "2#3");
    file->setStringItem("heroEquipment3", "24002#2#100001#0#0#0#0#0");
    // Only an id, without a rank or jewels. The whole row is passed over, so the default 25001
    // stays and 25009 is not taken.
    file->setStringItem("heroEquipment4", "25009");
    // The rows were set directly, so the digest is brought up to date before the hero loads them.
    file->writeMd5();
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    std::vector<unsigned> equipped;
    hero->getQuipAttackSkills(equipped);
    EXPECT_EQ(equipped, std::vector<unsigned>{1001});
    // Levels are matched to skills by position: the 2 goes to 1001 and the 3 to 9001, while 1002,
    // third in line, has no entry and keeps level 1.
    EXPECT_EQ(hero->getSkillInfo(1001)->getLevel(), 2);
    EXPECT_EQ(hero->getSkillInfo(9001)->getLevel(), 3);
    EXPECT_EQ(hero->getSkillInfo(1002)->getLevel(), 1);
    const BEquipmentInfo* slot3 = hero->getEquipmentInfo(3);
    EXPECT_EQ(slot3->getEquipmentLevelInfo().id, 24002u);
    EXPECT_EQ(slot3->getEquipmentRankInfo().rank, 2);
    EXPECT_EQ(slot3->getJewel(0).id, 100001u);
    for (int hole = 1; hole < BEquipmentInfo::kHoleCount; ++hole)
        EXPECT_EQ(slot3->getJewel(hole).id, 0u);
    EXPECT_EQ(hero->getEquipmentInfo(4)->getEquipmentLevelInfo().id, 25001u);  // too short to read
    EXPECT_EQ(hero->getAssistSkill(), nullptr);
    // Absent locks read as unlocked.
    EXPECT_FALSE(hero->getSkillTabLock());
    EXPECT_FALSE(hero->getSkillBtnLock());
}

TEST_F(HeroDataCenterTest, SkillSlotsTakeEachSkillOnceAndUpToTheirCount) {
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    std::vector<unsigned> equipped;
    hero->getQuipAttackSkills(equipped);
    EXPECT_TRUE(equipped.empty());
    // The second 1001 is ignored, and with four slots the fifth different skill, 1003, finds no
    // room.
    for (unsigned id : {1001u, 9001u, 1001u, 1002u, 9002u, 1003u})
        hero->equipAttackSkill(id);
    hero->getQuipAttackSkills(equipped);
    EXPECT_EQ(equipped, (std::vector<unsigned>{1001, 9001, 1002, 9002}));

    hero->equipAuxiliarySkill(1001);  // already in an attack slot
    equipped.clear();
    hero->getQuipAuxiliarySkills(equipped);
    EXPECT_TRUE(equipped.empty());

    // The freed second slot is filled by the next skill equipped; the skills behind it do not move
    // up.
    hero->unequipAttackSkill(9001);
    hero->equipAttackSkill(1003);
    equipped.clear();
    hero->getQuipAttackSkills(equipped);
    EXPECT_EQ(equipped, (std::vector<unsigned>{1001, 1003, 1002, 9002}));
    EXPECT_TRUE(hero->hasEquipedSkill(1003));
    EXPECT_FALSE(hero->hasEquipedSkill(9001));

    std::vector<unsigned> all;
    hero->getAttackSkills(all);
    // Added to the same vector, which therefore ends with all sixteen. Reusing a list for a fresh
    // answer means clearing it first.
    hero->getAuxiliarySkills(all);
    EXPECT_EQ(all.size(), 16u);
    EXPECT_EQ(hero->getSkillInfo(4242), nullptr);
    EXPECT_TRUE(hero->getSkillInfo(6007)->isAuxiliarySkill());
}

TEST_F(HeroDataCenterTest, AssistSkillLevelFollowsTheHeroUpToItsMax) {
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    // The expected level is 1 up to hero level 6, 2 at 7 and 3 at 13, which fits one step for
    // every six levels. The skill's own maximum caps it: 9003 stays at 3 for a hero at 60, and
    // 6004 stops at 2.
    struct Case {
        int heroLevel;
        unsigned skill;
        int level;
    } cases[] = {{1, 9003, 1}, {6, 9003, 1}, {7, 9003, 2}, {13, 9003, 3}, {60, 9003, 3}, {13, 6004, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skill) + " at " + std::to_string(c.heroLevel));
        // Experience is set before the skill is chosen, so the assist level is read for the new
        // hero level.
        hero->getRoleInfo().setExp(levelStart(c.heroLevel));
        hero->setAssistSkillId(c.skill);
        ASSERT_NE(hero->getAssistSkill(), nullptr);
        EXPECT_EQ(hero->getAssistSkill()->getLevel(), c.level);
        EXPECT_EQ(hero->getAssistSkillId(), c.skill);
    }
    // Id 0 stands for no assist skill, and the getter then returns null.
    hero->setAssistSkillId(0);
    EXPECT_EQ(hero->getAssistSkill(), nullptr);
}

TEST_F(HeroDataCenterTest, FameTitleIsTheLastOfElevenRowsReached) {
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    struct Case {
        unsigned fame;
        int title;  // -1: left unchanged
    } cases[] = {{9, -1}, {10, 1}, {19, 1}, {20, 2}, {110, 11}, {500, 11}};
    unsigned total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fame);
        // addHeroFame adds to the total, so each case passes the difference: 9, then 1, 9, 1, 90
        // and 390. The cases must stay in rising order, because the unsigned subtraction would
        // wrap.
        hero->addHeroFame(c.fame - total);
        total = c.fame;
        FameDbInfo out;
        // A marker that no row uses. It survives only if the lookup leaves the output alone, as it
        // must with 9 fame, one short of the first title.
        out.id = -1;
        hero->getFameItemDbInfo(out);
        EXPECT_EQ(out.id, c.title);
    }
    std::vector<FameDbInfo> rows;
    hero->getFameDbInfo(rows);
    EXPECT_EQ(rows.size(), 12u);
    EXPECT_STREQ(rows[11].fameName, "Title 12");
}

TEST_F(HeroDataCenterTest, PetExperienceBonusAndPassivesCountOnceUnlocked) {
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    // Skill 6007 gives 20 from level 1 and 7001 gives 35 from level 8. At level 8 the answer is 35
    // and not 55, so the bonuses replace each other and do not add up.
    EXPECT_EQ(hero->getAddPetExpRatio(), 20);
    const int hpAtOne = hero->getAllBattleAttrInfo().hp;
    // The only passive for hit points opens at level 5, so at level 1 the total equals the hero's
    // own value.
    EXPECT_EQ(hpAtOne, hero->getSelfBattleAttrInfo().hp);
    hero->getRoleInfo().setExp(levelStart(8));
    EXPECT_EQ(hero->getAddPetExpRatio(), 35);  // the last unlocked one counts
    const RoleBattleAttrInfo all = hero->getAllBattleAttrInfo();
    EXPECT_EQ(all.hp, hero->getSelfBattleAttrInfo().hp + 100);  // skill 8001 from level 5
    EXPECT_EQ(all.wuxing, 0);
    // Power is worked out from the attributes with passives included, not from the hero's own.
    EXPECT_EQ(hero->getPower(), Helper::getPower(all));
    EXPECT_EQ(hero->getSkillPower(), 0);
}

// The demo game's own tables give a new hero every skill, a name, attributes and a first fame title.
TEST_F(HeroDataCenterTest, PackagedContentGivesAFreshHeroEverythingItNeeds) {
    // The order matters: the tables built in SetUp are dropped, the resource root is moved, and
    // the copied flag is reset so that the database is taken from the new root before the tables
    // are built again.
    roletest::deleteRoleTables();
    ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
    Db3Reader::resetCopiedFlag();
    roletest::createRoleTables();
    // Starts after the tables are built, so only lines logged from creating the hero onwards
    // count.
    gametest::LogCapture log;
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    std::vector<unsigned> ids;
    hero->getAttackSkills(ids);
    hero->getAuxiliarySkills(ids);
    for (unsigned id : ids) {
        SCOPED_TRACE(id);
        ASSERT_NE(hero->getSkillInfo(id), nullptr);
        EXPECT_EQ(hero->getSkillInfo(id)->getLevel(), 1);
        EXPECT_GE(hero->getSkillInfo(id)->getDbInfo().maxLevel, 1);
    }
    EXPECT_STREQ(hero->getRoleInfo().getRoleDbInfo().name, "Rowan");
    EXPECT_GT(hero->getSelfBattleAttrInfo().hp, 0);
    EXPECT_GT(hero->getPower(), 0);
    FameDbInfo title;
    hero->getFameItemDbInfo(title);
    EXPECT_STRNE(title.fameName, "");
    EXPECT_EQ(FeelingDb::loadFeeling(4010101), "Ready to go, a little nervous.");
    // An unknown id gives an empty text and, as the last check shows, logs nothing.
    EXPECT_EQ(FeelingDb::loadFeeling(1), "");
    // The streamed part is evaluated only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
