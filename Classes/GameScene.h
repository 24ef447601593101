#pragma once

#include "scene/Layer.h"

namespace ox {
class Scene;
}

// The root layer of a running game, one per entered save slot: it owns the slot's save file and everything
// the game loads, from the moment the save-slot scene hands over until the player leaves to the title.
//
// So far it opens the slot's save file and the text table 0.1 s after it is shown, keeps the custom layer
// that popups go on, and sends the player back to the save-slot scene when the slot's digest does not match.
// Destroying it closes the save file last (its writer thread is joined).
class GameScene final : public ox::Layer {
public:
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
    // The layer (z-order 5) that features put their popups on; null until the load has run.
    ox::Layer* getCustomLayer() const { return m_customLayer; }
    void setDebugText(const char* text) { (void)text; }

    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

private:
    // After the load: a slot whose values no longer match its digest goes back to the slot list, where
    // entering it offers the back-up.
    void checkSaveFile();
    void onBackToSaveScene(float dt);

    int m_saveSlot = 0;
    bool m_loaded = false;
    ox::Layer* m_customLayer = nullptr;
};
