/*
 * Fills the strengthening page from the slot's current equipment and pays tickets and coins to
 * raise its rank by one. Filling hides the three state nodes, then shows either the current rank
 * beside the next one with the cost, or the top-rank view. The button and a settled coin shortage
 * both lead to doStrength, which reads rank, tickets and coins afresh instead of relying on the
 * labels. After a strengthen the listener is told and the refill is left to it. m_listening
 * carries the state of the bag registration between onEnter, onExit and the destructor.
 */
#include "hero/KivEquipStrengthLayer.h"

#include <map>
#include <string>

#include "BItemBox.h"
#include "UmengWrapper.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "hero/BEquipmentInfo.h"
#include "hero/EquipUi.h"
#include "hero/EquipmentManager.h"
#include "hero/KivEquipmentItem.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

// Ties node names in "equip_strength.kivi" to the fields filled below; a node renamed in the
// layout needs the same change here.
const std::vector<KivEquipStrengthLayer::Member> KivEquipStrengthLayer::kMembers = {
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("node_strengthen", m_nodeStrengthen),
    KIV_MEMBER("node_streng_unmax", m_nodeUnmax),
    KIV_MEMBER("streng_curname", m_curName),
    KIV_MEMBER("streng_cur_icon", m_curIcon),
    KIV_MEMBER("streng_nextname", m_nextName),
    KIV_MEMBER("streng_next_icon", m_nextIcon),
    KIV_MEMBER("node_streng_attack0", m_nodeAttack0),
    KIV_MEMBER("streng_equip_attack0", m_equipAttack0),
    KIV_MEMBER("streng_next_equip_attack_num0", m_nextAttack0),
    KIV_MEMBER("node_streng_attack1", m_nodeAttack1),
    KIV_MEMBER("streng_equip_attack1", m_equipAttack1),
    KIV_MEMBER("streng_next_equip_attack_num1", m_nextAttack1),
    KIV_MEMBER("node_streng_max", m_nodeMax),
    KIV_MEMBER("streng_max_icon", m_maxIcon),
    KIV_MEMBER("streng_max_name", m_maxName),
    KIV_MEMBER("streng_max_lv", m_maxLevel),
    KIV_MEMBER("node_streng_max_attack0", m_nodeMaxAttack0),
    KIV_MEMBER("streng_max_attack0", m_maxAttack0),
    KIV_MEMBER("node_streng_max_attack1", m_nodeMaxAttack1),
    KIV_MEMBER("streng_max_attack1", m_maxAttack1),
    KIV_MEMBER("node_streng_bottom", m_nodeBottom),
    KIV_MEMBER("strength_icon", m_strengthIcon),
    KIV_MEMBER("streng_gaizao_consume", m_ticketCost),
    KIV_MEMBER("streng_consume_money", m_coinCost),
    KIV_MEMBER("streng_btn_upgrade", m_strengthBtn),
    KIV_MEMBER("gaizao_icon", m_ticketIcon),
    KIV_MEMBER("cur_gaizao", m_ticketsOwned),
};

const std::vector<KivSelector> KivEquipStrengthLayer::kSelectors = {
    KIV_SELECTOR("on_strength", onStrength),
};

KivEquipStrengthLayer::KivEquipStrengthLayer() = default;

// Covers a page destroyed while still registered, so that the bag does not keep a pointer to it.
KivEquipStrengthLayer::~KivEquipStrengthLayer() {
    equipui::stopListeningToBag(this, m_listening);
}

KivEquipStrengthLayer* KivEquipStrengthLayer::layer(KivUStrengthLayerEvent* listener) {
    KivEquipStrengthLayer* page = fromLayout("equip_strength.kivi");
    if (!page)
        return nullptr;
    // The first fill uses slot 0. setEquipmentId only stores a number, so another slot shows after
    // the next updateUiInfo or setVisible(true).
    page->initialize();
    page->m_listener = listener;
    return page;
}

void KivEquipStrengthLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // Set once here because the icon depends on kTicketItem alone, not on the slot or rank.
    kiv::showWhole(m_ticketIcon, kiv::itemIcon(kiv::itemRow(kTicketItem)));
    updateUiInfo();
}

void KivEquipStrengthLayer::onEnter() {
    KivScreen::onEnter();
    equipui::listenToBag(this, m_listening);
}

void KivEquipStrengthLayer::onExit() {
    equipui::stopListeningToBag(this, m_listening);
    KivScreen::onExit();
}

void KivEquipStrengthLayer::setVisible(bool visible) {
    // Filled before it is shown, so the page does not appear with the values of an earlier slot or
    // rank.
    if (visible)
        updateUiInfo();
    KivScreen::setVisible(visible);
}

