/*
 * Fills a popup from the evolve row of one spirit and opens the pet scene on whichever source pet
 * is tapped. The layout supplies the item nodes, their children are looked up once by tag, and
 * each refresh then writes a pet id into every item. That stored id links drawing and tapping: the
 * tap handler finds the item by its button and reads the id back, with 0 meaning an item that
 * shows nothing.
 */
#include "Pet/KivPetAbleToSpriteLayer.h"

#include "PetManager.h"
#include "Pet/KivBringMonsterScene.h"
#include "base/Director.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivPetAbleToSpriteLayer::Member> KivPetAbleToSpriteLayer::kMembers = {
    KIV_MEMBER_AT("item0", m_itemNodes, 0), KIV_MEMBER_AT("item1", m_itemNodes, 1),
    KIV_MEMBER_AT("item2", m_itemNodes, 2), KIV_MEMBER_AT("item3", m_itemNodes, 3),
    KIV_MEMBER_AT("item4", m_itemNodes, 4), KIV_MEMBER_AT("item5", m_itemNodes, 5),
};

const std::vector<KivSelector> KivPetAbleToSpriteLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_go_to_tujian", onGotoTujian),
};

KivPetAbleToSpriteLayer* KivPetAbleToSpriteLayer::layer(unsigned spiritPetId) {
    KivPetAbleToSpriteLayer* popup = fromLayout("pet_able_sprite.kivi");
    if (!popup)
        return nullptr;
    // Must come before initialize(), whose updateUi() already looks the spirit up by this id.
    popup->m_spiritPetId = spiritPetId;
    popup->initialize();
    return popup;
}

void KivPetAbleToSpriteLayer::initialize() {
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        item.node = m_itemNodes[i];
        if (!item.node)
            continue;
        item.name = dynamic_cast<ox::LabelTTF*>(item.node->getChildByTag(kNameTag));
        item.icon = dynamic_cast<ox::Sprite*>(item.node->getChildByTag(kIconTag));
        item.go = dynamic_cast<ox::ControlButton*>(item.node->getChildByTag(kGoTag));
    }
    updateUi();
}

void KivPetAbleToSpriteLayer::updateUi() {
    PetManager* pets = PetManager::getInstance();
    PetEvolveDbInfo row;
    // The row goes in with its key set and comes back filled, so usePetId is read only when the
    // lookup succeeded.
    row.spiritPetId = static_cast<int>(m_spiritPetId);
    const bool found = pets && pets->getPetEvolveInfo(row);
    // Only the first six source kinds have a place in the popup.
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        // Clearing first means a second refresh leaves no old pet behind in a slot that is now
        // empty.
        item.petId = 0;
        teamui::show(item.node, false);
        // Slots are not closed up: with ids 11, 0, 13 the first and third items show and the
        // second stays hidden.
        const unsigned petId = found ? static_cast<unsigned>(row.usePetId[i]) : 0;
        if (petId == 0)
            continue;
        item.petId = petId;
        teamui::show(item.node, true);
        const PetDbInfo* info = pets->getPetDbInfo(petId);
        teamui::setText(item.name, info ? info->roleDbInfo.name : "");
        teamui::showImage(item.icon, info ? info->roleDbInfo.smallIcon : "");
    }
}

void KivPetAbleToSpriteLayer::onGotoTujian(ox::Ref* sender, unsigned int) {
    for (const Item& item : m_items) {
        if (!item.go || item.go != sender || item.petId == 0)
            continue;
        // The scene is pushed, not replaced, so the popup is still there when the player comes
        // back.
        if (ox::Scene* scene = KivBringMonsterScene::scene(kHandbookTab, item.petId))
            ox::Director::getInstance()->pushScene(scene);
        return;
    }
}

void KivPetAbleToSpriteLayer::onClose(ox::Ref*, unsigned int) {
    removeFromParent();
}
