#pragma once

#include <cstdint>
#include <vector>

#include "base/Types.h"

class MapLayer;

// The walkable tiles of a map, row 0 at the top: what the path search asks of the map. Outside the grid
// nothing is walkable; the cells carry a border of unwalkable ones, so the search looks at neighbours without
// testing the bounds.
class WalkGrid {
public:
    WalkGrid() = default;
    WalkGrid(int width, int height, bool open = true)
        : m_width(width > 0 ? width : 0),
          m_height(height > 0 ? height : 0),
          m_cells(size_t(m_width + 2) * size_t(m_height + 2), 0) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                setWalkable(x, y, open);
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isWalkable(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_cells[cellOf(x, y)] != 0;
    }
    void setWalkable(int x, int y, bool open) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_cells[cellOf(x, y)] = open ? 1 : 0;
    }

    // The cells, row by row with the border: tile (x, y) is cell (y + 1) x stride + x + 1.
    int stride() const { return m_width + 2; }
    size_t cellOf(int x, int y) const { return size_t(y + 1) * size_t(stride()) + size_t(x + 1); }
    const std::vector<uint8_t>& cells() const { return m_cells; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_cells;
};

// One node of a search: its tile, the cost G of the best way found from the start, the estimate H to the
// target and the step it was reached from (none for the start).
struct ShortestPathStep {
    ox::Vec2 position;
    int gScore = 0;
    int hScore = 0;
    int parent = -1;  // the parent's cell of the walk grid; -1 for the start
    int fScore() const { return gScore + hScore; }
};

// A* over a walk grid, for one search. Every step costs 1, diagonal or not; the estimate is the Manhattan
// distance; the neighbours are tried north, west, south, east, then north-west, north-east, south-west,
// south-east, and a diagonal needs only its own tile to be walkable. The open list is ordered by F = G + H,
// and a step enters it before every open step of equal or greater F, so among equal F the newest is taken
// first; a step reached again more cheaply is taken out and put in again.
//
// The open list is kept as one stack per F value and the list membership as per-tile flags, which gives that
// order without scanning; the per-tile records are kept by the thread between searches and told apart by a
// search number, so a search touches only the tiles it reaches.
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

    PathFinding(const PathFinding&) = delete;
    PathFinding& operator=(const PathFinding&) = delete;

private:
    struct Search;

    // Replaces `path` with the tiles of the chain of steps ending at the cell, the start (the step without a
    // parent) left out.
    void constructPath(const Search& search, int cell, std::vector<ox::Vec2>& path) const;

    const WalkGrid& m_grid;
};
