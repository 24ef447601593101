#pragma once

#include "direct/PrizeMissionDb.h"
#include "kiv/KivScreen.h"

class KivPrizeAnimationLayer;

// The medal popup ("prize_action.kivi") a prize mission shows when it is received: its medal card, removed
// after 5 seconds, which lets the next received mission show its own.
class KivPrizeActionLayer final : public KivScreen<KivPrizeActionLayer> {
public:
    static constexpr float kShowSeconds = 5;

    static const std::vector<KivSelector> kSelectors;

    // The popup from its layout with its card, autoreleased; null when the layout cannot be read.
    static KivPrizeActionLayer* layer();
    bool initialize();

    void setPrizeMission(const PrizeMissionDbInfo& row);
    // Waits 5 s, then removeLayerSelf().
    void playAction();
    // Ends the popup: the manager may show the next one, and the popup leaves its parent.
    void removeLayerSelf();
    // A popup whose scene goes away before its time ends the same way, so later missions are still received.
    void onExit() override;

    void onClose(ox::Ref* sender, unsigned int controlEvent);

    KivPrizeAnimationLayer* getAnimationLayer() const { return m_animation; }

private:
    void endEffect();

    KivPrizeAnimationLayer* m_animation = nullptr;
    bool m_ended = false;
};

class KivPrizeActionLayerLoader final : public KivNodeLoader<KivPrizeActionLayerLoader, KivPrizeActionLayer> {
};
