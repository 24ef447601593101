#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class LayerColor;
class Scale9Sprite;
class Sprite;
}  // namespace ox

// The toast ("tips_ctrl.kivi"): one line of text with an icon over a dimming panel, which fades out by
// itself. Its owner keeps it and reuses it for every message; a new message replaces the one on screen at
// once.
class KivTipsCtrl final : public KivScreen<KivTipsCtrl> {
public:
    static constexpr const char* kDefaultIcon = "ui_main_tips_01.png";
    static constexpr float kBackgroundPadding = 160;
    static constexpr float kIconGap = 40;
    static constexpr float kFadeDelay = 0.8f;
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr int kZOrder = 100;

    static const std::vector<Member> kMembers;

    // The toast from its layout, autoreleased; null when the layout cannot be read.
    static KivTipsCtrl* layer();
    // The toast of the running scene, added to it when it has none; null without a running scene. Screens
    // outside a game scene (which keeps a toast of its own) show their messages here.
    static KivTipsCtrl* runningSceneTips();

    // Shows the text with the icon image (null: the sprite frame "ui_main_tips_01.png") and starts the fade:
    // full opacity for 0.8 s, then down to 0 over 0.8 s. `delay` is accepted and not used.
    void showTips(const char* text, float delay = 0, const char* icon = nullptr);
    // Stops the fade and hides the toast.
    void stopAllTips();

    // Moves itself above its siblings.
    void onEnter() override;

    ox::Scale9Sprite* getBackground() const { return m_tipsBg; }
    ox::LabelTTF* getLabel() const { return m_tips; }
    ox::Sprite* getIcon() const { return m_sprite; }
    ox::LayerColor* getDimmer() const { return m_blackBg; }

private:
    std::array<ox::Node*, 4> parts() const;

    ox::Scale9Sprite* m_tipsBg = nullptr;
    ox::LabelTTF* m_tips = nullptr;
    ox::Sprite* m_sprite = nullptr;
    ox::LayerColor* m_blackBg = nullptr;
};

class KivTipsCtrlLoader final : public KivNodeLoader<KivTipsCtrlLoader, KivTipsCtrl> {};
