/*
 * Builds one assister per table row, restores its saved jewels, quality and purchase, and keeps
 * all of them at the hero's level. createInstance publishes the singleton and then runs
 * initialize, whose steps depend on each other: rows, assisters, saved values, level. The hints
 * combine these assisters with the battle team and the pets, and write their result into the
 * team's slots.
 */
#include "battle/AssisterManager.h"

#include <cstdio>
#include <string>

#include "HeroDataCenter.h"
#include "LockUiManager.h"
#include "Pet.h"
#include "PetManager.h"
#include "battle/Assister.h"
#include "battle/BattleTeam.h"
#include "save/SaveFile.h"

namespace {

AssisterManager* g_instance = nullptr;

std::string key(const char* format, unsigned id) {
    // The longest key, "AssisterQulity" with a ten-digit id, takes 24 characters and the closing
    // zero, so nothing is cut off.
    char name[32];
    std::snprintf(name, sizeof name, format, id);
    return name;
}

// Without the lock manager everything counts as open.
bool isUnlocked(const char* lockName) {
    const LockUiManager* locks = LockUiManager::getInstance();
    return !locks || locks->isUiUnlocked(lockName);
}

}  // namespace

AssisterManager* AssisterManager::createInstance() {
    if (!g_instance) {
        // Reachable before the assisters are made: each takes its row from the manager.
        g_instance = new AssisterManager();
        g_instance->initialize();
    }
    return g_instance;
}

AssisterManager* AssisterManager::getInstance() {
    return g_instance;
}

void AssisterManager::deleteInstance() {
    delete g_instance;
    // Cleared so that getInstance gives null afterwards and createInstance can build a new one.
    g_instance = nullptr;
}

AssisterManager::AssisterManager() = default;

// Defined here, where Assister is a complete type: the header only declares it, and destroying the
// unique_ptrs needs the full class.
AssisterManager::~AssisterManager() = default;

// Runs once per instance, as a second run would append every row and assister again. The saved
// values go into assisters that already exist, so doLoad follows the loop.
void AssisterManager::initialize() {
    AssisterDb::loadAssisterDbInfo(m_rows);
    for (const auto& row : m_rows) {
        auto assister = std::make_unique<Assister>();
        assister->init(row.id);
        m_assisters.push_back(std::move(assister));
    }
    doLoad();
    updateAssisterLevel();
}

