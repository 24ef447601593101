/*
 * Answers requests for two follow-pet popups with a pending report that names the wanted call.
 */
#include "hero/FollowPetLaterLink.h"

#include "pending/PendingReport.h"

namespace FollowPetLaterLink {

void addFollowHangPetLayer() {
    pending::report("hero", "KivFollowHangPetLayer::layer()");
}

void addFollowPetExChangeLayer() {
    pending::report("hero", "KivFollowPetExChangeLayer::layer()");
}

}  // namespace FollowPetLaterLink
