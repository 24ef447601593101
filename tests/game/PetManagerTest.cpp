/*
 * Runs PetManager and Pet against a small SQL database built in code, and finally against the
 * packaged one. A typical test fills a save slot, creates the manager so that it loads the pets
 * from it, changes pets, then saves and reopens the slot to compare the raw strings. The managers
 * are singletons shared through their instances, so a slot must be filled before the manager that
 * reads it is created. A manager must also be deleted and created again before it shows what a
 * slot now holds.
 */
#include "PetManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "Db3Reader.h"
#include "GameConfigDb.h"
#include "HangPetManager.h"
#include "Helper.h"
#include "Pet.h"
#include "PlayerTestSupport.h"
#include "RoleTestSupport.h"
#include "base/Clock.h"
#include "platform/FileUtils.h"
#include "battle/BattleTeam.h"
#include "battle/SpiritAndAssisterManager.h"
#include "save/SaveFile.h"

namespace {

using roletest::levelStart;

// Builds the rows the tests' numbers come from. A pet's starLevel picks its pet_reform row, which
// gives the quality range: 3001 has star 1 and so 2.0 to 2.5. The odd rows are deliberate edge
// cases: 3004 has star 9, which has no reform row, and 3005 has star 2, whose range is the single
// value 2.3.
std::string petTables() {
    std::string sql = roletest::roleExpTable() + roletest::battleRoleSchema() + roletest::roleSchema() +
                      roletest::skillSchema();
    sql += roletest::role(3001, "Emberfox") + roletest::role(3002, "Sprite") + roletest::role(3005, "Pebble");
    sql += roletest::battleRole(3001, "1", 1, 1, 1, 1, 1) + roletest::battleRole(3002, "3", 1, 1, 1, 1, 1) +
           roletest::battleRole(3003, "3.5", 1, 1, 1, 1, 1) + roletest::battleRole(3004, "1", 1, 1, 1, 1, 1) +
           roletest::battleRole(3005, "1", 2, 1, 1, 1, 1) + roletest::battleRole(3006, "1", 1, 1, 1, 1, 1);
    // The last argument is the show type by which the study lists are filtered: 11002 and 12002
    // have 2, the other four have 1.
    sql += roletest::skill(11001, 2, 3, 30, 1, 1) + roletest::skill(11002, 3, 3, 30, 1, 2) +
           roletest::skill(11003, 10, 3, 50, 1, 1) + roletest::skill(12001, 2, 3, 10, 1, 1) +
           roletest::skill(12002, 2, 3, 10, 1, 2) + roletest::skill(12003, 6, 3, 10, 1, 1);
    // In the pet rows, specilSkill2 holds the skills a pet starts with and specilSkill1 those it
    // may study later. The petSkills setting names 4242, which has no skill row, to show that such
    // an id is left out. Changing a row here moves expected values in several tests.
    sql +=
        "CREATE TABLE pet(activeItemId INTEGER, activeItemCount INTEGER, id INTEGER, pet_index INTEGER,"
        " battleType INTEGER, rareType INTEGER, petType INTEGER, arrestDifficulty INTEGER,"
        " arrestYuanbao INTEGER, starLevel INTEGER, specilSkill1 TEXT, specilSkill2 TEXT, isSprite INTEGER,"
        " isSpecialSprite INTEGER);"
        "INSERT INTO pet VALUES(70001, 10, 3001, 1, 2, 0, 1, 30, 50, 1, '12001#12002', '11001#11002', 0, 0),"
        "(70002, 5, 3002, 2, 3, 1, 1, 60, 90, 5, '12003', '11003', 1, 0),"
        "(70003, 5, 3003, 3, 3, 1, 1, 60, 90, 5, '', '', 1, 1),"
        "(70004, 5, 3004, 4, 1, 0, 1, 10, 10, 9, '', '', 0, 0),"
        "(70005, 5, 3005, 5, 1, 0, 1, 10, 10, 2, '', '', 0, 0),"
        "(70006, 5, 3006, 6, 1, 2, 1, 10, 10, 3, '', '', 0, 0);"
        "CREATE TABLE pet_reform(starLevel INTEGER, skillCount INTEGER, reformTickets INTEGER, coin INTEGER,"
        " minQulity TEXT, maxQulity TEXT);"
        "INSERT INTO pet_reform VALUES(1, 2, 1, 100, '2.0', '2.5'), (2, 2, 1, 100, '2.3', '2.3'),"
        " (3, 3, 2, 200, '2.3', '2.9'), (4, 3, 2, 200, '3.0', '3.5'), (5, 4, 3, 300, '3.5', '4.2');"
        "CREATE TABLE pet_evolve(spiritPetId INTEGER, usePetId1 INTEGER, petLevel1 INTEGER, useItemID "
        "INTEGER,"
        " coin INTEGER);"
        "INSERT INTO pet_evolve VALUES(3002, 3001, 20, 19001, 5000);"
        "CREATE TABLE game_config(key TEXT, value TEXT);"
        "INSERT INTO game_config VALUES('petSkills', '11003#11001#4242');"
        "CREATE TABLE pet_cage(cageIndex INTEGER, buyType INTEGER, buyParam INTEGER);"
        "INSERT INTO pet_cage VALUES(6, 1, 5000), (7, 2, 20);"
        "CREATE TABLE item(id INTEGER, type INTEGER, name TEXT);"
        "INSERT INTO item VALUES(70001, 7, 'Card piece');"
        "CREATE TABLE jewel(id INTEGER, type INTEGER, name TEXT, addAttrType INTEGER, addAttrParam INTEGER);"
        "INSERT INTO jewel VALUES(100001, 10, 'Red', 1, 50), (100002, 10, 'Big red', 1, 80),"
        " (100101, 10, 'Swift', 6, 5);";
    return roletest::batch(sql);
}

// Gives each test the small tables and a repeatable random sequence, but no PetManager: a test
// creates it itself, after any slot it wants loaded.
class PetManagerTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        package(petTables());
        roletest::createRoleTables();
        // The fixed seed makes the quality rolls the same on every run, so the test that expects
        // each possible value to turn up cannot fail by chance.
        ox::Random::seed48(20240315);
    }
    // Deletes managers that many tests never create, so each deleteInstance has to accept a
    // missing instance. The pet manager goes first and the role tables after all the managers, so
    // nothing is left holding pets when the tables go.
    void TearDown() override {
        PetManager::deleteInstance();
        BattleTeam::deleteInstance();
        HangPetManager::deleteInstance();
        SpiritAndAssisterManager::deleteInstance();
        BItemBox::deleteInstance();
        roletest::deleteRoleTables();
        playertest::PlayerFixture::TearDown();
    }

    // A slot saved before, holding only the given keys.
    SaveFile* savedSlot(const std::vector<std::pair<const char*, std::string>>& lists,
                        const std::vector<std::pair<const char*, unsigned>>& uints) {
        SaveFile* file = openSlot();
        for (const auto& item : lists)
            file->setStringItem(item.first, item.second);
        for (const auto& item : uints)
            file->setUintItem(item.first, item.second);
        // Comes after all the items are set, so that the checksum is taken over the final content
        // of the slot.
        file->writeMd5();
        return file;
    }
};

