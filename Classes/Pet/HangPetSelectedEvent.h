#pragma once

// Told by the pet-hanging popup when the player has chosen a pet for a spot; implemented by the big map's
// hang-pet spot.
class HangPetSelectedEvent {
public:
    virtual ~HangPetSelectedEvent() = default;
    virtual void onHangPetSelected() = 0;
};
