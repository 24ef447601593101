/*
 * Shows one day of the seven-day rewards as a list cell and grants its awards on a press. layer()
 * builds the node and calls initialize(), which registers the cell with its day, fills the award
 * cells and ends in updateUi(); later changes of the day come back to updateUi() through the
 * listener. The model entry is looked up again on each use instead of being kept, so the code has
 * to cope with a missing manager, model or day each time. A press changes the model first and
 * tells the page afterwards.
 */
#include "benefit/KivBenefit7DaysItem.h"

#include <string>

#include "Helper.h"
#include "benefit/Benefit7Days.h"
#include "benefit/Benefit7DaysInfo.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "controls/ControlButton.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivRowLayout.h"
#include "label/LabelTTF.h"
#include "shop/ShopUi.h"

namespace {

using shopui::setShown;

Benefit7Days* sevenDays() {
    BenefitGiftPacketManager* benefits = BenefitGiftPacketManager::getInstance();
    return benefits ? benefits->getBenefit7Days() : nullptr;
}

}  // namespace

const std::vector<KivBenefit7DaysItem::Member> KivBenefit7DaysItem::kMembers = {
    KIV_MEMBER("day_name", m_dayName),
    KIV_MEMBER_AT("award_0", m_awards, 0),
    KIV_MEMBER_AT("award_1", m_awards, 1),
    KIV_MEMBER_AT("award_2", m_awards, 2),
    KIV_MEMBER("btn_obtainable", m_btnObtainable),
    KIV_MEMBER("accept_layer", m_acceptLayer),
};

const std::vector<KivSelector> KivBenefit7DaysItem::kSelectors = {
    KIV_SELECTOR("on_obtain", onGetBenefit),
};

KivBenefit7DaysItem* KivBenefit7DaysItem::layer(KivBenefit7DaysItemEvent* listener, unsigned dayId,
                                                kiv::RowLayout* rows) {
    KivBenefit7DaysItem* cell = rows ? rows->build<KivBenefit7DaysItem>() : fromLayout("benefit_7days_item.kivi");
    if (cell)
        cell->initialize(listener, dayId);
    return cell;
}

// The day is released only if it still points at this cell. When a newer cell has already
// registered for the same day, its registration has to survive the end of this one.
KivBenefit7DaysItem::~KivBenefit7DaysItem() {
    if (Benefit7DaysInfo* day = info())
        if (day->getBeneifitInfoEvent() == this)
            day->setBeneifitInfoEvent(nullptr);
}

Benefit7DaysInfo* KivBenefit7DaysItem::info() const {
    Benefit7Days* model = sevenDays();
    return model ? model->getBenefit7DaysInfo(static_cast<int>(m_dayId)) : nullptr;
}

void KivBenefit7DaysItem::initialize(KivBenefit7DaysItemEvent* listener, unsigned dayId) {
    m_listener = listener;
    m_dayId = dayId;
    // Names of their own, so a player's tap finds the day's button among the seven.
    setName("seven_days_" + std::to_string(dayId));
    if (m_btnObtainable)
        m_btnObtainable->setName("seven_days_obtain_" + std::to_string(dayId));
    Benefit7DaysInfo* day = info();
    if (day)
        day->setBeneifitInfoEvent(this);
    const BenefitAwardInfo none;
    // The rows carry two awards; the third cell stays empty.
    const BenefitAwardInfo awards[kAwardCells] = {day ? day->getDbInfo().award1 : none,
                                                  day ? day->getDbInfo().award2 : none, none};
    for (int i = 0; i < kAwardCells; ++i) {
        KivEquipmentCtrl* cell = m_awards[static_cast<size_t>(i)];
        if (!cell)
            continue;
        // Item id 0 stands for no award. A row whose award2 has id 0 shows just the first cell,
        // and a hidden cell is never initialized.
        cell->setVisible(awards[i].itemId != 0);
        if (awards[i].itemId != 0)
            cell->initialize(awards[i].itemId, awards[i].count, true, true, false, true, true, false);
    }
    updateUi();
}

void KivBenefit7DaysItem::updateUi() {
    const Benefit7DaysInfo* day = info();
    shopui::showText(m_dayName, day ? day->getDbInfo().title : "");
    // The day has a single state, so the button and the mark never show together. With another
    // state, or with no day, both are hidden.
    setShown(m_btnObtainable, day && day->getState() == BENEFIT_7DAYS_OBTAINABLE);
    setShown(m_acceptLayer, day && day->getState() == BENEFIT_7DAYS_OBTAINED);
}

void KivBenefit7DaysItem::onGetBenefit(ox::Ref*, unsigned int) {
    Benefit7Days* model = sevenDays();
    Benefit7DaysInfo* day = info();
    if (!model || !day)
        return;
    // Both tests must pass: the model has to allow this day today, and the day itself has to be
    // obtainable. A refusal changes nothing and goes through the model to the page's hint.
    if (!model->isTodayCanObtain(static_cast<int>(m_dayId)) || day->getState() != BENEFIT_7DAYS_OBTAINABLE) {
        model->tipsCallBack();
        return;
    }
    // The state changes before the awards are granted, so a further press is stopped by the check
    // above.
    day->setState(BENEFIT_7DAYS_OBTAINED);
    day->setObtainTime(Helper::getInternetTime());
    day->doReceiveAwards();
    if (m_listener)
        m_listener->Benefit7DaysItemEvent(day->getDbInfo());
    updateUi();
}

// An index outside 0 to 2 gives null, and so does a valid one whose cell was not bound from the
// layout.
KivEquipmentCtrl* KivBenefit7DaysItem::getAwardCell(int index) const {
    return index >= 0 && index < kAwardCells ? m_awards[static_cast<size_t>(index)] : nullptr;
}
