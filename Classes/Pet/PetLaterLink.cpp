#include "Pet/PetLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace PetLaterLink {

void showPlayGuide(int entry) {
    pending::report("pets", "KivPlayGuideLayer::layer(" + std::to_string(entry) + ")");
}

ox::Node* monsterHandbookLayer(unsigned petId) {
    pending::report("pets", "KivMonsterHandbookLayer::layer(" + std::to_string(petId) + ")");
    return nullptr;
}

}  // namespace PetLaterLink
