/*
 * Opens the branch line page on a prepared story step and checks which branch and mode it selects,
 * what each card shows, and where entering and sweeping lead. The story step decides which
 * branches are open, cleared levels decide which modes are open, and the routed or recorded level
 * decides where the page starts. All of these must be set before the page is opened. Dragging and
 * tapping go through the touch dispatcher, other actions through the buttons' events or the
 * handlers. The last test covers the award choice and the star control by themselves.
 */
#include "level/KivBranchLineLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnergyManager.h"
#include "battle/MonsterTeamDb.h"
#include "controls/ControlButton.h"
#include "level/KivClearLevelLayer.h"
#include "game/level/LevelScreenTestSupport.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivLevelStarCtrl.h"
#include "level/LevelScreens.h"
#include "render/RenderTypes.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

class KivBranchLineLayerTest : public levelscreentest::LevelScreenFixture {
protected:
    // Drops the pages first, as they use the energy manager, then the manager, then what the base
    // fixture made.
    void TearDown() override {
        ox::Director::purgeDirector();
        EnergyManager::deleteInstance();
        LevelScreenFixture::TearDown();
    }
    // Runs a frame after adding the page, so that its work on entering is done before a test looks
    // at it. If the page can't be made the result is null, which the callers assert on.
    KivBranchLineLayer* open() {
        KivBranchLineLayer* page = KivBranchLineLayer::layer();
        if (page)
            scene->addChild(page);
        frames(1);
        return page;
    }
    // at() throws for a card that isn't there instead of reading past the end. The reference lasts
    // only as long as the page.
    static const KivBranchLineLayer::BranchCtrl& card(const KivBranchLineLayer* page, size_t i) {
        return page->getBranches().at(i);
    }
    // An empty string stands for no toast or no label, so a comparison with the expected text
    // fails plainly.
    static std::string tip(const KivBranchLineLayer* page) {
        return page->getTips() && page->getTips()->getLabel() ? page->getTips()->getLabel()->getString() : "";
    }
};

TEST_F(KivBranchLineLayerTest, WithoutRecordOrRoutingTheFirstBranchIsSelectedAndExpanded) {
    story->setStoryIdDirectly(4010104);
    KivBranchLineLayer* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getBranches().size(), 3u);
    EXPECT_EQ(page->getSelectedLevelId(), 201u);
    const auto& first = card(page, 0);
    EXPECT_TRUE(shown(first.open));
    EXPECT_TRUE(shown(first.detail));
    // Only the expanded card hides its star group; a collapsed open card shows it, as the routing
    // test checks.
    EXPECT_FALSE(shown(first.starGroup));
    EXPECT_EQ(first.title->getString(), "Trial");
    EXPECT_NEAR(page->distanceToMarker(first), 0, 0.5f);
    EXPECT_FLOAT_EQ(first.open->getPositionX(), 50) << "the expanded card's look shifts right";
    EXPECT_TRUE(shown(first.enter));
    EXPECT_TRUE(shown(first.modes[0].selected));
    EXPECT_FALSE(shown(first.modes[1].open)) << "difficult waits for common";
    EXPECT_TRUE(shown(first.modes[1].locked));
    EXPECT_EQ(page->getCompleteRatio()->getString(), "0/7");

    // Branch 2 waits for step 4010105, which level 104's clear condition names; branch 3's step has no level.
    const auto& second = card(page, 1);
    EXPECT_FALSE(shown(second.open));
    EXPECT_TRUE(shown(second.closed));
    EXPECT_EQ(second.lockText->getString(), "Opens with Two, The bridge.");
    // With these factors the icon's own colour counts for nothing, and what lies behind is
    // multiplied by 1 - alpha. Opaque parts of the icon come out black, which leaves a silhouette.
    EXPECT_EQ(second.closedIcon->getBlendFunc(), (ox::BlendFunc{ox::kBlendZero, ox::kBlendOneMinusSrcAlpha}));
    EXPECT_EQ(card(page, 2).lockText->getString(), "Opens later in the story.");
    // Cards shrink with their distance from the marker.
    EXPECT_NEAR(second.closed->getScale(), 1 - 0.7f * 320 / 440, 1e-3f);
}

