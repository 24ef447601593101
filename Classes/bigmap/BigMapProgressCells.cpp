/*
 * Looks up the labels, icon and done mark of the cells once in bind, then refills them each time
 * show is called. bind has to run first, because unbound cells hold null nodes and nothing would
 * appear. The counts come from BigMapManager, and show hands back the percentage text so that the
 * caller can place it in a label of its own.
 */
#include "bigmap/BigMapProgressCells.h"

#include <algorithm>
#include <cstdio>

#include "bigmap/BigMapScreens.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "sprite/TextureCache.h"

namespace {

void setText(ox::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<ox::LabelTTF*>(node))
        label->setString(text);
}

}  // namespace

void BigMapProgressCells::bind(const std::array<ox::Node*, kCellCount>& cells) {
    for (int i = 0; i < kCellCount; ++i) {
        Cell& cell = m_cells[i];
        cell.node = cells[i];
        if (!cell.node)
            continue;
        cell.icon = cell.node->getChildByTag(kIconTag);
        cell.name = cell.node->getChildByTag(kNameTag);
        cell.count = cell.node->getChildByTag(kCountTag);
        cell.done = cell.node->getChildByTag(kDoneTag);
    }
}

std::string BigMapProgressCells::show(const std::vector<BigMapItemInfo>& items, unsigned levelId) const {
    for (const Cell& cell : m_cells)
        BigMapScreens::show(cell.node, false);
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    if (!bigMaps)
        return BigMapManager::formatPercent(0);
    int index = 0;
    for (const BigMapItemInfo& item : items) {
        // A kind without a total uses no cell, so the later ones move up: totals 3, 0, 5 fill
        // cells 0 and 1.
        if (item.total == 0)
            continue;
        if (index == kCellCount)
            break;
        const Cell& cell = m_cells[index++];
        // Capped at the total, so 7 found of 5 reads " 5/5" and the equality test for the done
        // mark still holds.
        const int done = std::min(bigMaps->getCompleteCount(int(levelId), item.searchType), item.total);
        BigMapScreens::show(cell.done, done == item.total);
        setText(cell.name, item.title);
        char count[32];
        std::snprintf(count, sizeof count, " %d/%d", done, item.total);
        setText(cell.count, count);
        if (item.icon[0] != '\0')
            kiv::showWhole(cell.icon, ox::TextureCache::getInstance()->addImage(item.icon));
        BigMapScreens::show(cell.node, true);
    }
    return BigMapManager::formatPercent(bigMaps->getCompletePercent(items, levelId));
}
