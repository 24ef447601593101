#pragma once

// What the shop's screens ask of classes that are not part of the game yet. Each is reached through one
// function here that reports the request in the event log as "<area> <Class>::<call> not built" and gives
// the neutral answer, so the real class replaces exactly one function.
namespace ShopLaterLink {

// The world layer opens a town character's level list as if the player had talked to it:
// WorldLayer::talkToChallengeNpc() for the challenge levels, else WorldLayer::talkToLevelNpc().
void openLevelList(bool challenge);

}  // namespace ShopLaterLink
