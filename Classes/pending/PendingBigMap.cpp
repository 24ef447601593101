/*
 * Logs chapter title requests and answers each with null.
 */
#include "pending/PendingBigMap.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "bigmap";
}

// levelId appears only in the Layer text; GetInstance ignores it, so its constant text is logged
// once until the next reset.
ox::Layer* kivBigMapChapterInfoLayer(BigMapChapterInfoLayerRequest request, unsigned levelId) {
    if (request == BigMapChapterInfoLayerRequest::Layer)
        report(kArea, "KivBigMapChapterInfoLayer::layer(" + std::to_string(levelId) + ")");
    else
        reportOncePerGame(kArea, "KivBigMapChapterInfoLayer::getInstance()");
    return nullptr;
}

}  // namespace pending
