/*
 * Holds the table through which a script reaches a screen, a change of game state or a report by
 * name. A caller looks a row up with findDebugHook and runs its function, which returns an empty
 * string on success or the reason it failed. Rows for system popups, battle widgets and save slots
 * are built from the helpers here; the others forward to the hook namespaces of the single
 * features. What a player does in a popup afterwards arrives as "hook" events from static
 * listeners, not through the returned string.
 */
#include "DebugHooks.h"

#include "ActivityHooks.h"
#include "BattleHooks.h"
#include "CutsceneHooks.h"
#include "EquipHooks.h"
#include "HeroHooks.h"
#include "BigMapHooks.h"
#include "MapHooks.h"
#include "PetHooks.h"
#include "ReputationHooks.h"
#include "RewardHooks.h"
#include "SceneryHooks.h"
#include "TeamHooks.h"
#include "ShopHooks.h"
#include "StoryHooks.h"
#include "StoryScreenHooks.h"
#include "TextDb.h"
#include "ToolkitHooks.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "RateUsManager.h"
#include "kiv/KivAboutLayer.h"
#include "kiv/KivAdVideoAwardLayer.h"
#include "kiv/KivCloudStorageLayer.h"
#include "kiv/KivCommunicationScene.h"
#include "kiv/KivExchangeAndNoticeLayer.h"
#include "kiv/KivGameNoticeLayer.h"
#include "kiv/KivHintScene.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivMonsterHpCtrl.h"
#include "kiv/KivPowerCtrl.h"
#include "kiv/KivRadarChartCtrl.h"
#include "kiv/KivRateUsAwardLayer.h"
#include "kiv/KivRateUsLayer.h"
#include "kiv/KivScreen.h"
#include "kiv/KivSettingScene.h"
#include "kiv/KivTipsCtrl.h"
#include "save/SaveFile.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace orvix::host {

