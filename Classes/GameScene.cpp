/*
 * Runs the life of one game: it puts up the loading screen, builds tables, managers and layers in
 * a single delayed step, moves the player between maps and levels, and takes everything down in
 * the destructor. The managers find each other through static accessors, so the order of creation
 * and deletion here decides which of them can still be reached at a given moment. m_loaded
 * separates a scene that built a game from one that never got that far. Level requests are written
 * into the user's auto-routing record, and map changes end in the world layer.
 */
#include "GameScene.h"

#include <string>

#include "BGMManager.h"
#include "BItemBox.h"
#include "BattleRoleDb.h"
#include "BigMapManager.h"
#include "CollectionDb.h"
#include "EnergyManager.h"
#include "GameConfigDb.h"
#include "GameTutorial/TutorailManager.h"
#include "HangPetManager.h"
#include "HeroDataCenter.h"
#include "HintManager.h"
#include "LockUiManager.h"
#include "MapLayer.h"
#include "NotificationCenter.h"
#include "PetManager.h"
#include "RateUsManager.h"
#include "RoleDb.h"
#include "RoleExpDb.h"
#include "SensitiveWordDb.h"
#include "SettingManager.h"
#include "StoryManager.h"
#include "achievement/BAchievementManager.h"
#include "TextDb.h"
#include "TownManager.h"
#include "TreasureBoxManager.h"
#include "UmengWrapper.h"
#include "User.h"
#include "WorldLayer.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "activity/ActivityManager.h"
#include "activity/ActivityReferenceEconomyDb.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "battle/AssisterManager.h"
#include "battle/BattleTeam.h"
#include "battle/MonsterAiDb.h"
#include "battle/MonsterTeamDb.h"
#include "battle/SingleOutManager.h"
#include "battle/SpiritAndAssisterManager.h"
#include "comic/ComicManager.h"
#include "cutscenes/KivTalkLayer.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "descompose/DescomposeManager.h"
#include "intimacy/IntimacyManager.h"
#include "direct/DirectManager.h"
#include "direct/PrizeMissionManager.h"
#include "hero/EquipmentManager.h"
#include "hero/FollowPetManager.h"
#include "hero/KivFollowPetIconsLayer.h"
#include "kiv/KivBlackScreenLayer.h"
#include "kiv/KivAnimationLoadingLayer.h"
#include "kiv/KivCollectionLayer.h"
#include "kiv/KivCollectionUnlockLayer.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivMapLoadingLayer.h"
#include "kiv/KivSaveScene.h"
#include "kiv/KivTipsCtrl.h"
#include "bigmap/KivMainGameLayer.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelDb.h"
#include "level/LevelManager.h"
#include "luckyBag/LuckyBagManager.h"
#include "mail/MailManager.h"
#include "pending/PendingReport.h"
#include "playGuide/PlayGuideManager.h"
#include "reputation/LoopTaskManager.h"
#include "reputation/ReputationManager.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"
#include "scenery/SceneryManager.h"
#include "shop/GiftPackageManager.h"
#include "shop/IAPManager.h"
#include "skill/SkillDb.h"
#include "sprite/Sprite.h"