TEST_F(KivBranchLineLayerTest, ModesOpenInOrderAndALockedModeHidesEnterAndSweep) {
    story->setStoryIdDirectly(4010104);
    struct Case {
        const char* name;
        std::vector<unsigned> cleared;
        int mode;
        unsigned selected;
        bool open, difficultHint, hellHint;
    };
    // The first card holds levels 201, 202 and 203 for modes 0, 1 and 2. Each mode needs the one
    // before it cleared.
    const Case cases[] = {
        {"difficult before common is cleared", {}, 1, 202, false, true, false},
        {"hell before difficult is cleared", {201}, 2, 203, false, false, true},
        {"hell after difficult", {201, 202}, 2, 203, true, false, false},
        {"back to common", {}, 0, 201, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, or levels cleared in one would open modes in the next. The
        // fixture's pointer has to be renewed with it, as the old object is gone.
        LevelChallengeManager::deleteInstance();
        challenges = LevelChallengeManager::createInstance();
        // Meeting condition 0 alone makes a level count as cleared; all three are needed only for
        // sweeping.
        for (unsigned level : c.cleared)
            challenges->setConditionState(level, 0);
        KivBranchLineLayer* page = open();
        ASSERT_NE(page, nullptr);
        const auto& first = card(page, 0);
        first.modes[static_cast<size_t>(c.mode)].button->sendActionsForControlEvents(ox::ControlEvent::TouchUpInside);
        // A locked mode can still be selected: tapping difficult with nothing cleared selects 202.
        // What the lock takes away is enter and sweep, with hints in their place.
        EXPECT_EQ(page->getSelectedLevelId(), c.selected);
        EXPECT_EQ(page->getSelectedMode(), c.mode);
        EXPECT_EQ(shown(first.enter), c.open);
        EXPECT_EQ(shown(first.sweep), c.open);
        EXPECT_EQ(shown(first.lockedHint1), !c.open);
        // Only the hint for the tapped mode appears, even if the other mode is locked too.
        EXPECT_EQ(shown(first.difficultLocked), c.difficultHint);
        EXPECT_EQ(shown(first.hellLocked), c.hellHint);
        for (int m = 0; m < KivBranchLineLayer::kModes; ++m)
            EXPECT_EQ(shown(first.modes[static_cast<size_t>(m)].selected), m == c.mode) << m;
        // Takes the page away, so the next case starts with the scene to itself.
        page->removeFromParent();
        frames(1);
    }
}

TEST_F(KivBranchLineLayerTest, TheRoutedOrRecordedLevelChoosesTheBranch) {
    // Past step 4010105, which the second branch waits for, so both of the first two branches are
    // open.
    story->setStoryIdDirectly(4010106);
    // 213 belongs to the second branch. The record only chooses the branch: the page starts at its
    // common mode, 211, not at 213 itself.
    challenges->setRecordLastLevelId(213);
    KivBranchLineLayer* recorded = open();
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->getSelectedLevelId(), 211u) << "the recorded level's common mode";
    EXPECT_TRUE(shown(card(recorded, 1).detail));
    EXPECT_TRUE(shown(card(recorded, 0).starGroup));
    EXPECT_NEAR(recorded->distanceToMarker(card(recorded, 1)), 0, 0.5f);
    recorded->removeFromParent();
    frames(1);

    // Routing names an exact level, so its mode is kept, and it wins over the record, which is
    // still 213.
    routing().levelId = 202;
    KivBranchLineLayer* routed = open();
    ASSERT_NE(routed, nullptr);
    EXPECT_EQ(routed->getSelectedLevelId(), 202u);
    // The target mark sits on the routed mode only.
    EXPECT_TRUE(shown(card(routed, 0).modes[1].target));
    EXPECT_FALSE(shown(card(routed, 0).modes[0].target));
    routed->removeFromParent();
    frames(1);
    EXPECT_EQ(routing().levelId, 0u) << "the page resets the routing when it goes";
}

