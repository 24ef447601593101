#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The power-change banner of the victory screen ("power_ctrl.kivi"): a panel slides down into view, its label
// counts from the old combat power to the new one, and the panel slides back up out of the banner.
class KivPowerCtrl final : public KivScreen<KivPowerCtrl> {
public:
    static constexpr int kZOrder = 100;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kCountDelay = 0.3f;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kShownSeconds = 0.5f + 2.0f;
    static constexpr float kTopMargin = 24;
    static constexpr const char* kSound = "sound/sys_power_change.mp3";

    static const std::vector<Member> kMembers;

    // The banner alone, autoreleased; null when the layout cannot be read.
    static KivPowerCtrl* layer();

    void changePower(int oldPower, int newPower);

    // Stays above its siblings.
    void onEnter() override;
    // Hidden once it leaves the scene.
    void onExit() override;

    // Where the panel rests while shown and while out of view.
    float shownPanelY() const;
    float hiddenPanelY() const;

    ox::Node* getContainer() const { return m_container; }
    ox::LabelTTF* getPowerLabel() const { return m_power; }

private:
    ox::Node* m_container = nullptr;
    ox::LabelTTF* m_power = nullptr;
};

// At a layout's root the loader makes a bare banner (the layout's children fill it); placed inside another
// screen's layout it reads its own layout, so the containing screen gets the whole widget.
class KivPowerCtrlLoader final : public KivNodeLoader<KivPowerCtrlLoader, KivPowerCtrl> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
