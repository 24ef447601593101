// The hero profile: what it shows of the hero, the level-up purchase up to level 60, the added attributes
// shown only above 0, the locked skill button, the fame tiers while the title is held, and the scenes it
// opens.
#include "hero/KivPlayerScene.h"

#include <gtest/gtest.h>

#include <string>

#include "HeroDataCenter.h"
#include "base/Director.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "hero/KivEquipmentItem.h"
#include "hero/KivFameLayer.h"
#include "hero/KivPlayerScrollViewItemLayer.h"
#include "hero/KivRoleUpgradeLevelLayer.h"
#include "kiv/KivAttrLabels.h"
#include "scene/Scene.h"
#include "skill/KivSkillLayer.h"

namespace {

using pettest::childOf;

// Opens the profile as a pushed scene over the base fixture's own. The tests set up the hero
// first, because the profile reads him when it opens, then call its handlers directly and look at
// labels, buttons and child popups by name.
class KivPlayerSceneTest : public pettest::PetScreenFixture {
protected:
    KivPlayerScene* openProfile() {
        ox::Scene* scene = KivPlayerScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        ox::Director::getInstance()->pushScene(scene);
        // The pushed scene gets two frames to take over and enter before its profile layer is
        // handed out.
        frames(2);
        return childOf<KivPlayerScene>(scene);
    }
    static HeroDataCenter* hero() { return HeroDataCenter::getInstance(); }
    static bool visible(const ox::Node* screen, const char* name) { return shown(named(screen, name)); }
    // A name that is missing or isn't a button counts as not enabled, so a false result alone
    // doesn't prove that the button exists.
    static bool enabled(const ox::Node* screen, const char* name) {
        const auto* button = dynamic_cast<const ox::ControlButton*>(named(screen, name));
        return button && button->isEnabled();
    }
};

TEST_F(KivPlayerSceneTest, ShowsTheHerosLevelExperiencePowerTitleAndMood) {
    storyAt(4010102);
    heroAt(20);
    BRoleInfo& role = hero()->getRoleInfo();
    // setExp takes the running total, while getExp counts from the start of the current level.
    // Adding 480 to the total therefore shows as 480 within level 20.
    role.setExp(role.getTotalExp() + 480);
    hero()->addHeroFame(60);
    KivPlayerScene* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(label(profile, "level"), "Lv 20");
    // Level and experience are shown in two places each, and both have to agree.
    EXPECT_EQ(label(profile, "info_level"), "Lv 20");
    const std::string exp = std::to_string(role.getExp()) + " / " + std::to_string(role.getNextLevelExp());
    EXPECT_EQ(label(profile, "exp"), exp);
    EXPECT_EQ(label(profile, "player_exp"), exp);
    EXPECT_EQ(role.getExp(), 480);
    EXPECT_EQ(label(profile, "daohang"), std::to_string(hero()->getPower()));
    // The expected title is looked up from the hero's fame, not written out, so the test doesn't
    // depend on the table's wording.
    FameDbInfo title;
    hero()->getFameItemDbInfo(title);
    EXPECT_EQ(label(profile, "call_name"), title.fameName);
    EXPECT_EQ(label(profile, "feeling"), StoryManager::getInstance()->getCurrentFeeling());
    EXPECT_EQ(label(profile, "ttf_skill"), "+0");
    EXPECT_EQ(label(profile, "ttf_jewel"), "+" + std::to_string(hero()->getJewelPower()));
    // The six slot cells show the hero's equipment, every hint kind, with their levels.
    for (int slot = 0; slot < KivPlayerScene::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        const KivEquipmentItem* cell = profile->getSlotCell(slot);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getSlot(), slot);
        EXPECT_EQ(cell->getHintKind(), KivEquipmentItem::kHintAll);
    }
}

