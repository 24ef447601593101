#pragma once

#include "kiv/KivScreen.h"

class KivEquipmentCtrl;

// The popup that asks for the unlock item of a collectable before it is collected ("collection_unlock.kivi"):
// the item in the cell "item" with the owned and needed counts. Using it spends the items and starts the
// collecting bar; closing it drops the hero's target. The game scene keeps one, hidden, for its life; the hero
// opens it on arrival.
class KivCollectionUnlockLayer final : public KivScreen<KivCollectionUnlockLayer>,
                                       public KivLiveInstance<KivCollectionUnlockLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The hidden popup from its layout, autoreleased; null when the layout cannot be read.
    static KivCollectionUnlockLayer* layer();

    // Shows the item with "(owned/needed)".
    void setUnlockItem(unsigned itemId, int count);
    unsigned getUnlockItemId() const { return m_itemId; }
    int getUnlockItemCount() const { return m_count; }
    KivEquipmentCtrl* getItemCell() const { return m_item; }

    // The hero's collectable target is dropped (white again) and the popup hides.
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // With too few of the item nothing happens; otherwise they are spent, collecting starts and the popup
    // hides.
    void onUse(ox::Ref* sender, unsigned int controlEvent);

private:
    KivEquipmentCtrl* m_item = nullptr;
    unsigned m_itemId = 0;
    int m_count = 0;
};

class KivCollectionUnlockLayerLoader final
    : public KivNodeLoader<KivCollectionUnlockLayerLoader, KivCollectionUnlockLayer> {};
