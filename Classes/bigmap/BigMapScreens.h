#pragma once

#include <string>

namespace ox {
class Node;
class Ref;
}  // namespace ox

// What the big-map screens share: their toast, the zoom of the current map while a popup is open, and the
// press feedback of the region buttons.
namespace BigMapScreens {

// The action tags of the map's zoom in and out.
constexpr int kZoomInTag = 12219841;
constexpr int kZoomOutTag = 12219842;
// Region buttons: pressed, released.
constexpr float kPressedScale = 0.8f;
constexpr float kReleasedScale = 0.6f;
constexpr float kPressSeconds = 0.1f;

// The game scene's toast (the running scene's without a game scene).
void showToast(const std::string& text);
// Scales the world layer's current map to 1.5 (in) or back to 1 over 0.25 s, replacing a running zoom of
// the same direction; nothing without a map.
void zoomCurrentMap(bool in);
// Scales the sender of a control event over 0.1 s, replacing its previous press scaling.
void scaleButton(ox::Ref* sender, float scale);
// The big-map analytics event "enter_big_world" with "level_id".
void reportEnterBigWorld(unsigned levelId);

// The HUD's map button: on a big map (level type 5) the world map, in a town (type 3) the town map of the level
// run's level, added to the game scene at z-order 5; on other levels nothing. Gives the screen added, or null.
ox::Node* openMapScreen();

}  // namespace BigMapScreens
