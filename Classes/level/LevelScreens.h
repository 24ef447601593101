#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class KivScrollView;
class KivScrollViewEvent;
class KivTipsCtrl;
class LevelStory;
struct LevelDbInfo;
struct MonsterTeamDbInfo;

namespace ox {
class LabelTTF;
class Sprite;
class Layer;
class Node;
class ScrollView;
class ScrollViewDelegate;
class Touch;
}  // namespace ox

// What the level screens (entry, chapter, detail, branch line) share.
namespace levelscreens {

// The story step on which the level screens run their first tutorials.
constexpr unsigned kFirstStoryStep = 4010101;
// The home town's map, where leaving a level goes.
constexpr unsigned kHomeTownMapId = 1000;
// The energy a level takes on entering.
constexpr int kEnterEnergy = 5;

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
// The likely awards of the teams: the chances of each item summed over the teams' awards that need no story
// step, the smallest sums dropped (the lower id first among equal sums) until `most` remain, in id order.
std::vector<unsigned> likelyAwards(const std::vector<MonsterTeamDbInfo>& teams, size_t most);
// Enters a level from its screen: 5 energy when there are 5 (none otherwise, and the level is entered all the
// same), back to the game scene at the bottom of the stack with the HUD's function menu closed, the level's
// map at spawn 0, and the analytics' level start.
void enterLevelMap(unsigned levelId, int mapId);
// The three star conditions of the level in the labels, each met mark shown when `met(index)` holds.
void showStarConditions(const LevelDbInfo& level, const std::array<ox::LabelTTF*, 3>& labels,
                        const std::array<ox::Sprite*, 3>& marks, const std::function<bool(int)>& met);
// A result popup sends the player on: it goes, and the world layer changes to the map (the home town for map
// 0, a level without a map) at spawn 0.
void leaveLevelTo(unsigned mapId, ox::Node* popup);
// Loads the image as the sprite's texture with its full size as the texture rectangle; nothing for an empty
// name or a node that is no sprite.
void setSpriteImage(ox::Node* sprite, const char* image);
// Null-safe setters of the screens' parts.
void setText(ox::LabelTTF* label, const std::string& text);
void show(ox::Node* node, bool shown);
// The node's position in world space, x only.
float worldX(const ox::Node* node);

// --- the carousels of the chapter list and the branch line
// The horizontal strip filling `area` (its view the area's size), added to it; null without an area.
KivScrollView* addCarousel(ox::Node* area, KivScrollViewEvent* listener, ox::ScrollViewDelegate* delegate);
// The page takes touches one by one at priority 1 without swallowing them, beside its strip.
void takeCarouselTouches(ox::Layer* page);
// A move of more than 3 points across.
bool isCarouselDrag(const ox::Touch* touch);
// Scrolls so that the card's x is the marker's (content offset x += marker world x - card world x).
void scrollUnderMarker(ox::ScrollView* strip, const ox::Node* marker, const ox::Node* card, bool animated);

// Plays a sound through the music manager, when there is one.
void playSound(const char* name);

}  // namespace levelscreens
