/*
 * Gives the benefit pages a way to ask for a save and to show what was received. Asking only
 * raises a flag on the save file, and does nothing without one.
 */
#include "benefit/BenefitUi.h"

#include <string>

#include "TextDb.h"
#include "kiv/KivGetItemsCtrl.h"
#include "save/SaveFile.h"

namespace benefitui {

void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

KivGetItemsCtrl* showReceivedItems(ox::Node* page, const std::vector<BenefitAwardInfo>& awards,
                                   const char* titleKey) {
    if (!page)
        return nullptr;
    KivGetItemsCtrl* popup = KivGetItemsCtrl::layer();
    if (!popup)
        return nullptr;
    OneItem items[KivGetItemsCtrl::kSlotCount];
    int shown = 0;
    for (const BenefitAwardInfo& award : awards) {
        // Skipped awards leave no gap, because `shown` advances only for a filled slot; once the
        // slots are full, further awards are not listed.
        if (award.itemId == 0 || shown == KivGetItemsCtrl::kSlotCount)
            continue;
        items[shown].id = award.itemId;
        items[shown].count = award.count;
        ++shown;
    }
    // The text is held in a local string so that the pointer passed to initItems() stays valid
    // during the call.
    const std::string title = titleKey ? TextDb::getText(titleKey) : std::string();
    popup->initItems(items, nullptr, titleKey ? title.c_str() : nullptr);
    // The popup covers the screen from its origin, wherever the page stands.
    popup->setPosition(page->convertToNodeSpace(ox::Vec2(0, 0)));
    page->addChild(popup, KivGetItemsCtrl::kZOrder);
    return popup;
}

}  // namespace benefitui
