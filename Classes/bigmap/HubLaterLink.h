#pragma once

// The screens the home hub reaches that are not part of the game yet. Each is reached
// through one function here that reports the request in the event log as "<area> <Class>::<call> not
// built" and gives the neutral answer (no screen, no mission), so the real class replaces exactly one
// function.
namespace HubLaterLink {

// KivSpriteEvolveScene::scene(spiritId), pushed.
void pushSpriteEvolveScene(unsigned spiritId);

}  // namespace HubLaterLink