namespace {

GameScene* g_instance = nullptr;

// Leaves time for the loading screen to be drawn before onLoadScene() blocks the frame with its
// work.
constexpr float kLoadDelay = 0.1f;
constexpr float kBackToSlotsDelay = 0.01f;
constexpr float kMainGameLayerDelay = 0.3f;
constexpr unsigned kHomeTownMapId = 1000;

// Z-orders of the game scene's children.
constexpr int kWorldZOrder = 0;
constexpr int kStoryZOrder = 1;
constexpr int kUiZOrder = 2;
constexpr int kBlackScreenZOrder = 3;
constexpr int kOverlayZOrder = 4;
constexpr int kCustomZOrder = 5;
// The highest of the game scene's own children, so a loading screen lies over the HUD, the
// overlays and the popups.
constexpr int kLoadingZOrder = 6;
// Used on children of the running scene, not of the game scene, so it ranks against the game scene
// as a whole and not against the values above.
constexpr int kFlyInZOrder = 100;

const char* const kFlyInBag = "program/ui_yyj_fudai_01.png";
const char* const kFlyInLayout = "get_item_effect.kivi";
const char* const kBagOpenSound = "sound/baoguo_tanchubaoguo.mp3";
const char* const kBagDropSound = "sound/baoguo_diaorubaoguo.mp3";

// A layer whose factory returned null is left out, and the load goes on without it.
void addIfMade(ox::Node* parent, ox::Node* child, int zOrder) {
    if (child)
        parent->addChild(child, zOrder);
}

void playSound(const char* name) {
    if (BGMManager* music = BGMManager::getInstance())
        music->playSound(name);
}

// The world layer's current map: its id and its "level" property. None while the world layer is not part of
// the game.
struct CurrentMap {
    // While this is false the two ids are only defaults. Test it before comparing them, because 0
    // is also a level id that changeLevel() accepts.
    bool shown = false;
    unsigned mapId = 0;
    unsigned level = 0;
};

// A big map or a town is open once its story step is done; without the big-map manager none is.
bool bigMapLocked(unsigned levelId) {
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    return !bigMaps || bigMaps->isMapLock(levelId);
}

CurrentMap currentMap() {
    CurrentMap current;
    WorldLayer* world = WorldLayer::getInstance();
    // Covers a missing world layer and a world layer without a current map in one test; both give
    // the empty record.
    if (MapLayer* map = world ? world->getCurrentMap() : nullptr) {
        current.shown = true;
        current.mapId = map->getMapId();
        current.level = map->getMapInfo().level;
    }
    return current;
}

// A story level asks its chapter model, a challenge level the challenge manager; locked while they do not
// exist.
bool isStoryOrChallengeLevelUnlocked(const LevelDbInfo& row) {
    if (row.levelType == LevelTypeChallenge) {
        const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
        return challenges && challenges->isLevelUnlock(row.id);
    }
    LevelManager* levels = LevelManager::getInstance();
    if (!levels)
        return false;
    // Every type except the elite one ends up at the common chapter model here, so callers pass
    // only story and challenge rows.
    LevelStory* story =
        row.levelType == LevelTypeEliteStory ? levels->getEliteLevelStory() : levels->getCommonLevelStory();
    return story->isLevelUnlock(row.id);
}

// The second half of the fly-in: the item's icon drops into the bag.
void showCollectedItem(unsigned itemId) {
    playSound(kBagOpenSound);
    ox::Scene* running = ox::Director::getInstance()->getRunningScene();
    ox::Node* effect = KivLoaderFactory::loadNodeFromLayout(kFlyInLayout);
    if (!running || !effect)
        return;
    // The icon's node sits two levels down: tag 0 inside the child with tag 0. Without the outer
    // one the effect still plays, just with no icon set.
    ox::Node* holder = effect->getChildByTag(0);
    if (holder)
        kiv::showWhole(holder->getChildByTag(0), kiv::itemIcon(kiv::itemRow(itemId)));
    running->addChild(effect, kFlyInZOrder);
    // Counted from the start, the drop sound comes at 1.2 s and the effect removes itself at 1.2 +
    // 0.8 = 2.0 s, so nobody has to keep a pointer to it.
    effect->runAction(ox::Sequence::create(ox::DelayTime::create(1.2f),
                                           ox::CallFunc::create([] { playSound(kBagDropSound); }),
                                           ox::DelayTime::create(0.8f), ox::RemoveSelf::create()));
}

}  // namespace

ox::Scene* GameScene::scene(int slot) {
    GameScene* game = create();
    if (!game)
        return nullptr;
    // The slot is stored only after create() has returned, so code that runs inside create() still
    // sees the default 0. The load may use it because it runs later, from the schedule.
    game->m_saveSlot = slot;
    ox::Scene* scene = ox::Scene::create();
    scene->addChild(game);
    return scene;
}

GameScene* GameScene::create() {
    return ox::createObject<GameScene>();
}

GameScene* GameScene::getInstance() {
    return g_instance;
}

GameScene::GameScene() {
    // Set before init() and the load, so the layers and managers made there can already reach the
    // scene through getInstance().
    g_instance = this;
    pending::resetOncePerGame();
}

// This body runs before the base class is destroyed, so child layers released by the base go after
// the managers. A layer's destructor therefore has to test a manager for null before using it.
GameScene::~GameScene() {
    // A newer game scene may have taken the pointer over already; clearing it without this test
    // would hide that one.
    if (g_instance == this)
        g_instance = nullptr;
    // A game scene that never loaded owns nothing: managers made before it (a kept purchase) stay.
    if (m_loaded)
        deleteGame();
}

