#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

class KivEquipmentItem;
class KivStrokeLabelTTF;

class KivEquipAttrLayerEvent {
public:
    virtual ~KivEquipAttrLayerEvent() = default;
    virtual void onEquipAttrLayerOk() = 0;
};

// The attributes page of the equipment scene ("equip_attr.kivi"): the slot's equipment with its name in the
// colours of its rank, its grade, the one or two attributes its rank adds and its two descriptions.
class KivEquipAttrLayer final : public KivScreen<KivEquipAttrLayer> {
public:
    static const std::vector<Member> kMembers;

    // The page for slot 0, filled; autoreleased, null when the layout cannot be read. The listener is not
    // owned and may be null.
    static KivEquipAttrLayer* layer(KivEquipAttrLayerEvent* listener);

    void initialize() { updateUiInfo(); }
    void updateUiInfo();
    void setEquipmentId(unsigned slot) { m_slot = static_cast<int>(slot); }
    int getEquipmentId() const { return m_slot; }
    // Showing the page fills it again.
    void setVisible(bool visible) override;

private:
    KivEquipmentItem* m_icon = nullptr;
    KivStrokeLabelTTF* m_name = nullptr;
    ox::LabelTTF* m_level = nullptr;
    ox::Node* m_attackNode0 = nullptr;
    ox::LabelTTF* m_effect0 = nullptr;
    ox::Node* m_attackNode1 = nullptr;
    ox::LabelTTF* m_effect1 = nullptr;
    ox::LabelTTF* m_des0 = nullptr;
    ox::LabelTTF* m_des1 = nullptr;

    int m_slot = 0;
    KivEquipAttrLayerEvent* m_listener = nullptr;
};

class KivEquipAttrLayerLoader final : public KivNodeLoader<KivEquipAttrLayerLoader, KivEquipAttrLayer> {};
