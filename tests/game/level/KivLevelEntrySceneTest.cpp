/*
 * Checks the level entry screen and the chapter list on its first tab: which tabs and cards are
 * open, how a card is chosen by tap or drag, and which screen comes next. The entry shows one page
 * at a time in its content node, the chapter list or the branch line, and a level id routed
 * beforehand can decide the starting tab and the marked card. Choosing and entering are two steps,
 * so a card has to be selected before the enter handler does anything. Story steps and cleared
 * levels are set before a screen is built.
 */
#include "level/KivLevelEntryScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/level/LevelScreenTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivBranchLineLayer.h"
#include "level/KivChapterSectionsScene.h"
#include "level/KivTotalChaptersLayer.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "storyReview/KivStoryReviewScene.h"

namespace {

class KivLevelEntrySceneTest : public levelscreentest::LevelScreenFixture {
protected:
    KivLevelEntryScene* open() {
        KivLevelEntryScene* entry = KivLevelEntryScene::layer();
        if (entry)
            scene->addChild(entry);
        frames(1);
        return entry;
    }
    // Gives null when the content is empty or holds another page, so it also tells whether the
    // chapter list is the page shown.
    static KivTotalChaptersLayer* chaptersOf(const KivLevelEntryScene* entry) {
        const auto& pages = entry->getContent()->getChildren();
        return pages.empty() ? nullptr : dynamic_cast<KivTotalChaptersLayer*>(pages.front());
    }
    static std::vector<unsigned> cardChapters(const KivTotalChaptersLayer* page) {
        std::vector<unsigned> ids;
        for (const KivTotalChaptersLayer::ChapterCtrl& chapter : page->getChapters())
            ids.push_back(chapter.chapterId);
        return ids;
    }
    // The running scene is the chapter screen of that chapter and tab.
    static void expectSections(unsigned chapterId, int tab) {
        // A failed ASSERT leaves only this helper and not the test, so it is called as the last
        // step.
        const ox::Scene* running = ox::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        ASSERT_FALSE(running->getChildren().empty());
        const auto* sections = dynamic_cast<const KivChapterSectionsScene*>(running->getChildren().front());
        ASSERT_NE(sections, nullptr);
        EXPECT_EQ(sections->getChapterId(), chapterId);
        EXPECT_EQ(sections->getTab(), tab);
    }
    static const KivTotalChaptersLayer::ChapterCtrl& card(const KivTotalChaptersLayer* page, size_t i) {
        return page->getChapters().at(i);
    }
};

TEST_F(KivLevelEntrySceneTest, ShowsTheChapterListLocksTheBranchLineAndBeginsItsTutorialOnTheFirstStep) {
    KivLevelEntryScene* entry = open();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getShownTab(), 0);
    ASSERT_NE(chaptersOf(entry), nullptr);
    EXPECT_TRUE(entry->getTabController()->getLockState(1));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"play sound/sys_open.mp3 id=1"}));
    EXPECT_TRUE(TutorailManager::getInstance()->hasTutorialed(2));

    entry->onTabSelected(1);
    EXPECT_EQ(entry->getShownTab(), 0) << "a locked tab is ignored";
    EXPECT_NE(chaptersOf(entry), nullptr);
}

TEST_F(KivLevelEntrySceneTest, AChallengeTargetOpensTheBranchLineEvenWhileItIsLocked) {
    // Routed before the entry is built, as that is when the starting tab is chosen. 201 is a
    // challenge level, which belongs to the branch line.
    routing().levelId = 201;
    KivLevelEntryScene* entry = open();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getShownTab(), 1);
    EXPECT_EQ(entry->getTabController()->getTabIndex(), 1);
    // The lock bars picking the tab, not arriving on it through a target, so it stays on while the
    // page is shown.
    EXPECT_TRUE(entry->getTabController()->getLockState(1));
    // One child only: the branch line takes the place of the chapter list and is not laid over it.
    ASSERT_EQ(entry->getContent()->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<KivBranchLineLayer*>(entry->getContent()->getChildren().front()), nullptr);
    // Back to the chapters, and the branch line can no longer be picked.
    entry->onTabSelected(0);
    ASSERT_NE(chaptersOf(entry), nullptr);
    entry->onTabSelected(1);
    EXPECT_EQ(entry->getShownTab(), 0);
}

