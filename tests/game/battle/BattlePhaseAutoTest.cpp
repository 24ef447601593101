/*
 * Tests how an automatic turn picks a skill, aims it and pays for it. The first test calls
 * chooseSkill() alone on many team states, the second calls setSkillTarget() alone on several
 * target types, and the third runs whole phases through initialize(), where choice, aim and
 * payment come together. Random picks are scripted: a test queues the expected rolls as pairs of
 * count and index and afterwards checks that none is left, so a pick that skipped its roll is
 * noticed.
 */
#include "battle/BattlePhaseAuto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FightingAssister.h"
#include "battle/KivBattleSkillSelectionLayer.h"
#include "game/RandomTestSupport.h"
#include "game/skill/SkillTestSupport.h"
#include "skill/Skill.h"

namespace {

using skilltest::StubFighter;

// Packaged skills by what the automatic choice looks for (cost in blue points in brackets):
constexpr unsigned kRevive = 6004;      // revive a dead ally (3)
// Skills for one ally and for all are kept apart because the choice prefers one or the other by
// how many allies need help.
constexpr unsigned kHealOne = 6002;     // heal, one ally (2)
constexpr unsigned kHealAll = 12003;    // heal, all allies (3)
constexpr unsigned kCleanseAll = 6003;  // cleanse, all allies (2)
constexpr unsigned kCleanseOne = skilltest::kOneAllyCleanse;  // (1)
// Whether a skill is common decides what is left when no area or single attack fits the number of
// monsters: Whirlwind can still be chosen against two monsters, kPlainArea cannot.
constexpr unsigned kWhirlwind = 1003;   // all enemies, common (5)
constexpr unsigned kEmberRain = 9001;   // all enemies, common (4)
constexpr unsigned kBladeRush = 1001;   // one enemy, common (3)
constexpr unsigned kFrostLance = 9002;  // one enemy, common (3)
constexpr unsigned kStarfall = 9003;    // one enemy, common, undodgeable (4)
constexpr unsigned kPlainArea = skilltest::kPlainAreaSkill;      // all enemies, no common skill (1)
constexpr unsigned kPlainSingle = skilltest::kPlainSingleSkill;  // one enemy, no common skill (1)
constexpr unsigned kUndodgeableForAlly = skilltest::kUndodgeableAllySkill;  // one ally, effect type 8 (1)
// The fallback when no learned skill fits or can be paid for; no fighter here is taught it.
constexpr unsigned kNormalAttack = 10000;

class BattlePhaseAutoTest : public skilltest::SkillFixture {};

// The side in a case: players by slot (their HP of 100, "debuffed", "dead"), the number of living monsters,
// the attacker's skills; the choice, the ally it is for and the rolls it draws.
TEST_F(BattlePhaseAutoTest, TheChoiceGoesByPriorities) {
    enum State { FINE, LOW, DEBUFFED, DEAD };
    struct Case {
        const char* what;
        std::vector<State> players;  // slots 0 to 2; the attacker stands in slot 3
        int monsters;
        std::vector<unsigned> skills;
        std::vector<int> rolls;  // index rolls: count, index
        unsigned choice;
        int target;  // the player slot the choice is for, -1 for none
    };
    // The rows follow the order of the decision: dead allies, wounded ones, debuffed ones, then
    // attacks by the number of living monsters. A roll is listed only where several skills
    // qualify. Of Blade Rush, Whirlwind and Ember Rain against three monsters, only the last two
    // are area attacks, so the roll is out of 2 and index 1 gives Ember Rain.
    const Case cases[] = {
        {"a fallen ally is revived first", {LOW, DEAD, LOW}, 3, {kHealAll, kRevive}, {}, kRevive, 1},
        {"without a revive no heal is tried", {LOW, DEAD, LOW}, 3, {kHealAll, kEmberRain}, {}, kEmberRain, 1},
        {"two wounded: the group heal", {LOW, FINE, LOW}, 3, {kHealOne, kHealAll}, {}, kHealAll, -1},
        {"two wounded, one heal for one: the first of them", {FINE, LOW, LOW}, 3, {kHealOne}, {}, kHealOne, 1},
        {"one wounded: the heal for one", {FINE, LOW, FINE}, 3, {kHealAll, kHealOne}, {}, kHealOne, 1},
        {"one wounded, only a group heal", {FINE, FINE, LOW}, 3, {kHealAll}, {}, kHealAll, 2},
        {"nobody wounded: no heal, the cleanse", {FINE, DEBUFFED, FINE}, 3, {kHealOne, kCleanseOne}, {},
         kCleanseOne, 1},
        {"one debuffed, only a group cleanse", {DEBUFFED, FINE, FINE}, 3, {kCleanseAll}, {}, kCleanseAll, 0},
        {"two debuffed: the group cleanse", {DEBUFFED, FINE, DEBUFFED}, 3, {kCleanseOne, kCleanseAll}, {},
         kCleanseAll, -1},
        {"two debuffed, one cleanse for one: the first of them", {FINE, DEBUFFED, DEBUFFED}, 3, {kCleanseOne}, {},
         kCleanseOne, 1},
        {"three monsters: an area attack at random", {FINE, FINE, FINE}, 3, {kBladeRush, kWhirlwind, kEmberRain},
         {2, 1}, kEmberRain, -1},
        {"three monsters, no area attack: a common skill", {FINE, FINE, FINE}, 3, {kPlainSingle, kBladeRush}, {},
         kBladeRush, -1},
        {"one monster: a single attack at random", {FINE, FINE, FINE}, 1, {kWhirlwind, kBladeRush, kFrostLance},
         {2, 1}, kFrostLance, -1},
        {"two monsters: neither area nor single attack", {FINE, FINE, FINE}, 2, {kPlainArea, kPlainSingle}, {},
         kNormalAttack, -1},
        {"two monsters: a common skill", {FINE, FINE, FINE}, 2, {kPlainArea, kWhirlwind, kStarfall}, {2, 0},
         kWhirlwind, -1},
        {"nothing usable: the normal attack", {FINE, FINE, FINE}, 1, {}, {}, kNormalAttack, -1},
    };
    for (const Case& c : cases) {
        std::vector<StubFighter*> players;
        for (int slot = 0; slot < 3; ++slot) {
            // Every case fills the same slots with new fighters, so damage and learned skills do
            // not carry over from the case before.
            StubFighter* p = make(FIGHT_ROLE_TYPE_PET, slot);
            players.push_back(p);
            const State s = c.players[static_cast<size_t>(slot)];
            // 49 of 100 HP, just under half, counts as wounded.
            if (s == LOW)
                p->setHp(49);
            if (s == DEBUFFED)
                p->addBuff(5, 10, 2, 13001);
            if (s == DEAD)
                p->decHp(9999, false, 13001);
        }
        StubFighter* attacker = make(FIGHT_ROLE_TYPE_PET, 3);
        for (unsigned id : c.skills)
            attacker->learn(id);
        for (int slot = 0; slot < 3; ++slot) {
            StubFighter* m = make(FIGHT_ROLE_TYPE_MONSTER, slot);
            // Three monsters are placed in every case and the surplus is killed, so the choice has
            // to count the living: with monsters at 1, slots 1 and 2 hold dead ones.
            if (slot >= c.monsters)
                m->decHp(9999, false, 10000);
        }
        randomtest::ScriptedRolls rolls;
        skilltest::queueIndexRolls(rolls, c.rolls);
        // The target tells more than the skill does. A group heal for one wounded ally reports
        // that ally, but for two it reports none. With a dead ally and no revive the choice moves
        // on to Ember Rain, and the dead ally is still reported.
        FightingRole* target = nullptr;
        EXPECT_EQ(BattlePhaseAuto::chooseSkill(attacker, target), c.choice) << c.what;
        EXPECT_EQ(target, c.target < 0 ? nullptr : players[static_cast<size_t>(c.target)]) << c.what;
        EXPECT_EQ(rolls.pending(), 0u) << c.what;
    }
}

// Whatever the target type, the result is filled from the front and the remaining places are null.
// The attacker counts as one of its own living allies.
TEST_F(BattlePhaseAutoTest, TheChosenSkillIsAimedByItsTargetType) {
    StubFighter* wounded = make(FIGHT_ROLE_TYPE_PET, 0);
    StubFighter* other = make(FIGHT_ROLE_TYPE_PET, 1);
    StubFighter* attacker = make(FIGHT_ROLE_TYPE_PET, 3);
    StubFighter* fallen = make(FIGHT_ROLE_TYPE_PET, 2);
    fallen->decHp(9999, false, 13001);
    // Slot 4 stands behind the living monster in slot 1, out of reach of a melee skill. Blade Rush
    // therefore has two candidates, and {2, 1} gives near1; Frost Lance has three, and {3, 2}
    // gives back.
    StubFighter* near0 = make(FIGHT_ROLE_TYPE_MONSTER, 0);
    StubFighter* near1 = make(FIGHT_ROLE_TYPE_MONSTER, 1);
    StubFighter* back = make(FIGHT_ROLE_TYPE_MONSTER, 4);
    for (unsigned id : {kHealOne, kHealAll, kRevive, kBladeRush, kEmberRain, kFrostLance, kUndodgeableForAlly})
        attacker->learn(id);
    using F = BattleFighters;
    struct Case {
        const char* what;
        unsigned skill;
        std::vector<int> rolls;
        F expected;
    };
    // For the revive the ally passed in is taken as it is, here a living one, so picking a dead
    // ally is up to the choice before it. The effect type 8 row ignores the ally passed in: of the
    // three living players, index 1 is other.
    const Case cases[] = {
        {"one ally: the ally the choice was for", kHealOne, {}, {wounded, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"all allies: the living ones", kHealAll, {}, {wounded, other, attacker, nullptr, nullptr, nullptr}},
        {"a dead ally", kRevive, {}, {wounded, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"all enemies: the living ones", kEmberRain, {}, {near0, near1, back, nullptr, nullptr, nullptr}},
        {"melee from the back row: the front row", kBladeRush, {2, 1}, {near1, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"ranged: any living enemy", kFrostLance, {3, 2}, {back, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"effect type 8 on one ally: a random player", kUndodgeableForAlly, {3, 1}, {other, nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        randomtest::ScriptedRolls rolls;
        skilltest::queueIndexRolls(rolls, c.rolls);
        F out;
        BattlePhaseAuto::setSkillTarget(attacker, c.skill, wounded, out);
        EXPECT_EQ(out, c.expected) << c.what;
        EXPECT_EQ(rolls.pending(), 0u) << c.what;
    }
}

// The pet pays from the side's blue points, 6 - 3 = 3, and the hero's auxiliary skill from the
// yellow ones, 3 - 1 = 2. The assister's turns leave the blue pool at 3.
TEST_F(BattlePhaseAutoTest, TheHeroAndPetsPayFromTheirPoolsAndAnAssisterFromItsOwn) {
    make(FIGHT_ROLE_TYPE_MONSTER, 0);
    StubFighter* pet = make(FIGHT_ROLE_TYPE_PET, 0);
    pet->learn(kBladeRush);
    // Set before the phase runs, because only skills used in auto mode enter the automatic history
    // count checked below.
    center->setAutoMode(true);
    center->setAttacker(pet);
    {
        BattlePhaseAuto phase;
        phase.initialize();
        ASSERT_NE(phase.getSkill(), nullptr);
        EXPECT_EQ(center->getSelectedSkillId(), kBladeRush);
        EXPECT_EQ(center->getBluePoint(), 3);
        EXPECT_EQ(center->getYellowPoint(), 3);
        EXPECT_EQ(center->getAutoModeSkillHistoryCount(), 1);
        EXPECT_TRUE(hasEvent("mission", "addSkillUseTimes 1001"));
        EXPECT_TRUE(hasEvent("battle", "cast 1001 level 1 by player_0 pet on monster_0"));
    }
    // A skill the hero keeps among its auxiliary skills is paid in yellow.
    StubFighter* hero = make(FIGHT_ROLE_TYPE_HERO, 4);
    hero->learn(kPlainSingle, true);
    center->setAttacker(hero);
    {
        BattlePhaseAuto phase;
        phase.initialize();
        EXPECT_EQ(center->getSelectedSkillId(), kPlainSingle);
        EXPECT_TRUE(phase.getSkill()->isHero());
        EXPECT_EQ(center->getYellowPoint(), 2);
        EXPECT_EQ(center->getBluePoint(), 3);
    }

    // An assister with 1 point cannot pay for its skills (2 and 3): the normal attack, then 2 points more.
    const unsigned assisterId = 5001;
    // This is a real assister, not a stub from make(), so the test gives it its slot and enters it
    // in the data centre by hand.
    FightingAssister* assister = FightingAssister::create(assisterId);
    ASSERT_NE(assister, nullptr);
    assister->setBattleSlot(true, 3);
    root->addChild(assister);
    center->setPlayerByIndex(3, assister);
    // Taking 4 from its 5 points leaves 1, too few for either skill; the 2 points gained with the
    // normal attack then make 3.
    assister->decSkillPoint(4);
    center->setAttacker(assister);
    KivBattleSkillSelectionLayer* bar = KivBattleSkillSelectionLayer::layer();
    ASSERT_NE(bar, nullptr);
    root->addChild(bar);
    {
        BattlePhaseAuto phase;
        phase.initialize();
        EXPECT_EQ(center->getSelectedSkillId(), kNormalAttack);
        EXPECT_EQ(assister->getSkillPoint(), 3);
        EXPECT_EQ(center->getBluePoint(), 3) << "the side's pools are not the assister's";
        bar->updateUI();
        // The bar has to be on first, or the check after uninitialize() would pass without the
        // phase having done anything.
        ASSERT_TRUE(bar->isEnabled());
        phase.uninitialize();
        EXPECT_FALSE(bar->isEnabled()) << "the phase's end hides the skill bar";
    }
    // With 3 points its Shield Bash: paid, then 2 more.
    center->setAttacker(assister);
    BattlePhaseAuto phase;
    phase.initialize();
    EXPECT_EQ(center->getSelectedSkillId(), 15001u);
    // The cost of 3 is taken first and the 2 points come after it: 3 - 3 + 2 = 2.
    EXPECT_EQ(assister->getSkillPoint(), 2);
}

}  // namespace
