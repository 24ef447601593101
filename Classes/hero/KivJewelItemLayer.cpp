/*
 * Shows one jewel with the number the bag holds and, on a tap, fits it into one hole of an
 * equipment or an assister. Both factory overloads go through make, which stores target, hole and
 * jewel before updateUi draws them. onEquip changes the target first and the bag last.
 */
#include "hero/KivJewelItemLayer.h"

#include <string>

#include "BItemBox.h"
#include "base/EventLog.h"
#include "battle/Assister.h"
#include "controls/ControlButton.h"
#include "hero/BEquipmentInfo.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivRowLayout.h"
#include "label/LabelTTF.h"

const std::vector<KivJewelItemLayer::Member> KivJewelItemLayer::kMembers = {
    KIV_MEMBER("equip_ctrl", m_equipCtrl),
    KIV_MEMBER("btnEquip", m_btnEquip),
    KIV_MEMBER("name", m_name),
};

const std::vector<KivSelector> KivJewelItemLayer::kSelectors = {
    KIV_SELECTOR("on_equip", onEquip),
};

// Each public overload passes null for the target it does not serve, and onEquip tests the pointer
// before using it.
KivJewelItemLayer* KivJewelItemLayer::make(BEquipmentInfo* equipment, Assister* assister, unsigned hole,
                                           unsigned jewelId, JewelItemChangeEvent* listener,
                                           kiv::RowLayout* rows) {
    // A given RowLayout builds the row in place of fromLayout; either way a null result ends
    // before any field is set.
    KivJewelItemLayer* row = rows ? rows->build<KivJewelItemLayer>() : fromLayout("jewel_item.kivi");
    if (!row)
        return nullptr;
    row->m_equipment = equipment;
    row->m_assister = assister;
    row->m_hole = hole;
    row->m_jewelId = jewelId;
    row->m_listener = listener;
    row->updateUi();
    return row;
}

KivJewelItemLayer* KivJewelItemLayer::layer(BEquipmentInfo* equipment, unsigned hole, unsigned jewelId,
                                            JewelItemChangeEvent* listener, kiv::RowLayout* rows) {
    return make(equipment, nullptr, hole, jewelId, listener, rows);
}

KivJewelItemLayer* KivJewelItemLayer::layer(Assister* assister, unsigned hole, unsigned jewelId,
                                            JewelItemChangeEvent* listener, kiv::RowLayout* rows) {
    return make(nullptr, assister, hole, jewelId, listener, rows);
}

void KivJewelItemLayer::updateUi() {
    const BItemBox* box = BItemBox::getInstance();
    const int owned = box ? box->getItemCount(m_jewelId) : 0;
    if (m_equipCtrl)
        m_equipCtrl->initialize(m_jewelId, owned, false, false, false, true, true, false);
    if (m_name)
        m_name->setString(kiv::itemRow(m_jewelId).name);
}

void KivJewelItemLayer::onEquip(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // A jewel the bag no longer holds is not fitted: the hole would get it for nothing.
    BItemBox* box = BItemBox::getInstance();
    if (!box || box->getItemCount(m_jewelId) < 1)
        return;
    const int hole = static_cast<int>(m_hole);
    bool fitted = false;
    // The hole must be empty, meaning jewel id 0. A second tap on the same row therefore finds the
    // jewel just fitted and takes nothing more from the bag.
    if (m_type == ROLE_JEWEL_TYPE_EQUIPMENT && m_equipment && m_equipment->getJewel(hole).id == 0) {
        m_equipment->setJewel(hole, m_jewelId);
        fitted = true;
    } else if (m_type == ROLE_JEWEL_TYPE_ASSISTER && m_assister && m_assister->getJewel(hole).id == 0) {
        m_assister->setJewel(hole, m_jewelId);
        fitted = true;
    }
    if (!fitted)
        return;
    ox::EventLog::emit("jewel", std::to_string(m_jewelId) + " fitted into hole " + std::to_string(hole));
    // Reached only after a hole took the jewel, so a filled hole or a missing target leaves the
    // bag's count as it was.
    box->deleteItem(m_jewelId, 1);
}
