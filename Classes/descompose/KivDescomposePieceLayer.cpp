/*
 * Lists the card pieces that no longer serve to activate a card, keeps the stone total of the
 * selected rows, and trades them in after confirmation. The total moves in two ways: single rows
 * report differences to onPieceItemSelect, while the select-all toggle sets every row silently and
 * adds the total up afresh. The all-selected mark follows the rows in both directions. After a
 * trade the list is read from the bag again, with total and mark cleared.
 */
#include "descompose/KivDescomposePieceLayer.h"

#include <algorithm>

#include "BItemBox.h"
#include "PetManager.h"
#include "Pet/PetUi.h"
#include "battle/TeamUi.h"
#include "controls/ScrollView.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

namespace {
constexpr float kLegendIconScale = 0.5f;
}

const std::vector<KivDescomposePieceLayer::Member> KivDescomposePieceLayer::kMembers = {
    KIV_MEMBER("normal_count", m_normalCount), KIV_MEMBER("silver_count", m_silverCount),
    KIV_MEMBER("gold_count", m_goldCount),     KIV_MEMBER("stone0", m_stone0),
    KIV_MEMBER("stone1", m_stone1),            KIV_MEMBER("stone2", m_stone2),
    KIV_MEMBER("node_ing", m_nodeIng),         KIV_MEMBER("stone_icon", m_stoneIcon),
    KIV_MEMBER("count", m_count),              KIV_MEMBER("stone_icon1", m_stoneIcon1),
    KIV_MEMBER("count_day", m_countDay),       KIV_MEMBER("node_complete", m_nodeComplete),
    KIV_MEMBER("stone_icon2", m_stoneIcon2),   KIV_MEMBER("time_run", m_timeRun),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),       KIV_MEMBER("all_select", m_allSelect),
    KIV_MEMBER("scrollView", m_scrollView),
};

const std::vector<KivSelector> KivDescomposePieceLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
    KIV_SELECTOR("on_exchange", onDescompose),
};

KivDescomposePieceLayer* KivDescomposePieceLayer::layer() {
    KivDescomposePieceLayer* page = fromLayout("descompose_piece.kivi");
    if (page)
        page->initialize();
    return page;
}

void KivDescomposePieceLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    for (ox::Sprite* icon : {m_stoneIcon, m_stoneIcon1, m_stoneIcon2})
        teamui::showImage(icon, descompose::kStoneIcon);
    ox::Sprite* legendIcons[] = {m_stone0, m_stone1, m_stone2};
    ox::LabelTTF* legendLabels[] = {m_normalCount, m_silverCount, m_goldCount};
    // Icon, label and legend value belong together by index, so the two arrays here must keep the
    // same order as kLegendStones.
    for (int i = 0; i < 3; ++i) {
        teamui::showImage(legendIcons[i], descompose::kStoneIcon);
        if (legendIcons[i])
            legendIcons[i]->setScale(kLegendIconScale);
        teamui::setText(legendLabels[i], "=" + std::to_string(kLegendStones[i]));
    }
    updateScrollView();
    updateUi();
}

void KivDescomposePieceLayer::updateScrollView() {
    m_items.clear();
    std::vector<BItemBoxCellInfo> pieces;
    if (const BItemBox* box = BItemBox::getInstance())
        box->getAllMonsterPieces(pieces);
    // Pieces that still activate a card are kept for it.
    if (const PetManager* pets = PetManager::getInstance())
        pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                    [pets](const BItemBoxCellInfo& cell) { return pets->isCardPieceUseful(cell.id); }),
                     pieces.end());
    std::vector<ox::Node*> rows;
    for (const BItemBoxCellInfo& cell : pieces) {
        auto* row = m_rowLayout.build<KivDescomposePieceItemLayer>();
        if (row) {
            row->initialize(cell, this);
            row->setName("descompose_piece_" + std::to_string(cell.id));
            // Rows that could not be built are left out here, which is why the other methods use
            // the items without a null check.
            m_items.push_back(row);
        }
        rows.push_back(row);
    }
    petui::fillTopDown(m_scrollView, rows, kRowHeight);
}

// Also run by the timer every half second, so it only draws from the current state and changes no
// selection.
void KivDescomposePieceLayer::updateUi() {
    teamui::show(m_allSelect, m_allSelected);
    descompose::showAllowance(m_nodeIng, m_nodeComplete, m_count, m_countDay, m_timeRun, m_selectedStones);
}

void KivDescomposePieceLayer::refresh(float /*dt*/) {
    updateUi();
}

void KivDescomposePieceLayer::onEnter() {
    KivScreen::onEnter();
    schedule(&KivDescomposePieceLayer::refresh, descompose::kRefreshSeconds);
}

void KivDescomposePieceLayer::onExit() {
    // Undoes the schedule of onEnter, so no refresh runs while the page is off the stage; entering
    // again starts it anew.
    unschedule(&KivDescomposePieceLayer::refresh);
    KivScreen::onExit();
}

void KivDescomposePieceLayer::onPieceItemSelect(bool added, int stones) {
    // Serves both a row's toggle, with its whole yield, and a one-piece change on a selected row,
    // with that piece's stones.
    m_selectedStones += added ? stones : -stones;
    // The reporting row has already updated its own flag, so this sees the new state. With three
    // rows, selecting the third by hand sets the mark, and deselecting one of them clears it while
    // the other two stay selected.
    const bool everyRow = std::all_of(m_items.begin(), m_items.end(),
                                      [](const KivDescomposePieceItemLayer* item) { return item->isSelect(); });
    if (m_allSelected && !everyRow)
        m_allSelected = false;
    else if (!m_allSelected && everyRow)
        m_allSelected = true;
    updateUi();
}

void KivDescomposePieceLayer::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // The sum starts from 0 because rows selected singly are already in the old total. With rows
    // worth 21 and 10 and the first selected, the total goes from 21 to 0 and then to 31, not to
    // 52.
    m_selectedStones = 0;
    m_allSelected = !m_allSelected;
    for (KivDescomposePieceItemLayer* item : m_items) {
        // setSelect does not report to the listener, so the page has to redraw each row and add
        // its stones itself.
        item->setSelect(m_allSelected);
        item->updateUi();
        if (m_allSelected)
            m_selectedStones += item->getStoneCount();
    }
    updateUi();
}

void KivDescomposePieceLayer::onDescompose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // With nothing selected, or only rows whose count was lowered to 0, the total is 0 and no box
    // appears. Pieces have no warning line, hence the null.
    descompose::askToDecompose(getParent(), this, m_tipsCtrl, m_selectedStones, "descompose_piece_sure", nullptr);
}

void KivDescomposePieceLayer::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    box->removeFromParent();
    if (BItemBox* bag = BItemBox::getInstance())
        for (const KivDescomposePieceItemLayer* item : m_items)
            if (item->isSelect() && item->getDeleteCount() > 0)
                bag->deleteItem(item->getPieceId(), item->getDeleteCount());
    // The total is paid out before it is cleared below, as it is the only record of what the
    // selection yields.
    descompose::grantStones(this, m_selectedStones, "descompose_piece_success");
    m_selectedStones = 0;
    m_allSelected = false;
    // Each row holds its own copy of the bag cell, so the counts change only by building the rows
    // again. They come back unselected and set to all pieces owned, which is why the total and the
    // mark are reset first.
    updateScrollView();
    updateUi();
}

void KivDescomposePieceLayer::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    // Rows, counts and total are left alone, so the player can adjust the selection and ask again.
    box->removeFromParent();
}
