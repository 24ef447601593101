#pragma once

namespace ox {
class Node;
}

// The screens the pet roster, its reform popup and the pet scene open that are not part of the game yet. Each
// is reached through one function here that reports the request in the event log as
// "pets <Class>::<call> not built" and opens nothing, so the real class replaces exactly one function. (The
// jewel scene is TeamLaterLink::pushJewelScene.)
namespace PetLaterLink {

// KivItemGuideLayer::layer(itemId, listener, true) titled with the text of `titleKey`, added to the running
// scene: where the item can be found.
void showItemGuide(unsigned itemId, const char* titleKey);
// KivMonsterHandbookLayer::layer(petId): the handbook page of the pet scene. Null: the scene has no handbook
// page to show.
ox::Node* monsterHandbookLayer(unsigned petId);

}  // namespace PetLaterLink
