/*
 * Checks the in-level star panel, the small level HUD that holds it and the pause popup. The panel
 * tests reset the run to a level, create the panel and call updateUi(), with teams won through
 * win() where progress is needed. That call refreshes the counts and writes met conditions into
 * the level models, and a clear found there brings the result popup, the analytics line or the
 * event. Latched conditions live in the models and outlast a run, whereas the clear notice and
 * ghost mode belong to the run and end with its reset.
 */
#include "level/KivStarConditionInfoLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameEventCenter.h"
#include "TownManager.h"
#include "WorldLayer.h"
#include "battle/MonsterTeamDb.h"
#include "controls/ControlButton.h"
#include "game/level/LevelRunTestSupport.h"
#include "kiv/KivGameUiLayer.h"
#include "label/LabelTTF.h"
#include "level/KivLevelChallengeResultLayer.h"
#include "level/KivLevelPauseLayer.h"
#include "level/KivLevelStoryResultLayer.h"
#include "level/KivMiniLevelInfoLayer.h"
#include "level/LevelInfo.h"
#include "scene/Scene.h"

namespace {

class KivStarConditionInfoLayerTest : public levelruntest::LevelRunFixture {
protected:
    static int storyResults(unsigned levelId) {
        int n = 0;
        for (const KivLevelStoryResultLayer* result : results<KivLevelStoryResultLayer>())
            n += result->getLevelId() == levelId;
        return n;
    }
    static int challengeResults(unsigned levelId) {
        int n = 0;
        for (const KivLevelChallengeResultLayer* result : results<KivLevelChallengeResultLayer>())
            n += result->getLevelId() == levelId;
        return n;
    }
};

TEST_F(KivStarConditionInfoLayerTest, ACommonLevelCountsLatchesAndOpensItsResultOnceWhenCleared) {
    run().reset(101);
    KivStarConditionInfoLayer* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    panel->updateUi();
    EXPECT_EQ(panel->getLevelId(), 101u);
    EXPECT_EQ(listener.calls, std::vector<bool>{false}) << "every refresh tells false first";
    EXPECT_FALSE(text(panel->getConditionLabel(0)).empty());
    EXPECT_EQ(text(panel->getCountLabel(0)), "0/2");
    EXPECT_TRUE(shown(panel->getCountLabel(0))) << "killing all counts";
    EXPECT_FALSE(shown(panel->getCountLabel(1))) << "a pet joining does not";
    EXPECT_TRUE(shown(panel->getGrayStar(0)));
    EXPECT_FALSE(shown(panel->getNormalStar(0)));
    EXPECT_FALSE(green(panel->getConditionLabel(0)));

    win(1);
    panel->updateUi();
    EXPECT_EQ(text(panel->getCountLabel(0)), "1/2");
    EXPECT_FALSE(levels->getCommonLevelStory()->getConditionState(101, 0));

    win(2);
    panel->updateUi();
    EXPECT_EQ(text(panel->getCountLabel(0)), "2/2");
    EXPECT_TRUE(shown(panel->getNormalStar(0)));
    EXPECT_TRUE(green(panel->getConditionLabel(0)));
    EXPECT_TRUE(levels->getCommonLevelStory()->getConditionState(101, 0)) << "latched into the model";
    // The notice is kept in the run. While it is set, another updateUi opens no second popup; a
    // reset makes room for a new one, as the challenge retry test shows.
    EXPECT_TRUE(run().isLevelClearNotified());
    EXPECT_TRUE(panel->mustBeShow());
    EXPECT_EQ(storyResults(101), 1);
    EXPECT_EQ(count("analytics", "finishLevel 101"), 1);
    EXPECT_EQ(listener.calls, std::vector<bool>{false}) << "the pet and the hero's stars are still open";

    panel->updateUi();
    EXPECT_EQ(storyResults(101), 1) << "once per run";
    EXPECT_TRUE(events.empty()) << "a story level fires no event";
}

TEST_F(KivStarConditionInfoLayerTest, ALatchedConditionStaysMetAndALevelClearedBeforeOpensNoResult) {
    // Cleared before the run is reset, so the panel starts with a latched condition and shows 2/2
    // with no team won. Winning both teams then leaves the clear notice unset, unlike a challenge,
    // whose result opens again on a retry.
    clear(101);
    run().reset(101);
    KivStarConditionInfoLayer* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    panel->updateUi();
    EXPECT_TRUE(panel->mustBeShow()) << "cleared before: the flag starts set";
    EXPECT_EQ(text(panel->getCountLabel(0)), "2/2") << "latched: the full count";
    EXPECT_TRUE(shown(panel->getNormalStar(0)));
    EXPECT_TRUE(green(panel->getConditionLabel(0)));
    win(1);
    win(2);
    panel->updateUi();
    EXPECT_EQ(storyResults(101), 0);
    EXPECT_FALSE(run().isLevelClearNotified());
}

TEST_F(KivStarConditionInfoLayerTest, AllThreeStarsTellTheListenerAndAnEliteClearOpensTheNextEliteLevel) {
    run().reset(401);
    // 401: kill all, an assister joins, an assister joins and never dies; the last two are latched already.
    levels->getEliteLevelStory()->setConditionState(401, 1, true);
    // With conditions 1 and 2 set beforehand, the two wins supply the last star. One updateUi then
    // has to do everything: tell the listener true, open the result and move the elite progress to
    // 402.
    levels->getEliteLevelStory()->setConditionState(401, 2, true);
    KivStarConditionInfoLayer* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    win(1);
    win(2);
    panel->updateUi();
    EXPECT_EQ(listener.calls, (std::vector<bool>{false, true}));
    EXPECT_EQ(storyResults(401), 1);
    EXPECT_EQ(levels->getEliteLevelStory()->getLastEnableLevelId(), 402u);
}

TEST_F(KivStarConditionInfoLayerTest, AChallengeClearFiresItsEventAndARetriedRunClearsAgain) {
    run().reset(201);
    KivStarConditionInfoLayer* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    win(1);
    win(2);
    panel->updateUi();
    EXPECT_TRUE(challenges->getConditionState(201, 0));
    EXPECT_EQ(challengeResults(201), 1);
    EXPECT_EQ(events, std::vector<std::string>{"4:201:1"});
    panel->updateUi();
    EXPECT_EQ(events.size(), 1u);

    // The retry starts a new run; the cleared level opens its result and fires its event again.
    run().reset(201);
    panel->onKivLevelChallengeResultLayerRetry();
    // Condition 0 of 201 is still latched from the first run, yet nothing fires here. A clear is
    // judged by the teams won in the current run, not by the stored state.
    panel->updateUi();
    EXPECT_EQ(events.size(), 1u) << "nothing won in the new run yet";
    win(1);
    win(2);
    panel->updateUi();
    panel->updateUi();
    EXPECT_EQ(events, (std::vector<std::string>{"4:201:1", "4:201:1"}));
    EXPECT_EQ(challengeResults(201), 2);
}

TEST_F(KivStarConditionInfoLayerTest, ACountAboveItsTargetShowsTheTarget) {
    // Challenge 212 is not in these tables; 202 is: kill all, then catch 5 pets (kind 12, need in param1).
    gametest::makeDbRows(packagePath("data.db"),
                         "UPDATE level SET star_condition2 = 12, param3 = 5 WHERE id = 202;");
    // After the table changes, the copied flag is reset and LevelDb is built anew; an instance
    // made earlier could still hold the old star condition of level 202.
    Db3Reader::resetCopiedFlag();
    LevelDb::deleteInstance();
    LevelDb::createInstance();
    run().reset(202);
    KivStarConditionInfoLayer* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    // Seven catches against a target of 5 must read 5/5 and not 7/5. The test wins only team 1,
    // and the condition latches without waiting for the other one.
    win(1, {1, 2, 3, 4, 5, 6, 7});
    panel->updateUi();
    EXPECT_EQ(text(panel->getCountLabel(1)), "5/5");
    EXPECT_TRUE(challenges->getConditionState(202, 1));
}

TEST_F(KivStarConditionInfoLayerTest, ALevelWithoutStarsHidesTheConditionsAndLatchesNothing) {
    // Level 0 gives a run with no star conditions. Asking for the window with
    // setConditionUiVisble(true) must not bring it up once updateUi has run, and the query for a
    // condition answers false.
    run().reset(0);
    KivStarConditionInfoLayer* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    panel->setConditionUiVisble(true);
    panel->updateUi();
    EXPECT_FALSE(shown(panel->getConditionWindow()));
    EXPECT_FALSE(panel->mustBeShow());
    EXPECT_FALSE(panel->isStarConditionFinished(0));
}

TEST_F(KivStarConditionInfoLayerTest, TheMiniHudShowsThePauseButtonByLevelKindAndTheLightWithAllStars) {
    struct Case {
        unsigned level;
        bool quit;
        bool car;
    };
    gametest::makeDbRows(packagePath("data.db"),
                         "INSERT INTO level (id, level_type, map_id) VALUES (501, 5, 50101), (701, 7, 70101);");
    Db3Reader::resetCopiedFlag();
    LevelDb::deleteInstance();
    LevelDb::createInstance();
    KivMiniLevelInfoLayer* mini = KivMiniLevelInfoLayer::layer();
    ASSERT_NE(mini, nullptr);
    ox::Director::getInstance()->getRunningScene()->addChild(mini);
    EXPECT_EQ(KivMiniLevelInfoLayer::getInstance(), mini);
    EXPECT_FALSE(shown(mini->getParticle()));
    // The same HUD is carried through three levels, so updateUi must also hide what it showed
    // before: 501 takes away the quit button of 101, and 701 the car button of 501.
    for (const Case& c : {Case{101, true, false}, Case{501, false, true}, Case{701, false, false}}) {
        SCOPED_TRACE(c.level);
        run().reset(c.level);
        mini->updateUi();
        EXPECT_EQ(shown(mini->getQuitBattleButton()), c.quit);
        EXPECT_EQ(shown(mini->getCarButton()), c.car);
    }
    ASSERT_NE(mini->getStarPanel(), nullptr);
    EXPECT_EQ(KivStarConditionInfoLayer::getInstance(), mini->getStarPanel()) << "one panel for every level";

    mini->onStarConditionInfoLayerAllComplete(true);
    EXPECT_TRUE(shown(mini->getParticle()));
    // Fifteen frames for a quarter turn make 6 degrees a frame. At 90 degrees the cosine is 0 and
    // the sine 1, which gives (50, 18). One frame more or less would move x by about 3.3, so the
    // tolerance of 1.5 catches it.
    frames(15);
    // A quarter turn: (50 - 32 cos, 50 - 32 sin) of a quarter of 2 pi.
    EXPECT_NEAR(mini->getParticle()->getPosition().x, 50, 1.5);
    EXPECT_NEAR(mini->getParticle()->getPosition().y, 18, 1.5);

    EXPECT_FALSE(mini->mustBeShow());
    mini->onPause(nullptr, 0);
    ASSERT_NE(KivLevelPauseLayer::getInstance(), nullptr);
    EXPECT_TRUE(mini->mustBeShow()) << "while the pause popup is open";
}

// Reuses the fixture under another name. gtest ties each TEST_F to the class it names, so the
// panel tests above are not run a second time.
class KivLevelPauseLayerTest : public KivStarConditionInfoLayerTest {};

TEST_F(KivLevelPauseLayerTest, GhostModeTogglesItsButtonsAndStaysForTheRun) {
    run().reset(101);
    KivLevelPauseLayer* pause = KivLevelPauseLayer::layer(nullptr);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(shown(pause->getOpenGhostModeButton()));
    EXPECT_FALSE(shown(pause->getCloseGhostModeButton()));
    pause->onOpenGhostMode(nullptr, 0);
    EXPECT_TRUE(run().getGhostMode());
    EXPECT_FALSE(shown(pause->getOpenGhostModeButton()));
    EXPECT_TRUE(shown(pause->getCloseGhostModeButton()));

    // The mode is kept in the run, not in the popup. A second popup made while the mode is on must
    // therefore start with the close button, without a tap of its own.
    KivLevelPauseLayer* again = KivLevelPauseLayer::layer(nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(shown(again->getCloseGhostModeButton())) << "a new popup shows the mode in force";
    again->onCloseGhostMode(nullptr, 0);
    EXPECT_FALSE(run().getGhostMode());

    run().setGhostMode(true);
    run().reset(101);
    EXPECT_FALSE(run().getGhostMode()) << "every level reset ends it";
}

class ExitListener final : public KivLevelPauseLayerEvent {
public:
    void onKivLevelPauseLayerExit() override { ++exits; }
    int exits = 0;
};

TEST_F(KivLevelPauseLayerTest, LeavingGoesHomeOrFromATownBackToItsBigMap) {
    // Town 301 is tied to big map level 501, whose own row gives map 50101; that is the way from a
    // town to its destination. Town 302 has the same level type but no such tie, so it falls back
    // to 1000.
    gametest::makeDbRows(packagePath("data.db"),
                         "INSERT INTO level (id, level_type, map_id) VALUES (301, 3, 30101), (302, 3, 30201),"
                         " (501, 5, 50101);"
                         "CREATE TABLE bigmap_town(id INTEGER, bigmap_level_id INTEGER);"
                         "INSERT INTO bigmap_town VALUES (301, 501);");
    Db3Reader::resetCopiedFlag();
    LevelDb::deleteInstance();
    LevelDb::createInstance();
    TownManager::createInstance();
    struct Case {
        unsigned level;
        unsigned destination;
    };
    gametest::LogCapture log;
    // Town 302 belongs to no big map: it goes home, with a line naming it.
    for (const Case& c : {Case{101, 1000}, Case{301, 50101}, Case{302, 1000}}) {
        SCOPED_TRACE(c.level);
        run().reset(c.level);
        ExitListener exit;
        KivLevelPauseLayer* pause = KivLevelPauseLayer::layer(&exit);
        ASSERT_NE(pause, nullptr);
        ox::Director::getInstance()->getRunningScene()->addChild(pause);
        pause->onExitLevel(nullptr, 0);
        EXPECT_EQ(exit.exits, 1);
        // Neighbouring cases expect different maps, so a target left over from the pass before
        // would be noticed.
        EXPECT_EQ(world->getTargetMapId(), c.destination);
        frames(1);
        EXPECT_EQ(KivLevelPauseLayer::getInstance(), nullptr) << "the popup went";
    }
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("town 302 has no row in bigmap_town") != std::string::npos;
                            }),
              1);
    TownManager::deleteInstance();
}

}  // namespace
