/*
 * Checks the level detail scene: what it shows for a level, how it moves to the next or previous
 * one, and what sweeping and entering do. The fixture writes monster teams into the test database
 * and creates the tables that read them; push then puts a detail scene on the director and hands
 * back the node inside it. Titles, stars and awards are read from that node, while open or closed
 * comes from the static isOpen(). Scene changes need frames to pass, so the tests run some before
 * they look at the running scene.
 */
#include "level/KivSectionInfoScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnergyManager.h"
#include "battle/MonsterAiDb.h"
#include "battle/MonsterTeamDb.h"
#include "controls/ControlButton.h"
#include "game/level/LevelScreenTestSupport.h"
#include "kiv/KivEquipmentCtrl.h"
#include "level/KivClearLevelLayer.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivThreeStarsCtrl.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

// Level 101's two teams: monsters 7001 and 7002, then 7003; awards of items 10001 (20 and 30), 10002 (40) and
// 10003 (60, but only on a story step, so never shown).
const char* const kTeamSql =
    "CREATE TABLE monster_team(level_id INTEGER, map_id INTEGER, map_index INTEGER, role_id INTEGER,"
    " need_story INTEGER, boss_team INTEGER, ignoreResult INTEGER, monster_1 INTEGER, monster_2 INTEGER,"
    " monster_3 INTEGER, monster_4 INTEGER, monster_5 INTEGER, monster_6 INTEGER, award_1 TEXT, award_2 TEXT);"
    "INSERT INTO monster_team VALUES"
    " (101, 10101, 1, 0, 0, 0, 0, 7001, 7002, 0, 0, 0, 0, '20#10001#1#0', '40#10002#1#0'),"
    " (101, 10101, 2, 0, 0, 0, 0, 0, 7003, 0, 0, 0, 0, '30#10001#1#0', '60#10003#1#4010101');"
    "CREATE TABLE monster_ai(id INTEGER, roleId INTEGER, level INTEGER);"
    "INSERT INTO monster_ai VALUES (7001, 0, 1), (7002, 0, 1), (7003, 0, 1);";

// Builds a team that carries only awards, for calling likelyAwards without a database. Awards
// beyond kAwardCount are dropped without an error.
MonsterTeamDbInfo team(std::vector<MonsterTeamAwardInfo> awards) {
    MonsterTeamDbInfo info;
    for (size_t i = 0; i < awards.size() && i < MonsterTeamDbInfo::kAwardCount; ++i)
        info.awards[i] = awards[i];
    return info;
}

class KivSectionInfoSceneTest : public levelscreentest::LevelScreenFixture {
protected:
    void SetUp() override {
        LevelScreenFixture::SetUp();
        // The rows must be in data.db before the two tables are created below, with the copied
        // flag reset in between so that the changed file is picked up.
        gametest::makeDbRows(packagePath("data.db"), kTeamSql);
        Db3Reader::resetCopiedFlag();
        MonsterTeamDb::createInstance();
        MonsterAiDb::createInstance();
    }
    void TearDown() override {
        // The director goes first so that its scenes are gone before the managers and tables they
        // use are deleted. The base fixture comes last, the reverse of SetUp.
        ox::Director::purgeDirector();
        EnergyManager::deleteInstance();
        MonsterAiDb::deleteInstance();
        MonsterTeamDb::deleteInstance();
        LevelScreenFixture::TearDown();
    }
    // Pushes the detail scene and runs a frame; null when none was made.
    KivSectionInfoScene* push(unsigned levelId, ChapterType type) {
        ox::Scene* detail = KivSectionInfoScene::scene(levelId, type);
        if (!detail)
            return nullptr;
        ox::Director::getInstance()->pushScene(detail);
        frames(1);
        return running();
    }
    // The detail is not the scene itself but its first child, hence the cast on the front child.
    // Null means that no scene runs, that it is empty or that another kind of node comes first.
    static KivSectionInfoScene* running() {
        const ox::Scene* scene = ox::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<KivSectionInfoScene*>(scene->getChildren().front())
                   : nullptr;
    }
    static std::string tip(const KivSectionInfoScene* detail) {
        return detail->getTips() && detail->getTips()->getLabel() ? detail->getTips()->getLabel()->getString() : "";
    }
};

