#pragma once

// Told by a big-map row of the hang-pet list when the player sets off for its map.
class FollowHangPetItemEvent {
public:
    virtual ~FollowHangPetItemEvent() = default;
    virtual void onFollowHangPetItemSelected() = 0;
};
