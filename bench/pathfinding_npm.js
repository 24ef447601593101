// The A* of the npm package "pathfinding" on the grid and queries of pathfinding_grid.txt (the file named as
// the first argument): diagonal moves always allowed, the Manhattan heuristic. Each query gets a fresh copy of
// the grid, made outside the timed part; prints the time per search and the path lengths of one round.
"use strict";
const fs = require("fs");
const PF = require("pathfinding");

// The comment lines lead the file; rows of the grid may start with "#" too.
const all = fs.readFileSync(process.argv[2], "utf8").split("\n");
const lines = all.slice(all.findIndex((l) => !l.startsWith("#")));
const [width, height] = lines[0].split(" ").map(Number);
const matrix = [];
for (let y = 0; y < height; ++y)
    matrix.push(Array.from(lines[1 + y].slice(0, width), (c) => (c === "#" ? 1 : 0)));
const count = Number(lines[1 + height]);
const queries = lines.slice(2 + height, 2 + height + count).map((l) => l.split(" ").map(Number));

const grid = new PF.Grid(width, height, matrix);
const finder = new PF.AStarFinder({
    diagonalMovement: PF.DiagonalMovement.Always,
    heuristic: PF.Heuristic.manhattan,
});
const rounds = Number(process.argv[3] || 5);
// One round first, untimed, so the timed ones run compiled code.
for (const [fx, fy, tx, ty] of queries)
    finder.findPath(fx, fy, tx, ty, grid.clone());
let nanoseconds = 0n;
let steps = 0;
for (let round = 0; round < rounds; ++round) {
    for (const [fx, fy, tx, ty] of queries) {
        const copy = grid.clone();
        const start = process.hrtime.bigint();
        const path = finder.findPath(fx, fy, tx, ty, copy);
        nanoseconds += process.hrtime.bigint() - start;
        steps += Math.max(0, path.length - 1);
    }
}
const searches = rounds * queries.length;
console.log(JSON.stringify({
    searches,
    us_per_query: Number(nanoseconds) / 1000 / searches,
    path_steps_per_round: steps / rounds,
}));
