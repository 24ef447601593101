#pragma once

#include "benefit/BenefitFreshmanDb.h"

enum BenefitFreshmanState {
    BENEFIT_FRESHMAN_COUNTING = 0,
    BENEFIT_FRESHMAN_RECEIVABLE = 1,
    BENEFIT_FRESHMAN_RECEIVED = 2,
};

// One newcomer gift: its row and its state.
class BenefitFreshmanInfo final {
public:
    explicit BenefitFreshmanInfo(const BenefitFreshmanDbInfo& row) : m_dbInfo(row) {}

    BenefitFreshmanState getState() const { return m_state; }
    void setState(BenefitFreshmanState state) { m_state = state; }
    // The row's cumulative waiting time in seconds.
    int getBackWardsTime() const { return m_dbInfo.timeInSecond; }
    const BenefitFreshmanDbInfo& getDbInfo() const { return m_dbInfo; }

    // Grants the gift's item. The state is the caller's to change.
    void doReceiveAwards() const;

private:
    BenefitFreshmanDbInfo m_dbInfo;
    BenefitFreshmanState m_state = BENEFIT_FRESHMAN_COUNTING;
};
