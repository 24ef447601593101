// The hero skills scene: one at a time, the locked support tab, the four and two skills taken into battle,
// the hero level an upgrade needs, its coins and its game event, and the panel of a locked, passive or fully
// raised skill.
#include "skill/KivSkillLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEventCenter.h"
#include "GameTutorial/TutorailManager.h"
#include "HeroDataCenter.h"
#include "base/Director.h"
#include "controls/ControlButton.h"
#include "game/GameTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "kiv/KivLackCoinLayer.h"
#include "scene/Scene.h"
#include "skill/SkillInfo.h"
#include "sprite/Sprite.h"

namespace {

using pettest::childOf;

constexpr unsigned kBladeRush = 1001;  // attack cell 0, unlock level 1, 100/400/900/1600/2500 coins a level
constexpr unsigned kVigour = 8001;     // attack cell 9, passive, unlock level 1
constexpr unsigned kStarfall = 9003;   // attack cell 5, unlock level 16

// Opens the skills scene on top of the running one and works it through its button handlers. Only
// one such scene may exist, so every openOn has to be matched by a close before the next.
class KivSkillLayerTest : public pettest::PetScreenFixture {
protected:
    // The receivers are static and outlive a test. One test installs a lambda that refers to a
    // local vector, already destroyed when this runs, so they are reset first, before the base
    // teardown can cause any event.
    void TearDown() override {
        GameEventCenter::resetReceivers();
        pettest::PetScreenFixture::TearDown();
    }

