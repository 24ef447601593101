// The screens over the map: the HUD's function menu, the loading screen's tips, the curtain, the collecting
// bar and the unlock-item popup.
#include <gtest/gtest.h>

#include <string>

#include "BItemBox.h"
#include "HeroDataCenter.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "game/RandomTestSupport.h"
#include "game/RoleTestSupport.h"
#include "game/kiv/KivTestSupport.h"
#include "kiv/KivAnimationLoadingLayer.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivMapLoadingLayer.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "kiv/KivCollectionUnlockLayer.h"

namespace {

// Clears the singletons that the tests create, so hero data, items and saves from one test do not
// reach the next.
class KivHudScreensTest : public kivtest::KivFixture {
protected:
    void TearDown() override {
        // The director goes first, while the hero data, the item box and the save file still exist
        // for the screens it is running.
        ox::Director::purgeDirector();
        HeroDataCenter::deleteInstance();
        BItemBox::deleteInstance();
        SaveFile::deleteInstance();
        kivtest::KivFixture::TearDown();
    }
};

TEST_F(KivHudScreensTest, OpeningTheMenuHidesTheSmallMapAndTheStoryPanelAndClosingBringsThemBack) {
    package("CREATE TABLE game_config(key TEXT, value TEXT);");
    // The member names in this layout are also the names by which the test looks the nodes up
    // below.
    writeLayout("game_ui.kivi",
                "<node class=\"KivGameUiLayer\"><node member=\"function_layer\"/><node member=\"small_map_layer\"/>"
                "<node kind=\"Sprite\" member=\"function_sprite_open\"/>"
                "<node kind=\"Sprite\" member=\"function_sprite_close\"/></node>");
    writeLayout("current_story.kivi", "<node class=\"KivCurrentStoryLayer\"/>");
    ox::Scene* scene = runScene();
    KivGameUiLayer* hud = KivGameUiLayer::layer();
    KivCurrentStoryLayer* panel = KivCurrentStoryLayer::layer();
    ASSERT_TRUE(hud && panel);
    scene->addChild(hud);
    scene->addChild(panel);
    frames(1);
    ox::Node* smallMap = hud->getChildByName("small_map_layer");
    EXPECT_FALSE(hud->isUiOpened()) << "the menu starts folded";

    // onFunction is a toggle: the same call with the same arguments opens a folded menu and folds
    // an open one.
    hud->onFunction(hud, 0);
    EXPECT_TRUE(hud->isUiOpened());
    EXPECT_FALSE(smallMap->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(hud->getChildByName("function_sprite_close")->isVisible());
    EXPECT_FALSE(hud->getChildByName("function_sprite_open")->isVisible());

    // Closing shows the panel and flips the small map's layer back.
    hud->onFunction(hud, 0);
    EXPECT_FALSE(hud->isUiOpened());
    EXPECT_TRUE(smallMap->isVisible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(hud->getChildByName("function_sprite_open")->isVisible());

    // A touch on the HUD folds an open menu.
    hud->showFunctionUi();
    // The touch list is empty, so the folding cannot depend on where a touch lands.
    hud->onTouchesBegan({});
    EXPECT_FALSE(hud->isUiOpened());
}

TEST_F(KivHudScreensTest, TheLoadingTipFollowsTheHerosLevelAndStaysWhenNoneFits) {
    package(roletest::roleExpTable() +
            "CREATE TABLE loading_tips(id INTEGER, text TEXT, min_level INTEGER, max_level INTEGER);"
            "INSERT INTO loading_tips VALUES (1, 'Low', 1, 3), (2, 'Also low', 2, 3), (3, 'High', 4, 9);");
    writeLayout("map_loading.kivi", "<node class=\"KivMapLoadingLayer\"><node kind=\"LabelTTF\" member=\"tips\"/></node>");
    KivMapLoadingLayer* loading = KivMapLoadingLayer::layer();
    ASSERT_NE(loading, nullptr);
    auto* tips = static_cast<ox::LabelTTF*>(loading->getChildByName("tips"));
    ASSERT_NE(tips, nullptr);

    // No hero yet: level 1, one tip fits.
    loading->updateTipText();
    EXPECT_EQ(tips->getString(), "Low");

    // The hero comes after the first check on purpose: the tip has to work without hero data as
    // well as with it.
    SaveFile::createInstance(0);
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    struct Case {
        int level;
        int pick;  // of the fitting tips, by the roll
        const char* text;
    };
    // At level 3 both 1-3 and 2-3 fit, so the roll decides: index 1 gives "Also low", index 0
    // gives "Low". Level 6 lies in 4-9 alone. Level 10 expects the text left by the row before it,
    // so the order of the rows matters.
    const Case cases[] = {{3, 1, "Also low"}, {3, 0, "Low"}, {6, -1, "High"}, {10, -1, "High"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        randomtest::ScriptedRolls rolls;
        // A pick of -1 scripts no roll. Otherwise one roll between two candidates is queued, and
        // the pending count of zero at the end of the round shows that it was used up.
        if (c.pick >= 0)
            rolls.index(2, c.pick);
        // The level is not set directly; it follows from the experience points, here those at
        // which the wanted level starts.
        hero->getRoleInfo().setExp(roletest::levelStart(c.level));
        loading->updateTipText();
        // Level 10 is outside every range: the previous tip stays.
        EXPECT_EQ(tips->getString(), c.text);
        EXPECT_EQ(rolls.pending(), 0u);
    }
}

// The curtain goes from -w to -3w/8 and later on to w/4, which is 5w/8 each way. Width 1000 makes
// 625 units, and at 200 a step that is 3.125, so a fourth step is needed for the rest; width 320
// makes exactly 200 and needs one.
TEST_F(KivHudScreensTest, TheCurtainTakesCeilOfFiveEighthsOfItsWidthOver200StepsOfAHundredthOfASecond) {
    struct Case {
        float width;
        int showSteps;
        int hideSteps;  // from the show position to a quarter of the width
    };
    // 5 x 960 / 8 / 200 = 3; 5 x 1000 / 8 / 200 = 3.125, so 4; the hide runs 5w/8 as well.
    for (const Case& c : {Case{960, 3, 3}, Case{1000, 4, 4}, Case{320, 1, 1}}) {
        SCOPED_TRACE(c.width);
        // The same file name is written again for each width, so this has to happen before layer()
        // reads it.
        writeLayout("animation_loading.kivi",
                    "<node class=\"KivAnimationLoadingLayer\"><node kind=\"LayerColor\" member=\"bg_node\" size=\"" +
                        std::to_string(int(c.width)) + ",640\"/></node>");
        ox::Scene* scene = runScene();
        KivAnimationLoadingLayer* curtain = KivAnimationLoadingLayer::layer();
        ASSERT_NE(curtain, nullptr);
        scene->addChild(curtain);
        ox::Node* bg = curtain->getChildByName("bg_node");
        ox::Scheduler* scheduler = ox::Director::getInstance()->getScheduler();

        curtain->showAnimation();
        EXPECT_FLOAT_EQ(bg->getPositionX(), -c.width);
        EXPECT_TRUE(curtain->isVisible());
        int steps = 0;
        // The comparison is exact, so the curtain must be put right on its stop position and not
        // just near it. The limit of 20 ends the loop for a curtain that does not arrive, and the
        // step count then fails the check below.
        while (bg->getPositionX() != -c.width * 3 / 8 && steps < 20) {
            scheduler->update(0.01f);
            ++steps;
        }
        EXPECT_EQ(steps, c.showSteps);
        scheduler->update(0.01f);
        EXPECT_FLOAT_EQ(bg->getPositionX(), -c.width * 3 / 8) << "it stops there";

        curtain->hideAnimation();
        steps = 0;
        // The end of the hide is seen by the curtain turning invisible; its final position is
        // checked separately afterwards.
        while (curtain->isVisible() && steps < 20) {
            scheduler->update(0.01f);
            ++steps;
        }
        EXPECT_EQ(steps, c.hideSteps);
        EXPECT_FLOAT_EQ(bg->getPositionX(), c.width / 4);
        // The next width starts with a new director and scene. The scheduler and node pointers of
        // this round must not be used after this call.
        ox::Director::purgeDirector();
    }
}

TEST_F(KivHudScreensTest, TheUnlockPopupUsesTheItemsOnlyWhenEnoughAreOwned) {
    package("CREATE TABLE game_config(key TEXT, value TEXT);");
    writeLayout("collection_unlock.kivi", "<node class=\"KivCollectionUnlockLayer\"/>");
    SaveFile::createInstance(0);
    BItemBox* box = BItemBox::createInstance();
    ox::Scene* scene = runScene();
    KivCollectionUnlockLayer* popup = KivCollectionUnlockLayer::layer();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    EXPECT_FALSE(popup->isVisible()) << "made hidden";
    popup->setUnlockItem(30001, 2);
    popup->setVisible(true);
    // One item is owned while the popup asks for two, so the first use has to be turned down
    // without taking anything.
    box->addItem(30001, 1, false);

    popup->onUse(nullptr, 0);
    EXPECT_TRUE(popup->isVisible()) << "too few: it stays open";
    EXPECT_EQ(box->getItemCount(30001), 1);

    // Now 1 + 2 = 3 are owned; using takes 2, closes the popup and leaves 1.
    box->addItem(30001, 2, false);
    popup->onUse(nullptr, 0);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(box->getItemCount(30001), 1);
}

}  // namespace
