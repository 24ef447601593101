#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class BeeSpriteMoveEvent;
class SceneryStageInfo;

// The bee and its pad of eight direction buttons ("bee_sprite_layer.kivi"), a child of the grid's
// "item_node" standing on the bee's cell. A direction shows only when its cell can be entered; a move takes
// one of the bee's moves and glides there in five steps of 0.03 s, then tells the listener.
class KivBeeSpriteLayer final : public KivScreen<KivBeeSpriteLayer> {
public:
    // Direction order of the nodes and buttons: right, right-up, right-down, up, down, left, left-up,
    // left-down, each as a step in rows (right is one row on) and columns (up is one column on).
    static constexpr int kDirections = 8;
    static constexpr int kRowStep[kDirections] = {1, 1, 1, 0, 0, -1, -1, -1};
    static constexpr int kColumnStep[kDirections] = {0, 1, -1, 1, -1, 0, 1, -1};
    static constexpr float kStepSeconds = 0.03f;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The pad, autoreleased; null when the layout cannot be read.
    static KivBeeSpriteLayer* layer(BeeSpriteMoveEvent* listener, SceneryStageInfo* stage);

    // The centre of a cell in "item_node".
    static ox::Vec2 cellPoint(int column, int row);

    void updateUi();
    // Takes a move and glides to the bee's (already stored) cell, then tells the listener.
    void playBeeAction();
    // The bee jumps to a random cell that can be entered; with none, the pad only redraws.
    void randomPosition();

    void onMove(ox::Ref* sender, unsigned int controlEvent);

    ox::ControlButton* getButton(int direction) const;
    ox::Node* getDirectionNode(int direction) const;

private:
    void moved();

    std::array<ox::Node*, kDirections> m_nodes{};
    std::array<ox::ControlButton*, kDirections> m_buttons{};
    ox::LabelTTF* m_curMove = nullptr;

    SceneryStageInfo* m_stage = nullptr;
    BeeSpriteMoveEvent* m_listener = nullptr;
};

class KivBeeSpriteLayerLoader final : public KivNodeLoader<KivBeeSpriteLayerLoader, KivBeeSpriteLayer> {};
