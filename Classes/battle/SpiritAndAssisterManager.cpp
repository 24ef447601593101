/*
 * Answers jewel questions for assisters and spirit pets from one level table and a jewel list read
 * once at construction. The manager holds no player data: inventory, pets and assisters are asked
 * anew on each call, and a missing one of these gives an empty or negative answer. The static
 * helpers also work without an instance, fillJewelDbInfo by going to the jewel table itself.
 */
#include "battle/SpiritAndAssisterManager.h"

#include "BItemBox.h"
#include "Pet.h"
#include "PetManager.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"

namespace {

SpiritAndAssisterManager* g_instance = nullptr;

// Indexed by hole. If kHoleCount grows, add levels here too, or the new holes get level 0.
constexpr int kHoleLevels[SpiritAndAssisterManager::kHoleCount] = {5, 10, 15, 20, 25, 30};

}  // namespace

SpiritAndAssisterManager* SpiritAndAssisterManager::createInstance() {
    if (!g_instance)
        g_instance = new SpiritAndAssisterManager();
    return g_instance;
}

// Does not create the manager: null before createInstance and after deleteInstance.
SpiritAndAssisterManager* SpiritAndAssisterManager::getInstance() {
    return g_instance;
}

void SpiritAndAssisterManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

SpiritAndAssisterManager::SpiritAndAssisterManager() {
    JewelDb::loadJewelDbInfos(m_jewelRows);
}

int SpiritAndAssisterManager::jewelHoleLevel(int hole) {
    return hole >= 0 && hole < kHoleCount ? kHoleLevels[hole] : 0;
}

int SpiritAndAssisterManager::getJewelLockLevel(int hole) const {
    return jewelHoleLevel(hole);
}

int SpiritAndAssisterManager::getSpiritJewelUnlockLv(int hole) const {
    return jewelHoleLevel(hole);
}

// Gives 0 for an unknown assister too, so 0 alone does not prove that all holes are open.
int SpiritAndAssisterManager::getAssistUnlockJewelCount(unsigned assisterId) const {
    const AssisterManager* assisters = AssisterManager::getInstance();
    const Assister* assister = assisters ? assisters->getAssister(assisterId) : nullptr;
    if (!assister)
        return 0;
    int count = 0;
    for (int hole = 0; hole < kHoleCount; ++hole)
        if (assister->isJewelLock(hole))
            ++count;
    return count;
}

void SpiritAndAssisterManager::getJewelIds(std::vector<unsigned>& ids) const {
    ids.clear();
    if (BItemBox* box = BItemBox::getInstance())
        box->getItemsByType(BITEM_TYPE_JEWEL, ids);
}

// A miss is not reported; callers who need to know use fillJewelDbInfo.
void SpiritAndAssisterManager::getJewelDbInfo(JewelDbInfo& row) const {
    findJewel(row);
}

// The row is both key and result: only its id is read, then a match overwrites all of it.
bool SpiritAndAssisterManager::findJewel(JewelDbInfo& row) const {
    for (const auto& jewel : m_jewelRows) {
        if (jewel.id == row.id) {
            row = jewel;
            return true;
        }
    }
    return false;
}

// Appends without clearing. The numbers are positions for getPetByIndex, so they hold only while
// the roster keeps its order.
void SpiritAndAssisterManager::getFiveStarsAndMoreSpiritIndex(std::vector<int>& out) const {
    const PetManager* pets = PetManager::getInstance();
    if (!pets)
        return;
    for (int i = 0; i < pets->getMypetCount(); ++i) {
        const Pet* pet = pets->getPetByIndex(i);
        const PetBaseDbInfo* row = pet ? pet->getPetBaseDbInfo() : nullptr;
        if (row && row->isSprite && row->starLevel > 4)
            out.push_back(i);
    }
}

bool SpiritAndAssisterManager::hasSpiritCanEquipJewel() const {
    const PetManager* pets = PetManager::getInstance();
    if (!pets)
        return false;
    std::vector<int> indexes;
    getFiveStarsAndMoreSpiritIndex(indexes);
    for (int i : indexes)
        if (const Pet* pet = pets->getPetByIndex(i); pet && pet->hasSpiritJewelHint())
            return true;
    return false;
}

// A cache miss also falls through to the table, not just a missing manager.
bool SpiritAndAssisterManager::fillJewelDbInfo(JewelDbInfo& row) {
    if (g_instance && g_instance->findJewel(row))
        return true;
    return JewelDb::loadJewelDbInfo(row) != 0;
}

// Compares attribute kinds, not ids: with kinds 1 and 2 fitted, another jewel of kind 2 is passed
// over, while one of kind 3 gives true. With all holes empty, any held jewel that has a row is
// enough.
bool SpiritAndAssisterManager::holdsJewelOfNewKind(const JewelDbInfo (&holes)[kHoleCount]) {
    BItemBox* box = BItemBox::getInstance();
    if (!box)
        return false;
    std::vector<unsigned> ids;
    box->getItemsByType(BITEM_TYPE_JEWEL, ids);
    for (unsigned id : ids) {
        if (box->getItemCount(id) <= 0)
            continue;
        JewelDbInfo jewel;
        jewel.id = id;
        if (!fillJewelDbInfo(jewel))
            continue;
        bool fitted = false;
        // A hole with id 0 is empty, so its attribute kind must not count as fitted.
        for (const auto& hole : holes)
            if (hole.id != 0 && hole.addAttrType == jewel.addAttrType)
                fitted = true;
        if (!fitted)
            return true;
    }
    return false;
}
