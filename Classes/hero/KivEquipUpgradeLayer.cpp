/*
 * Shows the slot's equipment beside the one it upgrades to, and replaces the first by the second
 * for coins and up to two materials. Filling picks the top-level view or the two-column view, and
 * swaps the button for a notice when the hero's level is too low. doUpgrade reads everything
 * again, stops at the first unmet requirement, or else pays, opens a result popup and sets the
 * next equipment at rank 1. Tickets given back are kept in m_givebackTickets until onTipsClose
 * announces them in a second popup. Bag changes refill only the material cells.
 */
#include "hero/KivEquipUpgradeLayer.h"

#include <map>
#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "UmengWrapper.h"
#include "GameTutorial/TutorailManager.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "hero/BEquipmentInfo.h"
#include "hero/EquipUi.h"
#include "hero/EquipmentManager.h"
#include "hero/KivEquipmentItem.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"

namespace {

// Read afresh wherever a tutorial is started or advanced, so a page that outlives the tutorial
// story stops triggering it.
bool onTutorialStep() {
    return StoryManager::currentStoryId() == KivEquipUpgradeLayer::kTutorialStoryId;
}

void beginTutorial(ox::Node* host, int id) {
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->beginTutorail(host, id);
}

// The row of an equipment id from the equipment cache; the id alone (level 0) when there is none.
BEquipmentDbInfo equipmentRow(int equipId) {
    BEquipmentDbInfo row;
    // The id is the lookup key and must be set before the call, which fills the same struct in
    // place.
    row.id = static_cast<unsigned>(equipId);
    if (const EquipmentManager* manager = EquipmentManager::getInstance())
        manager->getEquipmentUpgradeDbInfo(row);
    return row;
}

void setEnabled(ox::ControlButton* button, bool enabled) {
    if (button)
        button->setEnabled(enabled);
}

}  // namespace

// The attack nodes of the two-column view are bound without the labels inside them; initialize
// fetches those.
const std::vector<KivEquipUpgradeLayer::Member> KivEquipUpgradeLayer::kMembers = {
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("meterial_0", m_material0),
    KIV_MEMBER("meterial_1", m_material1),
    KIV_MEMBER("node_upgrade", m_nodeUpgrade),
    KIV_MEMBER("node_upgrade_unmax", m_nodeUnmax),
    KIV_MEMBER("upgrade_unmax_cur_icon", m_curIcon),
    KIV_MEMBER("upgrade_equip_name", m_curName),
    KIV_MEMBER("upgrade_equip_lv", m_curLevel),
    KIV_MEMBER("upgrade_equip_attack0", m_curAttack0),
    KIV_MEMBER("upgrade_equip_attack1", m_curAttack1),
    KIV_MEMBER("upgrade_unmax_next_icon", m_nextIcon),
    KIV_MEMBER("upgrade_next_equip_name", m_nextName),
    KIV_MEMBER("upgrade_next_equip_lv", m_nextLevel),
    KIV_MEMBER("upgrade_next_equip_attack0", m_nextAttack0),
    KIV_MEMBER("upgrade_next_equip_attack1", m_nextAttack1),
    KIV_MEMBER("node_upgrade_max", m_nodeMax),
    KIV_MEMBER("upgrade_max_icon0", m_maxIcon),
    KIV_MEMBER("upgrade_max_equip_name", m_maxName),
    KIV_MEMBER("upgrade_max_equip_lv", m_maxLevel),
    KIV_MEMBER("node_upgrade_max_attack0", m_nodeMaxAttack0),
    KIV_MEMBER("upgrade_max_equip_attack0", m_maxAttack0),
    KIV_MEMBER("node_upgrade_max_attack1", m_nodeMaxAttack1),
    KIV_MEMBER("upgrade_max_equip_attack1", m_maxAttack1),
    KIV_MEMBER("node_upgrade_bottom", m_nodeBottom),
    KIV_MEMBER("upgrade_ttf_consume", m_coinCost),
    KIV_MEMBER("upgrade_btn_upgrade", m_upgradeBtn),
    KIV_MEMBER("un_upgrade_node", m_unUpgradeNode),
    KIV_MEMBER("not_enough_level", m_notEnoughLevel),
};

const std::vector<KivSelector> KivEquipUpgradeLayer::kSelectors = {
    KIV_SELECTOR("on_upgrade", onUpgrade),
};

KivEquipUpgradeLayer::KivEquipUpgradeLayer() = default;

