#include "Pet/PetLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace PetLaterLink {

void showItemGuide(unsigned itemId, const char* titleKey) {
    pending::report("pets", "KivItemGuideLayer::layer(" + std::to_string(itemId) + ", listener, true) titled " +
                                std::string(titleKey ? titleKey : ""));
}

ox::Node* monsterHandbookLayer(unsigned petId) {
    pending::report("pets", "KivMonsterHandbookLayer::layer(" + std::to_string(petId) + ")");
    return nullptr;
}

}  // namespace PetLaterLink