// Points into m_rows, so it holds only while the manager lives and the rows are not added to.
const AssisterBaseDbInfo* AssisterManager::getAssisterBaseDbInfo(unsigned id) const {
    for (const auto& row : m_rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

Assister* AssisterManager::getAssister(unsigned roleId) const {
    for (const auto& assister : m_assisters)
        if (assister->getRoleInfo().getId() == roleId)
            return assister.get();
    return nullptr;
}

// Adds to the list without clearing it, as getAssistersUnlock does too.
void AssisterManager::getAssisterIds(std::vector<unsigned>& out) const {
    for (const auto& row : m_rows)
        out.push_back(row.id);
}

void AssisterManager::getAssistersUnlock(std::vector<Assister*>& out) const {
    for (const auto& assister : m_assisters)
        if (!assister->isLocked())
            out.push_back(assister.get());
}

int AssisterManager::getAssistersUnlockCount() const {
    std::vector<Assister*> unlocked;
    getAssistersUnlock(unlocked);
    return static_cast<int>(unlocked.size());
}

void AssisterManager::updateAssisterLevel() {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    const int level = hero ? hero->getRoleInfo().getLevel() : 1;
    for (const auto& assister : m_assisters)
        assister->setLevel(level);
}

void AssisterManager::onGameEventNotify(int type, int /*param*/, int /*count*/) {
    if (type == 6)
        updateAssisterLevel();
}

void AssisterManager::updateLock(TeamPosInfo* slot) const {
    if (!slot)
        return;
    if (slot->position == BattleTeam::kHeroSlot) {
        slot->unlocked = true;
        return;
    }
    char name[16];
    std::snprintf(name, sizeof name, "Team%d", slot->position);
    slot->unlocked = isUnlocked(name);
}

bool AssisterManager::isAssistantShowHint() const {
    for (const auto& assister : m_assisters)
        if (assister->hasAllJewelReceivableAwards())
            return true;
    return false;
}

// Counts the unlocked assisters and the owned pets outside the team, then marks the open empty
// slots of each kind. The counts are not used up: with one free assister and two open empty
// assister slots, both are marked.
bool AssisterManager::isTeamShowHint() const {
    BattleTeam* team = BattleTeam::getInstance();
    if (!team)
        return false;
    int freeAssisters = 0;
    for (const auto& assister : m_assisters)
        if (!assister->isLocked() &&
            !team->isInTeam(FIGHT_ROLE_TYPE_ASSISTER, assister->getRoleInfo().getId()))
            ++freeAssisters;
    int freePets = 0;
    if (const PetManager* pets = PetManager::getInstance())
        for (int i = 0; i < pets->getMypetCount(); ++i)
            if (!team->isInTeam(FIGHT_ROLE_TYPE_PET,
                                static_cast<unsigned>(pets->getPetByIndex(i)->getWaterId())))
                ++freePets;

    bool any = false;
    for (int i = 0; i < BattleTeam::kSlotCount; ++i) {
        TeamPosInfo* slot = team->getPosInfoByIndex(i);
        // The lock is brought up to date before it is tested below, and the old hint is cleared so
        // that a slot filled since loses its mark.
        updateLock(slot);
        slot->hint = false;
        if (slot->memberId != 0 || !slot->unlocked)
            continue;
        if (slot->roleType == FIGHT_ROLE_TYPE_ASSISTER && freeAssisters > 0)
            slot->hint = true;
        else if (slot->roleType == FIGHT_ROLE_TYPE_PET && freePets > 0)
            slot->hint = true;
        // The loop goes on after the first hint, because every slot needs its lock and hint
        // refreshed.
        any = any || slot->hint;
    }
    return any;
}

// The team check, with its refresh of the slots, runs only when no assister could take a jewel.
bool AssisterManager::isTeamAndAssistantShowHint() const {
    return isAssistantShowHint() || isTeamShowHint();
}

void AssisterManager::doSave(SaveFile* file) {
    if (!file)
        return;
    for (const auto& assister : m_assisters) {
        const unsigned id = assister->getRoleInfo().getId();
        std::vector<unsigned> jewels;
        // Empty holes are written as 0, so a value's place in the list is its hole number when
        // doLoad reads it back.
        for (int hole = 0; hole < Assister::kJewelHoleCount; ++hole)
            jewels.push_back(assister->getJewel(hole).id);
        file->setStringItem(key("Assister%u", id).c_str(), SaveFile::combineUintValues(jewels));
        const double quality = static_cast<double>(assister->getRoleInfo().getQuality());
        // Stored as whole tenths. The small addition makes up for floats just under their value:
        // 2.3f times 10 is about 22.9999995 and would be cut to 22, but with it gives 23.01 and is
        // stored as 23.
        file->setUintItem(key("AssisterQulity%u", id).c_str(),
                          static_cast<unsigned>((quality + 0.001) * 10.0));
        file->setUintItem(key("AssisterBuyed%u", id).c_str(), assister->hasBuyed() ? 1 : 0);
    }
    file->setUintItem("team_tab_lock", m_teamTabLock ? 1 : 0);
}

void AssisterManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (file && file->isValid()) {
        for (const auto& assister : m_assisters) {
            const unsigned id = assister->getRoleInfo().getId();
            const std::vector<unsigned> jewels =
                SaveFile::splitUnitValue(file->getStringItem(key("Assister%u", id).c_str()).c_str());
            // A list longer than six is cut off, and a shorter one leaves the remaining holes as
            // they are. setJewel is given the id alone and fills in the jewel's other data itself.
            for (size_t hole = 0;
                 hole < jewels.size() && hole < static_cast<size_t>(Assister::kJewelHoleCount); ++hole)
                if (jewels[hole] != 0)
                    assister->setJewel(static_cast<int>(hole), jewels[hole]);
            // An assister saved before its jewel list existed keeps its table quality.
            if (!jewels.empty())
                assister->getRoleInfo().setQuality(
                    static_cast<float>(file->getUintItem(key("AssisterQulity%u", id).c_str())) * 0.1f);
            // Only ever sets the mark; a freshly made assister starts as not bought, so any other
            // value needs no action.
            if (file->getUintItem(key("AssisterBuyed%u", id).c_str()) == 1)
                assister->setBuyed();
        }
    }
    // Outside the validity test, so the lock gets a definite value in every case: false without a
    // save file.
    m_teamTabLock = file && file->getUintItem("team_tab_lock") == 1;
}
