/*
 * Checks the two popups that end a level, one for story levels and one for challenge levels, by
 * calling their button handlers directly and reading where the player is sent. Each test opens its
 * popups through storyResult or challengeResult, which replace the world layer and reset the run
 * first. What a handler did is then read from the tip text, the popup's parent, the map asked of
 * the world layer and the analytics lines in the event log.
 */
#include "level/KivLevelStoryResultLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "HeroDataCenter.h"
#include "game/level/LevelRunTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "level/KivLevelChallengeResultLayer.h"
#include "level/KivLevelEntryScene.h"
#include "level/KivThreeStarsCtrl.h"
#include "sprite/Sprite.h"

namespace {

class RetryListener final : public KivLevelChallengeResultLayerEvent {
public:
    void onKivLevelChallengeResultLayerRetry() override { ++retries; }
    int retries = 0;
};

class KivLevelResultLayersTest : public levelruntest::LevelRunFixture {
protected:
    // A new world layer, so no map change of an earlier popup is still under way.
    void freshWorld() {
        // Both popup helpers come through here, so requestedMap reports only what the new popup
        // asked for. The old layer must be detached before its pointer is overwritten.
        world->removeFromParent();
        world = WorldLayer::create();
        ox::Director::getInstance()->getRunningScene()->addChild(world);
    }
    KivLevelStoryResultLayer* storyResult(unsigned levelId) {
        freshWorld();
        run().reset(levelId);
        KivLevelStoryResultLayer* result = KivLevelStoryResultLayer::layer(levelId);
        if (result)
            ox::Director::getInstance()->getRunningScene()->addChild(result);
        return result;
    }
    KivLevelChallengeResultLayer* challengeResult(unsigned levelId) {
        freshWorld();
        run().reset(levelId);
        KivLevelChallengeResultLayer* result = KivLevelChallengeResultLayer::layer(&retry, levelId);
        if (result)
            ox::Director::getInstance()->getRunningScene()->addChild(result);
        return result;
    }
    // A template because it serves both popup classes, which need only offer getTips(). An empty
    // string means that no tip control or label exists or that its text is empty, so the cases can
    // use "" for no tip.
    template <class Result>
    static std::string tip(const Result* result) {
        return result->getTips() && result->getTips()->getLabel() ? result->getTips()->getLabel()->getString() : "";
    }
    // The map the world layer was asked for since the popup opened; 0 for none.
    unsigned requestedMap() const { return world->getChangeStep() != 0 ? world->getTargetMapId() : 0; }

