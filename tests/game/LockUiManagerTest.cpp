/*
 * Checks which interface entries are locked by story progress and what tip a locked entry shows.
 * The lock table gives each entry a story step, the story table gives the order and titles of the
 * steps, and the text table gives the wording of the tip. All three are prepared before the
 * managers are created, and TearDown deletes the managers and purges the texts so that no test
 * sees another's data.
 */
#include "LockUiManager.h"

#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "StoryManager.h"
#include "TextDb.h"

namespace {

// Story order is table order: 300, then 100 (current), then 200.
const char* const kStorySql =
    "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config VALUES('DefaultStoryId','100');"
    "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
    "INSERT INTO story VALUES (300, 100, 'Leave home'), (100, 200, 'Herbs for the road'), (200, -1, 'Far "
    "shore');";

// The duplicate TeamButton rows name different steps, so a test can tell which row was used.
// Orphan names a step that the story table lacks.
const char* const kLockSql =
    "CREATE TABLE lock_ui(ui_entry_id TEXT, unlock_level INTEGER);"
    "INSERT INTO lock_ui VALUES ('MonsterlButton', 300), ('TeamButton', 200), ('TeamButton', 300),"
    " ('GiftPacket', 0), ('Team5', 100), ('Orphan', 999);";

// The XML entities become plain quotation marks on loading, and %s is where the title of the
// required step goes.
const char* const kTexts =
    "<Texts><Entry Name=\"TipsNeedStoryId\" Text=\"Finish &quot;%s&quot; first\"/></Texts>";

class LockUiManagerTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        gametest::writeText(packagePath("text/text.xml"), kTexts);
        TextDb::loadTextDbInfos();
    }
    void TearDown() override {
        LockUiManager::deleteInstance();
        StoryManager::deleteInstance();
        TextDb::purge();
        gametest::PackageFixture::TearDown();
    }

    // Writes the story tables and the given SQL as one package before either manager is created.
    // Passing an empty string leaves the lock table out altogether.
    LockUiManager* createWithStory(const std::string& extraSql = kLockSql) {
        package(std::string(kStorySql) + extraSql);
        StoryManager::createInstance();
        return LockUiManager::createInstance();
    }
};

TEST_F(LockUiManagerTest, ALockOpensOnceItsStoryStepIsComplete) {
    LockUiManager* locks = createWithStory();
    struct Case {
        const char* name;
        bool unlocked;
    } cases[] = {
        {"MonsterlButton", true},  // 300 comes before the current step
        {"Team5", false},          // the current step itself is not complete
        {"TeamButton", false},     // the first of two rows wins: 200
        {"GiftPacket", true},      // step 0
        {"NoSuchLock", true},      // a name the table lacks
        {"monsterlbutton", true},  // names are case-sensitive: this one is not in the table
        {"Orphan", false},         // a step the story table lacks is never complete
    };
    for (const Case& c : cases)
        EXPECT_EQ(locks->isUiUnlocked(c.name), c.unlocked) << c.name;
    // A null name counts as an entry without a lock.
    EXPECT_TRUE(locks->isUiUnlocked(nullptr));

    // Moving on to step 200 completes step 100, which opens Team5. TeamButton needs step 200, now
    // the current one, so it stays locked.
    StoryManager::getInstance()->setStoryIdDirectly(200);
    EXPECT_TRUE(locks->isUiUnlocked("Team5"));
    EXPECT_FALSE(locks->isUiUnlocked("TeamButton"));
}

TEST_F(LockUiManagerTest, TheTipNamesTheStepThatUnlocks) {
    LockUiManager* locks = createWithStory();
    struct Case {
        const char* name;
        std::string tip;
    } cases[] = {
        {"TeamButton", "Finish \"Far shore\" first"},  // the first row, as for the lock
        {"MonsterlButton", "Finish \"Leave home\" first"},
        {"GiftPacket", ""},
        {"NoSuchLock", ""},
        {"Orphan", "Finish \"\" first"},  // the story table lacks the step: no title
    };
    for (const Case& c : cases)
        EXPECT_EQ(locks->getUnlockString(c.name), c.tip) << c.name;
    // This overload takes the story step itself instead of an entry name, and step 0 gives no tip.
    EXPECT_EQ(locks->getUnlockString(100u), "Finish \"Herbs for the road\" first");
    EXPECT_EQ(locks->getUnlockString(0u), "");
}

TEST_F(LockUiManagerTest, TheTipIsCutToTwoHundredFiftyFiveBytes) {
    const std::string title(400, 'x');
    package(std::string(kStorySql) + "UPDATE story SET title = '" + title + "' WHERE id = 200;" + kLockSql);
    StoryManager::createInstance();
    // The story table's own field holds at most 127 bytes; a long text key makes the tip itself long.
    TextDb::purge();
    // The 300 letters before %s already exceed the limit, so the expected result is 255 of them
    // and nothing of the title.
    gametest::writeText(packagePath("text/text.xml"), "<Texts><Entry Name=\"TipsNeedStoryId\" Text=\"" +
                                                          std::string(300, 'y') + "%s\"/></Texts>");
    TextDb::loadTextDbInfos();
    EXPECT_EQ(LockUiManager::createInstance()->getUnlockString("TeamButton"), std::string(255, 'y'));
}

TEST_F(LockUiManagerTest, AMissingTableLeavesEveryLockOpen) {
    gametest::LogCapture log;
    // Without the lock table there are no rows, so each lookup is like that of an unknown name:
    // open and with no tip. The failed read must still leave a log line.
    LockUiManager* locks = createWithStory("");
    EXPECT_TRUE(locks->getDbInfos().empty());
    EXPECT_TRUE(locks->isUiUnlocked("TeamButton"));
    EXPECT_EQ(locks->getUnlockString("TeamButton"), "");
    EXPECT_FALSE(log.lines().empty());
}

// Only the lock table is packaged and no StoryManager is created. Step 0 needs no story and stays
// open, while step 300 cannot be shown to be complete and its title comes out empty.
TEST_F(LockUiManagerTest, WithoutAStoryOnlyStepZeroIsOpen) {
    package(kLockSql);
    LockUiManager* locks = LockUiManager::createInstance();
    EXPECT_TRUE(locks->isUiUnlocked("GiftPacket"));
    EXPECT_FALSE(locks->isUiUnlocked("MonsterlButton"));
    EXPECT_EQ(locks->getUnlockString("MonsterlButton"), "Finish \"\" first");
}

TEST_F(LockUiManagerTest, TheManagerIsOneAndItsRowsStayAsRead) {
    LockUiManager* locks = createWithStory();
    // A second create call returns the existing instance, so pointers obtained earlier stay valid
    // until deleteInstance().
    EXPECT_EQ(LockUiManager::createInstance(), locks);
    EXPECT_EQ(LockUiManager::getInstance(), locks);
    // Duplicates are not merged on loading: all six rows are kept in table order, and the lookup
    // is what picks the first match.
    ASSERT_EQ(locks->getDbInfos().size(), 6u);
    EXPECT_STREQ(locks->getDbInfos()[1].name, "TeamButton");
    EXPECT_EQ(locks->getDbInfos()[1].unlockLevel, 200u);
    LockUiManager::deleteInstance();
    EXPECT_EQ(LockUiManager::getInstance(), nullptr);
}

}  // namespace
