/*
 * Checks the popup in which the hero tries to catch a monster: the catch rate, the choice of bait,
 * the throw, the forced catch for diamonds and giving up. The fixture stops the battle and stores
 * attacker, skill and target in the data center; most tests then open the popup by hand from the
 * fixture's skill. The last one lets the battle phase cast the skill and open the popup itself.
 * The outcome shows in several places at once: the bag, the owned pets, the battle's list of
 * caught pets and the target. The target's own changes come frames later, so the frame counts
 * matter.
 */
#include "battle/KivBattleArrestLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "PetManager.h"
#include "battle/BattlePhase.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/BattlePhaseRunSkill.h"
#include "battle/FightingMonster.h"
#include "battle/KivBattleSkillSelectionLayer.h"
#include "controls/ControlButton.h"
#include "game/RandomTestSupport.h"
#include "game/battle/BattleScreenTestSupport.h"
#include "label/LabelTTF.h"
#include "misc/ProgressTimer.h"
#include "skill/Skill.h"

namespace {

constexpr unsigned kCapture = 6007;
constexpr unsigned kMossback = 3003;  // the pet of monster 0: difficulty 45, forced for 40 diamonds
// The popup numbers the baits in this order: plain is 0, savoury 1 and starlit 2.
constexpr unsigned kPlainBait = 40101;    // +30
constexpr unsigned kSavouryBait = 40102;  // +60
constexpr unsigned kStarlitBait = 40103;  // +150

class KivBattleArrestLayerTest : public battletest::BattleScreenFixture {
protected:
    // The demo battle after its banner with its machine stopped, the hero casting Capture at monster 0, whose
    // pet's card is active.
    void SetUp() override {
        BattleScreenFixture::SetUp();
        fight = stoppedBattle();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use fight
        // and target without checking them again.
        ASSERT_NE(fight, nullptr);
        center = fight->getDataCenter();
        HeroDataCenter::getInstance()->equipAuxiliarySkill(kCapture);
        PetManager::getInstance()->setPetCardActive(kMossback);
        hero = fight->getPlayer(4);
        target = dynamic_cast<FightingMonster*>(fight->getMonster(0));
        ASSERT_NE(target, nullptr);
        center->setAttacker(hero);
        center->setSelectedSkillId(kCapture);
        // The same target is stored in the data center for the popup and for a cast through the
        // phase, so both paths aim at monster 0.
        TargetSelectionInfo choice;
        choice.enemy = target;
        center->setTargetSelectionInfo(choice);
        skill = std::make_unique<Skill>(kCapture, 1, true);
        skill->setAttacker(hero);
    }
    void TearDown() override {
        // The skill points at a fighter of the battle, so it is destroyed before the base fixture
        // takes the battle down.
        skill.reset();
        BattleScreenFixture::TearDown();
    }

    // The popup gets a plain pointer to the skill, which the fixture goes on owning. One frame
    // passes before the popup is returned.
    KivBattleArrestLayer* open() {
        KivBattleArrestLayer* popup = KivBattleArrestLayer::layer(skill.get());
        EXPECT_NE(popup, nullptr);
        if (popup)
            fight->addChild(popup, 20);
        frames(1);
        return popup;
    }
    // Sets the count exactly, whatever the bag held before: what is there is removed first, and a
    // count of 0 adds nothing.
    static void hold(unsigned bait, int count) {
        BItemBox* box = BItemBox::getInstance();
        if (box->getItemCount(bait) > 0)
            box->deleteItem(bait, box->getItemCount(bait));
        if (count > 0)
            box->addItem(bait, count, false);
    }
    static int held(unsigned bait) { return BItemBox::getInstance()->getItemCount(bait); }

