/*
 * Runs the world the hero walks in: it swaps maps, steers the camera, hands encounters over to the
 * battle scene and grants what is picked up. update() is the hub. While m_changeStep is not 0 it
 * runs one step of a map change per frame; otherwise it goes through cutscene, camera, hero and
 * battle hand-over, and reaches story, collection, triggers, coins and HUD when none of these
 * holds the frame. buildMap() sets m_currentMap, m_hero and m_clickMarker and step 2 drops them,
 * so code outside a change still has to test them for null.
 */
#include "WorldLayer.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "BGMManager.h"
#include "BItemBox.h"
#include "BigMapManager.h"
#include "CoinItem.h"
#include "CollectableItem.h"
#include "CollectionDb.h"
#include "GameConfigDb.h"
#include "GameEventCenter.h"
#include "GameScene.h"
#include "Helper.h"
#include "Hero.h"
#include "LockUiManager.h"
#include "MapLayer.h"
#include "Monster.h"
#include "Npc.h"
#include "RateUsManager.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "TreasureBoxManager.h"
#include "Trigger.h"
#include "User.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "battle/KivBattleLoseHintLayer.h"
#include "battle/KivBattleScene.h"
#include "bigmap/KivBigMapChapterInfoLayer.h"
#include "bigmap/KivMainGameLayer.h"
#include "cutscenes/Cutscenes.h"
#include "direct/PrizeMissionManager.h"
#include "event/Touch.h"
#include "GameTutorial/TutorailManager.h"
#include "hero/FollowPetManager.h"
#include "hero/KivFollowPetIconsLayer.h"
#include "kiv/KivBlackScreenLayer.h"
#include "kiv/KivChapterInfoLayer.h"
#include "kiv/KivAnimationLoadingLayer.h"
#include "kiv/KivCollectionLayer.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivMapLoadingLayer.h"
#include "kiv/KivRateUsLayer.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivLevelPauseLayer.h"
#include "level/KivMiniLevelInfoLayer.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"
#include "shop/IAPManager.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/TextureCache.h"

namespace {

// Set by the constructor and cleared by the destructor; it does not own the layer.
WorldLayer* g_instance = nullptr;

// A movable monster this many tiles away or more walks up to the hero.
constexpr float kMonsterApproachTiles = 3;
constexpr float kGrantEffectSeconds = 1;
constexpr float kItemTipDelay = 2;
constexpr float kDisableMarkFadeSeconds = 0.5f;
constexpr int kRateUsZOrder = 100;
constexpr int kLoseHintZOrder = 100;
const char* const kMetFace = "bq_jingya";
const char* const kDisableMark = "program/disable.png";
const char* const kCoinEffectLayout = "get_coin_effect.kivi";
const char* const kDiamondEffectLayout = "get_diamond_effect.kivi";

// Raises a flag on the save file and writes nothing itself; without a save file the request is
// dropped.
void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

void hideBlackScreen() {
    GameScene* game = GameScene::getInstance();
    if (game && game->getBlackScreenLayer())
        game->getBlackScreenLayer()->setVisible(false);
}

void emit(const std::string& text) {
    ox::EventLog::emit("world", text);
}

void showMapLoading(bool show) {
    if (KivMapLoadingLayer* loading = KivMapLoadingLayer::getInstance()) {
        if (show)
            loading->updateTipText();
        loading->setVisible(show);
    }
}

// The collecting bar while it is shown.
KivCollectionLayer* shownCollectionLayer() {
    KivCollectionLayer* bar = KivCollectionLayer::getInstance();
    return bar && bar->isVisible() ? bar : nullptr;
}

}  // namespace

WorldLayer* WorldLayer::create() {
    return ox::initObject(new WorldLayer());
}

WorldLayer* WorldLayer::getInstance() {
    return g_instance;
}

WorldLayer::WorldLayer() : m_cutscenes(std::make_unique<Cutscenes>()) {
    g_instance = this;
}

// The test keeps a dying older layer from clearing the pointer of a newer one that has already
// registered itself.
WorldLayer::~WorldLayer() {
    if (g_instance == this)
        g_instance = nullptr;
}

bool WorldLayer::init() {
    if (!ox::Layer::init())
        return false;
    // The loading screen is up at once; the game scene names the first map right after.
    m_changeStep = 1;
    // Runs step 1 within init() and leaves step 2 pending for the next update.
    update(0);
    setTouchEnabled(true);
    scheduleUpdate();
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->setSmallMapLayerVisible(true);
    return true;
}

void WorldLayer::onEnter() {
    ox::Layer::onEnter();
    // Before the first map is built there is no music to name; step 5 of the map change plays it
    // then.
    if (!m_currentMap || KivMainGameLayer::getInstance())
        return;
    if (BGMManager* music = BGMManager::getInstance())
        music->playMusic(m_currentMap->getMapInfo().music);
}

void WorldLayer::doSave(SaveFile* file) {
    writeGameTime(file);
}

void WorldLayer::writeGameTime(SaveFile* file) {
    const time_t now = ox::Clock::wallTime();
    struct tm local = {};
    if (!file || !localtime_r(&now, &local))
        return;
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is written as 3. The fields are not
    // padded: minute 5 becomes "5", not "05", so the text has no fixed width.
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    file->setStringItem("GameTime", text);
}

// --- map changes

void WorldLayer::startChange(int step, unsigned mapId, unsigned spawnIndex) {
    // An earlier resetLevel() leaves m_reset set; without this line a plain map change would wipe
    // the level run again.
    m_reset = false;
    m_targetMapId = mapId;
    m_targetSpawnIndex = spawnIndex;
    m_changeStep = step;
    // The first step runs inside this call, not on the next frame. A change asked for during
    // another one simply starts over with the new target.
    update(0);
}

void WorldLayer::changeMap(unsigned mapId, unsigned spawnIndex) {
    startChange(1, mapId, spawnIndex);
}

