#pragma once

// Listener of the companion affection screen: told whenever the screen closes.
class HappinessEvent {
public:
    virtual void happinessEventOk() = 0;

protected:
    ~HappinessEvent() = default;
};