// Traces one record in full. In 7#3001#350#250#0#0#3#1#2#11001#2#11002#1#1#11001#0 the start is
// water id 7, pet 3001, 350 experience and quality 2.5 as 250; after two zeros come battle count 3
// and star level 1. Then 2 studied skills follow as id and level pairs, and 1 equipped skill as a
// bare id. A change to this order breaks the loading of existing saves.
TEST_F(PetManagerTest, TheExamplePetSavesItsRecordAndLoadsBackEqual) {
    // The stored counter is the next water id to hand out: the pet gets 7, and the slot then holds
    // 8.
    savedSlot({}, {{"PetWaterId", 7}, {"CageCount", 5}});
    PetManager* pets = PetManager::createInstance();
    Pet* pet = pets->addPet(3001, true);
    ASSERT_EQ(pet->getWaterId(), 7);
    pet->getRoleInfo().setExp(350);
    pet->getRoleInfo().setQuality(2.5f);
    pet->setBattleCount(3);
    pet->getSkillById(11001)->setLevel(2);
    pet->unEquipSkill(11002);  // both starting skills are equipped; the example keeps only the first
    pet->setJewel(4, 100101);

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getStringItem("PetInfo_0"), "7#3001#350#250#0#0#3#1#2#11001#2#11002#1#1#11001#0");
    EXPECT_EQ(file->getStringItem("PetName_0"), "Emberfox");
    // The jewel list is written by hole index with 0 for an empty hole, so hole 4 is the fifth
    // field. Only the id is saved; the attribute type checked after loading comes from the jewel
    // table.
    EXPECT_EQ(file->getStringItem("PetJewel_0"), "0#0#0#0#100101#0");
    EXPECT_EQ(file->getUintItem("MyPetsCount"), 1u);
    EXPECT_EQ(file->getUintItem("PetWaterId"), 8u);
    EXPECT_EQ(file->getUintItem("CageCount"), 5u);
    // The true passed to addPet is what counts as an arrest; pets added with false leave this
    // number alone. Adding the pet did not activate its card, so ActivePets stays empty.
    EXPECT_EQ(file->getUintItem("ArrestPetCount"), 1u);
    EXPECT_EQ(file->getStringItem("ActivePets"), "");

    // The living manager still has the pet in memory, so only a new one proves that the slot alone
    // is enough to restore it.
    PetManager::deleteInstance();
    pets = PetManager::createInstance();
    ASSERT_EQ(pets->getMypetCount(), 1);
    pet = pets->getPetByIndex(0);
    EXPECT_EQ(pet->getWaterId(), 7);
    EXPECT_EQ(pet->getRoleInfo().getId(), 3001u);
    EXPECT_EQ(pet->getRoleInfo().getTotalExp(), 350);
    EXPECT_FLOAT_EQ(pet->getRoleInfo().getQuality(), 2.5f);
    EXPECT_EQ(pet->getBattleCount(), 3);
    EXPECT_EQ(pet->getStarLevel(), 1);
    ASSERT_EQ(pet->getStudiedSkillCount(), 2);
    EXPECT_EQ(pet->getStudiedSkillByIndex(0)->getLevel(), 2);
    EXPECT_EQ(pet->getStudiedSkillByIndex(1)->getId(), 11002u);
    EXPECT_EQ(pet->getEquipSkillCount(), 1);
    EXPECT_EQ(pet->getEquipSkillByIndex(0)->getId(), 11001u);
    EXPECT_EQ(pet->getJewel(4).id, 100101u);
    EXPECT_EQ(pet->getJewel(4).addAttrType, 6);
    // The saved shown name comes back as the pet's own name.
    EXPECT_STREQ(pet->getOwnName(), "Emberfox");
    EXPECT_EQ(pets->getArrestPetCount(), 1);
    EXPECT_EQ(pets->addPet(3005, false)->getWaterId(), 8);
}

