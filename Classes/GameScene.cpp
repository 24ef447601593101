#include "GameScene.h"

#include <string>

#include "TextDb.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "kiv/KivSaveScene.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"

namespace {

GameScene* g_instance = nullptr;

constexpr float kLoadDelay = 0.1f;
constexpr float kBackToSlotsDelay = 0.01f;
constexpr int kCustomLayerZOrder = 5;

}  // namespace

ox::Scene* GameScene::scene(int slot) {
    GameScene* game = create();
    if (!game)
        return nullptr;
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
    g_instance = this;
}

GameScene::~GameScene() {
    if (g_instance == this)
        g_instance = nullptr;
    if (m_loaded) {
        TextDb::purge();
        // Last: every object that writes into the slot is gone by now, and this joins the writer.
        SaveFile::deleteInstance();
        ox::EventLog::emit("game", "close slot " + std::to_string(m_saveSlot));
    }
}

bool GameScene::init() {
    if (!ox::Layer::init())
        return false;
    // Paused until the scene is shown, so the delay counts from then.
    scheduleOnce(&GameScene::onLoadScene, kLoadDelay);
    return true;
}

void GameScene::onLoadScene(float dt) {
    (void)dt;
    if (m_loaded)
        return;
    m_loaded = true;
    // First: every persistent object registers with the open slot and reads its keys from it.
    SaveFile::createInstance(m_saveSlot);
    TextDb::loadTextDbInfos();

    m_customLayer = ox::Layer::create();
    addChild(m_customLayer, kCustomLayerZOrder);

    ox::EventLog::emit("game", "load slot " + std::to_string(m_saveSlot));
    checkSaveFile();
}

void GameScene::checkSaveFile() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || file->checkValueMd5())
        return;
    ox::logError("GameScene: slot %d does not match its digest; back to the slot list", m_saveSlot);
    scheduleOnce(&GameScene::onBackToSaveScene, kBackToSlotsDelay);
}

void GameScene::onBackToSaveScene(float dt) {
    (void)dt;
    if (ox::Scene* slots = KivSaveScene::scene())
        ox::Director::getInstance()->replaceScene(slots);
}