void WorldLayer::changeMapDirectly(unsigned mapId, unsigned spawnIndex) {
    // Starting at step 2 leaves out raising the loading screen. The current map is already
    // detached and m_hero null when this returns, so a caller must not go on using either.
    startChange(2, mapId, spawnIndex);
}

void WorldLayer::resetLevel() {
    // Without a map, for instance halfway through a change, the level of the current run is used
    // instead.
    const LevelDbInfo* row = nullptr;
    if (LevelDb* levels = LevelDb::getInstance())
        row = m_currentMap ? levels->loadLevelDbInfo(m_currentMap->getMapInfo().level)
                           : m_levelInfo.getDbInfo();
    if (!row) {
        ox::logError("WorldLayer::resetLevel: the current map's level has no row in \"level\"");
        return;
    }
    // This does not go through startChange(), which would clear the flag. m_reset makes step 3
    // forget the map states and makes buildMap() begin a new run even though the level id is
    // unchanged.
    m_reset = true;
    m_targetMapId = static_cast<unsigned>(row->mapId);
    m_targetSpawnIndex = 0;
    m_changeStep = 1;
    update(0);
}

// Enters the last target again at the same spawn point. m_reset ends up false, so the state saved
// in step 2 is applied and what was removed from the map stays removed.
void WorldLayer::resetCurMap() {
    changeMap(m_targetMapId, m_targetSpawnIndex);
}

// Each call does one step and sets the next, which spreads the work over frames: the loading
// screen gets a frame of its own before the old map is torn down.
void WorldLayer::runChangeStep() {
    switch (m_changeStep) {
        case 1:
            showMapLoading(true);
            m_changeStep = 2;
            break;
        case 2:
            if (m_currentMap) {
                // The state has to be read before removeFromParent(), after which the map may no
                // longer exist.
                m_mapStates[m_currentMap->getMapId()] = m_currentMap->getMapStateInfo();
                GameScene* game = GameScene::getInstance();
                if (game && game->getTipsCtrl())
                    game->getTipsCtrl()->stopAllTips();
                if (BGMManager* music = BGMManager::getInstance())
                    music->pauseBackgroundMusic();
                m_currentMap->removeFromParent();
                m_currentMap = nullptr;
                // The character last tapped goes with its map.
                if (BigMapManager* bigMaps = BigMapManager::getInstance())
                    bigMaps->removeSelectNpc();
                // The hero and the marker are children of the map's dynamic layer and leave with
                // it.
                m_hero = nullptr;
                m_clickMarker = nullptr;
            }
            m_changeStep = 3;
            break;
        case 3:
            // Runs a step after the old map was removed, so that what only that map used now
            // counts as unused.
            ox::ArmatureDataManager::getInstance()->purge();
            ox::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
            ox::TextureCache::getInstance()->removeUnusedTextures();
            if (m_reset)
                m_mapStates.clear();
            m_changeStep = 4;
            break;
        case 4:
            // On failure the step stays 4 and the target changes, so the next frame builds the
            // home town. If that fails too, the id already equals kHomeTownMapId and the last
            // branch ends the change instead of retrying for ever.
            if (buildMap()) {
                m_changeStep = 5;
            } else if (m_targetMapId != kHomeTownMapId) {
                // Tried again next frame with the home town.
                ox::logError("WorldLayer: map %u cannot be entered; going to map %u instead", m_targetMapId,
                             kHomeTownMapId);
                m_targetMapId = kHomeTownMapId;
                m_targetSpawnIndex = 0;
            } else {
                ox::logError("WorldLayer: the home town map %u cannot be entered; the loading screen stays",
                             kHomeTownMapId);
                m_changeStep = 0;
            }
            break;
        case 5:
            if (BGMManager* music = BGMManager::getInstance()) {
                music->playMusic(m_currentMap->getMapInfo().music);
                music->resumeBackgroundMusic();
            }
            m_changeStep = 6;
            if (m_cutscenes->isRunning())
                m_currentMap->showAllCoinItems(false);
            // While a cutscene runs, update() returns before its own updateUi() call, so the HUD
            // is brought in line with the new map here.
            updateUi();
            break;
        case 6:
            // The loading screen goes a step after the music and the HUD are set, so the new map
            // is never uncovered half prepared.
            showMapLoading(false);
            if (GameScene* game = GameScene::getInstance(); game && m_levelInfo.getLevelType() == LevelTypeBigMap) {
                if (KivBigMapChapterInfoLayer* banner = KivBigMapChapterInfoLayer::layer(m_levelInfo.getLevelId()))
                    game->addChild(banner);
            }
            if (m_levelInfo.getLevelType() == LevelTypeCarMap)
                if (KivAnimationLoadingLayer* curtain = KivAnimationLoadingLayer::getInstance())
                    curtain->hideAnimation();
            m_changeStep = 0;
            // Left to the last step, when the map, the hero and the HUD are all in place.
            IAPManager::sharedInstance()->handleCachedProduct();
            break;
        default:
            m_changeStep = 0;
            break;
    }
}

