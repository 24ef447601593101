/*
 * Tests the story review scene and its main, branch and comic pages over small tables that SetUp
 * writes into the packaged database. A test sets the story step with at(), which decides what
 * counts as open or done, then pushes the scene on a tab and casts the page it shows. From there
 * it calls the page's handlers directly and reads the outcome from child nodes, found by name or
 * by numeric tag, and from the label texts. The step has to be set before the push, or be followed
 * by updateUi(), for the page to show it.
 */
#include "storyReview/KivStoryReviewScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextDb.h"
#include "base/Director.h"
#include "battle/TeamUi.h"
#include "comic/ComicManager.h"
#include "comic/KivComicScene.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "game/GameTestSupport.h"
#include "game/level/LevelScreenTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "storyReview/KivStoryReviewBranchLayer.h"
#include "storyReview/KivStoryReviewComicLayer.h"
#include "storyReview/KivStoryReviewMainLayer.h"
#include "storyReview/StoryReviewBranchDb.h"
#include "storyReview/StoryReviewComicDb.h"
#include "storyReview/StoryReviewMainDb.h"
#include "storyReview/StoryReviewText.h"

namespace {

// Chapter 0 opens with the first step and has three sections (the last ending with step 4010103), chapter 1
// opens with step 4010104, chapter 2 with a step the story lacks. Branch line 0 opens with challenge level
// 201 (after step 4010103), line 1 with 211 (after 4010105). Ten comics, the first three unlocked by the
// first steps.
std::string reviewTables() {
    std::string sql =
        "BEGIN;"
        "CREATE TABLE story_review_main(chapter_index INTEGER, section_index INTEGER, story_start INTEGER,"
        " story_end INTEGER, title TEXT, description TEXT);"
        "INSERT INTO story_review_main VALUES"
        " (0, 0, 4010101, 4010101, 'Elder', 'The elder spoke.'), (0, 1, 4010101, 4010102, 'Herbs', 'Herbs found.'),"
        " (0, 2, 4010102, 4010103, 'Path', 'The path cleared.'), (1, 0, 4010104, 4010104, 'Cave', 'A cave.'),"
        " (1, 1, 4010104, 4010105, 'Deep', 'Deeper.'), (2, 0, 4010199, 4010199, 'Later', 'Later on.');"
        "CREATE TABLE story_review_branch(level INTEGER, title TEXT, \"desc\" TEXT);"
        "INSERT INTO story_review_branch VALUES (201, 'Embers', 'The fire speaks.'), (211, 'Tides', 'The river.');"
        "CREATE TABLE story_review_comic(comic_index INTEGER, comic_id INTEGER, story_id INTEGER, title TEXT,"
        " icon TEXT);"
        "INSERT INTO story_review_comic VALUES";
    // Comics 1 to 3 need steps 4010101 to 4010103 and the other seven need 4010106, which lies
    // beyond the latest step these tests set (4010105), so they stay locked throughout. The comma
    // goes before each row but the first, since the VALUES list was left open above.
    for (int i = 1; i <= 10; ++i) {
        const unsigned storyId = i <= 3 ? 4010100 + static_cast<unsigned>(i) : 4010106;
        sql += std::string(i > 1 ? "," : "") + " (" + std::to_string(i) + ", 1, " + std::to_string(storyId) +
               ", 'Comic " + std::to_string(i) + "', 'icon/level_101.png')";
    }
    // Ends the comic INSERT and the transaction opened by BEGIN; without the COMMIT the tables
    // would not be kept.
    return sql + ";COMMIT;";
}

class KivStoryReviewSceneTest : public levelscreentest::LevelScreenFixture {
protected:
    void SetUp() override {
        levelscreentest::LevelScreenFixture::SetUp();
        // The rows go into the packaged copy, and resetting the flag lets the next reader take
        // that changed file over to the writable folder. Without it, a copy noted by an earlier
        // test could stand in the way.
        gametest::makeDbRows(packagePath("data.db"), reviewTables());
        Db3Reader::resetCopiedFlag();
    }