TEST_F(KivSectionInfoSceneTest, LikelyAwardsSumChancesPerItemAndKeepTheFourLargest) {
    struct Case {
        const char* name;
        std::vector<MonsterTeamDbInfo> teams;
        std::vector<unsigned> shown;
    };
    // Chances of one item are added over all teams. In the second case the sums are 1: 60, 2: 70,
    // 3: 5, 4: 30, 5: 50 and 6: 10, so 3 and 6 drop out. The result is ordered by id and not by
    // chance, which is why 1 stands before 2. In the third case five items tie at 10 and the
    // lowest id, 1, is dropped.
    const Case cases[] = {
        {"sums per item", {team({{20, 1, 1, 0}, {40, 2, 1, 0}}), team({{30, 1, 1, 0}})}, {1, 2}},
        {"six items: the two smallest sums go",
         {team({{10, 6, 1, 0}, {50, 5, 1, 0}}), team({{30, 4, 1, 0}, {5, 3, 1, 0}}), team({{70, 2, 1, 0}, {60, 1, 1, 0}})},
         {1, 2, 4, 5}},
        {"equal sums: the lower id goes first",
         {team({{10, 1, 1, 0}, {10, 2, 1, 0}}), team({{10, 3, 1, 0}, {10, 4, 1, 0}}), team({{10, 5, 1, 0}})},
         {2, 3, 4, 5}},
        {"a story award or no chance is never shown", {team({{90, 1, 1, 4010101}, {0, 2, 1, 0}})}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KivSectionInfoScene::likelyAwards(c.teams), c.shown);
    }
}

TEST_F(KivSectionInfoSceneTest, ShowsTheLevelsTitlesConditionsStarsAwardsAndStrongestMonster) {
    clear(101, 1);
    // Meets condition 2 on top of condition 0 and leaves a gap at 1. The finish marks follow the
    // single conditions, while the arc follows their number, which is two.
    levels->getCommonLevelStory()->setConditionState(101, 2, true);
    KivSectionInfoScene* detail = push(101, ChapterTypeCommon);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(KivSectionInfoScene::isOpen());
    EXPECT_EQ(detail->getLabel("chapter_title")->getString(), "One");
    EXPECT_EQ(detail->getLabel("section_title")->getString(), "The path");
    EXPECT_EQ(detail->getLabel("title")->getString(), "Path");
    EXPECT_EQ(detail->getLabel("suggest_power")->getString(), "0");
    EXPECT_FALSE(detail->getLabel("condition1")->getString().empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(detail->getConditionFinish(i)->isVisible(), i != 1) << i;
    // Two stars on the arc: positions 4 and 2 lit, 5 black.
    EXPECT_TRUE(detail->getStarCtrl()->getLight(4)->isVisible());
    EXPECT_TRUE(detail->getStarCtrl()->getLight(2)->isVisible());
    EXPECT_TRUE(detail->getStarCtrl()->getBlack(5)->isVisible());
    // Item 10001 sums 20 + 30 = 50 and 10002 has 40. Two awards fill cells 0 and 1, so cells 2 and
    // 3 stay hidden.
    EXPECT_EQ(detail->getAwards(), (std::vector<unsigned>{10001, 10002}));
    EXPECT_TRUE(detail->getAwardCell(1)->isVisible());
    EXPECT_FALSE(detail->getAwardCell(2)->isVisible());
    EXPECT_FALSE(detail->getAwardCell(3)->isVisible());
    EXPECT_EQ(detail->getBossMonsterId(), 7003u) << "equal powers: the last collected";
    EXPECT_FALSE(detail->getPreviousButton()->isVisible()) << "the first level of the model";
    EXPECT_TRUE(detail->getNextButton()->isVisible());
    EXPECT_TRUE(TutorailManager::getInstance()->hasTutorialed(KivSectionInfoScene::kTutorial));

    EXPECT_EQ(KivSectionInfoScene::scene(102, ChapterTypeCommon), nullptr) << "one detail scene at a time";
    detail->onBack(nullptr, 0);
    frames(2);
    EXPECT_FALSE(KivSectionInfoScene::isOpen());
    EXPECT_EQ(sounds().back().substr(0, 25), "play sound/sys_close.mp3 ");
}

TEST_F(KivSectionInfoSceneTest, TheLastLevelHidesNextAndTheSweepNeedsThreeStars) {
    clear(105, 2);
    KivSectionInfoScene* detail = push(105, ChapterTypeCommon);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->getNextButton()->isVisible());
    EXPECT_TRUE(detail->getPreviousButton()->isVisible());
    // The fixture's team rows are for level 101 only, so 105 has neither an award nor a strongest
    // monster, and the id is 0.
    EXPECT_TRUE(detail->getAwards().empty());
    EXPECT_EQ(detail->getBossMonsterId(), 0u);
    detail->onClearLevel(nullptr, 0);
    EXPECT_EQ(tip(detail), "Win all three stars of the level to sweep it.");
    // The third star is added while the detail is open, and the same handler then opens the sweep,
    // so the stars have to be looked up at each tap.
    levels->getCommonLevelStory()->setConditionState(105, 2, true);
    detail->onClearLevel(nullptr, 0);
    const KivClearLevelLayer* sweep = nullptr;
    for (ox::Node* child : detail->getChildren())
        if (auto* found = dynamic_cast<KivClearLevelLayer*>(child))
            sweep = found;
    ASSERT_NE(sweep, nullptr) << "the sweep over the detail";
    EXPECT_EQ(sweep->getLevelId(), 105u);
}