// Guards the rounding in both directions. As a float, 4.2 is about 4.1999998, so multiplying by
// 100 and cutting off the fraction would store 419 instead of 420, and the pet would lose a little
// quality with a save.
TEST_F(PetManagerTest, QualityIsStoredInHundredths) {
    struct Case {
        float quality;
        unsigned stored;
    } cases[] = {{2.3f, 230}, {2.5f, 250}, {0.1f, 10}, {1.0f, 100}, {3.7f, 370}, {4.2f, 420}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(PetManager::qualityToStored(c.quality), c.stored);
        // The old slot object is dropped before its file is removed, and the manager is recreated
        // after the new slot is filled, so each case loads only its own record.
        SaveFile::deleteInstance();
        std::filesystem::remove(SaveFile::getSlotFilePath(0));
        savedSlot({{"PetInfo_0", "1#3005#0#" + std::to_string(c.stored) + "#0#0#0#2#0#0#0"}},
                  {{"MyPetsCount", 1}, {"PetWaterId", 2}});
        PetManager::deleteInstance();
        EXPECT_FLOAT_EQ(PetManager::createInstance()->getPetByIndex(0)->getRoleInfo().getQuality(),
                        c.quality);
    }
}

// A count in a record is an upper limit, not a promise. The first record announces 3 studied
// skills but ends after the second id, so two are loaded, and the second gets level 1 because its
// level is missing. The second record announces 2 equipped skills and has one. The third stops
// after the pet id, and its experience reads as 0.
TEST_F(PetManagerTest, ShortRecordsEndTheirListsWhereTheyEnd) {
    savedSlot({{"PetInfo_0", "5#3001#100#200#0#0#0#1#3#11001#2#12001"},
               {"PetInfo_1", "6#3005#0#100#0#0#0#2#0#2#11001"},
               {"PetInfo_2", "9#3005"}},
              {{"MyPetsCount", 3}, {"PetWaterId", 3}});
    PetManager* pets = PetManager::createInstance();
    ASSERT_EQ(pets->getMypetCount(), 3);
    const Pet* first = pets->getPetByIndex(0);
    ASSERT_EQ(first->getStudiedSkillCount(), 2);
    EXPECT_EQ(first->getStudiedSkillByIndex(0)->getLevel(), 2);
    EXPECT_EQ(first->getStudiedSkillByIndex(1)->getLevel(), 1);
    EXPECT_EQ(first->getEquipSkillCount(), 0);
    EXPECT_EQ(pets->getPetByIndex(1)->getEquipSkillCount(), 1);
    EXPECT_EQ(pets->getPetByIndex(2)->getRoleInfo().getTotalExp(), 0);
    // The counter in the slot lags behind the loaded pets: new water ids still never repeat one.
    EXPECT_EQ(pets->addPet(3005, false)->getWaterId(), 10);
}

