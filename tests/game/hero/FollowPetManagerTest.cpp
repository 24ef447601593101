/*
 * Checks which pets are open to the hero, which one walks along, what its function grants and what
 * a save slot keeps of it. The manager makes one pet for each follow_pet row and loads the flags
 * on creation, so the tests write the slot first and create the manager afterwards. Several pets
 * can be marked as following, but the first in table order is the one that walks and answers the
 * function queries. Whether a pet is wanted at all depends on two switches: one that is saved and
 * one for cutscenes that is not.
 */
#include "hero/FollowPetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HangPetManager.h"
#include "HeroDataCenter.h"
#include "LockUiManager.h"
#include "RoleDb.h"
#include "StoryManager.h"
#include "base/EventLog.h"
#include "cutscenes/Cutscenes.h"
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
        // The pets take their names from the role table, so RoleDb has to be there before a
        // manager is created.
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
        // The key holds 1 for a pet that is shown and 2 for one switched off; 0 leaves the key
        // out.
        if (needFollow)
            file->setUintItem("follow_pet_need_follow", needFollow);
        // A pet's record is three flags: bought, following and function open. So "1#1#0" is a
        // bought pet that follows with its gift off.
        for (const auto& pet : pets)
            file->setStringItem(pet.first.c_str(), pet.second);
        file->writeMd5();
    }

    // Collects the marked pets in table order, so the first id is the pet that walks.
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
    // No hero exists here, which counts as fame 0. The two pets that ask for none are open, and so
    // is 3999 with condition type 0.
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
    // In the last case both the fox and the cat are marked and the cat's gift is on. The fox has
    // the earlier row and function type 0, so both queries stay false.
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
        // The slot comes before the manager, which loads it on creation. Both are deleted after
        // each case so that no flag carries over.
        savedSlot(1, c.pets);
        FollowPetManager* manager = FollowPetManager::createInstance();
        EXPECT_EQ(manager->isFollowPetDoubleExp(), c.doubleExp);
        EXPECT_EQ(manager->isFollowPetMissEnemy(), c.missEnemy);
        FollowPetManager::deleteInstance();
        SaveFile::deleteInstance();
    }
}

TEST_F(FollowPetManagerTest, ASwitchedOffPetStaysAwayAfterLoading) {
    // A saved slot without pet records leaves every pet unmarked; marking the open ones is for a
    // new game only.
    savedSlot(2, {});
    FollowPetManager* manager = FollowPetManager::createInstance();
    EXPECT_TRUE(followingIds(manager).empty());
    EXPECT_FALSE(manager->isNeedFollowPet());
    EXPECT_EQ(manager->getFollowingPet(), nullptr);
    EXPECT_FALSE(manager->isFollowPetDoubleExp());

    // No pet is marked here, yet one is wanted: the query looks at the switches and not at the
    // pets.
    manager->ShowFollowPet(true);
    EXPECT_TRUE(manager->isNeedFollowPet());
    // The cutscene's hiding wins over the switch that was just turned on.
    manager->hideStoryFollowPet(true);
    EXPECT_FALSE(manager->isNeedFollowPet());
}

TEST_F(FollowPetManagerTest, ShortRecordsAreIgnoredAndTheStateIsSavedForEveryPet) {
    // The cat's record has two flags instead of three and is dropped whole, so it is neither
    // bought nor following. The moth's complete record still loads.
    savedSlot(1, {{"follow_pet_3102", "1#1"}, {"follow_pet_3101", "0#1#0"}});
    FollowPetManager* manager = FollowPetManager::createInstance();
    EXPECT_FALSE(manager->getFollowPet(3102)->hasBuyed());
    EXPECT_EQ(followingIds(manager), (std::vector<unsigned>{3101}));

    manager->getFollowPet(3102)->setBuyed();
    manager->ShowFollowPet(false);
    SaveFile* file = SaveFile::getInstance();
    manager->doSave(file);
    // The hidden state is stored as 2, the same value that a loaded slot reads as switched off.
    EXPECT_EQ(file->getUintItem("follow_pet_need_follow"), 2u);
    EXPECT_EQ(file->getStringItem("follow_pet_3001"), "0#0#0");
    EXPECT_EQ(file->getStringItem("follow_pet_3101"), "0#1#1");  // its function is open while it follows
    // The purchase made after loading is saved, while the two flags of the dropped record stay 0.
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
    // SetUp has already read the first package through RoleDb, so the copied flag is reset for the
    // second package to be taken up.
    Db3Reader::resetCopiedFlag();
    FollowPetManager* manager = FollowPetManager::createInstance();
    EXPECT_TRUE(manager->getFollowPets().empty());
    EXPECT_EQ(manager->getFollowingPet(), nullptr);
    EXPECT_FALSE(manager->isFollowPetMissEnemy());
}

