#include "PathFinding.h"

#include <algorithm>
#include <cstdlib>

#include "MapLayer.h"

namespace {

// North, west, south, east, then the diagonals.
constexpr int kNeighbours[8][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

int tileOf(float coordinate) {
    return static_cast<int>(coordinate);
}

enum : uint8_t { kNew = 0, kOpen = 1, kClosed = 2 };

}  // namespace

// The records of one search, kept by the thread for the next one. A tile's record counts only when it carries
// the current search number; the stacks keep their memory.
struct PathFinding::Search {
    // 16 bytes, so that the records of a large map stay in the cache.
    struct Tile {
        uint32_t mark = 0;  // the search number times 4, plus the list the step is in (kNew, kOpen, kClosed)
        int32_t g = 0;
        int32_t h = 0;
        int32_t parent = -1;
        uint8_t state(uint32_t number) const {
            return (mark >> 2) == number ? uint8_t(mark & 3) : uint8_t(kNew);
        }
    };
    static constexpr uint32_t kLastNumber = (1u << 30) - 1;

    std::vector<Tile> tiles;
    // Per F value the cells put in with it, newest on top. A step put in again has a smaller F (its G only
    // falls), so an entry whose F is no longer its tile's is one left behind, and skipped.
    std::vector<std::vector<int32_t>> buckets;
    size_t bucketsUsed = 0;
    size_t lowest = 0;
    uint32_t number = 0;

    void begin(size_t tileCount) {
        if (tiles.size() < tileCount)
            tiles.resize(tileCount);
        if (++number > kLastNumber) {
            for (Tile& tile : tiles)
                tile.mark = 0;
            number = 1;
        }
        for (size_t f = 0; f < bucketsUsed; ++f)
            buckets[f].clear();
        bucketsUsed = 0;
        lowest = 0;
    }

    void insertInOpenSteps(int cell) {
        Tile& tile = tiles[size_t(cell)];
        const size_t f = size_t(tile.g + tile.h);
        if (f >= buckets.size())
            buckets.resize(f + 1);
        tile.mark = number << 2 | kOpen;
        // On top of its stack: before every open step of the same F, after every step of a smaller one.
        buckets[f].push_back(cell);
        bucketsUsed = std::max(bucketsUsed, f + 1);
        lowest = std::min(lowest, f);
    }

    // The first open step, taken out of the open list; -1 when the list is empty.
    int takeFirstOpenStep() {
        for (; lowest < bucketsUsed; ++lowest) {
            auto& bucket = buckets[lowest];
            while (!bucket.empty()) {
                const int32_t cell = bucket.back();
                bucket.pop_back();
                const Tile& tile = tiles[size_t(cell)];
                if (tile.state(number) == kOpen && size_t(tile.g + tile.h) == lowest)
                    return cell;
            }
        }
        return -1;
    }
};

PathFinding::PathFinding(const WalkGrid& grid) : m_grid(grid) {}

PathFinding::PathFinding(const MapLayer& map) : m_grid(map.getWalkGrid()) {}

int PathFinding::costToMoveFromStepToAdjacentStep(const ShortestPathStep&, const ShortestPathStep&) {
    return 1;
}

int PathFinding::computeHScoreFromCoordToCoord(const ox::Vec2& a, const ox::Vec2& b) {
    return std::abs(tileOf(b.x) - tileOf(a.x)) + std::abs(tileOf(b.y) - tileOf(a.y));
}

bool PathFinding::findNearbyWalkableGrid(const ox::Vec2& target, ox::Vec2& out) const {
    if (!m_grid.isWalkable(tileOf(target.x), tileOf(target.y)))
        return false;
    out = target;
    return true;
}

void PathFinding::walkableAdjacentTilesCoordForTileCoord(const ox::Vec2& tile,
                                                         std::vector<ox::Vec2>& list) const {
    const int x = tileOf(tile.x);
    const int y = tileOf(tile.y);
    for (const auto& d : kNeighbours) {
        if (m_grid.isWalkable(x + d[0], y + d[1]))
            list.emplace_back(float(x + d[0]), float(y + d[1]));
    }
}

void PathFinding::constructPath(const Search& search, int cell, std::vector<ox::Vec2>& path) const {
    path.clear();
    const int stride = m_grid.stride();
    for (int c = cell; c >= 0 && search.tiles[size_t(c)].parent >= 0; c = search.tiles[size_t(c)].parent)
        path.emplace_back(float(c % stride - 1), float(c / stride - 1));
    std::reverse(path.begin(), path.end());
}

bool PathFinding::moveFromTo(const ox::Vec2& from, const ox::Vec2& to, std::vector<ox::Vec2>& path) {
    if (from == to)
        return true;
    ox::Vec2 target;
    if (!findNearbyWalkableGrid(to, target))
        return false;
    const int fromX = tileOf(from.x);
    const int fromY = tileOf(from.y);
    if (!m_grid.isWalkable(fromX, fromY))
        return false;
    const int toX = tileOf(target.x);
    const int toY = tileOf(target.y);
    const int stride = m_grid.stride();
    const int goal = int(m_grid.cellOf(toX, toY));
    const uint8_t* cells = m_grid.cells().data();
    // The neighbours' cells in the search's order.
    int offsets[8];
    for (int i = 0; i < 8; ++i)
        offsets[i] = kNeighbours[i][1] * stride + kNeighbours[i][0];

    static thread_local Search search;
    search.begin(m_grid.cells().size());
    // Locals: the records do not move during a search, and the thread's storage is looked up once.
    Search::Tile* const tiles = search.tiles.data();
    const uint32_t number = search.number;
    const int start = int(m_grid.cellOf(fromX, fromY));
    tiles[start] = Search::Tile();
    tiles[start].h = std::abs(toX - fromX) + std::abs(toY - fromY);
    search.insertInOpenSteps(start);
    for (int current = search.takeFirstOpenStep(); current >= 0; current = search.takeFirstOpenStep()) {
        Search::Tile& step = tiles[current];
        step.mark = number << 2 | kClosed;
        if (current == goal) {
            constructPath(search, current, path);
            return true;
        }
        const int x = current % stride - 1;
        const int y = current / stride - 1;
        // Every step costs the same (costToMoveFromStepToAdjacentStep).
        const int g = step.g + 1;
        for (int i = 0; i < 8; ++i) {
            const int cell = current + offsets[i];
            if (!cells[cell])
                continue;
            Search::Tile& next = tiles[cell];
            const uint8_t state = next.state(number);
            if (state == kClosed)
                continue;
            if (state == kOpen) {
                if (g < next.g) {
                    next.g = g;
                    next.parent = current;
                    search.insertInOpenSteps(cell);
                }
                continue;
            }
            next.parent = current;
            next.g = g;
            next.h = std::abs(toX - x - kNeighbours[i][0]) + std::abs(toY - y - kNeighbours[i][1]);
            search.insertInOpenSteps(cell);
        }
    }
    // The open list ran dry: the target cannot be reached, which is no failure.
    return true;
}