// Adding a pet raises the cage count to the new number of pets when that is larger, up to 100.
// With 5 pets in 5 cages the sixth brings 6 cages, while a fifth pet leaves them at 5. The limit
// does not stop the adding: the last step goes from 101 to 102 pets with 100 cages.
TEST_F(PetManagerTest, CagesGrowWithThePetsUpToOneHundred) {
    PetManager* pets = PetManager::createInstance();
    struct Step {
        int petsBefore;
        int cagesBefore;
        int cagesAfter;
    } steps[] = {{0, 5, 5}, {4, 5, 5}, {5, 5, 6}, {6, 6, 7}, {99, 99, 100}, {100, 100, 100}, {101, 100, 100}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.petsBefore);
        while (pets->getMypetCount() < s.petsBefore)
            pets->addPet(3005, false);
        // Filling up to petsBefore may already have moved the cage count, so it is set back to the
        // step's start value before the one addPet under test.
        pets->setCageCount(s.cagesBefore);
        pets->addPet(3005, false);
        EXPECT_EQ(pets->getCageCount(), s.cagesAfter);
        EXPECT_EQ(pets->getMypetCount(), s.petsBefore + 1);
    }
    // The setter cuts 101 down to 100, yet it accepts 50 even though 102 pets are held by now.
    pets->setCageCount(101);
    EXPECT_EQ(pets->getCageCount(), 100);
    pets->setCageCount(50);
    EXPECT_EQ(pets->getCageCount(), 50);
}

// The roll moves in steps of 0.1 and includes both ends of the range. Comparing whole sets checks
// two things at once: no value outside the range appears, and none inside it is left out in 300
// rolls.
TEST_F(PetManagerTest, ANewPetRollsItsQualityInItsStarLevelsRange) {
    PetManager* pets = PetManager::createInstance();
    struct Case {
        unsigned petId;
        std::set<int> tenths;  // every quality the roll may give, in tenths
    } cases[] = {
        {3001, {20, 21, 22, 23, 24, 25}},
        {3005, {23}},
        {3006, {23, 24, 25, 26, 27, 28, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.petId);
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) {
            const float q = pets->addPet(c.petId, false)->getRoleInfo().getQuality();
            // Adding 0.5 before the cast rounds to the nearest tenth, so a float just below 2.3 is
            // still filed as 23.
            const int tenths = static_cast<int>(q * 10.0f + 0.5f);
            EXPECT_FLOAT_EQ(q, static_cast<float>(tenths) / 10.0f);
            seen.insert(tenths);
        }
        EXPECT_EQ(seen, c.tenths);
    }
}

