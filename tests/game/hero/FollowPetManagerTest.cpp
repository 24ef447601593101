#include "hero/FollowPetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoleDb.h"
#include "game/GameTestSupport.h"
#include "save/SaveFile.h"

namespace {

// Two fame pets that need no fame, a diamond pet that walks unseen, a fame pet out of reach and a pet free
// from the start (condition type 0) whose role the table lacks.
const char* const kTablesSql =
    "CREATE TABLE role(id INTEGER, name TEXT);"
    "INSERT INTO role VALUES (3001, 'Emberfox'), (3101, 'Glimmer moth'), (3102, 'Hushcat'), (3103, 'Owl');"
    "CREATE TABLE follow_pet(follow_pet_id INTEGER, \"desc\" TEXT, func_title TEXT, func_desc TEXT,"
    " \"condition\" INTEGER, func_type INTEGER, condition_type INTEGER);"
    "INSERT INTO follow_pet VALUES"
    " (3001, 'Fox', '', '', 0, 0, 2),"
    " (3101, 'Moth', 'Double experience', '', 0, 1, 2),"
    " (3102, 'Cat', 'Unseen', '', 300, 2, 1),"
    " (3103, 'Owl', '', '', 1, 2, 2),"
    " (3999, 'Ghost', '', '', 0, 0, 0);";

class FollowPetManagerTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(kTablesSql);
        RoleDb::createInstance();
    }
    void TearDown() override {
        FollowPetManager::deleteInstance();
        SaveFile::deleteInstance();
        RoleDb::deleteInstance();
        gametest::PackageFixture::TearDown();
    }

    // A slot saved before with these string items (and "follow_pet_need_follow" when not 0).
    static void savedSlot(unsigned needFollow, const std::vector<std::pair<std::string, std::string>>& pets) {
        SaveFile* file = SaveFile::createInstance(0);
        if (needFollow)
            file->setUintItem("follow_pet_need_follow", needFollow);
        for (const auto& pet : pets)
            file->setStringItem(pet.first.c_str(), pet.second);
        file->writeMd5();
    }

    static std::vector<unsigned> followingIds(const FollowPetManager* manager) {
        std::vector<unsigned> ids;
        for (const auto& pet : manager->getFollowPets())
            if (pet->isFollowing())
                ids.push_back(pet->getFollowPetId());
        return ids;
    }
};

TEST_F(FollowPetManagerTest, ANewGameMarksEveryOpenPetFollowingAndTheFirstWalks) {
    FollowPetManager* manager = FollowPetManager::createInstance();
    EXPECT_EQ(followingIds(manager), (std::vector<unsigned>{3001, 3101, 3999}));
    ASSERT_NE(manager->getFollowingPet(), nullptr);
    EXPECT_EQ(manager->getFollowingPet()->getFollowPetId(), 3001u);
    EXPECT_STREQ(manager->getFollowingPet()->getRoleDbInfo().name, "Emberfox");
    EXPECT_TRUE(manager->getFollowPet(3102)->isLocked());   // a diamond pet until bought
    EXPECT_TRUE(manager->getFollowPet(3103)->isLocked());   // fame 1 is one more than the hero has
    EXPECT_FALSE(manager->getFollowPet(3001)->isLocked());  // fame 0 is exactly what the hero has
    EXPECT_EQ(manager->getFollowPet(3999)->getRoleDbInfo().name[0], '\0');  // no role row: an empty record
    EXPECT_EQ(manager->getFollowPet(4242), nullptr);
    EXPECT_TRUE(manager->isNeedFollowPet());
    EXPECT_FALSE(manager->isFollowPetDoubleExp());  // the fox walks and carries nothing
    EXPECT_FALSE(manager->isFollowPetMissEnemy());

    std::vector<FollowPetDbInfo> rows;
    manager->getFollowPetDbInfos(rows);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_STREQ(rows[1].func_title, "Double experience");
    EXPECT_EQ(rows[2].condition, 300);
}

