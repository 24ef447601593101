/*
 * Tests the rules a fighter follows in battle through a stub whose attributes and skills are set
 * by hand: buffs and their rounds, damage and healing, death, poison and the choice of a target.
 * Each test starts with one monster of 200 HP in slot 0 without buffs, and places others through
 * the same data centre. Hits reach the fighter through decHp(), where absorb and shield step in
 * before HP is lost. Some outcomes are read from the event log, so tests that look for a missing
 * line clear it first.
 */
#include "battle/FightingRole.h"

#include <gtest/gtest.h>

#include <string>

#include "armature/Armature.h"
#include "battle/BattlePhaseBuffEffect.h"
#include "battle/Buff.h"
#include "game/battle/BattleTestSupport.h"
#include "kiv/KivMonsterHpCtrl.h"
#include "skill/UseSkillHelper.h"

namespace {

using battletest::StubFighter;

// The packaged buffs: 1 poison, 2 stun, 3 attack up, 4 defence up, 5 attack down, 6 defence down, 7 sleep,
// 8 petrify, 9 absorb, 10 shield; 11 is the tests' second attack up.
enum : unsigned {
    kPoison = 1,
    kStun = 2,
    kAttackUp = 3,
    kDefenceUp = 4,
    kAttackDown = 5,
    kDefenceDown = 6,
    kSleep = 7,
    kPetrify = 8,
    kAbsorb = 9,
    kShield = 10,
    // Shares its effect type with kAttackUp but has an id of its own, so a fighter can hold both.
    kAttackUp2 = 11,
};

class FightingRoleTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        battletest::BattleFixture::SetUp();
        center = BattlePhaseDataCenter::createInstance();
        fighter = make(FIGHT_ROLE_TYPE_MONSTER, 0);
        // The stub is built with 100 HP, so the maximum and the current HP are both raised.
        fighter->attributes.hp = 200;
        fighter->setHp(200);
    }

    StubFighter* make(int type, int slot) { return StubFighter::place(root, center, type, slot); }

    BattlePhaseDataCenter* center = nullptr;
    StubFighter* fighter = nullptr;
};

// Percentages of one kind are summed before they are applied: two ups of 20 give 140, not 144, and
// up 30 with down 50 gives 80. Petrify is a separate factor on defence: 100 becomes 120, then 120
// x 150 / 100 = 180, where a plain sum would give 170.
TEST_F(FightingRoleTest, AttackAndDefenceFactorsUseIntegerArithmetic) {
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, int>> buffs;  // id, value
        int ad, adDefense;
    };
    const Case cases[] = {
        {"none", {}, 100, 100},
        {"attack up 30, attack down 50", {{kAttackUp, 30}, {kAttackDown, 50}}, 80, 100},
        {"two attack ups of 20 add up", {{kAttackUp, 20}, {kAttackUp2, 20}}, 140, 100},
        {"defence up 20, defence down 5", {{kDefenceUp, 20}, {kDefenceDown, 5}}, 100, 115},
        {"petrified by 50", {{kPetrify, 50}}, 100, 150},
        {"defence up 20 and petrified by 50", {{kDefenceUp, 20}, {kPetrify, 50}}, 100, 180},
    };
    for (const Case& c : cases) {
        // A new fighter for each case takes over slot 1, so no buffs carry over.
        StubFighter* f = make(FIGHT_ROLE_TYPE_MONSTER, 1);
        f->attributes.ad = 100;
        f->attributes.ap = 100;
        f->attributes.adDefense = 100;
        f->attributes.apDefense = 100;
        for (const auto& [id, value] : c.buffs)
            f->addBuff(id, value, 3, 1001);
        EXPECT_EQ(f->getAd(), c.ad) << c.what;
        EXPECT_EQ(f->getAp(), c.ad) << c.what;
        EXPECT_EQ(f->getAdDefense(), c.adDefense) << c.what;
        EXPECT_EQ(f->getApDefense(), c.adDefense) << c.what;
    }
    // 33 x 110 / 100 = 36.3: truncated.
    fighter->attributes.ad = 33;
    fighter->addBuff(kAttackUp, 10, 2, 1001);
    EXPECT_EQ(fighter->getAd(), 36);
}

