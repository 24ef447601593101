#pragma once

#include "BItemDb.h"

namespace ox {
class Node;
class Texture2D;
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

}  // namespace kiv