bool GameScene::init() {
    if (!ox::Layer::init())
        return false;
    m_mapLoadingLayer = KivMapLoadingLayer::layer();
    addIfMade(this, m_mapLoadingLayer, kLoadingZOrder);
    m_animationLoadingLayer = KivAnimationLoadingLayer::layer();
    if (m_animationLoadingLayer) {
        addChild(m_animationLoadingLayer, kLoadingZOrder);
        // Hidden at first, because it shares its z-order with the map loading layer; backToCar()
        // starts its animation.
        m_animationLoadingLayer->setVisible(false);
    }
    // The player sees the loading screen while the load runs.
    if (m_mapLoadingLayer) {
        m_mapLoadingLayer->updateTipText();
        m_mapLoadingLayer->setVisible(true);
    }
    // Paused until the scene is shown, so the delay counts from then.
    scheduleOnce(&GameScene::onLoadScene, kLoadDelay);
    return true;
}

void GameScene::onLoadScene(float dt) {
    (void)dt;
    if (m_loaded)
        return;
    // Set before the first object is made, so from here on destroying the scene runs the whole of
    // deleteGame().
    m_loaded = true;
    ox::EventLog::emit("game", "load slot " + std::to_string(m_saveSlot));

    // First: every persistent object below registers with the open slot and reads its keys from it.
    SaveFile::createInstance(m_saveSlot);

    // The tables come before the user and the managers, so their rows can be read while those are
    // being made.
    TextDb::loadTextDbInfos();
    BattleRoleDb::createInstance();
    RoleDb::createInstance();
    LevelDb::createInstance();
    MonsterAiDb::createInstance();
    MonsterTeamDb::createInstance();
    CollectionDb::createInstance();
    ActivityReferenceEconomyDb::createInstance();
    SensitiveWordDb::createInstance();

    // From now on the global tick runs every frame, whatever scene is on top. No frame runs before the
    // managers it calls exist: they are made below, in this same step.
    ox::Director::getInstance()->setNotificationNode(NotificationCenter::create());

    // The account is made and initialised ahead of the managers, which may ask for it while they
    // are created.
    User::createInstance();
    User::getInstance()->initialize();
    LevelChallengeManager::createInstance();
    LevelManager::createInstance();
    StoryManager::createInstance();
    LockUiManager::createInstance();
    BItemBox::createInstance();
    BattleTeam::createInstance();
    TreasureBoxManager::createInstance();
    BAchievementManager::createInstance();
    BenefitGiftPacketManager::createInstance();
    GiftPackageManager::createInstance();
    SettingManager::createInstance();
    EnergyManager::createInstance();
    ReputationManager::createInstance();
    LoopTaskManager::createInstance();
    ComicManager::createInstance();
    TutorailManager::createInstance();
    BItemBox::createInstance();  // exists already: no effect
    EquipmentManager::createInstance();
    HeroDataCenter::createInstance();
    ActivityManager::createInstance();
    PetManager::createInstance();
    AssisterManager::createInstance();
    BattleTeam::createInstance();  // exists already: no effect
    BigMapManager::createInstance();
    TownManager::createInstance();
    MailManager::createInstance();
    HangPetManager::createInstance();
    SceneryManager::createInstance();
    DescomposeManager::createInstance();
    IntimacyManager::createInstance();
    SpiritAndAssisterManager::createInstance();
    PrizeMissionManager::createInstance();
    DirectManager::createInstance();
    RateUsManager::createInstance();
    LuckyBagManager::createInstance();
    PlayGuideManager::createInstance();
    FollowPetManager::createInstance();
    // Kept behind the last createInstance(), so the hint is worked out with every manager of the
    // list in place.
    EquipmentManager::getInstance()->updateEquipmentHint();

    m_customLayer = ox::Layer::create();
    addChild(m_customLayer, kCustomZOrder);
    addIfMade(this, KivGameUiLayer::layer(), kUiZOrder);
    m_currentStoryLayer = KivCurrentStoryLayer::layer();
    addIfMade(this, m_currentStoryLayer, kStoryZOrder);
    m_blackScreenLayer = KivBlackScreenLayer::layer();
    // At z-order 3 it lies over the world, story and HUD layers (0 to 2), so it must not start out
    // visible.
    if (m_blackScreenLayer)
        m_blackScreenLayer->setVisible(false);
    addIfMade(this, m_blackScreenLayer, kBlackScreenZOrder);
    addIfMade(this, KivCollectionLayer::layer(), kStoryZOrder);
    addIfMade(this, KivCollectionUnlockLayer::layer(), kStoryZOrder);
    addIfMade(this, KivTalkLayer::layer(), kOverlayZOrder);
    m_tipsCtrl = KivTipsCtrl::layer();
    addIfMade(this, m_tipsCtrl, kOverlayZOrder);
    m_followPetIconsLayer = KivFollowPetIconsLayer::layer();
    if (m_followPetIconsLayer)
        m_followPetIconsLayer->setVisible(false);
    addIfMade(this, m_followPetIconsLayer, kOverlayZOrder);

    // Its initialisation starts a first map-change step, which shows the loading screen.
    addChild(WorldLayer::create(), kWorldZOrder);
    // Takes down the loading screen that the world layer's creation has just shown, before the
    // changeMap() below starts the real move.
    if (m_mapLoadingLayer)
        m_mapLoadingLayer->setVisible(false);

    // A slot whose story still stands at the default step counts as new, however often it was
    // entered. A player who left during that step starts on the first story map again; with any
    // other step he starts in the home town.
    if (StoryManager::getInstance()->getCurrentStoryId() == GameConfigDb::getUintValue("DefaultStoryId")) {
        // A new game: the first story map.
        changeMap(GameConfigDb::getUintValue("DefaultMapId"), 0);
        UmengWrapper::setUserLevel(1);
    } else {
        changeMap(kHomeTownMapId, 0);
    }

    checkSaveFile();
    User::getInstance()->addPushNotify();
}

