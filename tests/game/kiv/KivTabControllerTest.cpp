/*
 * Drives the packaged tab bar in a running scene with finger taps and direct calls. After each
 * step it checks the selected index, the look of every tab, what the listener was told and how
 * often the tap sound played. The fixture loads the bar through the layout loader and adds it to
 * the scene, since taps reach it through the touch dispatcher at world points. Layouts written by
 * a test cover missing tags and overlapping tabs.
 */
#include "kiv/KivTabController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kiv/KivToolkitTestSupport.h"
#include "kiv/KivLoaderFactory.h"
#include "scene/Scene.h"

namespace {

// The packaged bar: four tabs 180 wide, centred 190 apart from x = 95 of a 760 x 64 bar centred at (480,
// 544); tab 3 has neither lock nor hint mark.
ox::Vec2 tabCentre(int index) {
    // The bar is 760 wide around x = 480, so its left edge is at 100 and tab 0 is centred at 195.
    // Tab 2 lies at 100 + 95 + 380 = 575.
    return ox::Vec2(100 + 95 + 190.0f * static_cast<float>(index), 544);
}

// Keeps the told indices in order, repeats included. It lives on the test's stack and ends before
// TearDown drops the bar, so it must be declared in the test that taps.
struct Recorder final : KivTabControllerEvent {
    void onTabSelected(int index) override { taps.push_back(index); }
    std::vector<int> taps;
};

class KivTabControllerTest : public toolkittest::ToolkitFixture {
protected:
    // Gives null when the layout's root is no KivTabController. Nothing is added to the scene
    // then, and the caller's ASSERT reports it.
    KivTabController* openBar(const char* layout = "tab_controller.kivi") {
        auto* bar = dynamic_cast<KivTabController*>(KivLoaderFactory::loadNodeFromLayout(layout));
        if (bar)
            scene->addChild(bar);
        return bar;
    }

    // Counts from the start of the test, because SetUp clears the event log. Expected counts
    // therefore add up over the steps.
    int pageTurnSounds() const {
        int count = 0;
        for (const std::string& line : sounds())
            if (line.find(KivTabController::kTapSound) != std::string::npos)
                ++count;
        return count;
    }

