// The player's texts of the star conditions: the packaged text keys filled with role, skill and item names and
// numbers in each kind's order.
#include <gtest/gtest.h>

#include <string>

#include "RoleDb.h"
#include "StoryManager.h"
#include "game/GameTestSupport.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "level/LevelManager.h"
#include "skill/SkillDb.h"

namespace {

// Fills condition texts from a small data.db. The role, skill and story names come from the rows
// below; the item names the tests expect (Silver feather, Glass bead) come with the toolkit
// fixture.
class LevelConditionTextTest : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override {
        toolkittest::ToolkitFixture::SetUp();
        gametest::makeDbRows(
            packagePath("data.db"),
            "CREATE TABLE role(id INTEGER, name TEXT); INSERT INTO role VALUES (4001, 'Mossling'), (102, 'Ria');"
            "CREATE TABLE skill_config(skill_id INTEGER, name TEXT); INSERT INTO skill_config VALUES (500, 'Gust');"
            "CREATE TABLE game_config(key TEXT, value TEXT);"
            "INSERT INTO game_config VALUES('DefaultStoryId','100');"
            "CREATE TABLE story(id INTEGER, next_id INTEGER, sub_title TEXT);"
            "INSERT INTO story VALUES (100, -1, 'Talk to Elder Moss');");
        // The reset stands between writing the tables and creating the managers that read them;
        // keep that order when adding rows.
        Db3Reader::resetCopiedFlag();
        RoleDb::createInstance();
        StoryManager::createInstance();
    }
    void TearDown() override {
        StoryManager::deleteInstance();
        RoleDb::deleteInstance();
        // SkillDb is used here without an instance; its caches are cleared so that skill 500's
        // name does not stay for a later test.
        SkillDb::clearCaches();
        toolkittest::ToolkitFixture::TearDown();
    }

    static std::string text(int kind, unsigned param1, unsigned param2 = 0) {
        StarCondition condition;
        condition.type = kind;
        condition.param1 = param1;
        condition.param2 = param2;
        // Starts non-empty, so that a kind without a text has to overwrite it: LSCNone and the
        // unknown kind 42 must give an empty string, and still return true.
        std::string out = "stale";
        EXPECT_TRUE(LevelManager::getConditionStr(condition, out));
        return out;
    }
};

TEST_F(LevelConditionTextTest, EachKindFillsItsTextWithItsNamesAndNumbersInOrder) {
    struct Case {
        int kind;
        unsigned param1, param2;
        const char* expected;
    };
    // The meaning of param1 depends on the kind: usually it is the id and param2 the count, but
    // LSCCatchSeveralPet has its count in param1, and the skill-kill kind takes the skill first
    // and the monster second.
    const Case cases[] = {
        {LSCKillSpecialMonster, 4001, 0, "Defeat Mossling"},
        {LSCKillAllMonster, 0, 0, "Defeat every monster of the level"},
        {LSCSpecialAssisterJoin, 102, 0, "Fight with Ria at your side"},
        {LSCUseSpecialSkillSeveral, 500, 3, "Use Gust 3 times"},
        {LSCUseSpecialSkillKillSpecialMonster, 500, 4001, "Use Gust to finish off Mossling"},
        {LSCCatchSeveralPet, 4, 0, "Catch 4 pets"},
        {LSCCatchSpecialPetSevaral, 4001, 2, "Catch 2 of Mossling"},  // the count first, then the pet
        {LSCStealSpecialItemSeveral, 10001, 5, "Steal Silver feather 5 times"},
        {LSCCollection, 10002, 0, "Collect every Glass bead of the level"},
        {LSCStoryComplete, 100, 0, "Talk to Elder Moss"},
        {LSCNone, 0, 0, ""},
        {42, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(text(c.kind, c.param1, c.param2), c.expected);
    }
}

TEST_F(LevelConditionTextTest, AFilledTextIsCutTo127BytesAtAWholeCharacter) {
    // Item 10007's name is 60 three-byte characters (kept to 42 by its row).
    const std::string cut = text(LSCStealSpecialItemSeveral, 10007, 5);
    // "Steal " takes 6 of the 127 bytes. Of the 121 left, 40 characters of 3 bytes use 120, which
    // gives 126; a 41st character would need 129.
    EXPECT_LE(cut.size(), 127u);
    EXPECT_GT(cut.size(), 124u);
    EXPECT_EQ(cut.substr(0, 6), "Steal ");
    // After the prefix come three-byte characters alone, so a remainder of 0 means that none was
    // split.
    EXPECT_EQ((cut.size() - 6) % 3, 0u);
}

TEST_F(LevelConditionTextTest, TheCountedKindsAreTheOnesWithANumberToReach) {
    for (int kind = 0; kind <= 18; ++kind) {
        // Raw numbers, not enum names: the level tables store the same numbers in their
        // star_condition columns, so renumbering the enum has to fail here.
        const bool counted = kind == 2 || kind == 10 || kind == 12 || kind == 13 || kind == 14 || kind == 15 ||
                             kind == 17;
        EXPECT_EQ(LevelManager::isStarConditionNeedCount(static_cast<LevelStarCondition>(kind)), counted) << kind;
    }
}

}  // namespace
