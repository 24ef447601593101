#include "NotificationCenter.h"

#include <utility>

#include "GameScene.h"
#include "HangPetManager.h"
#include "activity/ActivityManager.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "descompose/DescomposeManager.h"
#include "direct/PrizeMissionManager.h"
#include "luckyBag/LuckyBagManager.h"
#include "save/SaveFile.h"
#include "scenery/SceneryManager.h"
#include "shop/GiftPackageManager.h"

namespace {

NotificationCenter::TickWatcher& tickWatcher() {
    static NotificationCenter::TickWatcher watcher;
    return watcher;
}

void announce(NotificationCenter::TickCall call) {
    if (tickWatcher())
        tickWatcher()(call);
}

}  // namespace

NotificationCenter* NotificationCenter::create() {
    return ox::createObject<NotificationCenter>();
}

void NotificationCenter::setTickWatcher(TickWatcher watcher) {
    tickWatcher() = std::move(watcher);
}

void NotificationCenter::visit() {
    const float dt = ox::Director::getInstance()->getDeltaTime();

    announce(TickCall::BenefitGiftPacketManager);
    if (BenefitGiftPacketManager* benefits = BenefitGiftPacketManager::getInstance())
        benefits->update(dt);
    announce(TickCall::SceneryManager);
    if (SceneryManager* scenery = SceneryManager::getInstance())
        scenery->update(dt);
    announce(TickCall::ActivityManager);
    // The game scene creates these before the tick's first frame and deletes them only after removing the
    // node; the checks keep the node harmless on its own.
    if (ActivityManager* activities = ActivityManager::getInstance())
        activities->update(dt);
    announce(TickCall::HangPetManager);
    if (HangPetManager* hangPets = HangPetManager::getInstance())
        hangPets->update(dt);
    announce(TickCall::DescomposeManager);
    if (DescomposeManager* descompose = DescomposeManager::getInstance())
        descompose->update(dt);
    announce(TickCall::PrizeMissionManager);
    if (PrizeMissionManager* missions = PrizeMissionManager::getInstanceIfExists())
        missions->update(dt);
    announce(TickCall::SaveFile);
    // A slot that failed its digest test stays as it is on disk: a save now would store a fresh digest over
    // the edited values, and the slot would pass the test the next time it is entered.
    const GameScene* game = GameScene::getInstance();
    SaveFile* file = SaveFile::getInstance();
    if (file && !(game && game->isSlotRejected()))
        file->update(dt);
    announce(TickCall::LuckyBagManager);
    if (LuckyBagManager* luckyBag = LuckyBagManager::getInstance())
        luckyBag->update(dt);
    announce(TickCall::GiftPackageManager);
    if (GiftPackageManager* giftPackages = GiftPackageManager::getInstance())
        giftPackages->update(dt);
    announce(TickCall::WorldLayerCamera);
    if (WorldLayer* world = WorldLayer::getInstance())
        world->updateHeroPosition();
}
