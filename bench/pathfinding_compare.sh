#!/usr/bin/env bash
# Times our path search against the A* of the npm package "pathfinding" on one 256 x 256 grid and one list of
# queries (bench/pathfinding_grid.txt, read by both) and prints the time per query of each and their ratio.
# Ours runs in the release benchmark build of `tools/dev.sh bench`; the npm package is installed into a
# temporary folder that is removed at the end. Node and npm come from Debian when missing.
#
#   bench/pathfinding_compare.sh [rounds of the npm run, default 5]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ROUNDS="${1:-5}"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends nodejs npm
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$ROOT/tools/dev.sh" bench --benchmark_filter='^BM_PathFinding$' --benchmark_min_time=1 \
  --benchmark_out="$work/ours.json" --benchmark_out_format=json >&2

(cd "$work" && npm install --no-audit --no-fund --loglevel=error pathfinding@0.4.18 >&2)
NODE_PATH="$work/node_modules" node "$ROOT/bench/pathfinding_npm.js" "$ROOT/bench/pathfinding_grid.txt" \
  "$ROUNDS" > "$work/theirs.json"

node - "$work/ours.json" "$work/theirs.json" <<'JS'
const fs = require("fs");
const ours = JSON.parse(fs.readFileSync(process.argv[2], "utf8")).benchmarks.find((b) => b.name === "BM_PathFinding");
const theirs = JSON.parse(fs.readFileSync(process.argv[3], "utf8"));
const unit = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 }[ours.time_unit];
const oursUs = (ours.real_time * unit) / ours.queries;
console.log(`grid 256 x 256, ${ours.queries} queries`);
console.log(`ours (C++, A* with one bucket per F):         ${oursUs.toFixed(1)} us per query`);
console.log(`npm pathfinding 0.4.18 (AStarFinder, node):   ${theirs.us_per_query.toFixed(1)} us per query`);
console.log(`ours is ${(theirs.us_per_query / oursUs).toFixed(1)} times as fast (goal: at least 10)`);
JS