// Builds the target map with its hero and camera. Both failing returns come before addChild(), so
// a false result leaves no half-built map behind and step 4 can try another target.
bool WorldLayer::buildMap() {
    // a. The map, less what this level run removed from it.
    auto cached = m_mapStates.find(m_targetMapId);
    MapLayer* map =
        MapLayer::create(m_targetMapId, cached != m_mapStates.end() ? cached->second : MapStateInfo());
    if (!map)
        return false;
    const unsigned level = map->getMapInfo().level;
    const LevelDbInfo* levelRow =
        LevelDb::getInstance() ? LevelDb::getInstance()->loadLevelDbInfo(level) : nullptr;
    if (!levelRow) {
        // The hero's figure comes from the level's row.
        ox::logError("WorldLayer: map %u: its level %u has no row in \"level\"", m_targetMapId, level);
        return false;
    }
    addChild(map);
    m_currentMap = map;

    // b. A map smaller than the window is centred.
    const ox::Size window = ox::Director::getInstance()->getWinSize();
    const ox::Size pixels = map->getMapSize();
    map->setPosition(window.width > pixels.width ? -(window.width - pixels.width) / 2 : 0,
                     window.height > pixels.height ? -(window.height - pixels.height) / 2 : 0);

    // c. The click marker.
    const float roleSize = map->getMapInfo().roleSizeRatio;
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo(std::string("armature/") + kClickMarker +
                                                                ".ExportJson");
    // The marker may be null when its armature cannot be made, which is why each later use tests
    // it.
    if ((m_clickMarker = ox::Armature::create(kClickMarker))) {
        m_clickMarker->setScale(roleSize);
        m_clickMarker->setVisible(false);
        map->getDynamicLayer()->addChild(m_clickMarker);
    }

    // d. The story's objects.
    map->updateByStoryId(StoryManager::currentStoryId());
    map->setVisible(true);

    // e. Another level: a new run.
    if (m_levelInfo.getLevelId() != level || m_reset) {
        // Moving between two maps of one level skips this block and keeps the run; another level
        // id or a reset starts a new one.
        m_levelInfo.reset(level);
        if (BGMManager* music = BGMManager::getInstance())
            music->clear();
        if (m_levelInfo.getLevelId() == 0) {
            if (User* user = User::getInstance())
                user->setLastRequiredItemId(0);
        }
        // Step 3 forgets the states on a reset alone; this covers a change to another level. It
        // invalidates the iterator `cached`, which must not be used from here on.
        m_mapStates.clear();
        requestSave();
    }

    // f. The hero on the spawn point.
    m_hero = Hero::create(levelRow->heroId, roleSize);
    m_hero->setMoveSpeedRatio(map->getMapInfo().heroMoveSpeedRatio);
    const SpawnInfo spawn = map->getSpwanInfo(m_targetSpawnIndex);
    m_hero->setPosition(spawn.position);
    // The hero's z order is its tile row, so it is drawn over nodes that carry a smaller row: row
    // 12 in front of row 11.
    map->getDynamicLayer()->addChild(m_hero, int(map->tileCoordForPosition(spawn.position).y));
    m_hero->runAnimation(spawn.faceTo != 0 ? RoleAnimationIdleMirrored : RoleAnimationIdle);

    // g. The camera on the hero.
    map->setViewpointCenter(spawn.position);
    map->setDummyPosition(spawn.position);
    // Fills the whole ring with the spawn point. Otherwise the average would still hold points of
    // the old map and the camera would slide in from there.
    resetViewPositions(spawn.position);
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->resetSmallMap();

    // h. Back home after a lost battle.
    LockUiManager* locks = LockUiManager::getInstance();
    // m_lost survives visits to other maps and a locked button, so the hint waits for the first
    // arrival at home that meets all conditions. It is cleared before the popup is made, so one
    // loss gives one attempt.
    if (m_lost && m_targetMapId == kHomeTownMapId && locks && locks->isUiUnlocked("DirectButton")) {
        m_lost = false;
        if (ox::Layer* hint = KivBattleLoseHintLayer::layer())
            kiv::addToRunningScene(hint, kLoseHintZOrder);
    }
    emit("enter map " + std::to_string(m_targetMapId) + " spawn " + std::to_string(m_targetSpawnIndex));
    return true;
}

// --- the frame

void WorldLayer::update(float dt) {
    (void)dt;
    // 1. A map change: one step a frame; the frames of steps 1 to 4 do nothing else.
    if (m_changeStep != 0) {
        runChangeStep();
        // This reads the step already advanced. The rest of the frame runs after a map was built
        // (4 to 5) and after the music step (5 to 6), while the frame that hides the loading
        // screen (6 to 0) returns here.
        if (m_changeStep != 5 && m_changeStep != 6)
            return;
    }
    // 2, 3. The HUD's map position; a standing hero.
    if (m_hero) {
        if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
            hud->updateMapPosition(m_hero->getPosition());
        // The marker shows where the hero is heading, so it goes as soon as he stands, whether he
        // arrived or was stopped.
        if (!m_hero->isWalking()) {
            if (m_clickMarker)
                m_clickMarker->setVisible(false);
            PrizeMissionManager::getInstance()->addMapDestination(m_hero->getPosition());
        }
    }
    // 4. The cutscene.
    if (m_cutscenes->isRunning()) {
        // m_battleResult keeps the loss until clearBattle(), so a script still running after a
        // lost battle is dropped here instead of being played on.
        if (m_battleResult == BattleResultLose) {
            hideBlackScreen();
            m_cutscenes->clear();
        }
        if (m_clickMarker)
            m_clickMarker->setVisible(false);
        m_cutscenes->update();
        if (m_hero)
            m_hero->updateSize();
        // Asked again because update() may just have ended the script, so the characters are
        // refreshed once, on its last frame. The map is tested as well, since a script can leave
        // the layer without one.
        if (!m_cutscenes->isRunning() && m_currentMap)
            m_currentMap->updateNpcState();
    }
    // 5. The camera.
    if (m_currentMap) {
        // The camera follows the dummy first, then a focused character, then the hero. The last
        // two keep moving the dummy along, so a switch to it starts from where the focus already
        // is.
        if (m_currentMap->isFocusDummy()) {
            m_currentMap->setViewpointCenter(m_currentMap->getCameraDummy()->getPosition());
        } else if (Npc* npc = m_currentMap->getFocusNpc()) {
            m_currentMap->setViewpointCenter(npc->getPosition());
            m_currentMap->setDummyPosition(npc->getPosition());
        } else {
            cameraStep();
        }
    }
    // 6. The hero.
    if (m_hero)
        m_hero->update();
    // 7. Nothing more while a cutscene runs.
    if (m_cutscenes->isRunning())
        return;
    // 8. The battle hand-over.
    if (updateBattle())
        return;
    // 9 to 11.
    autoRouting();
    // A story step can start a battle or a cutscene, yet the calls below still run in this frame;
    // the new state holds them back from the next one on.
    updateStory();
    updateCollection();
    updateTrigger();
    updateCoinItem();
    updateUi();
    updateRateUs();
}

