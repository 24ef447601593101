#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MapStateInfo.h"
#include "level/LevelInfo.h"
#include "save/Savable.h"
#include "scene/Layer.h"

namespace ox {
class Armature;
}

class CollectableItem;
class Cutscenes;
class Hero;
class MapLayer;
class Monster;
struct CollectionDbInfo;

// The encounter and battle hand-over, one state per frame (cleared together at 7).
enum BattleStateType {
    BattleStateLooking = 0,
    BattleStatePreCutscenes = 1,
    BattleStateApproach = 2,
    BattleStateStart = 3,
    BattleStateInBattle = 4,
    BattleStateCleanUp = 5,
    BattleStatePostCutscenes = 6,
    BattleStateClear = 7,
};

enum BattleResultType {
    BattleResultNone = 0,
    BattleResultWin = 1,
    BattleResultLose = 2,
    BattleResultNoResult = 3,
};

// The root of everything on the map, one per game scene. It owns the current map, the hero, the cutscene
// runner and the current level run. Each frame it advances a pending map change by one step, keeps the
// camera on the hero, runs the cutscene, drives the encounter and battle hand-over, and updates the story,
// collection, trigger, coin and HUD state; it routes the touches on the map. Saved under "GameTime" alone.
//
// A map change takes six steps, one per frame: show the loading screen; unload the map (remembering what
// was removed from it in this level run); purge the caches; build the new map and hero; music; hide the
// loading screen. A map that cannot be built sends the player to the home town instead.
class WorldLayer final : public ox::Layer, public Savable {
public:
    static constexpr unsigned kHomeTownMapId = 1000;
    static constexpr int kCameraRingSize = 30;
    // The click marker's armature, also the gates' own.
    static constexpr const char* kClickMarker = "MapCommon";

    static WorldLayer* create();
    // The live world layer, or null.
    static WorldLayer* getInstance();
    ~WorldLayer() override;

    bool init() override;
    // Back on top (a pushed scene popped): the map's music again, unless the home hub is open.
    void onEnter() override;
    // The frame: see the class comment. The frame time is not used.
    void update(float dt) override;
    void onTouchesBegan(const std::vector<ox::Touch*>& touches) override;
    // "GameTime": the local time of the collection, "Y-M-D h:m:s" without leading zeros.
    void doSave(SaveFile* file) override;
    // Writes "GameTime" so; nothing when the local time cannot be worked out. The home hub writes it too.
    static void writeGameTime(SaveFile* file);

    // --- map changes
    // Starts a change with the loading screen; a change under way starts again with the new target.
    void changeMap(unsigned mapId, unsigned spawnIndex);
    // The same without the loading screen.
    void changeMapDirectly(unsigned mapId, unsigned spawnIndex);
    // Starts the current map's level again at its first map: its removals and the level run are forgotten.
    void resetLevel();
    // Loads the current target again.
    void resetCurMap();
    // True from changeMap until the new map is built.
    bool isChangingMap() const { return m_changeStep >= 1 && m_changeStep <= 4; }
    // 0 when no change is under way, else the step the next frame runs.
    int getChangeStep() const { return m_changeStep; }
    unsigned getTargetMapId() const { return m_targetMapId; }
    unsigned getTargetSpawnIndex() const { return m_targetSpawnIndex; }

    // --- what the world holds
    // Null between the unload and the build of a change.
    MapLayer* getCurrentMap() const { return m_currentMap; }
    Hero* getHero() const { return m_hero; }
    LevelInfo& getLevelInfo() { return m_levelInfo; }
    const LevelInfo& getLevelInfo() const { return m_levelInfo; }
    Cutscenes* getCutscenes() const { return m_cutscenes.get(); }
    ox::Armature* getClickMarker() const { return m_clickMarker; }
    // What was removed from each map visited in this level run, by map id (the current map's is in the map).
    const std::map<unsigned, MapStateInfo>& getMapStateCache() const { return m_mapStates; }

    // --- battle hand-over, written by the battle and dialogue screens
    int getBattleState() const { return m_battleState; }
    void setBattleState(int state) { m_battleState = state; }
    int getBattleResult() const { return m_battleResult; }
    // A lost battle sets the lost flag, any other result clears it.
    void setBattleResult(int result);
    bool isBattleLost() const { return m_lost; }
    // A character to remove from the map once the battle is won.
    void setBattleStateNpc(unsigned npcId) { m_battleNpcId = npcId; }
    unsigned getBattleStateNpc() const { return m_battleNpcId; }
    Monster* getBattleMonster() const { return m_battleMonster.get(); }
    // Battle state 4, and the battle of the team `index` of the current map pushed; the battle writes state 5
    // and its result when it ends. A battle that cannot be built ends the hand-over at once without a result.
    void startBattle(unsigned index);

    // --- auto-routing to the town's characters
    void talkToLevelNpc();
    void talkToChallengeNpc();
    void talkToExploreNpc();

    // --- camera
    // One camera step, from the global tick: only when no change is being built and the map follows the hero.
    void updateHeroPosition();
    void resetViewPositions(const ox::Vec2& point);
    const ox::Vec2* getCameraRing() const { return m_cameraRing; }
    int getCameraRingIndex() const { return m_cameraIndex; }

    // --- HUD
    void updateUi();

    // --- collecting: what a full collecting bar grants for the item, which then leaves the map (its place is
    // remembered for the level run)
    void finishCollection(CollectableItem* item);

    // --- grants with their effects, at a point of the map
    void doCollectCoin(int count, const ox::Vec2& point);
    void doCollectDiamond(int count, const ox::Vec2& point);
    void doCollectItem(const CollectionDbInfo* row, const ox::Vec2& point);

    WorldLayer(const WorldLayer&) = delete;
    WorldLayer& operator=(const WorldLayer&) = delete;

private:
    WorldLayer();

    void startChange(int step, unsigned mapId, unsigned spawnIndex);
    void runChangeStep();
    // Step 4; false when the map could not be built.
    bool buildMap();
    void cameraStep();
    // True when the frame ends here.
    bool updateBattle();
    void autoRouting();
    void updateStory();
    void updateCollection();
    void updateTrigger();
    void updateCoinItem();
    void updateRateUs();
    void clearBattle();
    void stopHero();
    // Plays the script when it loads.
    void playCutscenes(unsigned scriptId);
    void showGrantEffect(const char* layout, int count, const ox::Vec2& point);
    void routeTouch(const ox::Vec2& point);

    std::unique_ptr<Cutscenes> m_cutscenes;
    LevelInfo m_levelInfo;
    std::map<unsigned, MapStateInfo> m_mapStates;

    MapLayer* m_currentMap = nullptr;  // child
    Hero* m_hero = nullptr;            // in the map's dynamic layer
    ox::Armature* m_clickMarker = nullptr;

    int m_changeStep = 0;
    bool m_reset = false;
    unsigned m_targetMapId = 0;
    unsigned m_targetSpawnIndex = 0;

    int m_battleState = BattleStateLooking;
    int m_battleResult = BattleResultNone;
    unsigned m_preCutscenesId = 0;
    unsigned m_postCutscenesId = 0;
    unsigned m_postStoryId = 0;
    // Kept alive: the battle may outlast the map it was met on.
    ox::RefPtr<Monster> m_battleMonster;
    unsigned m_battleNpcId = 0;
    bool m_lost = false;
    // The hand-over's pre-battle cutscene started: on a big map its battle command moves the state on.
    bool m_preCutscenesStarted = false;

    ox::Vec2 m_cameraRing[kCameraRingSize];
    int m_cameraIndex = 0;
};
