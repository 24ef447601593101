/*
 * Plays a whole turn without input. Everything is decided in onStart: chooseSkill picks a skill id
 * and perhaps an ally, setSkillTarget turns both into a defender array, the Skill is built from
 * them and its cost is paid. After that onUpdate only drives the Skill. The two choosing functions
 * are static and read the fighters from BattlePhaseDataCenter, so they keep nothing between turns.
 */
#include "battle/BattlePhaseAuto.h"

#include "Helper.h"
#include "battle/KivBattleSkillSelectionLayer.h"
#include "battle/FightRoleType.h"
#include "battle/FightingAssister.h"
#include "battle/FightingRole.h"
#include "direct/PrizeMissionManager.h"
#include "skill/Skill.h"
#include "skill/SkillInfo.h"
#include "skill/UseSkillHelper.h"

namespace {

enum EffectType { EFFECT_HEAL = 6, EFFECT_REVIVE = 7, EFFECT_UNDODGEABLE = 8, EFFECT_CLEANSE = 9 };
enum TargetType { TARGET_ONE_ENEMY = 1, TARGET_ONE_ALLY = 2, TARGET_ALL_ENEMIES = 3, TARGET_ALL_ALLIES = 4,
                  TARGET_DEAD_ALLY = 6 };

// The first usable skill of the effect type aimed at one ally, or else at all allies.
unsigned oneThenAll(FightingRole* attacker, int effectType) {
    const unsigned one = UseSkillHelper::getPlayerSkillCanUse(attacker, effectType, TARGET_ONE_ALLY);
    return one ? one : UseSkillHelper::getPlayerSkillCanUse(attacker, effectType, TARGET_ALL_ALLIES);
}

// For two or more allies in need: the first usable skill for all allies, or else the one for one ally, aimed
// at the first in need.
unsigned allThenOne(FightingRole* attacker, int effectType, FightingRole* first, FightingRole*& target) {
    // On this path target stays null, as chooseSkill left it; a skill for all allies takes its
    // defenders from the living players instead.
    if (const unsigned all = UseSkillHelper::getPlayerSkillCanUse(attacker, effectType, TARGET_ALL_ALLIES))
        return all;
    target = first;
    return UseSkillHelper::getPlayerSkillCanUse(attacker, effectType, TARGET_ONE_ALLY);
}

// The first count entries must be filled. Callers pass the very call that fills ids as the count
// argument, which works because ids is a reference and is read only in the body, after both
// arguments have been evaluated.
unsigned randomOf(const UseSkillHelper::SkillIds& ids, int count) {
    return count > 0 ? ids[static_cast<size_t>(Helper::randomIndex(count))] : 0;
}

FightingRole* randomOf(const BattleFighters& fighters, int count) {
    return count > 0 ? fighters[static_cast<size_t>(Helper::randomIndex(count))] : nullptr;
}

}  // namespace

BattlePhaseAuto::BattlePhaseAuto() : BattlePhase(BATTLE_PHASE_AUTO) {}

BattlePhaseAuto::~BattlePhaseAuto() = default;

// The first support branch that applies shuts out the others, even when it finds no skill: with
// one ally fallen, two wounded and no usable revive, the choice goes straight on to the attacks
// and no heal is tried. The target set by that branch is kept, but setSkillTarget uses it only for
// skills aimed at one ally or a dead ally.
unsigned BattlePhaseAuto::chooseSkill(FightingRole* attacker, FightingRole*& target) {
    target = nullptr;
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    if (!attacker || !center)
        return FightingRole::kNormalAttackId;
    unsigned choice = 0;
    if (FightingRole* dead = center->getOneDeadPlayer()) {
        target = dead;
        choice = UseSkillHelper::getPlayerSkillCanUse(attacker, EFFECT_REVIVE);
    } else if (center->getLowHpPlayerCount() >= 2) {
        // The low-HP queries do not leave out dead fighters; here that makes no difference,
        // because the revive branch has already taken every case with a fallen ally.
        choice = allThenOne(attacker, EFFECT_HEAL, center->getOnePlayerLowHp(), target);
    } else if (center->getLowHpPlayerCount() == 1) {
        // Only a wounded ally calls for a heal; with nobody below half HP the turn goes on to the cleanse.
        target = center->getOnePlayerLowHp();
        choice = oneThenAll(attacker, EFFECT_HEAL);
    } else if (center->getInDebfferPlayerCount() >= 2) {
        choice = allThenOne(attacker, EFFECT_CLEANSE, center->getOnePlayerInDebffer(), target);
    } else if (FightingRole* debuffed = center->getOnePlayerInDebffer()) {
        target = debuffed;
        choice = oneThenAll(attacker, EFFECT_CLEANSE);
    }

    UseSkillHelper::SkillIds ids;
    const int monsters = center->getMonsterAliveCount();
    // Exactly two living monsters match neither this test nor the next, so the choice then falls
    // to the common skills, as it does when no area or single attack is usable.
    if (!choice && monsters > 2)
        choice = randomOf(ids, UseSkillHelper::getAllAttackSkillCanUse(attacker, ids));
    if (!choice && monsters == 1)
        choice = randomOf(ids, UseSkillHelper::getSingleAttackSkillCanUse(attacker, ids));
    if (!choice)
        choice = randomOf(ids, UseSkillHelper::getCommonSkillCanUse(attacker, ids));
    return choice ? choice : FightingRole::kNormalAttackId;
}

