/*
 * Runs the script commands that reach beyond the story scene: jumps, rewards, feature unlocks,
 * battles, map changes, comics and popups. parseProperties copies the entry's text into members,
 * then start looks its target up through a singleton and hands over. Items that wait for what they
 * opened mostly learn of its end by polling outside state in update, for example the battle
 * instance or the world layer's change step; the guide is told by a callback instead. A waiting
 * item whose target cannot be opened sets m_ended in start, so the script does not stall on it.
 */
#include "cutscenes/CutscenesFlowItems.h"

#include "BItemBox.h"
#include "Db3Reader.h"
#include "GameScene.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "LockUiManager.h"
#include "MapLayer.h"
#include "MyDevice.h"
#include "Pet/KivSpriteEvolveScene.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "User.h"
#include "WorldLayer.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "battle/KivBattleScene.h"
#include "bigmap/KivWorldSearchLayer.h"
#include "comic/ComicManager.h"
#include "cutscenes/Cutscenes.h"
#include "cutscenes/CutscenesWorld.h"
#include "descompose/KivDescomposeMainLayer.h"
#include "direct/KivDirectMainScene.h"
#include "hero/EquipmentManager.h"
#include "hero/FollowPetManager.h"
#include "kiv/KivChapterInfoLayer.h"
#include "kiv/KivCutscenesJumpLayer.h"
#include "kiv/KivExchangeAndNoticeLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivInternetTimeCheckLayer.h"
#include "kiv/KivRateUsLayer.h"
#include "kiv/KivScreen.h"
#include "kiv/KivSystemOpenLayer.h"
#include "kiv/KivTipsCtrl.h"
#include "level/KivLevelEntryScene.h"
#include "luckyBag/KivLuckyBagScene.h"
#include "reputation/ReputationManager.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "shop/KivGiftPackageLayer.h"
#include "sprite/Sprite.h"

namespace {

constexpr int kRateUsZOrder = 100;
constexpr int kDescomposeZOrder = 1;

ox::Layer* customLayer() {
    GameScene* game = GameScene::getInstance();
    return game ? game->getCustomLayer() : nullptr;
}

// Null nodes are dropped silently, so callers can pass a factory's result straight in; only a real
// node with no custom layer to carry it is logged.
void addToCustomLayer(ox::Node* node) {
    if (!node)
        return;
    if (ox::Layer* layer = customLayer())
        layer->addChild(node);
    else
        ox::logError("Cutscenes: no game scene to show %s on", typeid(*node).name());
}

// Takes a scene factory's result unchecked: a null scene pushes nothing and the current scene
// stays on top.
void push(ox::Scene* scene) {
    if (scene)
        ox::Director::getInstance()->pushScene(scene);
}

void showHud(bool shown) {
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->setVisible(shown);
}

}  // namespace

// --- flow

void CutscenesJump::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "JumpToId", m_jumpToId);
    int force = 0;
    readInt(properties, "force", force);
    // Only the exact value 1 forces the jump: a "force" of 2 leaves m_force false, whereas
    // readBool would take it as true.
    m_force = force == 1;
}

void CutscenesJump::start() {
    if (m_force) {
        if (Cutscenes* runner = Cutscenes::getInstance())
            runner->jumpTo(m_jumpToId);
        return;
    }
    KivCutscenesJumpLayer::showlayer(static_cast<unsigned>(m_jumpToId));
}

// --- named actions

void CutscenesConfusion::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readString(properties, "ConfusionType", m_type);
    readString(properties, "Value1", m_value1);
    readString(properties, "Value2", m_value2);
}

// The values stay text until an action asks for a number, because their meaning depends on the
// action: AddCoin needs Value1 as a number, while StartWeather and CheckLock pass the same field
// on as a string.
int CutscenesConfusion::value1() const {
    return Db3Reader::toInt(m_value1);
}

int CutscenesConfusion::value2() const {
    return Db3Reader::toInt(m_value2);
}

// Runs while start is still on the stack, and each branch that calls it makes it the last step.
// Keep it last, so that nothing in start depends on where the runner stands after the jump.
void CutscenesConfusion::jumpToValue2() const {
    if (Cutscenes* runner = Cutscenes::getInstance())
        runner->jumpTo(value2());
}

