#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PathFinding.h"

namespace {

struct Query {
    ox::Vec2 from, to;
};

// The grid and queries of bench/pathfinding_grid.txt, which the npm package's run reads too.
struct Workload {
    WalkGrid grid;
    std::vector<Query> queries;
    bool ok = false;
};

const Workload& workload() {
    static const Workload loaded = [] {
        Workload w;
        std::ifstream in(ORVIX_BENCH_DIR "/pathfinding_grid.txt");
        std::string line;
        while (std::getline(in, line) && (line.empty() || line[0] == '#')) {
        }
        std::istringstream size(line);
        int width = 0, height = 0;
        size >> width >> height;
        w.grid = WalkGrid(width, height);
        for (int y = 0; y < height && std::getline(in, line); ++y)
            for (int x = 0; x < width && x < int(line.size()); ++x)
                w.grid.setWalkable(x, y, line[size_t(x)] != '#');
        int count = 0;
        in >> count;
        for (int i = 0; i < count; ++i) {
            int fx, fy, tx, ty;
            if (!(in >> fx >> fy >> tx >> ty))
                break;
            w.queries.push_back({ox::Vec2(float(fx), float(fy)), ox::Vec2(float(tx), float(ty))});
        }
        w.ok = width > 0 && !w.queries.empty() && int(w.queries.size()) == count;
        return w;
    }();
    return loaded;
}

// Every query of the list per iteration, each with a finder of its own as a walk makes one. "queries" is the
// list's length, for the time per query.
void BM_PathFinding(benchmark::State& state) {
    const Workload& w = workload();
    if (!w.ok) {
        state.SkipWithError("bench/pathfinding_grid.txt could not be read");
        return;
    }
    size_t steps = 0;
    for (auto _ : state) {
        for (const Query& q : w.queries) {
            std::vector<ox::Vec2> path;
            PathFinding finder(w.grid);
            benchmark::DoNotOptimize(finder.moveFromTo(q.from, q.to, path));
            steps += path.size();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(w.queries.size()));
    state.counters["queries"] = double(w.queries.size());
    state.counters["path_steps"] = double(steps) / double(state.iterations());
}
BENCHMARK(BM_PathFinding)->Unit(benchmark::kMillisecond);

}  // namespace
