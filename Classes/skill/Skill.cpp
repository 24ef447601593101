/*
 * Builds the atoms of one skill cast from its loaded script and steps through them frame by frame.
 * The attacker has to be set before the defenders, because each atom is handed the attacker known
 * at the moment it is made. From then on update drives the atom at m_current and moves on when it
 * reports a timeout, until the list is used up or an atom forces the end.
 */
#include "skill/Skill.h"

#include <string>

#include "base/EventLog.h"
#include "battle/FightRoleType.h"
#include "battle/FightingRole.h"
#include "skill/SkillAtom.h"
#include "skill/SkillAtomFactory.h"
#include "skill/SkillInfo.h"

namespace {

const char* kindName(const FightingRole* fighter) {
    switch (fighter->getRoleType()) {
        case FIGHT_ROLE_TYPE_HERO:
            return "hero";
        case FIGHT_ROLE_TYPE_ASSISTER:
            return "assister";
        case FIGHT_ROLE_TYPE_PET:
            return "pet";
        default:
            return "monster";
    }
}

}  // namespace

Skill::Skill(unsigned skillId, int level, bool hero) : m_skillId(skillId), m_level(level), m_hero(hero) {
    SkillDb::loadSkillAtoms(skillId, level, hero, m_script);
}

Skill::~Skill() {
    // The atoms go first, so the nodes they added are gone before the HP bar returns.
    m_atoms.clear();
    if (m_attacker)
        m_attacker->showHp(!m_attacker->isDead());
}

void Skill::setAttacker(FightingRole* attacker) {
    m_attacker = attacker;
    if (m_attacker)
        m_attacker->showHp(false);
}

void Skill::setDefender(const BattleFighters& defenders) {
    m_defenders = defenders;
    m_atoms.clear();
    m_current = 0;
    for (const SkillAtomProperties& properties : m_script) {
        if (!SkillAtom::isAreaAtom(properties)) {
            // A single-target atom tests only for an empty entry, while the area branch below also
            // skips the dead.
            if (defenders[0])
                addAtom(properties, defenders[0]);
            continue;
        }
        for (FightingRole* defender : defenders)
            if (defender && !defender->isDead())
                addAtom(properties, defender);
    }
    std::string targets;
    // Lists dead defenders too, so the names logged need not match the atoms made.
    for (const FightingRole* defender : defenders)
        if (defender)
            targets += (targets.empty() ? "" : " ") + defender->getBattleName();
    const std::string by =
        m_attacker ? m_attacker->getBattleName() + " " + kindName(m_attacker) : std::string("nobody");
    ox::EventLog::emit("battle", "cast " + std::to_string(m_skillId) + " level " + std::to_string(m_level) +
                                     " by " + by + " on " + (targets.empty() ? "nobody" : targets) + ", " +
                                     std::to_string(m_atoms.size()) + " atoms");
}

void Skill::addAtom(const SkillAtomProperties& properties, FightingRole* defender) {
    const auto type = properties.find("Type");
    // The unique_ptr takes ownership of what the factory allocates; a null result drops this
    // script entry and the rest still run.
    std::unique_ptr<SkillAtom> atom(
        type != properties.end() ? SkillAtomFactory::create(type->second.c_str()) : nullptr);
    if (!atom)
        return;
    atom->setSkillId(m_skillId);
    atom->setSkill(this);
    atom->setRelativeRoleCard(m_attacker, defender);
    atom->parseProperties(properties);
    m_atoms.push_back(std::move(atom));
}

void Skill::resetDefender(const BattleFighters& defenders) {
    m_defenders = defenders;
    for (auto& atom : m_atoms)
        atom->resetDefender(defenders[0]);
}

void Skill::update(float dt) {
    if (m_ended)
        return;
    if (!m_started) {
        m_started = true;
        if (const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance()) {
            for (const BattleFighters* side : {&center->getPlayers(), &center->getMonsters()}) {
                for (FightingRole* fighter : *side) {
                    if (!fighter)
                        continue;
                    fighter->setDamaged(false);
                    fighter->setDamageFail(false);
                }
            }
        }
    }
    // Reached with an atom list that is empty; otherwise the advance below has already ended the
    // skill.
    if (m_current >= m_atoms.size()) {
        m_ended = true;
        return;
    }
    SkillAtom* atom = m_atoms[m_current].get();
    atom->update(dt);
    // The atom may have called forceEnd() during its update, so m_current must not advance any
    // more.
    if (m_ended)
        return;
    // The index moves only after a timeout. With two atoms the first timeout makes it 1 and the
    // second makes it 2, which ends the skill in that same frame.
    if (atom->isTimeout() && ++m_current >= m_atoms.size())
        m_ended = true;
}

const SkillConfigDbInfo& Skill::getSkillDbInfo() const {
    // Static, so the returned reference stays valid when there is no attacker or no record.
    static const SkillConfigDbInfo kNone;
    const SkillInfo* skill = m_attacker ? m_attacker->getFightSkillById(static_cast<int>(m_skillId)) : nullptr;
    return skill ? skill->getDbInfo() : kNone;
}

const SkillUpgradeDbInfo& Skill::getSkillUpgradeInfo() const {
    static const SkillUpgradeDbInfo kNone;
    const SkillInfo* skill = m_attacker ? m_attacker->getFightSkillById(static_cast<int>(m_skillId)) : nullptr;
    return skill ? skill->getUpgradeInfo() : kNone;
}

SkillAtom* Skill::getAtom(int index) const {
    return index >= 0 && index < getAtomCount() ? m_atoms[static_cast<size_t>(index)].get() : nullptr;
}

SkillAtom* Skill::getCurrentAtom() const {
    return m_ended || m_current >= m_atoms.size() ? nullptr : m_atoms[m_current].get();
}
