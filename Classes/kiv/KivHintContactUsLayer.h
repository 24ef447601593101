#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
}

// The contact page of the help scene ("hint_contact_us.kivi"), with a rate-us button where the device offers
// rating.
class KivHintContactUsLayer final : public KivScreen<KivHintContactUsLayer> {
public:
    static constexpr int kRateUsZOrder = 100;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, autoreleased; null when the layout cannot be read. The help scene adds it to its content.
    static KivHintContactUsLayer* layer();

    // The rate-us button shows only where the device offers rating.
    void initialize();

    // Straight to the store once the award has been received; otherwise the rate-us prompt over the running
    // scene.
    void onRateUs(ox::Ref* sender, unsigned int controlEvent);

    ox::ControlButton* getRateUsBtn() const { return m_rateUsBtn; }

private:
    ox::ControlButton* m_rateUsBtn = nullptr;
};

class KivHintContactUsLayerLoader final
    : public KivNodeLoader<KivHintContactUsLayerLoader, KivHintContactUsLayer> {};
