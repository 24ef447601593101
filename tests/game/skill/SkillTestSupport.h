#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/RandomTestSupport.h"
#include "game/battle/BattleTestSupport.h"
#include "platform/FileUtils.h"
#include "skill/Skill.h"
#include "skill/SkillAtom.h"
#include "skill/SkillAtomFactory.h"

namespace skilltest {

using battletest::StubFighter;

constexpr float kFrame = 1.0f / 60;

// Skills of the tests' own beside the packaged ones. 90001 casts the fixture scripts "skill_fixture.xml"
// (and "skill_fixture_hero.xml" for the hero): physical, one enemy, value 100, buff chance 30 for 2 rounds
// of value 20. 90002 cleanses one ally; 90003 and 90004 are active skills that are no common skill, aimed
// at all enemies and at one; 90005 is aimed at one ally and cannot be dodged (effect type 8).
constexpr unsigned kFixtureSkill = 90001;
constexpr unsigned kOneAllyCleanse = 90002;
constexpr unsigned kPlainAreaSkill = 90003;
constexpr unsigned kPlainSingleSkill = 90004;
constexpr unsigned kUndodgeableAllySkill = 90005;
constexpr const char* kSkillRows =
    "INSERT INTO skill_config VALUES"
    " (90001, 1, 2, 0, 2, 1, 1, 'Fixture', '', '', '', '5.0'),"
    " (90002, 2, 9, 0, 2, 2, 1, 'Rinse', '', '', '', '5.0'),"
    " (90003, 3, 5, 0, 2, 2, 1, 'Plain wave', '', '', '', '5.0'),"
    " (90004, 1, 5, 0, 2, 2, 1, 'Plain bolt', '', '', '', '5.0'),"
    " (90005, 2, 8, 0, 2, 2, 1, 'Glint ward', '', '', '', '5.0');"
    "INSERT INTO skill_level_ VALUES"
    " (90001, 1, 0, 0, 100, 30, 2, 20, 0, '', '', 'fixture', 'fixture_hero', 0),"
    " (90002, 1, 0, 1, 0, 0, 0, 0, 0, '', '', 'cleanse', 'cleanse', 0),"
    " (90003, 1, 0, 1, 80, 0, 0, 0, 0, '', '', 'howl_wave', 'howl_wave', 0),"
    " (90004, 1, 0, 1, 80, 0, 0, 0, 0, '', '', 'flame_tongue', 'flame_tongue', 0),"
    " (90005, 1, 0, 1, 80, 0, 0, 0, 0, '', '', 'glint_dive', 'glint_dive', 0);";

// The battle fixture with a data centre, fighters placed in its slots on a running scene, and a folder of
// fixture scripts searched before the packaged ones.
class SkillFixture : public battletest::BattleFixture {
protected:
    void SetUp() override {
        battletest::BattleFixture::SetUp();
        gametest::makeDbRows(writablePath("data.db"), kSkillRows);
        ox::FileUtils::getInstance()->addSearchPath(writablePath("fixtures/"), true);
        center = BattlePhaseDataCenter::createInstance();
    }

    // A fighter of the kind in the slot of its side, on the running scene.
    StubFighter* make(int type, int slot) { return StubFighter::place(root, center, type, slot); }

    // "skill/skill_<name>.xml" among the fixtures; the scripts read before are forgotten.
    void writeScript(const std::string& name, const std::string& text) {
        gametest::writeText(writablePath("fixtures/skill/skill_" + name + ".xml"), text);
        SkillDb::clearCaches();
    }
    // A fixture script of the atoms given as XML.
    void writeAtoms(const std::string& name, const std::string& atoms) {
        writeScript(name, "<?xml version=\"1.0\"?>\n<Skill>\n" + atoms + "\n</Skill>\n");
    }

    // Updates the skill frame by frame (the scene's frames run too) until it ends; the updates it took, or
    // -1 past the limit.
    int runToEnd(Skill& skill, int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            skill.update(kFrame);
            frames(1);
            if (skill.isEnd())
                return n;
        }
        return -1;
    }

    BattlePhaseDataCenter* center = nullptr;
};

// Queues index rolls given as pairs of the number of candidates and the index drawn.
inline void queueIndexRolls(randomtest::ScriptedRolls& rolls, const std::vector<int>& countIndexPairs) {
    for (size_t i = 0; i + 1 < countIndexPairs.size(); i += 2)
        rolls.index(countIndexPairs[i], countIndexPairs[i + 1]);
}

// One atom of the kind, made as the skill makes it: the skill id, the attacker and defender cards and the
// properties; the caller starts it with update().
inline std::unique_ptr<SkillAtom> makeAtom(const SkillAtomProperties& properties, unsigned skillId,
                                           FightingRole* attacker, FightingRole* defender,
                                           Skill* skill = nullptr) {
    std::unique_ptr<SkillAtom> atom(SkillAtomFactory::create(properties.at("Type").c_str()));
    if (!atom)
        return atom;
    atom->setSkillId(skillId);
    atom->setSkill(skill);
    atom->setRelativeRoleCard(attacker, defender);
    atom->parseProperties(properties);
    return atom;
}

}  // namespace skilltest