    // Sets the step without touching a page that is already shown; such a page needs updateUi()
    // afterwards.
    void at(unsigned storyId) { story->setStoryIdDirectly(storyId); }

    // Puts the review scene on top and runs one frame, so that it is the running scene when the
    // test goes on. The screen is the first child of the returned scene; the result is null if the
    // scene could not be made or that child is of another type, so callers assert on it.
    KivStoryReviewScene* push(int tab) {
        ox::Scene* review = KivStoryReviewScene::scene(tab);
        EXPECT_NE(review, nullptr);
        if (!review)
            return nullptr;
        ox::Director::getInstance()->pushScene(review);
        frames(1);
        return dynamic_cast<KivStoryReviewScene*>(review->getChildren().front());
    }
    template <class Page>
    Page* page(KivStoryReviewScene* screen) {
        // A page of another type gives null, so a non-null result also proves which page is
        // showing.
        return screen ? dynamic_cast<Page*>(screen->getPage()) : nullptr;
    }
    // Null for a missing container or an index past the end. A negative index turns into a huge
    // size_t in the cast and so gives null too.
    static ox::Node* cell(ox::Node* container, int i) {
        return container && static_cast<size_t>(i) < container->getChildren().size()
                   ? container->getChildren()[static_cast<size_t>(i)]
                   : nullptr;
    }
    // Reads the part's own flag, not that of its parents: a part may count as visible inside a
    // hidden cell. A missing part counts as not visible.
    static bool visibleTag(ox::Node* node, int tag) {
        ox::Node* part = teamui::child(node, tag);
        return part && part->isVisible();
    }
    // The chapter cells' looks: "n" normal, "s" selected, "l" locked.
    static std::string chapterLooks(ox::Node* container, int cells) {
        std::string looks;
        for (int i = 0; i < cells; ++i) {
            ox::Node* c = cell(container, i);
            // The selected mark (tag 1) is asked first, so it wins if several are visible; "-"
            // means that none of the three is. Six cells with the first selected and the rest
            // locked read "slllll".
            looks += visibleTag(c, 1) ? "s" : visibleTag(c, 0) ? "n" : visibleTag(c, 2) ? "l" : "-";
        }
        return looks;
    }
    // A null label, such as one from a failed cast, reads "(none)", so the comparison fails with a
    // readable text instead of crashing.
    static std::string text(const ox::LabelTTF* label) { return label ? label->getString() : "(none)"; }
};

TEST_F(KivStoryReviewSceneTest, TheReadersKeepTheTablesOrderAndTheBranchLinesStopAtTwenty) {
    std::vector<StoryReviewMainDbInfo> main;
    ASSERT_TRUE(StoryReviewMainDb::loadDbInfos(main));
    ASSERT_EQ(main.size(), 6u);
    EXPECT_EQ(main[2].sectionIndex, 2);
    EXPECT_EQ(main[2].storyEnd, 4010103u);
    EXPECT_STREQ(main[2].title, "Path");
    EXPECT_EQ(main[2].description, "The path cleared.");

    std::vector<StoryReviewComicDbInfo> comics;
    ASSERT_TRUE(StoryReviewComicDb::loadDbInfos(comics));
    ASSERT_EQ(comics.size(), 10u);
    EXPECT_EQ(comics[9].comicIndex, 10);
    EXPECT_STREQ(comics[0].icon, "icon/level_101.png");

    // Adds levels 301 to 323 to the two branch rows, 25 in all, to run past the limit of twenty.
    // This goes to the writable database, which the loads above have already put in place. Entries
    // 0 and 1 stay 201 and 211, so entry 19 is the eighteenth added row: 300 + 18 = 318.
    gametest::makeDbRows(writablePath("data.db"),
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 23)"
                         " INSERT INTO story_review_branch SELECT 300 + i, 'Line', 'Text' FROM n;");
    StoryReviewBranchDbInfo branch;
    ASSERT_TRUE(StoryReviewBranchDb::loadDbInfos(branch));
    EXPECT_EQ(branch.count, StoryReviewBranchDbInfo::kEntryCount);
    EXPECT_EQ(branch.entries[0].level, 201);
    EXPECT_EQ(branch.entries[1].desc, "The river.");
    EXPECT_EQ(branch.entries[19].level, 318);

