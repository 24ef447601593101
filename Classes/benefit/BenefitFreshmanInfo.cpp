/*
 * Hands the gift's item and count to the inventory, or logs the gift's index when there is none.
 */
#include "benefit/BenefitFreshmanInfo.h"

#include "BItemBox.h"
#include "base/Log.h"

void BenefitFreshmanInfo::doReceiveAwards() const {
    if (BItemBox* box = BItemBox::getInstance())
        box->addItem(static_cast<unsigned>(m_dbInfo.awardId), m_dbInfo.awardCount, true);
    else
        ox::logError("BenefitFreshmanInfo: no inventory, gift %d not granted", m_dbInfo.awardIndex);
}
