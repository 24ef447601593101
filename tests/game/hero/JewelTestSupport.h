#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "controls/ScrollView.h"
#include "hero/KivJewelItemLayer.h"

// What the tests of the jewel pages share: the parts of a hole and the rows of the jewels that fit.
namespace jeweltest {

// The part of hole `hole` ("jewel_<hole>") with the tag.
inline ox::Node* holePart(ox::Node* page, int hole, int tag) {
    ox::Node* node = page ? page->getChildByName("jewel_" + std::to_string(hole)) : nullptr;
    return node ? node->getChildByTag(tag) : nullptr;
}

// The jewel rows of the page's "scrollview", top first.
inline std::vector<KivJewelItemLayer*> listedRows(const ox::Node* page) {
    std::vector<KivJewelItemLayer*> out;
    const auto* list = dynamic_cast<const ox::ScrollView*>(page ? page->getChildByName("scrollview") : nullptr);
    if (!list || !list->getContainer())
        return out;
    for (ox::Node* child : list->getContainer()->getChildren())
        if (auto* row = dynamic_cast<KivJewelItemLayer*>(child))
            out.push_back(row);
    std::sort(out.begin(), out.end(), [](const KivJewelItemLayer* a, const KivJewelItemLayer* b) {
        return a->getPositionY() > b->getPositionY();
    });
    return out;
}

inline std::vector<unsigned> listedIds(const ox::Node* page) {
    std::vector<unsigned> ids;
    for (const KivJewelItemLayer* row : listedRows(page))
        ids.push_back(row->getJewelId());
    return ids;
}

}  // namespace jeweltest
