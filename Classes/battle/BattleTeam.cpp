/*
 * Keeps the player's line-up in six slots of fixed role type, each with a changeable member and
 * battle position. The constructor sets defaults and then lays the saved values over them, and the
 * load checks the positions as a whole before they are relied on. Queries walk the slots and treat
 * member 0 as empty. Pets, assisters and the hero use separate kinds of ids, so lookups compare
 * the role type together with the id.
 */
#include "battle/BattleTeam.h"

#include <vector>

#include "BRoleInfo.h"
#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "base/Log.h"
#include "save/SaveFile.h"

namespace {

BattleTeam* g_instance = nullptr;

constexpr int kRoleTypes[BattleTeam::kSlotCount] = {FIGHT_ROLE_TYPE_PET,  FIGHT_ROLE_TYPE_PET,
                                                    FIGHT_ROLE_TYPE_PET,  FIGHT_ROLE_TYPE_ASSISTER,
                                                    FIGHT_ROLE_TYPE_HERO, FIGHT_ROLE_TYPE_ASSISTER};

// Serves for slot indices and battle positions alike, as both run from 0 to 5.
bool validIndex(int i) {
    return i >= 0 && i < BattleTeam::kSlotCount;
}

}  // namespace

// A second call returns the existing team and does not load again.
BattleTeam* BattleTeam::createInstance() {
    if (!g_instance)
        g_instance = new BattleTeam();
    return g_instance;
}

BattleTeam* BattleTeam::getInstance() {
    return g_instance;
}

void BattleTeam::deleteInstance() {
    delete g_instance;
    // Reset so that getInstance gives null and a later createInstance builds a new team.
    g_instance = nullptr;
}

BattleTeam::BattleTeam() {
    for (int i = 0; i < kSlotCount; ++i) {
        m_slots[i].index = i;
        m_slots[i].roleType = kRoleTypes[i];
        m_slots[i].position = i;
    }
    // Set before the load, so a game without a saved team starts with the hero alone.
    m_slots[kHeroSlot].memberId = BRoleInfo::kHeroRoleId;
    doLoad();
}

TeamPosInfo* BattleTeam::getPosInfoByIndex(int i) {
    return validIndex(i) ? &m_slots[i] : nullptr;
}

TeamPosInfo* BattleTeam::getPosInfoByPos(int p) {
    for (auto& slot : m_slots)
        if (slot.position == p)
            return &slot;
    return nullptr;
}

void BattleTeam::setPosInfo(int i, unsigned memberId, int p) {
    if (!validIndex(i) || !validIndex(p))
        return;
    m_slots[i].memberId = memberId;
    m_slots[i].position = p;
}

// Placing pet 7 into slot 2 while slot 0 holds it empties slot 0. Positions stay as they are, and
// member 0 just empties slot i without touching the others.
void BattleTeam::placeMember(int i, unsigned memberId) {
    if (!validIndex(i))
        return;
    for (auto& slot : m_slots)
        if (slot.index != i && slot.roleType == m_slots[i].roleType && memberId != 0 &&
            slot.memberId == memberId)
            slot.memberId = 0;
    m_slots[i].memberId = memberId;
}

bool BattleTeam::isInTeam(int roleType, unsigned memberId) const {
    if (memberId == 0)
        return false;
    for (const auto& slot : m_slots)
        if (slot.roleType == roleType && slot.memberId == memberId)
            return true;
    return false;
}

// Pets and assisters add power only when their manager exists and knows the id; the hero's power
// is added whatever id the hero slot holds.
int BattleTeam::getTeamPower() const {
    int power = 0;
    for (const auto& slot : m_slots) {
        switch (slot.roleType) {
            case FIGHT_ROLE_TYPE_PET:
                if (slot.memberId != 0 && PetManager::getInstance())
                    if (const Pet* pet =
                            PetManager::getInstance()->getPetByWaterId(static_cast<int>(slot.memberId)))
                        power += pet->getPower();
                break;
            case FIGHT_ROLE_TYPE_ASSISTER:
                if (slot.memberId != 0 && AssisterManager::getInstance())
                    if (const Assister* assister = AssisterManager::getInstance()->getAssister(slot.memberId))
                        power += assister->getPower();
                break;
            case FIGHT_ROLE_TYPE_HERO:
                if (const HeroDataCenter* hero = HeroDataCenter::getInstance())
                    power += hero->getPower();
                break;
            default:
                break;
        }
    }
    return power;
}

// The hero counts too, so the default team gives 1.
int BattleTeam::getFightRoleCount() const {
    int count = 0;
    for (const auto& slot : m_slots)
        if (slot.memberId != 0)
            ++count;
    return count;
}

int BattleTeam::getFightPetCount() const {
    int count = 0;
    for (const auto& slot : m_slots)
        if (slot.roleType == FIGHT_ROLE_TYPE_PET && slot.memberId != 0)
            ++count;
    return count;
}

void BattleTeam::removePet(unsigned waterId) {
    if (waterId == 0)
        return;
    for (auto& slot : m_slots)
        if (slot.roleType == FIGHT_ROLE_TYPE_PET && slot.memberId == waterId)
            slot.memberId = 0;
}

void BattleTeam::doSave(SaveFile* file) {
    if (!file)
        return;
    std::vector<unsigned> values;
    // The slot number is not written: slot i is found again at entries 2i (member) and 2i + 1
    // (position), so the slot order must stay the same between saving and loading.
    for (const auto& slot : m_slots) {
        values.push_back(slot.memberId);
        values.push_back(static_cast<unsigned>(slot.position));
    }
    file->setStringItem("BattleTeam", SaveFile::combineUintValues(values));
}

void BattleTeam::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    const std::vector<unsigned> values = SaveFile::splitUnitValue(file->getStringItem("BattleTeam").c_str());
    // Five saved values fill slots 0 and 1 only, and the odd fifth is ignored. A pair whose
    // position is out of range is skipped whole, so that slot keeps its defaults.
    for (int i = 0; i < kSlotCount && static_cast<size_t>(2 * i + 1) < values.size(); ++i)
        setPosInfo(i, values[2 * i], static_cast<int>(values[2 * i + 1]));
    // Checked after all pairs are in, since a short or partly skipped list can clash with default
    // positions: slot 0 loaded at position 3 collides with slot 3.
    if (!hasSoundPositions()) {
        ox::logError(
            "BattleTeam: saved positions \"%s\" are not one slot per position with the hero at 4; "
            "positions reset",
            file->getStringItem("BattleTeam").c_str());
        // Only the positions go back to the defaults; the loaded members stay.
        for (auto& slot : m_slots)
            slot.position = slot.index;
    }
}

// Six slots with six valid and distinct positions must cover 0 to 5, so looking for a repeat or an
// out-of-range value is enough.
bool BattleTeam::hasSoundPositions() const {
    bool taken[kSlotCount] = {};
    for (const auto& slot : m_slots) {
        if (!validIndex(slot.position) || taken[slot.position])
            return false;
        taken[slot.position] = true;
    }
    return m_slots[kHeroSlot].position == kHeroSlot;
}