    gametest::makeDbRows(writablePath("data.db"), "DROP TABLE story_review_comic;");
    // The ten comics read earlier must go first, or the check for an empty result would find them
    // instead of what the failed load left.
    comics.clear();
    EXPECT_FALSE(StoryReviewComicDb::loadDbInfos(comics));
    EXPECT_TRUE(comics.empty());
}

TEST_F(KivStoryReviewSceneTest, TheLongTextTakesALineForEveryHalfWidthOfBytesAndEachBreak) {
    struct Case {
        std::string text;
        float width;
        int lines;
    };
    // The results fit the whole part of bytes x 28 / (2 x width), plus one, plus one for each line
    // break. The three short words are 13 bytes: 364 / 960 = 0.38, so 0 + 1 + 2 breaks = 3. The
    // empty text still takes one line.
    const Case cases[] = {
        {"", 480, 1},
        {std::string(34, 'a'), 480, 1},   // 34 x 28 / 960 = 0.99
        {std::string(35, 'a'), 480, 2},   // 1.02
        {"one\ntwo\nthree", 480, 3},
        {std::string(100, 'a') + "\n", 640, 4},  // 2.18 + 1, and the break
    };
    for (const Case& c : cases)
        EXPECT_EQ(storyreview::textLines(c.text, c.width), c.lines) << c.text.size() << " bytes";
}

TEST_F(KivStoryReviewSceneTest, TheSceneShowsTheTabsPageAndBackPopsIt) {
    // Kept from before the push, to show that back returns to this very scene and not just to some
    // other one.
    ox::Scene* under = ox::Director::getInstance()->getRunningScene();
    KivStoryReviewScene* screen = push(KivStoryReviewScene::kBranchTab);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTab(), KivStoryReviewScene::kBranchTab);
    EXPECT_NE(page<KivStoryReviewBranchLayer>(screen), nullptr);
    screen->onTabSelected(KivStoryReviewScene::kComicTab);
    EXPECT_NE(page<KivStoryReviewComicLayer>(screen), nullptr);
    screen->selectTab(KivStoryReviewScene::kMainTab);
    EXPECT_NE(page<KivStoryReviewMainLayer>(screen), nullptr);
    screen->selectTab(3);  // no such page: the main page stays
    EXPECT_EQ(screen->getTab(), KivStoryReviewScene::kMainTab);
    EXPECT_NE(page<KivStoryReviewMainLayer>(screen), nullptr);

    screen->onBack(nullptr, 32);
    // The pop shows in getRunningScene() after a frame has run.
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), under);
    const std::vector<std::string> sounds = ox::EventLog::texts("sound");
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& line) {
        // Compares the start of the line, as the log entry may carry more after the file name.
        return line.rfind("play sound/sys_close.mp3", 0) == 0;
    }));
}

