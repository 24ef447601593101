#pragma once

namespace ox {
class Node;
}

// The activity screens the activity list opens that are not part of the game yet. Each is reached through
// one function here that reports the request in the event log as "activity <Class>::layer(...) not built"
// and gives no screen, so the real screen replaces exactly one function. The caller adds a screen it is
// given to the running scene.
namespace ActivityLaterLink {

// KivActivityQALayer::layer(activityId)
ox::Node* quizLayer(const char* activityId);
// KivActivityTrustLayer::layer()
ox::Node* trustLayer();
// KivActivityTreasureBowlLayer::layer()
ox::Node* treasureBowlLayer();

}  // namespace ActivityLaterLink
