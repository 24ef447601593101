#pragma once

// The listener of the limited-time offers (the open shop).
class GiftPackageEvent {
public:
    virtual ~GiftPackageEvent() = default;

    // The offers changed: a discounted package was bought or the free coins were taken.
    virtual void onGiftPackageUpdate() = 0;
    // The local hour of the internet time changed: the free coins are back.
    virtual void onGiftPackageUpdatePerHour() = 0;
};
