/*
 * Holds the drawing and selection steps that jewel pages share. A page binds its six hole nodes
 * once with bindHoles, and then passes the same Holes to the tap lookup, the frame reset and the
 * cell drawing. For an empty hole it feeds the result of candidates to listRows, which builds the
 * rows through a callback. Nothing is stored here: the state stays with the page, and jewels are
 * reached through the callbacks and the two inventory singletons.
 */
#include "hero/JewelUi.h"

#include <algorithm>

#include "BItemBox.h"
#include "Helper.h"
#include "battle/TeamUi.h"
#include "controls/ScrollView.h"
#include "hero/EquipmentManager.h"
#include "hero/KivJewelAttrItemLayer.h"
#include "hero/KivJewelItemLayer.h"

namespace jewelui {

void bindHoles(const std::array<ox::Node*, kHoleCount>& nodes, Holes& holes) {
    using teamui::child;
    for (int i = 0; i < kHoleCount; ++i) {
        Hole& hole = holes[i];
        hole.node = nodes[i];
        hole.button = child(hole.node, kHoleButtonTag);
        hole.icon = child(hole.node, kHoleIconTag);
        hole.empty = child(hole.node, kHoleEmptyTag);
        hole.hint = child(hole.node, kHoleHintTag);
        hole.frame = child(hole.node, kHoleFrameTag);
        hole.lock = child(hole.node, kHoleLockTag);
        // Looked up inside the lock group, so the lock must be bound first. Its tag 1 does not
        // clash with the icon's tag 1, which is searched for under the hole node.
        hole.lockLevel = child(hole.lock, kHoleLockLevelTag);
    }
}

// A null sender is refused outright, because it would otherwise match a hole whose button is null.
int pressedHole(const Holes& holes, const ox::Ref* sender) {
    for (int i = 0; i < kHoleCount; ++i)
        if (sender && holes[i].button == sender)
            return i;
    return -1;
}

void hideFrames(Holes& holes) {
    for (Hole& hole : holes)
        teamui::show(hole.frame, false);
}

void showHole(Hole& hole, bool locked, const std::string& lockText, const JewelDbInfo& jewel, bool hint) {
    using namespace teamui;
    show(hole.icon, false);
    show(hole.empty, false);
    show(hole.hint, false);
    show(hole.lock, false);
    // The lock comes before the jewel, so a locked hole shows neither icon nor hint even if a
    // jewel is passed in.
    if (locked) {
        show(hole.lock, true);
        setText(hole.lockLevel, lockText);
        return;
    }
    if (jewel.id != 0) {
        show(hole.icon, true);
        showImage(hole.icon, jewel.icon);
        return;
    }
    show(hole.empty, true);
    show(hole.hint, hint);
}

std::vector<unsigned> candidates(const std::function<const JewelDbInfo&(int)>& fitted, int hole,
                                 const std::function<bool(JewelDbInfo&)>& fill) {
    std::vector<unsigned> held;
    // The item box supplies the ids only when there is no equipment manager; the piece count below
    // comes from the box either way, and without a box nothing qualifies.
    if (const EquipmentManager* equipment = EquipmentManager::getInstance())
        equipment->getJewelIds(held);
    else if (BItemBox* box = BItemBox::getInstance())
        box->getItemsByType(BITEM_TYPE_JEWEL, held);
    const BItemBox* box = BItemBox::getInstance();
    std::vector<JewelDbInfo> rows;
    for (unsigned id : held) {
        if (!box || box->getItemCount(id) < 1)
            continue;
        JewelDbInfo row;
        row.id = id;
        if (!fill(row))
            continue;
        bool sameKind = false;
        // Empty holes and the target hole itself are left out of the comparison. For example, if
        // hole 0 has a jewel of attribute type 3 and hole 2 is being filled, held jewels of type 3
        // are dropped and the other types remain.
        for (int other = 0; other < kHoleCount && !sameKind; ++other) {
            const JewelDbInfo& jewel = fitted(other);
            sameKind = other != hole && jewel.id != 0 && jewel.addAttrType == row.addAttrType;
        }
        if (!sameKind)
            rows.push_back(row);
    }
    // The sort has to be stable to keep inventory order among equal ranks: ranks 2, 5, 2 come out
    // as 5, then the two 2s in their old order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const JewelDbInfo& a, const JewelDbInfo& b) { return a.rank > b.rank; });
    std::vector<unsigned> ids;
    for (const JewelDbInfo& row : rows)
        ids.push_back(row.id);
    return ids;
}

void listRows(ox::ScrollView* list, const std::vector<unsigned>& ids,
              const std::function<KivJewelItemLayer*(unsigned)>& make, float spacing, float rowHeight) {
    ox::Node* content = list ? list->getContainer() : nullptr;
    if (!content)
        return;
    content->removeAllChildren();
    const size_t count = ids.size();
    const float height = spacing * static_cast<float>(count);
    list->setContentSize(ox::Size(list->getViewSize().width, height));
    for (size_t k = 0; k < count; ++k) {
        KivJewelItemLayer* row = make(ids[k]);
        if (!row)
            continue;
        row->setName("jewel_item_" + std::to_string(ids[k]));
        // Positions count up from the bottom. Three ids with spacing and row height 100 give a
        // content 300 high and rows at 200, 100 and 0. A row that could not be made leaves its
        // place blank.
        row->setPosition(0, height - rowHeight - static_cast<float>(k) * spacing);
        content->addChild(row);
    }
    list->setContentOffset(list->minContainerOffset());
}

// For a null node the loop does not run and the answer is false.
bool shownToRoot(const ox::Node* node) {
    for (const ox::Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return node != nullptr;
}

bool hits(const ox::Node* node, const ox::Vec2& world) {
    if (!node)
        return false;
    const ox::Vec2 local = node->convertToNodeSpace(world);
    const ox::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

std::string effectText(const JewelDbInfo& jewel) {
    return "+" + std::to_string(jewel.addAttrParam) + " " + Helper::getAttrTypeName(jewel.addAttrType);
}

KivJewelAttrItemLayer* putAttrPanel(ox::ScrollView* view) {
    KivJewelAttrItemLayer* panel = KivJewelAttrItemLayer::layer();
    ox::Node* content = view ? view->getContainer() : nullptr;
    if (!panel || !content)
        return nullptr;  // an autoreleased panel that nothing holds would not outlive the frame
    // Old content is removed only once the new panel exists, so a failed layout leaves the view as
    // it was.
    content->removeAllChildren();
    view->setContentSize(ox::Size(view->getViewSize().width, panel->getContentHeight()));
    content->addChild(panel);
    view->setContentOffset(view->minContainerOffset());
    return panel;
}

}  // namespace jewelui