void WorldLayer::cameraStep() {
    if (!m_currentMap || !m_hero)
        return;
    // The view centre is the mean of the last kCameraRingSize hero positions, which softens starts
    // and turns. At a steady 4 points a frame the camera trails by 2 * (kCameraRingSize - 1)
    // points, and it settles on the hero once he has stood for a full ring.
    m_cameraIndex = (m_cameraIndex + 1) % kCameraRingSize;
    m_cameraRing[m_cameraIndex] = m_hero->getPosition();
    ox::Vec2 sum;
    for (const ox::Vec2& p : m_cameraRing)
        sum = sum + p;
    m_currentMap->setViewpointCenter(sum / float(kCameraRingSize));
    m_currentMap->setDummyPosition(m_hero->getPosition());
}

void WorldLayer::updateHeroPosition() {
    // The same cases in which update() leaves the camera alone or gives it to the dummy or a
    // character. Each call writes one ring slot, so calling this on top of update() shortens the
    // smoothing.
    if (m_changeStep != 0 && m_changeStep != 5 && m_changeStep != 6)
        return;
    if (!m_currentMap || m_currentMap->isFocusDummy() || m_currentMap->getFocusNpc())
        return;
    cameraStep();
}

void WorldLayer::resetViewPositions(const ox::Vec2& point) {
    for (ox::Vec2& p : m_cameraRing)
        p = point;
    m_cameraIndex = 0;
}

// --- battle hand-over

void WorldLayer::setBattleResult(int result) {
    // Records the outcome without moving m_battleState. clearBattle() wipes m_battleResult,
    // whereas m_lost lasts until the hint at home is due or a later result other than a loss
    // replaces it.
    m_battleResult = result;
    m_lost = result == BattleResultLose;
}

void WorldLayer::stopHero() {
    if (!m_hero)
        return;
    // stopWalk() leaves the walking sound on, so the sound is ended separately.
    m_hero->stopWalk();
    if (m_hero->isPlaySound())
        m_hero->stopWalkSound();
}

void WorldLayer::playCutscenes(unsigned scriptId) {
    m_cutscenes->loadCutscenes(scriptId);
    m_cutscenes->start();
}

void WorldLayer::startBattle(unsigned index) {
    // Set before the scene is made, so updateBattle() only waits from now on. The failing branch
    // below overwrites it.
    m_battleState = BattleStateInBattle;
    if (m_hero && m_hero->isPlaySound())
        m_hero->stopWalkSound();
    // A story step can ask for a battle while no map is up; the target id then stands in for the
    // map's.
    const unsigned mapId = m_currentMap ? m_currentMap->getMapId() : m_targetMapId;
    ox::Scene* battle = KivBattleScene::scene(mapId, static_cast<int>(index), BATTLE_TYPE_NORMAL, false);
    if (!battle) {
        // Nothing would ever end this hand-over: it ends as a battle without a result, and the map goes on.
        ox::logError("WorldLayer: no battle for map %u team %u (battle.kivi); it ends without a result", mapId,
                     index);
        // Without a win, the clean-up keeps the battle's character and plays no post-battle
        // cutscene; a met monster is removed all the same.
        setBattleResult(BattleResultNoResult);
        m_battleState = BattleStateCleanUp;
        return;
    }
    ox::Director::getInstance()->pushScene(battle);
}

// Returns the hand-over to its idle state, in which monsters are looked for again. m_lost is left
// alone on purpose of the hint in buildMap().
void WorldLayer::clearBattle() {
    m_battleState = BattleStateLooking;
    m_battleResult = BattleResultNone;
    m_preCutscenesId = 0;
    m_postCutscenesId = 0;
    m_postStoryId = 0;
    m_battleMonster = nullptr;
    m_battleNpcId = 0;
    m_preCutscenesStarted = false;
}

