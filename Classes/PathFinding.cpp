#include "PathFinding.h"

#include <cstdlib>

#include "MapLayer.h"

namespace {

// North, west, south, east, then the diagonals.
constexpr int kNeighbours[8][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

int tileOf(float coordinate) {
    return static_cast<int>(coordinate);
}

}  // namespace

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

void PathFinding::constructPath(int step, std::vector<ox::Vec2>& path) const {
    path.clear();
    std::vector<ox::Vec2> reversed;
    for (int s = step; s >= 0 && m_steps[s].parent >= 0; s = m_steps[s].parent)
        reversed.push_back(m_steps[s].position);
    path.assign(reversed.rbegin(), reversed.rend());
}

int PathFinding::createStep(int x, int y) {
    int32_t& slot = m_tileStep[size_t(y) * size_t(m_grid.width) + x];
    if (slot >= 0)
        return slot;
    ShortestPathStep step;
    step.position = ox::Vec2(float(x), float(y));
    m_steps.push_back(step);
    m_state.push_back(kNew);
    m_stamp.push_back(0);
    slot = static_cast<int32_t>(m_steps.size() - 1);
    return slot;
}

void PathFinding::insertInOpenSteps(int step) {
    const size_t f = size_t(m_steps[step].fScore());
    if (f >= m_buckets.size())
        m_buckets.resize(f + 1);
    const uint32_t stamp = ++m_nextStamp;
    m_stamp[step] = stamp;
    m_state[step] = kOpen;
    // On top of its stack: before every open step of the same F, after every step of a smaller one.
    m_buckets[f].emplace_back(step, stamp);
    if (f < m_lowestBucket)
        m_lowestBucket = f;
}

int PathFinding::takeFirstOpenStep() {
    while (m_lowestBucket < m_buckets.size()) {
        auto& bucket = m_buckets[m_lowestBucket];
        while (!bucket.empty()) {
            const auto [step, stamp] = bucket.back();
            bucket.pop_back();
            if (m_state[step] == kOpen && m_stamp[step] == stamp)
                return step;
        }
        ++m_lowestBucket;
    }
    return -1;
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

    m_steps.clear();
    m_state.clear();
    m_stamp.clear();
    m_buckets.clear();
    m_lowestBucket = 0;
    m_tileStep.assign(size_t(m_grid.width) * size_t(m_grid.height), -1);

    const int start = createStep(fromX, fromY);
    insertInOpenSteps(start);
    for (int current = takeFirstOpenStep(); current >= 0; current = takeFirstOpenStep()) {
        m_state[current] = kClosed;
        const int x = tileOf(m_steps[current].position.x);
        const int y = tileOf(m_steps[current].position.y);
        if (x == toX && y == toY) {
            constructPath(current, path);
            return true;
        }
        const int g = m_steps[current].gScore;
        for (const auto& d : kNeighbours) {
            const int nx = x + d[0];
            const int ny = y + d[1];
            if (!m_grid.isWalkable(nx, ny))
                continue;
            const int next = createStep(nx, ny);
            const int moveG = g + costToMoveFromStepToAdjacentStep(m_steps[current], m_steps[next]);
            switch (m_state[next]) {
                case kClosed:
                    break;
                case kOpen:
                    if (moveG < m_steps[next].gScore) {
                        m_steps[next].gScore = moveG;
                        m_steps[next].parent = current;
                        insertInOpenSteps(next);
                    }
                    break;
                default:
                    m_steps[next].parent = current;
                    m_steps[next].gScore = moveG;
                    m_steps[next].hScore = std::abs(toX - nx) + std::abs(toY - ny);
                    insertInOpenSteps(next);
                    break;
            }
        }
    }
    // The open list ran dry: the target cannot be reached, which is no failure.
    return true;
}
