/*
 * Lets a runner script open and try the equipment screens without playing up to them. Each hook
 * first makes sure the state these screens read exists, then changes, reports or shows something.
 * An empty return means the hook ran; any other text is the reason it could not.
 */
#include "EquipHooks.h"

#include <string>

#include "BItemBox.h"
#include "BattleHooks.h"
#include "HeroDataCenter.h"
#include "RoleExpDb.h"
#include "ToolkitHooks.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "hero/BEquipmentInfo.h"
#include "hero/EquipmentManager.h"
#include "hero/KivEquipmentLayer.h"
#include "hero/KivItemGuideLayer.h"
#include "scene/Scene.h"

namespace orvix::host::equip {

namespace {

constexpr unsigned kTicket = 30001;
constexpr unsigned kIronShard = 60001;
constexpr int kDemoTickets = 3;
constexpr int kDemoShards = 4;
constexpr int kDemoCoins = 2000;
constexpr int kUpgradeHeroLevel = 3;

void report(const std::string& what) {
    ox::EventLog::emit("hook", what);
}

bool sceneRuns() {
    return ox::Director::getInstance()->getRunningScene() != nullptr;
}

// The equipment rules as the game scene makes them; made here, the hero's slots are set again so that they
// carry the rows of the caches that did not exist when the hero was made.
void ensureEquipmentState() {
    // Runs even when the equipment manager already exists, as the hooks also use the hero and the
    // item box.
    battle::ensureBattleState();
    if (EquipmentManager::getInstance())
        return;
    EquipmentManager::createInstance();
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    for (int slot = 0; hero && slot < HeroDataCenter::kEquipmentSlotCount; ++slot) {
        // Id and rank stay the same; the call is made for the rows it looks up. Once a manager
        // exists the slots are left alone.
        BEquipmentInfo* info = hero->getEquipmentInfo(slot);
        info->setEquip(info->getEquipmentLevelInfo().id, info->getEquipmentRankInfo().rank);
    }
}

}  // namespace

std::string pushEquipmentScene(int tab) {
    if (!sceneRuns())
        return "no scene is running";
    ensureEquipmentState();
    // Static, so the gift is made once per process, even if the scene then fails to open. Tickets
    // and shards used up are not replaced by a later call.
    static bool given = false;
    if (!given) {
        given = true;
        BItemBox* box = BItemBox::getInstance();
        box->addItem(kTicket, kDemoTickets, true);
        box->addItem(kIronShard, kDemoShards, true);
        // Tops up to 2000 instead of adding 2000: a player with 500 coins gets 1500, one with 2500
        // gets none.
        if (box->getCoin() < kDemoCoins)
            box->addCoin(kDemoCoins - box->getCoin(), ADD_COIN_DEBUG);
    }
    ox::Scene* scene = KivEquipmentLayer::scene(0, tab);
    if (!scene)
        return "bequip.kivi gave no equipment scene";
    ox::Director::getInstance()->pushScene(scene);
    return {};
}

std::string unlockUpgrade() {
    ensureEquipmentState();
    // The lock belongs to the manager, so ensureEquipmentState() has to come first. No running
    // scene is needed here.
    EquipmentManager::getInstance()->setUpgradeTabLock(false);
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (hero->getRoleInfo().getLevel() < kUpgradeHeroLevel) {
        RoleExpDbInfo row;
        // Experience totals are stored per level, and the total in the row of level 2 is what
        // brings the hero to level 3. Without that row the experience stays unchanged, and the
        // report shows the level actually reached. A hero already at level 3 or above is not
        // lowered.
        row.level = kUpgradeHeroLevel - 1;
        if (RoleExpDb::getInstance()->loadExpDbInfo(row))
            hero->getRoleInfo().setExp(row.totalExp);
    }
    report("equipment upgrade tab unlocked, hero level " +
                    std::to_string(hero->getRoleInfo().getLevel()));
    return {};
}

std::string reportEquipment() {
    ensureEquipmentState();
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    std::string text = "equipment";
    // Slots are written in order as slot:id/rank, followed by the tickets, shards and coins, so a
    // script can compare one line before and after a step.
    for (int slot = 0; slot < HeroDataCenter::kEquipmentSlotCount; ++slot) {
        const BEquipmentInfo* info = hero->getEquipmentInfo(slot);
        text += " " + std::to_string(slot) + ":" + std::to_string(info->getEquipmentLevelInfo().id) + "/" +
                std::to_string(info->getEquipmentRankInfo().rank);
    }
    const BItemBox* box = BItemBox::getInstance();
    text += " tickets " + std::to_string(box->getItemCount(kTicket)) + " shards " +
            std::to_string(box->getItemCount(kIronShard)) + " coins " + std::to_string(box->getCoin());
    report(text);
    return {};
}

std::string showItemGuide(unsigned itemId) {
    if (!sceneRuns())
        return "no scene is running";
    ensureEquipmentState();
    // The guide is a layer rather than a scene, so toolkit::show() puts it up and its result
    // becomes this hook's.
    return toolkit::show(KivItemGuideLayer::layer(itemId, nullptr, true), "the item guide");
}

}  // namespace orvix::host::equip
