/*
 * Holds one item id and a needed count, set by setUnlockItem(), and lets two buttons decide.
 * onUse() takes the items from the box and tells the hero to collect; onClose() tells the hero to
 * stop. Either then hides the popup.
 */
#include "kiv/KivCollectionUnlockLayer.h"

#include "BItemBox.h"
#include "Hero.h"
#include "kiv/KivEquipmentCtrl.h"

const std::vector<KivCollectionUnlockLayer::Member> KivCollectionUnlockLayer::kMembers = {
    KIV_MEMBER("item", m_item),
};

const std::vector<KivSelector> KivCollectionUnlockLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_use", onUse),
};

KivCollectionUnlockLayer* KivCollectionUnlockLayer::layer() {
    KivCollectionUnlockLayer* popup = fromLayout("collection_unlock.kivi");
    if (popup)
        popup->setVisible(false);
    return popup;
}

void KivCollectionUnlockLayer::setUnlockItem(unsigned itemId, int count) {
    m_itemId = itemId;
    m_count = count;
    if (m_item)
        m_item->initialize(itemId, count, true, false, true);
}

void KivCollectionUnlockLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (Hero* hero = Hero::getInstance())
        hero->stopCollection();
    setVisible(false);
}

void KivCollectionUnlockLayer::onUse(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    BItemBox* box = BItemBox::getInstance();
    // A missing box or too few items leaves the popup open: with 3 needed and 2 owned, nothing is
    // taken and the hero is not told.
    if (!box || box->getItemCount(m_itemId) < m_count)
        return;
    box->deleteItem(m_itemId, m_count);
    if (Hero* hero = Hero::getInstance())
        hero->doCollection();
    setVisible(false);
}
