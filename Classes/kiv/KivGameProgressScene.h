#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Scene;
}  // namespace ox

// The completion rates, opened from the current-story panel ("game_progress.kivi"): pets activated of all
// pet cards, the main story's levels, the branch (challenge) levels and the story review's comics, each as a
// bar, a finished bar and a percentage.
class KivGameProgressScene final : public KivScreen<KivGameProgressScene> {
public:
    static constexpr const char* kBackSound = "sound/sys_close.mp3";
    // The four rates in the layout's order.
    enum Rate { RateMonsters = 0, RateMainStory, RateBranch, RateCartoon, RateCount };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen; null when the layout cannot be read.
    static ox::Scene* scene();
    // The screen with its rates filled, autoreleased; null when the layout cannot be read.
    static KivGameProgressScene* layer();

    // Each rate: its label "%d%%" of int(rate x 100), its bar's horizontal scale, its finished bar shown at 1
    // or more (never for the comics). A rate whose total is 0 counts as 0.
    void updateUi();
    // The rate as shown, 0 to 1 (the pets' may pass 1: their bar stops at 1).
    float getRate(Rate rate) const { return m_rates[static_cast<size_t>(rate)]; }

    // Back to the map.
    void onBack(ox::Ref* sender, unsigned int controlEvent);
    void onMonsterHandbook(ox::Ref* sender, unsigned int controlEvent);
    void onJuqing(ox::Ref* sender, unsigned int controlEvent);

private:
    std::array<ox::Node*, RateCount> m_bars{};
    std::array<ox::Node*, RateCount> m_finishedBars{};
    std::array<ox::LabelTTF*, RateCount> m_labels{};
    std::array<float, RateCount> m_rates{};
};

class KivGameProgressSceneLoader final : public KivNodeLoader<KivGameProgressSceneLoader, KivGameProgressScene> {};
