/*
 * Checks the skill bar of a battle on a stopped demo fight, so that only the tests move things
 * along. A test gives a fighter its skills, makes it the attacker through turnOf and calls the
 * bar's handlers directly. What the bar did is read back from the battle's data center (the
 * selected skill), the cells' nodes, the monsters' target flags and the event log. The order
 * matters: skills are learned or equipped before turnOf, because the cells are checked straight
 * after its refresh.
 */
#include "battle/KivBattleSkillSelectionLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "HeroDataCenter.h"
#include "PetManager.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightingMonster.h"
#include "controls/ControlButton.h"
#include "game/battle/BattleScreenTestSupport.h"
#include "skill/KivSkillCommentCtrl.h"
#include "skill/SkillInfo.h"

namespace {

constexpr unsigned kBladeRush = 1001;  // one enemy, melee, 3 blue
constexpr unsigned kFlameTongue = 12001;  // one enemy, ranged, 2 blue
constexpr unsigned kPilfer = 6005;      // a steal, melee
constexpr unsigned kCapture = 6007;     // the catch, 1 yellow
constexpr unsigned kThickHide = 11003;  // passive

class KivBattleSkillSelectionLayerTest : public battletest::BattleScreenFixture {
protected:
    // The demo battle after its banner, its machine stopped, with the bar of the battle.
    void SetUp() override {
        BattleScreenFixture::SetUp();
        fight = stoppedBattle();
        // A fatal failure in SetUp keeps the test body from running, so the bodies use fight,
        // center and bar without checking them again.
        ASSERT_NE(fight, nullptr);
        center = fight->getDataCenter();
        bar = KivBattleSkillSelectionLayer::getInstance();
        ASSERT_NE(bar, nullptr);
        // A slot that holds no FightingMonster becomes null here, which is why loops over monsters
        // test each entry first.
        for (int i = 0; i < 6; ++i)
            monsters[i] = dynamic_cast<FightingMonster*>(fight->getMonster(i));
    }

    // A fighter of the player's side taking its turn with the bar.
    battletest::StubFighter* attacker(bool front) {
        // The stub becomes a child of the battle field, and the tests never delete it. The front
        // flag decides which monsters its melee skills reach.
        auto* stub = battletest::StubFighter::create(FIGHT_ROLE_TYPE_PET);
        stub->setPosFront(front);
        fight->getBattleFieldNode()->addChild(stub);
        center->setAttacker(stub);
        return stub;
    }
    // Resets the choice to the normal attack before the refresh. The tests rely on that start: a
    // press that is refused leaves kNormalAttackId in place, and one that is taken replaces it.
    void turnOf(FightingRole* fighter) {
        center->setAttacker(fighter);
        center->setSelectedSkillId(SkillConfigDbInfo::kNormalAttackId);
        bar->updateUI();
    }
    // Calls the handler without a touch, so neither visibility nor the button's own state can
    // filter the event. A refusal seen in a test therefore comes from onSelect itself.
    void press(KivBattleSkillSelectionLayer::Cell& cell, unsigned event = ox::ControlEvent::TouchUpInside) {
        bar->onSelect(cell.button, event);
    }
    // Joins the flagged slot numbers in ascending order: flags on slots 0, 1 and 3 give "013", and
    // no flags give an empty string.
    std::string flagged() const {
        std::string out;
        for (int i = 0; i < 6; ++i)
            if (monsters[i] && monsters[i]->isTargetFlagShown())
                out += std::to_string(i);
        return out;
    }

