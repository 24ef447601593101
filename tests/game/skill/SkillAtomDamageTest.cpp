/*
 * These tests run damage and add-buff atoms for a single update between a pet and a monster, and
 * compare the HP, marks and buffs that result with worked figures. SetUp builds the pair and hit()
 * turns a skill id into the HP the target loses, so most cases are a row of inputs and one number.
 * Chance is scripted: ScriptedRolls hands out the rolls in the order they were queued, and the
 * code asks for evasion before the critical hit. Fighters live through a whole test, so whatever a
 * case leaves behind (marks, buffs, lost HP) has to be reset or allowed for in the next one.
 */
#include "skill/SkillAtomDamage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Buff.h"
#include "game/RandomTestSupport.h"
#include "game/skill/SkillTestSupport.h"
#include "skill/SkillAtomAddBuff.h"

namespace {

using skilltest::StubFighter;

// Packaged skills: 10000 the normal attack (physical), 1001 physical at 120 percent, 9002 magic at 150
// percent of element water (3), 12004 physical that cannot be dodged, 1001's buff chance 30.
constexpr unsigned kNormalAttack = 10000;
constexpr unsigned kPhysical = 1001;
constexpr unsigned kWaterMagic = 9002;
constexpr unsigned kUndodgeable = 12004;
enum : unsigned { kPoison = 1, kStun = 2, kAttackDown = 5, kAbsorb = 9, kShield = 10 };

class SkillAtomDamageTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        skilltest::SkillFixture::SetUp();
        attacker = make(FIGHT_ROLE_TYPE_PET, 0);
        target = make(FIGHT_ROLE_TYPE_MONSTER, 0);
        // The normal attack is not among the skills taught here, and the tests below still hit
        // with it for its full 100.
        for (unsigned id : {kPhysical, kWaterMagic, kUndodgeable})
            attacker->learn(id);
        // With both attack values at 100 and no defence, a hit reads directly as a percentage: 100
        // for the normal attack, 150 for the water spell.
        attacker->attributes.ad = 100;
        attacker->attributes.ap = 100;
        // The evasion cases do not refill the HP between hits; three of their nine rows land for
        // 100, which leaves 700 of the 1000.
        target->attributes.hp = 1000;
        target->setHp(1000);
    }

    // The hit of the skill on the target (a "Damage" atom as a script makes it); the HP it took.
    int hit(unsigned skillId, int addHp = 0) {
        // The atom is aimed at the defender, so the attacker's own HP can change only through
        // "AddHp".
        SkillAtomProperties properties{{"Type", "SkillAtomDamage"}, {"RelativeRoleCard", "Defender"}};
        if (addHp)
            properties["AddHp"] = std::to_string(addHp);
        auto atom = skilltest::makeAtom(properties, skillId, attacker, target);
        // The result is the HP before less the HP after, so healing comes out negative: a hit
        // turned into 60 points of healing returns -60.
        const int before = target->getHp();
        atom->update(skilltest::kFrame);
        return before - target->getHp();
    }

    StubFighter* attacker = nullptr;
    StubFighter* target = nullptr;
};

