/*
 * Logs each request for the hero's profile scene and returns null in its place.
 */
#include "pending/PendingHero.h"

#include "pending/PendingReport.h"

namespace pending {
namespace {
const char* const kArea = "hero";

}  // namespace

ox::Scene* kivPlayerScene() {
    report(kArea, "KivPlayerScene::scene()");
    return nullptr;
}

}  // namespace pending
