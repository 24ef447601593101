#pragma once

#include <vector>

#include "benefit/BenefitFreshmanInfo.h"
#include "save/Savable.h"

// The newcomer gifts: a chain in table order, each receivable once its waiting time is over. The countdown
// runs on the device clock from the newcomer time, which is not saved: after a restart the current gift
// counts again from the manager's creation. Saved under "BenefitFreshmanInfo" as (award index, state) pairs.
class BenefitFreshman final : public Savable {
public:
    BenefitFreshman();
    ~BenefitFreshman() override = default;

    // The gift with that award index, or null.
    BenefitFreshmanInfo* getBenefitFreshmanInfo(int awardIndex);
    const std::vector<BenefitFreshmanInfo>& getInfos() const { return m_infos; }
    // The award index of the first gift not received; -1 when every gift is.
    int getCurCountBackWardsId() const;
    int getCurrentIndex() const { return m_currentIndex; }
    // Makes that gift the one counted down.
    void setNextCountBackWardsTime();
    // Seconds counted toward the current gift, the waiting time of the gifts before it included.
    long long getCurCountTime() const;
    // Seconds the current gift still waits; 0 once it may be taken or when every gift is received.
    long long getCountBackWardsTime() const;
    // The current gift's countdown is over and it is not received: it becomes receivable.
    bool hasReceivableBenefitFreshmanAwards();
    unsigned getFreshmanTime() const { return m_freshmanTime; }
    void setFreshmanTime(unsigned time) { m_freshmanTime = time; }

    void doSave(SaveFile* file) override;
    void doLoad();

private:
    const BenefitFreshmanInfo* findInfo(int awardIndex) const;

    std::vector<BenefitFreshmanInfo> m_infos;
    int m_currentIndex = 0;
    // Device-clock seconds when the current countdown started.
    unsigned m_freshmanTime = 0;
};
