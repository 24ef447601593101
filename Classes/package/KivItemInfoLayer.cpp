/*
 * Fills the item popup from the item's row and the bag, and decides which buttons can be seen.
 * layer stores the item id and the listener before it calls initialize, because updateUi makes all
 * its lookups with that id. updateUi can run again to refresh the popup, as it hides the whole
 * button set before it picks. The button handlers hold no rules of their own and pass the press on
 * to the listener.
 */
#include "package/KivItemInfoLayer.h"

#include <cstring>
#include <iterator>
#include <string>

#include "BItemBox.h"
#include "TextDb.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"

namespace {

struct Rarity {
    const char* textKey;
    ox::Color3B colour;
};
// Indexed directly by the row's rarity, which counts from 0: rarity 0 gives "Level1Item" and
// rarity 4 gives "Level5Item".
const Rarity kRarities[] = {
    {"Level1Item", ox::Color3B(143, 154, 154)}, {"Level2Item", ox::Color3B(35, 167, 91)},
    {"Level3Item", ox::Color3B(24, 159, 188)},  {"Level4Item", ox::Color3B(164, 62, 189)},
    {"Level5Item", ox::Color3B(189, 119, 62)},
};

// The text key of an item kind; null for a kind the popup has no name for.
const char* kindTextKey(int kind) {
    switch (kind) {
    case BITEM_TYPE_VALUABLES: return "ItemTypeValuables";
    case BITEM_TYPE_EQUIPMENT: return "ItemTypeEquipment";
    case BITEM_TYPE_TASK: return "ItemTypeTask";
    case BITEM_TYPE_FOOD: return "ItemTypeFood";
    case BITEM_TYPE_EQUIPMENT_PIECE: return "ItemTypeEquipmentPiece";
    case BITEM_TYPE_MONSTER_PIECE: return "ItemTypeMonsterManualPiece";
    case BITEM_TYPE_JEWEL: return "ItemTypeJewel";
    case BITEM_TYPE_PACKAGE: return "ItemTypePackage";
    default: return nullptr;
    }
}

}  // namespace

const std::vector<KivItemInfoLayer::Member> KivItemInfoLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("icon_bg", m_iconBg),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("has", m_has),
    KIV_MEMBER("item_level", m_itemLevel),
    KIV_MEMBER("item_type", m_itemType),
    KIV_MEMBER("description", m_description),
    KIV_MEMBER("description_detailed", m_descriptionDetailed),
    KIV_MEMBER("can_sell", m_canSell),
    KIV_MEMBER("can_not_sell", m_canNotSell),
    KIV_MEMBER("sell_coin", m_sellCoin),
    KIV_MEMBER("ok_btn", m_okBtn),
    KIV_MEMBER("use_btn", m_useBtn),
    KIV_MEMBER("read_btn", m_readBtn),
    KIV_MEMBER("big_use_btn", m_bigUseBtn),
    KIV_MEMBER("big_read_btn", m_bigReadBtn),
    KIV_MEMBER("big_sell_btn", m_bigSellBtn),
    KIV_MEMBER("small_sell_btn", m_smallSellBtn),
};

// "on_ok" and "on_close" share one handler, so the listener cannot tell OK from closing.
const std::vector<KivSelector> KivItemInfoLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onClose),   KIV_SELECTOR("on_close", onClose), KIV_SELECTOR("on_sell", onSell),
    KIV_SELECTOR("on_use", onUse),    KIV_SELECTOR("on_read", onRead),
};

KivItemInfoLayer* KivItemInfoLayer::layer(unsigned itemId, KivItemInfoLayerEvent* listener) {
    KivItemInfoLayer* popup = fromLayout("item_info.kivi");
    if (!popup)
        return nullptr;
    popup->m_itemId = itemId;
    popup->m_listener = listener;
    popup->initialize();
    return popup;
}

void KivItemInfoLayer::initialize() {
    updateUi();
}

void KivItemInfoLayer::updateUi() {
    const BItemDbInfo item = kiv::itemRow(m_itemId);
    const BItemBox* box = BItemBox::getInstance();
    kiv::showWhole(m_icon, kiv::itemIcon(item));
    teamui::setText(m_name, item.name);
    teamui::setText(m_has, std::to_string(box ? box->getItemCount(m_itemId) : 0));
    teamui::setText(m_description, item.desc);
    // A second description of "0" stands for none, so the label is emptied instead of showing the
    // digit.
    teamui::setText(m_descriptionDetailed, std::strcmp(item.desc2, "0") == 0 ? "" : item.desc2);
    kiv::showRarityFrame(m_iconBg, item.rarity, ox::Size(kIconBgSize, kIconBgSize));

    // The range check guards the table index; a rarity outside 0 to 4 leaves both the text and the
    // colour of the label as they were.
    if (m_itemLevel && item.rarity >= 0 && item.rarity < static_cast<int>(std::size(kRarities))) {
        m_itemLevel->setString(TextDb::getText(kRarities[item.rarity].textKey));
        m_itemLevel->setColor(kRarities[item.rarity].colour);
    }
    // For a kind without a name the label keeps the text it had.
    if (const char* kindKey = kindTextKey(BItemBox::getItemTypeById(m_itemId)))
        teamui::setText(m_itemType, TextDb::getText(kindKey));

    // The price alone decides: zero or less means the item cannot be sold. The same flag picks the
    // button set further down.
    const bool sellable = item.sellingPrice > 0;
    teamui::show(m_canSell, sellable);
    teamui::show(m_canNotSell, !sellable);
    if (sellable)
        teamui::setText(m_sellCoin, std::to_string(item.sellingPrice));

    // The choice below only ever shows buttons, so all seven are hidden first; otherwise a refresh
    // could leave an earlier choice visible. The casts give the list a single element type, which
    // the loop needs.
    for (ox::Node* button : {static_cast<ox::Node*>(m_okBtn), static_cast<ox::Node*>(m_useBtn),
                             static_cast<ox::Node*>(m_readBtn), static_cast<ox::Node*>(m_bigUseBtn),
                             static_cast<ox::Node*>(m_bigReadBtn), static_cast<ox::Node*>(m_bigSellBtn),
                             static_cast<ox::Node*>(m_smallSellBtn)})
        teamui::show(button, false);
    // One action beside selling gets its own button next to a small sell button; two, or none, leave the
    // large sell button alone. An item that cannot be sold shows its one action, or OK.
    if (sellable) {
        // The two flags differ exactly when one action is possible. A usable, unreadable item
        // priced 50 gets the use button and the small sell button; if it were readable too, it
        // would get only the large sell button.
        if (item.canUse != item.canRead) {
            teamui::show(item.canUse ? m_useBtn : m_readBtn, true);
            teamui::show(m_smallSellBtn, true);
        } else {
            teamui::show(m_bigSellBtn, true);
        }
    } else if (item.canUse != item.canRead) {
        // At price 0 a readable, unusable item gets the large read button, while an item with both
        // actions or neither falls through to OK.
        teamui::show(item.canUse ? m_bigUseBtn : m_bigReadBtn, true);
    } else {
        teamui::show(m_okBtn, true);
    }
}

// The listener may remove the popup during this call, so nothing here should use the members after
// it.
void KivItemInfoLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onItemInfoLayerClose();
}

// There is no price check here: it rests on updateUi showing a sell button only for an item with a
// price.
void KivItemInfoLayer::onSell(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onItemInfoLayerSell();
}

void KivItemInfoLayer::onUse(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onItemInfoLayerUse();
}

void KivItemInfoLayer::onRead(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onItemInfoLayerRead();
}