// The gap is the attacker's level less the target's. From a rate of 30, a gap up to 4 keeps 30, 5
// to 9 gives 15 and 10 or more gives 1. A roll below the rate evades, so 29 misses and 30 hits at
// the full rate, and 0 is the one roll that still evades at a rate of 1.
TEST_F(SkillAtomDamageTest, TheEvadeRateFallsWithTheLevelGap) {
    struct Case {
        int attackerLevel, targetLevel, roll;
        bool evaded;
    };
    const Case cases[] = {
        {10, 10, 29, true},  {10, 10, 30, false}, {1, 10, 29, true},   // a stronger target: the full rate
        {14, 10, 29, true},  {15, 10, 14, true},  {15, 10, 15, false},  // a gap above 4 halves it
        {19, 10, 14, true},  {20, 10, 0, true},   {20, 10, 1, false},   // above 9 it is 1
    };
    target->attributes.evadeRate = 30;
    for (const Case& c : cases) {
        attacker->level = c.attackerLevel;
        target->level = c.targetLevel;
        // The atom runs here without a Skill around it, so no skill start clears the marks.
        // Without these resets a miss in one row would still be marked in the next.
        attacker->setDamageFail(false);
        target->setDamageFail(false);
        target->setDamaged(false);
        randomtest::ScriptedRolls rolls;
        // The evasion roll must be queued first, because the rolls are taken in order. When it
        // makes the hit miss, the 99 behind it stays in the queue, which is what pending() shows
        // at the end of the row.
        rolls.percent(c.roll);
        rolls.percent(99);  // no critical hit
        const int taken = hit(kNormalAttack);
        const std::string what = std::to_string(c.attackerLevel) + " on " + std::to_string(c.targetLevel) +
                                 ", roll " + std::to_string(c.roll);
        EXPECT_EQ(taken, c.evaded ? 0 : 100) << what;
        EXPECT_EQ(target->isDamageFail(), c.evaded) << what;
        EXPECT_EQ(attacker->isDamageFail(), c.evaded) << what;
        EXPECT_EQ(target->isDamaged(), !c.evaded) << what;
        EXPECT_EQ(rolls.pending(), c.evaded ? 1u : 0u) << what << ": a miss takes no critical roll";
    }
    // An odd rate shows the rounding: 31 at a gap of 5 is halved to 15.5 and cut to 15.
    EXPECT_EQ(SkillAtomDamage::evadeRateForGap(31, 5), 15) << "halved towards 0";
}

// The evade rate of 100 turns a wrongly made evasion roll into a visible failure: it would take
// the 99, and 99 is below 100, so the hit would miss and take 0 HP. The expected damage therefore
// proves that the single queued roll went to the critical check.
TEST_F(SkillAtomDamageTest, OnlyADodgeablePhysicalHitOnATargetThatCanMoveRollsForEvasion) {
    target->attributes.evadeRate = 100;
    struct Case {
        const char* what;
        unsigned skill;
        bool stunned;
        int damage;
    };
    const Case cases[] = {
        {"magic", kWaterMagic, false, 150},
        {"effect type 8", kUndodgeable, false, 150},
        {"a stunned target", kNormalAttack, true, 100},
    };
    for (const Case& c : cases) {
        // Buffs outlast a hit, so a stun left from one row would stop the evasion roll in a later
        // row for the wrong reason.
        target->removeAllbuffs();
        if (c.stunned)
            target->addBuff(kStun, 0, 2, 13001);
        randomtest::ScriptedRolls rolls;
        rolls.percent(99);  // the critical roll, and nothing else
        EXPECT_EQ(hit(c.skill), c.damage) << c.what;
        EXPECT_EQ(rolls.pending(), 0u) << c.what;
    }
}

