/*
 * Checks the battle line-up: six slots, each with a member id, a position and a role type, kept in
 * the save file as one string. A slot's index fixes the kind of member it holds, while its
 * position can change, so the tests look slots up both ways. The team reads the save when it is
 * created, so openSlot() comes first, and a reload is forced by deleting the instance and creating
 * it again. Most tests compare the whole line-up as text.
 */
#include "battle/BattleTeam.h"

#include <gtest/gtest.h>

#include <string>

#include "Pet.h"
#include "PetManager.h"
#include "game/PlayerTestSupport.h"
#include "game/RoleTestSupport.h"
#include "save/SaveFile.h"

namespace {

class BattleTeamTest : public playertest::PlayerFixture {
protected:
    // Role 3005 is the one the test with 105 pets adds; its row is packaged before the role tables
    // are created.
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        package(roletest::batch(roletest::roleExpTable() + roletest::battleRoleSchema() +
                                roletest::roleSchema() + roletest::battleRole(3005, "1", 1, 1, 1, 1, 1)));
        roletest::createRoleTables();
    }
    void TearDown() override {
        BattleTeam::deleteInstance();
        PetManager::deleteInstance();
        roletest::deleteRoleTables();
        playertest::PlayerFixture::TearDown();
    }

    // Writes each slot as id@position with a space after it, in slot order, not position order. An
    // empty slot shows id 0 but still has a position.
    static std::string members(BattleTeam* team) {
        std::string text;
        for (int i = 0; i < BattleTeam::kSlotCount; ++i) {
            const TeamPosInfo* slot = team->getPosInfoByIndex(i);
            text += std::to_string(slot->memberId) + "@" + std::to_string(slot->position) + " ";
        }
        return text;
    }
};

TEST_F(BattleTeamTest, ANewGameHasOnlyTheHeroAtPositionFour) {
    openSlot();
    BattleTeam* team = BattleTeam::createInstance();
    EXPECT_EQ(members(team), "0@0 0@1 0@2 0@3 101@4 0@5 ");
    // Slots 0 to 2 are for pets (3), slots 3 and 5 for assisters (2) and slot 4 for the hero (1).
    const int types[] = {3, 3, 3, 2, 1, 2};
    for (int i = 0; i < BattleTeam::kSlotCount; ++i) {
        EXPECT_EQ(team->getPosInfoByIndex(i)->roleType, types[i]) << i;
        EXPECT_EQ(team->getPosInfoByIndex(i)->index, i);
        EXPECT_TRUE(team->getPosInfoByIndex(i)->unlocked);
        EXPECT_FALSE(team->getPosInfoByIndex(i)->hint);
    }
    EXPECT_EQ(team->getPosInfoByIndex(6), nullptr);
    EXPECT_EQ(team->getPosInfoByIndex(-1), nullptr);
    EXPECT_EQ(team->getPosInfoByPos(4), team->getPosInfoByIndex(4));
    EXPECT_EQ(team->getPosInfoByPos(9), nullptr);
    EXPECT_EQ(team->getFightRoleCount(), 1);
    EXPECT_EQ(team->getFightPetCount(), 0);
    // Slot 6 and position 6 both lie just past the last valid value, 5. Either call must leave the
    // line-up as it was.
    team->setPosInfo(6, 7, 0);
    team->setPosInfo(0, 7, 6);
    EXPECT_EQ(members(team), "0@0 0@1 0@2 0@3 101@4 0@5 ");
}

TEST_F(BattleTeamTest, SixSlotsSaveAndLoadBack) {
    openSlot();
    BattleTeam* team = BattleTeam::createInstance();
    // Slots 0 and 2 trade positions here, and slots 3 and 5 do so below, which makes index and
    // position differ in the saved text.
    team->setPosInfo(0, 12, 2);
    team->setPosInfo(2, 0, 0);
    team->setPosInfo(1, 9, 1);
    team->setPosInfo(3, 5001, 5);
    team->setPosInfo(5, 5002, 3);
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getStringItem("BattleTeam"), "12#2#9#1#0#0#5001#5#101#4#5002#3");
    BattleTeam::deleteInstance();
    team = BattleTeam::createInstance();
    EXPECT_EQ(members(team), "12@2 9@1 0@0 5001@5 101@4 5002@3 ");
    // Position 3 now belongs to slot 5, so a lookup that mixed up index and position would fail
    // here.
    EXPECT_EQ(team->getPosInfoByPos(3)->index, 5);
    EXPECT_EQ(team->getFightRoleCount(), 5);
    // Only 12 and 9 are pets; 5001 and 5002 sit in assister slots and count as roles alone.
    EXPECT_EQ(team->getFightPetCount(), 2);
}

