#include "cutscenes/Cutscenes.h"

#include <cstdio>
#include <map>
#include <string>

#include "GameEventCenter.h"
#include "Hero.h"
#include "MapLayer.h"
#include "UmengWrapper.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "cutscenes/CutscenesDb.h"
#include "cutscenes/CutscenesItem.h"
#include "cutscenes/CutscenesItemFactory.h"
#include "kiv/KivCutscenesJumpLayer.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameUiLayer.h"

namespace {
Cutscenes* g_instance = nullptr;

void sendEvent(const char* name, int scriptId) {
    char id[16];
    std::snprintf(id, sizeof id, "%u", static_cast<unsigned>(scriptId));
    std::map<std::string, std::string> values = {{"cutscene_id", id}};
    UmengWrapper::event(name, &values);
}
}  // namespace

Cutscenes::Cutscenes() {
    g_instance = this;
}

Cutscenes::~Cutscenes() {
    if (g_instance == this)
        g_instance = nullptr;
}

Cutscenes* Cutscenes::getInstance() {
    return g_instance;
}

bool Cutscenes::loadCutscenes(unsigned scriptId) {
    clear();
    CutscenesDbInfo info;
    const bool read = CutscenesDb::loadDbInfo(scriptId, info);
    return load(read, info);
}

bool Cutscenes::loadCutscenes(unsigned npcId, unsigned storyId) {
    clear();
    CutscenesDbInfo info;
    const bool read = CutscenesDb::loadDbInfo(npcId, storyId, info);
    return load(read, info);
}

bool Cutscenes::load(bool read, const CutscenesDbInfo& info) {
    m_id = static_cast<int>(info.id);
    for (const CutscenesProperties& properties : info.items) {
        auto type = properties.find("Type");
        if (type == properties.end())
            continue;
        std::unique_ptr<CutscenesItem> item = CutscenesItemFactory::create(type->second);
        if (!item)
            continue;
        item->parseProperties(properties);
        m_items.push_back(std::move(item));
    }
    return read;
}

void Cutscenes::start() {
    if (m_items.empty())
        return;
    m_idle = false;
    update();
    // The scene is the cutscene's own: no HUD, no story panel, no coins, no hint, the level's own hero.
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->setVisible(false);
    if (KivCurrentStoryLayer* panel = KivCurrentStoryLayer::getInstance())
        panel->setVisible(false);
    WorldLayer* world = WorldLayer::getInstance();
    if (world && world->getCurrentMap())
        world->getCurrentMap()->showAllCoinItems(false);
    if (Hero* hero = Hero::getInstance()) {
        hero->showHint(false);
        hero->setDefaultHeroId();
    }
    sendEvent("begin_cutscene", m_id);
}

void Cutscenes::startItem(int index) {
    m_currentIndex = index;
    m_items[index]->start();
}

void Cutscenes::update() {
    if (m_idle)
        return;
    if (m_items.empty()) {
        endCutscenes();
        clear();
        return;
    }
    if (m_currentIndex < 0) {
        startItem(0);
        return;
    }
    const int index = m_currentIndex;
    CutscenesItem* item = m_items[index].get();
    item->update();
    // An item may move play itself (a jump runs its own step); this frame is then done.
    if (m_currentIndex != index || index >= static_cast<int>(m_items.size()) || m_items[index].get() != item)
        return;
    if (!item->isEnd())
        return;
    if (index + 1 == static_cast<int>(m_items.size())) {
        // The items stay until the next load or clear.
        endCutscenes();
        GameEventCenter::onGameEventNotify(GameEventCutscenesFinish, m_id, 1);
        return;
    }
    startItem(index + 1);
}

void Cutscenes::touch() {
    if (m_idle || m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_items.size()))
        return;
    m_items[m_currentIndex]->touch();
}

void Cutscenes::jumpTo(int itemId) {
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_items.size()))
        return;
    for (int i = m_currentIndex; i < static_cast<int>(m_items.size()); ++i) {
        if (m_items[i]->getId() != itemId)
            continue;
        // A jump back to the item whose start() this very jump sequence is running would restart it without
        // end: it goes no further. From anywhere else a jump to the current item restarts it.
        if (i == m_jumpStartingIndex)
            return;
        m_items[m_currentIndex]->forceEnd();
        const int outerStarting = m_jumpStartingIndex;
        m_jumpStartingIndex = i;
        startItem(i);
        m_jumpStartingIndex = outerStarting;
        update();
        return;
    }
}

void Cutscenes::clear() {
    m_items.clear();
    m_currentIndex = -1;
}

void Cutscenes::endCutscenes() {
    m_idle = true;
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->setVisible(true);
    if (KivCurrentStoryLayer* panel = KivCurrentStoryLayer::getInstance())
        panel->setVisible(true);
    WorldLayer* world = WorldLayer::getInstance();
    if (world && world->getCurrentMap())
        world->getCurrentMap()->showAllCoinItems(true);
    if (ox::Director* director = ox::Director::getInstanceIfExists())
        director->getScheduler()->setTimeScale(1.0f);
    // The control may already have left its parent (a skip that ended the script): removing it again does
    // nothing.
    if (KivCutscenesJumpLayer* skip = KivCutscenesJumpLayer::getInstance())
        skip->removeFromParent();
    sendEvent("end_cutscene", m_id);
}