// The battle hand-over, one state per frame: Looking, PreCutscenes, Approach, Start, InBattle,
// CleanUp, PostCutscenes, Clear and back. True means the hand-over owns the frame and update()
// stops there. update() does not call this while a cutscene runs, so the state set before a script
// starts is the one that waits for its end.
bool WorldLayer::updateBattle() {
    Monster* monster = m_battleMonster.get();
    switch (m_battleState) {
        case BattleStateLooking: {
            FollowPetManager* pets = FollowPetManager::getInstance();
            // Following pets that miss enemies and ghost mode both suppress encounters; false lets
            // the rest of the frame run.
            if ((pets && pets->isFollowPetMissEnemy()) || m_levelInfo.getGhostMode() || !m_currentMap ||
                !m_hero)
                return false;
            Monster* met = m_currentMap->getNearestMonster(m_hero->getPosition());
            if (!met)
                return false;
            met->showFace(kMetFace);
            m_battleState = BattleStatePreCutscenes;
            stopHero();
            // A target the hero was walking to would be reached once it stands (a gate would change the map
            // under the battle): the encounter drops it.
            m_hero->ClearTarget();
            // Copied now because CleanUp deletes the monster before the post-battle cutscene needs
            // these ids.
            m_preCutscenesId = met->getPreCutscenesId();
            m_postCutscenesId = met->getPostCutscenesId();
            m_postStoryId = met->getPostNeedStoryId();
            m_battleMonster = met;
            emit("monster " + std::to_string(met->getMonsterIndexInMap()) + " met");
            return true;
        }
        case BattleStatePreCutscenes:
            m_battleState = BattleStateApproach;
            m_preCutscenesStarted = false;
            if (m_preCutscenesId != 0 && m_levelInfo.getShowStory()) {
                playCutscenes(m_preCutscenesId);
                // The script id alone is not enough: a script that did not start would leave
                // Approach waiting on a big map for a command that never comes.
                m_preCutscenesStarted = m_cutscenes->isRunning();
            }
            return true;
        case BattleStateApproach: {
            // On a big map the pre-battle cutscene's battle command moves the state on; without such a
            // cutscene nothing would, so the hand-over goes on as anywhere else.
            if (m_levelInfo.getLevelType() == LevelTypeBigMap && m_preCutscenesStarted)
                return true;
            // With nobody left to approach the hand-over still goes on, and Start then uses index
            // 0.
            if (!monster || !m_currentMap || !m_hero) {
                m_battleState = BattleStateStart;
                return true;
            }
            const ox::Vec2 monsterTile = m_currentMap->tileCoordForPosition(monster->getPosition());
            const ox::Vec2 heroTile = m_currentMap->tileCoordForPosition(m_hero->getPosition());
            // The distance is a straight line in tiles: (2,3) and (5,3) are exactly 3 apart, so
            // the monster walks up, while (2,3) and (4,4) are about 2.2 apart and the battle
            // starts from there.
            if (monster->getMovable() && monsterTile.distance(heroTile) >= kMonsterApproachTiles) {
                // A search is made only while the monster stands. If it ends a walk still too far
                // from the hero, the next frame searches again.
                if (monster->isWalking())
                    return true;
                monster->runNearTo(heroTile);
                // An unreachable hero is a search that succeeds without a step: the monster stands, and
                // waiting for it would hold the hand-over for ever.
                if (!monster->isWalking())
                    m_battleState = BattleStateStart;
                return true;
            }
            stopHero();
            monster->stopWalk();
            m_battleState = BattleStateStart;
            return true;
        }
        case BattleStateStart:
            if (monster)
                monster->setVisible(false);
            startBattle(monster ? static_cast<unsigned>(monster->getMonsterIndexInMap()) : 0);
            return true;
        // Nothing in this method leaves this state; the end of the battle has to set m_battleState
        // from outside.
        case BattleStateInBattle:
            return true;
        case BattleStateCleanUp:
            emit("battle over, result " + std::to_string(m_battleResult));
            // The monster goes whatever the result was, so the same encounter does not start again
            // once Looking resumes. The battle's character below goes after a win alone.
            if (monster && m_currentMap)
                m_currentMap->deleteMonster(monster);
            if (m_battleNpcId != 0 && m_battleResult == BattleResultWin) {
                if (m_currentMap)
                    m_currentMap->deleteNpc(m_battleNpcId);
                m_battleNpcId = 0;
            }
            m_battleState = BattleStatePostCutscenes;
            return true;
        case BattleStatePostCutscenes:
            // Set before the script starts, so Clear is reached after the script has ended and the
            // result stays readable until then.
            m_battleState = BattleStateClear;
            // The script needs a win and, when a story id is given, that very step as the current
            // one; 0 fits any step.
            if (m_postCutscenesId != 0 && m_battleResult == BattleResultWin &&
                (m_postStoryId == 0 || m_postStoryId == StoryManager::currentStoryId()) && m_levelInfo.getShowStory())
                playCutscenes(m_postCutscenesId);
            if (m_battleResult == BattleResultLose)
                hideBlackScreen();
            return true;
        case BattleStateClear:
            clearBattle();
            return true;
        default:
            return false;
    }
}

// --- the updates after the hand-over

void WorldLayer::autoRouting() {
    User* user = User::getInstance();
    if (!user || !m_currentMap)
        return;
    // A reference into the user's data, so zeroing the fields below consumes the request itself.
    AutoRoutingInfo& routing = user->getAutoRoutingInfo();
    // A request for another map stays pending until the hero gets there. With npcId 0 the arrival
    // alone fulfils it.
    if (routing.mapId != m_currentMap->getMapId())
        return;
    if (routing.npcId != 0 && m_hero)
        m_hero->talkToNpc(m_currentMap->getNpc(routing.npcId));
    routing.mapId = 0;
    routing.npcId = 0;
}

void WorldLayer::updateStory() {
    StoryManager* story = StoryManager::getInstance();
    if (!story || !story->isComplete())
        return;
    // Taken as a copy, since gotoNextStoryId() moves the manager on while the finished step's row
    // is still needed below.
    const StoryDbInfo row = story->getDbInfo();
    BItemBox* box = BItemBox::getInstance();
    if (box) {
        box->deleteAllTaskItems();
        if (row.awardType == 1)
            box->addCoin(row.awardValue, ADD_COIN_STORY);
        else if (row.awardType == 2)
            box->addDiamond(row.awardValue, ADD_DIAMOND_STORY);
    }
    // The parameter is a battle index for type 1 and a cutscene id for type 2.
    if (row.postFunctionType == 1)
        startBattle(static_cast<unsigned>(row.postFunctionParam));
    else if (row.postFunctionType == 2)
        playCutscenes(static_cast<unsigned>(row.postFunctionParam));
    if (row.completeTips) {
        if (KivCurrentStoryLayer* panel = KivCurrentStoryLayer::getInstance())
            panel->showStoryUpdateLayer(row.awardType, row.awardValue);
    }

    LockUiManager* locks = LockUiManager::getInstance();
    // The lock is read before and after gotoNextStoryId(); a difference means that this very step
    // opened the button.
    const bool luckyBagOpen = locks && locks->isUiUnlocked("LuckyBagButton");
    const unsigned next = story->gotoNextStoryId();
    if (!luckyBagOpen && locks && locks->isUiUnlocked("LuckyBagButton")) {
        if (User* user = User::getInstance())
            user->addPushNotify();
    }
    emit("story step " + std::to_string(row.id) + " done, next " + std::to_string(next));

    if (m_currentMap)
        m_currentMap->updateByStoryId(next);
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->updateByStory();
    if (KivCurrentStoryLayer* panel = KivCurrentStoryLayer::getInstance())
        panel->updateStoryHintText();
    // Listeners get the id of the finished step, not of the next one.
    GameEventCenter::onGameEventNotify(GameEventStoryComplete, static_cast<int>(row.id), 0);
    requestSave();

    // The tutorials that open with a step; the HUD they are laid over is not part of the game yet.
    if (TutorailManager* tutorials = TutorailManager::getInstance()) {
        if (next == 4010101)
            tutorials->beginTutorail(nullptr, 0);
        else if (next == 4020101)
            tutorials->beginTutorail(nullptr, 25);
        else if (next == 4010401)
            tutorials->beginTutorail(nullptr, 27);
    }
}

