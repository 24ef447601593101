/*
 * Checks when the hint dots are on, by asking one HintManager while the managers behind its
 * answers are missing, present but idle, or holding an award. Each test that needs data writes its
 * tables with package first and creates the managers after that. The managers are single shared
 * instances, so the fixture deletes them after every test to keep one test's state out of the
 * next.
 */
#include "HintManager.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "LockUiManager.h"
#include "StoryManager.h"
#include "achievement/BAchievementManager.h"
#include "base/EventLog.h"
#include "hero/EquipmentManager.h"

namespace {

class HintManagerTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        // The hint manager goes first, as it asks the others for its answers, and the package goes
        // last. Tests that created just some of these managers, or none, pass through here too.
        HintManager::deleteInstance();
        LockUiManager::deleteInstance();
        EquipmentManager::deleteInstance();
        StoryManager::deleteInstance();
        BAchievementManager::deleteInstance();
        gametest::PackageFixture::TearDown();
    }
};

TEST_F(HintManagerTest, CreatedOnTheFirstQueryAndGoneAfterDeletion) {
    HintManager* hints = HintManager::getInstance();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(HintManager::getInstance(), hints);
    HintManager::deleteInstance();
    HintManager::deleteInstance();  // nothing left to delete
}

// The HUD asks every frame, also before the game scene's managers exist and while their features have nothing
// to show: every hint is off and nothing breaks.
TEST_F(HintManagerTest, EveryHintIsOffWhileItsSourcesHaveNothingToShow) {
    package(
        "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config "
        "VALUES('DefaultStoryId','1');"
        "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT); INSERT INTO story VALUES (1, -1, "
        "'One');"
        "CREATE TABLE lock_ui(ui_entry_id TEXT, unlock_level INTEGER);"
        "INSERT INTO lock_ui VALUES ('MonsterlButton', 0), ('TeamButton', 0), ('JingjinButton', 1);");
    HintManager* hints = HintManager::getInstance();
    // The managers are created at the end of the body, so the first pass asks without them and the
    // second with them. The same HintManager serves both, so it has to cope with managers that
    // appear after it.
    for (int phase = 0; phase < 2; ++phase) {
        SCOPED_TRACE(phase == 0 ? "no managers" : "game-scene managers");
        EXPECT_FALSE(hints->hasRoleHint());
        EXPECT_FALSE(hints->hasBringMonsterHint());
        EXPECT_FALSE(hints->hasTeamHint());
        EXPECT_FALSE(hints->hasJingjinHint());
        EXPECT_FALSE(hints->hasTotalHint());
        StoryManager::createInstance();
        LockUiManager::createInstance();
        EquipmentManager::createInstance()->updateEquipmentHint();
    }
}

// The feats button's dot: an achievement award waiting, while the button is unlocked.
TEST_F(HintManagerTest, TheFeatsHintFollowsAWaitingAchievementAward) {
    package(
        "CREATE TABLE game_config(key TEXT, value TEXT);"
        "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
        "CREATE TABLE lock_ui(ui_entry_id TEXT, unlock_level INTEGER);"
        "CREATE TABLE bachievement(condition_type INTEGER, title TEXT, icon TEXT, finishDesc TEXT);"
        "INSERT INTO bachievement VALUES (11, 'Anything', '', 'Done');"
        "CREATE TABLE bachievement_item(condition_type INTEGER, subId INTEGER, desc TEXT, param INTEGER,"
        " awardType INTEGER, awardParam INTEGER, awardCount INTEGER);"
        // A condition the game does not count reads 0, so only a target of 0 is met.
        "INSERT INTO bachievement_item VALUES (11, 1, 'Nothing at all', 0, 1, 90001, 10);");
    StoryManager::createInstance();
    LockUiManager::createInstance();
    // Without an achievement manager the answer is plain false. The lock table has no rows in this
    // test, and the hint still comes on below, so a button without a row counts as unlocked.
    EXPECT_FALSE(HintManager::getInstance()->hasJingjinHint());
    BAchievementManager::createInstance();
    EXPECT_TRUE(HintManager::getInstance()->hasJingjinHint());
    EXPECT_TRUE(HintManager::getInstance()->hasTotalHint());
    // Index 0 is the one achievement in the table; marking it wholly finished leaves no award
    // waiting, so the dot goes out.
    BAchievementManager::getInstance()->getAchievementInfoByIndex(0)->setAllFinished(true);
    EXPECT_FALSE(HintManager::getInstance()->hasJingjinHint());
}

}  // namespace