// A spirit takes its quality from the battle role row instead of rolling it: 3002 gets 3.0, which
// lies outside the 3.5 to 4.2 of its star level 5. It also starts without skills although its row
// names some. Adding special spirit 3003 activates its card at once, and that counts as a spirit
// card, not a normal one.
TEST_F(PetManagerTest, SpiritsKeepTheirTableQualityAndSpecialSpiritsActivateTheirCard) {
    PetManager* pets = PetManager::createInstance();
    const Pet* spirit = pets->addPet(3002, true);
    EXPECT_FLOAT_EQ(spirit->getRoleInfo().getQuality(), 3.0f);
    EXPECT_EQ(spirit->getStudiedSkillCount(), 0);
    EXPECT_EQ(spirit->getStarLevel(), 5);
    EXPECT_FALSE(pets->isPetCardActive(3002));
    pets->addPet(3003, false);
    EXPECT_TRUE(pets->isPetCardActive(3003));
    EXPECT_EQ(pets->petSpiritPetActiveCount(), 1);
    EXPECT_EQ(pets->getNormalPetActiveCount(), 0);
    EXPECT_EQ(pets->getArrestPetCount(), 1);

    gametest::LogCapture log;
    EXPECT_FLOAT_EQ(pets->addPet(3004, false)->getRoleInfo().getQuality(), 0.0f);  // no reform row for 9
    EXPECT_TRUE(roletest::anyContains(log.lines(), "star level 9"));
    // An id without any row still yields a pet object, so callers must check getPetBaseDbInfo for
    // null, not the returned pet.
    const Pet* unknown = pets->addPet(9999, false);
    EXPECT_EQ(unknown->getPetBaseDbInfo(), nullptr);
    EXPECT_EQ(unknown->getStudiedSkillCount(), 0);
}

// Equipped skills fill the slots from the front without gaps. Taking 12001 out of 12001, 12002,
// 12003 leaves 12002 in slot 0 and 12003 in slot 1, with the rest reading 0. Equipping a skill
// twice or removing one that is not equipped changes nothing.
TEST_F(PetManagerTest, UnequippingMovesTheLaterSlotsForward) {
    PetManager* pets = PetManager::createInstance();
    Pet* pet = pets->addPet(3005, false);
    for (int id : {12001, 12002, 12003}) {
        pet->studySkill(id);
        pet->equipSkill(id);
    }
    pet->equipSkill(12002);  // already equipped
    EXPECT_EQ(pet->getEquipSkillCount(), 3);
    pet->unEquipSkill(12001);
    EXPECT_EQ(pet->getEquipSkillId(0), 12002u);
    EXPECT_EQ(pet->getEquipSkillId(1), 12003u);
    for (int slot = 2; slot < Pet::kEquipSkillCount; ++slot)
        EXPECT_EQ(pet->getEquipSkillId(slot), 0u);
    pet->unEquipSkill(4242);
    EXPECT_EQ(pet->getEquipSkillCount(), 2);
    EXPECT_EQ(pet->getEquipSkillByIndex(5), nullptr);
    // Two slots are in use, so the first three ids bring the count to 5 and 12001 is turned away
    // without pushing out an earlier skill.
    for (int id : {11001, 11002, 11003, 12001})
        pet->equipSkill(id);
    EXPECT_EQ(pet->getEquipSkillCount(), 5);
    EXPECT_FALSE(pet->hasEquipSKill(12001));
}

// The common skills keep the order of the petSkills setting, 11003 before 11001. After them come
// the pet's own special skills and then inherited ones, each kept only if its show type matches.
// Type 2 therefore yields just 12002: the starting skill 11002 has that type too, but it is
// neither common nor in the special list.
TEST_F(PetManagerTest, SkillsToStudyAreTheCommonOnesThenTheSpecialOnesOfTheShowType) {
    PetManager* pets = PetManager::createInstance();
    std::vector<unsigned> common;
    pets->getPetCommonSkills(1, common);
    EXPECT_EQ(common, (std::vector<unsigned>{11003, 11001}));  // 4242 has no row and is not filed
    Pet* pet = pets->addPet(3001, false);
    pet->addInheritSpecailSkill(12003);
    std::vector<unsigned> canStudy;
    pet->getSkillsCanStudy(1, canStudy);
    EXPECT_EQ(canStudy, (std::vector<unsigned>{11003, 11001, 12001, 12003}));
    canStudy.clear();
    pet->getSkillsCanStudy(2, canStudy);
    EXPECT_EQ(canStudy, (std::vector<unsigned>{12002}));
    EXPECT_TRUE(pet->isMySpecialSkill(12002));
    EXPECT_TRUE(pet->isMySpecialSkill(12003));
    EXPECT_FALSE(pet->isMySpecialSkill(11001));
}