namespace {

// Above the running scene's own layers, where the game puts its debug panels.
constexpr int kDebugZOrder = 100;
// The tags tell the two message box hooks apart in the event log, where both use the same
// reporter. The descriptions in kHooks quote these numbers, so they change together.
constexpr unsigned int kTwoButtonTag = 1;
constexpr unsigned int kOneButtonTag = 2;

// The first lookup can fail simply because the texts have not been loaded yet, for instance on an
// early screen. The whole set is then loaded once and the key looked up again. The second result
// is not checked, so a key that does not exist raises no error here.
std::string text(const char* key) {
    std::string value;
    if (!TextDb::loadTextDbInfo(key, value)) {
        TextDb::loadTextDbInfos();
        TextDb::loadTextDbInfo(key, value);
    }
    return value;
}

// Reports each choice with the box's caller tag and closes the box, as the game's listeners do.
class MessageBoxReporter final : public KivMessageLayerEvent {
public:
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override { report("ok", box); }
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override { report("cancel", box); }

private:
    // Both buttons end here, so their lines differ only in the word: OK on the two-button box
    // emits "message box ok tag=1", Cancel emits "message box cancel tag=1".
    static void report(const char* button, KivMessageBoxLayer* box) {
        ox::EventLog::emit(
            "hook", std::string("message box ") + button + " tag=" + std::to_string(box->getCustomData()));
        // Comes last because taking the box out of its parent may destroy it, and the tag for the
        // event line is read from the box.
        box->removeFromParent();
    }
};

// The box is given this object's address and calls it when a button is pressed, long after
// openMessageBox has returned, so it has to live as long as the program.
MessageBoxReporter g_reporter;

// A null cancelKey stands for a box with OK alone: it is never looked up, and the box gets an
// empty cancel text. A new box text needs its key in the text database, since "DebugMessageBox",
// "OK" and the cancel key all go through text().
std::string openMessageBox(const char* cancelKey, unsigned int tag) {
    std::string content = text("DebugMessageBox");
    std::string ok = text("OK");
    std::string cancel = cancelKey ? text(cancelKey) : std::string();
    KivMessageBoxLayer* box =
        KivMessageBoxLayer::layer(&g_reporter, content.c_str(), ok.c_str(), cancel.c_str());
    if (!box)
        return "message_box.kivi gave no message box";
    // Set before the box enters the scene, so that any press already finds the right tag to
    // report.
    box->setCustomData(tag);
    if (!kiv::addToRunningScene(box, kDebugZOrder))
        return "no scene is running";
    return {};
}

// Makes no toast of its own but uses the one belonging to the running scene. On a scene without
// one the step fails with a reason instead of passing with nothing to see.
std::string showTips() {
    KivTipsCtrl* tips = KivTipsCtrl::runningSceneTips();
    if (!tips)
        return "no toast in the running scene";
    tips->showTips(text("DebugTips").c_str());
    return {};
}

// --- system and help screens

// Reports the cloud popup closing.
class CloudStorageReporter final : public KivCloudStorageLayerEvent {
public:
    void onKivCloudStorageLayerStart() override { ox::EventLog::emit("hook", "cloud storage closed"); }
};

// Shared by the backup and the restore popup, so the log line for closing is the same for both; a
// script has to know which one it opened.
CloudStorageReporter g_cloudReporter;

// Adds a ready-made popup above the running scene. The popup is created by the caller as the
// argument, so a null here means the creation failed, and layout serves only to name the culprit:
// a null from the about row gives "about.kivi gave no popup".
std::string showPopup(ox::Node* popup, const char* layout) {
    if (!popup)
        return std::string(layout) + " gave no popup";
    if (!kiv::addToRunningScene(popup, kDebugZOrder))
        return "no scene is running";
    return {};
}

// The counterpart of showPopup for whole scenes. The null check comes first so that a failed
// layout is named even when no scene is running either.
std::string pushScene(ox::Scene* scene, const char* layout) {
    if (!scene)
        return std::string(layout) + " gave no scene";
    // A push needs a scene to go on top of. Without this check the hook's scene could become the
    // first one and the step would pass before the game has started.
    if (!ox::Director::getInstance()->getRunningScene())
        return "no scene is running";
    ox::Director::getInstance()->pushScene(scene);
    return {};
}

// The prompt decides on the player's return through the rate-us state, which the game scene owns; outside
// one the hook makes it, so the prompt can be tried from any screen.
std::string openRateUs() {
    // Has to come before the prompt is made and shown, because the prompt relies on this state
    // when the player returns.
    RateUsManager::createInstance()->needShowComplete();
    KivRateUsLayer* prompt = KivRateUsLayer::layer();
    std::string failed = showPopup(prompt, "rate_us.kivi");
    // An empty reason also proves that prompt is not null, since showPopup turns a null into a
    // message. The prompt is therefore shown only after it has joined the scene, and is not
    // touched after a failure.
    if (failed.empty())
        prompt->showLayer();
    return failed;
}

// An HP bar, a power banner counting from 1200 to 1500 and a radar chart, side by side.
std::string showBattleWidgets() {
    // One layer carries all the widgets, so showPopup adds them in a single step and a failure
    // concerns them together. The node names let a widget be told from the others in the scene's
    // node tree.
    ox::Layer* board = ox::Layer::create();
    board->setName("battle_widgets");
    // A bar that cannot be made is left out and the rest still appears, so a passing step does not
    // prove that the bar is there.
    if (KivMonsterHpCtrl* bar = KivMonsterHpCtrl::layer()) {
        // The bar's own setName writes its name label; the node's name is the base's.
        static_cast<ox::Node*>(bar)->setName("monster_hp_ctrl");
        bar->setPosition(120, 400);
        // The ratio and the figures are set by separate calls and do not follow from each other
        // here. They are kept in agreement by hand: 60 of 100 is 0.6.
        bar->setHpRatio(0.6f);
        bar->setHp(60, 100);
        bar->setLevel(7);
        bar->setName("Mossback");
        // The two buffs have different ids and different pictures, so that two separate icons can
        // be told apart on the bar.
        bar->addBuffIcon(1, "program/ui_main.png");
        bar->addBuffIcon(2, "program/ui_btn.png");
        board->addChild(bar);
    }
    KivRadarChartCtrl* chart = KivRadarChartCtrl::create();
    chart->setName("radar_chart");
    chart->setPosition(640, 260);
    chart->setRadius(90);
    // The array's length comes from the chart, so it always fits setAbilities. If kAbilityCount
    // grows, the added entries start at zero; if it drops below five, this line stops compiling.
    // The five values differ so that a swapped or turned axis shows in the picture.
    const float abilities[KivRadarChartCtrl::kAbilityCount] = {0.9f, 0.6f, 0.4f, 0.8f, 0.5f};
    chart->setAbilities(abilities);
    board->addChild(chart);
    // Kept in a variable outside the check because the banner is needed twice: now to join the
    // board, and again at the end to start its count.
    KivPowerCtrl* power = KivPowerCtrl::layer();
    if (power)
        board->addChild(power);
    std::string failed = showPopup(board, "the battle widgets");
    // The count starts only when the board is really in a scene, and only if there is a banner. It
    // runs from 1200 to 1500, a gain of 300.
    if (failed.empty() && power)
        power->changePower(1200, 1500);
    return failed;
}

// --- save slots

// The slot the saved_slot hook fills: the second of the slot list.
constexpr int kSavedSlot = 1;

// Stores a played game (past the first story step, at `storyId`) in a slot through the game's own save file
// (its rows, digest and version), so the slot list has a saved slot to show, enter and erase before the game
// writes any of its own. Refused while a game holds a slot open.
std::string writeSavedSlot(unsigned storyId) {
    // There is one SaveFile instance for the whole program. Going on while a game owns it would
    // put the demo values into that game's file, and the deleteInstance below would take the file
    // away from under the game.
    if (SaveFile::getInstance())
        return "a game has slot " + std::to_string(SaveFile::getInstance()->getSlot()) + " open";
    // From here on the demo file is the program's current save file. There must be no return
    // before deleteInstance, or the next call would find it and report that a game has a slot
    // open.
    SaveFile* file = SaveFile::createInstance(kSavedSlot);
    // The values are fixed, so the slot list looks the same on each run and a picture of it can be
    // compared. The row descriptions in kHooks quote the level, coins and diamonds and have to
    // follow any change.
    file->setStringItem("GameTime", "12:34:56");
    // The only value that varies between the callers. 4010102 is the plain saved game, 4010103 is
    // one step further, where auto battle is open, and 4010301 is the step where the feats button
    // is open.
    file->setUintItem("StoryId", storyId);
    file->setUintItem("HeroLevel", 12);
    // The hero's own experience, so the game entered is at the level its slot shows (12 from 5544 on).
    file->setUintItem("heroExp", 5544);
    file->setUintItem("Coin", 3400);
    file->setUintItem("Diamond", 56);
    // The five cages every game starts with.
    file->setUintItem("CageCount", 5);
    // The save has to be finished, not just begun, before the instance goes away, hence the wait.
    // If doSave already fails, && skips the wait. The result is kept in a variable so that the
    // instance can be deleted first and the outcome reported afterwards.
    const bool stored = file->doSave() && file->waitForIdle();
    // Runs after a failed save as well, which leaves the program without an open slot, as it was
    // on entry. The game can then open the slot itself.
    SaveFile::deleteInstance();
    if (!stored)
        return "slot " + std::to_string(kSavedSlot) + " could not be stored";
    ox::EventLog::emit("hook", "saved slot " + std::to_string(kSavedSlot));
    return {};
}

// Each row gives the name a script uses, a description and the function to run. A function without
// parameters is named directly; one that needs a choice is wrapped in a lambda that fixes it, so
// shop_tab_3 calls showShopTab(3). Nothing in a row runs while the table is built, so rows may
// rely on a game or scene that exists only later. A new row needs a name of its own, because the
// search stops at the first match and a second row with that name would never be reached.
const std::vector<DebugHook> kHooks = {
    {"message_box", "a message box with OK and Cancel, caller tag 1",
     [] { return openMessageBox("Cancel", kTwoButtonTag); }},
    {"message_box_ok", "a message box with OK alone, caller tag 2",
     [] { return openMessageBox(nullptr, kOneButtonTag); }},
    {"tips", "a toast tip over the running scene", &showTips},
    {"about", "the about popup", [] { return showPopup(KivAboutLayer::layer("about.kivi"), "about.kivi"); }},
    {"cloud_backup", "the cloud popup backing the slots up",
     [] {
         // The same popup, listener and layout serve both cloud rows; only this mode decides
         // whether the slots are backed up or restored.
         return showPopup(KivCloudStorageLayer::layer(&g_cloudReporter, CLOUD_STORAGE_BACKUP),
                          "cloud_storage.kivi");
     }},
    {"cloud_restore", "the cloud popup restoring the slots",
     [] {
         // Built anew for each call, so a restore does not depend on an earlier backup popup.
         return showPopup(KivCloudStorageLayer::layer(&g_cloudReporter, CLOUD_STORAGE_RESTORE),
                          "cloud_storage.kivi");
     }},
    {"game_notice", "the notice popup with the remote \"ColorNotice\"",
     [] { return showPopup(KivGameNoticeLayer::layer(), "game_notice.kivi"); }},
    {"exchange_notice", "the free-diamonds-and-notices popup, tabs by the remote switches",
     [] { return showPopup(KivExchangeAndNoticeLayer::layer(), "exchange_notice.kivi"); }},
    {"video_award", "the video award popup for diamonds",
     [] { return KivAdVideoAwardLayer::showLayer(true) ? std::string() : "no video award popup"; }},
    {"settings", "the settings screen over the running scene, as the map's HUD opens it",
     [] { return showPopup(KivSettingScene::layer(), "setting.kivi"); }},
    {"hint", "the help scene, pushed", [] { return pushScene(KivHintScene::scene(), "hint.kivi"); }},
    {"communication", "the community scene, pushed",
     [] { return pushScene(KivCommunicationScene::scene(), "communication.kivi"); }},
    {"rate_us", "the rate-us prompt", &openRateUs},
    {"rate_us_award", "the rate-us award notice with its diamond reward",
     [] {
         // showLayer puts the notice up itself, so showPopup is not needed. Its result only says
         // whether there is a notice, and is turned here into the table's convention: empty for
         // success, a reason otherwise.
         return KivRateUsAwardLayer::showLayer(KivRateUsAwardLayer::kRewardKind) ? std::string()
                                                                                 : "no rate-us award notice";
     }},
    {"battle_widgets", "an HP bar, a power banner and a radar chart", &showBattleWidgets},
    {"tab_controller", "the tab bar, tab 1 hinted and tab 2 locked", &toolkit::showTabController},
    {"item_cells", "four item cells; holding one shows its tip", &toolkit::showItemCells},
    {"item_award", "the received-award effect of the first item cell", &toolkit::playItemAward},
    {"get_items", "the items-received popup with three items", &toolkit::showGetItems},
    {"color_text", "rich coloured text, revealed like a typewriter", &toolkit::showColorText},
    {"lack_coin", "the coin-shortage popup for 5000 coins, caller tag 3", &toolkit::showLackCoin},
    {"internet_time_check", "the internet-time gate while no internet time is known",
     &toolkit::showInternetTimeCheck},
    {"toolkit_widgets", "press feedback, scroll buttons, stroked and counting labels, shader sprites",
     &toolkit::showToolkitWidgets},
    {"page_ctrl", "the page counter for 7 items at 3 a page", &toolkit::showPageCtrl},
    {"saved_slot", "slot 1 holds a played game (hero level 12, 3400 coins, 56 diamonds)",
     [] { return writeSavedSlot(4010102); }},
    {"saved_slot_auto", "the same game one story step further, where auto battle is open",
     [] { return writeSavedSlot(4010103); }},
    {"saved_slot_feats", "the same game at the oak (story step 4010301), where the feats button is open",
     [] { return writeSavedSlot(4010301); }},
    {"town_map", "the home town map 1000, pushed", &maps::showTownMap},
    {"hub", "the home hub, as the way back from a big map brings it (in a game)", &bigmap::showHub},
    {"hub_state", "reports the hub's tiers, its glide and its world entries", &bigmap::reportHub},
    {"map_screen", "the HUD's map button: the world map on a big map, the town map in a town",
     &bigmap::openMapScreen},
    {"world_search", "the world selection, as its cutscene command adds it", &bigmap::showWorldSearch},
    {"big_map_town", "changes to the first big map's town", &bigmap::gotoFirstTown},
    {"big_map_progress", "reports the completion of the first big map and its town", &bigmap::reportProgress},
    {"big_map_first", "changes to the first map of the first big map", &bigmap::gotoFirstBigMap},
    {"hang_pet_finished", "a pet has hung its whole time at the current map's hang-pet spot",
     &bigmap::finishHangPet},
    {"hang_pet_spot", "the hero reaches the current map's hang-pet spot", &bigmap::reachHangPetSpot},
    {"hang_pet_state", "reports the current map's hang-pet spot, its popup and the game's toast",
     &bigmap::reportHangPetSpot},
    {"big_map_xml", "writes the map object lists of every big map and town from the maps",
     &bigmap::writeMapObjectLists},
    {"battle", "the demo town's monsters met: their battle pushed", &battle::startBattle},
    {"battle_boss", "the demo town's boss team met: a boss battle pushed", &battle::startBossBattle},
    {"battle_six", "six monsters against a full line-up of pets, assisters and the hero",
     &battle::startBattleOfSix},
    {"world_state", "reports the current map, its monsters, the battle state and the story step",
     &maps::reportWorldState},
    {"map_objects", "reports the current map's collectables and coins, the collecting bar and the HUD's menu",
     &maps::reportMapObjects},
    {"team_pets", "the player gets the demo pets Emberfox, Tidepup and Mossback", &team::giveTeamPets},
    {"pet_skills", "the pet skills popup for the first demo pet, with 3000 coins", &team::showPetSkills},
    {"battle_team", "the battle-team scene on the arrangement page, pushed",
     [] { return team::showBattleTeam(1); }},
    {"battle_team_list", "the battle-team scene on the assister list, pushed",
     [] { return team::showBattleTeam(0); }},
    {"assister_jewel", "the assister jewel page for Brannoc, demo jewels in the bag, pushed",
     &team::showAssisterJewels},
    {"single_out", "the demo town's captain challenges the player to a one-pet duel", &team::startDuel},
    {"battle_win", "every monster of the running battle falls", &team::winBattle},
    {"battle_lose", "every fighter of the player's side in the running battle falls", &battle::loseBattle},
    {"catch_kit", "baits, the demo pets' cards and the hero's Capture skill for catching pets",
     &battle::giveCatchKit},
    {"loop_tasks", "the task givers' list of the loop tasks (in a game)", &reputation::showLoopTaskList},
    {"loop_task_giver", "the task popup of the first task giver (in a game)",
     &reputation::showFirstTaskGiver},
    {"loop_task_event", "the game event the accepted loop task waits for, as much as it needs",
     &reputation::completeAcceptedTask},
    {"reputation_shop", "the reputation shop (in a game)", &reputation::showReputationShop},
    {"shop_tab_0", "the shop on its diamond packs", [] { return shop::showShopTab(0); }},
    {"shop_tab_1", "the shop on its items for diamonds", [] { return shop::showShopTab(1); }},
    {"shop_tab_2", "the shop on its gift packets", [] { return shop::showShopTab(2); }},
    {"shop_tab_3", "the shop on its timed gifts", [] { return shop::showShopTab(3); }},
    {"shop_tab_4", "the shop on its discounted sale", [] { return shop::showShopTab(4); }},
    {"quick_buy", "the diamond quick-buy popup for 60 diamonds", &shop::showQuickBuy},
    {"buy_coin", "the coin purchase popup, diamonds into coins", &shop::showBuyCoin},
    {"item_quick_buy", "the quick purchase of item 40001 in diamonds or coins", &shop::showItemQuickBuy},
    {"gift_package", "the offer popup of the promotion bundle", &shop::showGiftPackage},
    {"bag_items", "the demo bag: a package, coin food, feathers, a faded map, breads and red chips (in a game)",
     &shop::giveBagItems},
    {"inventory", "reports coins, diamonds, purchased diamonds, cages, pets and item cells",
     &shop::reportInventory},
    {"activity_list", "the daily activity list with its contribution bar and cards",
     &activity::showActivityList},
    {"activity_detail", "the detail popup of the escort activity", &activity::showActivityDetail},
    {"activity_escort", "the escort run screen, as its card opens it",
     [] { return activity::openActivity("ActivityEscort"); }},
    {"activity_kill", "the level-challenge popup, as its card opens it",
     [] { return activity::openActivity("ActivityKill"); }},
    {"activity_practice", "the practice popup, as its card opens it",
     [] { return activity::openActivity("ActivityPractice"); }},
    {"activity_quiz", "the quiz popup, as its card opens it", [] { return activity::openActivity("ActivityQA"); }},
    {"activity_bowl", "the treasure bowl popup, as its card opens it",
     [] { return activity::openActivity("ActivityTreasureBowl"); }},
    {"activity_trust", "the commission popup, as its card opens it",
     [] { return activity::openActivity("ActivityTrust"); }},
    {"pet_attr", "the attribute panel of the first pet, a red chip on it", &pets::showAttributes},
    {"pet_rename", "the rename box for the first pet, answered as the roster answers it", &pets::showRename},
    {"pet_hang", "the hanging popup of Elder Moss (2001), as his big-map spot opens it", &pets::showHang},
    {"pet_hang_collect", "Elder Moss's spot collects the reward of a finished hanging",
     &pets::collectHangReward},
    {"descompose", "the decomposition popup on the card pieces, demo pieces in the bag",
     [] { return pets::showDescompose(0); }},
    {"descompose_pets", "the decomposition popup on the pets, as the roster's release button opens it",
     [] { return pets::showDescompose(1); }},
    {"descompose_day_160", "today's decompositions come to 160 spirit stones", &pets::useDayAllowance},
    {"role_upgrade_hero", "the level-up purchase for the hero", [] { return pets::showRoleUpgrade(false); }},
    {"role_upgrade_pet", "the level-up purchase for the first pet", [] { return pets::showRoleUpgrade(true); }},
    {"hero_skills_unlock", "opens the hero's skill tab and skill button and gives 3000 coins",
     &hero::unlockSkills},
    {"hero_skills", "the hero skills scene on the attack skills, pushed", [] { return hero::pushSkillScene(0); }},
    {"pet_reform", "the reform popup of the first pet, two reform tickets and 3000 coins in the bag",
     &pets::showReform},
    {"equipment", "the equipment scene on slot 0 and its attributes tab, pushed; tickets, shards and coins once",
     [] { return equip::pushEquipmentScene(3); }},
    {"equipment_strength", "the equipment scene on its strengthening tab, pushed",
     [] { return equip::pushEquipmentScene(2); }},
    {"equipment_unlock_upgrade", "opens the upgrade tab and raises the hero to level 3", &equip::unlockUpgrade},
    {"equipment_state", "reports each slot's equipment and rank, the tickets, shards and coins",
     &equip::reportEquipment},
    {"jewel_scene", "the jewel scene of the spirits and the assisters on its spirit tab, pushed",
     [] { return equip::pushJewelScene(0); }},
    {"equipment_jewels", "two fang chips (100201) into the bag once, then the jewels report", &equip::giveJewels},
    {"equipment_jewel_state", "reports the jewels in each slot's holes and the fang chips in the bag",
     &equip::reportJewels},
    {"item_guide", "the item source guide for the iron shard (60001)", [] { return equip::showItemGuide(60001); }},
    {"pet_roster", "the pet roster page on the first pet, the demo pets given first", &pets::showRoster},
    {"pet_scene", "the pet scene on the roster, pushed", [] { return pets::pushPetScene(0); }},
    {"pet_scene_handbook", "the pet scene on the handbook, pushed", [] { return pets::pushPetScene(1); }},
    {"sprite_evolve", "the spirit evolution scene, pushed, with a spirit seal, 30 spirit stones and 25000 coins",
     &pets::pushSpriteEvolve},
    {"jewel_guide", "the jewel guide over the running scene", &pets::showJewelGuide},
    {"pet_card_pieces", "ten of Tidepup's card pieces into the bag", &pets::giveCardPieces},
    {"lucky_bag", "the lucky bag scene, pushed (in a game)", &rewards::showLuckyBag},
    {"lucky_bag_state", "reports the lucky bag's position, bags and missions", &rewards::reportLuckyBag},
    {"lucky_bag_missions", "the daily missions counted as done, as the features count them",
     &rewards::finishLuckyBagMissions},
    {"prize_missions", "reports each prize mission's progress, need and received mark",
     &rewards::reportPrizeMissions},
    {"prize_page", "the prize page over the running scene", &rewards::showPrizePage},
    {"guidance", "the guidance scene on its guidance tab, pushed", &rewards::pushGuidance},
    {"prize_steal", "a stolen item from a mossling counted, as the steal skill counts it",
     &rewards::stealForPrize},
    {"benefits", "the benefits scene on the sign-in (in a game; the gate without internet time)",
     [] { return rewards::showBenefits("sign_in"); }},
    {"benefits_seven_days", "the benefits scene on the seven-day rewards",
     [] { return rewards::showBenefits("seven_days"); }},
    {"benefits_newcomer", "the benefits scene on the newcomer gifts", [] { return rewards::showBenefits("newcomer"); }},
    {"benefits_gift", "the benefits scene on the gift packets", [] { return rewards::showBenefits("gift"); }},
    {"benefits_state", "reports the sign-in, seven-day and newcomer states", &rewards::reportBenefits},
    {"comic", "comic 1 over the running scene, as the comic command will show it", &storyscreens::showComic},
    {"tutorial", "tutorial 1 over the running scene (its steps cut out three spots)", &storyscreens::beginTutorial},
    {"tutorial_next", "the running tutorial's next step, as a button it points at does", &storyscreens::nextTutorialStep},
    {"mail", "the mailbox over the game scene, as the HUD's mail button opens it (in a game)",
     &story::showMailbox},
    {"saved_mails", "reports the mailbox as the last save collected it (in a game)", &story::reportSavedMails},
    {"level_run", "reports the level run: its level, kind and cleared teams (in a game)", &story::reportLevelRun},
    {"level_win_team", "the level run wins its next team that counts, as a won battle does (in a game)",
     &story::winLevelTeam},
    {"level_sweep", "the sweep of level 102 over the running scene, as the level detail opens it (in a game)",
     &story::showLevelSweep},
    {"level_entry", "the level entry scene on the chapter list, pushed (in a game)",
     [] { return story::showLevelEntry(0); }},
    {"level_entry_state", "reports the running level entry's tab and chosen chapter", &story::reportLevelEntry},
    {"level_entry_branch_line", "the level entry routed to the first challenge level, on the branch line (in a game)",
     &story::showLevelEntryRoutedToBranchLine},
    {"cutscene_skip", "the running cutscene's hold-to-skip control, skipping to the elder's label 9 (in a game)",
     &cutscenes::armSkip},
    {"chapter_info", "the chapter banner on the game's popup layer (in a game)", &cutscenes::showChapterInfo},
    {"guide_layer", "the demo guide over the map; its button reports and closes it (in a game)",
     &cutscenes::showGuide},
    {"feature_unlock", "plays the feature-unlock script 4: banner, toast, unlock popup, flying icon (in a game)",
     &cutscenes::playFeatureUnlock},
    {"scenery", "the info popup of the first scenery stage, as its big-map spot opens it (in a game)",
     &scenery::showSceneryInfo},
    {"scenery_state", "reports the first scenery stage's bee, moves, rewards, coins and diamonds",
     &scenery::reportScenery},
    {"scenery_step", "the grid's bee takes the first direction its pad shows", &scenery::stepSceneryBee},
    {"companion", "the affection screen of companion 102, as the home hub shows it (in a game)",
     &scenery::showCompanion},
    {"companion_items", "the player gets the items companion 102 asks for", &scenery::giveCompanionItems},
};

}  // namespace

// Hands out the table itself, not a copy, and it stays valid until the program ends. It is filled
// during static initialisation, so code in another file must not call this from its own static
// initialisers, where the table may still be empty.
const std::vector<DebugHook>& debugHooks() {
    return kHooks;
}

// Compares whole names with upper and lower case kept apart, so "hub" finds its own row and not
// "hub_state". The result points into the table: the caller does not own it and may keep it. An
// unknown or empty name gives null, which has to be checked before the hook is run.
const DebugHook* findDebugHook(const std::string& name) {
    // A plain search from the top is enough for a table of this size that is consulted once per
    // name.
    for (const DebugHook& hook : kHooks)
        if (name == hook.name)
            return &hook;
    return nullptr;
}

}  // namespace orvix::host
