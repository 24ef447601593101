#pragma once

namespace ox {
class Node;
}

// The screens the battle-team, assister and duel screens open that are not part of the game yet: the pet
// scene, the jewel scene and the buy-coins popup. Each is reached through one
// function here that reports the request in the event log as "<area> <Class>::<call> not built" and opens
// nothing, so the real class replaces exactly one function. (The diamond quick buy is the coin-shortage
// popup's openDiamondQuickBuy, kiv/KivLackCoinLayer.h.)
namespace TeamLaterLink {

// KivSpiritAndAssistEquipJewelScene::scene(no listener, tab, assisterId, spiritIndex), pushed.
void pushJewelScene(int tab, unsigned assisterId, int spiritIndex);

}  // namespace TeamLaterLink