TEST_F(KivLevelEntrySceneTest, AnOpenBranchLineIsShownOnItsTabAndBackPops) {
    story->setStoryIdDirectly(4010104);
    // An empty scene lies underneath so that the pop has something to return to that can be told
    // from the fixture's own scene.
    ox::Scene* first = ox::Scene::create();
    ox::Director::getInstance()->pushScene(first);
    frames(1);
    ox::Scene* entryScene = KivLevelEntryScene::scene(1);
    ASSERT_NE(entryScene, nullptr);
    ox::Director::getInstance()->pushScene(entryScene);
    frames(1);
    auto* entry = dynamic_cast<KivLevelEntryScene*>(entryScene->getChildren().front());
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->getTabController()->getLockState(1));
    EXPECT_EQ(entry->getShownTab(), 1);
    EXPECT_FALSE(TutorailManager::getInstance()->hasTutorialed(2)) << "only on the first story step";
    entry->onBack(nullptr, 0);
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), first);
    EXPECT_EQ(sounds().back(), "play sound/sys_close.mp3 id=2");
}

TEST_F(KivLevelEntrySceneTest, CardsForTheUnlockedChaptersOnlyWithTheirStarsAndMarks) {
    struct Case {
        const char* name;
        std::vector<unsigned> cleared;
        unsigned routedLevel;
        std::vector<unsigned> cards;
        std::vector<std::string> commonStars;
        std::vector<bool> current, target;
        const char* progress;
        float barScale;
    };
    // There are 2 + 2 + 1 = 5 common levels, so two cleared make 2 / 5 = 40% and a bar scale of
    // 0.4. A plain clear earns one star: chapter 1 done reads 2 of 6. The current mark goes to the
    // unlocked chapter still unfinished, so with all done no card has it, and a routed level does
    // not move it.
    const Case cases[] = {
        {"a new game: chapter 1 only, the current one", {}, 0, {1}, {"(0/6)"}, {true}, {false}, "0%", 0},
        {"chapter 1 done: the next card is the first chapter not complete", {101, 102}, 0, {1, 2},
         {"(2/6)", "(0/6)"}, {false, true}, {false, false}, "40%", 0.4f},
        {"a routed level marks its chapter", {101, 102}, 101, {1, 2}, {"(2/6)", "(0/6)"}, {false, true},
         {true, false}, "40%", 0.4f},
        {"all done: the last chapter is not current", {101, 102, 103, 104, 105}, 0, {1, 2, 3},
         {"(2/6)", "(2/6)", "(1/3)"}, {false, false, false}, {false, false, false}, "100%", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case drops the levels cleared by the last one; the levels pointer
        // must be set to it, since the old object is gone.
        LevelManager::deleteInstance();
        levels = LevelManager::createInstance();
        for (unsigned level : c.cleared)
            clear(level);
        routing().levelId = c.routedLevel;
        KivTotalChaptersLayer* page = KivTotalChaptersLayer::layer();
        ASSERT_NE(page, nullptr);
        scene->addChild(page);
        EXPECT_EQ(cardChapters(page), c.cards);
        // Bounded by both lists, because a wrong card count above fails without stopping the test.
        for (size_t i = 0; i < c.cards.size() && i < page->getChapters().size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(card(page, i).commonStars->getString(), c.commonStars[i]);
            EXPECT_EQ(card(page, i).eliteStars->getString().substr(0, 3), "(0/");
            EXPECT_FALSE(shown(card(page, i).lock));
            EXPECT_EQ(shown(card(page, i).current), c.current[i]);
            EXPECT_EQ(shown(card(page, i).target), c.target[i]);
        }
        EXPECT_EQ(page->getProcessValue()->getString(), c.progress);
        EXPECT_FLOAT_EQ(page->getProcessBar()->getScaleX(), c.barScale);
        // Taking the page out of the scene is what resets the routing; the case with 101 routed is
        // the one that proves it.
        page->removeFromParent();
        frames(1);
        EXPECT_EQ(routing().levelId, 0u) << "the list resets the routing when it goes";
    }
}

TEST_F(KivLevelEntrySceneTest, TheCurrentChapterOfAStepWithALevelCarriesTheTargetMark) {
    // Nothing is routed here, so the target mark can come only from the level of the story step.
    story->setStoryIdDirectly(4010102);
    clear(101, 3);
    KivTotalChaptersLayer* page = KivTotalChaptersLayer::layer();
    ASSERT_NE(page, nullptr);
    scene->addChild(page);
    ASSERT_EQ(cardChapters(page), (std::vector<unsigned>{1}));
    EXPECT_TRUE(shown(card(page, 0).target));
    EXPECT_EQ(card(page, 0).commonStars->getString(), "(3/6)");
    EXPECT_EQ(card(page, 0).title->getString(), "One");
}

TEST_F(KivLevelEntrySceneTest, TheTargetCardStartsUnderTheMarkerFullSizeAndTheOthersShrinkAndFade) {
    clear(101);
    clear(102);
    KivTotalChaptersLayer* page = KivTotalChaptersLayer::layer();
    ASSERT_NE(page, nullptr);
    scene->addChild(page);
    ASSERT_EQ(page->getChapters().size(), 2u);
    // No touch has moved the strip: it starts out scrolled to the last open chapter, with half a
    // point allowed for rounding.
    EXPECT_NEAR(page->distanceToMarker(card(page, 1)), 0, 0.5f) << "chapter 2 is the last open";
    EXPECT_NEAR(card(page, 1).look->getScale(), 1, 0.002f);
    // Neighbouring cards lie one spacing apart. The distance is taken without its sign and in
    // whole points, and the expected scale and opacity are 1 and 255 less a share of it.
    const float d = std::trunc(std::fabs(page->distanceToMarker(card(page, 0))));
    EXPECT_FLOAT_EQ(d, KivTotalChaptersLayer::kCardSpacing);
    EXPECT_NEAR(card(page, 0).look->getScale(), 1 - d * KivTotalChaptersLayer::kScaleFall, 1e-4f);
    // The look's parts fade, not the look.
    const ox::Node* part = card(page, 0).look->getChildren().front();
    EXPECT_EQ(part->getOpacity(), static_cast<int>(255 - d * KivTotalChaptersLayer::kOpacityFall));
}

TEST_F(KivLevelEntrySceneTest, ATapChoosesACardAndOnlyThenDoesEnterOpenItsChapter) {
    clear(101);
    clear(102);
    KivLevelEntryScene* entry = open();
    KivTotalChaptersLayer* page = chaptersOf(entry);
    ASSERT_NE(page, nullptr);
    // Chapter 2 already stands under the marker, but that does not count as a choice, so entering
    // must do nothing.
    page->onEnterSections(nullptr, 0);
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), scene) << "nothing chosen yet";

    // Chapter 1's card, a little off-centre, moved by less than four points.
    const ox::Vec2 at = centreOf(card(page, 0).look) + ox::Vec2(10, 0);
    drag(at, at + ox::Vec2(2, 0));
    EXPECT_EQ(page->getSelectedChapterId(), 1u);
    EXPECT_TRUE(page->isEnterReady());
    frames(30);
    EXPECT_NEAR(page->distanceToMarker(card(page, 0)), 0, 1);
    page->onEnterSections(nullptr, 0);
    frames(1);
    expectSections(1, 0);
}