// Damage is the attack times the skill's value in percent, less the defence of the same kind.
// Skill 1001 gives 100 x 120 / 100 - 30 = 90; the magic skill uses ap 50 and apDefense 10 instead.
// Healing is a share of the target's maximum: 25 percent of 400 is 100.
TEST_F(FightingRoleTest, SkillValuesFollowTheDamageType) {
    StubFighter* target = make(FIGHT_ROLE_TYPE_PET, 0);
    target->attributes.adDefense = 30;
    target->attributes.apDefense = 10;
    target->attributes.hp = 400;
    fighter->attributes.ad = 100;
    fighter->attributes.ap = 50;
    fighter->learn(1001);   // physical, value 120
    fighter->learn(12001);  // magic
    fighter->learn(6002);   // a heal of 25 percent
    const int magicValue = fighter->getFightSkillById(12001)->getValue();
    // The normal attack needs no learnt skill and has no factor: 100 - 30 = 70.
    EXPECT_EQ(fighter->getSkillDamageValue(10000, target), 70);
    EXPECT_EQ(fighter->getSkillDamageValue(1001, target), 120 - 30);
    EXPECT_EQ(fighter->getSkillDamageValue(12001, target), 50 * magicValue / 100 - 10);
    EXPECT_EQ(fighter->getSkillDamageValue(9999, target), 70)
        << "an unknown skill hits like the normal attack";
    EXPECT_EQ(fighter->getSkillAddHpValue(6002, target), 100);
    // Level 1 although the fighter never learnt 10001, unlike the unknown 9999 below.
    EXPECT_EQ(fighter->getSkillLevel(10001), 1);
    EXPECT_EQ(fighter->getSkillLevel(9999), 0);
    EXPECT_TRUE(fighter->isInCd(9999)) << "a skill the fighter lacks cannot be used";
}

TEST_F(FightingRoleTest, AHeldBuffIsOnlyResetAndANewStateDebuffReplacesTheOld) {
    fighter->addBuff(kAttackUp, 20, 2, 1001);
    // Takes the buff down to one round, so that the reset by the next addBuff() can be seen.
    fighter->decBuffRound();
    ASSERT_EQ(fighter->getBuffs().size(), 1u);
    EXPECT_EQ(fighter->getBuffs()[0]->getRound(), 1);
    // The fighter already holds this id, so the new value, rounds and skill are all ignored: it
    // goes back to 2 rounds, not 5, and stays at 20.
    fighter->addBuff(kAttackUp, 50, 5, 1002);
    ASSERT_EQ(fighter->getBuffs().size(), 1u);
    EXPECT_EQ(fighter->getBuffs()[0]->getRound(), 2) << "the rounds it was made with";
    EXPECT_EQ(fighter->getBuffs()[0]->getValue(), 20);
    EXPECT_EQ(fighter->getBuffs()[0]->getSkillId(), 1001u);

    fighter->addBuff(kPoison, 10, 3, 13002);
    EXPECT_EQ(fighter->getHpBar()->getBuffIdOfSlot(1), kPoison);
    // Poison and stun are both state debuffs, of which a fighter holds one at a time. The poison
    // goes first and frees its place on the HP bar, so the stun's icon lands in slot 1 and slot 2
    // stays empty.
    fighter->addBuff(kStun, 0, 2, 13001);
    ASSERT_NE(fighter->getDebuff(), nullptr);
    EXPECT_EQ(fighter->getDebuff()->getEffectType(), BUFF_EFFECT_TYPE_STUN);
    EXPECT_EQ(fighter->getBuffAttributeValue(BUFF_EFFECT_TYPE_POISON), 0)
        << "never both stunned and poisoned";
    EXPECT_EQ(fighter->getHpBar()->getBuffIdOfSlot(0), kAttackUp);
    EXPECT_EQ(fighter->getHpBar()->getBuffIdOfSlot(1), kStun);
    EXPECT_EQ(fighter->getHpBar()->getBuffIdOfSlot(2), 0u);
    // The armature of the buff stands on its owner.
    ASSERT_NE(fighter->getDebuff()->getArmature(), nullptr);
    EXPECT_EQ(fighter->getDebuff()->getArmature()->getParent(), fighter);
}

