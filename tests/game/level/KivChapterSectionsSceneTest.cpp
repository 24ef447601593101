/*
 * Checks the chapter screen: which level cards it builds for a chapter and tab, what marks, stars
 * and rewards they show, and what choosing a card, receiving a reward or changing chapter does.
 * The tests prepare the story step and the cleared levels, build the screen, then call its
 * handlers directly and read back labels, visible nodes, sounds and the running scene. Scene
 * changes are looked at after a frame has run. The star control is tested by itself first, and its
 * pattern string then serves to read the stars on a card.
 */
#include "level/KivChapterSectionsScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "game/level/LevelScreenTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivLevelEntryScene.h"
#include "level/KivSectionInfoScene.h"
#include "level/KivThreeStarsCtrl.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

class KivChapterSectionsSceneTest : public levelscreentest::LevelScreenFixture {
protected:
    // Builds the screen and hangs it under the fixture's scene without running a frame, so a test
    // sees the state before any movement. A null from layer() is handed on, which is why callers
    // assert before they use the result.
    KivChapterSectionsScene* open(unsigned chapterId, int tab) {
        KivChapterSectionsScene* screen = KivChapterSectionsScene::layer(chapterId, tab);
        if (screen)
            scene->addChild(screen);
        return screen;
    }
    // Lists the level ids in card order. A card that has no level stands in the list as 0, so
    // {403, 0} means two cards of which the second is empty.
    static std::vector<unsigned> cardLevels(const KivChapterSectionsScene* screen) {
        std::vector<unsigned> ids;
        for (const KivChapterSectionsScene::SectionCtrl& section : screen->getSections())
            ids.push_back(section.levelId);
        return ids;
    }
    static std::string tip(const KivChapterSectionsScene* screen) {
        return screen->getTips() && screen->getTips()->getLabel() ? screen->getTips()->getLabel()->getString() : "";
    }
    static void select(KivChapterSectionsScene* screen, size_t card) {
        screen->onSelectSection(screen->getSections().at(card).button, ox::ControlEvent::TouchUpInside);
    }
    // The lit (true) and black (false) stars shown, by position 1 to 5; the others hidden.
    static std::string starsShown(const KivThreeStarsCtrl* stars) {
        std::string shown;
        // Positions count from 1. The lit star is asked first, so a position showing both would
        // read L, and one showing neither reads as a dot.
        for (int p = 1; p <= KivThreeStarsCtrl::kPositions; ++p)
            shown += stars->getLight(p)->isVisible() ? 'L' : stars->getBlack(p)->isVisible() ? 'b' : '.';
        return shown;
    }
};

// A line uses positions 1 to 3 and an arc 2, 4 and 5. The arc lights position 4 first, so one star
// reads .b.Lb, with 2 and 5 black.
TEST_F(KivChapterSectionsSceneTest, ThreeStarsShowTheArrangementsFirstPositionsLit) {
    KivThreeStarsCtrl* stars = KivThreeStarsCtrl::layer();
    ASSERT_NE(stars, nullptr);
    struct Case {
        KivThreeStarsCtrl::StarType type;
        int count;
        const char* shown;
    };
    // The rows share one control, so they also depend on the former pattern being cleared: the
    // first arc must hide 1 and 3, left lit by the full line. Counts outside 0 to 3, here 4 and
    // -1, hide every star instead of being clamped.
    for (const Case& c : {Case{KivThreeStarsCtrl::StarTypeLine, 2, "LLb.."},
                          Case{KivThreeStarsCtrl::StarTypeLine, 0, "bbb.."},
                          Case{KivThreeStarsCtrl::StarTypeLine, 3, "LLL.."},
                          Case{KivThreeStarsCtrl::StarTypeArc, 1, ".b.Lb"},
                          Case{KivThreeStarsCtrl::StarTypeArc, 3, ".L.LL"},
                          Case{KivThreeStarsCtrl::StarTypeLine, 4, "....."},
                          Case{KivThreeStarsCtrl::StarTypeArc, -1, "....."}}) {
        SCOPED_TRACE(c.count);
        stars->showStars(c.type, c.count);
        EXPECT_EQ(starsShown(stars), c.shown);
    }
}

