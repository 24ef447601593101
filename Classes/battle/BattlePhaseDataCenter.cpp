/*
 * Holds the state through which the battle phases pass the attacker, skill and targets to one
 * another, and applies the rules that need both sides at once: who stands in front and who acts
 * next. Fighters are borrowed pointers and an empty slot is null, so loops over the sides test
 * each entry. One global pointer names the current centre; construction also registers the point
 * pool with SkillInfo, and destruction withdraws each of the two only if it is still this centre's
 * own.
 */
#include "battle/BattlePhaseDataCenter.h"

#include <algorithm>
#include <vector>

#include "base/EventLog.h"
#include "battle/KivBattleSkillSelectionLayer.h"
#include "battle/FightingRole.h"

namespace {

BattlePhaseDataCenter* g_instance = nullptr;

bool lives(const FightingRole* fighter) {
    return fighter && !fighter->isDead();
}

// Packs the matches to the start of out, so slot numbers are lost: living fighters in slots 1 and
// 4 land in entries 0 and 1. Since out is cleared first, it must not be the same array as side.
int collect(const BattleFighters& side, BattleFighters& out, bool frontOnly) {
    out.fill(nullptr);
    int count = 0;
    for (FightingRole* fighter : side)
        if (lives(fighter) && (!frontOnly || fighter->isPosFront()))
            out[count++] = fighter;
    return count;
}

// Exactly half does not count: 50 of 100 is not low, 49 is. A max HP of 0 counts as not low, which
// avoids the division. Death is not looked at, so callers that need living fighters must test for
// it.
bool lowHp(const FightingRole* fighter) {
    const int maxHp = fighter->getMaxHp();
    return maxHp > 0 && static_cast<float>(fighter->getHp()) / static_cast<float>(maxHp) < 0.5f;
}

}  // namespace

// The group flags are resolved at the time of the call, so fighters who died after the choice are
// left out; a single ally or enemy is passed on without a test that it still lives.
void TargetSelectionInfo::getDefenders(BattleFighters& out) const {
    out.fill(nullptr);
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    if (allAllies) {
        if (center)
            center->getPlayerAlive(out);
    } else if (allEnemies) {
        if (center)
            center->getMonsterAlive(out);
    } else if (ally) {
        out[0] = ally;
    } else {
        out[0] = enemy;
    }
}

BattlePhaseDataCenter* BattlePhaseDataCenter::createInstance() {
    // The previous centre is not deleted here, only no longer current; its owner must still delete
    // it.
    g_instance = new BattlePhaseDataCenter();
    return g_instance;
}

BattlePhaseDataCenter* BattlePhaseDataCenter::getInstance() {
    return g_instance;
}

void BattlePhaseDataCenter::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

BattlePhaseDataCenter::BattlePhaseDataCenter() {
    SkillInfo::setBattlePointPool(&m_pointPool);
}