    // Fight, center, hero and target belong to the battle; only the skill below is owned by the
    // fixture.
    KivBattleScene* fight = nullptr;
    BattlePhaseDataCenter* center = nullptr;
    FightingRole* hero = nullptr;
    FightingMonster* target = nullptr;
    std::unique_ptr<Skill> skill;
};

TEST_F(KivBattleArrestLayerTest, TheRateIsClampedAndTheRingFillsInFourTenthsOfASecond) {
    struct Case {
        int bonus, bait, skill, difficulty, rate;
    };
    // Bonus, bait and skill are added, difficulty is taken off, and the result is held between 1
    // and 100. So 5 + 60 + 10 - 30 = 45, 30 - 45 = -15 becomes 1, and 150 - 45 = 105 becomes 100.
    for (const Case c : {Case{0, 30, 0, 45, 1}, Case{0, 0, 0, 0, 1}, Case{5, 60, 10, 30, 45},
                         Case{0, 150, 0, 45, 100}, Case{0, 100, 0, 0, 100}})
        EXPECT_EQ(KivBattleArrestLayer::catchRate(c.bonus, c.bait, c.skill, c.difficulty), c.rate) << c.bait;
    // For a rate of 50 the ring starts at 30, climbs evenly by 15 in each 0.2 s and stays at 60
    // from 0.4 s on, however late it is asked.
    EXPECT_FLOAT_EQ(KivBattleArrestLayer::ringPercent(50, 0), 30);
    EXPECT_FLOAT_EQ(KivBattleArrestLayer::ringPercent(50, 0.2f), 45);
    EXPECT_FLOAT_EQ(KivBattleArrestLayer::ringPercent(50, 0.4f), 60);
    EXPECT_FLOAT_EQ(KivBattleArrestLayer::ringPercent(50, 3), 60);
}

TEST_F(KivBattleArrestLayerTest, TheBestHeldBaitIsChosenAndChangingCyclesThroughAllThree) {
    hold(kPlainBait, 2);
    hold(kSavouryBait, 1);
    KivBattleArrestLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // The savoury bait wins although more of the plain one is held: the stronger bait counts, not
    // the larger stock.
    EXPECT_EQ(popup->getSelectedBait(), 1);
    EXPECT_EQ(popup->getRate(), 15) << "60 - 45";
    EXPECT_EQ(popup->getPrice(), 40);
    EXPECT_TRUE(popup->getArrestButton()->isEnabled());
    EXPECT_NE(target->getArrestEffect(), nullptr);
    ASSERT_NE(popup->getRing(), nullptr);
    // Long enough for the ring to finish. After that its value no longer depends on the time, so
    // it can be compared with the value at 1 s.
    frames(30);
    EXPECT_FLOAT_EQ(popup->getRing()->getPercentage(), KivBattleArrestLayer::ringPercent(15, 1));

    // The starlit bait is not held: red 0 and no throw.
    popup->onChange(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getSelectedBait(), 2);
    // The rate is worked out for a bait that is not held too: 150 - 45 = 105, cut to 100. Only the
    // arrest button shows that it cannot be thrown.
    EXPECT_EQ(popup->getRate(), 100);
    EXPECT_EQ(popup->getCountLabel()->getString(), "0");
    EXPECT_EQ(popup->getCountLabel()->getColor(), ox::Color3B(255, 0, 0));
    EXPECT_FALSE(popup->getArrestButton()->isEnabled());
    frames(1);
    EXPECT_LT(popup->getRing()->getPercentage(), 40) << "the ring starts again";
    // From the last bait the choice wraps round to the first.
    popup->onChange(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getSelectedBait(), 0);
    EXPECT_EQ(popup->getRate(), 1) << "30 - 45, at least 1";
    EXPECT_EQ(popup->getCountLabel()->getColor(), ox::Color3B(255, 255, 255));

    // Nothing held: the first bait, in red.
    popup->removeFromParent();
    hold(kPlainBait, 0);
    hold(kSavouryBait, 0);
    popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSelectedBait(), 0);
    EXPECT_FALSE(popup->getArrestButton()->isEnabled());
}

TEST_F(KivBattleArrestLayerTest, AThrowSucceedsUpToItsRateAndSpendsTheBaitEitherWay) {
    struct Case {
        int roll;
        bool caught;
    };
    PetManager* pets = PetManager::getInstance();
    // At a rate of 15 a roll of 15 still catches and 16 misses. The miss has to come first,
    // because a catch takes the target off the field and the second throw needs it there.
    for (const Case c : {Case{16, false}, Case{15, true}}) {
        SCOPED_TRACE(c.roll);
        hold(kSavouryBait, 1);
        const int petsBefore = pets->getMypetCount();
        KivBattleArrestLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->getRate(), 15);
        {
            // The scripted roll lives only in this block, so it covers the throw and not the
            // frames that follow.
            randomtest::ScriptedRolls rolls;
            rolls.index(100, c.roll);
            popup->onArrest(nullptr, ox::ControlEvent::TouchUpInside);
        }
        EXPECT_EQ(held(kSavouryBait), 0);
        EXPECT_FALSE(popup->isVisible()) << "hidden the moment the outcome is known";
        EXPECT_EQ(target->getArrestEffect(), nullptr);
        EXPECT_EQ(pets->getMypetCount(), petsBefore + (c.caught ? 1 : 0));
        std::vector<unsigned> caught;
        // Each pass compares the whole list, which works because the miss before the catch adds
        // nothing to it.
        center->getArrestPets(caught);
        EXPECT_EQ(caught.size(), c.caught ? 1u : 0u);
        // The target's animation, then its end: caught it leaves the field, missed it fights on.
        frames(c.caught ? 196 : 214);
        EXPECT_FALSE(target->getHp() == 0) << "not before the animation ends";
        // A catch must take effect between frames 196 and 200 after the throw. For a miss, the
        // same check at frame 218 shows that the target still has HP and is visible.
        frames(4);
        EXPECT_EQ(target->getHp() == 0, c.caught);
        EXPECT_EQ(target->isVisible(), !c.caught);
        // Both branches come to the same total: 196 + 4 + 45 and 214 + 4 + 27 are 245 frames, just
        // over 4 s at 60 frames a second.
        frames(c.caught ? 45 : 27);
        EXPECT_EQ(KivBattleArrestLayer::getInstance(), nullptr) << "removed 4 s after the outcome";
    }
}