void KivEquipStrengthLayer::updateUiInfo() {
    // Hidden before the lookup: a slot without equipment leaves all three hidden, and the two rank
    // views cannot show together.
    teamui::show(m_nodeBottom, false);
    teamui::show(m_nodeMax, false);
    teamui::show(m_nodeUnmax, false);
    const BEquipmentInfo* equipment = equipui::slotInfo(m_slot);
    if (!equipment)
        return;
    const BEquipmentDbInfo row = equipment->getEquipmentLevelInfo();
    const EquipmentRankDbInfo rank = equipment->getEquipmentRankInfo();

    // Rank 4 still has a next rank to show (4 <= 4); rank 5 falls through to the top-rank view.
    if (rank.rank <= kTopRank - 1) {
        EquipmentRankDbInfo next;
        next.id = rank.id;
        next.rank = rank.rank + 1;
        const EquipmentManager* manager = EquipmentManager::getInstance();
        // Without a row for the next rank, the struct is reset to its defaults and only the rank
        // number is kept, so the next icon still gets the raised rank.
        if (!manager || !manager->getEquipmentRankDbInfo(next)) {
            const int nextRank = next.rank;
            next = EquipmentRankDbInfo();
            next.rank = nextRank;
        }
        teamui::show(m_nodeUnmax, true);
        teamui::show(m_nodeBottom, true);
        equipui::setEquipName(m_curName, row.name, rank.rank);
        equipui::setEquipName(m_nextName, row.name, rank.rank + 1);
        const unsigned slot = static_cast<unsigned>(m_slot);
        if (m_curIcon)
            m_curIcon->initialize(slot, rank, nullptr, false, false, KivEquipmentItem::kHintStrength, false);
        if (m_nextIcon)
            m_nextIcon->initialize(slot, next, nullptr, false, false, KivEquipmentItem::kHintStrength, false);
        equipui::showAttr(m_nodeAttack0, m_equipAttack0, rank.addAttrType1, rank.addAttrParam1, " ");
        // The type comes from the current rank and the number from the next one, so both rows must
        // hold the same attribute in the same position. Type 0 means no attribute, and the label
        // is left alone.
        if (rank.addAttrType1 != 0)
            teamui::setText(m_nextAttack0, std::to_string(next.addAttrParam1));
        equipui::showAttr(m_nodeAttack1, m_equipAttack1, rank.addAttrType2, rank.addAttrParam2, " ");
        if (rank.addAttrType2 != 0)
            teamui::setText(m_nextAttack1, std::to_string(next.addAttrParam2));
        teamui::setText(m_ticketCost, "x" + std::to_string(rank.strengthenTickets));
        teamui::setText(m_coinCost, std::to_string(rank.strengthenCoin));
        if (m_strengthIcon)
            m_strengthIcon->initialize(kTicketItem, rank.strengthenTickets, true, true, false, true, false, false);
        teamui::setText(m_ticketsOwned, std::to_string(equipui::ownedCount(kTicketItem)));
        return;
    }

    teamui::show(m_nodeMax, true);
    equipui::setEquipName(m_maxName, row.name, rank.rank);
    if (m_maxIcon)
        m_maxIcon->initialize(static_cast<unsigned>(m_slot), rank, nullptr, false, false,
                              KivEquipmentItem::kHintStrength, false);
    equipui::showAttr(m_nodeMaxAttack0, m_maxAttack0, rank.addAttrType1, rank.addAttrParam1, " +");
    equipui::showAttr(m_nodeMaxAttack1, m_maxAttack1, rank.addAttrType2, rank.addAttrParam2, " +");
}

void KivEquipStrengthLayer::onStrength(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    doStrength();
}

// Checks tickets before coins and reports only the first shortage. With a cost of 3 tickets and
// 500 coins, a player holding 2 tickets and 100 coins sees just the ticket guide. Holding the
// exact cost is enough.
void KivEquipStrengthLayer::doStrength() {
    BEquipmentInfo* equipment = equipui::slotInfo(m_slot);
    BItemBox* box = BItemBox::getInstance();
    if (!equipment || !box)
        return;
    const EquipmentRankDbInfo rank = equipment->getEquipmentRankInfo();
    const int tickets = box->getItemCount(kTicketItem);
    if (rank.rank <= kTopRank - 1) {
        if (tickets < rank.strengthenTickets) {
            if (KivItemGuideLayer* guide = KivItemGuideLayer::layer(kTicketItem, this, true))
                addChild(guide, KivItemGuideLayer::kPopupZOrder);
        } else if (box->getCoin() < rank.strengthenCoin) {
            if (KivLackCoinLayer* shortage = KivLackCoinLayer::layer(rank.strengthenCoin, this))
                addChild(shortage, kLackCoinZOrder);
            // Leaves without telling the listener, since the attempt may go on: paying the
            // shortage calls doStrength again.
            return;
        } else {
            box->decCoin(rank.strengthenCoin, DEC_COIN_UPGRADE_ROLE);
            if (rank.strengthenTickets > 0)
                box->deleteItem(kTicketItem, rank.strengthenTickets);
            // The equipment id stays the same and only the rank moves, for example from 2 to 3.
            const unsigned equipId = equipment->getEquipmentLevelInfo().id;
            equipment->setEquip(equipId, rank.rank + 1);
            std::map<std::string, std::string> values = {{"equip_item", std::to_string(equipId)}};
            UmengWrapper::event("strength_equipment", &values);
        }
    }
    // Also reached at the top rank and after a ticket shortage, so the listener must not read this
    // call as a success.
    if (m_listener)
        m_listener->onStrengthLayerOk();
}

void KivEquipStrengthLayer::onKivLackCoinLayerUse(KivLackCoinLayer* /*layer*/) {
    // Goes through all the checks again; if coins are still short, the popup opens once more.
    doStrength();
}

void KivEquipStrengthLayer::onItemBoxItemChanged() {
    // The owned count is the one label here that follows the bag; costs follow the rank. A hidden
    // page can skip it because setVisible(true) refills everything.
    if (isVisible())
        teamui::setText(m_ticketsOwned, std::to_string(equipui::ownedCount(kTicketItem)));
}