TEST_F(FollowPetManagerTest, TheFollowingPetsFunctionDecidesTheQueries) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> pets;
        bool doubleExp, missEnemy;
    } cases[] = {
        {"double experience is open whenever that pet follows", {{"follow_pet_3101", "0#1#0"}}, true, false},
        {"the cat follows with its gift off", {{"follow_pet_3102", "1#1#0"}}, false, false},
        {"the cat follows with its gift on", {{"follow_pet_3102", "1#1#1"}}, false, true},
        {"only the first follower counts",
         {{"follow_pet_3001", "0#1#0"}, {"follow_pet_3102", "1#1#1"}},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        savedSlot(1, c.pets);
        FollowPetManager* manager = FollowPetManager::createInstance();
        EXPECT_EQ(manager->isFollowPetDoubleExp(), c.doubleExp);
        EXPECT_EQ(manager->isFollowPetMissEnemy(), c.missEnemy);
        FollowPetManager::deleteInstance();
        SaveFile::deleteInstance();
    }
}

TEST_F(FollowPetManagerTest, ASwitchedOffPetStaysAwayAfterLoading) {
    savedSlot(2, {});
    FollowPetManager* manager = FollowPetManager::createInstance();
    EXPECT_TRUE(followingIds(manager).empty());
    EXPECT_FALSE(manager->isNeedFollowPet());
    EXPECT_EQ(manager->getFollowingPet(), nullptr);
    EXPECT_FALSE(manager->isFollowPetDoubleExp());

    manager->ShowFollowPet(true);
    EXPECT_TRUE(manager->isNeedFollowPet());
    manager->hideStoryFollowPet(true);
    EXPECT_FALSE(manager->isNeedFollowPet());
}

TEST_F(FollowPetManagerTest, ShortRecordsAreIgnoredAndTheStateIsSavedForEveryPet) {
    savedSlot(1, {{"follow_pet_3102", "1#1"}, {"follow_pet_3101", "0#1#0"}});
    FollowPetManager* manager = FollowPetManager::createInstance();
    EXPECT_FALSE(manager->getFollowPet(3102)->hasBuyed());
    EXPECT_EQ(followingIds(manager), (std::vector<unsigned>{3101}));

    manager->getFollowPet(3102)->setBuyed();
    manager->ShowFollowPet(false);
    SaveFile* file = SaveFile::getInstance();
    manager->doSave(file);
    EXPECT_EQ(file->getUintItem("follow_pet_need_follow"), 2u);
    EXPECT_EQ(file->getStringItem("follow_pet_3001"), "0#0#0");
    EXPECT_EQ(file->getStringItem("follow_pet_3101"), "0#1#1");  // its function is open while it follows
    EXPECT_EQ(file->getStringItem("follow_pet_3102"), "1#0#0");
    EXPECT_EQ(file->getStringItem("follow_pet_3999"), "0#0#0");
}

TEST_F(FollowPetManagerTest, TheHangPetHintStartsOnAndNoMarkShowsWithNothingToTell) {
    FollowPetManager* manager = FollowPetManager::createInstance();
    EXPECT_TRUE(manager->isFirstShowHangPetHint());
    manager->setFirstShowHangPetHint(false);
    EXPECT_FALSE(manager->isFirstShowHangPetHint());
    EXPECT_FALSE(manager->showFollowPetHint());
}

TEST_F(FollowPetManagerTest, AMissingTableGivesNoPets) {
    package("CREATE TABLE role(id INTEGER, name TEXT);");
    Db3Reader::resetCopiedFlag();
    FollowPetManager* manager = FollowPetManager::createInstance();
    EXPECT_TRUE(manager->getFollowPets().empty());
    EXPECT_EQ(manager->getFollowingPet(), nullptr);
    EXPECT_FALSE(manager->isFollowPetMissEnemy());
}

}  // namespace
