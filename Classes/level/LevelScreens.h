#pragma once

#include <string>

class KivTipsCtrl;
class LevelStory;
struct LevelDbInfo;

namespace ox {
class Node;
}

// What the level screens (entry, chapter, detail, branch line) share.
namespace levelscreens {

// The story step on which the level screens run their first tutorials.
constexpr unsigned kFirstStoryStep = 4010101;

bool isOnFirstStoryStep();
// The level the auto-routing record names, 0 for none (also without an account).
unsigned autoRoutingLevelId();
// Sets the auto-routing record's level, map and NPC to 0, as the level screens do when they go.
void resetAutoRouting();
// The current story step has a level to play.
bool currentStepHasLevel();
// The text of the key; with a "%d" or "%u" in it, filled with `value`.
std::string tipText(const char* key, int value = 0);
// Shows the key's text in the toast (the running scene's when null).
void showTip(KivTipsCtrl* tips, const char* key, int value = 0);
// A common level may be opened: its story step is running or done ("StoryUnlock" otherwise) and the hero has
// reached its "unlock_lv" ("RoleLvNotEnough" with that level otherwise). Shows the tip and gives false when
// not; a missing row gives false without a tip.
bool checkCommonLevelOpen(const LevelDbInfo* level, KivTipsCtrl* tips);
// "%d" of the strongest of the level's monster teams: the largest sum of the monster powers of a team's
// monsters; 0 without teams.
int suggestedPower(unsigned levelId);
// Loads the image as the sprite's texture with its full size as the texture rectangle; nothing for an empty
// name or a node that is no sprite.
void setSpriteImage(ox::Node* sprite, const char* image);
// Plays a sound through the music manager, when there is one.
void playSound(const char* name);

}  // namespace levelscreens
