#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "BattleHooks.h"
#include "PackagedScope.h"
#include "User.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/BattlePhaseDataCenter.h"

namespace {

// The frame budget at 60 frames a second.
constexpr double kFrameBudgetMs = 1000.0 / 60;
// The seed of a battle the pets, assisters and the hero fight to a win in about 3000 frames.
constexpr long kSeed = 35;
constexpr int kFrameLimit = 20000;

struct BattleRun {
    int frames = 0;
    int turns = 0;
    double seconds = 0;
    double worstFrameMs = 0;
    bool ended = false;
};

// One battle of six monsters against three pets, two assisters and the hero in auto mode, from the push of
// its scene (the start banner shows from the first frame) to its end; each frame timed.
BattleRun fightSixAgainstSix() {
    BattleRun run;
    ox::Director* director = ox::Director::getInstance();
    ox::EventLog::clear();
    orvix::host::battle::ensureBattleState();
    User::getInstance()->setAutoBattle(true);
    ox::Random::seed48(kSeed);
    if (!orvix::host::battle::startBattleOfSix().empty())
        return run;
    bool seenCenter = false;
    for (; run.frames < kFrameLimit; ++run.frames) {
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        run.seconds += ms / 1000;
        run.worstFrameMs = std::max(run.worstFrameMs, ms);
        // The battle is over once its data centre says so, or once the won battle has left by itself and
        // taken its data centre with it.
        const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
        if (center)
            seenCenter = true;
        if ((center && center->getGameOver()) || (seenCenter && !center)) {
            run.ended = true;
            break;
        }
    }
    for (const std::string& line : ox::EventLog::texts("battle"))
        if (line.rfind("attacker ", 0) == 0)
            ++run.turns;
    // A won battle has gone back to the first scene by itself.
    director->popToRootScene();
    director->mainLoop();
    director->mainLoop();
    return run;
}

void BM_AutoBattleSixAgainstSix(benchmark::State& state) {
    PackagedScope scope;
    BattleRun worst;
    double worstWarmFrameMs = 0;
    double seconds = 0;
    int turns = 0;
    int frames = 0;
    bool first = true;
    for (auto _ : state) {
        const BattleRun run = fightSixAgainstSix();
        if (!run.ended) {
            state.SkipWithError("the battle did not end");
            break;
        }
        state.SetIterationTime(run.seconds);
        seconds += run.seconds;
        turns += run.turns;
        frames += run.frames;
        if (run.worstFrameMs > worst.worstFrameMs)
            worst = run;
        // The first battle reads each skill script, armature and picture on its first use; the later ones
        // find them loaded, as every battle after the first of a session does.
        if (!first)
            worstWarmFrameMs = std::max(worstWarmFrameMs, run.worstFrameMs);
        first = false;
    }
    state.counters["turns_per_second"] = seconds > 0 ? turns / seconds : 0;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
    state.counters["worst_frame_ms"] = worst.worstFrameMs;
    // The goal: every frame within 1% of the frame budget.
    state.counters["worst_frame_budget_pct"] = worst.worstFrameMs / kFrameBudgetMs * 100;
    state.counters["worst_warm_frame_ms"] = worstWarmFrameMs;
    state.counters["worst_warm_frame_budget_pct"] = worstWarmFrameMs / kFrameBudgetMs * 100;
}
BENCHMARK(BM_AutoBattleSixAgainstSix)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
