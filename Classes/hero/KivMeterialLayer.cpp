/*
 * Fills a small panel with one material's data from the item box and hands its button presses to a
 * listener. The factory loads the layout, stores the material id and the listener, and then runs
 * the set-up that finds the unnamed child nodes and writes the texts. A later fill reads the item
 * box again, so the owned count is that of the moment. The panel does not remove itself; equip,
 * guide and cancel go to the listener, and without one they do nothing.
 */
#include "hero/KivMeterialLayer.h"

#include "BItemBox.h"
#include "Helper.h"
#include "TextDb.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivMeterialLayer::Member> KivMeterialLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("has", m_has),
    KIV_MEMBER("description_container", m_descriptionContainer),
    KIV_MEMBER("compose_container", m_composeContainer),
    KIV_MEMBER("equip_btn", m_equipBtn),
    KIV_MEMBER("compose_btn", m_composeBtn),
    KIV_MEMBER("ok_btn", m_okBtn),
    KIV_MEMBER("guide_btn", m_guideBtn),
};

const std::vector<KivSelector> KivMeterialLayer::kSelectors = {
    KIV_SELECTOR("on_equip", onEquip),
    KIV_SELECTOR("on_compose", onCompose),
    KIV_SELECTOR("on_guide", onGuide),
    KIV_SELECTOR("on_cancel", onCancel),
};

KivMeterialLayer* KivMeterialLayer::layer(unsigned materialId, KivMeterialLayerEvent* listener) {
    KivMeterialLayer* panel = fromLayout("meterial.kivi");
    if (!panel)
        return nullptr;
    // The id has to be set before initialize(), because the first fill looks the item up by it.
    panel->m_materialId = materialId;
    panel->m_listener = listener;
    panel->initialize();
    return panel;
}

void KivMeterialLayer::initialize() {
    // These nodes are bound to no layout name and are reached by number through their container.
    // The cast gives null when the child is not a label.
    m_description = dynamic_cast<ox::LabelTTF*>(teamui::child(m_descriptionContainer, 0));
    m_composePart0 = teamui::child(m_composeContainer, 0);
    m_composePart1 = teamui::child(m_composeContainer, 1);
    updateUiInfo();
}

void KivMeterialLayer::updateUiInfo() {
    BItemBox* box = BItemBox::getInstance();
    // Without an item box a default-made item stands in and the owned count shows 0.
    const BItemDbInfo item = box ? box->getItemDbInfo(m_materialId) : BItemDbInfo();
    teamui::setText(m_name, item.name);
    teamui::showImage(m_icon, item.icon);
    const std::string has = TextDb::getText("EquipmentHas");
    teamui::setText(m_has, formatTextString(has.c_str(), box ? box->getItemCount(m_materialId) : 0));
    teamui::setText(m_description, item.desc);
    teamui::show(m_equipBtn, false);
    teamui::show(m_composeBtn, false);
    teamui::show(m_okBtn, false);
    teamui::show(m_composeContainer, false);
    teamui::show(m_guideBtn, true);
    teamui::show(m_descriptionContainer, true);
}

void KivMeterialLayer::setVisible(bool visible) {
    // Filled before it is shown, so a count that changed while the panel was hidden does not
    // appear stale.
    if (visible)
        updateUiInfo();
    KivScreen::setVisible(visible);
}

void KivMeterialLayer::onEquip(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onMeterialLayerEquip(m_materialId);
}

void KivMeterialLayer::onCompose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    updateUiInfo();
}

void KivMeterialLayer::onGuide(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onMeterialLayerGuide();
}

void KivMeterialLayer::onCancel(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onMeterialLayerCancel();
}