TEST_F(KivSectionInfoSceneTest, NextChecksTheStoryTheHeroLevelAndTheEliteProgressPreviousDoesNot) {
    struct Case {
        const char* name;
        unsigned storyStep;
        unsigned level;
        ChapterType type;
        bool next;  // else previous
        const char* tip;
        unsigned shownAfter;
    };
    // The first case shows 103 still closed at step 4010102. The last goes from 104 back to 103 at
    // the even earlier step 4010101, so it can pass only if the story check is skipped for
    // previous.
    const Case cases[] = {
        {"story not reached", 4010102, 102, ChapterTypeCommon, true, "Go on with the story to open this.", 102},
        {"hero level too low", 4010103, 103, ChapterTypeCommon, true, "Reach hero level 99 first.", 103},
        {"open common level", 4010102, 101, ChapterTypeCommon, true, "", 102},
        {"elite level not open", 4010102, 401, ChapterTypeElite, true, "Clear the elite level before this one first.",
         401},
        {"previous without checks", 4010101, 104, ChapterTypeCommon, false, "", 103},
    };
    clear(101);
    clear(102);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        story->setStoryIdDirectly(c.storyStep);
        KivSectionInfoScene* detail = push(c.level, c.type);
        ASSERT_NE(detail, nullptr);
        if (c.next)
            detail->onNextLevel(nullptr, 0);
        else
            detail->onPreviousLevel(nullptr, 0);
        // Read before the frames run, because a successful move may put another detail in place of
        // this one. After them the test asks running() again instead of using the old pointer.
        EXPECT_EQ(tip(detail), c.tip);
        frames(2);
        ASSERT_NE(running(), nullptr);
        EXPECT_EQ(running()->getLevelId(), c.shownAfter);
        EXPECT_EQ(running()->getChapterType(), c.type);
        EXPECT_TRUE(KivSectionInfoScene::isOpen());
        // A single pop must leave nothing open, so moving to another level may not stack a second
        // detail on the first.
        ox::Director::getInstance()->popScene();
        frames(2);
        EXPECT_FALSE(KivSectionInfoScene::isOpen());
    }
}

class EnterListener final : public KivSectionInfoSceneEvent {
public:
    void onKivSectionInfoSceneEnterMap(KivSectionInfoScene* scene) override { entered = scene; }
    KivSectionInfoScene* entered = nullptr;
};

TEST_F(KivSectionInfoSceneTest, EnteringTakesFiveEnergyWhenThereAreFiveAndGoesBackToTheGameScene) {
    EnergyManager* energy = EnergyManager::createInstance();
    for (int start : {7, 3}) {
        SCOPED_TRACE(start);
        // Spending whatever is there first makes the start exact. From 7 the entry leaves 2; from
        // 3 it takes nothing, yet the level is entered all the same.
        energy->decEnergy(energy->getEnergy());
        energy->addEnergy(start);
        ox::EventLog::clear();
        KivSectionInfoScene* detail = push(103, ChapterTypeCommon);
        ASSERT_NE(detail, nullptr);
        EnterListener listener;
        detail->setEventHandler(&listener);
        detail->onEnterMap(nullptr, 0);
        EXPECT_EQ(energy->getEnergy(), start >= 5 ? start - 5 : start);
        EXPECT_EQ(listener.entered, detail);
        EXPECT_FALSE(detail->isVisible());
        EXPECT_TRUE(logged("analytics", "startLevel 103"));
        frames(2);
        EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), scene) << "popped to the first scene";
        EXPECT_FALSE(KivSectionInfoScene::isOpen());
    }
}

}  // namespace