// The rounds go 2, 1, 0, and the stun is removed when they reach 0, along with its icon. The
// fighter is still frozen at 1, which is what makes the second turn count.
TEST_F(FightingRoleTest, ATwoRoundStunCostsTwoTurnsAndEndsByItself) {
    fighter->addBuff(kStun, 0, 2, 13001);
    EXPECT_TRUE(fighter->isFrozen());
    fighter->decBuffRound();
    EXPECT_TRUE(fighter->isFrozen());
    fighter->decBuffRound();
    EXPECT_FALSE(fighter->isFrozen());
    EXPECT_EQ(fighter->getDebuff(), nullptr);
    EXPECT_EQ(fighter->getHpBar()->getBuffIdOfSlot(0), 0u);
}

TEST_F(FightingRoleTest, CleansingKeepsTheBuffsAndAHitWakesOnlyTheSleeper) {
    for (unsigned id : {kAttackUp, kDefenceUp, kAbsorb, kShield, kAttackDown, kDefenceDown})
        fighter->addBuff(id, 1, 3, 6003);
    fighter->addBuff(kPetrify, 50, 3, 6003);
    EXPECT_TRUE(fighter->hasAnyDebuff());
    // The state debuff held here is petrify, so the call must leave it alone.
    fighter->wakeUp();
    EXPECT_NE(fighter->getDebuff(), nullptr) << "only sleep ends with a wake-up";
    fighter->removeAllDebuffs();
    EXPECT_FALSE(fighter->hasAnyDebuff());
    std::vector<int> kept;
    for (const Buff* buff : fighter->getBuffs())
        kept.push_back(buff->getEffectType());
    // The survivors keep the order in which they were added; attack down, defence down and petrify
    // are gone.
    EXPECT_EQ(kept, (std::vector<int>{3, 4, 9, 10}));

    fighter->addBuff(kSleep, 0, 3, 6003);
    fighter->addBuff(kAttackDown, 5, 3, 6003);
    // An attack down was added after the sleep, yet the wake-up is expected to leave no debuff at
    // all.
    fighter->wakeUp();
    EXPECT_FALSE(fighter->hasAnyDebuff());
    EXPECT_FALSE(fighter->isFrozen());
}

TEST_F(FightingRoleTest, AnAbsorbTurnsOneHitIntoHealingAndIsUsedUp) {
    StubFighter* attacker = make(FIGHT_ROLE_TYPE_PET, 0);
    // The absorb marks the damage as failed on the attacker as well as on the target, and the
    // attacker is found through the data centre.
    center->setAttacker(attacker);
    // Well below the maximum of 200, so the healing shows in full: 100 + 30 = 130. The second hit
    // finds no absorb and takes 30 off again.
    fighter->setHp(100);
    fighter->addBuff(kAbsorb, 0, 3, 6002);
    fighter->decHp(30, false, 10000);
    EXPECT_EQ(fighter->getHp(), 130);
    EXPECT_TRUE(fighter->getBuffs().empty());
    EXPECT_TRUE(fighter->isDamageFail());
    EXPECT_TRUE(attacker->isDamageFail());
    fighter->decHp(30, false, 10000);
    EXPECT_EQ(fighter->getHp(), 100);
}

