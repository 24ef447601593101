/*
 * The hooks put the pet screens on display with enough player state to be usable. Most follow one
 * path: check that a scene runs, let ensurePetState make the managers and demo pets, top up the
 * bag where the screen needs it, then build the popup or scene and hand it over. An empty return
 * value means success, other text is the reason for failure. Popups answer later through the
 * listener objects kept in this file, which log what the player did; their pet ids must be set
 * before the popup opens.
 */
#include "PetHooks.h"

#include <cstdio>

#include "BItemBox.h"
#include "BattleHooks.h"
#include "GameScene.h"
#include "HangPetManager.h"
#include "HeroDataCenter.h"
#include "Pet.h"
#include "Pet/KivBringMonsterScene.h"
#include "Pet/KivInputBoxCtrl.h"
#include "Pet/KivJewelGuideLayer.h"
#include "Pet/KivPetColumnsAttrLayer.h"
#include "Pet/KivPetColumnsLayer.h"
#include "Pet/KivPetHangLayer.h"
#include "Pet/KivPetReformLayer.h"
#include "Pet/KivSpriteEvolveScene.h"
#include "Pet/PetRename.h"
#include "PetManager.h"
#include "SensitiveWordDb.h"
#include "TeamHooks.h"
#include "TextDb.h"
#include "ToolkitHooks.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "descompose/DescomposeManager.h"
#include "descompose/KivDescomposeMainLayer.h"
#include "hero/KivRoleUpgradeLevelLayer.h"
#include "kiv/KivScreen.h"
#include "kiv/KivAttrLabels.h"

