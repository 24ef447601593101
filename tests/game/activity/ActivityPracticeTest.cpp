/*
 * Checks a grid of three groups of seven practice levels whose states move from locked to open to
 * cleared. A group's first level opens when the hero reaches the group's level, and a won battle
 * clears the level on its map and opens the one after it. The fixture seeds the tables, and
 * states() turns the whole grid into one text for comparison. The save tests destroy the object,
 * move the clock and build it anew, since loading happens on construction; levels outlast the day
 * and runs do not.
 */
#include "activity/ActivityPractice.h"

#include <gtest/gtest.h>

#include <string>

#include "activity/ActivityPracticeEvent.h"
#include "game/activity/ActivityTestSupport.h"
#include "save/SaveFile.h"

namespace {

// Level i of group g fights on map 1200 index 10 g + i, except group 2 level 5 (index 3, as group 0 level 3)
// and group 0 level 6 (index 2, as its level 2). The groups need hero levels 1, 5 and 10.
const char* const kPracticeSql =
    "CREATE TABLE activity_practice(groupId INTEGER, level_index INTEGER, name TEXT, reward_item INTEGER,"
    " reward_count INTEGER, map_id INTEGER, map_index INTEGER);"
    "WITH RECURSIVE cells(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM cells WHERE n < 20)"
    " INSERT INTO activity_practice SELECT n / 7, n % 7, 'P' || (n / 7) || '-' || (n % 7), 40001, n % 7 + 1,"
    " 1200, 10 * (n / 7) + n % 7 FROM cells;"
    "UPDATE activity_practice SET map_index = 3 WHERE groupId = 2 AND level_index = 5;"
    "UPDATE activity_practice SET map_index = 2 WHERE groupId = 0 AND level_index = 6;"
    "CREATE TABLE activity_practice_group(groupId INTEGER, name TEXT, need_level INTEGER);"
    "INSERT INTO activity_practice_group VALUES (0, 'Meadow', 1), (1, 'Marsh', 5), (2, 'Peak', 10);";

class Changes final : public ActivityPracticeEvent {
public:
    void practiceStateChanged() override { ++count; }
    int count = 0;
};

class ActivityPracticeTest : public activitytest::ActivityFixture {
protected:
    void SetUp() override {
        activitytest::ActivityFixture::SetUp();
        startActivities(kPracticeSql);
    }

