#pragma once

#include <string>

#include "RoleDb.h"

namespace ox {
class Node;
}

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

}  // namespace teamui