// Compares m_type with each name in turn, exactly and case-sensitively, and runs the one branch
// that matches. The event is emitted before the dispatch, so an unknown name still leaves a trace
// of what the script asked for. A missing item box or manager turns its action into a no-op.
void CutscenesConfusion::start() {
    ox::EventLog::emit("story", "cutscene action " + m_type + " " + m_value1 + " " + m_value2);
    BItemBox* box = BItemBox::getInstance();
    if (m_type == "LevelEntry") {
        push(KivLevelEntryScene::scene(value1()));
    } else if (m_type == "AddCoin") {
        if (box)
            box->addCoin(value1(), ADD_COIN_STORY);
    } else if (m_type == "AddDiamond") {
        if (box)
            box->addDiamond(value1(), ADD_DIAMOND_CUTSCENE);
    } else if (m_type == "AddItem") {
        if (box)
            box->addItem(static_cast<unsigned>(value1()), value2(), true);
    } else if (m_type == "AddPet") {
        if (PetManager* pets = PetManager::getInstance())
            pets->addPet(static_cast<unsigned>(value1()), false);
    } else if (m_type == "ReputationShop") {
        if (ReputationManager* reputation = ReputationManager::getInstance())
            reputation->showReputationShop();
    } else if (m_type == "SystemOpen") {
        addToCustomLayer(KivSystemOpenLayer::layer(value1()));
    } else if (m_type == "GiftPackage") {
        const auto package = static_cast<GIFT_PACKAGE_TYPE>(value1());
        const User* user = User::getInstance();
        // Only a user known to have bought this package suppresses the offer; with no user object
        // it is shown.
        if (!user || !user->isGiftPackagePurchased(package))
            addToCustomLayer(KivGiftPackageLayer::layer(package, true));
    } else if (m_type == "RateUs") {
        const User* user = User::getInstance();
        // Two conditions must hold: the award is not known to be received, and the device allows
        // rating. A missing user passes the first one, as with gift packages.
        if ((!user || !user->isRateUsAwardReceived()) && MyDevice::isRateUsEnable())
            kiv::addToRunningScene(KivRateUsLayer::layer(), kRateUsZOrder);
    } else if (m_type == "UnlockAuxiliarySkill") {
        if (HeroDataCenter* hero = HeroDataCenter::getInstance())
            hero->setSkillTabLock(false);
    } else if (m_type == "UnlockHeroSkill") {
        if (HeroDataCenter* hero = HeroDataCenter::getInstance())
            hero->setSkillBtnLock(false);
    } else if (m_type == "UnlockEquipUpgrade") {
        if (EquipmentManager* equipment = EquipmentManager::getInstance())
            equipment->setUpgradeTabLock(false);
    } else if (m_type == "StartWeather") {
        if (MapLayer* map = cutscenes::currentMap())
            map->setWeather(m_value1);
    } else if (m_type == "StopWeather") {
        if (MapLayer* map = cutscenes::currentMap())
            map->stopWeather();
    } else if (m_type == "WorldSearch") {
        // One above the running scene's highest z order draws the layer over whatever is already
        // there: with a maximum of 7 it goes in at 8.
        kiv::addToRunningScene(KivWorldSearchLayer::layer(), Helper::getCurrentSceneMaxZOrder() + 1);
    } else if (m_type == "LuckyBag") {
        const User* user = User::getInstance();
        // A missing user is treated like an internet time of 0: both open the check layer in place
        // of the lucky bag scene.
        if (user && user->getInternetTime() != 0)
            push(KivLuckyBagScene::scene());
        else
            kiv::addToRunningScene(KivInternetTimeCheckLayer::layer(), Helper::getCurrentSceneMaxZOrder() + 1);
    } else if (m_type == "Direct") {
        KivDirectMainScene::pushScene(KivDirectMainScene::kGuidanceTab);
    } else if (m_type == "SpriteEvolve") {
        KivSpriteEvolveScene::pushScene(0);
    } else if (m_type == "Descompose") {
        // The game scene is checked before the layer is made, so no layer is created without a
        // parent to hold it.
        if (GameScene* game = GameScene::getInstance())
            if (KivDescomposeMainLayer* descompose = KivDescomposeMainLayer::layer())
                game->addChild(descompose, kDescomposeZOrder);
    } else if (m_type == "ShowCar") {
        if (GameScene* game = GameScene::getInstance())
            game->backToCar();
    } else if (m_type == "HideFollowPet") {
        if (FollowPetManager* follow = FollowPetManager::getInstance())
            follow->hideStoryFollowPet(value1() == 1);
    } else if (m_type == "ShowOthers") {
        // With no tab on, neither the layer nor the jump happens, and the script goes on with the
        // item after this one.
        if (KivExchangeAndNoticeLayer::isAnyTabOn()) {
            kiv::addToRunningScene(KivExchangeAndNoticeLayer::layer(), Helper::getCurrentSceneMaxZOrder() + 1);
            jumpToValue2();
        }
    } else if (m_type == "CheckLock") {
        const LockUiManager* locks = LockUiManager::getInstance();
        // A missing lock manager counts as locked, so the jump is not taken.
        if (locks && locks->isUiUnlocked(m_value1.c_str()))
            jumpToValue2();
    } else if (m_type == "CheckHeroLevel") {
        const HeroDataCenter* hero = HeroDataCenter::getInstance();
        // The bound is inclusive: with Value1 "10", heroes of level 10 and 11 jump to Value2,
        // while one of level 9 carries on with the next item.
        if (hero && hero->getRoleInfo().getLevel() >= value1())
            jumpToValue2();
    }
    // "Shop" and any other name do nothing.
}

