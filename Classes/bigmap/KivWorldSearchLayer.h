#pragma once

#include <array>

#include "kiv/KivScreen.h"

// The world selection ("world_search.kivi"), opened by a cutscene: the player picks one of the eight big
// maps to enter. Only the first four can be chosen here; the others show their lock all the same. The
// current map is zoomed while it is open.
class KivWorldSearchLayer final : public KivScreen<KivWorldSearchLayer> {
public:
    static constexpr int kRegionCount = 8;
    // The first region whose button stays disabled whatever its lock.
    static constexpr int kFirstClosedRegion = 4;
    // Children of a region member by tag.
    enum RegionTag { kButtonTag = 0, kOpenTag = 1, kLockedTag = 2 };
    // The story step during which the selection runs tutorial 26.
    static constexpr unsigned kTutorialStoryId = 4020101;
    static constexpr int kTutorialId = 26;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The screen, autoreleased; null when the layout cannot be read.
    static KivWorldSearchLayer* layer();

    void initialize();
    void updateUi();

    void onEnter() override;
    void onExit() override;

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // A region button: pressed, released outside, or chosen.
    void onWorld(ox::Ref* sender, unsigned int controlEvent);

private:
    // The region whose button sent the event, or -1.
    int regionOf(ox::Ref* sender) const;
    void enterRegion(int index);

    std::array<ox::Node*, kRegionCount> m_worlds{};
    std::array<ox::Node*, kRegionCount> m_buttons{};
    std::array<ox::Node*, kRegionCount> m_opens{};
    std::array<ox::Node*, kRegionCount> m_lockeds{};
};

class KivWorldSearchLayerLoader final : public KivNodeLoader<KivWorldSearchLayerLoader, KivWorldSearchLayer> {};
