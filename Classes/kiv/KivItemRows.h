#pragma once

#include "BItemDb.h"

namespace ox {
class Node;
class SpriteFrame;
class Texture2D;
struct Size;
}  // namespace ox

// How the item widgets read item rows and icons.
namespace kiv {

// The item's row from the inventory's caches; the empty row for id 0. Without an inventory (no game scene),
// or for an id no table holds, an empty row with the id set; the former is logged.
BItemDbInfo itemRow(unsigned itemId);
// The texture of the row's icon image; null for a row without an icon or an image that cannot be read (the
// texture cache logs it).
ox::Texture2D* itemIcon(const BItemDbInfo& row);
// Shows the texture whole on the sprite; null leaves the sprite empty.
void showWhole(ox::Node* sprite, ox::Texture2D* texture);
// The frame "ui_bag_iconbg_000.png" to "ui_bag_iconbg_003.png" of rarity 1 to 4 (its sheet is read when the
// frame is not cached yet); null for any other rarity or a sheet without it.
ox::SpriteFrame* rarityFrame(int rarity);
// The rarity frame on a sprite or nine-slice sprite, which then takes the size (a nine-slice one as its
// preferred size, a sprite by scaling); rarity 0 keeps the node's own image at that size.
void showRarityFrame(ox::Node* frame, int rarity, const ox::Size& size);

}  // namespace kiv