// --- game actions

void CutscenesBattle::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "MonsterTeamId", m_monsterTeamId);
}

void CutscenesBattle::start() {
    const MapLayer* map = cutscenes::currentMap();
    // Without a map there is no map id to build a battle from, so the pointer stays null and
    // shares the failure branch below with a factory that returns null.
    ox::Scene* battle =
        map ? KivBattleScene::scene(map->getMapId(), m_monsterTeamId, BATTLE_TYPE_NORMAL, false) : nullptr;
    if (!battle) {
        ox::logError("CutscenesBattle: no battle for team %d of map %u; the item is skipped", m_monsterTeamId,
                     map ? map->getMapId() : 0u);
        m_ended = true;
        return;
    }
    ox::Director::getInstance()->pushScene(battle);
}

// Watches only whether the battle instance exists, so a win, a loss or any other way out ends the
// item alike. The instance must already exist at the first update after start, or the item would
// end at once.
void CutscenesBattle::update() {
    if (!KivBattleScene::getInstance())
        m_ended = true;
}

void CutscenesChangeMap::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "MapId", m_mapId);
    readInt(properties, "SpawnId", m_spawnId);
    // m_directly starts as true, so an entry without "IsDirectly" takes the direct change; a
    // script has to write 0 to get the other one.
    readBool(properties, "IsDirectly", m_directly);
}

void CutscenesChangeMap::start() {
    WorldLayer* world = WorldLayer::getInstance();
    if (!world) {
        m_ended = true;
        return;
    }
    // MapId 0 is tested first and overrides the other two keys: MapId 0 with SpawnId 4 and
    // IsDirectly 1 still calls changeMap(1000, 0).
    if (m_mapId == 0)
        world->changeMap(kHomeTownMapId, 0);
    else if (m_directly)
        world->changeMapDirectly(static_cast<unsigned>(m_mapId), static_cast<unsigned>(m_spawnId));
    else
        world->changeMap(static_cast<unsigned>(m_mapId), static_cast<unsigned>(m_spawnId));
}

// Step 0 is read as no change under way, so the calls in start must have moved the step off 0
// before the first update, or the item ends at once. A world layer that has gone away also counts
// as finished, since nothing would be left to report the end.
void CutscenesChangeMap::update() {
    const WorldLayer* world = WorldLayer::getInstance();
    if (!world || world->getChangeStep() == 0)
        m_ended = true;
}

void CutscenesComic::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readInt(properties, "comic_id", m_comicId);
}

void CutscenesComic::start() {
    ComicManager* comics = ComicManager::getInstance();
    if (!comics) {
        ox::logError("CutscenesComic: no comic manager for comic %d; the item is skipped", m_comicId);
        m_ended = true;
        return;
    }
    comics->showComic(static_cast<unsigned>(m_comicId));
}

// Losing the manager counts as the end of the comic, so the script cannot wait on an object that
// no longer exists.
void CutscenesComic::update() {
    const ComicManager* comics = ComicManager::getInstance();
    if (!comics || comics->isComicEnd())
        m_ended = true;
}

// --- interface

void CutscenesChapterInfo::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readString(properties, "Text1", m_text1);
    readString(properties, "Text2", m_text2);
}

void CutscenesChapterInfo::start() {
    addToCustomLayer(KivChapterInfoLayer::layer(m_text1.c_str(), m_text2.c_str()));
}

void CutscenesFunctionUnlocked::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readString(properties, "IconPath", m_iconPath);
}

