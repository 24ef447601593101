#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class Sprite;
}

class SceneryItemEvent;
class SceneryStageInfo;
struct SceneryItemInfo;

// One cell of the scenery grid ("scenery_item.kivi"): an eaten floor, a stone, or a cloud with the coin or
// the reward item it hides (a sparkle over a kind-3 cloud), the item blinking while a paid bee reveals it.
// The cell record is the stage's own; eating it collects what it holds and tells the listener. The root sits
// on the cell's centre.
class KivSceneryItemLayer final : public KivScreen<KivSceneryItemLayer> {
public:
    static constexpr unsigned kCoinItemId = 90001;
    static constexpr int kCoins = 10;
    static constexpr float kBlinkSeconds = 1.0f;
    static constexpr float kCoinRise = 50;
    static constexpr float kCoinRiseSeconds = 0.3f;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The cell's layer, drawn; autoreleased, null when the layout cannot be read.
    static KivSceneryItemLayer* layer(SceneryStageInfo* stage, SceneryItemInfo* cell, SceneryItemEvent* listener);

    void updateUi();
    // Takes the cell again (after a re-roll): the item sprite back in the middle, stopped and hidden.
    void resetItem(SceneryItemInfo* cell);
    // The bee ate the cell: coins or the reward item are granted, the cell becomes a floor.
    void playItemAction();

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onStart(ox::Ref* sender, unsigned int controlEvent);

    SceneryItemInfo* getCell() const { return m_cell; }
    ox::Sprite* getItemSprite() const { return m_item; }
    bool isCollecting() const { return m_collecting; }

private:
    void showItemIcon();
    void coinCollected();

    ox::Node* m_root = nullptr;
    ox::Node* m_floor = nullptr;
    ox::Node* m_stone = nullptr;
    ox::Node* m_cloud = nullptr;
    ox::Node* m_blinks = nullptr;
    ox::Sprite* m_item = nullptr;

    SceneryStageInfo* m_stage = nullptr;
    SceneryItemInfo* m_cell = nullptr;
    SceneryItemEvent* m_listener = nullptr;
    bool m_collecting = false;
};

class KivSceneryItemLayerLoader final : public KivNodeLoader<KivSceneryItemLayerLoader, KivSceneryItemLayer> {};
