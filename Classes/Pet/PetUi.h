#pragma once

#include <vector>

namespace ox {
class Node;
class ScrollView;
}  // namespace ox

// Small pieces the pet screens share.
namespace petui {

// Empties the view's container and fills it with the rows, each `rowHeight` high, the first on top: the
// content is as wide as the view and rows x rowHeight high, row i stands at y = (rows - 1 - i) x rowHeight,
// and the view shows its top. Null rows keep their place empty; nothing for no view.
void fillTopDown(ox::ScrollView* view, const std::vector<ox::Node*>& rows, float rowHeight);

// Asks for a save at the next tick; nothing without an open slot.
void requestSave();

}  // namespace petui