// Goes roughly backwards through the load: feature managers, then story, levels and user, then the
// tables, then the save file. SingleOutManager, IAPManager, HintManager and RoleExpDb are deleted
// here although onLoadScene() does not create them, since they can come into being elsewhere. A
// manager added to the load needs its line here too, ahead of the tables it reads and of the save
// file it writes to; otherwise it would carry the state of this slot into the next game.
void GameScene::deleteGame() {
    FollowPetManager::deleteInstance();
    LuckyBagManager::deleteInstance();
    RateUsManager::deleteInstance();
    PrizeMissionManager::deleteInstance();
    DirectManager::deleteInstance();
    SpiritAndAssisterManager::deleteInstance();
    IntimacyManager::deleteInstance();
    DescomposeManager::deleteInstance();
    SingleOutManager::deleteInstance();
    SceneryManager::deleteInstance();
    TownManager::deleteInstance();
    HangPetManager::deleteInstance();
    MailManager::deleteInstance();
    BigMapManager::deleteInstance();
    BattleTeam::deleteInstance();
    AssisterManager::deleteInstance();
    EquipmentManager::deleteInstance();
    PetManager::deleteInstance();
    HeroDataCenter::deleteInstance();
    BItemBox::deleteInstance();
    IAPManager::deleteInstance();
    TutorailManager::deleteInstance();
    HintManager::deleteInstance();
    SettingManager::deleteInstance();
    BattleTeam::deleteInstance();  // gone already: no effect
    BAchievementManager::deleteInstance();
    ActivityManager::deleteInstance();
    BenefitGiftPacketManager::deleteInstance();
    GiftPackageManager::deleteInstance();
    TreasureBoxManager::deleteInstance();
    LoopTaskManager::deleteInstance();
    ReputationManager::deleteInstance();
    EnergyManager::deleteInstance();
    LockUiManager::deleteInstance();
    StoryManager::deleteInstance();
    LevelChallengeManager::deleteInstance();
    LevelManager::deleteInstance();
    // ComicManager and PlayGuideManager are deleted after the account, so their destructors must
    // not count on it.
    User::deleteInstance();
    SkillDb::clearCaches();
    ComicManager::deleteInstance();
    PlayGuideManager::deleteInstance();

    // The tick stops here: the managers it calls are gone. The director may be ending itself (it releases its
    // scenes first), so it is not made anew here.
    if (ox::Director* director = ox::Director::getInstanceIfExists()) {
        // Only a node of the game's tick type is taken out; the cast gives null for no node or one
        // of another type, and then nothing is changed.
        if (dynamic_cast<NotificationCenter*>(director->getNotificationNode()))
            director->setNotificationNode(nullptr);
    }

    // The tables go only after the managers, whose destructors may still look up rows.
    SensitiveWordDb::deleteInstance();
    RoleExpDb::deleteInstance();
    LevelDb::deleteInstance();
    MonsterAiDb::deleteInstance();
    MonsterTeamDb::deleteInstance();
    CollectionDb::deleteInstance();
    ActivityReferenceEconomyDb::deleteInstance();
    BattleRoleDb::deleteInstance();
    RoleDb::deleteInstance();
    TextDb::purge();
    // Last: every object that writes into the slot is gone by now, and this joins the writer.
    SaveFile::deleteInstance();
    ox::EventLog::emit("game", "close slot " + std::to_string(m_saveSlot));
}

