/*
 * Gives the equipment pages null-tolerant access to the hero and inventory singletons, and common
 * ways to write names and attributes into labels. The lookups fall back to a neutral value when a
 * singleton is absent, so pages need no checks of their own for that. The listening flag belongs
 * to the page; the two bag functions only read and update it.
 */
#include "hero/EquipUi.h"

#include "BItemBox.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "battle/TeamUi.h"
#include "hero/BEquipmentInfo.h"
#include "hero/EquipColors.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"

namespace equipui {

BEquipmentInfo* slotInfo(int slot) {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getEquipmentInfo(slot) : nullptr;
}

int heroLevel() {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getRoleInfo().getLevel() : 1;
}

int ownedCount(unsigned itemId) {
    const BItemBox* box = BItemBox::getInstance();
    return box && itemId != 0 ? box->getItemCount(itemId) : 0;
}

// The node may be of any kind: one that is not a label is left alone, and a null name clears the
// text.
void setEquipName(ox::Node* node, const char* name, int rank) {
    auto* label = dynamic_cast<ox::LabelTTF*>(node);
    if (!label)
        return;
    label->setString(name ? name : "");
    label->setColor(getEquipColor(rank));
    if (auto* stroked = dynamic_cast<KivStrokeLabelTTF*>(label))
        stroked->setStrokeColor(getEquipStrokeColor(rank));
}

std::string attrText(int attrType, int amount, const char* separator) {
    return Helper::getAttrTypeName(attrType) + separator + std::to_string(amount);
}

void showAttr(ox::Node* node, ox::Node* label, int attrType, int amount, const char* separator) {
    teamui::show(node, attrType != 0);
    // With type 0 the label keeps its old text, which is harmless only while it is hidden along
    // with the node.
    if (attrType != 0)
        teamui::setText(label, attrText(attrType, amount, separator));
}

void listenToBag(BItemBoxEvent* page, bool& listening) {
    if (listening)
        return;
    if (BItemBox* box = BItemBox::getInstance()) {
        box->addEventHandler(page);
        // Set only after registering, so a call made without an inventory can be repeated later.
        listening = true;
    }
}

void stopListeningToBag(BItemBoxEvent* page, bool& listening) {
    if (!listening)
        return;
    if (BItemBox* box = BItemBox::getInstance())
        box->removeEventHandler(page);
    // Cleared even when the inventory is already gone; otherwise a later listenToBag() would
    // return early and never register with a new one.
    listening = false;
}

std::string levelName(int level) {
    return Helper::getEquipLevelName(static_cast<EquipLevelType>(level));
}

}  // namespace equipui