// Each restraint multiplies the base by 1.2, once for the attacker's element and once for the
// spell's, so water cast by a water fighter on fire gives 1.2 x 1.2 = 1.44 and 150 becomes 216.
// The defence against the element is then subtracted in percent: 1.44 - 0.20 = 1.24 gives 186.
// With a defence of 80 the factor would be 0.64, but it does not go below 1, so the base of 150
// remains.
TEST_F(SkillAtomDamageTest, ElementsRaiseTheHitAndDefencesLowerItDownToTheBase) {
    struct Case {
        const char* what;
        unsigned skill;
        int attackerElement, targetElement, waterDefence;
        int damage;
    };
    // Base: 100 for the normal attack, 150 for the water spell (the target has no defence).
    const Case cases[] = {
        {"no restraint", kNormalAttack, WUXING_TYPE_METAL, WUXING_TYPE_FIRE, 0, 100},
        {"metal over wood", kNormalAttack, WUXING_TYPE_METAL, WUXING_TYPE_WOOD, 0, 120},
        {"the spell's water over fire", kWaterMagic, WUXING_TYPE_METAL, WUXING_TYPE_FIRE, 0, 180},
        {"water over fire twice", kWaterMagic, WUXING_TYPE_WATER, WUXING_TYPE_FIRE, 0, 216},
        {"1.44 less a water defence of 20", kWaterMagic, WUXING_TYPE_WATER, WUXING_TYPE_FIRE, 20, 186},
        {"1.44 less 80 is raised to 1", kWaterMagic, WUXING_TYPE_WATER, WUXING_TYPE_FIRE, 80, 150},
        {"a defence against another element", kNormalAttack, WUXING_TYPE_METAL, WUXING_TYPE_WOOD, 80, 120},
        {"fire over metal, not the reverse", kNormalAttack, WUXING_TYPE_METAL, WUXING_TYPE_FIRE, 0, 100},
    };
    for (const Case& c : cases) {
        attacker->attributes.wuxing = c.attackerElement;
        target->attributes.wuxing = c.targetElement;
        target->attributes.waterDefense = c.waterDefence;
        // The rows together take 1172 HP, more than the target has, so it is refilled before each
        // hit.
        target->setHp(1000);
        randomtest::ScriptedRolls rolls;
        // The spell makes no evasion roll and uses this 99 for its critical check instead. Both
        // queued rolls are the same, so the rows work for either kind of skill.
        rolls.percent(99);  // no evasion for the physical hit (evade rate 0)
        rolls.percent(99);  // no critical hit
        EXPECT_EQ(hit(c.skill), c.damage) << c.what;
    }
}

// A roll equal to the rate is still critical and one above it is not, which is why the rows come
// in pairs such as 50 and 51 at a rate of 50. The factor starts at 1.3 and grows by half a percent
// per point: 50 gives 1.55, and 99 gives 1.795, so 100 becomes 179.5 and is cut to 179.
TEST_F(SkillAtomDamageTest, ACriticalHitIsOneAndThreeTenthsToNearlyOneAndEightTenths) {
    struct Case {
        int rate, roll;
        int damage;
    };
    const Case cases[] = {
        {0, 0, 130},    // a rate of 0 still hits critically on a roll of 0
        {0, 1, 100},
        {50, 50, 155},  // 1.3 + 50 x 0.5 / 100
        {50, 51, 100},
        {99, 99, 179},  // 1.795, truncated
    };
    for (const Case& c : cases) {
        attacker->attributes.criticalStrikeRate = c.rate;
        target->setHp(1000);
        randomtest::ScriptedRolls rolls;
        rolls.percent(99);  // no evasion (evade rate 0)
        rolls.percent(c.roll);
        EXPECT_EQ(hit(kNormalAttack), c.damage) << c.rate << " " << c.roll;
    }
}

TEST_F(SkillAtomDamageTest, EveryHitTakesAtLeastOneAndAbsorbAndShieldStillApply) {
    attacker->attributes.ad = 10;
    target->attributes.adDefense = 100;
    randomtest::ScriptedRolls rolls;
    // Four physical hits follow and each may take two rolls, evasion and then critical, so eight
    // are queued.
    for (int i = 0; i < 8; ++i)
        rolls.percent(99);
    // The skill's value is the raw 10 - 100 = -90. Raising it to 1 is left to the atom, so callers
    // of getSkillDamageValue have to expect negative numbers.
    EXPECT_EQ(attacker->getSkillDamageValue(kNormalAttack, target), -90);
    EXPECT_EQ(hit(kNormalAttack), 1) << "a base of -90 still deals 1";

    // The shield is spent by a hit worth just 1 and brings the loss to 0, so the minimum of 1 does
    // not apply after blocking. The blocked hit still counts as one on the target's mark.
    target->addBuff(kShield, 1, 3, 15001);
    EXPECT_EQ(hit(kNormalAttack), 0) << "blocked";
    EXPECT_TRUE(target->getBuffs().empty()) << "a shield of 1 blocks one hit";
    EXPECT_TRUE(target->isDamaged());

    // At 500 the target has room below its maximum of 1000 for the 160 - 100 = 60 points it is
    // about to gain.
    target->setHp(500);
    attacker->attributes.ad = 160;
    target->addBuff(kAbsorb, 0, 3, 6002);
    EXPECT_EQ(hit(kNormalAttack), -60) << "turned into healing";
    EXPECT_TRUE(target->getBuffs().empty());

    // After a hit the attacker drinks "AddHp".
    attacker->setHp(40);
    // The absorb buff is used up, so this is an ordinary hit for 60, and the attacker goes from 40
    // to 40 + 25 = 65.
    hit(kNormalAttack, 25);
    EXPECT_EQ(attacker->getHp(), 65);
}