// A name keeps at most 31 bytes and is never cut inside a UTF-8 character, which would leave
// invalid text in the label and the save.
TEST_F(PetManagerTest, RenameCutsAtACharacterBoundary) {
    PetManager* pets = PetManager::createInstance();
    Pet* pet = pets->addPet(3001, false);
    // The case with the four-byte character is 1 + 4 + 27 = 32 bytes long; dropping the last c
    // gives 31, so the wide character stays whole.
    struct Case {
        std::string name;
        std::string kept;
    } cases[] = {
        {std::string(31, 'a'), std::string(31, 'a')},
        {std::string(40, 'b'), std::string(31, 'b')},
        // Eleven three-byte characters: the eleventh would end at byte 33, so ten stay.
        {[] {
             std::string s;
             for (int i = 0; i < 11; ++i)
                 s += "\xE7\x8C\xAB";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 10; ++i)
                 s += "\xE7\x8C\xAB";
             return s;
         }()},
        {"a" + std::string("\xF0\x9F\x90\xBE") + std::string(27, 'c'),
         "a\xF0\x9F\x90\xBE" + std::string(26, 'c')},
        {"", ""},
    };
    for (const Case& c : cases) {
        pet->rename(c.name.c_str());
        EXPECT_EQ(std::string(pet->getOwnName()), c.kept);
    }
    // The last case left the own name empty, and getNewName then falls back to the name from the
    // role table. Renaming to null keeps that result.
    EXPECT_EQ(pet->getNewName(), "Emberfox");
    pet->rename(nullptr);
    EXPECT_EQ(pet->getNewName(), "Emberfox");
}

// In this fresh slot the three pets get water ids 1, 2 and 3. The team place and the hanging entry
// refer to a pet by that id, so removing pet 1 has to clear both, or they would point to a pet
// that is gone.
TEST_F(PetManagerTest, RemovingAPetClosesTheGapAndLeavesTheTeamAndTheHanging) {
    openSlot();
    BattleTeam* team = BattleTeam::createInstance();
    HangPetManager* hang = HangPetManager::createInstance();
    PetManager* pets = PetManager::createInstance();
    for (unsigned id : {3001u, 3005u, 3006u})
        pets->addPet(id, false);
    team->placeMember(0, 1);
    hang->prepareHangPet(2003, 1);
    pets->removePet(1);
    pets->removePet(77);  // no such pet
    EXPECT_EQ(team->getPosInfoByIndex(0)->memberId, 0u);
    EXPECT_EQ(hang->getHangInfoByNpcId(2003), nullptr);

    SaveFile* file = saveAndReopen();
    // Records are numbered by position, so pets 2 and 3 move to PetInfo_0 and PetInfo_1. The water
    // id counter stays at 4: a removed pet's id is not given out again.
    EXPECT_EQ(file->getUintItem("MyPetsCount"), 2u);
    EXPECT_EQ(file->getStringItem("PetInfo_0").rfind("2#3005#", 0), 0u);
    EXPECT_EQ(file->getStringItem("PetInfo_1").rfind("3#3006#", 0), 0u);
    EXPECT_EQ(file->getUintItem("PetWaterId"), 4u);
}

// The hint for a hole needs three things: the pet's level opens it, it is empty, and the box has a
// jewel whose addAttrType is not yet fitted in the pet. Each step below changes one of these, so
// the order of the calls matters.
TEST_F(PetManagerTest, AJewelHintNeedsAnOpenEmptyHoleAndAJewelOfANewKind) {
    openSlot();
    SpiritAndAssisterManager::createInstance();
    BItemBox* box = BItemBox::createInstance();
    PetManager* pets = PetManager::createInstance();
    Pet* pet = pets->addPet(3002, false);
    pet->getRoleInfo().setExp(levelStart(4));
    box->addItem(100001, 1, false);
    EXPECT_FALSE(pet->hasJewelCanEquip(0));  // level 4: hole 0 opens at 5
    pet->getRoleInfo().setExp(levelStart(5));
    EXPECT_TRUE(pet->hasJewelCanEquip(0));
    EXPECT_FALSE(pet->hasJewelCanEquip(1));  // opens at 10
    pet->setJewel(1, 100002);                // a jewel of the same kind is fitted
    // Both red jewels have addAttrType 1, so with 100002 in hole 1 the only jewel in the box no
    // longer qualifies. 100101 has type 6 and brings the hint back.
    EXPECT_FALSE(pet->hasJewelCanEquip(0));
    EXPECT_FALSE(pet->hasSpiritJewelHint());
    box->addItem(100101, 1, false);
    EXPECT_TRUE(pet->hasJewelCanEquip(0));
    pet->setJewel(0, 100101);
    EXPECT_FALSE(pet->hasJewelCanEquip(0));  // filled
    // The 80 comes from 100002 in hole 1, which is counted although that hole opens only at level
    // 10 and the pet is at 5.
    EXPECT_EQ(pet->getJewelsAddAttr().hp, 80);
    EXPECT_EQ(pet->getJewelsAddAttr().speed, 5);
    pet->removeJewel(0);
    EXPECT_EQ(pet->getJewelsAddAttr().speed, 0);
}