void CutscenesFunctionUnlocked::start() {
    ox::Layer* layer = customLayer();
    ox::Sprite* icon = ox::Sprite::create(m_iconPath);
    // Both lookups are done before this test, so one message covers a missing custom layer and an
    // icon that fails to load.
    if (!layer || !icon) {
        ox::logError("CutscenesFunctionUnlocked: icon \"%s\" cannot be shown; the item is skipped",
                     m_iconPath.c_str());
        m_ended = true;
        return;
    }
    const ox::Size window = ox::Director::getInstance()->getWinSize();
    icon->setScale(0.5f);
    icon->setPosition(ox::Vec2(window.width / 2, window.height / 2));
    // The icon grows from 0.5 to 0.8 in 0.2 s, holds for 1 s, then shrinks and moves together for
    // 0.5 s, about 1.7 s in all. RemoveSelf must stay last: update waits for the layer to empty,
    // so an icon left behind would hold the script.
    icon->runAction(ox::Sequence::create(
        ox::ScaleTo::create(0.2f, 0.8f), ox::DelayTime::create(1.0f),
        ox::Spawn::create(ox::ScaleTo::create(0.5f, 0.2f), ox::MoveTo::create(0.5f, ox::Vec2(window.width, 0))),
        ox::RemoveSelf::create()));
    layer->addChild(icon);
}

// start adds the icon within its own call, so the layer is not yet empty at the first update. A
// layer that is gone is treated as empty.
void CutscenesFunctionUnlocked::update() {
    const ox::Layer* layer = customLayer();
    if (!layer || layer->getChildren().empty())
        m_ended = true;
}

// m_guide is non-null only after start has retained it, so this release is balanced. Removal comes
// first, while the item's reference still keeps the overlay alive, even if its scene has already
// let go of it. The overlay was given this item as its listener, so it must not stay on screen
// after the item dies.
CutscenesGuide::~CutscenesGuide() {
    if (m_guide) {
        m_guide->removeFromParent();
        m_guide->release();
    }
}

void CutscenesGuide::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readString(properties, "Layout", m_layout);
    readString(properties, "Function", m_function);
}

void CutscenesGuide::start() {
    showHud(true);
    m_guide = KivGuideLayer::layer(m_layout.c_str(), this);
    if (!m_guide || !kiv::addToRunningScene(m_guide, kGuideZOrder)) {
        ox::logError("CutscenesGuide: guide \"%s\" cannot be shown; the item is skipped", m_layout.c_str());
        // Cleared because no reference has been taken yet; otherwise the destructor would release
        // one it does not own.
        m_guide = nullptr;
        m_ended = true;
        return;
    }
    // Keeps the overlay valid for the callback and the destructor, even if the scene that holds it
    // is destroyed first.
    m_guide->retain();
}

// Called by the overlay through KivGuideLayerEvent. The function runs first, then the item ends,
// whatever the name was: an empty or unknown "Function" simply closes the guide.
void CutscenesGuide::onGuideLayerFunction() {
    KivGameUiLayer* hud = KivGameUiLayer::getInstance();
    if (m_function == "ShowGameUi") {
        if (hud)
            hud->showFunctionUi();
    } else if (m_function == "HideGameUi") {
        if (hud)
            hud->hideFunctionUi();
    } else if (m_function == "EnterLevel") {
        const StoryManager* story = StoryManager::getInstance();
        GameScene* game = GameScene::getInstance();
        if (story && game)
            game->changeLevel(static_cast<unsigned>(story->getDbInfo().levelId));
    }
    m_ended = true;
    // Hidden and not removed, because this call comes from the overlay itself; the destructor
    // takes it out of the scene later.
    if (m_guide)
        m_guide->setVisible(false);
}

void CutscenesShowTips::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readString(properties, "Text", m_text);
}

void CutscenesShowTips::start() {
    GameScene* game = GameScene::getInstance();
    if (KivTipsCtrl* tips = game ? game->getTipsCtrl() : nullptr)
        tips->showTips(m_text.c_str(), 0, nullptr);
}

// Without the base call, "Id" and "IsAsynchronous" in the entry go unread. The inherited m_id
// would then stay 0 and could match a jump to 0, which the getId override in the header prevents.
// An entry without "Show" hides the HUD.
void CutscenesShowGameUi::parseProperties(const CutscenesProperties& properties) {
    readBool(properties, "Show", m_show);
}

void CutscenesShowGameUi::start() {
    showHud(m_show);
}
