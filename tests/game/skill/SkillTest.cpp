/*
 * These tests follow a skill from its XML script to the end of its run. SkillDb reads a script
 * into property maps, Skill turns them into atoms once it has its defenders, and update() then
 * works through the atoms one after another. The scripts are written by the tests, mostly under
 * the name "fixture", before the Skill is built. An attacker is set before the defenders, and the
 * skill's first update clears the hit and miss marks on the fighters. Several tests depend on
 * exactly when that clearing happens.
 */
#include "skill/Skill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/RandomTestSupport.h"
#include "game/skill/SkillTestSupport.h"
#include "kiv/KivMonsterHpCtrl.h"
#include "skill/SkillAtomDamage.h"
#include "skill/SkillAtomDelay.h"
#include "skill/SkillAtomSound.h"

namespace {

using skilltest::kFixtureSkill;
using skilltest::StubFighter;

// Another root name, children that are no atom, a repeated property, empty text, an unknown and a missing
// "Type", and area atoms beside single ones.
const char* const kMixedScript = R"(<?xml version="1.0" encoding="UTF-8"?>
<Anything>
  <Note>not an atom</Note>
  <Atom><Type>SkillAtomDelay</Type><Time>0.5</Time><Time>0.25</Time></Atom>
  <Step><Type>SkillAtomDelay</Type></Step>
  <Atom><Type>SkillAtomJuggle</Type></Atom>
  <Atom><Time>1</Time></Atom>
  <Atom><Type>SkillAtomSound</Type><SoundFile/></Atom>
  <Atom><Type>SkillAtomDamage</Type><Aoe>1</Aoe><RelativeRoleCard>Defender</RelativeRoleCard></Atom>
  <Atom><Type>SkillAtomDamage</Type><RelativeRoleCard>Defender</RelativeRoleCard></Atom>
</Anything>
)";

class SkillTest : public skilltest::SkillFixture {};

TEST_F(SkillTest, AScriptIsTheAtomsOfItsRootInOrderEachChildOneProperty) {
    // Six of the root's eight children are named Atom. Step carries a valid "Type" and is still
    // passed over, so the element's name decides and not its content.
    writeScript("mixed", kMixedScript);
    std::vector<SkillAtomProperties> atoms;
    ASSERT_TRUE(SkillDb::loadSkillXml("mixed", atoms));
    ASSERT_EQ(atoms.size(), 6u);
    EXPECT_EQ(atoms[0].at("Type"), "SkillAtomDelay");
    EXPECT_EQ(atoms[0].at("Time"), "0.25") << "the last repeat counts";
    EXPECT_EQ(atoms[1].at("Type"), "SkillAtomJuggle");
    // The loader keeps an atom without a "Type", and the unknown one before it. They are dropped
    // later, when a Skill builds its atoms.
    EXPECT_EQ(atoms[2].count("Type"), 0u);
    EXPECT_EQ(atoms[3].at("SoundFile"), "") << "an element without text";
    EXPECT_EQ(atoms[4].at("Aoe"), "1");
    EXPECT_EQ(atoms[5].size(), 2u);
}

TEST_F(SkillTest, AScriptIsReadOnceUntilTheCachesAreCleared) {
    writeAtoms("fixture", "<Atom><Type>SkillAtomDelay</Type></Atom>");
    std::vector<SkillAtomProperties> atoms;
    ASSERT_TRUE(SkillDb::loadSkillAtoms(kFixtureSkill, 1, false, atoms));
    // With the file gone, the second load can be answered by the cache alone. It gives one atom
    // again, not two, so the result replaces what the vector held.
    std::filesystem::remove(writablePath("fixtures/skill/skill_fixture.xml"));
    EXPECT_TRUE(SkillDb::loadSkillAtoms(kFixtureSkill, 1, false, atoms));
    EXPECT_EQ(atoms.size(), 1u);
    SkillDb::clearCaches();
    EXPECT_FALSE(SkillDb::loadSkillAtoms(kFixtureSkill, 1, false, atoms));
}

