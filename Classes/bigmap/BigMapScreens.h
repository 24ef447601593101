#pragma once

#include <functional>
#include <string>

#include "BigMapManager.h"
#include "TownDb.h"
#include "base/Types.h"

namespace ox {
class Node;
class Ref;
}  // namespace ox
struct LevelDbInfo;
class BigMapProgressCells;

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

// Shows or hides a node, enables or disables a control; nothing for null or another kind.
void show(ox::Node* node, bool shown);
void setEnabled(ox::Node* node, bool enabled);
// The level's row, or null.
const LevelDbInfo* levelRow(unsigned levelId);
// The big map at the table index (an empty record past the end) and whether a level is locked (every one
// without the big-map manager).
BigMapInfo bigMapAt(int index);
bool isLocked(unsigned levelId);
// The unlock text of the level's "story_limit" step.
std::string unlockTextOf(unsigned levelId);

// A region button's control event (world selection and hub): pressed, it scales to 0.8; released outside, back
// to 0.6. True for a release inside, which chooses the region.
bool isRegionChosen(ox::Ref* sender, unsigned int controlEvent);
// A chosen open region: the button is disabled and scales back to 0.6, then `then` runs. The action is the
// button's, so it goes with its screen.
void enterRegion(ox::Node* button, std::function<void()> then);

// The game scene's toast (the running scene's without a game scene).
void showToast(const std::string& text);
// Scales the world layer's current map to 1.5 (in) or back to 1 over 0.25 s, replacing a running zoom of
// the same direction; nothing without a map.
void zoomCurrentMap(bool in);
// Scales the sender of a control event over 0.1 s, replacing its previous press scaling.
void scaleButton(ox::Ref* sender, float scale);
// The big-map analytics event "enter_big_world" with "level_id".
void reportEnterBigWorld(unsigned levelId);

// A big-map dialog opens: the current-story panel hides and the big-map manager's show-search-info flag is
// set, so the world loop leaves the HUD alone until the dialog clears it.
void markDialogOpen();
// Adds the dialog to the game scene at z-order 5 (the running scene without a game scene); false (and
// nothing added) for a null dialog or no scene.
bool addDialog(ox::Node* dialog);
// Stops the hero's walk; nothing without a world or hero.
void stopHeroWalk();
// The hero's position in the map, or false without a world, hero or map.
bool heroPosition(ox::Vec2& position);

// The town's row by its level id (zeros but the id without a row or a town manager).
TownDbInfo townRow(unsigned townLevelId);
// A town's search progress on a screen: the cells show the town's kinds, the percentage label the share done
// and the title label the town level's title (empty without a row).
void showTownProgress(const BigMapProgressCells& cells, unsigned townLevelId, ox::Node* title,
                      ox::Node* percent);

// The tappable markers with an icon (towns, scenery spots): their box is twice the icon's size, its lower-left
// corner at the marker's position less half the icon; an empty box at the position without an icon.
ox::Rect iconBoundingBox(const ox::Vec2& position, const ox::Node* icon);
// Their selection armature stands in the icon's parent, at half the parent's width and half its own height;
// nothing without the armature, the icon or its parent.
void placeOverIcon(ox::Node* armature, ox::Node* icon);

// The HUD's map button: on a big map (level type 5) the world map, in a town (type 3) the town map of the level
// run's level, added to the game scene at z-order 5; on other levels nothing. Gives the screen added, or null.
ox::Node* openMapScreen();

}  // namespace BigMapScreens
