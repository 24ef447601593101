#pragma once

// The listener of one seven-day reward (its day cell): the reward became obtainable.
class BenefitInfoChangeEvent {
public:
    virtual ~BenefitInfoChangeEvent() = default;
    virtual void onBenefitInfoChange() = 0;
};