    // KivSkillLayer::scene gives null while another skills scene exists; that is recorded as a
    // failure and passed on, so callers have to check the result. The two frames let the pushed
    // scene become the running one before its layer is used.
    KivSkillLayer* openOn(int tab) {
        ox::Scene* scene = KivSkillLayer::scene(tab);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        ox::Director::getInstance()->pushScene(scene);
        frames(2);
        return childOf<KivSkillLayer>(scene);
    }
    // Pops whatever scene is on top and ignores its argument, so the skills scene must be the
    // topmost one. After the two frames the layer is gone and its pointer must not be used again.
    void close(KivSkillLayer*) {
        ox::Director::getInstance()->popScene();
        frames(2);
    }
    static HeroDataCenter* hero() { return HeroDataCenter::getInstance(); }
    // The handlers are given the cell's own button, as a tap would give it, and each tab has its
    // own handler. A missing cell fails the test but leaves only this helper; the caller runs on.
    static void select(KivSkillLayer* screen, int index) {
        const KivSkillLayer::SkillCell* cell = screen->getCell(screen->getTab(), index);
        ASSERT_NE(cell, nullptr);
        if (screen->getTab() == KivSkillLayer::kAttackTab)
            screen->onSelect(cell->button, ox::ControlEvent::TouchUpInside);
        else
            screen->onAssistSelect(cell->button, ox::ControlEvent::TouchUpInside);
    }
    static bool visible(const KivSkillLayer* screen, const char* name) { return shown(named(screen, name)); }
};

TEST_F(KivSkillLayerTest, OnlyOneSceneAtATime) {
    KivSkillLayer* screen = openOn(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(KivSkillLayer::exists());
    EXPECT_EQ(KivSkillLayer::scene(), nullptr);
    close(screen);
    EXPECT_FALSE(KivSkillLayer::exists());
    // Opening a second scene after the close shows that the single-scene guard is released, not
    // merely reported as free.
    KivSkillLayer* again = openOn(1);
    ASSERT_NE(again, nullptr);
    close(again);
}

TEST_F(KivSkillLayerTest, TheLockedSupportTabIsNotSwitchedToButOpensWhenAskedFor) {
    hero()->setSkillTabLock(true);
    KivSkillLayer* screen = openOn(0);
    ASSERT_NE(screen, nullptr);
    // A cell other than the first is selected beforehand, so that a refused switch which reset the
    // selection would be noticed.
    select(screen, 3);
    screen->onTabSelected(KivSkillLayer::kAuxiliaryTab);
    EXPECT_EQ(screen->getTab(), KivSkillLayer::kAttackTab);
    EXPECT_EQ(screen->getSelected(), 3);  // the attack tab is only refreshed
    EXPECT_TRUE(visible(screen, "node_attack"));
    EXPECT_FALSE(visible(screen, "node_assist"));
    EXPECT_TRUE(visible(screen, "tab_lock_node"));
    close(screen);

    // The lock is still on here. It stops a tap on the tab, but not a scene that is asked to start
    // on the support tab.
    KivSkillLayer* onSupport = openOn(1);
    ASSERT_NE(onSupport, nullptr);
    EXPECT_EQ(onSupport->getTab(), KivSkillLayer::kAuxiliaryTab);
    EXPECT_TRUE(visible(onSupport, "node_assist"));
    EXPECT_EQ(label(onSupport, "name"), "Capture");
    hero()->setSkillTabLock(false);
    // Now that the lock is lifted, leaving the tab and coming back goes through the very switch
    // that was refused above, and the lock mark disappears.
    onSupport->onTabSelected(KivSkillLayer::kAttackTab);
    onSupport->onTabSelected(KivSkillLayer::kAuxiliaryTab);
    EXPECT_EQ(onSupport->getTab(), KivSkillLayer::kAuxiliaryTab);
    EXPECT_FALSE(visible(onSupport, "tab_lock_node"));
    close(onSupport);
}

TEST_F(KivSkillLayerTest, FourAttackAndTwoSupportSkillsGoIntoBattle) {
    // The loop below works through attack cells 0 to 4 and support cells 0 to 2, so the hero needs
    // a level at which they are open.
    heroAt(30);
    hero()->setSkillTabLock(false);
    const struct Case {
        int tab;
        int allowed;
        const char* refusal;
    } cases[] = {
        {KivSkillLayer::kAttackTab, HeroDataCenter::kAttackSlotCount,
         "The hero already takes four attack skills into battle."},
        {KivSkillLayer::kAuxiliaryTab, HeroDataCenter::kAuxiliarySlotCount,
         "The hero already takes two support skills into battle."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        KivSkillLayer* screen = openOn(c.tab);
        ASSERT_NE(screen, nullptr);
        std::vector<unsigned> before;
        c.tab == 0 ? hero()->getQuipAttackSkills(before) : hero()->getQuipAuxiliarySkills(before);
        // Walks over the copied ids, because each call changes the equipped set itself. Starting
        // from empty slots makes the number of accepted skills exact.
        for (unsigned id : before)
            c.tab == 0 ? hero()->unequipAttackSkill(id) : hero()->unequipAuxiliarySkill(id);
        // Runs one time more than there are slots: with four attack slots, cells 0 to 3 are
        // accepted and cell 4 brings the refusal.
        for (int i = 0; i <= c.allowed; ++i) {
            select(screen, i);
            // Despite its name, this handler takes the selected skill into battle, and btn_unequip
            // is the button shown while a skill is not equipped. onEquiped below is the one that
            // takes it off.
            screen->onUnequip(nullptr, ox::ControlEvent::TouchUpInside);
        }
        std::vector<unsigned> equipped;
        c.tab == 0 ? hero()->getQuipAttackSkills(equipped) : hero()->getQuipAuxiliarySkills(equipped);
        EXPECT_EQ(static_cast<int>(equipped.size()), c.allowed);
        EXPECT_EQ(tipsText(screen->getTipsCtrl()), c.refusal);
        EXPECT_EQ(label(screen, "ttf_pickup"), " " + std::to_string(c.allowed) + " / " + std::to_string(c.allowed));

        // An equipped skill shows its mark and the take-off button, which takes it off.
        select(screen, 0);
        EXPECT_TRUE(shown(screen->getCell(c.tab, 0)->equipped));
        EXPECT_TRUE(visible(screen, "btn_equiped"));
        EXPECT_FALSE(visible(screen, "btn_unequip"));
        screen->onEquiped(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_FALSE(hero()->hasEquipedSkill(screen->getCell(c.tab, 0)->skillId));
        EXPECT_FALSE(shown(screen->getCell(c.tab, 0)->equipped));
        EXPECT_TRUE(visible(screen, "btn_unequip"));
        // Closed inside the loop, since the next case could not open its scene while this one
        // exists.
        close(screen);
    }
}

TEST_F(KivSkillLayerTest, AnUpgradeNeedsSixHeroLevelsASkillLevelThenCoinsAndTellsTheGame) {
    std::vector<std::string> told;
    GameEventCenter::Receivers receivers;
    receivers.story = [&](GameEventType type, int param, int count) {
        told.push_back(std::to_string(type) + " " + std::to_string(param) + " " + std::to_string(count));
    };
    GameEventCenter::setReceivers(receivers);
    heroAt(12);
    // Blade Rush unlocks at hero level 1 and asks for six more per skill level: leaving level 2
    // needs 1 + 6 x 2 = 13, one above the hero's 12.
    hero()->getSkillInfo(kBladeRush)->setLevel(2);
    setCoins(5000);
    KivSkillLayer* screen = openOn(0);
    ASSERT_NE(screen, nullptr);
    // The price is that of the level to be reached: 900 for level 3, the third in the row of
    // 100/400/900.
    EXPECT_EQ(label(screen, "ttf_consume"), "900");
    // With 5000 coins the price is covered, so the hero's level is what stops this. A refusal must
    // leave the level, the coins and the receivers untouched.
    screen->onUpgrade(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(tipsText(screen->getTipsCtrl()), "The hero must reach level 13 first.");
    EXPECT_EQ(hero()->getSkillInfo(kBladeRush)->getLevel(), 2);
    EXPECT_EQ(box->getCoin(), 5000);
    EXPECT_TRUE(told.empty());

    // The scene stays open while the hero's level changes, so the requirement has to be read again
    // at each tap.
    heroAt(13);
    screen->onUpgrade(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(hero()->getSkillInfo(kBladeRush)->getLevel(), 3);
    EXPECT_EQ(box->getCoin(), 4100);
    // The event carries its type, the skill id and a third number equal to the level just reached.
    // It is sent once, and only for the upgrade that succeeded.
    EXPECT_EQ(told, std::vector<std::string>{"17 1001 3"});
    EXPECT_EQ(label(screen, "level"), "lv3");
    EXPECT_EQ(text(screen->getCell(0, 0)->level), "lv3");
    EXPECT_EQ(label(screen, "ttf_consume"), "1600");
    close(screen);
}

TEST_F(KivSkillLayerTest, ShortOfCoinsTheShortageIsOfferedAndItsCoinsFinishTheUpgrade) {
    // Leaving level 1 needs hero level 7, so at 20 the coins are the only obstacle: 50 against a
    // price of 400.
    heroAt(20);
    setCoins(50);
    KivSkillLayer* screen = openOn(0);
    ASSERT_NE(screen, nullptr);
    screen->onUpgrade(nullptr, ox::ControlEvent::TouchUpInside);
    auto* shortage = childOf<KivLackCoinLayer>(screen);
    ASSERT_NE(shortage, nullptr);
    // The custom data tells the screen which action to resume once the popup has done its work;
    // the upgrade itself has not happened yet.
    EXPECT_EQ(shortage->getCustomData(), KivSkillLayer::kLackCoinUpgrade);
    EXPECT_EQ(hero()->getSkillInfo(kBladeRush)->getLevel(), 1);

    setCoins(400);  // as the coins bought through the popup
    // A popup with another tag must not set off the upgrade, even though the 400 coins are there
    // by now. With the right tag restored the same call goes through and spends all of them.
    shortage->setCustomData(1);
    screen->onKivLackCoinLayerUse(shortage);
    EXPECT_EQ(hero()->getSkillInfo(kBladeRush)->getLevel(), 1);
    shortage->setCustomData(KivSkillLayer::kLackCoinUpgrade);
    screen->onKivLackCoinLayerUse(shortage);
    EXPECT_EQ(hero()->getSkillInfo(kBladeRush)->getLevel(), 2);
    EXPECT_EQ(box->getCoin(), 0);
    close(screen);
}

TEST_F(KivSkillLayerTest, LockedPassiveAndFullyRaisedSkillsShowTheirPanels) {
    // Level 10 lies between the unlock levels of the skills looked at: 1 for Blade Rush and
    // Vigour, 16 for Starfall.
    heroAt(10);
    KivSkillLayer* screen = openOn(0);
    ASSERT_NE(screen, nullptr);

    // Blade Rush is open: its own icon, no grey one, no lock.
    const KivSkillLayer::SkillCell* bladeCell = screen->getCell(0, 0);
    EXPECT_TRUE(shown(bladeCell->icon));
    EXPECT_FALSE(shown(bladeCell->grayIcon));
    EXPECT_FALSE(shown(bladeCell->lock));

    // Starfall unlocks at hero level 16.
    select(screen, 5);
    const KivSkillLayer::SkillCell* starfall = screen->getCell(0, 5);
    EXPECT_EQ(starfall->skillId, kStarfall);
    EXPECT_TRUE(shown(starfall->lock));
    EXPECT_TRUE(shown(starfall->grayIcon));
    EXPECT_FALSE(shown(starfall->icon));
    EXPECT_TRUE(visible(screen, "lock_node"));
    EXPECT_EQ(label(screen, "ttf_unlock"), " 16");
    EXPECT_FALSE(visible(screen, "equiped_node"));
    EXPECT_FALSE(visible(screen, "current_upgrade_btn"));

    // Vigour is passive: never taken into battle, and marked as always at work.
    select(screen, 9);
    EXPECT_EQ(screen->getCell(0, 9)->skillId, kVigour);
    EXPECT_FALSE(visible(screen, "equiped_node"));
    EXPECT_TRUE(visible(screen, "passive_skill"));
    EXPECT_FALSE(visible(screen, "lock_node"));
    // Being passive only rules out the battle slots; the skill can still be upgraded like the
    // others.
    EXPECT_TRUE(visible(screen, "current_upgrade_btn"));
    close(screen);

    // At level 10 a skill is fully raised whatever its table allows.
    gametest::makeDbRows(writablePath("data.db"),
                         "UPDATE skill_config SET max_level = '12.0' WHERE skill_id = 1001;"
                         "INSERT INTO skill_level_ VALUES"
                         " (1001, 10, 9000, 3, 300, 30, 2, 20, 0, 'Next level: value 324.', 'Level 10: value 300.',"
                         " 'blade_rush', 'blade_rush_hero', 330),"
                         " (1001, 11, 9900, 3, 324, 30, 2, 20, 0, 'Highest level.', 'Level 11: value 324.',"
                         " 'blade_rush', 'blade_rush_hero', 360);");
    // The rows have just changed underneath SkillDb, so its caches are dropped before the skill is
    // set up again from the new ones.
    SkillDb::clearCaches();
    heroAt(60);
    SkillInfo* blade = hero()->getSkillInfo(kBladeRush);
    // The hero's existing skill object is initialized anew, so that it takes over the raised
    // maximum of 12 before its level is set to 10.
    blade->initialize(kBladeRush, false);
    blade->setLevel(10);
    // Makes sure that level 10 was really accepted; otherwise the panel checks below would look at
    // some other level.
    ASSERT_EQ(blade->getLevel(), 10);
    screen = openOn(0);
    ASSERT_NE(screen, nullptr);
    // The table would allow levels 11 and 12, but the screen stops at 10: it shows the maximum
    // mark and hides the button, the cost and the upgrade value.
    EXPECT_TRUE(visible(screen, "lv_max"));
    EXPECT_FALSE(visible(screen, "current_upgrade_btn"));
    EXPECT_FALSE(visible(screen, "node_consume"));
    EXPECT_FALSE(visible(screen, "attack_value"));
    EXPECT_EQ(label(screen, "desc"), "Level 10: value 300.");
    close(screen);
}

TEST_F(KivSkillLayerTest, TheStoryStartsItsSkillTutorialsHere) {
    // The step of the first skill tutorial, which the demo story does not have.
    gametest::makeDbRows(writablePath("data.db"),
                         "INSERT INTO story VALUES (4010203, -1, 2, -1, 'Skills', 'Skills', 'Skills', '', 0, '0',"
                         " '0', '0', 0, 0, '', '', 0, 0, '');");
    // Only the first of these story steps starts the first tutorial; the other two show that
    // opening the scene at a different step leaves it unmarked.
    const struct Case {
        unsigned storyId;
        bool first;
    } cases[] = {{4010203, true}, {4010402, false}, {4010102, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storyId);
        storyAt(c.storyId);
        // Created anew for every case, so that a tutorial marked in one does not count as done in
        // the next. It has to exist before the scene opens.
        TutorailManager* tutorials = TutorailManager::createInstance();
        KivSkillLayer* screen = openOn(0);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(tutorials->hasTutorialed(KivSkillLayer::kFirstTutorial), c.first);
        // The second one waits for the story's cutscene, which no map plays here.
        EXPECT_FALSE(tutorials->hasTutorialed(KivSkillLayer::kSecondTutorial));
        // The scene goes before the managers it was opened with. Deleting the story manager as
        // well lets the next case set its step from a fresh start.
        close(screen);
        TutorailManager::deleteInstance();
        StoryManager::deleteInstance();
    }
}

}  // namespace
