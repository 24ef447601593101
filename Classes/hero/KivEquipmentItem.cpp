/*
 * Fills one equipment cell, either from a hero slot through initialize() or from a plain equipment
 * id through initWithEquipId(). The slot and hint kind that initialize() stores drive what
 * follows: setHint() asks EquipmentManager about that slot, and onSelect() passes a touch on to
 * the listener. Until initialize() runs the slot is -1, which keeps the hint hidden and touches
 * unanswered.
 */
#include "hero/KivEquipmentItem.h"

#include "BEquipmentDb.h"
#include "battle/TeamUi.h"
#include "controls/Control.h"
#include "controls/ControlButton.h"
#include "hero/BEquipmentInfo.h"
#include "hero/EquipUi.h"
#include "hero/EquipmentManager.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrameCache.h"

const std::vector<KivEquipmentItem::Member> KivEquipmentItem::kMembers = {
    KIV_MEMBER("icon", m_icon),         KIV_MEMBER("level", m_level),     KIV_MEMBER("btn", m_btn),
    KIV_MEMBER("hint", m_hint),         KIV_MEMBER("icon_bg", m_iconBg), KIV_MEMBER("selected", m_selected),
};

const std::vector<KivSelector> KivEquipmentItem::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
};

const char* KivEquipmentItem::frameOfRank(int rank) {
    // The rank frames are the rarity frames one step down: rank 2 the first, rank 5 the last.
    return rank >= 2 ? KivEquipmentCtrl::frameOfRarity(rank - 1) : nullptr;
}

KivEquipmentItem* KivEquipmentItem::layer() {
    return fromLayout("equipment_item.kivi");
}

void KivEquipmentItem::showIcon(unsigned equipId) {
    kiv::showWhole(m_icon, kiv::itemIcon(kiv::itemRow(equipId)));
}

void KivEquipmentItem::initialize(unsigned slot, const EquipmentRankDbInfo& rank,
                                  KivEquipmentItemDelegate* listener, bool selected, bool hint, int hintKind,
                                  bool showLevel) {
    // Stored before anything is drawn, because setHint() below reads the slot and the hint kind
    // from the members.
    m_listener = listener;
    m_slot = static_cast<int>(slot);
    m_hintKind = hintKind;
    const BEquipmentInfo* equipment = equipui::slotInfo(m_slot);
    const BEquipmentDbInfo row = equipment ? equipment->getEquipmentLevelInfo() : BEquipmentDbInfo();
    kiv::showWhole(m_icon, kiv::itemIcon(row));

    // Hidden first, so a cell refilled from rank 3 to rank 1, which has no frame name, does not
    // keep its old background.
    teamui::show(m_iconBg, false);
    if (const char* frameName = frameOfRank(rank.rank)) {
        if (m_iconBg) {
            ox::SpriteFrameCache* frames = ox::SpriteFrameCache::getInstance();
            // The sheet is loaded on demand, when the frame is not in the cache yet.
            if (!frames->hasSpriteFrame(frameName))
                frames->addSpriteFramesWithFile(KivEquipmentCtrl::kFrameSheet);
            // The laid-out size is read before the frame is swapped and set again afterwards, so
            // the background keeps the layout's size whatever the size of the new frame.
            const ox::Size laidOut = m_iconBg->getContentSize();
            if (ox::SpriteFrame* frame = frames->spriteFrameByName(frameName))
                m_iconBg->setSpriteFrame(frame);
            m_iconBg->setPreferredSize(laidOut);
            m_iconBg->setVisible(true);
        }
    }

    teamui::show(m_selected, selected);
    teamui::show(m_hint, false);
    teamui::show(m_level, false);
    // The mark was hidden above; setHint(true) brings it back if the manager reports something for
    // this slot.
    if (hint)
        setHint(true);
    if (showLevel) {
        teamui::setText(m_level, "lv" + std::to_string(row.level));
        teamui::show(m_level, true);
    }
}

// Leaves the slot and the listener as they are, so a fresh cell filled this way still has slot -1
// and onSelect() ignores its touches.
void KivEquipmentItem::initWithEquipId(unsigned equipId) {
    showIcon(equipId);
    teamui::show(m_iconBg, false);
    teamui::show(m_selected, false);
    teamui::show(m_hint, false);
    teamui::show(m_level, false);
}

void KivEquipmentItem::setSelecetedSprite(bool selected) {
    teamui::show(m_selected, selected);
}

// True is a request to check, not an order to show: the mark appears if the manager confirms the
// stored kind for the stored slot. A kind without a case, such as 3 from the attributes tab,
// leaves it hidden.
void KivEquipmentItem::setHint(bool shown) {
    bool hinted = false;
    const EquipmentManager* equipment = EquipmentManager::getInstance();
    if (shown && equipment && m_slot >= 0) {
        switch (m_hintKind) {
            case kHintAll:
                hinted = equipment->hasReceivableAwards(m_slot);
                break;
            case kHintJewel:
                hinted = equipment->hasEquipAllJewelReceivableAwards(m_slot);
                break;
            case kHintUpgrade:
                hinted = equipment->hasUpgradeReceivableAwards(m_slot);
                break;
            case kHintStrength:
                hinted = equipment->hasStrengthReceivableAwards(m_slot);
                break;
            default:
                break;
        }
    }
    teamui::show(m_hint, hinted);
}

void KivEquipmentItem::onSelect(ox::Ref* /*sender*/, unsigned int controlEvent) {
    if (controlEvent != ox::ControlEvent::TouchUpInside || m_slot < 0 || !m_listener)
        return;
    m_listener->onKivEquipmentItemSelect(this);
}

ox::Node* KivEquipmentItemLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    // Inside another layout the cell is built from its own layout. The root of that layout comes
    // here again without a parent and must get the bare node, or layer() would call itself without
    // end.
    if (parent)
        return KivEquipmentItem::layer();
    return KivNodeLoader::createNode(parent, reader);
}