// The limit is the skill's chance less the resistance that matches the buff, and a roll equal to
// it lands: 30 - 10 = 20, so 20 lands and 21 does not. A resistance of 40 gives -10, which even a
// roll of 0 cannot meet.
TEST_F(SkillAtomDamageTest, ABuffLandsWhenTheRollIsWithinTheChanceLessTheResistance) {
    struct Case {
        const char* what;
        unsigned buff;
        int stunDefence, poisonDefence, roll;
        bool lands;
    };
    // The blade rush's buff chance is 30.
    const Case cases[] = {
        {"stun against 10: 20 lands", kStun, 10, 0, 20, true},
        {"stun against 10: 21 does not", kStun, 10, 0, 21, false},
        {"a stun defence does not resist poison", kPoison, 10, 0, 30, true},
        {"poison against 40: never", kPoison, 0, 40, 0, false},
        {"attack down is resisted by nothing", kAttackDown, 90, 90, 30, true},
    };
    for (const Case& c : cases) {
        // A buff that landed in the row before would otherwise be found below and pass for this
        // row's result.
        target->removeAllbuffs();
        target->attributes.stunDefense = c.stunDefence;
        target->attributes.poisonDefense = c.poisonDefence;
        randomtest::ScriptedRolls rolls;
        rolls.percent(c.roll);
        auto atom = skilltest::makeAtom({{"Type", "SkillAtomAddBuff"},
                                         {"RelativeRoleCard", "Defender"},
                                         {"BuffId", std::to_string(c.buff)}},
                                        kPhysical, attacker, target);
        atom->update(skilltest::kFrame);
        // Stun and poison are found through getDebuff(), attack down in the list of buffs. The
        // list was emptied above, so its first entry can only come from this atom.
        const Buff* held = c.buff == kAttackDown ? (target->getBuffs().empty() ? nullptr : target->getBuffs()[0])
                                                 : target->getDebuff();
        ASSERT_EQ(held != nullptr, c.lands) << c.what;
        if (held) {
            EXPECT_EQ(held->getValue(), 20) << c.what;
            EXPECT_EQ(held->getRound(), 2) << c.what;
            EXPECT_EQ(held->getSkillId(), kPhysical) << c.what;
        }
    }
    // A fallen target takes no buff, and no roll.
    target->decHp(99999, false, 10000);
    // The last row left attack down on the target, so the empty list below holds only if the fall
    // has dropped that buff too.
    randomtest::ScriptedRolls rolls;
    // A roll of 0 is within the chance of 30 and would land the buff on a living target. That it
    // stays queued shows the atom turns back before rolling.
    rolls.percent(0);
    auto atom = skilltest::makeAtom({{"Type", "SkillAtomAddBuff"}, {"RelativeRoleCard", "Defender"}, {"BuffId", "5"}},
                                    kPhysical, attacker, target);
    atom->update(skilltest::kFrame);
    EXPECT_TRUE(target->getBuffs().empty());
    EXPECT_EQ(rolls.pending(), 1u);
}

}  // namespace