TEST_F(FightingRoleTest, AShieldOfThreeBlocksThreeHits) {
    // The first 3 is the number of hits blocked, the second the rounds. No round passes in this
    // test, so only the hits can use the shield up.
    fighter->addBuff(kShield, 3, 3, 6002);
    for (int hit = 0; hit < 3; ++hit) {
        fighter->decHp(40, false, 10000);
        EXPECT_EQ(fighter->getHp(), 200) << hit;
    }
    EXPECT_TRUE(fighter->getBuffs().empty());
    fighter->decHp(40, false, 10000);
    EXPECT_EQ(fighter->getHp(), 160);
}

TEST_F(FightingRoleTest, HpStaysBetweenZeroAndTheMaximum) {
    fighter->decHp(50, true, 10000);
    EXPECT_EQ(fighter->getHp(), 150);
    EXPECT_TRUE(hasEvent("battle", "hit monster_0 skill 10000 damage 50 critical hp 150/200"));
    // 150 + 500 is cut to the maximum of 200.
    fighter->addHp(500);
    EXPECT_EQ(fighter->getHp(), 200);
    fighter->addBuff(kAttackUp, 10, 3, 1001);
    // The overshoot is cut to 0, and the skill of the killing hit is remembered.
    fighter->decHp(900, false, 1001);
    EXPECT_EQ(fighter->getHp(), 0);
    EXPECT_TRUE(fighter->isDead());
    EXPECT_EQ(fighter->getDeadNumber(), 1);
    EXPECT_EQ(fighter->GetSkillToDeath(), 1001u);
    EXPECT_TRUE(fighter->getBuffs().empty()) << "a fallen fighter loses its buffs";
    EXPECT_FALSE(fighter->getHpBar()->isVisible());
}

TEST_F(FightingRoleTest, AHitOnAFighterAlreadyDeadChangesNothing) {
    fighter->decHp(500, false, 1001);
    ASSERT_TRUE(fighter->isDead());
    // Counted after the death, so whatever the killing hit added is already included.
    const size_t children = fighter->getChildrenCount();
    // The killing hit wrote its own lines, which would spoil the checks for missing ones below.
    ox::EventLog::clear();
    fighter->addBuff(kShield, 3, 3, 6002);
    fighter->decHp(500, true, 1002);
    EXPECT_EQ(fighter->getDeadNumber(), 1);
    EXPECT_EQ(fighter->GetSkillToDeath(), 1001u);
    EXPECT_EQ(fighter->getHp(), 0);
    EXPECT_EQ(fighter->getBuffs().size(), 1u) << "not even a shield is touched";
    EXPECT_EQ(fighter->getChildrenCount(), children + 1) << "no label or effect, only the shield's armature";
    EXPECT_FALSE(hasEvent("battle", "hit"));
    EXPECT_FALSE(hasEvent("battle", "dead"));
}

