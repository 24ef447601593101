/*
 * Sets up pets, jewels and coins for scripted runs, then opens the team, jewel and pet skill
 * screens or starts and ends a battle. The functions that prepare or open something check for a
 * running scene first and then call battle::ensureBattleState; managers are used after it without
 * null checks, so this order has to stay. An empty string means success, other text is the reason
 * for failure.
 */
#include "TeamHooks.h"

#include "BItemBox.h"
#include "BattleHooks.h"
#include "Pet.h"
#include "Pet/KivPetSkillLayer.h"
#include "PetManager.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/FightingRole.h"
#include "battle/KivAssistantMainScene.h"
#include "battle/KivAssisterJewelLayer.h"
#include "battle/KivBattleScene.h"
#include "battle/SingleOutManager.h"
#include "battle/SpiritAndAssisterManager.h"
#include "kiv/KivScreen.h"
#include "scene/Scene.h"

namespace orvix::host::team {

namespace {

constexpr unsigned kDemoPets[] = {3001, 3002, 3003};
constexpr unsigned kJewelAssister = 5001;
constexpr unsigned kDuelNpc = 2002;
// The demo jewels: two kinds of chip and stone each, a speed chip and a defence chip.
constexpr unsigned kDemoJewels[] = {100001, 100002, 100101, 100201, 100202, 100301};
constexpr int kKillingBlow = 9999;
constexpr int kPetSkillCoins = 3000;
constexpr int kPetSkillZOrder = 5;

std::string pushScene(ox::Scene* scene, const char* layout) {
    if (!scene)
        return std::string(layout) + " gave no scene";
    ox::Director::getInstance()->pushScene(scene);
    return {};
}

bool sceneRuns() {
    return ox::Director::getInstance()->getRunningScene() != nullptr;
}

}  // namespace

std::string giveTeamPets() {
    if (!sceneRuns())
        return "no scene is running";
    battle::ensureBattleState();
    PetManager* pets = PetManager::getInstance();
    // Keeps repeated calls from piling up pets. It is all or nothing: a player with two pets is
    // given all three, not just one.
    if (pets->getMypetCount() < 3)
        for (unsigned petId : kDemoPets)
            pets->addPet(petId, false);
    ox::EventLog::emit("hook", "team pets: " + std::to_string(pets->getMypetCount()) + " pets");
    return {};
}

std::string showBattleTeam(int tab) {
    if (!sceneRuns())
        return "no scene is running";
    battle::ensureBattleState();
    return pushScene(KivAssistantMainScene::scene(tab), "assistant_main.kivi");
}

std::string showAssisterJewels() {
    if (!sceneRuns())
        return "no scene is running";
    battle::ensureBattleState();
    SpiritAndAssisterManager::createInstance();
    BItemBox* box = BItemBox::getInstance();
    // One jewel, 100201, stands for the whole set: while it is held, a repeated call adds nothing.
    // Otherwise the first kind is added twice and the other five once, seven pieces in all.
    if (box->getItemCount(kDemoJewels[3]) == 0)
        for (unsigned jewelId : kDemoJewels)
            box->addItem(jewelId, jewelId == kDemoJewels[0] ? 2 : 1, true);
    KivAssisterJewelLayer* page = KivAssisterJewelLayer::layer();
    if (!page)
        return "assister_jewel.kivi gave no page";
    page->setAssister(kJewelAssister);
    page->setShowLayer(true);
    return pushScene(kiv::sceneWith(page), "assister_jewel.kivi");
}

std::string showPetSkills() {
    // giveTeamPets brings the scene check, the battle state and the pets, so its failure text is
    // passed on and the managers below are used directly.
    if (std::string failed = giveTeamPets(); !failed.empty())
        return failed;
    Pet* pet = PetManager::getInstance()->getPetByIndex(0);
    if (!pet)
        return "no pet to show";
    // Coins enough to learn and upgrade a few skills, once.
    BItemBox* box = BItemBox::getInstance();
    // Tops up to the limit instead of adding a fixed sum: 1,200 coins get 1,800 more, while 3,000
    // or more get none.
    if (box->getCoin() < kPetSkillCoins)
        box->addCoin(kPetSkillCoins - box->getCoin(), ADD_COIN_DEBUG);
    KivPetSkillLayer* popup = KivPetSkillLayer::layer(nullptr, static_cast<unsigned>(pet->getWaterId()));
    if (!popup)
        return "pet_skil.kivi gave no popup";
    kiv::addToRunningScene(popup, kPetSkillZOrder);
    ox::EventLog::emit("hook", "pet skills of pet " + std::to_string(pet->getWaterId()) + " shown");
    return {};
}

std::string startDuel() {
    if (!sceneRuns())
        return "no scene is running";
    battle::ensureBattleState();
    SingleOutManager::getInstance()->beginSingleOut(kDuelNpc);
    return {};
}

std::string winBattle() {
    KivBattleScene* battle = KivBattleScene::getInstance();
    if (!battle)
        return "no battle is running";
    // A slot can be empty, so each is tested for null, and monsters already dead are passed over,
    // so a second call does not strike them again.
    for (int slot = 0; slot < 6; ++slot)
        if (FightingRole* monster = battle->getMonster(slot); monster && !monster->isDead())
            monster->decHp(kKillingBlow, false, 0);
    ox::EventLog::emit("hook", "every monster of the battle falls");
    return {};
}

}  // namespace orvix::host::team
