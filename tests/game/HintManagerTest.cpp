#include "HintManager.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "LockUiManager.h"
#include "StoryManager.h"
#include "base/EventLog.h"
#include "hero/EquipmentManager.h"

namespace {

class HintManagerTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        HintManager::deleteInstance();
        LockUiManager::deleteInstance();
        EquipmentManager::deleteInstance();
        StoryManager::deleteInstance();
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

// The achievements are not part of the game yet: their question is reported, once per hint manager although
// the HUD asks every frame, and answered no.
TEST_F(HintManagerTest, QuestionsToFeaturesNotBuiltYetAreReportedOncePerManager) {
    package(
        "CREATE TABLE game_config(key TEXT, value TEXT);"
        "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
        "CREATE TABLE lock_ui(ui_entry_id TEXT, unlock_level INTEGER);");
    StoryManager::createInstance();
    LockUiManager::createInstance();
    ox::EventLog::clear();
    for (int manager = 0; manager < 2; ++manager) {
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_FALSE(HintManager::getInstance()->hasJingjinHint());
            EXPECT_FALSE(HintManager::getInstance()->hasTotalHint());
        }
        HintManager::deleteInstance();
    }
    const std::string achievements =
        "hasCanAcceptAwardAchievement asked, answered false (no achievements yet)";
    EXPECT_EQ(ox::EventLog::texts("achievement"), (std::vector<std::string>{achievements, achievements}));
    EXPECT_TRUE(ox::EventLog::texts("benefit").empty());
}

}  // namespace
