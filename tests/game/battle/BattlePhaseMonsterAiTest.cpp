/*
 * Drives one monster turn with scripted random numbers, from the roll that picks a skill, through
 * the choice of targets, to the cast or the pass. The phase takes no arguments: it works from the
 * attacker set in the data centre, so a test fills the slots and names the attacker before it asks
 * the phase for anything. Rolls are queued ahead too, and a pending count of zero afterwards
 * proves that the phase drew what was queued.
 */
#include "battle/BattlePhaseMonsterAi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FightingMonster.h"
#include "game/RandomTestSupport.h"
#include "game/skill/SkillTestSupport.h"
#include "skill/Skill.h"

namespace {

using skilltest::StubFighter;

// Monsters of the tests' own: the chances 30, 30, 40; 0, 0, 0; a lone skill of 50; no skill at all; and a
// monster whose one skill aims at one ally (Mend, target type 2).
constexpr const char* kMonsterRows =
    "INSERT INTO monster_ai VALUES"
    " (49001, 4001, 0, 7, 0, 0, 0, 0, 0, 0, 0, '13001#30', '13002#30', '13003#40'),"
    " (49002, 4001, 0, 1, 0, 0, 0, 0, 0, 0, 0, '13001#0', '13002#0', '13003#0'),"
    " (49003, 4001, 0, 1, 0, 0, 0, 0, 0, 0, 0, '13002#50', '0', '0'),"
    " (49004, 4001, 0, 1, 0, 0, 0, 0, 0, 0, 0, '0', '0', '0'),"
    " (49005, 4001, 0, 1, 0, 0, 0, 0, 0, 0, 0, '6002#100', '0', '0');";

class BattlePhaseMonsterAiTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        skilltest::SkillFixture::SetUp();
        gametest::makeDbRows(writablePath("data.db"), kMonsterRows);
        // The table is read whole when it is made.
        MonsterAiDb::deleteInstance();
        // Made only after the rows above are inserted; an instance older than them would not know
        // monsters 49001 to 49005.
        MonsterAiDb::createInstance();
    }

    // Puts a monster on the enemy side, in the front row for slots 0 to 2. It is entered twice, as
    // a child of root and in the data centre's slot, so a test that drops it early has to undo
    // both.
    FightingMonster* monster(unsigned id, int slot) {
        FightingMonster* made = FightingMonster::create(id);
        made->setBattleSlot(false, slot);
        made->setPosFront(slot < 3);
        root->addChild(made);
        center->setMonsterByIndex(slot, made);
        return made;
    }
};

// The chances are added up into bounds whose upper end belongs to the slot. For 30, 30, 40 the
// first slot takes 0 to 30, the second 31 to 60 and the third the rest, so 30 gives 13001 and 31
// gives 13002. With a lone 50, a roll of 51 matches nothing and the first slot is used.
TEST_F(BattlePhaseMonsterAiTest, TheRollFallsIntoInclusiveRangesWithTheFirstSlotAsFallback) {
    struct Case {
        unsigned monsterId;
        int roll;
        unsigned skill;
    };
    const Case cases[] = {
        {49001, 0, 13001},  {49001, 30, 13001}, {49001, 31, 13002}, {49001, 60, 13002},
        {49001, 61, 13003}, {49001, 99, 13003},
        {49002, 0, 13001},  {49002, 50, 13001},  // 0 <= 0 <= 0, then the fallback
        {49003, 50, 13002}, {49003, 51, 13002},  // the fallback
        {49004, 10, 0},
    };
    for (const Case& c : cases) {
        FightingMonster* attacker = monster(c.monsterId, 0);
        center->setAttacker(attacker);
        BattlePhaseMonsterAi phase;
        randomtest::ScriptedRolls rolls;
        rolls.percent(c.roll);
        EXPECT_EQ(phase.getSkillId(), c.skill) << c.monsterId << " roll " << c.roll;
        // Holds for 49004 as well: one percent roll is drawn even when the monster has no skill to
        // choose.
        EXPECT_EQ(rolls.pending(), 0u);
        // The slot is emptied before the node leaves the tree, and the next case puts its own
        // monster there.
        center->setMonsterByIndex(0, nullptr);
        attacker->removeFromParent();
    }
}

