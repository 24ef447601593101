#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BItemBox.h"
#include "HeroDataCenter.h"
#include "TextDb.h"
#include "activity/ActivityBase.h"
#include "activity/ActivityManager.h"
#include "activity/ActivityReferenceEconomyDb.h"
#include "direct/PrizeMissionManager.h"
#include "game/RewardTestSupport.h"
#include "game/RoleTestSupport.h"

namespace activitytest {

using playertest::localTime;

// The six activities, unlocked by story step 0 (the quiz and the bowl), 1 or 2 (the level challenge); the
// reference economy at levels 1, 5 and 7; the pills' experience.
inline std::string activitySql() {
    return "CREATE TABLE activity(activity_id TEXT, name TEXT, total_times INTEGER, contribution_per_time "
           "INTEGER, exp_ratio REAL, coin_ratio REAL, unlock_condition TEXT, discription TEXT, icon TEXT,"
           " award_text TEXT);"
           "INSERT INTO activity VALUES"
           " ('ActivityEscort', 'Escort', 3, 10, 1.5, 2, '0#0', 'Guard it', 'icon/activity_escort.png', "
           "'Coins'),"
           " ('ActivityKill', 'Challenge', 5, 4, 1.5, 0, '0#2', 'Clear levels', 'icon/activity_kill.png', "
           "'Pills'),"
           " ('ActivityPractice', 'Practice', 3, 5, 0.5, 0.5, '0#1', 'Fight', 'icon/activity_practice.png', "
           "'Food'),"
           " ('ActivityQA', 'Quiz', 3, 2, 0.5, 1, '0#0', 'Answer', 'icon/activity_qa.png', 'Coins'),"
           " ('ActivityTreasureBowl', 'Bowl', 5, 2, 0, 3, '0#0', 'Open', 'icon/activity_bowl.png', 'Coins'),"
           " ('ActivityTrust', 'Commission', 3, 10, 1, 1.25, '0#1', 'Help', 'icon/activity_trust.png', "
           "'Diamonds');"
           "CREATE TABLE activity_reference_economy(level INTEGER, coin INTEGER, exp INTEGER);"
           "INSERT INTO activity_reference_economy VALUES (1, 4000, 800), (5, 2002, 301), (7, 2801, 700);"
           "CREATE TABLE bfood(id INTEGER, type INTEGER, effect_type INTEGER, value INTEGER);"
           "INSERT INTO bfood VALUES (40001, 4, 1, 100), (40002, 4, 1, 150), (40003, 4, 1, 500);";
}

// The account, the story, the inventory, the reference economy and a hero at level 5 (startActivities),
// with the activity tables of `sql` added to activitySql(); the internet time is 2024-03-15 10:00 local.
// Each test makes the activity it needs and sets its row. Everything is dropped afterwards.
class ActivityFixture : public rewardtest::RewardFixture {
protected:
    void TearDown() override {
        ActivityManager::deleteInstance();
        ActivityReferenceEconomyDb::deleteInstance();
        BItemBox::deleteInstance();
        PrizeMissionManager::deleteInstance();
        roletest::deleteRoleTables();
        TextDb::purge();
        rewardtest::RewardFixture::TearDown();
    }

    void startActivities(const std::string& sql, int heroLevel = 5) {
        startGame(roletest::batch(activitySql() + sql + roletest::roleExpTable() +
                                  rewardtest::storyAndLocksSql({}, {})));
        box = BItemBox::createInstance();
        ActivityReferenceEconomyDb::createInstance();
        roletest::createRoleTables();
        HeroDataCenter::createInstance()->getRoleInfo().setExp(roletest::levelStart(heroLevel));
        knowInternetTime(localTime(2024, 3, 15, 10, 0));
    }

    static ActivityMainDbInfo row(const char* id) {
        std::vector<ActivityMainDbInfo> rows;
        ActivityMainDb::loadActivityMainDbInfo(rows);
        for (const ActivityMainDbInfo& r : rows)
            if (std::string(r.activityId) == id)
                return r;
        ADD_FAILURE() << "no row " << id;
        return {};
    }

    // A new activity of the class with its row, as the manager makes it (its constructor loads its keys).
    template <class Activity>
    static std::unique_ptr<Activity> make(const char* id) {
        auto activity = std::make_unique<Activity>();
        activity->setActivityDbInfo(row(id));
        return activity;
    }

    static int heroExp() { return HeroDataCenter::getInstance()->getRoleInfo().getTotalExp(); }

    BItemBox* box = nullptr;
};

}  // namespace activitytest
