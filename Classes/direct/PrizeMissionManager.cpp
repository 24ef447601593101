/*
 * Turns progress calls from the game's features into text events on the "mission" channel and
 * keeps no count of its own. A counter call builds one line, its own name followed by its ids or
 * amount, and hands it to report(), which emits it. A single instance is shared by all callers; it
 * appears on first request and lives until deleteInstance().
 */
#include "direct/PrizeMissionManager.h"

#include <string>

#include "base/EventLog.h"

namespace {

PrizeMissionManager* g_instance = nullptr;

void report(const std::string& counter) {
    ox::EventLog::emit("mission", counter);
}

}  // namespace

PrizeMissionManager* PrizeMissionManager::createInstance() {
    if (!g_instance)
        g_instance = new PrizeMissionManager();
    return g_instance;
}

PrizeMissionManager* PrizeMissionManager::getInstance() {
    return createInstance();
}

void PrizeMissionManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// Unlike the other counters this one emits no event, so received items leave no trace in the log.
void PrizeMissionManager::addItemCounts(int /*itemId*/, int /*count*/) {}

void PrizeMissionManager::addSkillUseTimes(unsigned skillId) {
    report("addSkillUseTimes " + std::to_string(skillId));
}

// Skill comes before monster: skill 12 killing role 305 gives "addSkillKillOneMonster 12 305".
void PrizeMissionManager::addSkillKillOneMonster(unsigned skillId, unsigned monsterRoleId) {
    report("addSkillKillOneMonster " + std::to_string(skillId) + " " + std::to_string(monsterRoleId));
}

void PrizeMissionManager::addKillOneMonster(unsigned monsterRoleId) {
    report("addKillOneMonster " + std::to_string(monsterRoleId));
}

void PrizeMissionManager::addSingOutTimes() {
    report("addSingOutTimes");
}

void PrizeMissionManager::addSingOutWithPeopleWinTimes(unsigned npcId) {
    report("addSingOutWithPeopleWinTimes " + std::to_string(npcId));
}

void PrizeMissionManager::addSingOutWinTimes() {
    report("addSingOutWinTimes");
}

void PrizeMissionManager::addStealItemCounts(unsigned itemId) {
    report("addStealItemCounts " + std::to_string(itemId));
}

void PrizeMissionManager::addStealPeople(unsigned monsterRoleId) {
    report("addStealPeople " + std::to_string(monsterRoleId));
}

void PrizeMissionManager::addStealCoin(int coins) {
    report("addStealCoin " + std::to_string(coins));
}

void PrizeMissionManager::addOpenBoxCount(int /*boxType*/) {
    report("addOpenBoxCount");
}