void WorldLayer::updateCollection() {
    KivCollectionLayer* bar = shownCollectionLayer();
    if (!bar || !bar->isFinish())
        return;
    CollectableItem* item = bar->getCollectingItem();
    // The bar's item may have gone with an earlier map, so the map is asked about the pointer
    // before anything reads through it.
    if (!m_currentMap || !m_currentMap->isValidCollectableItem(item)) {
        // The item left the map while its bar ran (a map change): nothing to grant.
        bar->stopCollect();
        return;
    }
    finishCollection(item);
}

// Grants what the item's row holds and takes the item off the map. The item is checked again here,
// so the method can also be called without updateCollection().
void WorldLayer::finishCollection(CollectableItem* item) {
    if (!item || !m_currentMap || !m_currentMap->isValidCollectableItem(item))
        return;
    if (m_hero)
        m_hero->runIdleAnimation();
    const CollectionDbInfo* row = item->getDbInfo();
    if (!row)
        return;
    const ox::Vec2 position = item->getPosition();
    // The first reward that applies wins and the others are ignored: a row with 5 coins and an
    // item id gives just the coins.
    if (row->coinCount > 0) {
        doCollectCoin(static_cast<int>(row->coinCount), position);
    } else if (row->diamondCount > 0) {
        doCollectDiamond(static_cast<int>(row->diamondCount), position);
    } else if (row->randomCoinCount >= 1) {
        // The product is cut to a whole number: a draw of 0.04 with a randomCoinCount of 20 gives
        // 0.8, so 0, and doCollectCoin() then grants nothing. The top value of the range is not
        // reached.
        doCollectCoin(static_cast<int>(ox::Random::drand48() * row->randomCoinCount), position);
    } else if (row->randomDiamondCount > 0) {
        doCollectDiamond(static_cast<int>(ox::Random::drand48() * row->randomDiamondCount), position);
    } else if (row->itemId != 0) {
        if (BItemBox* box = BItemBox::getInstance())
            box->addItem(row->itemId, static_cast<int>(row->itemCount), true);
        // The item's position is relative to its parent, while the pick-up is shown by the game
        // scene outside the map, so it is converted to window coordinates first.
        doCollectItem(row, item->getParent() ? item->getParent()->convertToWorldSpace(position) : position);
    }
    TreasureBoxManager* boxes = TreasureBoxManager::getInstance();
    if (row->treasureBox && boxes)
        boxes->addUsedTreasureBox(row->id);
    if (row->postCutscenesId != 0)
        playCutscenes(row->postCutscenesId);
    // A chest counts towards the level's goal when it needs no story step and holds the item the
    // level asks for.
    if (row->treasureBox && row->needStoryId == 0 && row->itemId == m_levelInfo.getCollectItemId())
        m_levelInfo.addCollectedItem();
    GameEventCenter::onGameEventNotify(GameEventCollection, static_cast<int>(row->id), 1);
    item->playOpenedAnimation();
    // Removed after everything that reads the item; it must not be used past this line.
    m_currentMap->removeCollectableItem(item);
    // Ends the bar, otherwise it would still be shown as finished on the next frame.
    if (KivCollectionLayer* bar = KivCollectionLayer::getInstance())
        bar->stopCollect();
}

void WorldLayer::updateTrigger() {
    if (!m_currentMap || !m_hero)
        return;
    Trigger* trigger = m_currentMap->hitTestTrigger(m_hero->getPosition());
    if (!trigger)
        return;
    // 0 means the trigger works at any point of the story; otherwise it works during that one
    // step.
    const unsigned needStory = trigger->getUintProperty("need_story_id");
    if (needStory != 0 && needStory != StoryManager::currentStoryId())
        return;
    if (trigger->getType() == Trigger::TriggerTypePlayCutscenes) {
        if (!m_levelInfo.getShowStory())
            return;
        playCutscenes(trigger->getUintProperty("cutscenes_id"));
        stopHero();
    } else if (trigger->getType() == Trigger::TriggerTypeStartBattle) {
        startBattle(trigger->getUintProperty("monster_team_id"));
        // Without the removal the hero, still standing on the trigger after the battle, would
        // start it again. The team id is read before this.
        m_currentMap->removeTrigger(trigger);
        stopHero();
    }
}

void WorldLayer::updateCoinItem() {
    if (!m_currentMap || !m_hero)
        return;
    CoinItem* coin = m_currentMap->hitTestCoinItem(m_hero->getPosition());
    if (!coin)
        return;
    // A draw of 0.57 gives 5 and one of 0.07 gives 0, raised to 1. The range is 1 to 9, with 1
    // twice as likely as any other count.
    const int count = std::max(1, static_cast<int>(ox::Random::drand48() * 10));
    doCollectCoin(count, coin->getPosition());
    m_currentMap->deleteCoinItem(coin);
}

void WorldLayer::updateRateUs() {
    RateUsManager* rateUs = RateUsManager::getInstance();
    // Asked outside levels only (level id 0), and not once a comment was written or the prompt was
    // already put up.
    if (m_levelInfo.getLevelId() != 0 || !rateUs || rateUs->isWriteComment() || !rateUs->needShowComplete() ||
        rateUs->isShowRateUsLayer())
        return;
    // Set before the layer is made, so a layer that cannot be made is not tried again every frame.
    rateUs->setShowRateUsLayer(true);
    if (KivRateUsLayer* prompt = KivRateUsLayer::layer()) {
        if (kiv::addToRunningScene(prompt, kRateUsZOrder))
            prompt->showLayer();
    }
}

