#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class SceneryStageInfo;

// The scenery spot's popup on a big map ("scenery_info.kivi"): the stage's six reward items with their found
// counts and the share found, and the way into the grid. Entering needs the internet time and a stage with
// rewards left. While it is up the current map grows to 1.5.
class KivSceneryInfoLayer final : public KivScreen<KivSceneryInfoLayer> {
public:
    static constexpr int kRows = 7;
    // Children of each row by tag.
    static constexpr int kIconTag = 0;
    static constexpr int kNameTag = 1;
    static constexpr int kCountTag = 2;
    static constexpr int kDoneTag = 3;
    static constexpr int kGrowActionTag = 12219841;
    static constexpr int kShrinkActionTag = 12219842;
    static constexpr float kScaleSeconds = 0.25f;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup of the current level's stage (or the level's given); autoreleased, null when the layout cannot
    // be read or the level has no stage.
    static KivSceneryInfoLayer* layer();
    static KivSceneryInfoLayer* layer(int levelId);

    // The sum of the found counts over the sum of the counts, in percent (0 without counts).
    static float getSearchPersent(const SceneryStageInfo& stage);

    void onEnter() override;
    void onExit() override;

    void onEnterBtn(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

private:
    void fill(int levelId);
    static void hideBaseItemAnimation();
    // The world layer's current map, or null.
    static ox::Node* currentMap();

    ox::ControlButton* m_enterBtn = nullptr;
    ox::LabelTTF* m_title = nullptr;
    ox::LabelTTF* m_searchPersent = nullptr;
    std::array<ox::Node*, kRows> m_nodes{};

    SceneryStageInfo* m_stage = nullptr;
};

class KivSceneryInfoLayerLoader final : public KivNodeLoader<KivSceneryInfoLayerLoader, KivSceneryInfoLayer> {};