BattlePhaseDataCenter::~BattlePhaseDataCenter() {
    // A newer centre may have registered its own pool since. Clearing without this test would take
    // the points away from the newer battle, and not clearing at all would leave SkillInfo with a
    // pointer into a destroyed object.
    if (SkillInfo::getBattlePointPool() == &m_pointPool)
        SkillInfo::setBattlePointPool(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

// --- fighters

void BattlePhaseDataCenter::setPlayerByIndex(int i, FightingRole* fighter) {
    if (i >= 0 && i < kSlotCount)
        m_players[i] = fighter;
}

FightingRole* BattlePhaseDataCenter::getPlayerByIndex(int i) const {
    return i >= 0 && i < kSlotCount ? m_players[i] : nullptr;
}

void BattlePhaseDataCenter::setMonsterByIndex(int i, FightingRole* fighter) {
    if (i >= 0 && i < kSlotCount)
        m_monsters[i] = fighter;
}

FightingRole* BattlePhaseDataCenter::getMonsterByIndex(int i) const {
    return i >= 0 && i < kSlotCount ? m_monsters[i] : nullptr;
}

int BattlePhaseDataCenter::getPlayerAlive(BattleFighters& out) const {
    return collect(m_players, out, false);
}

int BattlePhaseDataCenter::getMonsterAlive(BattleFighters& out) const {
    return collect(m_monsters, out, false);
}

int BattlePhaseDataCenter::getPlayerAliveAndNear(BattleFighters& out) const {
    return collect(m_players, out, true);
}

int BattlePhaseDataCenter::getMonsterAliveAndNear(BattleFighters& out) const {
    return collect(m_monsters, out, true);
}

int BattlePhaseDataCenter::getPlayerAliveCount() const {
    BattleFighters out;
    return getPlayerAlive(out);
}

int BattlePhaseDataCenter::getMonsterAliveCount() const {
    BattleFighters out;
    return getMonsterAlive(out);
}

FightingRole* BattlePhaseDataCenter::getOneDeadPlayer() const {
    for (FightingRole* fighter : m_players)
        if (fighter && fighter->isDead())
            return fighter;
    return nullptr;
}

FightingRole* BattlePhaseDataCenter::getOnePlayerLowHp() const {
    for (FightingRole* fighter : m_players)
        if (fighter && lowHp(fighter))
            return fighter;
    return nullptr;
}

int BattlePhaseDataCenter::getLowHpPlayerCount() const {
    return static_cast<int>(std::count_if(m_players.begin(), m_players.end(),
                                          [](const FightingRole* f) { return f && lowHp(f); }));
}

FightingRole* BattlePhaseDataCenter::getOnePlayerInDebffer() const {
    for (FightingRole* fighter : m_players)
        if (fighter && fighter->hasAnyDebuff())
            return fighter;
    return nullptr;
}

int BattlePhaseDataCenter::getInDebfferPlayerCount() const {
    return static_cast<int>(std::count_if(m_players.begin(), m_players.end(),
                                          [](const FightingRole* f) { return f && f->hasAnyDebuff(); }));
}

// --- the turn

SkillInfo* BattlePhaseDataCenter::getSkillInfo() const {
    return m_attacker ? m_attacker->getFightSkillById(static_cast<int>(m_selectedSkillId)) : nullptr;
}

int BattlePhaseDataCenter::getTargetType() const {
    const SkillInfo* skill = getSkillInfo();
    return skill ? skill->getDbInfo().targetType : 0;
}

// --- points

void BattlePhaseDataCenter::pointsChanged() {
    if (KivBattleSkillSelectionLayer* bar = KivBattleSkillSelectionLayer::getInstance())
        bar->updatePoints();
}

void BattlePhaseDataCenter::addSkillPoint(int blue, int yellow) {
    // Surplus points are lost: 11 blue plus 3 gives 12.
    m_bluePoints = std::min(m_bluePoints + blue, kMaxBluePoints);
    m_yellowPoints = std::min(m_yellowPoints + yellow, kMaxYellowPoints);
    pointsChanged();
}

void BattlePhaseDataCenter::decBluePoint(int n) {
    // An unaffordable cost is not refused: 2 points less 3 gives 0. Whether the skill can be paid
    // for has to be settled before this call.
    m_bluePoints = std::max(m_bluePoints - n, 0);
    pointsChanged();
}

void BattlePhaseDataCenter::decYellowPoint(int n) {
    m_yellowPoints = std::max(m_yellowPoints - n, 0);
    pointsChanged();
}

void BattlePhaseDataCenter::resetSkillPoint() {
    m_bluePoints = kStartBluePoints;
    m_yellowPoints = kStartYellowPoints;
}

// --- rules

void BattlePhaseDataCenter::refrontRoles() {
    for (BattleFighters* side : {&m_players, &m_monsters}) {
        for (int i = 3; i < kSlotCount; ++i) {
            FightingRole* fighter = (*side)[i];
            if (!fighter)
                continue;
            const FightingRole* before = (*side)[i - 3];
            // Set both ways at each call: slot 4 moves to the front when the fighter in slot 1
            // dies, and back again once slot 1 holds a living one. Between calls the mark can be
            // out of date.
            fighter->setPosFront(!before || before->isDead());
        }
    }
}

FightingRole* BattlePhaseDataCenter::selectNextAttacker() {
    // The flag is not cleared here, so the same attacker comes back for as long as it stays set.
    if (m_cancelSkill)
        return m_attacker;
    // Dead fighters are kept in the order so that a previous attacker who has died still has a
    // place to count from; the search below passes over them.
    std::vector<FightingRole*> order;
    for (const BattleFighters* side : {&m_players, &m_monsters})
        for (FightingRole* fighter : *side)
            if (fighter)
                order.push_back(fighter);
    // The exchange sort the turn order has always used: speeds are read afresh at every comparison, and two
    // equal speeds are never swapped with each other.
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j)
            if (order[i]->getSpeed() < order[j]->getSpeed())
                std::swap(order[i], order[j]);

    // With A, B and C in speed order and B the previous attacker, from is 1 and the steps visit 2,
    // 0 and 1: C, then A, then B itself. Without a previous attacker the steps visit 0, 1 and 2.
    // The order is rebuilt each turn, so a change of speed can shift who comes next.
    const auto previous = std::find(order.begin(), order.end(), m_attacker);
    const int from = previous == order.end() ? -1 : static_cast<int>(previous - order.begin());
    if (lives(m_attacker))
        m_attacker->playAnimation("idle");

    FightingRole* next = nullptr;
    const int count = static_cast<int>(order.size());
    for (int step = 1; step <= count && !next; ++step) {
        // From the one after the previous attacker to the end, then from the start up to and including it.
        const int at = from < 0 ? step - 1 : (from + step) % count;
        if (lives(order[at]))
            next = order[at];
    }
    // Becomes null when nobody lives, so users of getAttacker must test for it.
    m_attacker = next;
    if (next) {
        next->playAnimation("idle");
        ox::EventLog::emit(
            "battle", "attacker " + next->getBattleName() + " speed " + std::to_string(next->getSpeed()));
    }
    return next;
}

void BattlePhaseDataCenter::updateRound() {
    // Worked out afresh rather than counted up: acting rounds of 3, 2 and 2 give 3, and a battle
    // without fighters gives 0.
    int round = 0;
    for (const BattleFighters* side : {&m_players, &m_monsters})
        for (const FightingRole* fighter : *side)
            if (fighter)
                round = std::max(round, fighter->getActRound());
    m_battleRound = round;
}

// --- records

void BattlePhaseDataCenter::addToPlayerSkillHistory(unsigned id) {
    m_skillHistory.push_back(id);
    if (m_autoMode)
        ++m_autoSkillCount;
}

void BattlePhaseDataCenter::removeFromSkillHistory(unsigned id) {
    // Takes out one use, not every one: 7, 9, 7 without 7 becomes 9, 7. The automatic count is not
    // lowered, so it can exceed the history's length.
    auto it = std::find(m_skillHistory.begin(), m_skillHistory.end(), id);
    if (it != m_skillHistory.end())
        m_skillHistory.erase(it);
}

int BattlePhaseDataCenter::getPlayerDeadNumbers() const {
    int deaths = 0;
    for (const FightingRole* fighter : m_players)
        if (fighter)
            deaths += fighter->getDeadNumber();
    return deaths;
}

void BattlePhaseDataCenter::getFightTeamMembers(std::array<MyTeamMember, kSlotCount>& out) const {
    out.fill(MyTeamMember());
    // Advances only for occupied slots: fighters in slots 0 and 3 fill entries 0 and 1, so an
    // entry's index is not a battle slot.
    int n = 0;
    for (const FightingRole* fighter : m_players)
        if (fighter)
            out[n++] = MyTeamMember{fighter->getRoleType(), fighter->getRoleId(), fighter->getDeadNumber()};
}

// Living monsters are listed too, with skill 0, so the length of the list is the number of
// occupied slots and not the number of deaths.
void BattlePhaseDataCenter::getMonstersDeadOfSkill(std::vector<MonsterDeadOfSkill>& out) const {
    out.clear();
    for (const FightingRole* fighter : m_monsters)
        if (fighter)
            out.push_back(
                MonsterDeadOfSkill{fighter->getRoleId(), fighter->isDead() ? fighter->GetSkillToDeath() : 0});
}
