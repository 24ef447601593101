/*
 * Keeps the player's follow pets, built from the follow_pet table and overlaid with the saved
 * state. The constructor loads the rows, makes one pet per row and then runs doLoad; doSave writes
 * the same keys that doLoad reads. Questions about the walking pet and its function go through the
 * first pet marked following. getInstance gives null before createInstance and after
 * deleteInstance.
 */
#include "hero/FollowPetManager.h"

#include <string>

#include "HangPetManager.h"
#include "LockUiManager.h"
#include "cutscenes/Cutscenes.h"
#include "luckyBag/LuckyBagManager.h"
#include "save/SaveFile.h"

namespace {
FollowPetManager* g_instance = nullptr;

// doLoad takes every value below 2 as shown, so a stored 0 counts as shown as well.
constexpr unsigned kShown = 1;
constexpr unsigned kHidden = 2;

std::string petKey(unsigned id) {
    return SaveFile::format("follow_pet_%u", id);
}

// The lucky bag's reasons for the pet's mark: a bag can be opened, or its missions run and flash.
bool luckyBagWantsHint() {
    const LuckyBagManager* bag = LuckyBagManager::getInstance();
    return bag && (bag->isLuckyBagCanOpen() ||
                   (bag->isLuckBagHasMission() && bag->getIsFirstShowMissionFlashNode()));
}

bool hangPetFinished() {
    HangPetManager* hanging = HangPetManager::getInstance();
    return hanging && hanging->hasHangPetFinish();
}
}  // namespace

FollowPetManager* FollowPetManager::createInstance() {
    if (!g_instance)
        g_instance = new FollowPetManager();
    return g_instance;
}

FollowPetManager* FollowPetManager::getInstance() {
    return g_instance;
}

void FollowPetManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

FollowPetManager::FollowPetManager() {
    FollowPetDb::loadFollowPetDbInfos(m_rows);
    m_pets.reserve(m_rows.size());
    // The loop variable must stay a reference: init keeps the address of the row, and a copy would
    // leave the pet with a dangling pointer.
    for (const FollowPetDbInfo& row : m_rows) {
        auto pet = std::make_unique<FollowPet>();
        pet->init(row.follow_pet_id, &row);
        m_pets.push_back(std::move(pet));
    }
    doLoad();
}

void FollowPetManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (file && file->isValid()) {
        m_show = file->getUintItem("follow_pet_need_follow") < kHidden;
        for (auto& pet : m_pets) {
            // A pet's item holds three numbers in the order bought, following, function open, as
            // doSave writes them. With fewer than three, the pet keeps its defaults.
            const std::vector<unsigned> values =
                SaveFile::splitUnitValue(file->getStringItem(petKey(pet->getFollowPetId()).c_str()).c_str());
            if (values.size() < 3)
                continue;
            if (values[0] != 0)
                pet->setBuyed();
            pet->setFollowing(values[1] != 0);
            pet->setFuncOpen(values[2] != 0);
        }
    }
    // A new game (or a slot that lost its pet) starts with every open pet marked; the first of them walks.
    if (!getFollowingPet() && m_show) {
        // The bought flags are restored by now, so a diamond pet bought earlier counts as unlocked
        // and is marked too.
        for (auto& pet : m_pets)
            if (!pet->isLocked())
                pet->setFollowing(true);
    }
}

void FollowPetManager::doSave(SaveFile* file) {
    file->setUintItem("follow_pet_need_follow", m_show ? kShown : kHidden);
    for (const auto& pet : m_pets) {
        // The third number comes from isFuncOpen, not from the raw flag, so a following
        // double-experience pet is saved as 1, 1, 1 if bought, even when its flag was never set.
        const std::vector<unsigned> values = {pet->hasBuyed() ? 1u : 0u, pet->isFollowing() ? 1u : 0u,
                                              pet->isFuncOpen() ? 1u : 0u};
        file->setStringItem(petKey(pet->getFollowPetId()).c_str(), SaveFile::combineUintValues(values));
    }
}

FollowPet* FollowPetManager::getFollowPet(unsigned id) const {
    for (const auto& pet : m_pets)
        if (pet->getFollowPetId() == id)
            return pet.get();
    return nullptr;
}

FollowPet* FollowPetManager::getFollowingPet() const {
    for (const auto& pet : m_pets)
        if (pet->isFollowing())
            return pet.get();
    return nullptr;
}

void FollowPetManager::getFollowPetDbInfos(std::vector<FollowPetDbInfo>& rows) const {
    rows.insert(rows.end(), m_rows.begin(), m_rows.end());
}

bool FollowPetManager::isFollowPetFuncOpen(FollowPetFuncType type) const {
    const FollowPet* pet = getFollowingPet();
    return pet && pet->getFollowPetDbInfo() && pet->getFollowPetDbInfo()->func_type == type &&
           pet->isFuncOpen();
}

bool FollowPetManager::showFollowPetHint() const {
    Cutscenes* cutscenes = Cutscenes::getInstance();
    if (cutscenes && cutscenes->isRunning())
        return false;
    LockUiManager* locks = LockUiManager::getInstance();
    // The lucky bag's reasons count only once its button is unlocked. If they fail, the finished
    // hanging pet can still raise the mark below.
    if (locks && locks->isUiUnlocked("LuckyBagButton") && luckyBagWantsHint())
        return true;
    return hangPetFinished() && m_hangPetHint;
}
