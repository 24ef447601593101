#pragma once

#include <string>

#include "GameScene.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "game/kiv/KivSceneChainSupport.h"

namespace gametest {

// The scene chain with a game scene entered straight from the test.
class GameSceneFixture : public kivtest::SceneChainFixture {
protected:
    // Shows a game scene for the slot (replacing the running scene, if any) and runs it until its load has
    // run; null when it did not show.
    GameScene* enterSlot(int slot) {
        if (ox::Director::getInstance()->getRunningScene()) {
            ox::Director::getInstance()->replaceScene(GameScene::scene(slot));
            frames(1);
        } else {
            run(GameScene::scene(slot));
        }
        GameScene* game = runningLayer<GameScene>();
        for (int frame = 0; game && !game->isLoaded() && frame < 60; ++frame)
            frames(1);
        return game;
    }

    // Leaves the game for an empty scene; the game scene is gone afterwards.
    void leaveGame() {
        ox::Director::getInstance()->popToRootScene();
        ox::Director::getInstance()->replaceScene(ox::Scene::create());
        frames(2);
    }

    static bool logged(const std::string& text) { return gametest::logged(text); }
};

}  // namespace gametest
