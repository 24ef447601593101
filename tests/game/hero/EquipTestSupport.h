#pragma once

#include "HeroDataCenter.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "hero/BEquipmentInfo.h"
#include "hero/EquipmentManager.h"

namespace equiptest {

// The pet-screen fixture with the equipment rules; the hero's six slots are set again once their row caches
// exist, so they carry the packaged rows (slot 0 is the "Worn blade" 21001 at rank 1: 1 ticket and 100
// coins to strengthen, hero level 3, 2 iron shards and 150 coins to upgrade into 21002).
class EquipFixture : public pettest::PetScreenFixture {
protected:
    void SetUp() override {
        pettest::PetScreenFixture::SetUp();
        EquipmentManager::createInstance();
        for (int slot = 0; slot < HeroDataCenter::kEquipmentSlotCount; ++slot) {
            BEquipmentInfo* info = equipment(slot);
            info->setEquip(info->getEquipmentLevelInfo().id, 1);
        }
    }

    static BEquipmentInfo* equipment(int slot) { return HeroDataCenter::getInstance()->getEquipmentInfo(slot); }
    void setItems(unsigned itemId, int count) {
        const int owned = box->getItemCount(itemId);
        if (owned > count)
            box->deleteItem(itemId, owned - count);
        else if (owned < count)
            box->addItem(itemId, count - owned, false);
    }
    static bool shown(const ox::Node* root, const char* name) {
        const ox::Node* node = named(root, name);
        return node && node->isVisible();
    }
};

}  // namespace equiptest
