#pragma once

#include <array>

#include "kiv/KivAttrLabels.h"
#include "kiv/KivScreen.h"

class Pet;

// The roster's "attributes" page ("pet_attr.kivi"): a pet's five base stats, its nineteen battle attributes
// and, beside each battle attribute, what its jewels and skills add ("+ %d", shown only above 0). Its child with
// tag 0 gives the page's height to the scroll view it is put into.
class KivPetColumnsAttrLayer final : public KivScreen<KivPetColumnsAttrLayer> {
public:
    static constexpr int kContentTag = 0;
    static constexpr size_t kBaseLabelCount = kiv::kBaseLabelCount;

    static const std::vector<Member> kMembers;

    // The panel from its layout, autoreleased; null when the layout cannot be read.
    static KivPetColumnsAttrLayer* layer();
    void initialize() {}

    // The pet's own values into the 24 value labels; every bonus label hidden unless its bonus is above 0.
    // Null leaves the labels as they are.
    void updateUi(const Pet* pet);

    // "%0.1f" as the base stats show.
    static std::string baseStatText(float value);

    ox::Node* getContent() const { return getChildByTag(kContentTag); }

private:
    kiv::BaseLabels m_baseLabels{};
    kiv::AttrLabels m_valueLabels{};
    kiv::AttrLabels m_bonusLabels{};
};

class KivPetColumnsAttrLayerLoader final
    : public KivNodeLoader<KivPetColumnsAttrLayerLoader, KivPetColumnsAttrLayer> {};
