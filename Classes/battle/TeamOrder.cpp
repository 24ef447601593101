/*
 * Builds the candidate lists in two steps: leave out whoever already stands in the team, then sort
 * the rest. Pets are ranked by power alone, assisters first by group and then within it. The
 * usable test serves both the grouping and canJoinTeam, so a change to it affects the order shown
 * and who may join.
 */
#include "battle/TeamOrder.h"

#include <algorithm>

#include "Pet.h"
#include "PetManager.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "battle/BattleTeam.h"

namespace TeamOrder {

namespace {

constexpr int kAssisterTypeToBuy = 2;

// Ignores the story lock; both callers test isLocked first.
bool usable(const Assister& assister) {
    return assister.hasBuyed() || assister.getLeftFreeTimes() > 0;
}

}  // namespace

std::vector<Pet*> freePets(const PetManager* pets, const BattleTeam* team) {
    std::vector<Pet*> out;
    if (!pets)
        return out;
    for (int i = 0; i < pets->getMypetCount(); ++i) {
        Pet* pet = pets->getPetByIndex(i);
        // Without a team every pet counts as free. Membership is checked by water id, not by
        // roster index.
        if (!pet || (team && team->isInTeam(FIGHT_ROLE_TYPE_PET, static_cast<unsigned>(pet->getWaterId()))))
            continue;
        out.push_back(pet);
    }
    // Stability keeps roster order among equals: powers 300, 500, 300 become 500, then the two
    // 300s as they stood.
    std::stable_sort(out.begin(), out.end(),
                     [](const Pet* a, const Pet* b) { return a->getPower() > b->getPower(); });
    return out;
}

std::vector<Assister*> orderAssisters(const std::vector<Assister*>& assisters) {
    std::vector<Assister*> available, toBuy, locked;
    for (Assister* assister : assisters) {
        if (!assister)
            continue;
        // The lock is tested first, so a locked assister with free uses left still lands in the
        // locked group.
        if (assister->isLocked())
            locked.push_back(assister);
        else if (usable(*assister))
            available.push_back(assister);
        else
            toBuy.push_back(assister);
    }
    // The comparison must stay strict; with >= equal elements would break the ordering the sort
    // requires.
    const auto byQuality = [](const Assister* a, const Assister* b) {
        return a->getRoleInfo().getQuality() > b->getRoleInfo().getQuality();
    };
    std::stable_sort(available.begin(), available.end(), byQuality);
    std::stable_sort(toBuy.begin(), toBuy.end(), byQuality);
    std::stable_sort(locked.begin(), locked.end(), [](const Assister* a, const Assister* b) {
        return a->getAssisterBaseDbInfo().unlockStoryId < b->getAssisterBaseDbInfo().unlockStoryId;
    });
    available.insert(available.end(), toBuy.begin(), toBuy.end());
    available.insert(available.end(), locked.begin(), locked.end());
    return available;
}

std::vector<Assister*> freeAssisters(const BattleTeam* team) {
    std::vector<Assister*> candidates;
    if (const AssisterManager* manager = AssisterManager::getInstance())
        for (const auto& assister : manager->getAssisters())
            if (!team || !team->isInTeam(FIGHT_ROLE_TYPE_ASSISTER, assister->getRoleInfo().getId()))
                candidates.push_back(assister.get());
    return orderAssisters(candidates);
}

bool canJoinTeam(const Assister& assister) {
    if (assister.isLocked())
        return false;
    // Only the type to buy needs a purchase or free uses. An unlocked assister of another type may
    // join even though orderAssisters lists it in the second group when it has neither.
    return assister.getAssisterBaseDbInfo().assisterType != kAssisterTypeToBuy || usable(assister);
}

}  // namespace TeamOrder
