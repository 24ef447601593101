#pragma once

#include <string>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Scale9Sprite;
class Sprite;
}  // namespace ox

// A place name on a big map ("big_map_title.kivi"): it fades in while the hero is within six tiles and out
// again when the hero walks away; its arrow hops in place all the while. The map runs its update every frame.
class KivBigMapTitleLayer final : public KivScreen<KivBigMapTitleLayer> {
public:
    static constexpr float kCheckSeconds = 0.1f;
    static constexpr float kNearTiles = 6;
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 0.7f;
    static constexpr float kJumpHeight = 20;
    static constexpr float kJumpSeconds = 0.5f;

    static const std::vector<Member> kMembers;

    // Autoreleased; null when the layout cannot be read.
    static KivBigMapTitleLayer* layer();

    void setTitle(const std::string& text);
    void setArrowVisible(bool visible);
    // Gathers the time; every 0.1 s it compares the hero's distance with six tile widths of the current map.
    void update(float dt) override;

    bool isShown() const { return m_shown; }

private:
    void fade(bool in);

    ox::LabelTTF* m_name = nullptr;
    ox::Scale9Sprite* m_bg = nullptr;
    ox::Sprite* m_arrow = nullptr;
    bool m_shown = false;
    float m_elapsed = 0;
};

class KivBigMapTitleLayerLoader final : public KivNodeLoader<KivBigMapTitleLayerLoader, KivBigMapTitleLayer> {};
