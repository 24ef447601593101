/*
 * Checks the guide viewer and the parts it stands on: a table row whose page text is split at "#",
 * and file names whose ending decides between an image page and a layout page. The fixture writes
 * a small guide table and a page layout, creates the manager and opens viewers in a running scene.
 * Each viewer is driven through its button handlers and compared as one snapshot of title, ratio,
 * buttons and page. The name and split rules are also tested alone, without a manager or a scene.
 */
#include "playGuide/KivPlayGuideLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ControlButton.h"
#include "game/cutscenes/StoryScreenTestSupport.h"
#include "label/LabelTTF.h"
#include "playGuide/PlayGuideManager.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

// Row 1 mixes both page kinds. The other rows hold the edge cases: a trailing separator, an id
// that occurs twice, and an empty page text.
const char* const kGuideSql =
    "CREATE TABLE play_guide (id INTEGER, title TEXT, page TEXT);"
    "INSERT INTO play_guide VALUES"
    " (1, 'Catching', 'a.png#page.kivi#b.png'),"
    " (2, 'Trailing', 'a.png#'),"
    " (3, 'Old title', 'a.png'),"
    " (3, 'New title', 'b.png#c.png'),"
    " (4, 'Nothing', '');";

// A bare root node is enough, since its name is what the snapshot reports for a layout page.
const char* const kPageLayout = R"(<node name="layout_page"/>)";

class KivPlayGuideLayerTest : public storytest::StoryFixture {
protected:
    // The guide table and both layouts are written before the manager and the scene are created,
    // so that they are there when the guides and pages are loaded.
    void SetUp() override {
        storytest::StoryFixture::SetUp();
        package(kGuideSql);
        copyLayout("play_guide.kivi");
        writeLayout("page.kivi", kPageLayout);
        PlayGuideManager::createInstance();
        m_scene = runScene();
    }
    void TearDown() override {
        PlayGuideManager::deleteInstance();
        storytest::StoryFixture::TearDown();
    }

    // The scene keeps the viewer once it is added. Null comes back, with nothing added, when the
    // viewer cannot be made.
    KivPlayGuideLayer* open(unsigned id) {
        KivPlayGuideLayer* viewer = KivPlayGuideLayer::layer(id);
        if (viewer)
            m_scene->addChild(viewer);
        return viewer;
    }

public:
    // What the viewer shows: title, ratio, buttons, and the page (an image's texture, the layout or nothing).
    struct Shown {
        std::string title;
        std::string ratio;
        bool previous;
        bool next;
        std::string page;
    };
    // Reads the viewer through its named children. A missing label shows as "?", so that a
    // comparison fails with a readable value, while the two page buttons must exist because they
    // are used unchecked.
    static Shown shown(KivPlayGuideLayer* viewer) {
        auto* title = dynamic_cast<ox::LabelTTF*>(viewer->getChildByName("title"));
        auto* ratio = dynamic_cast<ox::LabelTTF*>(viewer->getChildByName("page_ratio"));
        auto* image = dynamic_cast<ox::Sprite*>(viewer->getChildByName("page_img"));
        Shown now{title ? title->getString() : "?", ratio ? ratio->getString() : "?",
                  viewer->getChildByName("previous_page_btn")->isVisible(),
                  viewer->getChildByName("next_page_btn")->isVisible(), "none"};
        if (image && image->isVisible())
            now.page = "image";
        // The layout is looked at after the image and overrides it, so a layout page that left the
        // image visible would still be reported by its layout name.
        if (viewer->getPageLayout() && viewer->getPageLayout()->isVisible())
            now.page = viewer->getPageLayout()->getName();
        return now;
    }

protected:
    ox::Scene* m_scene = nullptr;
};

void expectShown(const KivPlayGuideLayerTest::Shown& now, const char* title, const char* ratio, bool previous,
                 bool next, const char* page) {
    EXPECT_EQ(now.title, title);
    EXPECT_EQ(now.ratio, ratio);
    EXPECT_EQ(now.previous, previous);
    EXPECT_EQ(now.next, next);
    EXPECT_EQ(now.page, page);
}

