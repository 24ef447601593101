#pragma once

#include <string>
#include <vector>

#include "RoleDb.h"

namespace ox {
class Node;
}

class KivScrollView;
class KivScrollViewEvent;

// Small pieces the battle-team, assister and duel screens share: their members may be missing from a layout,
// so every call takes null and does nothing with it.
namespace teamui {

void show(ox::Node* node, bool shown);
// The text on a label node; other nodes are left alone.
void setText(ox::Node* label, const std::string& text);
// The whole image on a sprite node; an empty path leaves the sprite empty.
void showImage(ox::Node* sprite, const char* path);
// The child of `parent` with the tag, null for no parent.
ox::Node* child(ox::Node* parent, int tag);

// "lv %d", "%d" and "%.1f" as the screens write levels, powers and qualities.
std::string levelText(int level);
std::string numberText(int value);
std::string qualityText(float quality);

// The role's row; an empty row (with one log line) when there is no role table or no such role.
RoleDbInfo roleRow(unsigned roleId);

void playSound(const char* path);

// --- the vertical card carousels of the jewel page and the duel's pet choice
// A scroll view filling the frame, vertical, its content the frame's size and scrolled to its top, with the
// listener; null without a frame.
KivScrollView* makeCarousel(ox::Node* frame, KivScrollViewEvent* listener);
// The node's position in world space, y.
float worldY(const ox::Node* node);
// The world y of the frame's focus line, its child with the tag (the frame's own without one).
float focusY(const ox::Node* frame, int focusTag);
// A carousel card `distance` (whole points) from the focus line of a view half `half` high: scale
// 1 - 0.4 x distance / half and opacity 255 - 155 x distance / half (over the card and its children), far cards
// clamped to nothing rather than turned over.
void shadeByDistance(ox::Node* card, float distance, float half);
// The index of the card standing nearest to y in whole points, the first of equally near ones; null cards are
// skipped; -1 for none.
int nearestCard(const std::vector<ox::Node*>& cards, float y);

}  // namespace teamui