TEST_F(KivStoryReviewSceneTest, MainChaptersOpenWithTheirFirstSectionsStartAndTextsWithEachSectionsEnd) {
    // Step 4010103 is the running one, not a finished one. Chapter 0 is open because its start,
    // 4010101, is passed, while chapter 1 starts with 4010104 and stays locked.
    at(4010103);
    KivStoryReviewMainLayer* main = page<KivStoryReviewMainLayer>(push(KivStoryReviewScene::kMainTab));
    ASSERT_NE(main, nullptr);
    ox::Node* chapters = main->getChildByName("chapter_container");
    ox::Node* sections = main->getChildByName("section_container");
    EXPECT_EQ(chapterLooks(chapters, 6), "slllll");
    // Sections 0 and 1 are done, 2 is running; 3 to 5 have no rows.
    EXPECT_EQ(text(dynamic_cast<ox::LabelTTF*>(teamui::child(cell(sections, 0), 1))), "Elder");
    // Section 2 ends with 4010103, which is still running, so its title is masked; section 0 ended
    // with 4010101 and shows its own.
    EXPECT_EQ(text(dynamic_cast<ox::LabelTTF*>(teamui::child(cell(sections, 2), 1))), "????");
    // Tag 0 of a section cell marks the selected one, which is the first when the page opens.
    EXPECT_TRUE(visibleTag(cell(sections, 0), 0));
    EXPECT_FALSE(visibleTag(cell(sections, 1), 0));
    EXPECT_FALSE(cell(sections, 3)->isVisible());
    EXPECT_EQ(text(main->getText()), "The elder spoke.");
    // The selected section is also told by its title's colour; once section 2 is chosen, the red
    // part of this title goes from 50 to 255.
    const ox::Color3B selected = teamui::child(cell(sections, 0), 1)->getColor();
    EXPECT_EQ(selected.r, 50);
    EXPECT_EQ(selected.g, 98);
    EXPECT_EQ(selected.b, 107);

    // An unfinished section can be selected, unlike a locked chapter, but shows the default text
    // in place of its description.
    main->selectSection(2);
    EXPECT_EQ(text(main->getText()), TextDb::getText("StoryReviewMainDefault"));
    EXPECT_EQ(teamui::child(cell(sections, 0), 1)->getColor().r, 255);
    // Chapter 1 opens with step 4010104, which is not reached: the tap is ignored.
    main->onSelectChapter(teamui::child(cell(chapters, 1), 3), 32);
    EXPECT_EQ(main->getSelectedChapter(), 0);
    EXPECT_EQ(main->getSelectedSection(), 2);

    // Chapter 1 opens now, and its first section, which ends with 4010104, is done. Chapter 2
    // stays locked because its opening step is not in the story. The containers fetched before
    // updateUi() are used on, so the refresh has to change the cells in place.
    at(4010105);
    main->updateUi();
    EXPECT_EQ(chapterLooks(chapters, 6), "snllll");
    main->onSelectChapter(teamui::child(cell(chapters, 1), 3), 32);
    EXPECT_EQ(main->getSelectedChapter(), 1);
    // Changing the chapter puts the section back to the first, from the 2 chosen above; chapter 1
    // has just two sections, so the third cell is hidden below.
    EXPECT_EQ(main->getSelectedSection(), 0);
    EXPECT_EQ(chapterLooks(chapters, 6), "nsllll");
    EXPECT_EQ(text(main->getText()), "A cave.");
    EXPECT_FALSE(cell(sections, 2)->isVisible());
    // The text hangs from the top of the view's content, which is at least the view's height.
    auto* view = dynamic_cast<ox::ScrollView*>(main->getChildByName("scrollview"));
    ASSERT_NE(view, nullptr);
    // The one-line text is lower than the view, so the content takes the view's height, the lower
    // bound.
    EXPECT_FLOAT_EQ(view->getContentSize().height, view->getViewSize().height);
    EXPECT_FLOAT_EQ(main->getText()->getPositionY(), view->getContentSize().height);
}

TEST_F(KivStoryReviewSceneTest, BranchTextsOpenWithTheLastEnabledChallengeLevel) {
    at(4010104);  // the first branch's levels are open, the second's not
    KivStoryReviewBranchLayer* branch = page<KivStoryReviewBranchLayer>(push(KivStoryReviewScene::kBranchTab));
    ASSERT_NE(branch, nullptr);
    // These two check the premise, that the last open level lies between the two lines' first
    // levels, so that a change in the challenge data fails here and not in the text checks.
    ASSERT_GE(challenges->getLastEnableLevelId(), 201u);
    ASSERT_LT(challenges->getLastEnableLevelId(), 211u);
    EXPECT_EQ(text(branch->getText()), "The fire speaks.");
    auto* list = dynamic_cast<ox::ScrollView*>(branch->getChildByName("chapter_scroll_view"));
    ASSERT_NE(list, nullptr);
    ox::Node* cells = list->getContainer();
    // The second line reads normal, not locked, though its level 211 is not open: it can be
    // picked, and then shows the default text.
    EXPECT_EQ(chapterLooks(cells, 2), "sn");
    EXPECT_FALSE(cell(cells, 2)->isVisible());  // no third entry
    auto* second = dynamic_cast<ox::ControlButton*>(teamui::child(cell(cells, 1), 3));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTouchPriority(), KivStoryReviewBranchLayer::kButtonTouchPriority);
    branch->onSelectChapter(second, 32);
    EXPECT_EQ(branch->getSelectedChapter(), 1);
    EXPECT_EQ(chapterLooks(cells, 2), "ns");
    EXPECT_EQ(text(branch->getText()), TextDb::getText("StoryReviewBranchDefault"));
}

