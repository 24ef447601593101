/*
 * Logs each request for the guidance scene with its page number, repeats included, and pushes
 * nothing.
 */
#include "pending/PendingBattle.h"

#include <string>

#include "pending/PendingReport.h"

namespace pending {
namespace {
const char* const kArea = "battle";
}

void pushKivDirectMainScene(int page) {
    report(kArea, "KivDirectMainScene::scene(" + std::to_string(page) + ")");
}

}  // namespace pending
