/*
 * Checks a flag that switches with story progress. The controller takes "Story-<id>" properties,
 * keeps them in the order of the story table, and answers with the value of the latest entry that
 * the current step has reached. The current step comes from StoryManager, so that singleton must
 * exist before the flag is asked for.
 */
#include "StoryIdController.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "StoryManager.h"

namespace {

// Story order is table order: 300, 100, 200; a new game starts at 100.
const char* const kStorySql =
    "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config VALUES('DefaultStoryId','100');"
    "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
    "INSERT INTO story VALUES (300, 100, 'First'), (100, 200, 'Second'), (200, -1, 'Third');";

class StoryIdControllerTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(kStorySql);
        // Created after the package, because the manager takes its first step and the story order
        // from those tables.
        StoryManager::createInstance();
    }
    void TearDown() override {
        StoryManager::deleteInstance();
        gametest::PackageFixture::TearDown();
    }
};

TEST_F(StoryIdControllerTest, TheLatestStepReachedDecidesAndNoneReachedShows) {
    StoryIdController controller;
    // Given out of order, kept in story order; other properties are no steps.
    controller.initStoryIdController({{"Story-200", "true"}, {"patrol_point", "2"}, {"Story-100", "false"}});
    EXPECT_EQ(controller.getStoryIdEntries(),
              (std::vector<std::pair<unsigned, bool>>{{100, false}, {200, true}}));
    struct Case {
        unsigned step;
        bool shown;
    };
    // At 100 only the first entry is reached, giving false; at 200 the later entry wins with true.
    // Step 300 stands before both in the table, so no entry is reached and the answer is true,
    // although its id is the highest.
    for (const Case& c : {Case{100, false}, Case{200, true}, Case{300, true}}) {
        SCOPED_TRACE(c.step);
        StoryManager::getInstance()->setStoryIdDirectly(c.step);
        EXPECT_EQ(controller.getStoryIdControllerFlag(), c.shown);
    }
    EXPECT_TRUE(StoryIdController().getStoryIdControllerFlag()) << "without entries";
}

}  // namespace
