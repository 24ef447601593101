/*
 * Reports each request under the area "story" and hands back nothing to show: a null scene or an
 * empty list.
 */
#include "pending/PendingStory.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "story";
}

ox::Scene* kivStoryReviewScene(int tab) {
    report(kArea, "KivStoryReviewScene::scene(" + std::to_string(tab) + ")");
    return nullptr;
}

std::vector<unsigned> storyReviewComicStoryIds() {
    report(kArea, "StoryReviewComicDb::loadDbInfos()");
    return {};
}

}  // namespace pending