    // The 21 states, group by group, as one text: "1000000 1000000 0000000".
    static std::string states(const ActivityPractice& practice) {
        // 0 is a locked level, 1 an open one and 2 a cleared one, so a first win shows as a digit
        // turning 2 and the one after it turning 1.
        std::string text;
        for (int g = 0; g < ActivityPractice::kGroupCount; ++g) {
            if (g > 0)
                text += ' ';
            for (int i = 0; i < ActivityPractice::kLevelCount; ++i)
                text += std::to_string(practice.getPracticeInfo(g, i).state);
        }
        return text;
    }
};

TEST_F(ActivityPracticeTest, TheGroupsTheHeroHasReachedOpenTheirFirstLevel) {
    auto practice = make<ActivityPractice>("ActivityPractice");
    EXPECT_EQ(states(*practice), "1000000 1000000 0000000");
    const ActivityPracticeInfo level = practice->getPracticeInfo(1, 4);
    EXPECT_STREQ(level.dbInfo.name, "P1-4");
    EXPECT_EQ(level.dbInfo.rewardItem, 40001u);
    EXPECT_EQ(level.dbInfo.rewardCount, 5);
    EXPECT_EQ(level.dbInfo.mapId, 1200);
    EXPECT_EQ(level.dbInfo.mapIndex, 14);
    EXPECT_STREQ(practice->getGroupInfo(2).name, "Peak");
    EXPECT_EQ(practice->getGroupInfo(2).needLevel, 10);
    // Group 3, level 7 and group -1 are out of range: they give an empty or locked entry instead
    // of failing.
    EXPECT_EQ(practice->getPracticeInfo(3, 0).dbInfo.mapId, 0);
    EXPECT_EQ(practice->getPracticeInfo(0, 7).state, ACTIVITY_PRACTICE_LOCKED);
    EXPECT_EQ(practice->getGroupInfo(-1).needLevel, 0);

    Changes changes;
    practice->addEventHandler(&changes);
    practice->onGameEventNotify(GameEventHeroLevel, 9, 0);
    EXPECT_EQ(states(*practice), "1000000 1000000 0000000");
    EXPECT_EQ(changes.count, 0);
    // The hero's own experience is raised before the event, so the two agree on level 10, and the
    // third group opens with a single notice.
    HeroDataCenter::getInstance()->getRoleInfo().setExp(roletest::levelStart(10));
    practice->onGameEventNotify(GameEventHeroLevel, 10, 0);
    EXPECT_EQ(states(*practice), "1000000 1000000 1000000");
    EXPECT_EQ(changes.count, 1);
    practice->removeEventHandler(&changes);
}

TEST_F(ActivityPracticeTest, AWonBattleClearsTheFirstLevelOfEachGroupOnItsMap) {
    auto practice = make<ActivityPractice>("ActivityPractice");
    Changes changes;
    practice->addEventHandler(&changes);
    practice->addEventHandler(&changes);  // once only
    struct Win {
        int mapId, mapIndex;
        const char* states;
        int changes;
    };
    // The rows build on one another. Index 3 is the map of group 0 level 3 and group 2 level 5, so
    // one win turns two digits to 2, opens the level after each and still sends one notice. Index
    // 2 clears group 0 level 2 but not level 6, which shares the map, and leaves the cleared level
    // 3 at 2 instead of setting it back to 1. A repeated win on index 0 sends a notice although no
    // digit changes.
    const Win wins[] = {
        {1200, 0, "2100000 1000000 0000000", 1},
        {1200, 99, "2100000 1000000 0000000", 1},  // no practice map
        {1300, 0, "2100000 1000000 0000000", 1},   // another map id
        {1200, 3, "2102100 1000000 0000021", 2},   // a locked level clears too; both groups change
        {1200, 2, "2122100 1000000 0000021", 3},   // only the first level on the map; level 3 stays
        {1200, 0, "2122100 1000000 0000021", 4},   // cleared stays cleared
        {1200, 16, "2122100 1000002 0000021", 5},  // the last level opens nothing
    };
    for (const Win& w : wins) {
        SCOPED_TRACE(std::to_string(w.mapId) + "/" + std::to_string(w.mapIndex));
        practice->onGameEventNotify(GameEventBattleWin, w.mapId, w.mapIndex);
        EXPECT_EQ(states(*practice), w.states);
        EXPECT_EQ(changes.count, w.changes);
    }
    // Index 4 belongs to an open level, group 0 level 4, so the unchanged count shows that this
    // event type is ignored.
    practice->onGameEventNotify(GameEventChallengeLevel, 1200, 4);
    EXPECT_EQ(changes.count, 5);

    // The daily reset clears the runs, never the levels.
    practice->increaseFinishTimes();
    practice->reset();
    EXPECT_EQ(practice->getFinishTimes(), 0);
    EXPECT_EQ(states(*practice), "2122100 1000002 0000021");
    practice->removeEventHandler(&changes);
}

TEST_F(ActivityPracticeTest, LevelsAreKeptForGoodAndRunsForTheDay) {
    auto practice = make<ActivityPractice>("ActivityPractice");
    practice->onGameEventNotify(GameEventBattleWin, 1200, 0);
    practice->increaseFinishTimes();
    SaveFile* file = saveAndReopen();
    // The states are saved flat, level i of group g at position 7 g + i, so the 1 at position 7 is
    // the first level of group 1.
    EXPECT_EQ(file->getStringItem("ActivityPractice"), "2#1#0#0#0#0#0#1#0#0#0#0#0#0#0#0#0#0#0#0#0");
    EXPECT_EQ(file->getUintItem("ActivityPracticeFinishTimes"), 1u);
    // The smart pointer's reset, which destroys the object; the activity's own daily reset is
    // called with an arrow.
    practice.reset();

    wait(3600);
    practice = make<ActivityPractice>("ActivityPractice");
    EXPECT_EQ(states(*practice), "2100000 1000000 0000000");
    EXPECT_EQ(practice->getFinishTimes(), 1);
    practice.reset();

    wait(86400);
    practice = make<ActivityPractice>("ActivityPractice");
    EXPECT_EQ(states(*practice), "2100000 1000000 0000000");
    EXPECT_EQ(practice->getFinishTimes(), 0);
}

TEST_F(ActivityPracticeTest, SavedStatesNeverTakeBackAnOpenGroupAndBadOnesAreReported) {
    struct Case {
        const char* saved;
        const char* states;
        size_t lines;
    };
    // A saved 0 on the first level of a group the hero has reached becomes 1. A saved open state
    // is kept even in group 2, which needs level 10. The value 7 is no known state, so it is
    // reported and read as locked, and a short list leaves the remaining levels at their defaults.
    const Case cases[] = {
        // A save from before the hero reached group 1: it opens all the same.
        {"1#0#0#0#0#0#0#0", "1000000 1000000 0000000", 0},
        // A longer list: the first 21 values.
        {"2#2#2#2#2#2#2#2#2#2#2#2#2#2#1#1#1#1#1#1#1#2#2", "2222222 2222222 1111111", 0},
        {"2#7#1", "2010000 1000000 0000000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        SaveFile* file = SaveFile::getInstance();
        file->setStringItem("ActivityPractice", c.saved);
        file->writeMd5();
        gametest::LogCapture log;
        ActivityPractice practice;
        EXPECT_EQ(states(practice), c.states);
        EXPECT_EQ(log.lines().size(), c.lines);
    }
}

TEST_F(ActivityPracticeTest, AMissingRowIsReportedAndItsGroupStaysLocked) {
    package(activitytest::activitySql() + kPracticeSql + rewardtest::storyAndLocksSql({}, {}) +
            "DELETE FROM activity_practice WHERE groupId = 1 AND level_index = 2;"
            "DELETE FROM activity_practice_group WHERE groupId = 0;");
    Db3Reader::resetCopiedFlag();
    gametest::LogCapture log;
    ActivityPractice practice;
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("activity_practice_group has no groupId 0"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("activity_practice has no groupId 1 level_index 2"), std::string::npos);
    // Group 0 has levels but no group row, so its first level stays locked; group 1 lacks level 2
    // and still opens its first level.
    EXPECT_EQ(states(practice), "0000000 1000000 0000000");
    // A level without its row has no map: nothing matches it.
    practice.onGameEventNotify(GameEventBattleWin, 0, 0);
    EXPECT_EQ(states(practice), "0000000 1000000 0000000");
}

}  // namespace
