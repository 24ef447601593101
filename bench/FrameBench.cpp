#include <benchmark/benchmark.h>
#include "Engine.h"
static void BM_Empty(benchmark::State& s) { for (auto _ : s) benchmark::DoNotOptimize(ox::Node::visitedNodeCount()); }
BENCHMARK(BM_Empty);
