/*
 * Moves the bee over the grid, one cell for each accepted press. A press is matched to a
 * direction, checked against the stage, stored there as the bee's new cell and then shown as a
 * glide whose last step tells the listener. Position and move count live in the stage, so the pad
 * redraws from it and keeps no copy. An accepted press leaves the buttons disabled and the
 * directions hidden, and the glide's end does not redraw, so updateUi has to be called before the
 * next press.
 */
#include "scenery/KivBeeSpriteLayer.h"

#include <string>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "controls/ControlButton.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "scenery/SceneryEvents.h"
#include "scenery/SceneryStageInfo.h"

namespace {

constexpr float kCellSize = 60;
// The share of the way the bee has gone after each of its five steps.
constexpr float kStepShares[] = {0.07f, 0.20f, 0.66f, 0.88f, 1.0f};

}  // namespace

const std::vector<KivBeeSpriteLayer::Member> KivBeeSpriteLayer::kMembers = {
    KIV_MEMBER_AT("node_right", m_nodes, 0),
    KIV_MEMBER_AT("node_right_up", m_nodes, 1),
    KIV_MEMBER_AT("node_right_down", m_nodes, 2),
    KIV_MEMBER_AT("node_up", m_nodes, 3),
    KIV_MEMBER_AT("node_down", m_nodes, 4),
    KIV_MEMBER_AT("node_left", m_nodes, 5),
    KIV_MEMBER_AT("node_left_up", m_nodes, 6),
    KIV_MEMBER_AT("node_left_down", m_nodes, 7),
    KIV_MEMBER_AT("btn_right", m_buttons, 0),
    KIV_MEMBER_AT("btn_right_up", m_buttons, 1),
    KIV_MEMBER_AT("btn_right_down", m_buttons, 2),
    KIV_MEMBER_AT("btn_up", m_buttons, 3),
    KIV_MEMBER_AT("btn_down", m_buttons, 4),
    KIV_MEMBER_AT("btn_left", m_buttons, 5),
    KIV_MEMBER_AT("btn_left_up", m_buttons, 6),
    KIV_MEMBER_AT("btn_left_down", m_buttons, 7),
    KIV_MEMBER("cur_move", m_curMove),
};

const std::vector<KivSelector> KivBeeSpriteLayer::kSelectors = {
    KIV_SELECTOR("on_move", onMove),
};

KivBeeSpriteLayer* KivBeeSpriteLayer::layer(BeeSpriteMoveEvent* listener, SceneryStageInfo* stage) {
    KivBeeSpriteLayer* pad = fromLayout("bee_sprite_layer.kivi");
    if (!pad)
        return nullptr;
    pad->m_listener = listener;
    pad->m_stage = stage;
    pad->updateUi();
    return pad;
}

ox::Vec2 KivBeeSpriteLayer::cellPoint(int column, int row) {
    // The row runs along x and the column along y: column 2, row 3 gives x = 3 * 60 + 30 = 210 and
    // y = 2 * 60 + 30 = 150.
    return ox::Vec2(row * kCellSize + kCellSize / 2, column * kCellSize + kCellSize / 2);
}

ox::ControlButton* KivBeeSpriteLayer::getButton(int direction) const {
    // The range is tested before the cast, as -1 would turn into a huge index. A valid direction
    // still gives null when the layout bound no button to it.
    return direction >= 0 && direction < kDirections ? m_buttons[static_cast<size_t>(direction)] : nullptr;
}

ox::Node* KivBeeSpriteLayer::getDirectionNode(int direction) const {
    return direction >= 0 && direction < kDirections ? m_nodes[static_cast<size_t>(direction)] : nullptr;
}

void KivBeeSpriteLayer::updateUi() {
    // Moves left enable or disable all the buttons together, while each direction's visibility is
    // asked of the stage separately.
    const bool moves = m_stage && m_stage->hasMoveCount();
    for (ox::ControlButton* button : m_buttons)
        if (button)
            button->setEnabled(moves);
    for (int i = 0; i < kDirections; ++i) {
        ox::Node* node = m_nodes[static_cast<size_t>(i)];
        if (!node)
            continue;
        // From row 3, column 2, direction 1 (right-up) asks about row 4, column 3.
        node->setVisible(m_stage && m_stage->isBeeCanMove(m_stage->getBeeRow() + kRowStep[i],
                                                          m_stage->getBeeColumn() + kColumnStep[i]));
    }
    if (m_curMove && m_stage)
        m_curMove->setString("(" + std::to_string(m_stage->getCurMoveCount()) + "/" +
                             std::to_string(m_stage->getMaxMoveCount()) + ")");
}

void KivBeeSpriteLayer::playBeeAction() {
    if (!m_stage)
        return;
    m_stage->minusMoveCount();
    for (ox::Node* node : m_nodes)
        if (node)
            node->setVisible(false);
    // Cuts a glide still running together with its closing callback, so that glide never reports
    // to the listener.
    stopAllActions();
    // The glide starts from where the bee is drawn now and ends at the cell the stage holds, so
    // the new cell must be stored before this method is called.
    const ox::Vec2 from = getPosition();
    const ox::Vec2 to = cellPoint(m_stage->getBeeColumn(), m_stage->getBeeRow());
    std::vector<ox::FiniteTimeAction*> steps;
    // The targets are absolute, each measured from the start. Over 60 units they lie at 4.2, 12,
    // 39.6, 52.8 and 60, so equal times give a slow start, a fast middle and a soft stop.
    for (float share : kStepShares)
        steps.push_back(ox::MoveTo::create(kStepSeconds, ox::Vec2(from.x + (to.x - from.x) * share,
                                                                   from.y + (to.y - from.y) * share)));
    steps.push_back(ox::CallFunc::create(this, &KivBeeSpriteLayer::moved));
    runAction(ox::Sequence::create(steps));
}

void KivBeeSpriteLayer::moved() {
    if (m_listener)
        m_listener->BeeSpriteMoved();
}

void KivBeeSpriteLayer::randomPosition() {
    if (m_stage && m_stage->randomBeePosition())
        playBeeAction();
    else
        updateUi();
}

void KivBeeSpriteLayer::onMove(ox::Ref* sender, unsigned int /*controlEvent*/) {
    if (!m_stage)
        return;
    // Stays -1 when the sender is none of the buttons. The null test on the sender matters because
    // an unbound button is null too and would match it.
    int direction = -1;
    for (int i = 0; i < kDirections; ++i)
        if (sender && sender == m_buttons[static_cast<size_t>(i)])
            direction = i;
    if (direction < 0)
        return;
    const int row = m_stage->getBeeRow() + kRowStep[direction];
    const int column = m_stage->getBeeColumn() + kColumnStep[direction];
    // A hidden direction cannot be pressed; a stale press after a redraw is dropped.
    if (!m_stage->isBeeCanMove(row, column) || !m_stage->hasMoveCount())
        return;
    // Disabled until the next updateUi, so a second press cannot move the bee again during the
    // glide.
    for (ox::ControlButton* button : m_buttons)
        if (button)
            button->setEnabled(false);
    // The column comes first here, but the row comes first in isBeeCanMove.
    m_stage->setBeePosition(column, row);
    playBeeAction();
}