    RetryListener retry;
};

TEST_F(KivLevelResultLayersTest, TheStoryResultShowsTheLevelsTitlesStarsAndMetConditions) {
    clear(101, 2);
    KivLevelStoryResultLayer* result = storyResult(101);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(text(result->getChapterTitle()), "One");
    EXPECT_EQ(text(result->getTitle()), "Path");
    EXPECT_FALSE(text(result->getCondition(0)).empty());
    EXPECT_TRUE(shown(result->getConditionFinish(0)));
    EXPECT_TRUE(shown(result->getConditionFinish(1)));
    EXPECT_FALSE(shown(result->getConditionFinish(2)));
    EXPECT_TRUE(shown(result->getStars()->getLight(2))) << "two stars on the arc";
    EXPECT_FALSE(shown(result->getStars()->getLight(5)));
}

TEST_F(KivLevelResultLayersTest, NextLevelChecksTheLastLevelTheHeroLevelAndTheEliteLockThenGoesToItsMap) {
    struct Case {
        const char* name;
        unsigned storyStep;
        unsigned level;
        const char* tip;
        unsigned map;  // 0: stays
    };
    // The second and third cases make the same move, from 103 to 104. At step 4010103 the hero
    // level stops it, while at 4010105 the popup asks for map 1000 and shows no tip.
    const Case cases[] = {
        {"the last common level", 4010104, 105, "This is the last level.", 0},
        {"hero level below the next level's", 4010103, 103, "Reach hero level 99 first.", 0},
        {"a step without a level goes home, unchecked", 4010105, 103, "", 1000},
        {"the next common level's first map", 4010102, 101, "", 10201},
        {"a locked elite level", 4010102, 401, "Clear the elite level before this one first.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        story->setStoryIdDirectly(c.storyStep);
        ox::EventLog::clear();
        KivLevelStoryResultLayer* result = storyResult(c.level);
        ASSERT_NE(result, nullptr);
        // A handler that sends the player on also takes the popup off its parent. The extra
        // reference keeps it alive for the tip and parent checks, and the release at the end of
        // the pass gives it back.
        result->retain();
        result->onNextLevel(nullptr, 0);
        EXPECT_EQ(tip(result), c.tip);
        EXPECT_EQ(requestedMap(), c.map);
        EXPECT_EQ(result->getParent() != nullptr, c.map == 0) << "the popup goes with the player";
        // The line names the level and not the map: going home from 103 still logs 104, while 101
        // logs 102. The log was cleared for this case, so staying must give 0.
        EXPECT_EQ(count("analytics", "startLevel " + std::to_string(c.map == 1000 ? 104 : 102)),
                  c.map != 0 ? 1 : 0);
        result->removeFromParent();
        result->release();
    }
}

TEST_F(KivLevelResultLayersTest, AnOpenEliteLevelIsEnteredAndLeavingGoesHomeWhileClosingStays) {
    clear(101);
    clear(102);
    levels->getEliteLevelStory()->setLastEnableEliteLevelId(402);
    KivLevelStoryResultLayer* result = storyResult(401);
    ASSERT_NE(result, nullptr);
    result->onNextLevel(nullptr, 0);
    EXPECT_EQ(requestedMap(), 40201u);

    // Opening a second popup swaps in a new world layer, so the 0 expected below cannot be left
    // over from the 40201 just requested.
    result = storyResult(401);
    ASSERT_NE(result, nullptr);
    result->onCloseStoryEnd(nullptr, 0);
    EXPECT_EQ(result->getParent(), nullptr);
    EXPECT_EQ(requestedMap(), 0u);

    result = storyResult(401);
    ASSERT_NE(result, nullptr);
    result->onExitLevel(nullptr, 0);
    EXPECT_EQ(requestedMap(), 1000u);
}

TEST_F(KivLevelResultLayersTest, TheChallengeResultGoesOnToTheNextModeUnlessTheChainEndsOrTheBranchIsLocked) {
    struct Case {
        const char* name;
        unsigned level;
        const char* tip;
        unsigned map;
    };
    const Case cases[] = {
        {"the next mode of the branch", 201, "", 20201},
        {"the next branch is behind the story", 203, "The next branch opens later in the story.", 0},
        {"the last branch has no next level", 221, "This is the last level.", 0},
    };
    story->setStoryIdDirectly(4010103);
    // Meets condition 0 of level 201 and leaves condition 1 open, which the popup opened after the
    // loop has to show.
    challenges->setConditionState(201, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KivLevelChallengeResultLayer* result = challengeResult(c.level);
        ASSERT_NE(result, nullptr);
        result->retain();
        result->onNextLevel(nullptr, 0);
        EXPECT_EQ(tip(result), c.tip);
        EXPECT_EQ(requestedMap(), c.map);
        result->removeFromParent();
        result->release();
    }
    KivLevelChallengeResultLayer* result = challengeResult(201);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(text(result->getTitle()), "Trial");
    EXPECT_TRUE(shown(result->getConditionFinish(0)));
    EXPECT_FALSE(shown(result->getConditionFinish(1)));
}

TEST_F(KivLevelResultLayersTest, RetryStartsTheLevelAgainAndExitGoesHomeToTheBranchLine) {
    story->setStoryIdDirectly(4010103);
    KivLevelChallengeResultLayer* result = challengeResult(201);
    ASSERT_NE(result, nullptr);
    win(1);
    result->onRetry(nullptr, 0);
    EXPECT_EQ(retry.retries, 1);
    EXPECT_EQ(result->getParent(), nullptr);
    EXPECT_EQ(requestedMap(), 20101u) << "the level's first map again";
    // The count of 1 also shows that opening the popup and winning a team log no start of their
    // own.
    EXPECT_EQ(count("analytics", "startLevel 201"), 1);

    result = challengeResult(201);
    ASSERT_NE(result, nullptr);
    result->onExit(nullptr, 0);
    EXPECT_EQ(challenges->getRecordLastLevelId(), 201u);
    EXPECT_EQ(requestedMap(), 1000u);
    // The map request can be read straight after the handler, but the new scene is looked for only
    // after two more frames.
    frames(2);
    const ox::Scene* top = ox::Director::getInstance()->getRunningScene();
    ASSERT_FALSE(top->getChildren().empty());
    EXPECT_NE(dynamic_cast<KivLevelEntryScene*>(top->getChildren().front()), nullptr) << "the branch line";
}

}  // namespace
