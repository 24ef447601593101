/*
 * Puts a day's awards into the inventory; without an inventory it logs the day and grants nothing,
 * and neither way changes the day's state.
 */
#include "benefit/Benefit7DaysInfo.h"

#include "BItemBox.h"
#include "base/Log.h"

void Benefit7DaysInfo::doReceiveAwards() const {
    BItemBox* box = BItemBox::getInstance();
    if (!box) {
        ox::logError("Benefit7DaysInfo: no inventory, day %d not granted", m_dbInfo.dayId);
        return;
    }
    for (const BenefitAwardInfo& award : {m_dbInfo.award1, m_dbInfo.award2})
        if (award.itemId != 0)
            box->addItem(award.itemId, award.count, true);
}