    KivBattleScene* fight = nullptr;
    BattlePhaseDataCenter* center = nullptr;
    KivBattleSkillSelectionLayer* bar = nullptr;
    FightingMonster* monsters[6] = {};
};

TEST_F(KivBattleSkillSelectionLayerTest, ThePipsShowTheYellowPointsThenTheBlueOnes) {
    struct Case {
        // lit is the sum of the other two. With 3 yellow and 6 blue, pips 0 to 2 are yellow, 3 to
        // 8 are blue, and from 9 on there is no image.
        int yellow, blue, lit;
    };
    for (const Case c : {Case{4, 12, 16}, Case{3, 6, 9}, Case{0, 1, 1}, Case{0, 0, 0}}) {
        for (int i = 0; i < KivBattleSkillSelectionLayer::kPipCount; ++i) {
            const char* image = KivBattleSkillSelectionLayer::pipImage(i, c.yellow, c.blue);
            if (i < c.yellow)
                EXPECT_STREQ(image, KivBattleSkillSelectionLayer::kYellowPip) << i;
            else if (i < c.lit)
                EXPECT_STREQ(image, KivBattleSkillSelectionLayer::kBluePip) << i;
            else
                EXPECT_EQ(image, nullptr) << i;
        }
    }
}

TEST_F(KivBattleSkillSelectionLayerTest, CellsShowCostLevelAndCooldownAndOnlyAReadyActiveSkillIsTaken) {
    battletest::StubFighter* pet = attacker(true);
    // Cells fill in the order of learning, so Blade Rush lands in cell 0 and Flame Tongue in cell
    // 1.
    pet->learn(kBladeRush);
    pet->learn(kFlameTongue);
    center->decBluePoint(4);  // 2 blue left: Blade Rush (3) waits, Flame Tongue (2) can be paid
    turnOf(pet);
    KivBattleSkillSelectionLayer::Cell& rush = bar->getCell(0);
    KivBattleSkillSelectionLayer::Cell& lance = bar->getCell(1);
    EXPECT_EQ(rush.skillId, kBladeRush);
    EXPECT_EQ(lance.skillId, kFlameTongue);
    EXPECT_EQ(bar->getCell(2).skillId, 0u);
    EXPECT_FALSE(bar->getCell(2).node->isVisible());
    EXPECT_FALSE(bar->getCell(5).node->isVisible()) << "no auxiliary skills but the hero's";
    // Blade Rush costs 3 of which 2 can be paid.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rush.cost[i]->isVisible(), i < 3) << i;
        EXPECT_EQ(rush.payable[i]->isVisible(), i < 2) << i;
    }
    // In cooldown: lowered at once; the other slides back in 0.3 s.
    EXPECT_FLOAT_EQ(rush.node->getPositionY(), rush.position.y - KivBattleSkillSelectionLayer::kCellShift);
    // Twenty frames are a third of a second at 60 a second, just longer than the slide.
    frames(20);
    EXPECT_EQ(lance.node->getPosition(), lance.position);

    press(rush);
    EXPECT_EQ(center->getSelectedSkillId(), SkillConfigDbInfo::kNormalAttackId) << "in cooldown";
    press(lance);
    EXPECT_EQ(center->getSelectedSkillId(), kFlameTongue);
    EXPECT_EQ(bar->getSelectedCell(), 1);
    EXPECT_TRUE(lance.selected->isVisible());
    EXPECT_FALSE(rush.selected->isVisible());
    EXPECT_TRUE(fight->getChildByName("common_attack_btn")->isVisible());
    EXPECT_EQ(flagged(), "013") << "a ranged skill reaches every living monster";

    // A passive skill shows its passive look and is never taken.
    SkillInfo hide;
    hide.initialize(kThickHide, false);
    // Put straight into the cell that the two learned skills left empty, so the pet needn't learn
    // it.
    bar->setSkill(bar->getCell(2), &hide, false);
    EXPECT_TRUE(bar->getCell(2).passive->isVisible());
    EXPECT_FALSE(bar->getCell(2).active->isVisible());
    // Flame Tongue is still selected from the earlier press, so an unchanged id shows that the
    // passive skill was refused.
    press(bar->getCell(2));
    EXPECT_EQ(center->getSelectedSkillId(), kFlameTongue);