    // What each tab shows: 'S' selected look, 'N' normal look, 'L' normal look with the lock mark.
    static std::string looks(const KivTabController* bar) {
        std::string shown;
        // Every index below the count must have a tab here, so this suits only bars whose tags run
        // from 0 without gaps. A '?' marks a contradiction: both looks or neither visible, or a
        // lock mark over the selected look.
        for (int i = 0; i < bar->getTabCount(); ++i) {
            ox::Node* tab = bar->getTab(i);
            const bool normal = tab->getChildByTag(0)->isVisible();
            const bool selected = tab->getChildByTag(1)->isVisible();
            ox::Node* lock = tab->getChildByTag(2);
            if (lock && lock->isVisible())
                shown += normal && !selected ? 'L' : '?';
            else
                shown += selected && !normal ? 'S' : (normal && !selected ? 'N' : '?');
        }
        return shown;
    }
};

// All steps act on one bar, so each row builds on the rows before it, and its taps and sounds are
// running totals.
TEST_F(KivTabControllerTest, TapsLocksAndSelectionFollowTheRules) {
    KivTabController* bar = openBar();
    ASSERT_NE(bar, nullptr);
    Recorder recorder;
    bar->setEventHandler(&recorder);
    EXPECT_EQ(bar->getTabCount(), 4);
    EXPECT_EQ(looks(bar), "SNNN");

    enum Step { Tap, Lock, Unlock, Select };
    const struct Case {
        const char* what;
        Step step;
        int tab;
        int selected;
        const char* looks;
        std::vector<int> taps;
        int sounds;
    } cases[] = {
        {"tap a free tab", Tap, 1, 1, "NSNN", {1}, 1},
        {"tap the selected tab again", Tap, 1, 1, "NSNN", {1, 1}, 2},
        {"lock a tab", Lock, 2, 1, "NSLN", {1, 1}, 2},
        {"tap the locked tab: told, selection stays", Tap, 2, 1, "NSLN", {1, 1, 2}, 3},
        {"select the locked tab: the lock wins", Select, 2, 2, "NNLN", {1, 1, 2}, 3},
        {"tap a tab without marks", Tap, 3, 3, "NNLS", {1, 1, 2, 3}, 4},
        {"unlock", Unlock, 2, 3, "NNNS", {1, 1, 2, 3}, 4},
        {"tap the unlocked tab", Tap, 2, 2, "NNSN", {1, 1, 2, 3, 2}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        switch (c.step) {
            case Tap:
                tap(tabCentre(c.tab));
                break;
            case Lock:
            case Unlock:
                // Both steps share this branch: the comparison gives true for Lock and false for
                // Unlock.
                bar->setLockState(c.tab, c.step == Lock);
                break;
            case Select:
                // Selecting by call moves the index even to a locked tab, but tells no listener
                // and plays no sound. The tab keeps its lock look, hence "NNLN" with no 'S'.
                bar->setTabIndex(c.tab);
                break;
        }
        EXPECT_EQ(bar->getTabIndex(), c.selected);
        EXPECT_EQ(looks(bar), c.looks);
        EXPECT_EQ(recorder.taps, c.taps);
        EXPECT_EQ(pageTurnSounds(), c.sounds);
    }
    EXPECT_TRUE(bar->getLockState(2) == false);
}

// The sound goes with telling the listener, so without one the tap still moves the selection but
// stays quiet.
TEST_F(KivTabControllerTest, WithoutAListenerATapSelectsSilently) {
    KivTabController* bar = openBar();
    tap(tabCentre(2));
    EXPECT_EQ(bar->getTabIndex(), 2);
    EXPECT_EQ(looks(bar), "NNSN");
    EXPECT_EQ(pageTurnSounds(), 0);
}

TEST_F(KivTabControllerTest, HintsShowOnlyWhereATabHasAMarkAndSurviveTheRefresh) {
    KivTabController* bar = openBar();
    bar->setHint(1, true);
    bar->setHint(3, true);  // no mark: nothing to show
    // The bar has no tab 12; an index out of range must do no harm.
    bar->setHint(12, true);
    // Locking and selecting redraw the tabs, and the hint set before must outlast that.
    bar->setLockState(0, true);
    bar->setTabIndex(2);
    EXPECT_TRUE(bar->getTab(1)->getChildByTag(3)->isVisible());
    EXPECT_FALSE(bar->getTab(0)->getChildByTag(3)->isVisible());
    EXPECT_EQ(bar->getTab(3)->getChildByTag(3), nullptr);
    bar->setHint(1, false);
    EXPECT_FALSE(bar->getTab(1)->getChildByTag(3)->isVisible());
}

TEST_F(KivTabControllerTest, MissingTagsHiddenTabsAndOverlapsResolveByIndex) {
    // Tags 0, 1 and 3; tab 1 overlaps tab 0's right half; a plain node without a tag fills the gap.
    writeLayout("tabs_gap.kivi",
                "<node class=\"KivTabController\" size=\"600,60\" position=\"300,100\" anchor=\"0.5,0.5\">"
                "  <node tag=\"0\" size=\"200,60\" position=\"100,30\" anchor=\"0.5,0.5\">"
                "    <node tag=\"0\"/><node tag=\"1\"/></node>"
                "  <node tag=\"1\" size=\"200,60\" position=\"200,30\" anchor=\"0.5,0.5\">"
                "    <node tag=\"0\"/><node tag=\"1\"/></node>"
                "  <node size=\"100,60\" position=\"350,30\" anchor=\"0.5,0.5\"/>"
                "  <node tag=\"3\" size=\"100,60\" position=\"550,30\" anchor=\"0.5,0.5\">"
                "    <node tag=\"0\"/><node tag=\"1\"/></node>"
                "</node>");
    // The written bar is 600 wide around x = 300, so its left edge is at 0 and x is the same in
    // the layout and in the world. Tab 0 spans 0 to 200, tab 1 spans 100 to 300 and tab 3 spans
    // 500 to 600.
    KivTabController* bar = openBar("tabs_gap.kivi");
    ASSERT_NE(bar, nullptr);
    Recorder recorder;
    bar->setEventHandler(&recorder);
    // The count is the number of tabs found, not the highest tag plus one, and the missing tag 2
    // gives null.
    EXPECT_EQ(bar->getTabCount(), 3);
    EXPECT_EQ(bar->getTab(2), nullptr);

    tap(ox::Vec2(150, 100));  // inside tabs 0 and 1
    tap(ox::Vec2(350, 100));  // the gap
    bar->getTab(0)->setVisible(false);
    tap(ox::Vec2(150, 100));  // tab 0 hidden: tab 1 takes it
    tap(ox::Vec2(550, 100));
    // Four taps leave three entries: the one at x = 350 hits only the untagged node and reaches
    // nobody.
    EXPECT_EQ(recorder.taps, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(bar->getTabIndex(), 3);
}

TEST_F(KivTabControllerTest, TouchesOutsideOrOnAHiddenOrDisabledBarAreRefused) {
    KivTabController* bar = openBar();
    Recorder recorder;
    bar->setEventHandler(&recorder);
    tap(ox::Vec2(50, 544));  // left of the bar
    bar->setEnabled(false);
    tap(tabCentre(1));
    // Enabled again, so that only the hidden parent can refuse the next tap.
    bar->setEnabled(true);
    bar->getParent()->setVisible(false);
    tap(tabCentre(1));
    EXPECT_TRUE(recorder.taps.empty());
    EXPECT_EQ(bar->getTabIndex(), 0);
}

TEST_F(KivTabControllerTest, LocksAndSelectionSurviveLeavingAndReenteringTheScene) {
    KivTabController* bar = openBar();
    // Removing the bar drops the scene's reference; this one keeps it alive until it is added
    // again.
    ox::RefPtr<KivTabController> keep(bar);
    bar->setLockState(1, true);
    bar->setTabIndex(3);
    bar->removeFromParent();
    scene->addChild(bar);
    // Still 4 and not 8: entering the scene a second time must not collect the tabs twice.
    EXPECT_EQ(bar->getTabCount(), 4);
    EXPECT_EQ(looks(bar), "NLNS");
}

}  // namespace
