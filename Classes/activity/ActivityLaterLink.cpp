/*
 * Stands in for three activity screens: each function hands its call text to notBuilt, which
 * reports it and returns null, so callers must cope with getting no screen.
 */
#include "activity/ActivityLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace ActivityLaterLink {

namespace {

ox::Node* notBuilt(const std::string& call) {
    pending::report("activity", call);
    return nullptr;
}

}  // namespace

ox::Node* quizLayer(const char* activityId) {
    // A null id becomes empty text, since appending a null pointer to a std::string is undefined.
    return notBuilt(std::string("KivActivityQALayer::layer(") + (activityId ? activityId : "") + ")");
}

ox::Node* trustLayer() {
    return notBuilt("KivActivityTrustLayer::layer()");
}

ox::Node* treasureBowlLayer() {
    return notBuilt("KivActivityTreasureBowlLayer::layer()");
}

}  // namespace ActivityLaterLink