// Ends a registration that onExit has not ended, so the bag is not left with a pointer to a
// destroyed page.
KivEquipUpgradeLayer::~KivEquipUpgradeLayer() {
    equipui::stopListeningToBag(this, m_listening);
}

KivEquipUpgradeLayer* KivEquipUpgradeLayer::layer(KivUpgradeLayerEvent* listener) {
    KivEquipUpgradeLayer* page = fromLayout("equip_upgrade.kivi");
    if (!page)
        return nullptr;
    page->m_listener = listener;
    // Unlike the strengthening page, this does not fill anything: the contents come with the first
    // setVisible(true) or updateUiInfo.
    page->initialize();
    return page;
}

void KivEquipUpgradeLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // Each label is taken as child 0 of its node, so the layout's structure matters here. The cast
    // gives null when that child is not a LabelTTF.
    m_curAttackText0 = dynamic_cast<ox::LabelTTF*>(teamui::child(m_curAttack0, 0));
    m_curAttackText1 = dynamic_cast<ox::LabelTTF*>(teamui::child(m_curAttack1, 0));
    m_nextAttackText0 = dynamic_cast<ox::LabelTTF*>(teamui::child(m_nextAttack0, 0));
    m_nextAttackText1 = dynamic_cast<ox::LabelTTF*>(teamui::child(m_nextAttack1, 0));
    if (onTutorialStep())
        beginTutorial(this, kTutorial);
}

void KivEquipUpgradeLayer::onEnter() {
    KivScreen::onEnter();
    equipui::listenToBag(this, m_listening);
}

void KivEquipUpgradeLayer::onExit() {
    equipui::stopListeningToBag(this, m_listening);
    KivScreen::onExit();
}

void KivEquipUpgradeLayer::setVisible(bool visible) {
    KivScreen::setVisible(visible);
    if (visible)
        updateUiInfo();
}

// Kept apart from updateUiInfo so that a bag change can renew the material cells without
// rebuilding the rest of the page.
void KivEquipUpgradeLayer::fillMaterials() {
    const BEquipmentInfo* equipment = equipui::slotInfo(m_slot);
    if (!equipment)
        return;
    const BEquipmentDbInfo& row = equipment->getEquipmentLevelInfo();
    if (m_material0) {
        m_material0->initialize(static_cast<unsigned>(row.upgradeMaterial1), row.upgradeMaterialCount1, true,
                                false, true, true, true, false);
        // Sends a tap on the cell to onKivEquipmentCtrlSelect, which tells the two cells apart by
        // their pointers.
        m_material0->setDelegate(this);
    }
    if (m_material1) {
        m_material1->initialize(static_cast<unsigned>(row.upgradeMaterial2), row.upgradeMaterialCount2, true,
                                false, true, true, true, false);
        m_material1->setDelegate(this);
    }
}

