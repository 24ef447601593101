#pragma once

namespace ox {
class Node;
}

// The screens the pet roster and the pet scene open that are not part of the game yet. Each
// is reached through one function here that reports the request in the event log as
// "pets <Class>::<call> not built" and opens nothing, so the real class replaces exactly one function. (The
// jewel scene is TeamLaterLink::pushJewelScene.)
namespace PetLaterLink {

// KivMonsterHandbookLayer::layer(petId): the handbook page of the pet scene. Null: the scene has no handbook
// page to show.
ox::Node* monsterHandbookLayer(unsigned petId);

}  // namespace PetLaterLink