TEST_F(SkillTest, UnreadableScriptsGiveNoAtoms) {
    writeScript("rootless", "<?xml version=\"1.0\"?>\n<!-- nothing but a comment -->\n");
    writeScript("broken", "<Skill><Atom><Type>SkillAtomDelay</Type></Skill>");
    struct Case {
        const char* name;
        const char* what;
    };
    const Case cases[] = {
        {"rootless", "a document without a root element"},
        {"broken", "a document that does not parse"},
        {"nowhere", "a missing file"},
        {"../skill/skill_mixed", "a name that is no plain file name"},
        {"", "no name (a skill without a script)"},
    };
    for (const Case& c : cases) {
        // The vector starts with one entry so that a failed load is seen to empty it, not merely
        // to add nothing.
        std::vector<SkillAtomProperties> atoms(1);
        EXPECT_FALSE(SkillDb::loadSkillXml(c.name, atoms)) << c.what;
        EXPECT_TRUE(atoms.empty()) << c.what;
    }
}

// The third argument of loadSkillAtoms picks the hero's script over the common one. The two
// fixture scripts differ in length, one atom against two, so the count tells which was read.
TEST_F(SkillTest, TheLevelRowNamesTheScriptOfTheCasterAndSkillsOutsideBattleHaveNone) {
    writeAtoms("fixture", "<Atom><Type>SkillAtomDelay</Type></Atom>");
    writeAtoms("fixture_hero", "<Atom><Type>SkillAtomDelay</Type></Atom><Atom><Type>SkillAtomDelay</Type></Atom>");
    std::vector<SkillAtomProperties> atoms;
    EXPECT_TRUE(SkillDb::loadSkillAtoms(kFixtureSkill, 1, false, atoms));
    EXPECT_EQ(atoms.size(), 1u);
    EXPECT_TRUE(SkillDb::loadSkillAtoms(kFixtureSkill, 1, true, atoms));
    EXPECT_EQ(atoms.size(), 2u) << "the hero's own look";
    EXPECT_FALSE(SkillDb::loadSkillAtoms(kFixtureSkill, 2, false, atoms)) << "no row of level 2";
    EXPECT_FALSE(SkillDb::loadSkillAtoms(8001, 1, false, atoms)) << "a passive, target type 5";
    EXPECT_FALSE(SkillDb::loadSkillAtoms(FightingRole::kHoldId, 1, true, atoms)) << "holding";
    // The vector held the hero's two atoms before the refused loads, so they clear their output as
    // well.
    EXPECT_TRUE(atoms.empty());
    // Every level row of the packaged skills that can be cast names a script that is there.
    EXPECT_TRUE(SkillDb::loadSkillAtoms(FightingRole::kNormalAttackId, 1, true, atoms));
    EXPECT_FALSE(atoms.empty());
}

