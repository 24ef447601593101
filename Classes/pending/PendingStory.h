#pragma once

#include "pending/PendingReport.h"

#include <vector>

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// The story's and the levels' screens.
namespace pending {

// KivStoryReviewScene::scene(tab): null, nothing is pushed.
ox::Scene* kivStoryReviewScene(int tab);

// StoryReviewComicDb::loadDbInfos(list): the story step that unlocks each comic of the story review, in table
// order; none.
std::vector<unsigned> storyReviewComicStoryIds();

}  // namespace pending
