/*
 * Runs a level inside a WorldLayer on the running scene, so that tests can win battles and watch
 * the star condition panel, the result popups and the story events. It builds on the level screen
 * fixture and adds the monster teams. Battles from win() go into the LevelInfo that the world
 * owns, the panel reports to the listener, and story events land in the events list as text.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameEventCenter.h"
#include "WorldLayer.h"
#include "battle/MonsterTeamDb.h"
#include "game/level/LevelScreenTestSupport.h"
#include "label/LabelTTF.h"
#include "level/KivStarConditionInfoLayer.h"
#include "level/LevelInfo.h"
#include "scene/Scene.h"

namespace levelruntest {

// Two teams in each of levels 101 (common), 401 (elite) and 201 (challenge): killing both clears them.
inline const char* const kTeamSql =
    "CREATE TABLE monster_team(level_id INTEGER, map_id INTEGER, map_index INTEGER, role_id INTEGER,"
    " need_story INTEGER, boss_team INTEGER, ignoreResult INTEGER, monster_1 INTEGER);"
    "INSERT INTO monster_team VALUES (101, 10101, 1, 0, 0, 0, 0, 7001), (101, 10101, 2, 0, 0, 0, 0, 7001),"
    " (401, 40101, 1, 0, 0, 0, 0, 7001), (401, 40101, 2, 0, 0, 0, 0, 7001),"
    " (201, 20101, 1, 0, 0, 0, 0, 7001), (201, 20101, 2, 0, 0, 0, 0, 7001);";

// Keeps the reports in order, so that a test can tell a report of false from no report at all.
class AllCompleteListener final : public KivStarConditionInfoLayerEvent {
public:
    void onStarConditionInfoLayerAllComplete(bool allComplete) override { calls.push_back(allComplete); }
    std::vector<bool> calls;
};

class LevelRunFixture : public levelscreentest::LevelScreenFixture {
protected:
    void SetUp() override {
        LevelScreenFixture::SetUp();
        gametest::makeDbRows(packagePath("data.db"), kTeamSql);
        Db3Reader::resetCopiedFlag();
        MonsterTeamDb::createInstance();
        world = WorldLayer::create();
        // The node goes to the running scene; the fixture holds a plain pointer and does not
        // delete it.
        ox::Director::getInstance()->getRunningScene()->addChild(world);
        GameEventCenter::Receivers receivers;
        // The receiver captures this fixture, so TearDown has to reset the receivers before the
        // fixture is gone. An event of type 3 with param 101 and count 1 is kept as "3:101:1".
        receivers.story = [this](GameEventType type, int param, int count) {
            events.push_back(std::to_string(type) + ":" + std::to_string(param) + ":" + std::to_string(count));
        };
        GameEventCenter::setReceivers(receivers);
        // Cleared last, so that the log lines of the setup do not enter a test's counts.
        ox::EventLog::clear();
    }
    void TearDown() override {
        // The scene's nodes go first, while the managers they may ask still exist.
        ox::Director::purgeDirector();
        GameEventCenter::resetReceivers();
        MonsterTeamDb::deleteInstance();
        LevelScreenFixture::TearDown();
    }

    LevelInfo& run() { return world->getLevelInfo(); }
    // A won battle of the level's team, with the pets caught in it.
    void win(int team, std::vector<unsigned> caught = {}) {
        LevelBattleResultInfo result;
        // Taken from the current run, so a test has to reset the run to a level before it calls
        // win().
        result.levelId = run().getLevelId();
        result.teamIndex = team;
        result.caughtPets = std::move(caught);
        run().addLevelBattleResult(result);
    }
    KivStarConditionInfoLayer* makePanel() {
        KivStarConditionInfoLayer* made = KivStarConditionInfoLayer::layer(&listener);
        // A null panel is handed back as it is, so a test can check that none was made.
        if (made)
            ox::Director::getInstance()->getRunningScene()->addChild(made);
        return made;
    }
    static std::string text(const ox::LabelTTF* label) { return label ? label->getString() : "<none>"; }
    static bool green(const ox::LabelTTF* label) { return label && label->getColor() == ox::Color3B(129, 222, 61); }
    // The result popups of that class over the running scene.
    template <class Result>
    static std::vector<Result*> results() {
        std::vector<Result*> found;
        // Looks at the scene's direct children; a popup nested deeper is not found.
        for (ox::Node* child : ox::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* result = dynamic_cast<Result*>(child))
                found.push_back(result);
        return found;
    }
    static int count(const std::string& category, const std::string& text) {
        int n = 0;
        // Adds 1 for a line equal to the whole text; a line that merely contains it does not
        // count.
        for (const std::string& line : ox::EventLog::texts(category))
            n += line == text;
        return n;
    }

    WorldLayer* world = nullptr;
    AllCompleteListener listener;
    std::vector<std::string> events;
};

}  // namespace levelruntest
