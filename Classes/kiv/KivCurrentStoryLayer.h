#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class NodeReader;
}  // namespace ox

// The current-story panel over the map ("current_story.kivi"): the step's sub-title as a hint, and, opened,
// its title and description with the conditions' progress, the way into the step's level, the help and the
// completion rates. When a step is done it shows its award ("show_story_update_layer"). The game scene makes
// one at its load; it stays hidden while the lock "CurrentStoryUi" is closed. It reads its layout with a
// reader of its own and keeps it for its timelines ("show", "hide", "show_story_update_layer").
class KivCurrentStoryLayer final : public KivScreen<KivCurrentStoryLayer>,
                                   public KivLiveInstance<KivCurrentStoryLayer> {
public:
    static constexpr const char* kNewEffectLayout = "current_story_new_effect.kivi";
    static constexpr const char* kLock = "CurrentStoryUi";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The panel from its layout, initialised, autoreleased; null when the layout cannot be read.
    static KivCurrentStoryLayer* layer();
    ~KivCurrentStoryLayer() override;

    // The "new" effect into "new_effect" (shown unless the game has not begun), then the hint text.
    void initialize();
    // "story_hint_text" shows the current step's sub-title.
    void updateStoryHintText();
    // The step-done popup with the award ("%d").
    void showStoryUpdateLayer(int awardType, int awardValue);
    // Closes an open panel.
    void hideFunctionUi();
    bool isOpened() const { return m_opened; }
    // Takes the visibility asked for, but stays hidden while the lock "CurrentStoryUi" is closed.
    void setVisible(bool visible) override;
    void onEnter() override;
    // A touch that begins anywhere on the panel (not on one of its buttons) closes it.
    void onTouchesBegan(const std::vector<ox::Touch*>& touches) override;

    ox::NodeReader* getLayoutReader() const { return m_reader.get(); }
    ox::Node* getNewEffect() const { return m_newEffect; }

    // Opens or closes the panel.
    void onFunction(ox::Ref* sender, unsigned int controlEvent);
    // Closes the panel and pushes the help scene.
    void onHint(ox::Ref* sender, unsigned int controlEvent);
    // Closes the panel and pushes the completion rates.
    void onGameProgress(ox::Ref* sender, unsigned int controlEvent);
    // To the current step's level: a toast when the player is in it already or it is locked.
    void onEnterLevel(ox::Ref* sender, unsigned int controlEvent);

private:
    void runTimeline(const char* name);

    ox::LabelTTF* m_shortStoryText = nullptr;
    ox::LabelTTF* m_longStoryText = nullptr;
    ox::LabelTTF* m_storyHintText = nullptr;
    ox::LabelTTF* m_awardValue = nullptr;
    ox::Node* m_newEffect = nullptr;
    ox::Node* m_contentNormal = nullptr;
    ox::Node* m_contentCompleted = nullptr;

    ox::RefPtr<ox::NodeReader> m_reader;
    bool m_opened = false;
    bool m_entered = false;
};

class KivCurrentStoryLayerLoader final : public KivNodeLoader<KivCurrentStoryLayerLoader, KivCurrentStoryLayer> {};
