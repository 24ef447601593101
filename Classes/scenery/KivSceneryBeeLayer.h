#pragma once

#include <array>

#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
}

class SceneryBeeStartEvent;
class SceneryStageInfo;

// The bee choice ("scenery_bee.kivi"): the day's free bee (10 moves), the 5-diamond bee (18 moves, reveals
// the rewards next to it) and the 10-diamond bee (35 moves, two cells round). A paid bee is confirmed in a
// message box and, short of diamonds, opens the diamond quick buy instead.
class KivSceneryBeeLayer final : public KivScreen<KivSceneryBeeLayer>, public KivMessageLayerEvent {
public:
    static constexpr int kOptions = 3;
    static constexpr int kPrices[kOptions] = {0, 5, 10};
    // Children of each option node by tag.
    static constexpr int kPriceTag = 0;
    static constexpr int kMovesTag = 1;
    static constexpr int kSelectedTag = 2;
    static constexpr int kSelectTag = 3;
    static constexpr int kBoxZOrder = 10;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup with the free bee chosen while it is left, else the 5-diamond bee; autoreleased, null when the
    // layout cannot be read.
    static KivSceneryBeeLayer* layer(SceneryBeeStartEvent* listener, SceneryStageInfo* stage);

    void updateUi();
    int getSelected() const { return m_selected; }

    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    void onStart(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;

private:
    void started();

    std::array<ox::Node*, kOptions> m_options{};
    ox::Node* m_freeGray = nullptr;
    ox::ControlButton* m_startBtn = nullptr;

    int m_selected = 0;
    SceneryStageInfo* m_stage = nullptr;
    SceneryBeeStartEvent* m_listener = nullptr;
};

class KivSceneryBeeLayerLoader final : public KivNodeLoader<KivSceneryBeeLayerLoader, KivSceneryBeeLayer> {};