TEST_F(KivPlayerSceneTest, TheLevelUpPurchaseIsOfferedBelowLevelSixtyOnly) {
    const struct Case {
        int level;
        bool offered;
    } cases[] = {{1, true}, {59, true}, {60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        heroAt(c.level);
        KivPlayerScene* profile = openProfile();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(visible(profile, "upgrade_level_btn"), c.offered);
        // The handler is called at level 60 too, where the button is hidden: it has to refuse by
        // itself and open no popup.
        profile->onUpgradeLevel(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(childOf<KivRoleUpgradeLevelLayer>(profile) != nullptr, c.offered);
        // The profile is closed after each case, so the next one opens a new profile for its own
        // level.
        ox::Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(KivPlayerSceneTest, APurchaseRefreshesTheProfile) {
    heroAt(5);
    // Enough diamonds for the purchase, so that confirming it raises the level from 5 to 6.
    setDiamonds(100);
    KivPlayerScene* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    profile->onUpgradeLevel(nullptr, ox::ControlEvent::TouchUpInside);
    auto* popup = childOf<KivRoleUpgradeLevelLayer>(profile);
    ASSERT_NE(popup, nullptr);
    popup->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    // The test doesn't refresh or reopen the profile, so the new level has to come from the
    // purchase itself.
    EXPECT_EQ(label(profile, "level"), "Lv 6");
}

TEST_F(KivPlayerSceneTest, AddedAttributesShowOnlyAboveZero) {
    heroAt(12);
    KivPlayerScene* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    KivPlayerScrollViewItemLayer* page = profile->getAttrPanel();
    ASSERT_NE(page, nullptr);
    // The hero's own values and the added ones are kept apart: the first go into the main labels,
    // the second into a bonus label beside each.
    const RoleBattleAttrInfo own = hero()->getSelfBattleAttrInfo();
    const RoleBattleAttrInfo added = hero()->getAddBattleAttrInfo();
    int shownBonuses = 0;
    for (size_t i = 0; i < kiv::kAttrLabelCount; ++i) {
        SCOPED_TRACE(kiv::kAttrLabelNames[i]);
        EXPECT_EQ(label(page, kiv::kAttrLabelNames[i]), std::to_string(kiv::attrLabelValue(own, i)));
        const int bonus = kiv::attrLabelValue(added, i);
        const ox::Node* bonusLabel = named(page, kiv::kAttrLabelNames1[i]);
        ASSERT_NE(bonusLabel, nullptr);
        // A bonus of 0 hides its label, whereas an own value of 0 is still written. A bonus of 7
        // reads "+ 7".
        EXPECT_EQ(bonusLabel->isVisible(), bonus > 0);
        if (bonus > 0) {
            EXPECT_EQ(text(bonusLabel), "+ " + std::to_string(bonus));
            ++shownBonuses;
        }
    }
    EXPECT_GT(shownBonuses, 0);  // the starting equipment adds something
    // Together with the line above this makes sure that both sides were met: at least one bonus
    // shown and at least one hidden.
    EXPECT_LT(shownBonuses, static_cast<int>(kiv::kAttrLabelCount));
    EXPECT_EQ(label(page, "endurance"), std::to_string(static_cast<int>(hero()->getBaseAttrInfo().stamina)));

    // The page stands a quarter of its width plus the view's own world x into the view, scrolled to its top.
    ox::ScrollView* view = profile->getScrollView();
    ASSERT_NE(view, nullptr);
    const ox::Node* content = page->getContent();
    ASSERT_NE(content, nullptr);
    // The view's position is in its parent's coordinates, so the parent converts it. With a
    // content width of 800 and a world x of 100 the page would stand at 300.
    const float worldX = view->getParent()->convertToWorldSpace(view->getPosition()).x;
    EXPECT_FLOAT_EQ(page->getPosition().x, 0.25f * content->getContentSize().width + worldX);
    EXPECT_FLOAT_EQ(view->getContentSize().height, content->getContentSize().height);
    // The minimum offset is the one that shows the top of the content.
    EXPECT_EQ(view->getContentOffset(), view->minContainerOffset());
}

TEST_F(KivPlayerSceneTest, TheTabsSwitchBetweenTheHeroAndTheAttributes) {
    KivPlayerScene* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(visible(profile, "node_info"));
    EXPECT_FALSE(visible(profile, "node_attr"));
    profile->onTabSelected(KivPlayerScene::kAttrTab);
    EXPECT_FALSE(visible(profile, "node_info"));
    EXPECT_TRUE(visible(profile, "node_attr"));
    profile->onTabSelected(KivPlayerScene::kInfoTab);
    EXPECT_TRUE(visible(profile, "node_info"));
}

TEST_F(KivPlayerSceneTest, TheLockedSkillButtonStaysDisabledAfterReturning) {
    hero()->setSkillBtnLock(true);
    KivPlayerScene* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(visible(profile, "skill_lock_node"));
    EXPECT_FALSE(enabled(profile, "btn_skill"));
    // Leaving and entering by hand stands for a visit to another scene. Entering enables the
    // buttons again, and it has to leave out the skill button while that is locked.
    profile->onExit();
    profile->onEnter();
    EXPECT_FALSE(enabled(profile, "btn_skill"));
    EXPECT_TRUE(enabled(profile, "btn_jewel"));

    // The lock is read on entering, so the change is followed by another exit and enter.
    hero()->setSkillBtnLock(false);
    profile->onExit();
    profile->onEnter();
    EXPECT_FALSE(visible(profile, "skill_lock_node"));
    EXPECT_TRUE(enabled(profile, "btn_skill"));
}

TEST_F(KivPlayerSceneTest, HoldingTheTitleShowsTheFameTiersWhereverTheFingerLifts) {
    KivPlayerScene* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    KivFameLayer* fame = profile->getFameLayer();
    ASSERT_NE(fame, nullptr);
    EXPECT_FALSE(fame->isVisible());
    // The lift outside matters as much as the one inside: if it were ignored, the tiers would stay
    // on screen after the finger slid off the title.
    for (unsigned lift : {ox::ControlEvent::TouchUpInside, ox::ControlEvent::TouchUpOutside}) {
        profile->onName(nullptr, ox::ControlEvent::TouchDown);
        EXPECT_TRUE(fame->isVisible());
        profile->onName(nullptr, lift);
        EXPECT_FALSE(fame->isVisible());
    }
}

TEST_F(KivPlayerSceneTest, OpensTheEquipmentAndTheSkills) {
    // With the lock on, the skill button would be disabled from the start and its last check would
    // prove nothing.
    hero()->setSkillBtnLock(false);
    KivPlayerScene* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    // Clears older lines, so that the log checks below find what this test opened.
    ox::EventLog::clear();

    // The jewel button opens slot 0 on the jewels, a slot's cell its attributes; coming back brings the buttons
    // back.
    profile->onJewel(nullptr, ox::ControlEvent::TouchUpInside);
    frames(1);
    EXPECT_TRUE(logged("hero", "equipment scene on slot 0 tab 0"));
    // The pressed button stays disabled while the other scene is up. Popping that scene enters the
    // profile again, which enables it.
    EXPECT_FALSE(enabled(profile, "btn_jewel"));
    ox::Director::getInstance()->popScene();
    frames(2);
    EXPECT_TRUE(enabled(profile, "btn_jewel"));
    profile->onKivEquipmentItemSelect(profile->getSlotCell(2));
    frames(1);
    EXPECT_TRUE(logged("hero", "equipment scene on slot 2 tab 3"));
    // The cell is fetched again from the profile, not kept from before the scene change.
    ASSERT_NE(profile->getSlotCell(2), nullptr);
    EXPECT_FALSE(profile->getSlotCell(2)->getButton()->isEnabled());
    ox::Director::getInstance()->popScene();
    frames(2);
    EXPECT_TRUE(profile->getSlotCell(2)->getButton()->isEnabled());

    profile->onSkill(nullptr, ox::ControlEvent::TouchUpInside);
    frames(1);
    // The skills scene is left open as the last step; its button stays disabled like the others
    // did.
    EXPECT_TRUE(KivSkillLayer::exists());
    EXPECT_FALSE(enabled(profile, "btn_skill"));
    EXPECT_TRUE(logged("hero", "hero skills scene on tab 0"));
}

TEST_F(KivPlayerSceneTest, BackAsksForASave) {
    KivPlayerScene* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    // An earlier request is cleared first, so the one found afterwards comes from going back.
    clearSaveRequest();
    profile->onBack(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(saveRequested());
}

}  // namespace
