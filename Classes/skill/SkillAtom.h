#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "scene/Node.h"
#include "skill/SkillDb.h"

namespace ox {
class Armature;
}

class FightingRole;
class Skill;
class SkillInfo;

// One step of a skill script: a move, an animation, an effect, a hit, a heal, a buff, a steal, a catch...
// Owned by its Skill, which runs its atoms one after another. An atom lasts its "Time" (seconds) and its
// "TimeInFrames", or, with "UsePresentationTime", until its presentation has ended. It starts at its first
// update: only then does a kind read its own properties and resolve the fighters they name, so an atom aims
// at whoever its defender card names by then (a next-enemy atom before it may have changed it).
class SkillAtom {
public:
    // Time left within this of 0 counts as none.
    static constexpr float kTimeEpsilon = 0.0001f;

    // Removes the nodes the atom added.
    virtual ~SkillAtom();

    // With the presentation flag: onCheckPresentationEnd(); otherwise no time (within kTimeEpsilon) and no
    // frames left.
    virtual bool isTimeout();
    // Time left -= dt and frames left -= 1, neither below 0; then, at the first call, onStart().
    virtual void update(float dt);
    virtual bool isDamageAtom() const { return false; }
    virtual bool onCheckPresentationEnd() { return true; }
    virtual void onParseProperties(const SkillAtomProperties& properties);
    // Reads the kind's own properties; every kind's onStart calls this first.
    virtual void onStart();

    void setSkillId(unsigned id) { m_skillId = id; }
    unsigned getSkillId() const { return m_skillId; }
    void setSkill(Skill* skill) { m_skill = skill; }
    Skill* getSkill() const { return m_skill; }
    void setRelativeRoleCard(FightingRole* attacker, FightingRole* defender);
    void resetDefender(FightingRole* defender) { m_defender = defender; }
    FightingRole* getAttackerCard() const { return m_attacker; }
    FightingRole* getDefenderCard() const { return m_defender; }
    // "Attacker" or "Defender" names that card; any other name names no fighter (null).
    FightingRole* getReferenceRoleCard(const std::string& name) const;
    FightingRole* getRelativeRoleCard(const std::string& name) const;
    bool usePresentationTime() const { return m_presentation; }
    bool isStarted() const { return m_started; }
    float getTimeLeft() const { return m_timeLeft; }
    int getFramesLeft() const { return m_framesLeft; }
    const SkillAtomProperties& getProperties() const { return m_properties; }
    // The common properties ("Aoe", "Time", "TimeInFrames", "UsePresentationTime"), and a copy of the map
    // for the kind to read when it starts.
    void parseProperties(const SkillAtomProperties& properties);
    // "Aoe" not 0: the skill makes one such atom per living defender.
    static bool isAreaAtom(const SkillAtomProperties& properties);

    // Property readers: the value, or the fallback when the property is missing; numbers that do not parse
    // read as 0.
    static std::string textOf(const SkillAtomProperties& properties, const char* name,
                              const char* fallback = "");
    static int intOf(const SkillAtomProperties& properties, const char* name, int fallback = 0);
    static float floatOf(const SkillAtomProperties& properties, const char* name, float fallback = 0);

    SkillAtom(const SkillAtom&) = delete;
    SkillAtom& operator=(const SkillAtom&) = delete;

protected:
    SkillAtom() = default;

    // Keeps a node the atom added, to be removed with the atom.
    void keepNode(ox::Node* node);
    // An armature cell "file.movement": the file before the first ".", the movement after it; false when
    // either part is empty.
    static bool splitArmatureCell(const std::string& cell, std::string& file, std::string& movement);
    // Registers "armature/<file>.ExportJson" and makes its armature playing the movement; null, logged, for
    // a file name that is not plain or an armature that cannot be made.
    ox::Armature* playArmature(const std::string& file, const std::string& movement) const;
    // The attacker's record of this atom's skill, or null.
    const SkillInfo* getSkillInfo() const;

private:
    unsigned m_skillId = 0;
    Skill* m_skill = nullptr;
    FightingRole* m_attacker = nullptr;
    FightingRole* m_defender = nullptr;
    float m_timeLeft = 0;
    int m_framesLeft = 0;
    bool m_started = false;
    bool m_presentation = false;
    SkillAtomProperties m_properties;
    std::vector<ox::RefPtr<ox::Node>> m_nodes;
};