// The script gives five atoms here. Delay, sound and the single hit aim at the first entry,
// although it is dead; the area hit is made twice, for the living second and last, and skips the
// empty slots and the fallen. The unknown and the untyped atom give nothing. The order of the
// script is kept, with the copies of the area hit side by side in the order of the defenders.
TEST_F(SkillTest, AreaAtomsAreMadeForLivingDefendersAndOthersForTheFirstEntryAliveOrDead) {
    writeScript("fixture", kMixedScript);
    StubFighter* attacker = make(FIGHT_ROLE_TYPE_PET, 0);
    StubFighter* first = make(FIGHT_ROLE_TYPE_MONSTER, 0);
    StubFighter* second = make(FIGHT_ROLE_TYPE_MONSTER, 1);
    StubFighter* fallen = make(FIGHT_ROLE_TYPE_MONSTER, 3);
    StubFighter* last = make(FIGHT_ROLE_TYPE_MONSTER, 4);
    first->decHp(9999, false, 10000);
    fallen->decHp(9999, false, 10000);

    Skill skill(kFixtureSkill, 1, false);
    skill.setAttacker(attacker);
    EXPECT_EQ(skill.getAtomCount(), 0) << "no atoms before the defenders";
    skill.setDefender({first, second, nullptr, fallen, last, nullptr});
    // The kind is held as type_info, so the check below compares the atom's real class and not the
    // SkillAtom pointer it is reached through.
    struct Made {
        const std::type_info& kind;
        FightingRole* defender;
    };
    const Made expected[] = {
        {typeid(SkillAtomDelay), first}, {typeid(SkillAtomSound), first}, {typeid(SkillAtomDamage), second},
        {typeid(SkillAtomDamage), last}, {typeid(SkillAtomDamage), first},
    };
    // This has to stop the test on a mismatch, since the loop then asks for atoms 0 to 4.
    ASSERT_EQ(skill.getAtomCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SkillAtom* atom = skill.getAtom(i);
        EXPECT_EQ(typeid(*atom), expected[i].kind) << i;
        EXPECT_EQ(atom->getDefenderCard(), expected[i].defender) << i;
        EXPECT_EQ(atom->getAttackerCard(), attacker) << i;
        EXPECT_EQ(atom->getSkillId(), kFixtureSkill) << i;
    }
    // The script gives the delay 0.5 and then 0.25; the atom runs on the later one.
    EXPECT_FLOAT_EQ(skill.getAtom(0)->getTimeLeft(), 0.25f);

    // Without a first entry only the area atoms are made.
    skill.setDefender({nullptr, second, nullptr, nullptr, nullptr, nullptr});
    // Delay, sound and the single hit have no first entry to aim at, which leaves the area hit on
    // second. The count is 1 and not 6, so a new set of defenders replaces the earlier atoms.
    EXPECT_EQ(skill.getAtomCount(), 1);
    // The next-enemy choice aims every atom at its fighter.
    skill.resetDefender({last, nullptr, nullptr, nullptr, nullptr, nullptr});
    EXPECT_EQ(skill.getAtom(0)->getDefenderCard(), last);
    EXPECT_EQ(skill.getDefenders()[0], last);
}

// A frame is a sixtieth of a second, so half a second takes 30 updates. With both times given the
// longer wins: 0.05 seconds is 3 frames, so the 6 frames count. Atoms without a time still use up
// one update each, and a skill whose script gives no atom at all needs one update to end.
TEST_F(SkillTest, AtomsRunOneAfterAnotherAtLeastAFrameEachAndADelayItsTime) {
    StubFighter* attacker = make(FIGHT_ROLE_TYPE_PET, 0);
    StubFighter* target = make(FIGHT_ROLE_TYPE_MONSTER, 0);
    struct Case {
        const char* what;
        const char* atoms;
        int updates;
    };
    const Case cases[] = {
        {"three atoms without time", "<Atom><Type>SkillAtomDelay</Type></Atom><Atom><Type>SkillAtomDelay</Type>"
                                     "</Atom><Atom><Type>SkillAtomSound</Type><SoundFile>sound/skill_hit.mp3"
                                     "</SoundFile></Atom>",
         3},
        {"half a second", "<Atom><Type>SkillAtomDelay</Type><Time>0.5</Time></Atom>", 30},
        {"four frames", "<Atom><Type>SkillAtomDelay</Type><TimeInFrames>4</TimeInFrames></Atom>", 4},
        {"the longer of time and frames", "<Atom><Type>SkillAtomDelay</Type><Time>0.05</Time><TimeInFrames>6"
                                          "</TimeInFrames></Atom>",
         6},
        {"a presentation that ends at once", "<Atom><Type>SkillAtomDelay</Type><Time>3</Time>"
                                             "<UsePresentationTime>1</UsePresentationTime></Atom>",
         1},
        {"no atoms", "<Atom><Type>SkillAtomNothing</Type></Atom>", 1},
    };
    for (const Case& c : cases) {
        // The script must be in place before the skill is built, because its atoms are made from
        // it.
        writeAtoms("fixture", c.atoms);
        Skill skill(kFixtureSkill, 1, false);
        skill.setAttacker(attacker);
        skill.setDefender({target, nullptr, nullptr, nullptr, nullptr, nullptr});
        EXPECT_EQ(runToEnd(skill), c.updates) << c.what;
    }

    // Each atom starts one frame after the one before it timed out.
    writeAtoms("fixture", "<Atom><Type>SkillAtomDelay</Type><TimeInFrames>2</TimeInFrames></Atom>"
                          "<Atom><Type>SkillAtomDelay</Type></Atom>");
    Skill skill(kFixtureSkill, 1, false);
    skill.setAttacker(attacker);
    skill.setDefender({target, nullptr, nullptr, nullptr, nullptr, nullptr});
    // The first atom lasts two frames and the second one. Update 1 starts the first, update 2
    // times it out and moves on without starting the second, and update 3 both starts and ends
    // that one. A skill's length is therefore the plain sum of its atoms, here 2 + 1 = 3.
    EXPECT_EQ(skill.getCurrentAtom(), skill.getAtom(0));
    skill.update(skilltest::kFrame);
    EXPECT_TRUE(skill.getAtom(0)->isStarted());
    skill.update(skilltest::kFrame);
    EXPECT_EQ(skill.getCurrentAtom(), skill.getAtom(1));
    EXPECT_FALSE(skill.getAtom(1)->isStarted());
    skill.update(skilltest::kFrame);
    EXPECT_TRUE(skill.isEnd());
}

