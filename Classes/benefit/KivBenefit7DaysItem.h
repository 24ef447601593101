#pragma once

#include <array>

#include "benefit/Benefit7DaysDb.h"
#include "benefit/BenefitInfoChangeEvent.h"
#include "kiv/KivScreen.h"

namespace kiv {
class RowLayout;
}
namespace ox {
class ControlButton;
class LabelTTF;
class Layer;
}  // namespace ox

class Benefit7DaysInfo;
class KivEquipmentCtrl;

// Told after a day of the seven-day rewards was obtained, with that day's row.
class KivBenefit7DaysItemEvent {
public:
    virtual ~KivBenefit7DaysItemEvent() = default;
    virtual void Benefit7DaysItemEvent(const Benefit7DaysDbInfo& row) = 0;
};

// One day of the seven-day rewards ("benefit_7days_item.kivi"): its title, its awards, the obtain button
// while it can be taken and the obtained mark once taken. It listens to its day, so the day turning
// obtainable refreshes it.
class KivBenefit7DaysItem final : public KivScreen<KivBenefit7DaysItem>, public BenefitInfoChangeEvent {
public:
    static constexpr int kAwardCells = 3;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The cell of a day, autoreleased; null when the layout cannot be read. Built from the list's row layout
    // when one is given. The listener is not owned.
    static KivBenefit7DaysItem* layer(KivBenefit7DaysItemEvent* listener, unsigned dayId,
                                      kiv::RowLayout* rows = nullptr);
    ~KivBenefit7DaysItem() override;

    // Listens to its day and shows the day's awards; a day the table lacks shows none.
    void initialize(KivBenefit7DaysItemEvent* listener, unsigned dayId);
    // Title, button and mark by the day's state.
    void updateUi();
    void onBenefitInfoChange() override { updateUi(); }

    // Takes the day's awards when it can be taken today; otherwise the page toasts "Tips7Days".
    void onGetBenefit(ox::Ref* sender, unsigned int controlEvent);

    unsigned getDayId() const { return m_dayId; }
    KivEquipmentCtrl* getAwardCell(int index) const;
    ox::ControlButton* getObtainButton() const { return m_btnObtainable; }
    ox::Layer* getAcceptLayer() const { return m_acceptLayer; }
    ox::LabelTTF* getDayName() const { return m_dayName; }

private:
    Benefit7DaysInfo* info() const;

    ox::LabelTTF* m_dayName = nullptr;
    std::array<KivEquipmentCtrl*, kAwardCells> m_awards{};
    ox::ControlButton* m_btnObtainable = nullptr;
    ox::Layer* m_acceptLayer = nullptr;

    unsigned m_dayId = 0;
    KivBenefit7DaysItemEvent* m_listener = nullptr;
};

class KivBenefit7DaysItemLoader final : public KivNodeLoader<KivBenefit7DaysItemLoader, KivBenefit7DaysItem> {};
