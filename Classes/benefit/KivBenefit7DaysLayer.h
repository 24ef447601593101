#pragma once

#include "benefit/KivBenefit7DaysItem.h"
#include "benefit/TipsEvent.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ScrollView;
}

class KivTipsCtrl;

// The seven-day rewards page ("benefit_7days.kivi"): the seven days in a scroll list, day 1 at the top. A
// day taken shows its awards in the items-received popup; a day asked for too early or twice toasts
// "Tips7Days".
class KivBenefit7DaysLayer final : public KivScreen<KivBenefit7DaysLayer>,
                                   public KivBenefit7DaysItemEvent,
                                   public TipsEvent {
public:
    static constexpr int kDays = 7;
    static constexpr float kRowHeight = 116;
    static constexpr float kContentHeight = 812;

    static const std::vector<Member> kMembers;

    // The page, filled; autoreleased, null when the layout cannot be read.
    static KivBenefit7DaysLayer* layer();
    ~KivBenefit7DaysLayer() override;

    // Listens for the hint and builds the seven day cells, the list scrolled to its top.
    void initialize();

    void Benefit7DaysItemEvent(const Benefit7DaysDbInfo& row) override;
    void tipsCallBack() override;

    ox::ScrollView* getScrollView() const { return m_scrollView; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }
    // The cell of a day; null when there is none.
    KivBenefit7DaysItem* getDayCell(unsigned dayId) const;

private:
    ox::ScrollView* m_scrollView = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    kiv::RowLayout m_rows{"benefit_7days_item.kivi"};
};

class KivBenefit7DaysLayerLoader final : public KivNodeLoader<KivBenefit7DaysLayerLoader, KivBenefit7DaysLayer> {};
