#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class Assister;
class BEquipmentInfo;
class KivEquipmentCtrl;

namespace kiv {
class RowLayout;
}

// What a jewel row fits its jewel into.
enum RoleJewelType {
    ROLE_JEWEL_TYPE_EQUIPMENT = 0,  // the hero's equipment
    ROLE_JEWEL_TYPE_SPIRIT = 1,     // a spirit pet: its page binds the row's button to its own handler
    ROLE_JEWEL_TYPE_ASSISTER = 2,
};

// Told when a jewel page's jewels changed. The rows never call it: the inventory change their fitting makes
// refreshes the pages.
class JewelItemChangeEvent {
public:
    virtual ~JewelItemChangeEvent() = default;
    virtual void onAJewelItemChange() = 0;
};

// One jewel the player could fit into an empty hole ("jewel_item.kivi"): the jewel with the owned count, its
// name and the fit button. A row made for an assister still fits as equipment until it is set to the
// assister kind.
class KivJewelItemLayer final : public KivScreen<KivJewelItemLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The row for the equipment's (or the assister's) hole, filled; autoreleased, null when the layout cannot
    // be read. A list passes its row layout, read once; without one the row reads the file.
    static KivJewelItemLayer* layer(BEquipmentInfo* equipment, unsigned hole, unsigned jewelId,
                                    JewelItemChangeEvent* listener, kiv::RowLayout* rows = nullptr);
    static KivJewelItemLayer* layer(Assister* assister, unsigned hole, unsigned jewelId,
                                    JewelItemChangeEvent* listener, kiv::RowLayout* rows = nullptr);

    void setRoleJewelType(RoleJewelType type) { m_type = type; }
    RoleJewelType getRoleJewelType() const { return m_type; }
    unsigned getJewelId() const { return m_jewelId; }
    unsigned getHole() const { return m_hole; }
    ox::ControlButton* getEquipButton() const { return m_btnEquip; }

    // The jewel with the owned count and its name.
    void updateUi();

    // Into the hole when it is still empty, one jewel out of the bag; the kind decides the target.
    void onEquip(ox::Ref* sender, unsigned int controlEvent);

private:
    static KivJewelItemLayer* make(BEquipmentInfo* equipment, Assister* assister, unsigned hole,
                                   unsigned jewelId, JewelItemChangeEvent* listener, kiv::RowLayout* rows);

    KivEquipmentCtrl* m_equipCtrl = nullptr;
    ox::ControlButton* m_btnEquip = nullptr;
    ox::LabelTTF* m_name = nullptr;

    unsigned m_jewelId = 0;
    unsigned m_hole = 0;
    BEquipmentInfo* m_equipment = nullptr;  // not owned
    Assister* m_assister = nullptr;         // not owned
    RoleJewelType m_type = ROLE_JEWEL_TYPE_EQUIPMENT;
    JewelItemChangeEvent* m_listener = nullptr;
};

class KivJewelItemLayerLoader final : public KivNodeLoader<KivJewelItemLayerLoader, KivJewelItemLayer> {};
