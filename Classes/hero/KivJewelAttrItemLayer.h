#pragma once

#include "kiv/KivAttrLabels.h"
#include "kiv/KivScreen.h"

class BEquipmentInfo;
struct RoleBattleAttrInfo;

// The bonus of fitted jewels, one label per attribute ("jewel_attr_item.kivi"). Its child with tag 0 holds
// the labels and gives the panel's height to the scroll view it is put into.
class KivJewelAttrItemLayer final : public KivScreen<KivJewelAttrItemLayer> {
public:
    static constexpr int kContentTag = 0;

    static const std::vector<Member> kMembers;

    // The panel from its layout, autoreleased; null when the layout cannot be read.
    static KivJewelAttrItemLayer* layer();

    void updateUi(const RoleBattleAttrInfo& attrs);
    // The bonus of the equipment's fitted jewels; null writes zeros.
    void setBEquipmentInfo(const BEquipmentInfo* equipment);

    // The height the panel's content takes (its tag-0 child's), 0 without one.
    float getContentHeight() const;

private:
    kiv::AttrLabels m_labels{};
};

class KivJewelAttrItemLayerLoader final
    : public KivNodeLoader<KivJewelAttrItemLayerLoader, KivJewelAttrItemLayer> {};
