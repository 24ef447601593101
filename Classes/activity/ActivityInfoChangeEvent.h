#pragma once

// The listener of an activity's or the contribution meter's shown state (the activity list).
class ActivityInfoChangeEvent {
public:
    virtual ~ActivityInfoChangeEvent() = default;
    virtual void onActivityInfoChange() = 0;
};
