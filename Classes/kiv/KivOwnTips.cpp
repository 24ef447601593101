/*
 * Swaps an empty toast placeholder for a fully loaded toast, where a missing label marks the
 * placeholder as empty.
 */
#include "kiv/KivOwnTips.h"

#include "base/Ref.h"
#include "kiv/KivTipsCtrl.h"

namespace kiv {

KivTipsCtrl* ownTipsInPlaceOf(KivTipsCtrl* placeholder) {
    if (!placeholder)
        return nullptr;
    if (placeholder->getLabel())
        return placeholder;
    KivTipsCtrl* tips = KivTipsCtrl::layer();
    if (!tips)
        return nullptr;
    tips->setPosition(placeholder->getPosition());
    tips->setName(placeholder->getName());
    tips->setTag(placeholder->getTag());
    if (ox::Node* parent = placeholder->getParent()) {
        const int z = placeholder->getZOrder();
        // Removal may drop the last reference, so this one holds the placeholder until the swap is
        // done.
        ox::RefPtr<ox::Node> keep(placeholder);
        placeholder->removeFromParent();
        parent->addChild(tips, z);
    }
    return tips;
}

}  // namespace kiv
