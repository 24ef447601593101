#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Layer;
}

// The gift-packet page: three tabs, one inline offer per bundle (packages 1, 2 and 3). It is the gift tab of
// the benefits scene ("gift_packet_in_benefit.kivi") and, in its shop variant, the shop's gift tab
// ("gift_packet_in_benefit_shop.kivi"); each variant shows the offers of its own variant.
class KivGiftPacketInBenefitLayer final : public KivScreen<KivGiftPacketInBenefitLayer>,
                                          public KivTabControllerEvent {
public:
    static constexpr int kTabCount = 3;

    static const std::vector<Member> kMembers;

    // The page, autoreleased, on tab 0; null when the layout cannot be read.
    static KivGiftPacketInBenefitLayer* layer(bool shop);

    void initialize(bool shop);
    // Replaces the content with the offer of the tab's bundle; any other tab leaves it empty.
    void selectTab(int tab);
    void onTabSelected(int tab) override { selectTab(tab); }

    bool isShopVariant() const { return m_shop; }
    ox::Layer* getContent() const { return m_content; }
    KivTabController* getTabController() const { return m_tabController; }

private:
    KivTabController* m_tabController = nullptr;
    ox::Layer* m_content = nullptr;
    bool m_shop = false;
};

class KivGiftPacketInBenefitLayerLoader final
    : public KivNodeLoader<KivGiftPacketInBenefitLayerLoader, KivGiftPacketInBenefitLayer> {};
