/*
 * Logs the request to open a level list, with the flag choosing which call is named.
 */
#include "shop/ShopLaterLink.h"

#include "base/EventLog.h"

namespace ShopLaterLink {

void openLevelList(bool challenge) {
    ox::EventLog::emit("world", challenge ? "WorldLayer::talkToChallengeNpc() not built"
                                          : "WorldLayer::talkToLevelNpc() not built");
}

}  // namespace ShopLaterLink
