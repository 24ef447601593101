#pragma once

// The screens the pet roster, its reform popup, the pet scene and the handbook open that are not part of the
// game yet. Each is reached through one function here that reports the request in the event log as
// "pets <Class>::<call> not built" and opens nothing, so the real class replaces exactly one function. (The
// jewel scene is TeamLaterLink::pushJewelScene.)
namespace PetLaterLink {

// KivItemGuideLayer::layer(itemId, listener, true), titled with the text of `titleKey` when there is one, added
// to the running scene: where the item can be found.
void showItemGuide(unsigned itemId, const char* titleKey);

}  // namespace PetLaterLink