void BattlePhaseAuto::setSkillTarget(FightingRole* attacker, unsigned skillId, FightingRole* target,
                                     BattleFighters& out) {
    // Cleared before the checks, so a skill the attacker has no record of ends with no defenders
    // rather than old ones.
    out.fill(nullptr);
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    const SkillInfo* skill = attacker ? attacker->getFightSkillById(static_cast<int>(skillId)) : nullptr;
    if (!center || !skill)
        return;
    BattleFighters fighters;
    switch (skill->getDbInfo().targetType) {
        case TARGET_ALL_ALLIES:
            center->getPlayerAlive(out);
            break;
        case TARGET_ALL_ENEMIES:
            center->getMonsterAlive(out);
            break;
        case TARGET_ONE_ALLY:
            // chooseSkill never picks an ally for this effect, so one living player is drawn at
            // random; other effects use the ally passed in, which may be null.
            out[0] = skill->getDbInfo().effectType == EFFECT_UNDODGEABLE
                         ? randomOf(fighters, center->getPlayerAlive(fighters))
                         : target;
            break;
        case TARGET_ONE_ENEMY: {
            int count = 0;
            // A melee attacker in the back row can reach only the front-row monsters; from the
            // front row, or with another position type, every living monster can be drawn.
            if (skill->getDbInfo().posType == SKILL_POS_TYPE_MELEE && !attacker->isPosFront())
                count = center->getMonsterAliveAndNear(fighters);
            // The front row is rebuilt at every turn; should it hold nobody alive, anyone living is in reach.
            if (count == 0)
                count = center->getMonsterAlive(fighters);
            out[0] = randomOf(fighters, count);
            break;
        }
        case TARGET_DEAD_ALLY:
            out[0] = target;
            break;
        default:
            break;
    }
}

void BattlePhaseAuto::onStart() {
    BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    FightingRole* attacker = center ? center->getAttacker() : nullptr;
    // Without an attacker m_skill stays null, and the first onUpdate ends the phase.
    if (!attacker)
        return;
    FightingRole* target = nullptr;
    const unsigned choice = chooseSkill(attacker, target);
    const int roleType = attacker->getRoleType();
    center->setSelectedSkillId(choice);
    m_skill = std::make_unique<Skill>(choice, attacker->getSkillLevel(choice), roleType == FIGHT_ROLE_TYPE_HERO);
    m_skill->setAttacker(attacker);
    BattleFighters defenders;
    setSkillTarget(attacker, choice, target, defenders);
    m_skill->setDefender(defenders);

    const SkillInfo* skill = attacker->getFightSkillById(static_cast<int>(choice));
    // A skill without a record costs 0, so the payment below leaves the points as they are.
    const int cost = skill ? skill->getUpgradeInfo().usePoint : 0;
    if (roleType == FIGHT_ROLE_TYPE_HERO || roleType == FIGHT_ROLE_TYPE_PET) {
        if (skill && skill->isAuxiliarySkill())
            center->decYellowPoint(cost);
        else
            center->decBluePoint(cost);
        // Only hero and pet skills enter the history; an assister's do not, though the mission
        // count below takes in every role.
        center->addToPlayerSkillHistory(choice);
    } else if (auto* assister = dynamic_cast<FightingAssister*>(attacker)) {
        assister->decSkillPoint(cost);
        assister->addSkillPoint();
    }
    PrizeMissionManager::getInstance()->addSkillUseTimes(choice);
}

void BattlePhaseAuto::onUpdate(float dt) {
    if (m_skill)
        m_skill->update(dt);
    // Tested after the update, so the phase ends in the same frame as its skill.
    if (!m_skill || m_skill->isEnd())
        setEnd();
}

void BattlePhaseAuto::onStop() {
    if (KivBattleSkillSelectionLayer* bar = KivBattleSkillSelectionLayer::getInstance())
        bar->hideSkills();
}
