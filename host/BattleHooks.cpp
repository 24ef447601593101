/*
 * Starts, ends and equips battles without the usual way through the game. The three start hooks
 * differ only in the encounter index and the line-up flag they pass to meet, which prepares the
 * state with ensureBattleState and then chooses how the battle begins. loseBattle works on the
 * battle already running, and giveCatchKit changes the player's belongings. Each returns an empty
 * string when done, or a text saying what was lacking.
 */
#include "BattleHooks.h"

#include "BGMManager.h"
#include "BItemBox.h"
#include "BattleRoleDb.h"
#include "HeroDataCenter.h"
#include "LockUiManager.h"
#include "MapLayer.h"
#include "Pet.h"
#include "PetManager.h"
#include "RoleDb.h"
#include "RoleExpDb.h"
#include "TextDb.h"
#include "User.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/AssisterManager.h"
#include "battle/BattleTeam.h"
#include "battle/FightingRole.h"
#include "battle/KivBattleScene.h"
#include "battle/MonsterAiDb.h"
#include "battle/MonsterTeamDb.h"
#include "battle/SingleOutManager.h"
#include "luckyBag/LuckyBagManager.h"

namespace orvix::host::battle {

namespace {

constexpr unsigned kTownMapId = 1000;
constexpr int kDemoIndex = 11;
constexpr int kBossIndex = 12;
constexpr int kSixIndex = 13;
// Pets of the pet table and assisters of the assister table for a full line-up.
constexpr unsigned kDemoPets[] = {3001, 3002, 3003};
constexpr unsigned kDemoAssisters[] = {5001, 5003};
constexpr unsigned kBaits[] = {40101, 40102, 40103};
constexpr unsigned kCaptureSkill = 6007;
// loseBattle deals this once to each living fighter, so it has to exceed their hit points.
constexpr int kKillingBlow = 9999;

}  // namespace

bool ensureBattleState() {
    std::string probe;
    // One known key stands for the whole text table: if it is found, the texts are not loaded
    // again.
    if (!TextDb::loadTextDbInfo("StealItemSuccess", probe))
        TextDb::loadTextDbInfos();
    BGMManager::createInstance();
    BItemBox::createInstance();
    // initialize runs only on an account made here, so a player already in the game keeps their
    // state.
    if (!User::getInstance())
        User::createInstance()->initialize();
    RoleDb::createInstance();
    BattleRoleDb::createInstance();
    RoleExpDb::getInstance();
    MonsterAiDb::createInstance();
    MonsterTeamDb::createInstance();
    LockUiManager::createInstance();
    HeroDataCenter::createInstance();
    PetManager::createInstance();
    AssisterManager::createInstance();
    SingleOutManager::createInstance();
    LuckyBagManager::createInstance();
    // Has to be read before createInstance, after which a team exists in either case. A second
    // call therefore returns false even though the team came from the first; meet also checks the
    // role count for that reason.
    const bool ownTeam = !BattleTeam::getInstance();
    BattleTeam::createInstance();
    return ownTeam;
}

namespace {

std::string meet(int index, bool fullTeam) {
    if (!ox::Director::getInstance()->getRunningScene())
        return "no scene is running";
    const bool ownTeam = ensureBattleState();
    BattleTeam* team = BattleTeam::getInstance();
    // A line-up the player made stays as it is; one of the hero alone (a new game's) is filled.
    if (fullTeam && (ownTeam || team->getFightRoleCount() <= 1)) {
        // The pets take positions 0 to 2 and are entered by their water id, not by their number in
        // the pet table. Where addPet gives no pet, the position stays as it was.
        for (int i = 0; i < 3; ++i)
            if (Pet* pet = PetManager::getInstance()->addPet(kDemoPets[i], false))
                team->setPosInfo(i, static_cast<unsigned>(pet->getWaterId()), i);
        // The assisters go to positions 3 and 5, entered by table number; position 4 is left
        // alone.
        team->setPosInfo(3, kDemoAssisters[0], 3);
        team->setPosInfo(5, kDemoAssisters[1], 5);
    }
    // On the home town's map the world layer starts the battle of its own encounter; anywhere else (another
    // map, or no game) the battle of the hook's key is pushed as the world layer would push it.
    WorldLayer* world = WorldLayer::getInstance();
    const MapLayer* map = world ? world->getCurrentMap() : nullptr;
    // With no world layer or no current map, `map` is null and the battle is pushed directly
    // below.
    if (map && map->getMapId() == kTownMapId) {
        // The world layer takes over from here; the empty string only says that the request was
        // handed to it.
        world->startBattle(static_cast<unsigned>(index));
        return {};
    }
    ox::Scene* battle = KivBattleScene::scene(kTownMapId, index, BATTLE_TYPE_NORMAL, false);
    if (!battle)
        return "battle.kivi gave no battle";
    ox::Director::getInstance()->pushScene(battle);
    return {};
}

}  // namespace

std::string startBattle() {
    return meet(kDemoIndex, false);
}

std::string startBossBattle() {
    return meet(kBossIndex, false);
}

std::string startBattleOfSix() {
    return meet(kSixIndex, true);
}

std::string loseBattle() {
    KivBattleScene* battle = KivBattleScene::getInstance();
    if (!battle)
        return "no battle is running";
    // Empty positions and fighters already dead are passed over, so the hook can be repeated
    // during one battle.
    for (int slot = 0; slot < 6; ++slot)
        if (FightingRole* fighter = battle->getPlayer(slot); fighter && !fighter->isDead())
            fighter->decHp(kKillingBlow, false, 0);
    ox::EventLog::emit("hook", "every fighter of the player falls");
    return {};
}

std::string giveCatchKit() {
    // No running scene is needed here, but the inventory, pets and hero data used below must
    // exist.
    ensureBattleState();
    BItemBox* box = BItemBox::getInstance();
    // Each call adds the baits again. kBaits[1] is not given, though its count appears in the log
    // line too.
    box->addItem(kBaits[0], 2, true);
    box->addItem(kBaits[2], 1, true);
    // Activates the cards only; no pet joins the player's own through this loop.
    for (unsigned pet : kDemoPets)
        PetManager::getInstance()->setPetCardActive(pet);
    HeroDataCenter::getInstance()->equipAuxiliarySkill(kCaptureSkill);
    ox::EventLog::emit("hook", "catch kit: baits " + std::to_string(box->getItemCount(kBaits[0])) + " " +
                                   std::to_string(box->getItemCount(kBaits[1])) + " " +
                                   std::to_string(box->getItemCount(kBaits[2])));
    return {};
}

}  // namespace orvix::host::battle