// Pet water ids are running numbers, so with 105 pets one of them equals the hero's role id, 101.
// A member is therefore identified by its kind and id together, and this test keeps a pet, an
// assister and the hero apart under one number.
TEST_F(BattleTeamTest, TheHeroSlotSurvivesMoreThanOneHundredAndOnePets) {
    openSlot();
    BattleTeam* team = BattleTeam::createInstance();
    PetManager* pets = PetManager::createInstance();
    for (int i = 0; i < 105; ++i)
        pets->addPet(3005, false);
    ASSERT_NE(pets->getPetByWaterId(101), nullptr);

    // The hero's role id is no pet's water id.
    EXPECT_FALSE(pets->isPetJoinBattle(101));
    EXPECT_FALSE(team->isInTeam(FIGHT_ROLE_TYPE_PET, 101));
    EXPECT_TRUE(team->isInTeam(FIGHT_ROLE_TYPE_HERO, 101));

    // Placing the same pet in slot 1 next empties slot 0, which keeps its position 0.
    team->placeMember(0, 101);
    team->placeMember(1, 101);  // moves the pet; the hero is of another kind
    EXPECT_EQ(members(team), "0@0 101@1 0@2 0@3 101@4 0@5 ");
    EXPECT_TRUE(pets->isPetJoinBattle(101));
    team->placeMember(3, 101);  // an assister with the same number does not displace the pet
    EXPECT_EQ(members(team), "0@0 101@1 0@2 101@3 101@4 0@5 ");

    SaveFile* file = saveAndReopen();
    // The string holds no role type. The three entries of 101 can be told apart on loading only by
    // the slot they stand in.
    EXPECT_EQ(file->getStringItem("BattleTeam"), "0#0#101#1#0#2#101#3#101#4#0#5");
    BattleTeam::deleteInstance();
    team = BattleTeam::createInstance();
    EXPECT_EQ(members(team), "0@0 101@1 0@2 101@3 101@4 0@5 ");

    // Removing the pet also clears its slot in the line-up, but not the slots of the assister and
    // the hero with the same number.
    pets->removePet(101);
    EXPECT_EQ(members(team), "0@0 0@1 0@2 101@3 101@4 0@5 ");
    EXPECT_EQ(team->getFightPetCount(), 0);
}

// In each case the slots end at the position equal to their index, with the hero at 4. A clash of
// positions keeps both members, whereas a position past 5 costs the member its place: 7#9 loads as
// 0@0.
TEST_F(BattleTeamTest, BrokenSavedLineUpsKeepWhatIsSound) {
    struct Case {
        const char* saved;
        const char* loaded;
    } cases[] = {
        {"7#0#8#1#9", "7@0 8@1 0@2 0@3 101@4 0@5 "},                  // an incomplete pair
        {"", "0@0 0@1 0@2 0@3 101@4 0@5 "},                           // nothing saved
        {"7#1#8#1#0#2#0#3#101#4#0#5", "7@0 8@1 0@2 0@3 101@4 0@5 "},  // two slots at one position
        {"7#4#0#1#0#2#0#3#101#0#0#5", "7@0 0@1 0@2 0@3 101@4 0@5 "},  // the hero moved off 4
        {"7#9#8#1#0#2#0#3#101#4#0#5", "0@0 8@1 0@2 0@3 101@4 0@5 "},  // a pair with a position past 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        SaveFile* file = openSlot();
        file->setStringItem("BattleTeam", c.saved);
        file->writeMd5();
        EXPECT_EQ(members(BattleTeam::createInstance()), c.loaded);
        BattleTeam::deleteInstance();
        SaveFile::deleteInstance();
        // The file goes too, so that the next case does not start from this one's save.
        std::filesystem::remove(SaveFile::getSlotFilePath(0));
    }
}

}  // namespace