// Goes forward over the three pages and back again. The previous button is hidden on page 1 and
// the next button on page 3, and the page node changes from image to layout and back to image.
TEST_F(KivPlayGuideLayerTest, AnImageALayoutAndAnImagePageByPage) {
    KivPlayGuideLayer* viewer = open(1);
    ASSERT_NE(viewer, nullptr);
    expectShown(shown(viewer), "Catching", "(1/3)", false, true, "image");
    viewer->onNextPage(nullptr, 0);
    expectShown(shown(viewer), "Catching", "(2/3)", true, true, "layout_page");
    ox::Node* layout = viewer->getPageLayout();
    ASSERT_NE(layout, nullptr);
    ox::Node* content = viewer->getChildByName("content");
    EXPECT_EQ(layout->getParent(), content);
    // The layout page sits at the middle of the content area, at half its width and half its
    // height.
    EXPECT_EQ(layout->getPosition(),
              ox::Vec2(content->getContentSize().width / 2, content->getContentSize().height / 2));
    viewer->onNextPage(nullptr, 0);
    expectShown(shown(viewer), "Catching", "(3/3)", true, false, "image");
    viewer->onPreviousPage(nullptr, 0);
    viewer->onPreviousPage(nullptr, 0);
    expectShown(shown(viewer), "Catching", "(1/3)", false, true, "image");
    viewer->onNextPage(nullptr, 0);  // the layout page again: one layout node in the page area
    int layouts = 0;
    for (ox::Node* child : content->getChildren())
        layouts += child->getName() == "layout_page";
    // The layout was shown once before, so a copy left behind from the first visit would make this
    // 2.
    EXPECT_EQ(layouts, 1);

    viewer->onClose(nullptr, 0);
    EXPECT_EQ(viewer->getParent(), nullptr);
    frames(1);
}

TEST_F(KivPlayGuideLayerTest, EdgeEntries) {
    struct Case {
        unsigned id;
        const char* title;
        const char* ratio;
        bool next;
    };
    const Case cases[] = {
        {2, "Trailing", "(1/2)", true},  // a trailing "#": an empty last page
        {3, "New title", "(1/2)", true},  // a repeated id: its last row
        {4, "Nothing", "(1/0)", false},   // no pages: signed arithmetic, neither button
        {9, "", "(1/0)", false},          // no such entry: the empty guide
    };
    // Ids 2 and 3 start on an image, while 4 and 9 have no page to show. Their ratio is the first
    // index plus one over a count of zero, "(1/0)". In unsigned arithmetic a last index of 0 - 1
    // would be huge and the next button would appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        KivPlayGuideLayer* viewer = open(c.id);
        ASSERT_NE(viewer, nullptr);
        expectShown(shown(viewer), c.title, c.ratio, false, c.next, c.id <= 3 ? "image" : "none");
        viewer->removeFromParent();
    }
    // The empty piece after the "#" counts as a page of its own: it can be reached as 2 of 2 and
    // shows neither image nor layout.
    KivPlayGuideLayer* trailing = open(2);
    trailing->onNextPage(nullptr, 0);
    expectShown(shown(trailing), "Trailing", "(2/2)", true, false, "none");
}

// The ending must include its dot: ".png" alone is an image, but "png" has no type. What counts is
// the end of the name, so "a.png.txt" has no type either.
TEST(PlayGuideManagerTest, FileTypesByTheNamesEnding) {
    struct Case {
        const char* name;
        int type;
    };
    const Case cases[] = {
        {"a.png", PlayGuideManager::FileTypeImage}, {"page.kivi", PlayGuideManager::FileTypeLayout},
        {".png", PlayGuideManager::FileTypeImage},  {"png", PlayGuideManager::FileTypeNone},
        {"kivi", PlayGuideManager::FileTypeNone},   {"a.png.txt", PlayGuideManager::FileTypeNone},
        {"", PlayGuideManager::FileTypeNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayGuideManager::getFileType(c.name), c.type) << c.name;
}

// Each separator adds a piece, empty or not: the three in "#a.png##" give four pieces. The empty
// text is the exception and gives no pieces instead of one empty one.
TEST(PlayGuideDbTest, PagesKeepEveryPieceBetweenSeparators) {
    EXPECT_EQ(PlayGuideDb::splitPages("a.png#b.kivi"), (std::vector<std::string>{"a.png", "b.kivi"}));
    EXPECT_EQ(PlayGuideDb::splitPages("a.png#"), (std::vector<std::string>{"a.png", ""}));
    EXPECT_EQ(PlayGuideDb::splitPages("#a.png##"), (std::vector<std::string>{"", "a.png", "", ""}));
    EXPECT_TRUE(PlayGuideDb::splitPages("").empty());
}

}  // namespace
