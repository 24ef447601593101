#pragma once

#include <memory>
#include <vector>

#include "battle/BattlePhaseDataCenter.h"
#include "skill/SkillDb.h"

class FightingRole;
class SkillAtom;

// One cast of a skill in battle, owned by the phase that runs it. It loads the script of the skill's level
// (the hero's own look when the hero casts), makes the script's atoms for its defenders and runs them
// strictly one after another, each at least one frame. While it lives the attacker's HP bar is hidden.
class Skill final {
public:
    // Loads the script as a list of atom property maps; the atoms come with the defenders.
    Skill(unsigned skillId, int level, bool hero);
    // Deletes the atoms (with the nodes they added) and shows a living attacker's HP bar again.
    ~Skill();

    // Stores the attacker and hides its HP bar.
    void setAttacker(FightingRole* attacker);
    // Stores the defenders and makes the atoms: for each atom of the script, in order, one per living
    // defender in slot order when it is an area atom ("Aoe"), else one for entry 0, alive or dead; an empty
    // entry makes none, nor does an unknown or missing "Type".
    void setDefender(const BattleFighters& defenders);
    // Stores the list and makes entry 0 the defender of every atom.
    void resetDefender(const BattleFighters& defenders);

    // Runs the current atom; when it has timed out the next one starts at the next frame, and after the last
    // the skill has ended. A skill without atoms ends at its first update. The damage marks of every fighter
    // are cleared as the skill starts, so the marks its atoms read are its own.
    void update(float dt);
    bool isEnd() const { return m_ended; }
    // Ends the skill at once; the atom that asks for it is the last to run.
    void forceEnd() { m_ended = true; }

    unsigned getSkillId() const { return m_skillId; }
    int getLevel() const { return m_level; }
    bool isHero() const { return m_hero; }
    FightingRole* getAttacker() const { return m_attacker; }
    const BattleFighters& getDefenders() const { return m_defenders; }
    // The rows of the attacker's record of this skill; empty rows without one.
    const SkillConfigDbInfo& getSkillDbInfo() const;
    const SkillUpgradeDbInfo& getSkillUpgradeInfo() const;
    const std::vector<SkillAtomProperties>& getScript() const { return m_script; }
    int getAtomCount() const { return static_cast<int>(m_atoms.size()); }
    SkillAtom* getAtom(int index) const;
    // The atom running now (the first before the first update); null once ended or without atoms.
    SkillAtom* getCurrentAtom() const;

    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

private:
    void addAtom(const SkillAtomProperties& properties, FightingRole* defender);

    unsigned m_skillId;
    int m_level;
    bool m_hero;
    std::vector<SkillAtomProperties> m_script;
    std::vector<std::unique_ptr<SkillAtom>> m_atoms;
    size_t m_current = 0;
    bool m_started = false;
    bool m_ended = false;
    FightingRole* m_attacker = nullptr;
    BattleFighters m_defenders{};
};
