#!/usr/bin/env bash
# Start-up figures over repeated runs: process start to the first frame shown (the loading
# screen) and to the first laboratory frame a player can use, from the "startup" block that
# --stats writes. Each run starts from a fresh data folder.
# Usage: bench/startup.sh [runs=10] [game=build/rel/splice-sprint] [game options...]
#   e.g. bench/startup.sh 10 build/rel/splice-sprint --headless
# Environment: SDL_VIDEODRIVER (default offscreen), LP_NUM_THREADS (default 2).
set -euo pipefail
runs="${1:-10}"
game="${2:-build/rel/splice-sprint}"
shift $(( $# < 2 ? $# : 2 ))
[ -x "$game" ] || { echo "startup.sh: no game at $game (build it first)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 "$runs"); do
  SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" LP_NUM_THREADS="${LP_NUM_THREADS:-2}" \
    SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    "$game" --frames 150 --stats "$work/stats-$i.json" --data-dir "$work/data-$i" "$@" >/dev/null 2>&1
done
python3 - "$work" "$runs" <<'PY'
import json, statistics, sys
folder, runs = sys.argv[1], int(sys.argv[2])
rows = [json.load(open(f"{folder}/stats-{i}.json"))["startup"] for i in range(1, runs + 1)]
for key in ("firstFrameMs", "laboratoryMs"):
    values = sorted(r[key] for r in rows if r[key] is not None)
    if not values:
        print(f"{key}: never reached")
        continue
    print(f"{key}: min {values[0]:.1f}  median {statistics.median(values):.1f}  "
          f"max {values[-1]:.1f}  ({len(values)} of {runs} runs)")
PY
