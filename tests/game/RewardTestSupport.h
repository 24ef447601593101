#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "LockUiManager.h"
#include "PlayerTestSupport.h"
#include "StoryManager.h"
#include "User.h"
#include "platform/HostCall.h"

namespace rewardtest {

constexpr const char* kVersion = "1.0.3";

// Three story steps in order and feature locks: a lock named with step 0 is open from the start, one named
// with step 2 opens once the story stands at step 3 (unlockStory()).
inline std::string storyAndLocksSql(const std::vector<std::string>& openLocks,
                                    const std::vector<std::string>& laterLocks) {
    std::string sql =
        "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config "
        "VALUES('DefaultStoryId','1');"
        "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
        "INSERT INTO story VALUES (1, 2, 'One'), (2, 3, 'Two'), (3, -1, 'Three');"
        "CREATE TABLE lock_ui(ui_entry_id TEXT, unlock_level INTEGER);";
    for (const std::string& name : openLocks)
        sql += "INSERT INTO lock_ui VALUES ('" + name + "', 0);";
    for (const std::string& name : laterLocks)
        sql += "INSERT INTO lock_ui VALUES ('" + name + "', 2);";
    return sql;
}

// The player fixture with a host that answers the version and the remote values of `remote`, the story and
// the feature locks, and the player's account, in the test's own zone.
class RewardFixture : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        host->define(playertest::kHost, "getVersion", "()Ljava/lang/String;",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue::string(kVersion); });
        host->define(playertest::kHost, "getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                     [this](const std::vector<ox::HostValue>& args) {
                         auto found = remote.find(args.at(0).s);
                         return ox::HostValue::string(found == remote.end() ? "" : found->second);
                     });
        defineVoid("MobclickAgentEvents", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V");
        defineVoid("startGetTime", "(I)V");
    }

    void TearDown() override {
        LockUiManager::deleteInstance();
        StoryManager::deleteInstance();
        User::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }

    // Packages the tables, opens the slot and makes the account, the story and the locks.
    void startGame(const std::string& sql) {
        package(sql);
        openSlot();
        user = User::createInstance();
        StoryManager::createInstance();
        LockUiManager::createInstance();
    }

    // The locks of step 2 open.
    static void unlockStory() { StoryManager::getInstance()->setStoryIdDirectly(3); }

    void setSwitch(const char* name, bool on) { remote[std::string(name) + kVersion] = on ? "1" : "0"; }

    // The host's internet time arrives: the local date and time given, in the test's zone.
    void knowInternetTime(time_t local) { user->setTestInternetTime(static_cast<unsigned>(local)); }

    // Both clocks (and so the internet time) move on; nothing is ticked.
    void wait(double seconds) { clock->advance(seconds); }

    // One second of frames, the clocks moving with them.
    template <class Manager>
    void tickSecond(Manager* manager) {
        for (int i = 0; i < 61; ++i) {
            clock->advance(1.0 / 60);
            manager->update(1.0f / 60);
        }
    }

    User* user = nullptr;
    std::map<std::string, std::string> remote;
};

}  // namespace rewardtest
