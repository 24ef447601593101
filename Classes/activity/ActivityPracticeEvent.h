#pragma once

// The listener of the practice levels' states (the practice screen).
class ActivityPracticeEvent {
public:
    virtual ~ActivityPracticeEvent() = default;
    virtual void practiceStateChanged() = 0;
};
