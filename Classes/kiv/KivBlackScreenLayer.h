#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class LayerColor;
}  // namespace ox

// The game scene's black screen ("black_screen.kivi"): a full-screen colour layer and a line of text, driven by
// the cutscene fades. One per game scene, hidden until a fade shows it.
class KivBlackScreenLayer final : public KivScreen<KivBlackScreenLayer> {
public:
    static const std::vector<Member> kMembers;

    // Null when the layout cannot be read; the caller adds it.
    static KivBlackScreenLayer* layer();

    // "bg" and "text"; null when the layout lacks them.
    ox::LayerColor* getBgCtrl() const { return m_bg; }
    ox::LabelTTF* getTextCtrl() const { return m_text; }

private:
    ox::LayerColor* m_bg = nullptr;
    ox::LabelTTF* m_text = nullptr;
};

class KivBlackScreenLayerLoader final : public KivNodeLoader<KivBlackScreenLayerLoader, KivBlackScreenLayer> {};
