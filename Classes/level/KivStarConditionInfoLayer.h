#pragma once

#include <array>
#include <string>

#include "StoryDb.h"
#include "kiv/KivScreen.h"
#include "level/KivLevelChallengeResultLayerEvent.h"
#include "level/KivMiniLevelInfoBaseLayer.h"
#include "level/KivSectionInfoScene.h"
#include "level/LevelDb.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class LevelInfo;
class LevelStory;

// Told whether all three star conditions of the level are met (false at every refresh).
class KivStarConditionInfoLayerEvent {
public:
    virtual ~KivStarConditionInfoLayerEvent() = default;
    virtual void onStarConditionInfoLayerAllComplete(bool allComplete) = 0;
};

// The star panel of the in-level HUD ("star_condition_info.kivi"): the three star conditions of the story,
// elite or challenge level being played with their counts and stars. Every frame it tests them against the
// level run and latches each one met into the level's model; the first time the clear condition holds in a
// run it opens the level's result popup and reports the clear. One panel serves every level: it refreshes
// whenever the level (or the story step) changes. At most one exists.
class KivStarConditionInfoLayer final : public KivScreen<KivStarConditionInfoLayer, KivMiniLevelInfoBaseLayer>,
                                        public KivLevelChallengeResultLayerEvent,
                                        public KivSectionInfoSceneEvent,
                                        public KivLiveInstance<KivStarConditionInfoLayer> {
public:
    static constexpr int kConditions = LevelDbInfo::kStarConditionCount;
    static constexpr int kResultZOrder = 5;

    static const std::vector<Member> kMembers;

    // Null when the layout cannot be read; the caller adds it.
    static KivStarConditionInfoLayer* layer(KivStarConditionInfoLayerEvent* listener);

    void updateUi() override;
    // Set once the clear condition held (or was latched before): the result is not opened again.
    bool mustBeShow() override { return m_beShow; }
    // Reads the current level's conditions again.
    void updateInfo();
    void setConditionUiVisble(bool visible);
    // The condition is latched in the level's model.
    bool isStarConditionFinished(int index) const;

    void onKivLevelChallengeResultLayerRetry() override;
    void onKivSectionInfoSceneEnterMap(KivSectionInfoScene* scene) override;
    // Refreshes and goes to the home town; no button of the layout is bound to it.
    void onExitLevel(ox::Ref* sender, unsigned int controlEvent);

    unsigned getLevelId() const { return m_levelId; }
    ox::LabelTTF* getConditionLabel(int i) const { return m_conditionLabels.at(static_cast<size_t>(i)); }
    ox::LabelTTF* getCountLabel(int i) const { return m_countLabels.at(static_cast<size_t>(i)); }
    ox::Node* getNormalStar(int i) const { return m_normalStars.at(static_cast<size_t>(i)); }
    ox::Node* getGrayStar(int i) const { return m_grayStars.at(static_cast<size_t>(i)); }
    ox::Node* getConditionWindow() const { return m_conditionWindow; }

private:
    void updateContent(LevelInfo& run);
    void latch(unsigned levelId, int index);
    void notifyClear(LevelInfo& run);

    ox::ControlButton* m_nextLevel = nullptr;
    ox::Node* m_conditionWindow = nullptr;
    std::array<ox::LabelTTF*, kConditions> m_conditionLabels{};
    std::array<ox::LabelTTF*, kConditions> m_countLabels{};
    std::array<ox::Node*, kConditions> m_normalStars{};
    std::array<ox::Node*, kConditions> m_grayStars{};

    KivStarConditionInfoLayerEvent* m_listener = nullptr;
    StoryDbInfo m_story;
    unsigned m_levelId = 0;
    int m_levelType = 0;
    LevelStory* m_model = nullptr;
    std::array<StarCondition, kConditions> m_conditions{};
    std::array<std::string, kConditions> m_texts;
    bool m_beShow = false;
};

class KivStarConditionInfoLayerLoader final
    : public KivNodeLoader<KivStarConditionInfoLayerLoader, KivStarConditionInfoLayer> {};
