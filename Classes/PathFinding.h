#pragma once

#include <cstdint>
#include <vector>

#include "base/Types.h"

class MapLayer;

// The walkable tiles of a map, row 0 at the top: what the path search asks of the map. Outside the grid
// nothing is walkable.
struct WalkGrid {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> walkable;  // row by row, non-zero for a walkable tile

    WalkGrid() = default;
    WalkGrid(int w, int h, bool open = true)
        : width(w), height(h), walkable(size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0), open ? 1 : 0) {}

    bool isWalkable(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && walkable[size_t(y) * size_t(width) + x] != 0;
    }
    void setWalkable(int x, int y, bool open) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            walkable[size_t(y) * size_t(width) + x] = open ? 1 : 0;
    }
};

// One node of a search: its tile, the cost G of the best way found from the start, the estimate H to the
// target and the step it was reached from (none for the start).
struct ShortestPathStep {
    ox::Vec2 position;
    int gScore = 0;
    int hScore = 0;
    int parent = -1;  // index among the search's steps
    int fScore() const { return gScore + hScore; }
};

// A* over a walk grid, for one search. Every step costs 1, diagonal or not; the estimate is the Manhattan
// distance; the neighbours are tried north, west, south, east, then north-west, north-east, south-west,
// south-east, and a diagonal needs only its own tile to be walkable. The open list is ordered by F = G + H,
// and a step enters it before every open step of equal or greater F, so among equal F the newest is taken
// first; a step reached again more cheaply is taken out and put in again.
//
// The open list is kept as one stack per F value and the list membership as per-step flags, which gives that
// order without scanning.
class PathFinding final {
public:
    explicit PathFinding(const WalkGrid& grid);
    // The map's own grid: the finder must not outlive the map.
    explicit PathFinding(const MapLayer& map);

    // Fills `path` with the tiles after `from` up to `to` included. `from == to` succeeds at once without
    // touching `path`. False when the target check fails or `from` is not walkable; an unreachable target is
    // a success with `path` left empty.
    bool moveFromTo(const ox::Vec2& from, const ox::Vec2& to, std::vector<ox::Vec2>& path);

    static int costToMoveFromStepToAdjacentStep(const ShortestPathStep& from, const ShortestPathStep& to);
    // |int(b.x) - int(a.x)| + |int(b.y) - int(a.y)|.
    static int computeHScoreFromCoordToCoord(const ox::Vec2& a, const ox::Vec2& b);
    // The tile to search for: the target itself when it is walkable; an unwalkable target fails.
    bool findNearbyWalkableGrid(const ox::Vec2& target, ox::Vec2& out) const;
    // Appends the walkable neighbours of the tile in the search's order.
    void walkableAdjacentTilesCoordForTileCoord(const ox::Vec2& tile, std::vector<ox::Vec2>& list) const;
    // Replaces `path` with the tiles of the chain ending at the step, the start (the step without a parent)
    // left out.
    void constructPath(int step, std::vector<ox::Vec2>& path) const;

    // The steps this search made, for inspection.
    const std::vector<ShortestPathStep>& getSteps() const { return m_steps; }

    PathFinding(const PathFinding&) = delete;
    PathFinding& operator=(const PathFinding&) = delete;

private:
    enum : uint8_t { kNew = 0, kOpen = 1, kClosed = 2 };

    int createStep(int x, int y);
    void insertInOpenSteps(int step);
    // The first open step, taken out of the open list; -1 when the list is empty.
    int takeFirstOpenStep();

    const WalkGrid& m_grid;
    std::vector<ShortestPathStep> m_steps;
    std::vector<uint8_t> m_state;     // per step
    std::vector<uint32_t> m_stamp;    // per step: the stamp of its live entry in the open list
    std::vector<int32_t> m_tileStep;  // per tile: its step, -1 before one is made
    // The open list: per F value a stack of (step, stamp); an entry whose stamp is no longer the step's is
    // left behind by a re-insertion and skipped.
    std::vector<std::vector<std::pair<int32_t, uint32_t>>> m_buckets;
    size_t m_lowestBucket = 0;
    uint32_t m_nextStamp = 0;
};