void KivEquipUpgradeLayer::updateUiInfo() {
    // Undoes the disabling done by doUpgrade, and shows the button again in case an earlier fill
    // hid it for a low hero level.
    setEnabled(m_upgradeBtn, true);
    teamui::show(m_upgradeBtn, true);
    teamui::show(m_nodeMax, false);
    teamui::show(m_nodeUnmax, false);
    teamui::show(m_nodeBottom, false);
    teamui::show(m_unUpgradeNode, false);
    const BEquipmentInfo* equipment = equipui::slotInfo(m_slot);
    if (!equipment)
        return;
    const BEquipmentDbInfo row = equipment->getEquipmentLevelInfo();
    const EquipmentRankDbInfo rank = equipment->getEquipmentRankInfo();
    const unsigned slot = static_cast<unsigned>(m_slot);

    // The top level has nothing to upgrade to, so it returns before any material, cost or next
    // equipment is read. One level below it still gets the two-column view.
    if (row.level > kTopLevel - 1) {
        teamui::show(m_nodeMax, true);
        equipui::setEquipName(m_maxName, row.name, rank.rank);
        if (m_maxIcon)
            m_maxIcon->initialize(slot, rank, nullptr, false, false, KivEquipmentItem::kHintUpgrade, false);
        equipui::showAttr(m_nodeMaxAttack0, m_maxAttack0, rank.addAttrType1, rank.addAttrParam1, ": +");
        equipui::showAttr(m_nodeMaxAttack1, m_maxAttack1, rank.addAttrType2, rank.addAttrParam2, ": +");
        teamui::setText(m_maxLevel, equipui::levelName(row.level));
        return;
    }

    fillMaterials();
    teamui::show(m_nodeUnmax, true);
    teamui::show(m_nodeBottom, true);
    teamui::setText(m_curLevel, equipui::levelName(row.level));
    equipui::setEquipName(m_curName, row.name, rank.rank);
    if (m_curIcon)
        m_curIcon->initialize(slot, rank, nullptr, false, false, KivEquipmentItem::kHintUpgrade, false);
    equipui::showAttr(m_curAttack0, m_curAttackText0, rank.addAttrType1, rank.addAttrParam1, ": +");
    equipui::showAttr(m_curAttack1, m_curAttackText1, rank.addAttrType2, rank.addAttrParam2, ": +");
    teamui::setText(m_coinCost, std::to_string(row.upgradeCoin));

    const BEquipmentDbInfo next = equipmentRow(row.upgradeToId);
    EquipmentRankDbInfo nextRank;
    nextRank.id = row.upgradeToId;
    // The preview uses rank 1 because doUpgrade sets the new equipment at that rank. A piece at
    // rank 4 is therefore compared with its successor at rank 1, not at rank 4.
    nextRank.rank = 1;
    if (const EquipmentManager* manager = EquipmentManager::getInstance())
        manager->getEquipmentRankDbInfo(nextRank);
    // Built from the id, as the slot still holds the current equipment.
    if (m_nextIcon)
        m_nextIcon->initWithEquipId(static_cast<unsigned>(row.upgradeToId));
    teamui::setText(m_nextLevel, equipui::levelName(next.level));
    teamui::setText(m_nextName, next.name);
    equipui::showAttr(m_nextAttack0, m_nextAttackText0, nextRank.addAttrType1, nextRank.addAttrParam1, ": +");
    equipui::showAttr(m_nextAttack1, m_nextAttackText1, nextRank.addAttrType2, nextRank.addAttrParam2, ": +");

    // Reaching the required level is enough: with a requirement of 20, a hero at 20 keeps the
    // button and one at 19 sees the notice instead.
    if (equipui::heroLevel() < row.upgradeHerolevel) {
        teamui::show(m_upgradeBtn, false);
        teamui::show(m_unUpgradeNode, true);
    }
}

void KivEquipUpgradeLayer::onUpgrade(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    doUpgrade();
}

void KivEquipUpgradeLayer::doUpgrade() {
    // Disabled first so that a second tap cannot start another upgrade during this one. The paths
    // that stop at a shortage or a missing object enable it again; after a success it stays
    // disabled until updateUiInfo runs.
    setEnabled(m_upgradeBtn, false);
    BEquipmentInfo* equipment = equipui::slotInfo(m_slot);
    BItemBox* box = BItemBox::getInstance();
    if (!equipment || !box) {
        setEnabled(m_upgradeBtn, true);
        return;
    }
    // A copy, because setEquip below replaces the equipment while the old row's values are still
    // needed, such as the id sent with the usage event.
    const BEquipmentDbInfo row = equipment->getEquipmentLevelInfo();
    const int owned1 = equipui::ownedCount(static_cast<unsigned>(row.upgradeMaterial1));
    const int owned2 = equipui::ownedCount(static_cast<unsigned>(row.upgradeMaterial2));
    if (row.level >= kTopLevel) {
        // Nothing to do; the listener's refresh enables the button again.
    } else if (owned1 < row.upgradeMaterialCount1 || owned2 < row.upgradeMaterialCount2) {
        setEnabled(m_upgradeBtn, true);
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(TextDb::getText("NoEnoughMeterial").c_str());
    } else if (equipui::heroLevel() < row.upgradeHerolevel) {
        setEnabled(m_upgradeBtn, true);
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(
                formatTextString(TextDb::getText("TipsNeedRoleLevel").c_str(), row.upgradeHerolevel).c_str());
    } else if (box->getCoin() < row.upgradeCoin) {
        setEnabled(m_upgradeBtn, true);
        if (KivLackCoinLayer* shortage = KivLackCoinLayer::layer(row.upgradeCoin, this))
            addChild(shortage, kLackCoinZOrder);
        // Skips the listener because the attempt can resume through onKivLackCoinLayerUse; the
        // shortages above do reach it.
        return;
    } else {
        // Must be read before setEquip, which drops the rank to 1. It is a member because
        // onTipsClose needs it later, and storing a 0 as well keeps an earlier refund from being
        // announced again.
        m_givebackTickets = equipment->getEquipmentRankInfo().upgradeGivebackTickets;
        if (m_givebackTickets != 0)
            box->addItem(kTicketItem, m_givebackTickets, true);
        box->decCoin(row.upgradeCoin, DEC_COIN_UPGRADE_ROLE);
        // An id of 0 means the recipe does not use this material, so there is nothing to take from
        // the bag.
        if (row.upgradeMaterial1 != 0 && row.upgradeMaterialCount1 > 0)
            box->deleteItem(static_cast<unsigned>(row.upgradeMaterial1), row.upgradeMaterialCount1);
        if (row.upgradeMaterial2 != 0 && row.upgradeMaterialCount2 > 0)
            box->deleteItem(static_cast<unsigned>(row.upgradeMaterial2), row.upgradeMaterialCount2);
        KivGetItemsCtrl* popup = KivGetItemsCtrl::layer();
        // The popup only reports the result; without one the upgrade still goes through.
        if (popup) {
            OneItem items[KivGetItemsCtrl::kSlotCount];
            items[0].id = static_cast<unsigned>(row.upgradeToId);
            items[0].count = 1;
            // The title counts up from the old level, so level 3 announces level 4. This relies on
            // upgradeToId being exactly one level higher.
            const std::string title = formatTextString(TextDb::getText("upgrade_success").c_str(),
                                                       equipui::levelName(row.level + 1).c_str());
            // Passing the page as listener is what leads to onTipsClose, and from there to the
            // ticket popup.
            popup->initItems(items, this, title.c_str());
            addChild(popup, KivGetItemsCtrl::kZOrder);
        }
        equipment->setEquip(static_cast<unsigned>(row.upgradeToId), 1);
        if (onTutorialStep()) {
            // The step is advanced before the popup's own tutorial begins, and that one starts
            // only if there is a popup to host it.
            if (TutorailManager* tutorials = TutorailManager::getInstance())
                tutorials->nextStep();
            if (popup)
                beginTutorial(popup, kPopupTutorial);
        }
        std::map<std::string, std::string> values = {{"equip_item", std::to_string(row.id)}};
        UmengWrapper::event("upgrade_equipment", &values);
    }
    // Runs after a success, but also at the top level and when materials or hero level fall short,
    // so it is a signal to refresh, not proof of an upgrade.
    if (m_listener)
        m_listener->onUpgradeLayerOk();
}

