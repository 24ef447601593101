#pragma once

// The listener of the weekly sign-in (its page): the week or the day changed.
class BenefitSignInEvent {
public:
    virtual ~BenefitSignInEvent() = default;
    virtual void onSignInUpdate() = 0;
};
