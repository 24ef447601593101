#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

class KivTipsCtrl;
class SceneryResetMapEvent;
class SceneryStageInfo;

// The grid's reset popup ("scenery_reset_map.kivi"): the time left to the daily re-roll and a paid re-roll
// for 5 diamonds, or the way out of the grid. While shown it looks every 0.5 s whether the day's re-roll
// happened, and then tells the listener and hides.
class KivSceneryResetLayer final : public KivScreen<KivSceneryResetLayer> {
public:
    static constexpr int kPrice = 5;
    static constexpr float kCheckSeconds = 0.5f;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup, shown and ticking; autoreleased, null when the layout cannot be read.
    static KivSceneryResetLayer* layer(SceneryResetMapEvent* listener, SceneryStageInfo* stage);

    // Shows the popup with its texts up to date.
    void show();
    void updateUi();

    void onFresh(ox::Ref* sender, unsigned int controlEvent);
    void onOutScenery(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

private:
    void check(float dt);

    ox::LabelTTF* m_times = nullptr;
    ox::LabelTTF* m_cost = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    SceneryStageInfo* m_stage = nullptr;
    SceneryResetMapEvent* m_listener = nullptr;
};

class KivSceneryResetLayerLoader final : public KivNodeLoader<KivSceneryResetLayerLoader, KivSceneryResetLayer> {};
