/*
 * Lets the player choose how many pieces of one kind to give up and tells the page how its stone
 * total changes. Selecting or deselecting reports the row's whole yield, while the add and remove
 * buttons report a single piece's worth, and only on a selected row. The page can thus keep its
 * total by adding and subtracting, without asking the rows again.
 */
#include "descompose/KivDescomposePieceItemLayer.h"

#include "base/Log.h"
#include "battle/TeamUi.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivDescomposePieceItemLayer::Member> KivDescomposePieceItemLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("select", m_select),
    KIV_MEMBER("count", m_count),
    KIV_MEMBER("delete_count", m_deleteCountLabel),
};

const std::vector<KivSelector> KivDescomposePieceItemLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
    KIV_SELECTOR("on_add", onAdd),
    KIV_SELECTOR("on_des", onDes),
};

KivDescomposePieceItemLayer* KivDescomposePieceItemLayer::layer(const BItemBoxCellInfo& cell,
                                                                KivDescomposePieceItemlLayerEvent* listener) {
    KivDescomposePieceItemLayer* row = fromLayout("piece_item.kivi");
    if (row)
        row->initialize(cell, listener);
    return row;
}

void KivDescomposePieceItemLayer::initialize(const BItemBoxCellInfo& cell,
                                             KivDescomposePieceItemlLayerEvent* listener) {
    m_cell = cell;
    m_listener = listener;
    m_item = kiv::itemRow(cell.id);
    // A negative yield would make the row's stones negative and pull down the page's total, so it
    // is logged and taken as 0.
    if (m_item.param < 0) {
        ox::logError("item %u: a card piece yields %d spirit stones; it yields none", cell.id, m_item.param);
        m_item.param = 0;
    }
    kiv::showWhole(m_icon, kiv::itemIcon(m_item));
    m_deleteCount = cell.count;
    updateStoneCount();
    updateUi();
}

void KivDescomposePieceItemLayer::updateUi() {
    teamui::setText(m_deleteCountLabel, std::to_string(m_deleteCount));
    // The first number is what would remain: with 10 owned and 7 to decompose it reads "3/10".
    teamui::setText(m_count, std::to_string(m_cell.count - m_deleteCount) + "/" + std::to_string(m_cell.count));
    teamui::show(m_select, m_selected);
}

void KivDescomposePieceItemLayer::updateStoneCount() {
    // Must run after each change of the count, before the row is next selected: 7 pieces at 3
    // stones each give 21.
    m_stones = m_deleteCount * m_item.param;
}

void KivDescomposePieceItemLayer::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    m_selected = !m_selected;
    updateUi();
    if (m_listener)
        m_listener->onPieceItemSelect(m_selected, m_stones);
}

void KivDescomposePieceItemLayer::onAdd(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Together with the lower bound in onDes this keeps the count between 0 and the number owned.
    if (m_deleteCount >= m_cell.count)
        return;
    ++m_deleteCount;
    updateStoneCount();
    updateUi();
    // The page already holds the row's earlier stones, so only the difference is sent: going from
    // 7 to 8 pieces at 3 stones raises 21 to 24 and reports 3. An unselected row stays silent, as
    // its full yield is reported when it is selected.
    if (m_selected && m_listener)
        m_listener->onPieceItemSelect(true, m_item.param);
}

void KivDescomposePieceItemLayer::onDes(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_deleteCount <= 0)
        return;
    --m_deleteCount;
    updateStoneCount();
    updateUi();
    if (m_selected && m_listener)
        m_listener->onPieceItemSelect(false, m_item.param);
}