TEST_F(BattlePhaseMonsterAiTest, TargetsFollowTheTargetTypeAndAMeleeSkillFromTheBackRowReachesTheFront) {
    StubFighter* front0 = make(FIGHT_ROLE_TYPE_PET, 0);
    StubFighter* front1 = make(FIGHT_ROLE_TYPE_PET, 1);
    StubFighter* back = make(FIGHT_ROLE_TYPE_ASSISTER, 3);
    StubFighter* fallen = make(FIGHT_ROLE_TYPE_PET, 2);
    // Far more damage than the pet has HP. Slot 2 stays occupied but dead, so the front row offers
    // two candidates, not three.
    fallen->decHp(9999, false, 13001);
    FightingMonster* near = monster(49001, 0);
    FightingMonster* far = monster(49001, 3);
    FightingMonster* healer = monster(49005, 4);
    BattlePhaseMonsterAi phase;
    using F = BattleFighters;
    struct Case {
        const char* what;
        FightingRole* attacker;
        unsigned skill;
        // For {3, 2} the candidates are the living front0, front1 and back, and index 2 is back.
        // Skills that hit a whole side draw no roll, hence their empty lists.
        std::vector<int> rolls;  // index rolls over the candidates: count, index
        F expected;
    };
    const Case cases[] = {
        {"melee from the back row: one of the living front row", far, 13001, {2, 1},
         {front1, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"melee from the front row: any living player", near, 13001, {3, 2},
         {back, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"all players", far, 13002, {}, {front0, front1, back, nullptr, nullptr, nullptr}},
        {"all monsters", near, 13003, {}, {near, far, healer, nullptr, nullptr, nullptr}},
        {"one monster", healer, 6002, {3, 1}, {far, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"no such skill", near, 1001, {}, {}},
    };
    for (const Case& c : cases) {
        center->setAttacker(c.attacker);
        randomtest::ScriptedRolls rolls;
        skilltest::queueIndexRolls(rolls, c.rolls);
        // Fresh for each case, so the unknown skill has to leave all six places null.
        F targets;
        phase.getSkillTarget(c.skill, targets);
        EXPECT_EQ(targets, c.expected) << c.what;
        EXPECT_EQ(rolls.pending(), 0u) << c.what;
    }
}

TEST_F(BattlePhaseMonsterAiTest, TheTurnCastsTheRolledSkillAtItsLevelAndASkillOfIdZeroPassesIt) {
    make(FIGHT_ROLE_TYPE_PET, 0);
    // Level 7: skill level 1 + 6 / 6.
    FightingMonster* attacker = monster(49001, 0);
    center->setAttacker(attacker);
    {
        // Queued before initialize(), which makes the roll. The block ends the scripted rolls and
        // the phase before the second monster gets its own.
        randomtest::ScriptedRolls rolls;
        // 45 lies between 31 and 60. Since the skill hits all players, no index roll follows.
        rolls.percent(45);  // the second slot: all players
        BattlePhaseMonsterAi phase;
        phase.initialize();
        ASSERT_NE(phase.getSkill(), nullptr);
        EXPECT_EQ(center->getSelectedSkillId(), 13002u);
        EXPECT_EQ(phase.getSkill()->getLevel(), 2);
        EXPECT_EQ(phase.getSkill()->getAttacker(), attacker);
        EXPECT_EQ(center->getBluePoint(), 6) << "no points";
        EXPECT_TRUE(hasEvent("battle", "cast 13002 level 2 by monster_0 monster on player_0"));
    }
    center->setMonsterByIndex(0, nullptr);
    attacker->removeFromParent();
    // Monster 49004 has only empty skill cells, so its roll leads to skill id 0.
    center->setAttacker(monster(49004, 1));
    randomtest::ScriptedRolls rolls;
    rolls.percent(10);
    BattlePhaseMonsterAi phase;
    phase.initialize();
    EXPECT_EQ(phase.getSkill(), nullptr) << "no record, no script";
    // A passed turn is not over after initialize(); it takes one update() to end it.
    EXPECT_FALSE(phase.isEnd());
    phase.update(skilltest::kFrame);
    EXPECT_TRUE(phase.isEnd());
    EXPECT_TRUE(hasEvent("battle", "pass monster_1 without a skill"));
}

}  // namespace