// --- auto-routing

namespace {
// Leaves a request in the user's data and travels home if needed. autoRouting() picks it up once
// the home town is the current map, which is at once when the hero is already there.
void routeToTown(WorldLayer* world, const char* npcKey) {
    if (User* user = User::getInstance()) {
        AutoRoutingInfo& routing = user->getAutoRoutingInfo();
        routing.levelId = 0;
        routing.mapId = WorldLayer::kHomeTownMapId;
        routing.npcId = GameConfigDb::getUintValue(npcKey);
    }
    MapLayer* map = world->getCurrentMap();
    if (!map || map->getMapId() != WorldLayer::kHomeTownMapId)
        world->changeMap(WorldLayer::kHomeTownMapId, 0);
}
}  // namespace

void WorldLayer::talkToLevelNpc() {
    routeToTown(this, "LevelNpcId");
}

void WorldLayer::talkToChallengeNpc() {
    routeToTown(this, "ChallengeNpcId");
}

void WorldLayer::talkToExploreNpc() {
    routeToTown(this, "WorldSearchNpcId");
}

// --- HUD visibility

void WorldLayer::updateUi() {
    if (!m_currentMap || !m_hero)
        return;
    const ox::Size window = ox::Director::getInstance()->getWinSize();
    ox::Node* dynamicLayer = m_currentMap->getDynamicLayer();
    // The panel areas below are in window coordinates, so the hero's point and box are brought
    // there from the scrolling layer.
    const ox::Vec2 heroInWindow = dynamicLayer->convertToWorldSpace(m_hero->getPosition());
    const bool cutscene = m_cutscenes->isRunning();
    KivGameUiLayer* hud = KivGameUiLayer::getInstance();
    const bool menuOpen = hud && hud->isUiOpened();
    const bool chapter =
        KivChapterInfoLayer::getInstance() || KivBigMapChapterInfoLayer::getInstance();
    const bool defaultStory = StoryManager::currentStoryId() == GameConfigDb::getUintValue("DefaultStoryId");
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    const bool searchInfo = bigMaps && bigMaps->getShowSearchInfoLayer();
    const bool hasLevel = m_levelInfo.getLevelId() != 0;

    ox::Rect box = m_hero->getBoundingBoxRect();
    // Only the origin is converted; the size is used as it stands.
    box.origin = dynamicLayer->convertToWorldSpace(box.origin);
    ox::Rect panel;
    bool hasPanel = true;
    switch (m_levelInfo.getLevelType()) {
        case LevelTypeCommonStory:
        case LevelTypeChallenge:
        case LevelTypeEliteStory:
            // In a window 640 high this area spans y 300 to 640; the shorter one below begins at
            // 476.
            panel = ox::Rect(0, window.height - 340, 258, 340);
            break;
        case LevelTypeTown:
        case LevelTypeBigMap:
        case LevelTypeBigMapSecond:
            panel = ox::Rect(0, window.height - 164, 258, 164);
            break;
        default:
            hasPanel = false;
            break;
    }
    // True when the hero's box touches the level type's panel area or the 90 by 90 corner at the
    // origin, so that panels do not hide him.
    const bool covered =
        (hasPanel && box.intersectsRect(panel)) || box.intersectsRect(ox::Rect(0, 0, 90, 90));

    // An open pause popup lives in the in-level HUD, which stays shown under it wherever the hero stands.
    const bool paused = KivLevelPauseLayer::getInstance() != nullptr;
    // A pause overrides everything that would hide the panel except the absence of a level.
    const bool levelPanel = (paused || (!covered && !chapter && !menuOpen && !defaultStory)) && hasLevel;
    KivMiniLevelInfoLayer* mini = KivMiniLevelInfoLayer::getInstance();
    if (mini) {
        mini->setVisible(levelPanel);
        if (levelPanel)
            mini->updateUi();
    }
    // Inside a level the small map follows the level panel; outside one, an open menu is all that
    // hides it.
    const bool smallMap = levelPanel || (!hasLevel && !menuOpen);
    if (hud) {
        hud->setSmallMapLayerVisible(smallMap);
        hud->setVisible(!chapter && !cutscene && !searchInfo);
    }
    // Tested with the hero's position alone, not his box. In a window of 1136 by 640 the area
    // starts at x 448, y 452.
    const ox::Rect storyCorner(window.width - 688, window.height - 188, 688, 188);
    const bool storyPanel =
        !storyCorner.containsPoint(heroInWindow) && !cutscene && !chapter && !menuOpen && !searchInfo;
    if (KivCurrentStoryLayer* panel = KivCurrentStoryLayer::getInstance())
        panel->setVisible(storyPanel);
}

// --- grants

void WorldLayer::showGrantEffect(const char* layout, int count, const ox::Vec2& point) {
    if (!m_currentMap)
        return;
    ox::Node* effect = KivLoaderFactory::loadNodeFromLayout(layout);
    if (!effect)
        return;
    effect->setPosition(point);
    // Roles are ordered by tile row, a far smaller number than the map's height in points, so the
    // effect is drawn above them.
    m_currentMap->getDynamicLayer()->addChild(effect, static_cast<int>(m_currentMap->getMapSize().height));
    // The number label is expected two levels down, under tag 0 each time. If it is missing, the
    // effect still plays without a count.
    ox::Node* holder = effect->getChildByTag(0);
    if (auto* label = dynamic_cast<ox::LabelTTF*>(holder ? holder->getChildByTag(0) : nullptr))
        label->setString(std::to_string(count));
    effect->runAction(ox::Sequence::createWithTwoActions(ox::DelayTime::create(kGrantEffectSeconds),
                                                         ox::RemoveSelf::create()));
}