TEST_F(KivChapterSectionsSceneTest, CardsForTheChapterEnterFromTheRightAndShowTheirLevels) {
    story->setStoryIdDirectly(4010102);
    clear(101, 2);
    KivChapterSectionsScene* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(cardLevels(screen), (std::vector<unsigned>{101, 102}));
    EXPECT_EQ(screen->getScrollView()->getTag(), KivChapterSectionsScene::kScrollTag);
    EXPECT_FLOAT_EQ(screen->getScrollView()->getContentSize().width, 2 * KivChapterSectionsScene::kCardWidth);
    const auto& sections = screen->getSections();
    EXPECT_GT(sections[0].card->getPositionX(), 880) << "waiting right of the strip";
    frames(90);  // 1.5 s
    // The cards come to rest 110 apart, the first at half that distance: 110 / 2 = 55, then 55 +
    // 110 = 165. The exact compare needs the movement to be over.
    EXPECT_FLOAT_EQ(sections[0].card->getPositionX(), 55);
    EXPECT_FLOAT_EQ(sections[1].card->getPositionX(), 165);

    EXPECT_EQ(screen->getChapterTitle()->getString(), "One");
    EXPECT_EQ(screen->getStarRatio()->getString(), "2/6");
    EXPECT_TRUE(shown(screen->getCommonLabel()));
    EXPECT_FALSE(shown(screen->getEliteLabel()));
    // 101 cleared with two stars; 102 is the story's current level.
    EXPECT_TRUE(shown(sections[0].open));
    EXPECT_FALSE(shown(sections[0].closed));
    EXPECT_TRUE(shown(sections[0].cleared));
    EXPECT_FALSE(shown(sections[0].current));
    EXPECT_EQ(starsShown(sections[0].stars), "LLb..");
    EXPECT_EQ(sections[0].sectionTitle->getString(), "The path");
    EXPECT_EQ(sections[0].title->getString(), "Path");
    EXPECT_EQ(sections[0].power->getString(), "0");
    EXPECT_TRUE(shown(sections[1].current));
    EXPECT_TRUE(shown(sections[1].current2));
    EXPECT_TRUE(shown(sections[1].target)) << "the story step has a level";
    EXPECT_FALSE(shown(sections[1].cleared));

    EXPECT_FALSE(shown(screen->getLastChapterButton()));
    EXPECT_FALSE(shown(screen->getNextChapterButton())) << "chapter 2 is not open yet";
}

TEST_F(KivChapterSectionsSceneTest, RewardRowsFollowTheChapterStarsAndReceivingGrantsAndSaves) {
    // Receiving a reward marks the save file as changed, so an instance has to exist before the
    // handler runs.
    SaveFile::createInstance(0);
    clear(101, 3);
    // 3 + 1 = 4 stars in all, which reaches the rows asking for 2 and 4 and leaves the one for 6
    // shut.
    clear(102, 1);
    KivChapterSectionsScene* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getStarRatio()->getString(), "4/6");
    struct Row {
        bool receive, reached, received;
        const char* stars;
    };
    const Row before[] = {{true, true, false, "2"}, {true, true, false, "4"}, {false, false, false, "6"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const KivChapterSectionsScene::RewardRow& row = screen->getRewardRow(i);
        EXPECT_EQ(shown(row.receive), before[i].receive);
        EXPECT_EQ(shown(row.readyEffect), before[i].receive);
        EXPECT_EQ(shown(row.reached), before[i].reached);
        EXPECT_EQ(shown(row.notReached), !before[i].reached);
        EXPECT_EQ(shown(row.received), before[i].received);
        EXPECT_EQ(row.stars->getString(), before[i].stars);
    }
    EXPECT_EQ(screen->getRewardRow(0).readyEffect->getChildByTag(0)->getOpacity(), 50);

    // The row is found from the sender; the title label belongs to no row, so nothing may be
    // granted, not even row 0.
    screen->onRecieveAward(screen->getChapterTitle(), ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(levels->getCommonLevelStory()->getRewardState(1, 0)) << "a sender that is no receive button";

    // Cleared first, so that the flag found set below can only come from the reward just received.
    SaveFile::getInstance()->setNeedSaveFlag(false);
    screen->onRecieveAward(screen->getRewardRow(1).receive, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(levels->getCommonLevelStory()->getRewardState(1, 1));
    EXPECT_EQ(box->getItemCount(10002), 1);
    EXPECT_EQ(tip(screen), "Received Glass bead x1");
    EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag());
    const KivChapterSectionsScene::RewardRow& row = screen->getRewardRow(1);
    EXPECT_FALSE(shown(row.receive));
    EXPECT_TRUE(shown(row.received));
    EXPECT_TRUE(shown(row.cover));
    EXPECT_FALSE(shown(row.readyEffect));
    EXPECT_TRUE(shown(screen->getRewardRow(0).receive));
}

TEST_F(KivChapterSectionsSceneTest, ALockedCardTellsWhyAndAnOpenOneOpensTheLevelDetail) {
    clear(101);
    clear(102);
    struct Case {
        const char* name;
        unsigned storyStep;
        unsigned chapter;
        int tab;
        size_t card;
        const char* tip;
        unsigned detail;  // the level of the detail scene pushed, 0 for none
    };
    // Each row gives either a tip and no detail, or a detail level and no tip. Card 1 of chapter 2
    // is refused for the story at step 4010102 and for the hero level at 4010103, so the story is
    // the condition reported first.
    const Case cases[] = {
        {"story not reached", 4010102, 2, 0, 1, "Go on with the story to open this.", 0},
        {"hero level too low", 4010103, 2, 0, 1, "Reach hero level 99 first.", 0},
        {"open common level", 4010103, 2, 0, 0, "", 103},
        {"elite behind the last open one", 4010102, 1, 1, 1, "Clear the elite level before this one first.", 0},
        {"open elite level", 4010102, 1, 1, 0, "", 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ox::EventLog::clear();
        story->setStoryIdDirectly(c.storyStep);
        KivChapterSectionsScene* screen = open(c.chapter, c.tab);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->getTab(), c.tab);
        select(screen, c.card);
        EXPECT_EQ(tip(screen), c.tip);
        frames(1);
        const ox::Scene* running = ox::Director::getInstance()->getRunningScene();
        // With nothing pushed, the running scene is still the fixture's, which holds the chapter
        // screen, so front() is valid, the cast gives null and the level compares as 0.
        const auto* detail = dynamic_cast<const KivSectionInfoScene*>(running->getChildren().front());
        EXPECT_EQ(detail ? detail->getLevelId() : 0, c.detail);
        if (detail) {
            EXPECT_EQ(detail->getChapterType(), c.tab == 1 ? ChapterTypeElite : ChapterTypeCommon);
            // The first 24 characters end with the space after the file name, which leaves out the
            // play id that varies with the sounds before.
            EXPECT_EQ(sounds().back().substr(0, 24), "play sound/sys_open.mp3 ");
            ox::Director::getInstance()->popScene();
            frames(2);
        }
        screen->removeFromParent();
    }
}

TEST_F(KivChapterSectionsSceneTest, TheEliteTabOpensOnlyForADoneChapterAndGoesBackToTheEliteProgress) {
    story->setStoryIdDirectly(4010104);
    for (unsigned level : {101, 102, 103, 104})
        clear(level);
    KivChapterSectionsScene* screen = open(2, 1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getChapterId(), 1u) << "the last open elite level, 401, is in chapter 1";
    EXPECT_EQ(screen->getTab(), 1);
    EXPECT_EQ(cardLevels(screen), (std::vector<unsigned>{401, 402}));
    EXPECT_TRUE(shown(screen->getEliteLabel()));
    EXPECT_FALSE(shown(screen->getNextChapterButton())) << "the elite progress is not past chapter 1";

    // Chapter 3 is not done: its elite tab stays shut with a tip, and the screen opens on the common tab.
    KivChapterSectionsScene* third = open(3, 1);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getTab(), 0);
    // The tab control must be put back along with the screen, or it would mark the elite tab over
    // the common cards.
    EXPECT_EQ(third->getTabController()->getTabIndex(), 0);
    EXPECT_EQ(cardLevels(third), (std::vector<unsigned>{105}));
    EXPECT_TRUE(shown(third->getSections()[0].open));
    EXPECT_EQ(tip(third), "Finish every level of the chapter to open its elite levels.");
    EXPECT_TRUE(third->getTabController()->getLockState(1));
    EXPECT_TRUE(shown(third->getLastChapterButton()));
    EXPECT_FALSE(shown(third->getNextChapterButton()));

    // Chapter 2's elite row 403 opened: two common cards, and the second has no elite level.
    levels->getEliteLevelStory()->setLastEnableEliteLevelId(403);
    KivChapterSectionsScene* second = open(2, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getChapterId(), 2u);
    EXPECT_EQ(cardLevels(second), (std::vector<unsigned>{403, 0}));
    EXPECT_FALSE(shown(second->getSections()[1].open));
    select(second, 1);
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), scene) << "a card without a level opens nothing";
}

