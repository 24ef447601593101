#pragma once

#include <array>
#include <vector>

#include "FameDb.h"
#include "base/Types.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The hero's eleven fame tiers ("fame.kivi") with the fame each needs: tiers reached in black without their
// threshold, the highest of them in the current colour, the tiers above in the not-reached colour with their
// threshold. Filled once, when made; the hero profile shows it while its title button is held.
class KivFameLayer final : public KivScreen<KivFameLayer> {
public:
    static constexpr int kTierCount = 11;
    static constexpr ox::Color3B kReachedColor{0, 0, 0};
    static constexpr ox::Color3B kNotReachedColor{118, 168, 178};
    static constexpr ox::Color3B kCurrentColor{246, 110, 146};

    static const std::vector<Member> kMembers;

    // The popup filled with the tiers and the hero's fame of now; autoreleased, null when the layout cannot
    // be read.
    static KivFameLayer* layer();

    void initialize();
    void updateUi();

    ox::LabelTTF* getName(int tier) const { return tier >= 0 && tier < kTierCount ? m_names[tier] : nullptr; }
    ox::LabelTTF* getFame(int tier) const { return tier >= 0 && tier < kTierCount ? m_fames[tier] : nullptr; }

private:
    std::array<ox::LabelTTF*, kTierCount> m_names{};
    std::array<ox::LabelTTF*, kTierCount> m_fames{};
    std::vector<FameDbInfo> m_tiers;
};

class KivFameLayerLoader final : public KivNodeLoader<KivFameLayerLoader, KivFameLayer> {};