TEST_F(SkillTest, TheAttackersHpBarHidesWhileItsSkillLives) {
    writeAtoms("fixture", "<Atom><Type>SkillAtomDelay</Type></Atom>");
    StubFighter* attacker = make(FIGHT_ROLE_TYPE_PET, 0);
    {
        // The skill is never updated and leaves by the end of this scope, so the bar comes back
        // through its destruction and not through reaching the end of the script. A skill that is
        // kept alive after its run would keep the bar hidden.
        Skill skill(kFixtureSkill, 1, false);
        skill.setAttacker(attacker);
        EXPECT_FALSE(attacker->getHpBar()->isVisible());
    }
    EXPECT_TRUE(attacker->getHpBar()->isVisible());
}

// A skill's hits and misses are marked on the fighters; a skill reads its own marks only, whatever the skill
// before it left.
TEST_F(SkillTest, ASkillStartsWithoutTheMarksOfTheSkillBefore) {
    StubFighter* monster = make(FIGHT_ROLE_TYPE_MONSTER, 0);
    StubFighter* hitBefore = make(FIGHT_ROLE_TYPE_PET, 0);
    StubFighter* other = make(FIGHT_ROLE_TYPE_PET, 1);
    // Another monster's skill hit the first pet, and a monster's evaded hit marked the second one's miss.
    hitBefore->setDamaged(true);
    other->setDamageFail(true);

    // A "successive" next enemy takes the first player not hit by this skill: the first pet.
    writeAtoms("fixture", "<Atom><Type>SkillAtomNextEnemy</Type><NextEnemyType>successive</NextEnemyType></Atom>"
                          "<Atom><Type>SkillAtomDamage</Type><RelativeRoleCard>Defender</RelativeRoleCard></Atom>");
    monster->learn(kFixtureSkill);
    // With no defence on the pets this is a hit of 50, so the one that is struck goes from 100 to
    // 50.
    monster->attributes.ad = 50;
    {
        randomtest::ScriptedRolls rolls;
        rolls.percent(99);  // no evasion (evade rate 0)
        rolls.percent(99);  // no critical hit
        Skill skill(kFixtureSkill, 1, false);
        skill.setAttacker(monster);
        // The skill is first aimed at the other pet. If the old hit mark still counted,
        // "successive" would pass over the first pet and the hit would land on this one.
        skill.setDefender({other, nullptr, nullptr, nullptr, nullptr, nullptr});
        runToEnd(skill);
        EXPECT_EQ(hitBefore->getHp(), 50);
        EXPECT_EQ(other->getHp(), 100);
    }

    // The second pet's life steal is not refused for a miss of the monster's.
    other->setDamageFail(true);
    writeAtoms("fixture", "<Atom><Type>SkillAtomSockBlood</Type><RelativeRole>Attacker</RelativeRole>"
                          "<AddHp>10</AddHp></Atom>");
    // At 60 the gain of 10 shows as 70; a refused steal would leave 60.
    other->setHp(60);
    other->learn(kFixtureSkill);
    Skill steal(kFixtureSkill, 1, false);
    steal.setAttacker(other);
    steal.setDefender({monster, nullptr, nullptr, nullptr, nullptr, nullptr});
    runToEnd(steal);
    EXPECT_EQ(other->getHp(), 70);
}