TEST_F(KivLevelEntrySceneTest, ADragChoosesTheCardNearestTheMarkerWhenTheScrollTouchEnds) {
    clear(101);
    clear(102);
    KivLevelEntryScene* entry = open();
    KivTotalChaptersLayer* page = chaptersOf(entry);
    ASSERT_NE(page, nullptr);
    // Chapter 2 starts under the marker; drag the strip most of a card to the right (the first move only
    // starts the drag).
    const ox::Vec2 from = centreOf(card(page, 1).look);
    ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
    touches->touchDown(0, from);
    frames(1);
    touches->touchMove(0, from + ox::Vec2(20, 0));
    frames(1);
    // Both moves are measured from the starting point, so the finger ends 180 to the right, not
    // 200; that brings chapter 1, left of the marker, towards it.
    touches->touchMove(0, from + ox::Vec2(180, 0));
    frames(1);
    EXPECT_FALSE(page->isEnterReady());
    touches->touchUp(0, from + ox::Vec2(180, 0));
    // Read with no frame after the release: the choice is made in the touch end itself, and the
    // scrolling that follows only centres the card.
    EXPECT_EQ(page->getSelectedChapterId(), 1u);
    EXPECT_TRUE(page->isEnterReady());
    frames(30);
    EXPECT_NEAR(page->distanceToMarker(card(page, 0)), 0, 1);
}

TEST_F(KivLevelEntrySceneTest, AnEliteTargetOpensTheEliteTabAndTheReviewIsPushedOverIt) {
    clear(101);
    clear(102);
    // 402 is an elite level of chapter 1, so it marks that card and later makes the chapter open
    // on tab 1.
    routing().levelId = 402;
    KivLevelEntryScene* entry = open();
    KivTotalChaptersLayer* page = chaptersOf(entry);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shown(card(page, 0).target));
    const ox::Vec2 at = centreOf(card(page, 0).look);
    // The choice is made before the review is opened, and has to survive the push and the pop for
    // the enter below to work.
    tap(at);
    ox::Scene* entryScene = ox::Director::getInstance()->getRunningScene();
    page->onMainStoryReview(nullptr, 0);
    frames(1);
    ox::Scene* review = ox::Director::getInstance()->getRunningScene();
    ASSERT_NE(review, entryScene);
    ASSERT_FALSE(review->getChildren().empty());
    const auto* reviewScreen = dynamic_cast<const KivStoryReviewScene*>(review->getChildren().front());
    ASSERT_NE(reviewScreen, nullptr);
    EXPECT_EQ(reviewScreen->getTab(), KivStoryReviewScene::kMainTab);
    ox::Director::getInstance()->popScene();
    frames(1);
    page->onEnterSections(nullptr, 0);
    frames(1);
    expectSections(1, 1);
}

}  // namespace
