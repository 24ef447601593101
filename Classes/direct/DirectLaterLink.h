#pragma once

// The hero screens the guidance page opens that are not part of the game yet. Each is reached through one
// function here that reports the request in the event log as "hero <Class>::<call> not built" and opens
// nothing, so the real class replaces exactly one function.
namespace DirectLaterLink {

// KivEquipmentLayer::scene(0, 0), pushed: the hero's equipment.
void pushEquipmentScene();

}  // namespace DirectLaterLink
