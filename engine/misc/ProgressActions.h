#pragma once

#include "actions/Action.h"

namespace ox {

class ProgressTimer;

// Runs a progress timer's percentage from where it stands at the start to a target.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool initWithDuration(float duration, float percentage);

    // A target that is not a progress timer is left alone (with a log line).
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressTimer* m_timer = nullptr;
    float m_from = 0;
    float m_to = 0;
};

// Runs a progress timer's percentage between two given values.
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;

private:
    float m_start = 0;
};

}  // namespace ox
