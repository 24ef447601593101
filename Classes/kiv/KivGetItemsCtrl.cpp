/*
 * Fills a popup with up to six received items and reports back when it is closed. layer() reads
 * the layout and runs initialize, which caches each slot's child nodes in m_slots; initItems then
 * writes item data through those cached pointers, so it has to come after initialize. A slot or
 * label the layout lacks stays null and is passed over. Closing hands control first to the
 * tutorial and then, once the popup has left its parent, to the listener.
 */
#include "kiv/KivGetItemsCtrl.h"

#include <string>

#include "GameTutorial/TutorailManager.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivGetItemsCtrl::Member> KivGetItemsCtrl::kMembers = {
    KIV_MEMBER("item0", m_item0), KIV_MEMBER("item1", m_item1), KIV_MEMBER("item2", m_item2),
    KIV_MEMBER("item3", m_item3), KIV_MEMBER("item4", m_item4), KIV_MEMBER("item5", m_item5),
    KIV_MEMBER("title", m_title),
};

const std::vector<KivSelector> KivGetItemsCtrl::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivGetItemsCtrl* KivGetItemsCtrl::layer() {
    KivGetItemsCtrl* popup = fromLayout("get_items.kivi");
    if (popup)
        popup->initialize();
    return popup;
}

void KivGetItemsCtrl::initialize() {
    const std::array<ox::Node*, kSlotCount> nodes = {m_item0, m_item1, m_item2, m_item3, m_item4, m_item5};
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& slot = m_slots[i];
        slot.node = nodes[i];
        if (!slot.node)
            continue;
        // A missing child or one of another type gives null here, since dynamic_cast of null is
        // null, and initItems then skips that part alone.
        slot.name = dynamic_cast<ox::LabelTTF*>(slot.node->getChildByTag(kNameTag));
        slot.icon = dynamic_cast<ox::Sprite*>(slot.node->getChildByTag(kIconTag));
        slot.count = dynamic_cast<ox::LabelTTF*>(slot.node->getChildByTag(kCountTag));
    }
}

void KivGetItemsCtrl::initItems(const OneItem (&items)[kSlotCount], GetItemsEvent* listener,
                                const char* title) {
    for (int i = 0; i < kSlotCount; ++i) {
        const Slot& slot = m_slots[i];
        if (!slot.node)
            continue;
        const OneItem& item = items[i];
        // Visibility is set both ways, so a second call can bring back a slot that an earlier one
        // hid.
        slot.node->setVisible(item.id != 0);
        if (item.id == 0)
            continue;
        const BItemDbInfo row = kiv::itemRow(item.id);
        if (slot.icon)
            kiv::showWhole(slot.icon, kiv::itemIcon(row));
        // The whole name: the row's field already holds it cut at a character boundary.
        if (slot.name)
            slot.name->setString(row.name);
        if (slot.count)
            slot.count->setString(std::to_string(item.count));
    }
    if (title && m_title)
        m_title->setString(title);
    m_listener = listener;
}

void KivGetItemsCtrl::onEnter() {
    KivScreen::onEnter();
    // Done on entering, when the parent is known; order 100 replaces whatever order the caller
    // gave when adding the popup.
    if (ox::Node* parent = getParent())
        parent->reorderChild(this, kZOrder);
}

void KivGetItemsCtrl::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (TutorailManager* tutorial = TutorailManager::getInstance())
        tutorial->nextStep();
    // The listener hears of the close while it is certainly alive (it opened the popup and is on screen),
    // never later from the destructor.
    GetItemsEvent* listener = m_listener;
    m_listener = nullptr;
    // Removal may drop the last reference and destroy the popup, so nothing after this line
    // touches a member; the listener is called through the local copy.
    removeFromParent();
    if (listener)
        listener->onTipsClose();
}

ox::Node* KivGetItemsCtrl::getSlot(int index) const {
    return index >= 0 && index < kSlotCount ? m_slots[index].node : nullptr;
}

ox::LabelTTF* KivGetItemsCtrl::getSlotName(int index) const {
    return index >= 0 && index < kSlotCount ? m_slots[index].name : nullptr;
}

ox::LabelTTF* KivGetItemsCtrl::getSlotCount(int index) const {
    return index >= 0 && index < kSlotCount ? m_slots[index].count : nullptr;
}

ox::Sprite* KivGetItemsCtrl::getSlotIcon(int index) const {
    return index >= 0 && index < kSlotCount ? m_slots[index].icon : nullptr;
}