TEST_F(KivBranchLineLayerTest, ATapOrADragSelectsAnotherBranchsCommonMode) {
    story->setStoryIdDirectly(4010106);
    KivBranchLineLayer* page = open();
    ASSERT_NE(page, nullptr);
    card(page, 0).modes[0].button->sendActionsForControlEvents(ox::ControlEvent::TouchUpInside);
    // Drag the strip left: the first move only starts the drag, the second moves it 280 points.
    const ox::Vec2 from(600, 300);
    ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
    touches->touchDown(0, from);
    frames(1);
    touches->touchMove(0, from - ox::Vec2(20, 0));
    frames(1);
    // The cards are 320 points apart. After 280 points the second card is 40 from the marker and
    // the first is 280 away, so the nearer second card gets selected.
    touches->touchMove(0, from - ox::Vec2(300, 0));
    frames(1);
    touches->touchUp(0, from - ox::Vec2(300, 0));
    // The selection is already made when the finger lifts, before any further frame.
    EXPECT_EQ(page->getSelectedLevelId(), 211u);
    EXPECT_EQ(page->getSelectedMode(), 0);
    // Gives the strip time to slide the remaining 40 points until the card rests on the marker.
    frames(30);
    EXPECT_NEAR(page->distanceToMarker(card(page, 1)), 0, 1);
    EXPECT_TRUE(shown(card(page, 1).detail));

    // A tap on the first card brings it back.
    tap(centreOf(card(page, 0).card->getChildByTag(0)));
    EXPECT_EQ(page->getSelectedLevelId(), 201u);
}

TEST_F(KivBranchLineLayerTest, EnterGoesToTheLevelsMapAndSweepNeedsThreeStars) {
    story->setStoryIdDirectly(4010104);
    // Created before the page opens, since entering a level takes energy from it.
    EnergyManager* energy = EnergyManager::createInstance();
    const int before = energy->getEnergy();
    KivBranchLineLayer* page = open();
    ASSERT_NE(page, nullptr);
    // Without stars, sweeping only shows the tip. The handler is called directly and gets by
    // without a sender.
    page->onClearLevel(nullptr, 0);
    EXPECT_EQ(tip(page), "Win all three stars of the level to sweep it.");
    // Conditions 0 to 2 are the three stars of level 201.
    for (int i = 0; i < 3; ++i)
        challenges->setConditionState(201, i);
    page->onClearLevel(nullptr, 0);
    const KivClearLevelLayer* sweep = nullptr;
    // The sweep layer is added to the running scene rather than to the page, so the search goes
    // through the scene's own children.
    for (ox::Node* child : ox::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<KivClearLevelLayer*>(child))
            sweep = found;
    ASSERT_NE(sweep, nullptr) << "the sweep over the running scene";
    EXPECT_EQ(sweep->getLevelId(), 201u);
    page->onEnterMap(nullptr, 0);
    // Entering costs 5 energy if there is that much: 30 becomes 25, while 3 stays 3.
    EXPECT_EQ(energy->getEnergy(), before >= 5 ? before - 5 : before);
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(logged("analytics", "startLevel 201"));
}

TEST_F(KivBranchLineLayerTest, TwoLikelyAwardsAndTheConditionsShowWhileTheStarIsHeld) {
    std::vector<MonsterTeamDbInfo> teams(3);
    // The first number of each award is its weight and the second the item's id.
    const MonsterTeamAwardInfo awards[6] = {{10, 1, 1, 0}, {50, 2, 1, 0}, {30, 3, 1, 0},
                                            {5, 4, 1, 0},  {70, 5, 1, 0}, {60, 6, 1, 0}};
    // Deals the awards out two to a team: index 4 becomes team 2, slot 0, and index 5 team 2, slot
    // 1.
    for (size_t i = 0; i < 6; ++i)
        teams[i / 2].awards[i % 2] = awards[i];
    // The teams are judged together. The largest weights, 70 and 60, both belong to the last team,
    // so items 5 and 6 are chosen and item 2 with 50 is left out.
    EXPECT_EQ(levelscreens::likelyAwards(teams, KivBranchLineLayer::kAwardCells), (std::vector<unsigned>{5, 6}));

    KivLevelStarCtrl* stars = KivLevelStarCtrl::layer();
    ASSERT_NE(stars, nullptr);
    stars->initialize(201);
    // The conditions are filled in by initialize but stay hidden until the star is pressed.
    EXPECT_FALSE(stars->getTips()->isVisible());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(stars->getStar(i)->getString().empty()) << i;
    struct Press {
        unsigned event;
        bool shown;
    };
    // Each release follows a fresh press, so both are tested from the shown state. A release
    // outside the star must hide the tips too, or sliding the finger off would leave them up.
    for (const Press& p : {Press{ox::ControlEvent::TouchDown, true}, Press{ox::ControlEvent::TouchUpInside, false},
                           Press{ox::ControlEvent::TouchDown, true}, Press{ox::ControlEvent::TouchUpOutside, false}}) {
        stars->onSelect(nullptr, p.event);
        EXPECT_EQ(stars->getTips()->isVisible(), p.shown) << p.event;
    }
}

}  // namespace