// Opens the source guide for the tapped material. The id stays 0 for an unknown cell or an unused
// material, and then no guide opens; the result is true in each case.
bool KivEquipUpgradeLayer::onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) {
    const BEquipmentInfo* equipment = equipui::slotInfo(m_slot);
    if (!equipment || !cell)
        return true;
    const BEquipmentDbInfo& row = equipment->getEquipmentLevelInfo();
    unsigned itemId = 0;
    if (cell == m_material0)
        itemId = static_cast<unsigned>(row.upgradeMaterial1);
    else if (cell == m_material1)
        itemId = static_cast<unsigned>(row.upgradeMaterial2);
    if (itemId != 0)
        if (KivItemGuideLayer* guide = KivItemGuideLayer::layer(itemId, this, true))
            addChild(guide, KivItemGuideLayer::kPopupZOrder);
    return true;
}

void KivEquipUpgradeLayer::onKivLackCoinLayerUse(KivLackCoinLayer* /*layer*/) {
    // Repeats the whole check, as materials or coins may differ from when the popup opened.
    doUpgrade();
}

void KivEquipUpgradeLayer::onTipsClose() {
    // The tickets are already in the bag since doUpgrade; this popup only announces them. It gets
    // no listener, so closing it does not lead back here.
    if (m_givebackTickets != 0) {
        if (KivGetItemsCtrl* popup = KivGetItemsCtrl::layer()) {
            OneItem items[KivGetItemsCtrl::kSlotCount];
            items[0].id = kTicketItem;
            items[0].count = m_givebackTickets;
            const std::string title =
                formatTextString(TextDb::getText("upgrade_back_tickets").c_str(), m_givebackTickets);
            popup->initItems(items, nullptr, title.c_str());
            addChild(popup, KivGetItemsCtrl::kZOrder);
        }
    }
    // Begins whether or not tickets were given back.
    if (onTutorialStep())
        beginTutorial(this, kTicketsTutorial);
}

void KivEquipUpgradeLayer::onItemBoxItemChanged() {
    const BEquipmentInfo* equipment = equipui::slotInfo(m_slot);
    // An upgradeToId of 0 means there is no next equipment and so no materials to show. A hidden
    // page is skipped because setVisible(true) fills it again.
    if (isVisible() && equipment && equipment->getEquipmentLevelInfo().upgradeToId != 0)
        fillMaterials();
}