TEST_F(SkillTest, ANextEnemyAimsTheRestOfTheSkillOrEndsItWithNobodyLeft) {
    StubFighter* pet = make(FIGHT_ROLE_TYPE_PET, 0);
    StubFighter* first = make(FIGHT_ROLE_TYPE_MONSTER, 0);
    StubFighter* second = make(FIGHT_ROLE_TYPE_MONSTER, 2);
    pet->learn(kFixtureSkill);
    writeAtoms("fixture", "<Atom><Type>SkillAtomNextEnemy</Type><NextEnemyType>random</NextEnemyType></Atom>"
                          "<Atom><Type>SkillAtomDelay</Type></Atom>");
    {
        randomtest::ScriptedRolls rolls;
        // Two monsters are alive, so the choice is one of 2, and index 1 is the one in slot 2. The
        // monster already aimed at is among the candidates.
        rolls.index(2, 1);
        Skill skill(kFixtureSkill, 1, false);
        skill.setAttacker(pet);
        skill.setDefender({first, nullptr, nullptr, nullptr, nullptr, nullptr});
        // One update is enough, since the next-enemy atom comes first and aims the delay behind it
        // before that has started.
        skill.update(skilltest::kFrame);
        EXPECT_EQ(skill.getAtom(1)->getDefenderCard(), second);
        EXPECT_EQ(rolls.pending(), 0u);
    }
    // "successive" once every enemy is hit: one at random.
    first->setDamaged(true);
    second->setDamaged(true);
    // The leading delay takes up the first update. Without it the clearing of the marks and the
    // choice of the enemy would fall in the same update, and the test could not mark the monsters
    // in between.
    writeAtoms("fixture", "<Atom><Type>SkillAtomDelay</Type></Atom><Atom><Type>SkillAtomNextEnemy</Type>"
                          "<NextEnemyType>successive</NextEnemyType></Atom><Atom><Type>SkillAtomDelay</Type></Atom>");
    {
        Skill skill(kFixtureSkill, 1, false);
        skill.setAttacker(pet);
        skill.setDefender({second, nullptr, nullptr, nullptr, nullptr, nullptr});
        skill.update(skilltest::kFrame);  // the marks are cleared as the skill starts
        // Both enemies are marked again after the clearing, so "successive" finds nobody it has
        // not hit and falls back to the random choice, which is what asks for the index below.
        first->setDamaged(true);
        second->setDamaged(true);
        randomtest::ScriptedRolls rolls;
        // The skill was aimed at second, so picking index 0 makes the change of target visible.
        rolls.index(2, 0);
        skill.update(skilltest::kFrame);
        EXPECT_EQ(skill.getAtom(2)->getDefenderCard(), first);
    }
    // With nobody left the skill ends with the next-enemy atom.
    first->decHp(9999, false, 10000);
    // Both have to fall: with one monster alive the choice would find a target and the delay would
    // run.
    second->decHp(9999, false, 10000);
    // The delay of 5 seconds would take 300 updates, so ending after a single one shows that the
    // rest of the script was skipped and not just played quickly.
    writeAtoms("fixture", "<Atom><Type>SkillAtomNextEnemy</Type><NextEnemyType>random</NextEnemyType></Atom>"
                          "<Atom><Type>SkillAtomDelay</Type><Time>5</Time></Atom>");
    Skill skill(kFixtureSkill, 1, false);
    skill.setAttacker(pet);
    skill.setDefender({first, nullptr, nullptr, nullptr, nullptr, nullptr});
    EXPECT_EQ(runToEnd(skill), 1);
    EXPECT_FALSE(skill.getAtom(1)->isStarted());
}

}  // namespace