TEST_F(FollowPetManagerTest, FamePetsOpenAtTheirFameAndDiamondPetsOnceBought) {
    gametest::LogCapture quiet;  // the hero reads skill and fame tables these cases do not need
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    FollowPetManager* manager = FollowPetManager::createInstance();
    FollowPet* owl = manager->getFollowPet(3103);  // fame 1
    FollowPet* cat = manager->getFollowPet(3102);  // 300 diamonds
    // The steps build on each other: fame goes 0, 1, 2, 2 and the cat stays bought, so their order
    // matters. The owl opens at fame 1 exactly, and no fame opens the cat.
    struct Step {
        const char* name;
        unsigned addFame;
        bool buyCat;
        bool owlLocked, catLocked;
    } steps[] = {
        {"fame 0", 0, false, true, true},
        {"fame 1 equals the owl's condition", 1, false, false, true},
        {"fame above it", 1, false, false, true},
        {"the cat bought", 0, true, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        hero->addHeroFame(step.addFame);
        if (step.buyCat)
            cat->setBuyed();
        EXPECT_EQ(owl->isLocked(), step.owlLocked);
        EXPECT_EQ(cat->isLocked(), step.catLocked);
        EXPECT_FALSE(manager->getFollowPet(3999)->isLocked());  // open from the start
    }
    EXPECT_TRUE(cat->hasBuyed());
    // The fixture does not know about the hero, so the test deletes it itself.
    HeroDataCenter::deleteInstance();
}

TEST_F(FollowPetManagerTest, TheChosenPetItsGiftAndTheSwitchComeBackFromTheSlot) {
    SaveFile* file = SaveFile::createInstance(0);
    FollowPetManager* manager = FollowPetManager::createInstance();
    // A new game marks three pets. If the fox kept its mark it would still be the first follower
    // after loading, and the cat's gift would not count.
    for (const auto& pet : manager->getFollowPets())
        pet->setFollowing(false);
    FollowPet* cat = manager->getFollowPet(3102);
    cat->setBuyed();
    cat->setFollowing(true);
    cat->setFuncOpen(true);
    manager->ShowFollowPet(false);
    manager->hideStoryFollowPet(true);
    manager->setFirstShowHangPetHint(false);
    manager->doSave(file);
    // Stamps the slot as saved. The file stays open while the manager is replaced, so the second
    // manager loads what the first one wrote.
    file->writeMd5();
    FollowPetManager::deleteInstance();

    manager = FollowPetManager::createInstance();
    EXPECT_EQ(followingIds(manager), (std::vector<unsigned>{3102}));
    EXPECT_TRUE(manager->getFollowPet(3102)->hasBuyed());
    EXPECT_TRUE(manager->isFollowPetMissEnemy());
    // This reads the saved switch alone, without the cutscene's hiding.
    EXPECT_FALSE(manager->isShowFollowPet());
    // Neither the cutscene's hiding nor the hint's clearing outlives the game scene.
    manager->ShowFollowPet(true);
    EXPECT_TRUE(manager->isNeedFollowPet());
    EXPECT_TRUE(manager->isFirstShowHangPetHint());
}

TEST_F(FollowPetManagerTest, TheMarkShowsAFinishedHangingOutsideCutscenesWhileItsHintIsOn) {
    // One record finished at character 2003, another still hanging at 2004.
    SaveFile* file = SaveFile::createInstance(0);
    // Two records share the string, four values each, and the first value is the character's id.
    file->setUintItem("hang_pet_count", 2);
    file->setStringItem("hang_pet_values", "2003#3#7#100#2004#2#8#100");
    file->writeMd5();
    // One delay step is enough to keep the runner busy, as it is not updated until the case ends.
    gametest::writeText(
        packagePath("cutscenes/cutscenes_1.xml"),
        "<cutscenes id=\"1\"><wait><Type>CutscenesDelay</Type><Time>1</Time></wait></cutscenes>");
    HangPetManager* hanging = HangPetManager::createInstance();
    FollowPetManager* manager = FollowPetManager::createInstance();
    Cutscenes runner;
    // The case without a finished hanging has to stay last, because removing the record of 2003 is
    // not undone.
    struct Case {
        const char* name;
        bool cutscene, finished, hint, shown;
    } cases[] = {
        {"a finished hanging", false, true, true, true},
        {"the hint cleared by the hang-pet list", false, true, false, false},
        {"during a cutscene", true, true, true, false},
        {"nothing finished", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cutscene) {
            ASSERT_TRUE(runner.loadCutscenes(1u));
            runner.start();
            ASSERT_TRUE(runner.isRunning());
        }
        if (!c.finished)
            hanging->removeHangPetByNpcId(2003);
        // Checks the setup first, so that a mark that fails to show does so for the reason the
        // case names.
        ASSERT_EQ(hanging->hasHangPetFinish(), c.finished);
        manager->setFirstShowHangPetHint(c.hint);
        EXPECT_EQ(manager->showFollowPetHint(), c.shown);
        runner.clear();
        runner.update();  // a cleared script ends at its next update
        ASSERT_FALSE(runner.isRunning());
    }
    // The fixture's TearDown does not delete this manager, so it is removed here.
    HangPetManager::deleteInstance();
}

TEST_F(FollowPetManagerTest, APetWithoutARoleRowIsToldOnce) {
    gametest::LogCapture log;
    FollowPetManager::createInstance();
    // The whole log is compared, so the four pets that have a role row must load without a line.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"FollowPet: data.db role has no row 3999 for its follow_pet row"}));
}

}  // namespace
