/*
 * Answers a request for the handbook page with a report naming the pet id.
 */
#include "Pet/PetLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace PetLaterLink {

ox::Node* monsterHandbookLayer(unsigned petId) {
    pending::report("pets", "KivMonsterHandbookLayer::layer(" + std::to_string(petId) + ")");
    return nullptr;
}

}  // namespace PetLaterLink
