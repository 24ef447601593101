#include "Pet/PetLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace PetLaterLink {

void showItemGuide(unsigned itemId, const char* titleKey, bool allowShop, ox::Node* parent) {
    std::string call = "KivItemGuideLayer::layer(" + std::to_string(itemId) + ", listener, " +
                       (allowShop ? "true" : "false") + ")";
    if (titleKey)
        call += " titled " + std::string(titleKey);
    if (parent)
        call += " on the screen";
    pending::report("pets", call);
}

ox::Node* monsterHandbookLayer(unsigned petId) {
    pending::report("pets", "KivMonsterHandbookLayer::layer(" + std::to_string(petId) + ")");
    return nullptr;
}

}  // namespace PetLaterLink
