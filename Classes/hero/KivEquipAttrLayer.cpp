/*
 * Fills a page with one equipment slot's name, grade, icon, rank attributes and descriptions. The
 * slot number is the only selection it keeps; the equipment is looked up again through
 * equipui::slotInfo at each refresh, so no pointer to it is held. Choosing another slot does not
 * redraw by itself: a call to updateUiInfo or setVisible(true) must follow.
 */
#include "hero/KivEquipAttrLayer.h"

#include "battle/TeamUi.h"
#include "hero/BEquipmentInfo.h"
#include "hero/EquipUi.h"
#include "hero/KivEquipmentItem.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"

const std::vector<KivEquipAttrLayer::Member> KivEquipAttrLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("level", m_level),
    KIV_MEMBER("attack_node0", m_attackNode0),
    KIV_MEMBER("effect0", m_effect0),
    KIV_MEMBER("attack_node1", m_attackNode1),
    KIV_MEMBER("effect1", m_effect1),
    KIV_MEMBER("des0", m_des0),
    KIV_MEMBER("des1", m_des1),
};

KivEquipAttrLayer* KivEquipAttrLayer::layer(KivEquipAttrLayerEvent* listener) {
    KivEquipAttrLayer* page = fromLayout("equip_attr.kivi");
    if (!page)
        return nullptr;
    page->initialize();
    page->m_listener = listener;
    return page;
}

void KivEquipAttrLayer::setVisible(bool visible) {
    // Filled before it is shown, so the page does not appear with the previous slot's data.
    if (visible)
        updateUiInfo();
    KivScreen::setVisible(visible);
}

void KivEquipAttrLayer::updateUiInfo() {
    const BEquipmentInfo* equipment = equipui::slotInfo(m_slot);
    // A slot without equipment leaves the earlier texts and icon in place.
    if (!equipment)
        return;
    const BEquipmentDbInfo& row = equipment->getEquipmentLevelInfo();
    const EquipmentRankDbInfo& rank = equipment->getEquipmentRankInfo();
    equipui::setEquipName(m_name, row.name, rank.rank);
    teamui::setText(m_level, equipui::levelName(row.level));
    if (m_icon)
        m_icon->initialize(static_cast<unsigned>(m_slot), rank, nullptr, false, false, KivEquipmentItem::kHintAll,
                           true);
    equipui::showAttr(m_attackNode0, m_effect0, rank.addAttrType1, rank.addAttrParam1, ": +");
    equipui::showAttr(m_attackNode1, m_effect1, rank.addAttrType2, rank.addAttrParam2, ": +");
    teamui::setText(m_des0, row.desc);
    teamui::setText(m_des1, row.desc2);
}
