/*
 * Binds both label sets to their layout names in one member table, builds the panel from its
 * layout, and fills the first set from an assister looked up by id.
 */
#include "battle/KivAssistantAttrItemLayer.h"

#include "battle/Assister.h"
#include "battle/AssisterManager.h"

namespace {

std::vector<KivAssistantAttrItemLayer::Member> joined(
    std::vector<KivAssistantAttrItemLayer::Member> first,
    const std::vector<KivAssistantAttrItemLayer::Member>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// Each attrLabelRows call covers one label array, so the two results are appended into the single
// table the class exposes, the m_labels rows first.
const std::vector<KivAssistantAttrItemLayer::Member> KivAssistantAttrItemLayer::kMembers =
    joined(kiv::attrLabelRows<KivAssistantAttrItemLayer, &KivAssistantAttrItemLayer::m_labels>(
               kiv::kAttrLabelNames, __FILE__, __LINE__),
           kiv::attrLabelRows<KivAssistantAttrItemLayer, &KivAssistantAttrItemLayer::m_labels1>(
               kiv::kAttrLabelNames1, __FILE__, __LINE__));

KivAssistantAttrItemLayer* KivAssistantAttrItemLayer::layer() {
    return fromLayout("assistant_attr_item.kivi");
}

void KivAssistantAttrItemLayer::setAssisterId(unsigned id) {
    const AssisterManager* manager = AssisterManager::getInstance();
    // A missing manager is treated like an unknown id: the labels keep their earlier text.
    const Assister* assister = manager ? manager->getAssister(id) : nullptr;
    if (assister)
        kiv::writeAttrLabels(m_labels, assister->getRoleInfo().getAttrInfo().battleAttr);
}