// The base power is taken before any jewel or passive skill is added, so it must equal the power
// of the plain role attributes. The quality is set by hand to 2.3 to give the later comparisons a
// fixed start.
TEST_F(PetManagerTest, PowerAddsJewelsAndStudiedPassivesAndReformPowersUseTheNextRange) {
    PetManager* pets = PetManager::createInstance();
    Pet* pet = pets->addPet(3005, false);
    pet->getRoleInfo().setQuality(2.3f);
    const int base = pet->getPower();
    EXPECT_EQ(base, Helper::getPower(pet->getRoleInfo().getAttrInfo().battleAttr));
    pet->studySkill(11003);  // passive +50 max HP, counted though not equipped
    EXPECT_EQ(pet->getAllBattleAttrInfo().hp, pet->getRoleInfo().getAttrInfo().battleAttr.hp + 50);
    EXPECT_EQ(pet->getAllBattleAttrInfo().wuxing, 0);

    const int atMax = pet->getPowerAfterReformMax();  // star 2: the range of star 3 (2.3 .. 2.9)
    const int atMin = pet->getPowerAfterReformMin();
    // Setting the quality to each end of the next range and asking for the normal power must give
    // the same numbers as the two previews.
    pet->getRoleInfo().setQuality(2.9f);
    EXPECT_EQ(atMax, pet->getPower());
    pet->getRoleInfo().setQuality(2.3f);
    EXPECT_EQ(atMin, pet->getPower());
    EXPECT_FLOAT_EQ(pet->getRoleInfo().getQuality(), 2.3f);

    EXPECT_EQ(pets->getTheNbestPet(), pet);
}

// A card can be activated when the box holds enough of its piece, here 10 of item 70001. A piece
// counts as useful only while it belongs to a pet whose card is not active, so 70001 stops being
// useful after the activation. Activating the same card twice counts once and is saved once.
TEST_F(PetManagerTest, CardsAndTableQueries) {
    openSlot();
    BItemBox* box = BItemBox::createInstance();
    PetManager* pets = PetManager::createInstance();
    EXPECT_FALSE(pets->isPetActivable(3001));
    EXPECT_TRUE(pets->isCardPieceUseful(70001));
    EXPECT_FALSE(pets->isCardPieceUseful(12345));
    box->addItem(70001, 10, false);
    EXPECT_TRUE(pets->isPetActivable(3001));
    EXPECT_TRUE(pets->hasActivablePet());
    pets->setPetCardActive(3001);
    pets->setPetCardActive(3001);
    EXPECT_EQ(pets->getPetActiveCount(), 1);
    EXPECT_FALSE(pets->isPetActivable(3001));
    EXPECT_FALSE(pets->isCardPieceUseful(70001));
    EXPECT_FALSE(pets->isPetActivable(3002));  // a spirit

    std::vector<unsigned> ids, items;
    // The two lists run in parallel: the item at an index is the card piece of the pet at that
    // index. 3006 is missing because its rareType is 2.
    pets->getPetCardsByRateType(ids, items, RARE_TYPE_NORMAL);
    EXPECT_EQ(ids, (std::vector<unsigned>{3001, 3004, 3005}));
    EXPECT_EQ(items, (std::vector<unsigned>{70001, 70004, 70005}));
    ids.clear();
    pets->getSpiritPetsByStarLevel(ids, 5, RARE_TYPE_SILVER);
    EXPECT_EQ(ids, (std::vector<unsigned>{3002, 3003}));
    ids.clear();
    // The special spirit 3003 is left out here, although the query by star level above returns it.
    pets->getAllSpiritPets(ids);
    EXPECT_EQ(ids, std::vector<unsigned>{3002});
    PetEvolveDbInfo evolve;
    // The struct is both key and result: the caller fills in the key field, and the call adds the
    // rest of the row. The table's numbered columns start at 1 and the arrays at 0, so usePetId1
    // lands in usePetId[0].
    evolve.spiritPetId = 3002;
    ASSERT_TRUE(pets->getPetEvolveInfo(evolve));
    EXPECT_EQ(evolve.usePetId[0], 3001);
    EXPECT_EQ(evolve.petLevel[0], 20);
    const PetDbInfo* info = pets->getPetDbInfo(3001);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->roleDbInfo.name, "Emberfox");
    EXPECT_EQ(info->petBaseDbInfo.specilSkill2[1], 11002u);
    // A repeated query returns the same pointer, not a new record.
    EXPECT_EQ(info, pets->getPetDbInfo(3001));

    PetCageDbInfo cage;
    cage.cageIndex = 7;
    ASSERT_TRUE(PetCageDb::loadPetCageDbInfo(cage));
    EXPECT_EQ(cage.buyType, 2);
    EXPECT_EQ(cage.buyParam, 20);
    cage.cageIndex = 8;
    // A failed lookup returns false and leaves the struct as it was, so buyParam still shows the
    // 20 of cage 7. Callers have to check the result before using the fields.
    EXPECT_FALSE(PetCageDb::loadPetCageDbInfo(cage));
    EXPECT_EQ(cage.buyParam, 20);

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getStringItem("ActivePets"), "3001");
}

