#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BItemBox.h"
#include "CollectionDb.h"
#include "LockUiManager.h"
#include "MapLayer.h"
#include "Monster.h"
#include "Npc.h"
#include "PackagedScope.h"
#include "RoleDb.h"
#include "StoryManager.h"
#include "TreasureBoxManager.h"
#include "User.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "battle/MonsterTeamDb.h"
#include "cutscenes/Cutscenes.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivSmallMap.h"
#include "level/LevelDb.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;
// The field of the demo's first level: three monsters, three collectables, gates and triggers.
constexpr unsigned kFieldMapId = 10101;
constexpr int kExtraRoles = 50;

// The packaged content, the tables and player state a world layer reads, the HUD with its small map and the
// story panel, and a world layer on the field; all dropped at the end.
class MapScope {
public:
    MapScope() {
        SaveFile::setWriteInterval(std::chrono::hours(1));
        SaveFile::createInstance(0);
        LevelDb::createInstance();
        RoleDb::createInstance();
        MonsterTeamDb::createInstance();
        CollectionDb::createInstance();
        StoryManager::createInstance();
        BItemBox::createInstance();
        TreasureBoxManager::createInstance();
        LockUiManager::createInstance();
        User::createInstance();
        ox::Scene* scene = ox::Director::getInstance()->getRunningScene();
        scene->addChild(KivGameUiLayer::layer(), 2);
        scene->addChild(KivCurrentStoryLayer::layer(), 3);
        m_world = WorldLayer::create();
        scene->addChild(m_world, 0);
        m_world->changeMap(kFieldMapId, 0);
        for (int frame = 0; frame < 10 && m_world->getChangeStep() != 0; ++frame)
            ox::Director::getInstance()->mainLoop();
    }
    ~MapScope() {
        ox::Director::purgeDirector();
        User::deleteInstance();
        LockUiManager::deleteInstance();
        TreasureBoxManager::deleteInstance();
        BItemBox::deleteInstance();
        StoryManager::deleteInstance();
        CollectionDb::deleteInstance();
        MonsterTeamDb::deleteInstance();
        RoleDb::deleteInstance();
        LevelDb::deleteInstance();
        SaveFile::deleteInstance();
        SaveFile::setWriteInterval(std::chrono::seconds(1));
    }
    MapScope(const MapScope&) = delete;
    MapScope& operator=(const MapScope&) = delete;

    WorldLayer* world() const { return m_world; }

private:
    PackagedScope m_packaged;
    WorldLayer* m_world = nullptr;
};

// One frame of the field with the hero, 50 more wandering monsters and patrolling characters spread over
// its grass, the HUD with its small map following the hero, and a cutscene running (started again whenever
// it ends, outside the timing).
void BM_MapFrameWithHudAnd50Roles(benchmark::State& state) {
    MapScope scope;
    WorldLayer* world = scope.world();
    MapLayer* map = world->getCurrentMap();
    KivGameUiLayer* hud = KivGameUiLayer::getInstance();
    if (!map || !hud || !hud->getSmallMap() || !hud->getSmallMap()->getImage()) {
        state.SkipWithError("the field, the HUD or its small map did not come up");
        return;
    }
    static const unsigned kCharacters[] = {2001, 2002, 2003};
    for (int i = 0; i < kExtraRoles; ++i) {
        const ox::Vec2 tile(static_cast<float>(4 + (i % 10) * 3), static_cast<float>(4 + (i / 10) * 4));
        const ox::Vec2 point = map->positionForTileCoord(tile);
        if (i % 2 == 0)
            map->createMonster(1, point);
        else
            map->createNpc(kCharacters[(i / 2) % 3], point);
    }
    Cutscenes* cutscenes = world->getCutscenes();
    auto startCutscene = [cutscenes] {
        if (cutscenes->loadCutscenes(2))
            cutscenes->start();
    };
    startCutscene();
    ox::Director* director = ox::Director::getInstance();
    // The monsters are met from afar while the hero stands: keep the hand-over from taking the frames.
    for (int frame = 0; frame < 30; ++frame)
        director->mainLoop();
    double worstMs = 0;
    double totalMs = 0;
    for (auto _ : state) {
        if (!cutscenes->isRunning()) {
            state.PauseTiming();
            startCutscene();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
    }
    state.counters["roles"] = static_cast<double>(map->getMonsters().size() + map->getNpcs().size());
    state.counters["worst_frame_ms"] = worstMs;
    // The goal: a frame within 1% of the 16.7 ms frame budget.
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["frame_budget_pct"] = totalMs / frames / kFrameBudgetMs * 100;
}
BENCHMARK(BM_MapFrameWithHudAnd50Roles)->Unit(benchmark::kMicrosecond);

}  // namespace