// Poison takes a percentage of the maximum HP: 10 percent of 200 is 20, so 200 falls to 180. With
// an absorb, the same 20 is healed instead and the absorbing fighter goes from 180 to 200.
TEST_F(FightingRoleTest, PoisonBitesAtTheStartOfTheTurnUnlessAnAbsorbTakesIt) {
    struct Case {
        const char* what;
        bool absorb;
        int hp;
    };
    const Case cases[] = {{"plain", false, 180}, {"absorbed", true, 200}};
    for (const Case& c : cases) {
        StubFighter* poisoned = make(FIGHT_ROLE_TYPE_PET, 1);
        poisoned->attributes.hp = 200;
        // Starting at 180 also tells maximum from current HP: 10 percent of 180 would heal only 18
        // and stop at 198.
        poisoned->setHp(c.absorb ? 180 : 200);
        poisoned->addBuff(kPoison, 10, 3, 13002);
        if (c.absorb)
            poisoned->addBuff(kAbsorb, 0, 3, 6002);
        center->setAttacker(poisoned);
        // Without this the absorbed case would find the hit line of the plain one.
        ox::EventLog::clear();
        BattlePhaseBuffEffect phase;
        phase.initialize();
        // The poison acts in initialize(), but the phase ends only with the next update().
        EXPECT_FALSE(phase.isEnd()) << c.what;
        phase.update(1.0f / 60);
        EXPECT_TRUE(phase.isEnd()) << c.what;
        EXPECT_EQ(poisoned->getHp(), c.hp) << c.what;
        EXPECT_EQ(hasEvent("battle", "hit player_1 skill 13002 damage 20"), !c.absorb) << c.what;
    }
    // Poison that kills leaves nothing behind.
    StubFighter* weak = make(FIGHT_ROLE_TYPE_PET, 2);
    weak->setHp(10);
    // Half of the stub's maximum of 100 is 50, more than the 10 HP left.
    weak->addBuff(kPoison, 50, 3, 13002);
    center->setAttacker(weak);
    BattlePhaseBuffEffect phase;
    phase.initialize();
    EXPECT_TRUE(weak->isDead());
    EXPECT_EQ(weak->getDebuff(), nullptr);
}

TEST_F(FightingRoleTest, ATargetChoiceNeedsALivingEnemyOrAnAllyFitForTheSkill) {
    StubFighter* healer = make(FIGHT_ROLE_TYPE_PET, 0);
    healer->learn(6004);  // revive
    healer->learn(6002);  // heal
    StubFighter* alive = make(FIGHT_ROLE_TYPE_PET, 1);
    StubFighter* dead = make(FIGHT_ROLE_TYPE_PET, 2);
    dead->decHp(1000, false, 10000);
    StubFighter* deadMonster = make(FIGHT_ROLE_TYPE_MONSTER, 3);
    deadMonster->decHp(1000, false, 10000);

    struct Case {
        const char* what;
        unsigned skill;
        // The first pointer is the chosen ally and the second the chosen enemy.
        TargetSelectionInfo choice;
        bool allowed;
    };
    // Revive turns the usual rule round: it needs a dead ally, while a heal or an attack needs a
    // living target.
    const Case cases[] = {
        {"a living enemy", 10000, {nullptr, fighter, false, false}, true},
        {"a dead enemy", 10000, {nullptr, deadMonster, false, false}, false},
        {"revive a dead ally", 6004, {dead, nullptr, false, false}, true},
        {"revive a living ally", 6004, {alive, nullptr, false, false}, false},
        {"heal a living ally", 6002, {alive, nullptr, false, false}, true},
        {"heal a dead ally", 6002, {dead, nullptr, false, false}, false},
        {"no target", 10000, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UseSkillHelper::canUseSkill(healer, c.skill, c.choice), c.allowed) << c.what;
    // A null user is refused even though the enemy chosen is a valid one.
    EXPECT_FALSE(UseSkillHelper::canUseSkill(nullptr, 10000, {nullptr, fighter, false, false}));
}

TEST_F(FightingRoleTest, ATargetFlagTintsTheBodyUntilItHides) {
    center->setAttacker(fighter);
    center->setSelectedSkillId(10000);
    StubFighter* other = make(FIGHT_ROLE_TYPE_MONSTER, 2);
    // The tint runs as a single action on the armature node. Hiding the flag has to stop it and
    // also put the colour back to white, as a stopped action would leave the body in whatever
    // shade it had reached.
    other->showTargetFlag(true);
    EXPECT_TRUE(other->isTargetFlagShown());
    EXPECT_EQ(other->getArmatureNode()->getNumberOfRunningActions(), 1u);
    other->showTargetFlag(false);
    EXPECT_FALSE(other->isTargetFlagShown());
    EXPECT_EQ(other->getArmatureNode()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getArmatureNode()->getColor(), ox::Color3B::white());
}

}  // namespace