// Each half is skipped when its layer does not exist. Without a world layer no map change happens,
// and the caller is not told.
void GameScene::changeMap(unsigned mapId, unsigned spawnIndex) {
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->hideFunctionUi();
    if (WorldLayer* world = WorldLayer::getInstance())
        world->changeMap(mapId, spawnIndex);
}

// Asks the same questions as changeLevel() but leaves the HUD, the routing record and the map
// alone. Both use the same two helpers for the lock test, so a changed unlock rule belongs in
// those; otherwise a level could be shown as open and then refused.
bool GameScene::isLevelUnlocked(unsigned levelId) {
    const LevelDb* levels = LevelDb::getInstance();
    const LevelDbInfo* row = levels ? levels->loadLevelDbInfo(levelId) : nullptr;
    // Null stands for a missing table as well as a missing row, and both are answered as locked.
    if (!row) {
        ox::logError("GameScene::isLevelUnlocked: level %u has no row in \"level\"", levelId);
        return false;
    }
    switch (row->levelType) {
        case LevelTypeCommonStory:
        case LevelTypeEliteStory:
        case LevelTypeChallenge:
            return isStoryOrChallengeLevelUnlocked(*row);
        case LevelTypeTown:
            return !bigMapLocked(levelId);
        case LevelTypeBigMap:
        case LevelTypeBigMapSecond:
            return !bigMapLocked(levelId);
        // A kind without an unlock rule is open.
        default:
            return true;
    }
}

// The order of the tests matters: unknown level, level already shown, home, and only then the
// lock. Example: the hero is on map 1000 and asks for an open common story level 12. The record
// gets level 12, map 1000 and the LevelNpcId npc; the maps agree, so nothing is popped or changed
// and the result is ChangeLevelStarted. For an open town whose row names map 2000 the record gets
// map 2000, which differs from 1000, so pushed scenes are closed and the world changes to it.
int GameScene::changeLevel(unsigned levelId) {
    // Comes before the tests, so the menu closes even when the request is then refused.
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->hideFunctionUi();
    const LevelDb* levels = LevelDb::getInstance();
    const LevelDbInfo* row = levels ? levels->loadLevelDbInfo(levelId) : nullptr;
    if (!row) {
        // Treated as locked: the player stays where he is and the auto-routing record keeps its target.
        ox::logError("GameScene::changeLevel: level %u has no row in \"level\"", levelId);
        return ChangeLevelLocked;
    }

    const CurrentMap map = currentMap();
    // Without a shown map the level is the default 0, which would wrongly match a request for
    // level 0.
    if (map.shown && levelId == map.level)
        return ChangeLevelCurrent;
    // Level 0 stands for going home: it moves straight to the home town and leaves the routing
    // record as it was.
    if (levelId == 0) {
        changeMap(kHomeTownMapId, 0);
        return ChangeLevelStarted;
    }

    User* user = User::getInstance();
    if (!user) {
        ox::logError("GameScene::changeLevel: no player account");
        return ChangeLevelLocked;
    }
    // A reference into the user's own record, so the writes below count at once. The level and map
    // ids are stored before the lock test and are there even when the answer is locked.
    AutoRoutingInfo& routing = user->getAutoRoutingInfo();
    routing.levelId = levelId;
    // The starting value for all kinds: story and challenge levels are reached through an npc on
    // the home map, and only the big map and town cases replace it.
    routing.mapId = kHomeTownMapId;
    switch (row->levelType) {
        case LevelTypeCommonStory:
        case LevelTypeEliteStory:
            if (!isStoryOrChallengeLevelUnlocked(*row))
                return ChangeLevelLocked;
            routing.npcId = GameConfigDb::getUintValue("LevelNpcId");
            break;
        case LevelTypeChallenge:
            if (!isStoryOrChallengeLevelUnlocked(*row))
                return ChangeLevelLocked;
            routing.npcId = GameConfigDb::getUintValue("ChallengeNpcId");
            break;
        case LevelTypeBigMap:
        case LevelTypeBigMapSecond:
        case LevelTypeTown: {
            // The lock is asked with the level id, while the map to go to comes from the row; the
            // two numbers need not be equal.
            if (bigMapLocked(levelId))
                return ChangeLevelLocked;
            routing.mapId = static_cast<unsigned>(row->mapId);
            break;
        }
        default:
            break;
    }

    if (!map.shown || map.mapId != routing.mapId) {
        // The game scene must be on top for the map change to be seen.
        ox::Director::getInstance()->popToSceneStackLevel(1);
        changeMap(routing.mapId, 0);
    }
    return ChangeLevelStarted;
}

