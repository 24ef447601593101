#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "JewelDb.h"

namespace ox {
struct Vec2;
class Node;
class Ref;
class ScrollView;
}  // namespace ox

class KivJewelAttrItemLayer;
class KivJewelItemLayer;

// What the jewel pages (the equipment's and the assister's) share: the six hole cells, the list of jewels
// that fit an empty hole and the bonus panel.
namespace jewelui {

constexpr int kHoleCount = 6;
// Children of a hole node, and the unlock level inside the lock group.
constexpr int kHoleButtonTag = 0;
constexpr int kHoleIconTag = 1;
constexpr int kHoleEmptyTag = 2;
constexpr int kHoleHintTag = 3;
constexpr int kHoleFrameTag = 4;
constexpr int kHoleLockTag = 5;
constexpr int kHoleLockLevelTag = 1;
constexpr float kJewelRowHeight = 100;

struct Hole {
    ox::Node* node = nullptr;
    ox::Node* button = nullptr;
    ox::Node* icon = nullptr;
    ox::Node* empty = nullptr;
    ox::Node* hint = nullptr;
    ox::Node* frame = nullptr;
    ox::Node* lock = nullptr;
    ox::Node* lockLevel = nullptr;
};
using Holes = std::array<Hole, kHoleCount>;

// Finds each hole node's parts by their tags.
void bindHoles(const std::array<ox::Node*, kHoleCount>& nodes, Holes& holes);
// The hole whose button sent the tap, -1 for none.
int pressedHole(const Holes& holes, const ox::Ref* sender);
void hideFrames(Holes& holes);
// Hides the icon, the empty mark, the hint and the lock group, then shows what the hole's state asks for:
// a locked hole its lock with `lockText` (its unlock level), a filled hole the jewel's icon, an empty one its
// mark (and the hint when `hint`).
void showHole(Hole& hole, bool locked, const std::string& lockText, const JewelDbInfo& jewel, bool hint);

// The held jewels (inventory order) that may go into the empty hole `hole`: a jewel with pieces left whose
// attribute kind no other hole's jewel has, highest rank first and equal ranks in inventory order. `fitted`
// gives each hole's jewel; `fill` completes a jewel row from its id and is false for an id that is no jewel.
std::vector<unsigned> candidates(const std::function<const JewelDbInfo&(int)>& fitted, int hole,
                                 const std::function<bool(JewelDbInfo&)>& fill);
// Empties the list and fills it with one row per id from `make`, top first, `spacing` apart in a content
// `spacing` high per row, the first row's bottom `rowHeight` below the top; scrolled to the top.
void listRows(ox::ScrollView* list, const std::vector<unsigned>& ids,
              const std::function<KivJewelItemLayer*(unsigned)>& make, float spacing = kJewelRowHeight,
              float rowHeight = kJewelRowHeight);
// "+<amount> <attribute name>".
std::string effectText(const JewelDbInfo& jewel);
// The node and every parent are visible (a page's touches count only then).
bool shownToRoot(const ox::Node* node);
// The world point lies inside the node's box.
bool hits(const ox::Node* node, const ox::Vec2& world);

// A new bonus panel as the only content of `view`, sized to its height and scrolled to the top; null when
// the panel's layout cannot be read or there is no view to hold it.
KivJewelAttrItemLayer* putAttrPanel(ox::ScrollView* view);

}  // namespace jewelui
