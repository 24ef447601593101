#pragma once

// The follow-pet popups the icons ring opens that are not part of the game yet. Each is reached through one
// function here that reports the request in the event log and adds nothing, so the real class replaces exactly
// one function.
namespace FollowPetLaterLink {

// KivFollowHangPetLayer::layer(), added to the game scene at z-order 5.
void addFollowHangPetLayer();
// KivFollowPetExChangeLayer::layer(), added to the game scene at z-order 5.
void addFollowPetExChangeLayer();

}  // namespace FollowPetLaterLink
