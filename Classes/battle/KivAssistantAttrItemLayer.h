#pragma once

#include "kiv/KivAttrLabels.h"
#include "kiv/KivScreen.h"

// An assister's nineteen attributes ("assistant_attr_item.kivi"), with a second set of labels named with a
// trailing "1". Registered for the layouts; no screen shows it.
class KivAssistantAttrItemLayer final : public KivScreen<KivAssistantAttrItemLayer> {
public:
    static const std::vector<Member> kMembers;

    // The panel from its layout, autoreleased; null when the layout cannot be read.
    static KivAssistantAttrItemLayer* layer();

    // The assister's base attributes into the first set of labels; an unknown id changes nothing.
    void setAssisterId(unsigned id);

private:
    kiv::AttrLabels m_labels{};
    kiv::AttrLabels m_labels1{};
};

class KivAssistantAttrItemLayerLoader final
    : public KivNodeLoader<KivAssistantAttrItemLayerLoader, KivAssistantAttrItemLayer> {};