// Adds the coins and shows the effect at a point in the map's dynamic layer. Counts below 1, which
// random rewards can yield, do nothing.
void WorldLayer::doCollectCoin(int count, const ox::Vec2& point) {
    if (count < 1)
        return;
    if (BItemBox* box = BItemBox::getInstance())
        box->addCoin(count, ADD_COIN_MAP_PICKUP);
    showGrantEffect(kCoinEffectLayout, count, point);
}

void WorldLayer::doCollectDiamond(int count, const ox::Vec2& point) {
    if (count < 1)
        return;
    if (BItemBox* box = BItemBox::getInstance())
        box->addDiamond(count, ADD_DIAMOND_MAP_PICKUP);
    showGrantEffect(kDiamondEffectLayout, count, point);
}

// Display only: finishCollection() has already put the item into the box. The point is in window
// coordinates, unlike those of the coin and diamond grants.
void WorldLayer::doCollectItem(const CollectionDbInfo* row, const ox::Vec2& point) {
    GameScene* game = GameScene::getInstance();
    if (!row || !game)
        return;
    game->doCollectItem(row->itemId, point);
    // Copied so that the delayed call-back does not depend on the row pointer.
    const unsigned itemId = row->itemId;
    const int count = static_cast<int>(row->itemCount);
    // Run on this layer and not on the map, so a map change within the delay does not cancel the
    // tip.
    runAction(ox::Sequence::createWithTwoActions(
        ox::DelayTime::create(kItemTipDelay), ox::CallFunc::create([itemId, count] {
            // Looked up again when the tip is due, as the scene may have gone by then.
            GameScene* scene = GameScene::getInstance();
            if (!scene || !scene->getTipsCtrl())
                return;
            const std::string text =
                formatTextString(TextDb::getText("GetItem").c_str(), kiv::itemRow(itemId).name, count);
            scene->getTipsCtrl()->showTips(text.c_str());
        })));
}

// --- touches

void WorldLayer::onTouchesBegan(const std::vector<ox::Touch*>& touches) {
    if (touches.empty() || m_changeStep != 0 || !m_currentMap)
        return;
    // From layer to map coordinates: a touch at (500, 300) with the map at (-200, -50) lies at
    // (700, 350) on the map.
    routeTouch(convertTouchToNodeSpace(touches.front()) - m_currentMap->getPosition());
}

// Gives a tap to the first taker in a fixed order: cutscene, the hero himself, character,
// collectable, gate, big map item and finally the ground. Changing the order changes what wins
// where things overlap.
void WorldLayer::routeTouch(const ox::Vec2& point) {
    if (m_cutscenes->isRunning()) {
        m_cutscenes->touch();
        return;
    }
    if (!m_hero)
        return;
    FollowPetManager* pets = FollowPetManager::getInstance();
    if (pets && !pets->isNeedFollowPet() && m_hero->hitTest(point)) {
        GameScene* game = GameScene::getInstance();
        if (KivFollowPetIconsLayer* ring = game ? game->getFollowPetIconsLayer() : nullptr)
            ring->setLayerVisible(true);
        return;
    }
    // A tap that gets this far cancels the collecting, and is then still handled as a normal tap.
    if (KivCollectionLayer* bar = shownCollectionLayer()) {
        m_hero->runIdleAnimation();
        bar->stopCollect();
    }
    // From the moment a monster is met until the hand-over is cleared, taps no longer move the
    // hero.
    if (m_battleState != BattleStateLooking)
        return;
    if (Npc* npc = m_currentMap->hitTestNpc(point)) {
        if (m_clickMarker)
            m_clickMarker->setVisible(false);
        m_hero->talkToNpc(npc);
        if (BigMapManager* bigMaps = BigMapManager::getInstance())
            bigMaps->setSelectNpc(npc);
        const unsigned story = StoryManager::currentStoryId();
        // Two of the steps for which updateStory() opens a tutorial; tapping a character moves
        // that tutorial on.
        if (story == 4010401 || story == 4020101) {
            if (TutorailManager* tutorials = TutorailManager::getInstance())
                tutorials->nextStep();
        }
        return;
    }
    if (CollectableItem* item = m_currentMap->hitTestCollectableItem(point)) {
        if (m_clickMarker)
            m_clickMarker->setVisible(false);
        m_hero->collectItem(item);
        return;
    }
    Trigger* gate = m_currentMap->hitChangeMapTrigger(point);
    if (gate && gate->getType() == Trigger::TriggerTypeChangeMap) {
        if (m_clickMarker)
            m_clickMarker->setVisible(false);
        m_hero->walkToGate(gate);
        return;
    }
    if (ox::Node* bigMapItem = m_currentMap->hitTestItemLayer(point)) {
        if (m_clickMarker)
            m_clickMarker->setVisible(false);
        m_hero->walkToBigMapItem(bigMapItem);
        return;
    }
    const bool walking = m_hero->walkTo(m_currentMap->tileCoordForPosition(point), true);
    // A tap on the ground drops a pending auto-routing request, even when the walk itself fails,
    // so the hero does not later turn to a character the player gave up.
    if (User* user = User::getInstance())
        user->getAutoRoutingInfo() = AutoRoutingInfo();
    if (walking) {
        if (m_clickMarker) {
            m_clickMarker->setPosition(point);
            m_clickMarker->setVisible(true);
            m_clickMarker->getAnimation()->play("map_didian");
        }
        return;
    }
    // Reached when walkTo() refused the tile: a mark fades out at the tapped point and then
    // removes itself.
    if (ox::Sprite* mark = ox::Sprite::create(kDisableMark)) {
        mark->setPosition(point);
        m_currentMap->getDynamicLayer()->addChild(mark);
        mark->runAction(ox::Sequence::createWithTwoActions(ox::FadeOut::create(kDisableMarkFadeSeconds),
                                                           ox::RemoveSelf::create()));
    }
}
