/*
 * Checks the path finder in two ways: against small grids whose paths are written out, and against
 * a plain second search on random grids. Both searches must agree on the exact squares and not
 * just on success, so the order of neighbours and the handling of equal scores are part of what is
 * tested. A result of true does not mean that a path exists: an unreachable target also gives true
 * and leaves the path as it was.
 */
#include "PathFinding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Path = std::vector<ox::Vec2>;

// A grid from rows of text, row 0 first: '#' blocked, anything else walkable.
WalkGrid gridOf(const std::vector<std::string>& rows) {
    // The first row sets the width. There must be at least one row, and no row may be shorter than
    // the first, because the loops index each row up to that width.
    WalkGrid grid(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            grid.setWalkable(x, y, rows[size_t(y)][size_t(x)] != '#');
    return grid;
}

// The search exactly as its rules read, with plain lists: the open list is scanned for the insertion point
// and both lists for membership. The finder must give the same answers however it keeps its lists.
bool listSearch(const WalkGrid& grid, const ox::Vec2& from, const ox::Vec2& to, Path& path) {
    // One visited square: g counts the moves from the start, h estimates the rest, and parent
    // leads back towards the start.
    struct Step {
        int x, y, g, h;
        Step* parent;
        int f() const { return g + h; }
    };
    // This test comes before the walkability check, so a blocked square still reaches itself, and
    // the path keeps its old content.
    if (from == to)
        return true;
    const int tx = int(to.x), ty = int(to.y);
    if (!grid.isWalkable(tx, ty) || !grid.isWalkable(int(from.x), int(from.y)))
        return false;
    // Owns the steps. They are allocated one by one because the lists and the parent links hold
    // raw pointers, which must survive the growth of this vector.
    std::vector<std::unique_ptr<Step>> all;
    std::vector<Step*> open, closed;
    // Returns the existing step of a square or makes one, so a square has a single step and
    // comparing pointers compares squares.
    auto step = [&](int x, int y) {
        for (auto& s : all)
            if (s->x == x && s->y == y)
                return s.get();
        all.push_back(std::make_unique<Step>(Step{x, y, 0, 0, nullptr}));
        return all.back().get();
    };
    // Puts the step before the first one whose F is equal or higher. Among equal scores the newest
    // therefore comes out first, and the expected paths depend on that.
    auto insert = [&](Step* s) {
        open.insert(std::find_if(open.begin(), open.end(), [&](Step* o) { return o->f() >= s->f(); }), s);
    };
    auto holds = [](const std::vector<Step*>& list, Step* s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    };
    // Straight neighbours first, then diagonal ones. With the newest-first rule for equal F,
    // another order here could give another path.
    const int order[8][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // The start keeps h at 0, which has no effect because it is alone in the open list.
    insert(step(int(from.x), int(from.y)));
    while (!open.empty()) {
        Step* current = open.front();
        closed.push_back(current);
        open.erase(open.begin());
        if (current->x == tx && current->y == ty) {
            path.clear();
            // The walk stops at the step without a parent, which is the start, so the path holds
            // the squares to enter and not the one stood on.
            for (Step* s = current; s->parent; s = s->parent)
                path.insert(path.begin(), ox::Vec2(float(s->x), float(s->y)));
            return true;
        }
        for (const auto& d : order) {
            // Neighbours may lie outside the grid, at -1 for example, so this call also serves as
            // the bounds check.
            if (!grid.isWalkable(current->x + d[0], current->y + d[1]))
                continue;
            Step* next = step(current->x + d[0], current->y + d[1]);
            if (holds(closed, next))
                continue;
            if (holds(open, next)) {
                if (current->g + 1 < next->g) {
                    next->g = current->g + 1;
                    next->parent = current;
                    // A better g lowers F, so the step is taken out and inserted again to keep the
                    // list sorted.
                    open.erase(std::find(open.begin(), open.end(), next));
                    insert(next);
                }
            } else {
                next->parent = current;
                next->g = current->g + 1;
                // A diagonal move costs 1 but counts as 2 here: from (0,0) to (2,2) the estimate
                // is 4 and the way takes 2 moves. As the estimate can be too high, the order of
                // the search decides which path is found.
                next->h = std::abs(tx - next->x) + std::abs(ty - next->y);
                insert(next);
            }
        }
    }
    // The open list ran dry, so the target cannot be reached. That is reported as success, and
    // path has not been touched.
    return true;
}

TEST(PathFindingTest, TheSearchsRulesGiveThesePaths) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        ox::Vec2 from, to;
        bool found;
        Path path;
    };
    const Case cases[] = {
        {"an open 3 x 3 grid, corner to corner",
         {"...", "...", "..."},
         {0, 0},
         {2, 2},
         true,
         {{1, 1}, {2, 2}}},
        // Around the blocked centre the east and the south neighbour of the start have the same F; the east
        // one went in last and is taken first.
        {"equal F: the newest step first",
         {"...", ".#.", "..."},
         {0, 0},
         {2, 2},
         true,
         {{1, 0}, {2, 1}, {2, 2}}},
        {"a diagonal between two blocked straight neighbours", {".#", "#."}, {0, 0}, {1, 1}, true, {{1, 1}}},
        {"an unreachable target: a success without a step", {"...", ".##", ".#."}, {0, 0}, {2, 2}, true, {}},
        {"an unwalkable target fails", {"..", ".#"}, {0, 0}, {1, 1}, false, {}},
        {"a target outside the grid fails", {"..", ".."}, {0, 0}, {2, 0}, false, {}},
        {"an unwalkable start fails", {"#.", ".."}, {0, 0}, {1, 1}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WalkGrid grid = gridOf(c.rows);
        // A new path for each case, so an empty one shows that the finder added nothing.
        Path path;
        PathFinding finder(grid);
        EXPECT_EQ(finder.moveFromTo(c.from, c.to, path), c.found);
        EXPECT_EQ(path, c.path);
    }
}

TEST(PathFindingTest, FromTheTargetItselfSucceedsWithoutTouchingThePath) {
    const WalkGrid grid = gridOf({"#.", ".."});
    // A marker that no search on this 2 x 2 grid could produce; finding it afterwards proves the
    // path was neither cleared nor extended.
    Path path = {{7, 7}};
    // Not even the start's walkability is asked.
    EXPECT_TRUE(PathFinding(grid).moveFromTo({0, 0}, {0, 0}, path));
    EXPECT_EQ(path, (Path{{7, 7}}));
}

TEST(PathFindingTest, EstimatesNeighboursAndTheTargetCheck) {
    // Coordinates are cut to whole squares first: 1.9 becomes 1 and 0.5 becomes 0, which gives 4 -
    // 1 = 3 across and 2 - 0 = 2 down.
    EXPECT_EQ(PathFinding::computeHScoreFromCoordToCoord({1.9f, 2}, {4, 0.5f}), 3 + 2);
    EXPECT_EQ(PathFinding::costToMoveFromStepToAdjacentStep(ShortestPathStep(), ShortestPathStep()), 1);

    const WalkGrid grid = gridOf({"#..", "...", "..#"});
    PathFinding finder(grid);
    std::vector<ox::Vec2> neighbours;
    finder.walkableAdjacentTilesCoordForTileCoord({1, 1}, neighbours);
    // North, west, south, east, then north-west (blocked), north-east, south-west, south-east (blocked).
    EXPECT_EQ(neighbours, (Path{{1, 0}, {0, 1}, {1, 2}, {2, 1}, {2, 0}, {0, 2}}));

    // The marker shows whether the result was written: a walkable square is returned itself, while
    // a blocked one fails and leaves the marker, even with walkable squares beside it.
    ox::Vec2 out(-1, -1);
    EXPECT_TRUE(finder.findNearbyWalkableGrid({1, 0}, out));
    EXPECT_EQ(out, ox::Vec2(1, 0));
    out = ox::Vec2(-1, -1);
    EXPECT_FALSE(finder.findNearbyWalkableGrid({0, 0}, out));
    EXPECT_EQ(out, ox::Vec2(-1, -1));
}

TEST(PathFindingTest, GivesTheSamePathsAsThePlainListsOnRandomGrids) {
    // The fixed seed repeats the same sequence on every run, so a failing round can be run again.
    std::mt19937 random(31511486);
    int reached = 0, unreachable = 0;
    for (int round = 0; round < 60; ++round) {
        const int width = 8 + int(random() % 25);
        const int height = 8 + int(random() % 25);
        // The percentage of blocked squares, 0 to 64, so the grids range from fully open to mostly
        // walls. Width and height lie between 8 and 32.
        const int blocked = int(random() % 65);
        WalkGrid grid(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                grid.setWalkable(x, y, int(random() % 100) >= blocked);
        for (int query = 0; query < 10; ++query) {
            const ox::Vec2 from(float(random() % width), float(random() % height));
            const ox::Vec2 to(float(random() % width), float(random() % height));
            Path expected, path;
            const bool expectedFound = listSearch(grid, from, to, expected);
            SCOPED_TRACE(testing::Message() << "round " << round << " from (" << from.x << "," << from.y
                                            << ") to (" << to.x << "," << to.y << ")");
            ASSERT_EQ(PathFinding(grid).moveFromTo(from, to, path), expectedFound);
            ASSERT_EQ(path, expected);
            // An empty path has three causes: the search failed, start and target are the same, or
            // the target is cut off. Only the last is counted as unreachable.
            if (!expected.empty())
                ++reached;
            else if (expectedFound && from != to)
                ++unreachable;
        }
    }
    // The grids gave both kinds of answer.
    EXPECT_GT(reached, 100);
    // Guards the comparison itself: grids that were all open or all closed would let it pass
    // without having tested much.
    EXPECT_GT(unreachable, 5);
}

}  // namespace
