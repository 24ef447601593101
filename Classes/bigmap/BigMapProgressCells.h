#pragma once

#include <array>
#include <string>
#include <vector>

#include "BigMapManager.h"

namespace ox {
class Node;
}

// The six progress cells of a big-map screen ("node0" to "node5"), each a node with four children by tag:
// 0 the icon sprite, 1 the name label, 2 the count label, 3 the done mark. Filled from a level's kinds, the
// way every progress screen shows them.
class BigMapProgressCells final {
public:
    static constexpr int kCellCount = BigMapManager::kMaxCountedItems;
    enum CellTag { kIconTag = 0, kNameTag = 1, kCountTag = 2, kDoneTag = 3 };

    // Fetches the tagged children of each cell; a missing cell stays empty and is skipped.
    void bind(const std::array<ox::Node*, kCellCount>& cells);
    // Hides the cells, then shows one per kind with a total, at most six: its icon, its title, " %d/%d" (done,
    // at most the total, and total) and the done mark once the total is reached. Gives the percentage text,
    // "%.2f%%" (0.00% without a counted kind).
    std::string show(const std::vector<BigMapItemInfo>& items, unsigned levelId) const;

private:
    struct Cell {
        ox::Node* node = nullptr;
        ox::Node* icon = nullptr;
        ox::Node* name = nullptr;
        ox::Node* count = nullptr;
        ox::Node* done = nullptr;
    };
    Cell m_cells[kCellCount];
};
