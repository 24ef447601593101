/*
 * Turns the request into one report text that carries the id; no scene opens.
 */
#include "bigmap/HubLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace HubLaterLink {

void pushSpriteEvolveScene(unsigned spiritId) {
    pending::report("pets", "KivSpriteEvolveScene::scene(" + std::to_string(spiritId) + ")");
}

}  // namespace HubLaterLink