namespace orvix::host::pets {

namespace {

constexpr unsigned kHangNpc = 2001;
constexpr unsigned kAttrJewel = 100001;
constexpr int kPopupZOrder = 5;
// The demo card pieces: spare ones of two pets whose cards are active, and Tidepup's, still needed.
struct DemoPieces {
    unsigned pieceId;
    int count;
    unsigned activePet;  // 0: the card stays inactive
};
// The first row also serves as the marker in showDescompose: while the bag holds any of its
// pieces, the set is not handed out again.
constexpr DemoPieces kDemoPieces[] = {{70001, 5, 3001}, {70003, 2, 3003}, {70002, 4, 0}};
constexpr int kDayUsed = 160;
// Enough of Tidepup's card pieces to activate its card.
constexpr unsigned kTidepupPiece = 70002;
constexpr int kTidepupPieces = 10;

void report(const std::string& what) {
    ox::EventLog::emit("hook", what);
}

bool sceneRuns() {
    return ox::Director::getInstance()->getRunningScene() != nullptr;
}

// What the game scene would have made for the pet screens, and the demo pets when none is owned.
Pet* ensurePetState() {
    // The managers are made before anything asks for a pet, and PetManager must exist by the time
    // its count is read. Demo pets are given only to a player with none, so owned pets stay as
    // they are. The result is the pet at index 0, and callers that need a pet check it for null.
    battle::ensureBattleState();
    SensitiveWordDb::createInstance();
    HangPetManager::createInstance();
    DescomposeManager::createInstance();
    PetManager* pets = PetManager::getInstance();
    if (pets->getMypetCount() == 0)
        team::giveTeamPets();
    return pets->getPetByIndex(0);
}

// On the game scene at the popups' z-order, as the big map's screens add themselves; on the running scene
// outside a game.
std::string addPopup(ox::Node* popup, const char* what) {
    // The null test comes first, so callers can pass the result of a layer() call directly. The
    // text in `what` becomes the start of the message, as in "the hanging popup could not be
    // built".
    if (!popup)
        return std::string(what) + " could not be built";
    if (GameScene* game = GameScene::getInstance()) {
        game->addChild(popup, kPopupZOrder);
        return {};
    }
    return kiv::addToRunningScene(popup, kPopupZOrder) ? std::string() : "no scene is running";
}

// The roster's part in renaming: its rule, then the box closes.
struct RenameReporter final : KivInputBoxCtrlEvent {
    // The box closes only on a Renamed result. With any other result it stays open for another
    // try, and renamePet has been given the box's tips control. The pet is looked up again by its
    // id at this moment, because the answer comes long after showRename returned; it is used for
    // the report only after a successful rename.
    void onInputBoxOkBtn(KivInputBoxCtrl* box) override {
        PetManager* pets = PetManager::getInstance();
        Pet* pet = pets ? pets->getPetByWaterId(waterId) : nullptr;
        if (renamePet(pet, box->getInputContent(), box->getTipsCtrl()) != PetRenameResult::Renamed)
            return;
        report("rename box closed, pet " + std::to_string(waterId) + " is " + pet->getNewName());
        box->removeFromParent();
    }
    // Set by showRename before the box is built.
    int waterId = 0;
};
// The listeners live as long as the program because the popups get their address and call back
// after the hook has returned; a local object would be gone by then.
RenameReporter g_rename;

struct HangSpotReporter final : HangPetSelectedEvent {
    void onHangPetSelected() override { report("hang pet selected at " + std::to_string(kHangNpc)); }
};
HangSpotReporter g_hangSpot;

struct DescomposeReporter final : KivDescomposePetLayerEvent {
    void onKivDescomposePetLayerClose() override { report("descompose closed"); }
};
DescomposeReporter g_descompose;

struct UpgradeReporter final : KivRoleUpgradeLevelLayerEvent {
    // A pet id of 0 means the hero, whose data comes from HeroDataCenter; another value is looked
    // up among the owned pets. The level is read when the purchase is reported, not when the popup
    // opens. If the pet is no longer owned, the report says level 0.
    void onKivRoleUpgradeLevelLayerEventUpgrade() override {
        const BRoleInfo* role = nullptr;
        if (pet != 0) {
            const Pet* owned = PetManager::getInstance()->getPetByWaterId(pet);
            role = owned ? &owned->getRoleInfo() : nullptr;
        } else {
            role = &HeroDataCenter::getInstance()->getRoleInfo();
        }
        report("level-up bought, level " + std::to_string(role ? role->getLevel() : 0));
    }
    int pet = 0;
};
UpgradeReporter g_upgrade;

struct ReformReporter final : KivPetReformLayerEvent {
    // The pet is fetched anew for each reform, so star and quality are the current ones; nothing
    // is reported when it is no longer owned.
    void onPetReformLayerReform() override {
        const Pet* owned = PetManager::getInstance()->getPetByWaterId(pet);
        if (!owned)
            return;
        char quality[16];
        // One decimal keeps the report short: 0.87 is written "0.9", where std::to_string would
        // give "0.870000".
        std::snprintf(quality, sizeof quality, "%0.1f", static_cast<double>(owned->getRoleInfo().getQuality()));
        report("pet reformed, pet " + std::to_string(pet) + " star " + std::to_string(owned->getStarLevel()) +
               " quality " + quality);
    }
    void onPetReformLayerBack() override { report("reform closed"); }
    int pet = 0;
};
ReformReporter g_reform;
// Tickets are given as a fixed number when none is left, while the stones and coins below are
// levels to fill up to.
constexpr int kDemoReformTickets = 2;
constexpr unsigned kDemoEvolveSeal = 19101;
constexpr int kDemoEvolveStones = 30;
constexpr int kDemoEvolveCoins = 25000;
constexpr int kDemoReformCoins = 3000;

}  // namespace

std::string showAttributes() {
    if (!sceneRuns())
        return "no scene is running";
    Pet* pet = ensurePetState();
    if (!pet)
        return "no pet to show";
    // The jewel is set before updateUi and before the report, so both see the pet with it. This
    // changes the player's own first pet, not a copy made for the panel.
    pet->setJewel(0, kAttrJewel);
    KivPetColumnsAttrLayer* panel = KivPetColumnsAttrLayer::layer();
    if (!panel)
        return "pet_attr.kivi gave no panel";
    static_cast<ox::Node*>(panel)->setName("pet_attr");
    panel->setPosition(300, 40);
    panel->updateUi(pet);
    // The first number is the hp in the pet's battle attributes; the second is entry 0 of its
    // added attributes, read through the label helper.
    report("pet attributes of " + pet->getNewName() + ": hp " +
           std::to_string(pet->getRoleInfo().getAttrInfo().battleAttr.hp) + ", hp bonus " +
           std::to_string(kiv::attrLabelValue(pet->getAddBattleAttrInfo(), 0)));
    return toolkit::show(panel, "the pet attribute panel");
}

std::string showRename() {
    if (!sceneRuns())
        return "no scene is running";
    Pet* pet = ensurePetState();
    if (!pet)
        return "no pet to rename";
    // The listener learns its pet before the box exists, so an answer finds the right id.
    g_rename.waterId = pet->getWaterId();
    KivInputBoxCtrl* box = KivInputBoxCtrl::layer(&g_rename, TextDb::getText("TipsNewName").c_str(),
                                                  TextDb::getText("Ensure").c_str());
    return toolkit::show(box, "the rename box");
}

std::string showHang() {
    if (!sceneRuns())
        return "no scene is running";
    // The returned pet is ignored: the call is made for the managers and the demo pets.
    ensurePetState();
    return addPopup(KivPetHangLayer::layer(kHangNpc, &g_hangSpot), "the hanging popup");
}

std::string collectHangReward() {
    if (!sceneRuns())
        return "no scene is running";
    ensurePetState();
    // The state is tested before a popup is built, so an unfinished hanging leaves the screen as
    // it was and its state number goes into the message.
    const unsigned state = HangPetManager::getInstance()->getHangStateByNpcId(kHangNpc);
    if (state != HangPetInfo::kFinished)
        return "nothing to collect at " + std::to_string(kHangNpc) + " (hanging state " + std::to_string(state) +
               ")";
    // The popup of a finished record closes at once; the spot collects through it and shows it again.
    KivPetHangLayer* popup = KivPetHangLayer::layer(kHangNpc, &g_hangSpot);
    std::string failed = addPopup(popup, "the hanging popup");
    // An empty text means the popup was built and added to a scene, so the pointer is not null
    // here. The reward goes through the popup's own handler, called directly with no sender.
    if (failed.empty())
        popup->onReward(nullptr, 0);
    return failed;
}

std::string showDescompose(int tab) {
    if (!sceneRuns())
        return "no scene is running";
    ensurePetState();
    BItemBox* box = BItemBox::getInstance();
    PetManager* pets = PetManager::getInstance();
    // With no 70001 in the bag the whole set is given: five of 70001 with card 3001 activated, two
    // of 70003 with card 3003, and four of 70002, whose 0 skips the activation. Otherwise nothing
    // is added, so repeated calls do not pile pieces up.
    if (box->getItemCount(kDemoPieces[0].pieceId) == 0) {
        for (const DemoPieces& pieces : kDemoPieces) {
            box->addItem(pieces.pieceId, pieces.count, true);
            if (pieces.activePet != 0)
                pets->setPetCardActive(pieces.activePet);
        }
    }
    // Only the pet tab gets the listener and the tab number. Any other value of `tab` opens the
    // popup in its default form, and its closing is not reported by this listener.
    KivDescomposeMainLayer* popup = tab == KivDescomposeMainLayer::kPetTab
                                        ? KivDescomposeMainLayer::layer(&g_descompose, tab)
                                        : KivDescomposeMainLayer::layer();
    if (popup)
        static_cast<ox::Node*>(popup)->setName("descompose_main");
    return toolkit::show(popup, "the decomposition popup");
}

std::string useDayAllowance() {
    if (!sceneRuns())
        return "no scene is running";
    ensurePetState();
    DescomposeManager* manager = DescomposeManager::getInstance();
    // Only the gap is added: a day that stands at 40 gets 120 and ends at 160, and a second call
    // adds 0.
    manager->addCurDescomposeCount(kDayUsed - manager->getTodayCount());
    report("descompose today " + std::to_string(manager->getTodayCount()) + ", " +
           std::to_string(manager->getCurDescomposeCount()) + " left");
    return {};
}

std::string showRoleUpgrade(bool pet) {
    if (!sceneRuns())
        return "no scene is running";
    Pet* first = ensurePetState();
    // The hero's purchase needs no pet, so a missing first pet stops only the pet variant.
    if (pet && !first)
        return "no pet to level up";
    // The same 0 for the hero is what the listener tests when a purchase comes in.
    g_upgrade.pet = pet ? first->getWaterId() : 0;
    KivRoleUpgradeLevelLayer* popup =
        KivRoleUpgradeLevelLayer::layer(&g_upgrade, pet ? UPGRADE_TYPE_PET : UPGRADE_TYPE_HERO,
                                        pet ? static_cast<unsigned>(first->getWaterId()) : 0);
    return toolkit::show(popup, "the level-up purchase");
}

std::string showReform() {
    if (!sceneRuns())
        return "no scene is running";
    Pet* first = ensurePetState();
    if (!first)
        return "no pet to reform";
    BItemBox* box = BItemBox::getInstance();
    // The coins depend on the tickets: with no ticket and 1200 coins, two tickets and 1800 coins
    // are added. With a ticket still in the bag neither is touched, even if the coins are low.
    if (box->getItemCount(KivPetReformLayer::kTicketItem) == 0) {
        box->addItem(KivPetReformLayer::kTicketItem, kDemoReformTickets, true);
        if (box->getCoin() < kDemoReformCoins)
            box->addCoin(kDemoReformCoins - box->getCoin(), ADD_COIN_DEBUG);
    }
    // Set before the popup is built, since its callbacks look the pet up by this id.
    g_reform.pet = first->getWaterId();
    return toolkit::show(KivPetReformLayer::layer(&g_reform, static_cast<unsigned>(first->getWaterId())),
                         "the reform popup");
}

std::string showRoster() {
    if (!sceneRuns())
        return "no scene is running";
    ensurePetState();
    KivPetColumnsLayer* page = KivPetColumnsLayer::layer();
    if (page)
        static_cast<ox::Node*>(page)->setName("pet_columns");
    return toolkit::show(page, "the roster page");
}

std::string pushPetScene(int tab) {
    if (!sceneRuns())
        return "no scene is running";
    ensurePetState();
    // The tab is passed on unchecked. The scene is tested before the push, so a failed build
    // leaves the running scene in place.
    ox::Scene* scene = KivBringMonsterScene::scene(tab, 0);
    if (!scene)
        return "bringMonster.kivi gave no pet scene";
    ox::Director::getInstance()->pushScene(scene);
    return {};
}

std::string pushSpriteEvolve() {
    if (!sceneRuns())
        return "no scene is running";
    ensurePetState();
    BItemBox* box = BItemBox::getInstance();
    // Each stock is filled on its own and never reduced: 12 stones get 18 more, 20000 coins get
    // 5000 more, and larger amounts stay. This happens before the scene is made, so anything it
    // reads while being built includes them.
    if (box->getItemCount(kDemoEvolveSeal) == 0)
        box->addItem(kDemoEvolveSeal, 1, true);
    if (box->getItemCount(KivSpriteEvolveScene::kStoneItem) < kDemoEvolveStones)
        box->addItem(KivSpriteEvolveScene::kStoneItem,
                     kDemoEvolveStones - box->getItemCount(KivSpriteEvolveScene::kStoneItem), true);
    if (box->getCoin() < kDemoEvolveCoins)
        box->addCoin(kDemoEvolveCoins - box->getCoin(), ADD_COIN_DEBUG);
    ox::Scene* scene = KivSpriteEvolveScene::scene(0);
    if (!scene)
        return "sprite_evolve.kivi gave no scene";
    ox::Director::getInstance()->pushScene(scene);
    return {};
}

// The guide is opened without ensurePetState, so this hook gives no pets and makes no managers.
std::string showJewelGuide() {
    if (!sceneRuns())
        return "no scene is running";
    return toolkit::show(KivJewelGuideLayer::layer(), "the jewel guide");
}

// No scene has to run, because only the bag changes. Every call adds another ten, and the report
// gives the total: a bag that already held four shows x14.
std::string giveCardPieces() {
    ensurePetState();
    BItemBox* box = BItemBox::getInstance();
    if (!box)
        return "no bag";
    box->addItem(kTidepupPiece, kTidepupPieces, true);
    report("card pieces " + std::to_string(kTidepupPiece) + " x" + std::to_string(box->getItemCount(kTidepupPiece)));
    return {};
}

}  // namespace orvix::host::pets
