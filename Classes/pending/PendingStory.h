#pragma once

#include "pending/PendingReport.h"

#include <vector>

namespace ox {
class Layer;
class Scene;
}  // namespace ox

class KivLevelChallengeResultLayerEvent;

// The story's and the levels' screens.
namespace pending {

// KivLevelStoryResultLayer::layer(levelId), the result of a cleared story or elite level: null, nothing is
// added.
ox::Layer* kivLevelStoryResultLayer(unsigned levelId);

// KivLevelChallengeResultLayer::layer(listener, levelId), the result of a cleared challenge level: null,
// nothing is added.
ox::Layer* kivLevelChallengeResultLayer(KivLevelChallengeResultLayerEvent* listener, unsigned levelId);

// KivStoryReviewScene::scene(tab): null, nothing is pushed.
ox::Scene* kivStoryReviewScene(int tab);

// KivClearLevelLayer::layer(levelId), the sweep of a three-star level: null, nothing is added.
ox::Layer* kivClearLevelLayer(unsigned levelId);

// StoryReviewComicDb::loadDbInfos(list): the story step that unlocks each comic of the story review, in table
// order; none.
std::vector<unsigned> storyReviewComicStoryIds();

}  // namespace pending