TEST_F(KivStoryReviewSceneTest, TenComicsMakeTwoPagesAndOnlyUnlockedOnesReplay) {
    at(4010103);  // comics 1 and 2 unlocked
    // The manager has to exist before a comic is replayed; the test deletes it again at its end.
    ComicManager::createInstance();
    KivStoryReviewComicLayer* comics = page<KivStoryReviewComicLayer>(push(KivStoryReviewScene::kComicTab));
    ASSERT_NE(comics, nullptr);
    // A page holds nine comics, so the tenth stands alone on the second: there cell 0 is visible
    // and cell 1 is not.
    EXPECT_EQ(comics->getPageCount(), 2);
    ox::Node* content = comics->getChildByName("content");
    EXPECT_FALSE(comics->getChildByName("prev_btn")->isVisible());
    EXPECT_TRUE(comics->getChildByName("next_btn")->isVisible());
    // Comic 3 needs step 4010103, which is still running, so two of ten are unlocked and the bar
    // is scaled to 2 / 10 = 0.2.
    EXPECT_EQ(text(dynamic_cast<ox::LabelTTF*>(comics->getChildByName("total_completion_value"))), "2/10");
    EXPECT_FLOAT_EQ(comics->getChildByName("total_completion_bar")->getScaleX(), 0.2f);
    // In a comic cell, tag 0 shows when the comic is unlocked and tag 4 when it is locked; cells 1
    // and 2 lie on either side of that border.
    EXPECT_TRUE(visibleTag(cell(content, 1), 0));
    EXPECT_EQ(text(dynamic_cast<ox::LabelTTF*>(teamui::child(cell(content, 1), 1))), "002");
    EXPECT_EQ(text(dynamic_cast<ox::LabelTTF*>(teamui::child(cell(content, 1), 2))), "Comic 2");
    EXPECT_FALSE(visibleTag(cell(content, 1), 4));
    EXPECT_FALSE(visibleTag(cell(content, 2), 0));
    EXPECT_TRUE(visibleTag(cell(content, 2), 4));

    // Tapping a locked comic brings up a tip about the story needed.
    comics->onSelectItem(teamui::child(cell(content, 2), 5), 32);
    auto* tips = dynamic_cast<KivTipsCtrl*>(comics->getChildByName("tips_ctrl"));
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(tips->getLabel(), nullptr);
    EXPECT_EQ(tips->getLabel()->getString(), TextDb::getText("StoryReviewComicNeedStory"));

    comics->onNext(nullptr, 32);
    comics->onNext(nullptr, 32);  // no third page
    EXPECT_EQ(comics->getPage(), 1);
    EXPECT_TRUE(comics->getChildByName("prev_btn")->isVisible());
    EXPECT_FALSE(comics->getChildByName("next_btn")->isVisible());
    EXPECT_TRUE(cell(content, 0)->isVisible());
    EXPECT_FALSE(cell(content, 1)->isVisible());
    // Back to the first page, where cell 0 is comic 1, which is unlocked; on the second page the
    // same cell is the locked comic 10.
    comics->onPrev(nullptr, 32);
    EXPECT_EQ(comics->getPage(), 0);

    ox::Scene* review = ox::Director::getInstance()->getRunningScene();
    comics->onSelectItem(teamui::child(cell(content, 0), 5), 32);
    frames(1);
    ox::Scene* running = ox::Director::getInstance()->getRunningScene();
    EXPECT_NE(running, review);
    EXPECT_FALSE(ComicManager::getInstance()->isComicEnd());
    // The comic's scene is popped, and a frame run, before the manager it plays through is
    // deleted.
    ox::Director::getInstance()->popScene();
    frames(1);
    ComicManager::deleteInstance();
}

}  // namespace
