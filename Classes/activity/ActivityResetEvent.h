#pragma once

// The listener of an activity's own screen: the activity was reset for a new day.
class ActivityResetEvent {
public:
    virtual ~ActivityResetEvent() = default;
    virtual void onActivityReset() = 0;
};