    // Going back to the normal attack also clears the cell's mark. It has to come before the bar
    // is hidden, or the last press on Flame Tongue would leave the same id whether it was taken or
    // not.
    bar->onCommonAttack(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(center->getSelectedSkillId(), SkillConfigDbInfo::kNormalAttackId);
    EXPECT_FALSE(lance.selected->isVisible());

    bar->hideSkills();
    EXPECT_FALSE(bar->isEnabled());
    // Hiding lowers the cell by the same kCellShift that a skill in cooldown gets, but as a slide,
    // so the position is read only after it has ended.
    frames(20);
    EXPECT_FLOAT_EQ(lance.node->getPositionY(), lance.position.y - KivBattleSkillSelectionLayer::kCellShift);
    press(lance);
    EXPECT_EQ(center->getSelectedSkillId(), SkillConfigDbInfo::kNormalAttackId) << "a hidden bar takes nothing";
}

// Touching down opens the description without choosing, and lifting outside the cell closes it,
// still without choosing.
TEST_F(KivBattleSkillSelectionLayerTest, AHeldCellShowsItsDescriptionAndHoldEndsTheChoiceOnTheAttacker) {
    battletest::StubFighter* pet = attacker(true);
    pet->learn(kFlameTongue);
    turnOf(pet);
    press(bar->getCell(0), ox::ControlEvent::TouchDown);
    ASSERT_NE(bar->getComment(), nullptr);
    EXPECT_TRUE(bar->getComment()->isVisible());
    EXPECT_EQ(bar->getComment()->getSkillId(), kFlameTongue);
    EXPECT_EQ(center->getSelectedSkillId(), SkillConfigDbInfo::kNormalAttackId) << "only the lift chooses";
    press(bar->getCell(0), ox::ControlEvent::TouchUpOutside);
    EXPECT_FALSE(bar->getComment()->isVisible());

    // Hold needs no target from the player: the handler selects its own skill id and stores the
    // attacker as the ally.
    bar->onHold(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(center->getSelectedSkillId(), SkillConfigDbInfo::kHoldId);
    EXPECT_EQ(center->getTargetSelectionInfo().ally, pet);
}

TEST_F(KivBattleSkillSelectionLayerTest, MeleeAndStealFlagsFollowThePositionAndWhatIsLeftToSteal) {
    // In the back row, so its melee skills reach slots 0 and 1 but not the living monster in slot
    // 3.
    battletest::StubFighter* behind = attacker(false);
    behind->learn(kPilfer);
    behind->learn(kBladeRush);
    turnOf(behind);
    press(bar->getCell(1));
    ASSERT_EQ(center->getSelectedSkillId(), kBladeRush);
    EXPECT_EQ(flagged(), "01") << "a melee skill of the back row reaches the front row only";
    press(bar->getCell(0));
    ASSERT_EQ(center->getSelectedSkillId(), kPilfer);
    EXPECT_EQ(flagged(), "01");
    // A monster stays a target for stealing while it has either coins or an item left. Slot 0
    // keeps its flag after the first setter and loses it only after the second. The flags are
    // worked out again by showTargetFlags, hence a call after each change.
    monsters[0]->setCoinStealed(true);
    bar->showTargetFlags();
    EXPECT_EQ(flagged(), "01") << "its item is still there";
    monsters[0]->setItemStealed(true);
    bar->showTargetFlags();
    EXPECT_EQ(flagged(), "1");
}

// Takes the conditions of the catch one by one. Each refusal logs a different tip, so a tip left
// in the log by an earlier press can't satisfy a later check.
TEST_F(KivBattleSkillSelectionLayerTest, TheCatchIsTakenOnlyWithCageRoomAPetToGiveAndACatchableMonster) {
    HeroDataCenter::getInstance()->equipAuxiliarySkill(kCapture);
    // The real hero rather than a stub, since auxiliary skills are shown for the hero alone.
    FightingRole* hero = fight->getPlayer(4);
    ASSERT_NE(hero, nullptr);
    PetManager* pets = PetManager::getInstance();
    turnOf(hero);
    // The auxiliary cells follow the attack cells, so this index is the first of them.
    KivBattleSkillSelectionLayer::Cell& capture = bar->getCell(KivBattleSkillSelectionLayer::kAttackCellCount);
    ASSERT_EQ(capture.skillId, kCapture);
    EXPECT_TRUE(capture.node->isVisible());

    // No card is active: nothing can be caught.
    press(capture);
    EXPECT_TRUE(hasEvent("battle", "skill bar tip PetCardNotActive"));
    EXPECT_EQ(center->getSelectedSkillId(), SkillConfigDbInfo::kNormalAttackId) << "the selection is kept";

    // Mossback's card (the pet of monsters 0 and 3) is active: those two are flagged.
    pets->setPetCardActive(3003);
    press(capture);
    EXPECT_EQ(center->getSelectedSkillId(), kCapture);
    EXPECT_EQ(flagged(), "03");

    // The cages are full.
    bar->onCommonAttack(nullptr, ox::ControlEvent::TouchUpInside);
    // Adds pets up to the number of cages; the card stays active, so the full cages are what stops
    // the next press.
    while (pets->getMypetCount() < pets->getCageCount())
        pets->addPet(3001, false);
    press(capture);
    EXPECT_TRUE(hasEvent("battle", "skill bar tip CageFull"));
    EXPECT_EQ(center->getSelectedSkillId(), SkillConfigDbInfo::kNormalAttackId);
}

TEST_F(KivBattleSkillSelectionLayerTest, WithoutALivingMonsterThatGivesAPetTheCatchSaysSo) {
    HeroDataCenter::getInstance()->equipAuxiliarySkill(kCapture);
    PetManager::getInstance()->setPetCardActive(3003);
    // The monsters die before the turn starts. The card is active here, which leaves the lack of a
    // living target as the reason for the refusal.
    for (FightingMonster* monster : monsters)
        if (monster)
            monster->decHp(99999, false, 0);
    turnOf(fight->getPlayer(4));
    press(bar->getCell(KivBattleSkillSelectionLayer::kAttackCellCount));
    EXPECT_TRUE(hasEvent("battle", "skill bar tip TipsCantPurchase"));
    EXPECT_EQ(center->getSelectedSkillId(), SkillConfigDbInfo::kNormalAttackId);
}

}  // namespace
