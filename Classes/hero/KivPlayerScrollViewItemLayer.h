#pragma once

#include "kiv/KivAttrLabels.h"
#include "kiv/KivScreen.h"

// The hero profile's attribute page ("player_attr_item.kivi"): the hero's five base attributes, the ten
// battle values and nine defences of the hero alone, and beside each of those what equipment, jewels and
// skills add ("+ %d", shown only above 0). Its child with tag 0 gives the page's size to the scroll view it
// is put into.
class KivPlayerScrollViewItemLayer final : public KivScreen<KivPlayerScrollViewItemLayer> {
public:
    static constexpr int kContentTag = 0;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page filled with the hero's values of now; autoreleased, null when the layout cannot be read.
    static KivPlayerScrollViewItemLayer* layer();

    // Refills every label from the hero; nothing without a hero.
    void updateUi();

    void onEquip(ox::Ref* sender, unsigned int controlEvent);

    ox::Node* getContent() const { return getChildByTag(kContentTag); }

private:
    kiv::BaseLabels m_baseLabels{};
    kiv::AttrLabels m_valueLabels{};
    kiv::AttrLabels m_bonusLabels{};
};

class KivPlayerScrollViewItemLayerLoader final
    : public KivNodeLoader<KivPlayerScrollViewItemLayerLoader, KivPlayerScrollViewItemLayer> {};