// The first half of the fly-in. The bag waits 0.3 s unseen, then spins once, grows to three times
// its size and moves to the middle of the window, all within the same 0.2 s. At 0.5 s it is
// removed and showCollectedItem() takes over.
void GameScene::doCollectItem(unsigned itemId, const ox::Vec2& point) {
    ox::Director* director = ox::Director::getInstance();
    ox::Scene* running = director->getRunningScene();
    ox::Sprite* bag = ox::Sprite::create(kFlyInBag);
    // Without a running scene or the bag picture both halves are dropped. Nothing but the show is
    // lost, because no item is granted here.
    if (!running || !bag)
        return;
    bag->setPosition(point);
    // Scale 0 keeps the bag invisible during the first delay, until ScaleTo starts.
    bag->setScale(0);
    running->addChild(bag, kFlyInZOrder);
    const ox::Size window = director->getWinSize();
    const ox::Vec2 centre(window.width / 2, window.height / 2);
    // The callback captures the item id by value and not the bag, which has left the scene by the
    // time it runs.
    bag->runAction(ox::Sequence::create(
        ox::DelayTime::create(0.3f),
        ox::Spawn::create(
            ox::RotateBy::create(0.2f, 360), ox::ScaleTo::create(0.2f, 3),
            ox::Sequence::create(ox::MoveTo::create(0.2f, centre), ox::RemoveSelf::create(),
                                 ox::CallFunc::create([itemId] { showCollectedItem(itemId); })))));
}

void GameScene::backToCar() {
    if (m_animationLoadingLayer)
        m_animationLoadingLayer->showAnimation();
    // The hub is built after a delay, so the loading animation can appear before that work starts.
    scheduleOnce(&GameScene::onAddMainGameLayer, kMainGameLayerDelay);
}

void GameScene::onAddMainGameLayer(float dt) {
    (void)dt;
    // The hub becomes a sibling of the popup layer at the same z-order, not a child of it, so
    // emptying the popup layer leaves the hub in place.
    addIfMade(this, KivMainGameLayer::layer(), kCustomZOrder);
}

// Runs as the last part of the load, when the managers and layers are already built. A rejected
// slot therefore still has a complete game behind it, which lasts until the scene is replaced and
// the destructor takes it down.
void GameScene::checkSaveFile() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || file->checkValueMd5())
        return;
    ox::logError("GameScene: slot %d does not match its digest; back to the slot list", m_saveSlot);
    // Nothing of this game may reach the slot now: a write would store a digest over the edited values.
    m_slotRejected = true;
    file->setNeedSaveFlag(false);
    // Scheduled, so that onLoadScene() can finish before its own scene is replaced.
    scheduleOnce(&GameScene::onBackToSaveScene, kBackToSlotsDelay);
}

void GameScene::onBackToSaveScene(float dt) {
    (void)dt;
    // If the slot list cannot be made, the current scene stays up and the slot remains marked as
    // rejected.
    if (ox::Scene* slots = KivSaveScene::scene())
        ox::Director::getInstance()->replaceScene(slots);
}
