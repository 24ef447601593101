/*
 * Plays a monster's turn without input. The start step rolls a skill, records its id in the data
 * centre, gathers targets and builds the skill object; updates then drive that object until it
 * ends. The attacker and the living fighters come from the data centre on every call, so only the
 * skill object is state of the phase itself.
 */
#include "battle/BattlePhaseMonsterAi.h"

#include <string>

#include "Helper.h"
#include "base/EventLog.h"
#include "battle/FightingMonster.h"
#include "skill/Skill.h"
#include "skill/SkillInfo.h"

namespace {

// Only the first count entries are candidates; a count of 0 gives null before a random index is
// drawn.
FightingRole* randomOf(const BattleFighters& fighters, int count) {
    return count > 0 ? fighters[static_cast<size_t>(Helper::randomIndex(count))] : nullptr;
}

}  // namespace

BattlePhaseMonsterAi::BattlePhaseMonsterAi() : BattlePhase(BATTLE_PHASE_MONSTER_AI) {}

// Defined here, where Skill is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full class to delete it.
BattlePhaseMonsterAi::~BattlePhaseMonsterAi() = default;

// Rolls anew on each call, so two calls can give different skills; the start step calls it once
// and passes the id on. An attacker that is no FightingMonster gives 0.
unsigned BattlePhaseMonsterAi::getSkillId() const {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    const auto* monster = dynamic_cast<const FightingMonster*>(center ? center->getAttacker() : nullptr);
    if (!monster)
        return 0;
    const int roll = static_cast<int>(Helper::randomUniform() * 100);
    int sum = 0;
    for (int i = 0; i < MonsterAiDbInfo::kSkillCount; ++i) {
        const MonsterSkillInfo slot = monster->getMonsterSkillInfo(i);
        // With chances 50, 30 and 20, slot 0 takes rolls 0 to 50, slot 1 takes 51 to 80 and slot 2
        // the rest. A roll of 50 also touches the lower end of slot 1, but slot 0 is tested first.
        if (sum <= roll && roll <= sum + slot.chance)
            return slot.skillId;
        sum += slot.chance;
    }
    // Reached when the chances add up to too little: with 40, 30 and 10, rolls 81 to 99 end here.
    return monster->getMonsterSkillInfo(0).skillId;
}

void BattlePhaseMonsterAi::getSkillTarget(unsigned skillId, BattleFighters& out) const {
    // Cleared first, so an unknown skill or target type leaves no old targets behind.
    out.fill(nullptr);
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    FightingRole* attacker = center ? center->getAttacker() : nullptr;
    const SkillInfo* skill = attacker ? attacker->getFightSkillById(static_cast<int>(skillId)) : nullptr;
    if (!skill)
        return;
    switch (skill->getDbInfo().targetType) {
        case 1:
            out[0] = randomGetSinglePlayer(skill->getDbInfo().posType);
            break;
        case 2:
            out[0] = randomGetSingleMonster();
            break;
        case 3:
            getAllPlayers(out);
            break;
        case 4:
            getAllMonsters(out);
            break;
        default:
            break;
    }
}

FightingRole* BattlePhaseMonsterAi::randomGetSinglePlayer(int posType) const {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    if (!center)
        return nullptr;
    const FightingRole* attacker = center->getAttacker();
    BattleFighters fighters;
    if (posType == SKILL_POS_TYPE_MELEE && attacker && !attacker->isPosFront()) {
        // The front row is rebuilt at every turn; should it hold nobody alive, anyone living is in reach.
        const int front = center->getPlayerAliveAndNear(fighters);
        if (front > 0)
            return randomOf(fighters, front);
    }
    // The call fills the list before randomOf reads it, and its count replaces the one from the
    // front row attempt.
    return randomOf(fighters, center->getPlayerAlive(fighters));
}

FightingRole* BattlePhaseMonsterAi::randomGetSingleMonster() const {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    BattleFighters fighters;
    return center ? randomOf(fighters, center->getMonsterAlive(fighters)) : nullptr;
}

void BattlePhaseMonsterAi::getAllPlayers(BattleFighters& out) const {
    out.fill(nullptr);
    if (const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance())
        center->getPlayerAlive(out);
}

void BattlePhaseMonsterAi::getAllMonsters(BattleFighters& out) const {
    out.fill(nullptr);
    if (const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance())
        center->getMonsterAlive(out);
}

void BattlePhaseMonsterAi::onStart() {
    BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    FightingRole* attacker = center ? center->getAttacker() : nullptr;
    if (!attacker)
        return;
    const unsigned skillId = getSkillId();
    // Stored before the check for 0, so a passed turn also replaces the previously selected id.
    center->setSelectedSkillId(skillId);
    if (skillId == 0) {
        ox::EventLog::emit("battle", "pass " + attacker->getBattleName() + " without a skill");
        return;
    }
    m_skill = std::make_unique<Skill>(skillId, attacker->getSkillLevel(skillId), false);
    m_skill->setAttacker(attacker);
    BattleFighters targets;
    getSkillTarget(skillId, targets);
    m_skill->setDefender(targets);
}

void BattlePhaseMonsterAi::onUpdate(float dt) {
    if (m_skill)
        m_skill->update(dt);
    if (!m_skill || m_skill->isEnd())
        setEnd();
}