TEST_F(KivChapterSectionsSceneTest, ChapterButtonsAndBackReplaceTheScene) {
    story->setStoryIdDirectly(4010104);
    for (unsigned level : {101, 102})
        clear(level);
    ox::Director* director = ox::Director::getInstance();
    director->replaceScene(KivChapterSectionsScene::scene(1, 0));
    frames(1);
    // Looks the screen up anew on every call: each button replaces the scene, and a pointer kept
    // from before would refer to a screen that is gone. Null means another kind of screen is
    // running.
    auto running = [director] {
        return dynamic_cast<KivChapterSectionsScene*>(director->getRunningScene()->getChildren().front());
    };
    ASSERT_NE(running(), nullptr);
    EXPECT_TRUE(shown(running()->getNextChapterButton()));
    running()->onNextChapter(nullptr, 0);
    frames(1);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getChapterId(), 2u);
    EXPECT_EQ(running()->getTab(), 0);
    running()->onLastChapter(nullptr, 0);
    frames(1);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getChapterId(), 1u);
    // Set while the chapter screen is up, so that the 0 read at the end shows the routing was
    // reset on leaving.
    routing().levelId = 102;
    running()->onBack(nullptr, 0);
    frames(1);
    EXPECT_NE(dynamic_cast<KivLevelEntryScene*>(director->getRunningScene()->getChildren().front()), nullptr);
    const std::vector<std::string> played = sounds();
    // At least two sounds are needed: with fewer, size() - 2 on an unsigned value would wrap round
    // and index far outside.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[played.size() - 2].substr(0, 25), "play sound/sys_close.mp3 ") << "then the entry's open sound";
    EXPECT_EQ(routing().levelId, 0u) << "the chapter screen resets the routing when it goes";
}

}  // namespace
