#pragma once

#include "base/Types.h"
#include "scene/Layer.h"

namespace ox {
class Scene;
}
class KivAnimationLoadingLayer;
class KivBlackScreenLayer;
class KivCurrentStoryLayer;
class KivFollowPetIconsLayer;
class KivMapLoadingLayer;
class KivTipsCtrl;

// The root layer of a running game, one per entered save slot: it owns the slot's save file and every manager
// and table of the game, from the moment the save-slot scene hands over until the player leaves to the title.
//
// Its initialisation puts up the loading screen; 0.1 s after it is shown the one-time load opens the slot,
// reads the common tables, installs the global tick (NotificationCenter), creates the player state and the
// managers in one fixed order (each persistent one registers with the slot and reads its keys), adds the HUD
// and overlay layers and the world layer, and sends the player to the first map. Destroying it deletes
// everything again in a fixed order, the save file last (its writer thread is joined).
class GameScene final : public ox::Layer {
public:
    // Results of changeLevel.
    enum ChangeLevelResult {
        ChangeLevelStarted = 0,  // on the way to the level (or already on its map)
        ChangeLevelCurrent = 1,  // the current map belongs to the level
        ChangeLevelLocked = 2,   // locked, or no such level
    };

    // A new scene holding a game scene for the slot (0, 1 or 2).
    static ox::Scene* scene(int slot);
    static GameScene* create();
    // The live game scene, or null.
    static GameScene* getInstance();

    GameScene();
    ~GameScene() override;

    bool init() override;

    // The one-time load, 0.1 s after the scene is shown.
    void onLoadScene(float dt);

    int getSaveSlot() const { return m_saveSlot; }
    bool isLoaded() const { return m_loaded; }
    // The slot failed its digest test after the load: the game goes back to the slot list and nothing more is
    // written to the slot, so it fails the same test when it is entered again.
    bool isSlotRejected() const { return m_slotRejected; }

    // The layers below are null until created (the map and animation loading layers at initialisation, the
    // others by the load) and are children of the game scene.
    KivMapLoadingLayer* getMapLoadingLayer() const { return m_mapLoadingLayer; }
    KivAnimationLoadingLayer* getAnimationLoadingLayer() const { return m_animationLoadingLayer; }
    // The layer (z-order 5) that features put their popups on.
    ox::Layer* getCustomLayer() const { return m_customLayer; }
    KivCurrentStoryLayer* getCurrentStoryLayer() const { return m_currentStoryLayer; }
    KivBlackScreenLayer* getBlackScreenLayer() const { return m_blackScreenLayer; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }
    KivFollowPetIconsLayer* getFollowPetIconsLayer() const { return m_followPetIconsLayer; }

    // Closes the HUD's function menu and has the world layer change to the map, the hero on the spawn point.
    void changeMap(unsigned mapId, unsigned spawnIndex);
    // Sends the player toward the level: fills the auto-routing record and, when the level starts on another
    // map, closes any pushed scene and changes to that map. A level id without a row is locked (logged).
    int changeLevel(unsigned levelId);
    // Whether the level is open, by its kind; false for a level id without a row (logged).
    bool isLevelUnlocked(unsigned levelId);
    // The bag fly-in for an item granted outside the inventory screens, from a point in window coordinates,
    // over the running scene.
    void doCollectItem(unsigned itemId, const ox::Vec2& point);
    // Back to the home hub room: the loading animation, and 0.3 s later the hub.
    void backToCar();
    void setDebugText(const char* text) { (void)text; }

    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

private:
    void deleteGame();
    // After the load: a slot whose values no longer match its digest goes back to the slot list, where
    // entering it offers the back-up.
    void checkSaveFile();
    void onBackToSaveScene(float dt);
    void onAddMainGameLayer(float dt);

    int m_saveSlot = 0;
    bool m_loaded = false;
    bool m_slotRejected = false;
    KivMapLoadingLayer* m_mapLoadingLayer = nullptr;
    KivAnimationLoadingLayer* m_animationLoadingLayer = nullptr;
    ox::Layer* m_customLayer = nullptr;
    KivCurrentStoryLayer* m_currentStoryLayer = nullptr;
    KivBlackScreenLayer* m_blackScreenLayer = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    KivFollowPetIconsLayer* m_followPetIconsLayer = nullptr;
};