// Every pet of the demo game can be added: it has its role, attributes, a quality range and its skills.
TEST_F(PetManagerTest, PackagedPetsAreComplete) {
    // SetUp has already loaded the small tables, so the role tables, the copied-database flag and
    // the cached settings are all reset around the change of the resource root. Only then are the
    // role tables created again, now from the packaged data.
    roletest::deleteRoleTables();
    ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
    Db3Reader::resetCopiedFlag();
    GameConfigDb::purge();
    roletest::createRoleTables();
    // Capturing starts before the manager is created, so complaints made while the tables load
    // also fail the check at the end.
    gametest::LogCapture log;
    PetManager* pets = PetManager::createInstance();
    // Without this check an empty pet table would let the loop below pass without testing
    // anything.
    ASSERT_FALSE(pets->getPetBaseDbInfos().empty());
    for (const PetBaseDbInfo& row : pets->getPetBaseDbInfos()) {
        SCOPED_TRACE(row.id);
        const Pet* pet = pets->addPet(static_cast<unsigned>(row.id), false);
        EXPECT_STRNE(pet->getRoleInfo().getRoleDbInfo().name, "");
        EXPECT_GT(pet->getPower(), 0);
        EXPECT_GT(pet->getRoleInfo().getQuality(), 0.0f);
        for (int i = 0; i < pet->getStudiedSkillCount(); ++i)
            EXPECT_EQ(pet->getStudiedSkillByIndex(i)->getLevel(), 1);
        for (unsigned id : row.specilSkill1) {
            SkillConfigDbInfo skill;
            // Unused places in the fixed-size skill array hold 0 and need no row; the same goes
            // for the source pets of an evolution below.
            EXPECT_TRUE(id == 0 || SkillDb::loadSkillDbInfo(id, skill)) << id;
        }
    }
    std::vector<unsigned> spirits;
    pets->getAllSpiritPets(spirits);
    for (unsigned id : spirits) {
        PetEvolveDbInfo evolve;
        evolve.spiritPetId = static_cast<int>(id);
        ASSERT_TRUE(pets->getPetEvolveInfo(evolve));
        for (int source : evolve.usePetId)
            EXPECT_TRUE(source == 0 || pets->getPetBasDbInfo(static_cast<unsigned>(source))) << source;
    }
    // A configured skill without a row is not filed under any show type, so the sum over all types
    // falls short of the number of ids in petSkills if even one is missing.
    int common = 0;
    for (int type = 0; type < kSkillShowTypeCount; ++type) {
        std::vector<unsigned> ids;
        pets->getPetCommonSkills(type, ids);
        common += static_cast<int>(ids.size());
    }
    EXPECT_EQ(
        common,
        static_cast<int>(SaveFile::splitUnitValue(GameConfigDb::getStringValue("petSkills").c_str()).size()));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
