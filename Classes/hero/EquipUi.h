#pragma once

#include <string>

namespace ox {
class Node;
}

class BEquipmentInfo;
class BItemBoxEvent;
struct EquipmentRankDbInfo;

// What the equipment scene and its pages share.
namespace equipui {

// The hero's slot 0 to 5; null without the hero or for another slot.
BEquipmentInfo* slotInfo(int slot);
// The hero's level, 1 without the hero.
int heroLevel();
// The owned count of an item, 0 without an inventory.
int ownedCount(unsigned itemId);
// The equipment's name in the fill and stroke colours of the rank; a stroked label also gets the stroke, any
// other label only the fill.
void setEquipName(ox::Node* label, const char* name, int rank);
// "<attribute name><separator><amount>", e.g. "Attack: +12" with ": +".
std::string attrText(int attrType, int amount, const char* separator);
// Shows `node` and writes the attribute into `label` when the type is not 0; hides `node` otherwise.
void showAttr(ox::Node* node, ox::Node* label, int attrType, int amount, const char* separator);
// The pages hear the inventory while they are on the stage: these start and stop it once, `listening`
// keeping the state (no inventory: nothing starts).
void listenToBag(BItemBoxEvent* page, bool& listening);
void stopListeningToBag(BItemBoxEvent* page, bool& listening);
// The equipment level's name ("Grade 3").
std::string levelName(int level);

}  // namespace equipui
