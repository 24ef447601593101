#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
}

// Told when the player leaves the level from the pause popup, before the map changes.
class KivLevelPauseLayerEvent {
public:
    virtual ~KivLevelPauseLayerEvent() = default;
    virtual void onKivLevelPauseLayerExit() = 0;
};

// The pause popup of a level ("level_pause.kivi"): go on, leave the level (a big-map town goes back to its
// big map, every other level to the home town), and the ghost mode, in which no monster is met.
class KivLevelPauseLayer final : public KivScreen<KivLevelPauseLayer>, public KivLiveInstance<KivLevelPauseLayer> {
public:

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Null when the layout cannot be read; the caller adds it.
    static KivLevelPauseLayer* layer(KivLevelPauseLayerEvent* listener);

    bool onTouchBegan(ox::Touch* touch) override;
    // Pushes the level entry scene on its branch-line tab.
    static void pushBranchLine();

    void onExitLevel(ox::Ref* sender, unsigned int controlEvent);
    void onContinue(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onOpenGhostMode(ox::Ref* sender, unsigned int controlEvent);
    void onCloseGhostMode(ox::Ref* sender, unsigned int controlEvent);

    ox::ControlButton* getOpenGhostModeButton() const { return m_openGhostModeBtn; }
    ox::ControlButton* getCloseGhostModeButton() const { return m_closeGhostModeBtn; }
    ox::Node* getNoEnemy() const { return m_noEnemy; }

private:
    void initialize();
    void showGhostMode(bool ghost);

    ox::ControlButton* m_openGhostModeBtn = nullptr;
    ox::ControlButton* m_closeGhostModeBtn = nullptr;
    ox::Node* m_noEnemy = nullptr;
    KivLevelPauseLayerEvent* m_listener = nullptr;
};

class KivLevelPauseLayerLoader final : public KivNodeLoader<KivLevelPauseLayerLoader, KivLevelPauseLayer> {};
