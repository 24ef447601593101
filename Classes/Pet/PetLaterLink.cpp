#include "Pet/PetLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace PetLaterLink {

void showItemGuide(unsigned itemId, const char* titleKey) {
    std::string call = "KivItemGuideLayer::layer(" + std::to_string(itemId) + ", listener, true)";
    if (titleKey && *titleKey)
        call += std::string(" titled ") + titleKey;
    pending::report("pets", call);
}

}  // namespace PetLaterLink