TEST_F(KivBattleArrestLayerTest, AForcedCatchTakesTheFullPriceOrOpensTheQuickBuyForIt) {
    hold(kPlainBait, 1);
    setDiamonds(39);
    KivBattleArrestLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    ox::EventLog::clear();
    popup->onForceArrest(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(hasEvent("shop", "diamond quick buy 40 offers")) << "the full price, not the 1 missing";
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), 39);
    EXPECT_EQ(PetManager::getInstance()->getMypetCount(), 0);

    // The refused attempt left the popup open, so the same one is pressed again with exactly the
    // price in hand.
    setDiamonds(40);
    popup->onForceArrest(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), 0);
    EXPECT_EQ(held(kPlainBait), 1) << "no bait is used";
    EXPECT_EQ(PetManager::getInstance()->getMypetCount(), 1);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(KivBattleArrestLayerTest, AMonsterCaughtInThisBattleIsNeverACatchTargetAgain) {
    // The starlit bait brings the rate to 100, so the throw succeeds without a scripted roll. The
    // second bait is there so that a later catch could not fail merely for want of one.
    hold(kStarlitBait, 2);
    KivBattleArrestLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    popup->onArrest(nullptr, ox::ControlEvent::TouchUpInside);
    ASSERT_EQ(PetManager::getInstance()->getMypetCount(), 1);
    // Still on the field with its HP for 3.3 s, but no longer catchable: the skill bar flags the other
    // Mossback only, and a catch cast at it opens no popup.
    EXPECT_FALSE(target->isDead());
    EXPECT_FALSE(target->canBeArrested());
    // Switching to the normal attack first means that finding Capture selected afterwards proves
    // the press on the bar did it.
    center->setSelectedSkillId(SkillConfigDbInfo::kNormalAttackId);
    KivBattleSkillSelectionLayer* bar = KivBattleSkillSelectionLayer::getInstance();
    bar->updateUI();
    // The first cell after the attack cells holds the auxiliary skill, which SetUp made Capture.
    bar->onSelect(bar->getCell(KivBattleSkillSelectionLayer::kAttackCellCount).button,
                  ox::ControlEvent::TouchUpInside);
    ASSERT_EQ(center->getSelectedSkillId(), kCapture);
    EXPECT_FALSE(target->isTargetFlagShown());
    EXPECT_TRUE(fight->getMonster(3)->isTargetFlagShown());

    Skill again(kCapture, 1, true);
    again.setAttacker(hero);
    // The other slots stay empty, so the caught monster is the only defender of this cast.
    BattleFighters defenders{};
    defenders[0] = target;
    again.setDefender(defenders);
    // The limit turns a skill that never ends into a failed check below instead of a test that
    // hangs.
    for (int i = 0; i < 600 && !again.isEnd(); ++i) {
        again.update(1.0f / 60);
        frames(1);
    }
    EXPECT_TRUE(again.isEnd());
    EXPECT_EQ(PetManager::getInstance()->getMypetCount(), 1);
    EXPECT_EQ(held(kStarlitBait), 1);
}

TEST_F(KivBattleArrestLayerTest, GivingUpCancelsTheSkillAndThePopupOutlivesItsRemovalUntilTheSkillGoes) {
    hold(kPlainBait, 1);
    // The phase builds the cast from what SetUp stored in the data center, so open() is not used
    // and the popup is fetched through getInstance().
    fight->changeToPhase(BATTLE_PHASE_RUN_SKILL);
    auto* phase = dynamic_cast<BattlePhaseRunSkill*>(fight->getPhase());
    ASSERT_NE(phase, nullptr);
    center->setGameOver(false);
    // The capture's animations, then the popup.
    for (int i = 0; i < 600 && !KivBattleArrestLayer::getInstance(); ++i)
        frames(1);
    KivBattleArrestLayer* popup = KivBattleArrestLayer::getInstance();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(fight->getCurrenPhase(), BATTLE_PHASE_RUN_SKILL);
    popup->onCancel(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(center->isCancelSkill());
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(target->getArrestEffect(), nullptr);
    EXPECT_EQ(KivBattleArrestLayer::getInstance(), popup) << "the catch step still holds it";
    EXPECT_EQ(held(kPlainBait), 1) << "giving up spends nothing";
    // The skill ends and goes with its atoms; the machine moves on without paying for the skill.
    frames(3);
    EXPECT_NE(fight->getCurrenPhase(), BATTLE_PHASE_RUN_SKILL);
    EXPECT_EQ(KivBattleArrestLayer::getInstance(), nullptr);
}

}  // namespace
