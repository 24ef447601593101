/*
 * Writes a set of battle attributes into one array of labels, which the layout binding and
 * updateUi share through m_labels.
 */
#include "hero/KivJewelAttrItemLayer.h"

#include "RoleBattleAttrInfo.h"
#include "hero/BEquipmentInfo.h"

const std::vector<KivJewelAttrItemLayer::Member> KivJewelAttrItemLayer::kMembers =
    kiv::attrLabelRows<KivJewelAttrItemLayer, &KivJewelAttrItemLayer::m_labels>(kiv::kAttrLabelNames,
                                                                                __FILE__, __LINE__);

KivJewelAttrItemLayer* KivJewelAttrItemLayer::layer() {
    return fromLayout("jewel_attr_item.kivi");
}

void KivJewelAttrItemLayer::updateUi(const RoleBattleAttrInfo& attrs) {
    kiv::writeAttrLabels(m_labels, attrs);
}

void KivJewelAttrItemLayer::setBEquipmentInfo(const BEquipmentInfo* equipment) {
    // A default-constructed attribute set stands in for missing equipment, so the labels are
    // rewritten rather than keeping the previous item's figures.
    updateUi(equipment ? equipment->getJewelsAddAttr() : RoleBattleAttrInfo());
}

float KivJewelAttrItemLayer::getContentHeight() const {
    const ox::Node* content = getChildByTag(kContentTag);
    return content ? content->getContentSize().height : 0;
}
