/*
 * Shows one assister as a selectable list row with two looks, unselected and selected. The factory
 * stores the assister and listener and then draws the row; a change of selection redraws it
 * through the same updateUi. Taps change nothing here: they are passed to the listener, and the
 * row switches its look only when setSelectSpriteVisible is called.
 */
#include "battle/KivAssistantItemLayer.h"

#include "Helper.h"
#include "battle/Assister.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivRowLayout.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivAssistantItemLayer::Member> KivAssistantItemLayer::kMembers = {
    KIV_MEMBER("unselect_bg", m_unselectBg),
    KIV_MEMBER("selected_bg", m_selectedBg),
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("node_unselect", m_nodeUnselect),
    KIV_MEMBER("name_unselect", m_nameUnselect),
    KIV_MEMBER("level_unselect", m_levelUnselect),
    KIV_MEMBER("battletype_unselect", m_battleTypeUnselect),
    KIV_MEMBER("node_power_unselect", m_nodePowerUnselect),
    KIV_MEMBER("power_unselect", m_powerUnselect),
    KIV_MEMBER("qualify_unselect", m_qualifyUnselect),
    KIV_MEMBER("node_free_unselect", m_nodeFreeUnselect),
    KIV_MEMBER("free_unselect", m_freeUnselect),
    KIV_MEMBER("node_selected", m_nodeSelected),
    KIV_MEMBER("name_selected", m_nameSelected),
    KIV_MEMBER("level_selected", m_levelSelected),
    KIV_MEMBER("battletype_selected", m_battleTypeSelected),
    KIV_MEMBER("node_power_selected", m_nodePowerSelected),
    KIV_MEMBER("power_selected", m_powerSelected),
    KIV_MEMBER("qualify_selected", m_qualifySelected),
    KIV_MEMBER("node_free_selected", m_nodeFreeSelected),
    KIV_MEMBER("free_selected", m_freeSelected),
    KIV_MEMBER("lockSprite", m_lockSprite),
    KIV_MEMBER("btnSelect", m_btnSelect),
    KIV_MEMBER("btn_buy", m_btnBuy),
    KIV_MEMBER("hint", m_hint),
};

const std::vector<KivSelector> KivAssistantItemLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
    KIV_SELECTOR("on_buy", onBuy),
};

KivAssistantItemLayer* KivAssistantItemLayer::layer(Assister* assister, AssistantItemSelectedEvent* listener,
                                                    kiv::RowLayout* rows) {
    // With a row layout the row is built by it, otherwise it is read from its own layout file;
    // both ways can give null, which is handed to the caller.
    KivAssistantItemLayer* row =
        rows ? rows->build<KivAssistantItemLayer>() : fromLayout("assistant_item.kivi");
    if (!row)
        return nullptr;
    row->m_assister = assister;
    // The id is stored beside the pointer for onBuy to report; 0 stands for a row without an
    // assister.
    row->m_assisterId = assister ? assister->getRoleInfo().getId() : 0;
    row->m_listener = listener;
    // Must follow the assignments above, since updateUi reads m_assister.
    row->updateUi();
    return row;
}

int KivAssistantItemLayer::getBattleType() const {
    return m_assister ? m_assister->getAssisterBaseDbInfo().battleType : 0;
}

void KivAssistantItemLayer::setSelectSpriteVisible(bool selected) {
    m_selected = selected;
    updateUi();
}

void KivAssistantItemLayer::updateUi() {
    using namespace teamui;
    show(m_unselectBg, !m_selected);
    show(m_nodeUnselect, !m_selected);
    show(m_selectedBg, m_selected);
    show(m_nodeSelected, m_selected);
    // The optional parts are hidden first and shown again only where they apply, so the early
    // returns below can't leave a lock, price button or free count from a previous state. The
    // casts give the braced list a single element type.
    show(m_hint, false);
    for (ox::Node* node : {m_nodeFreeUnselect, m_nodeFreeSelected, m_nodePowerUnselect, m_nodePowerSelected,
                           static_cast<ox::Node*>(m_lockSprite), static_cast<ox::Node*>(m_btnBuy)})
        show(node, false);
    if (!m_assister)
        return;
    // The hint appears only on an unselected row, so selecting the row hides it even while awards
    // are waiting.
    show(m_hint, !m_selected && m_assister->hasAllJewelReceivableAwards());
    const RoleDbInfo& role = m_assister->getRoleInfo().getRoleDbInfo();
    const AssisterBaseDbInfo& row = m_assister->getAssisterBaseDbInfo();
    showImage(m_icon, role.smallIcon);
    const std::string battleType =
        Helper::getAssistantBattleTypeName(static_cast<RoleBattleType>(row.battleType));
    const std::string level = "lv" + std::to_string(m_assister->getLevel());
    const std::string power = numberText(m_assister->getPower());
    const std::string quality = qualityText(m_assister->getRoleInfo().getQuality());
    // Both looks receive the same texts, whichever is showing now.
    for (ox::Node* label : {m_nameUnselect, m_nameSelected})
        setText(label, role.name);
    for (ox::Node* label : {m_levelUnselect, m_levelSelected})
        setText(label, level);
    for (ox::Node* label : {m_battleTypeUnselect, m_battleTypeSelected})
        setText(label, battleType);
    for (ox::Node* label : {m_powerUnselect, m_powerSelected})
        setText(label, power);
    for (ox::Node* label : {m_qualifyUnselect, m_qualifySelected})
        setText(label, quality);
    // A locked assister shows the lock and stops here, without power, buy button or free count,
    // even if it is of the type to buy.
    if (m_assister->isLocked()) {
        show(m_lockSprite, true);
        return;
    }
    show(m_nodePowerUnselect, true);
    show(m_nodePowerSelected, true);
    // With 3 free times left, an unbought assister of this type shows the buy button and 3 in both
    // free labels; with 0 left, only the button is added. Once bought, neither appears.
    if (row.assisterType == kAssisterTypeToBuy && !m_assister->hasBuyed()) {
        show(m_btnBuy, true);
        if (m_assister->getLeftFreeTimes() != 0) {
            const std::string free = numberText(m_assister->getLeftFreeTimes());
            setText(m_freeSelected, free);
            setText(m_freeUnselect, free);
            show(m_nodeFreeUnselect, true);
            show(m_nodeFreeSelected, true);
        }
    }
}

void KivAssistantItemLayer::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // A tap on the row already selected is dropped, so the listener isn't told twice about the
    // same choice.
    if (!m_selected && m_listener)
        m_listener->onAssistantItemSelected(this);
}

void KivAssistantItemLayer::onBuy(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Unlike onSelect, this passes the id instead of the row and works whether or not the row is
    // selected.
    if (m_listener)
        m_listener->onAssistantItemBuy(m_assisterId);
}
