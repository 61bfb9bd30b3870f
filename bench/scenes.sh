#!/usr/bin/env bash
# Every real scene of the game at its busiest, rendered at 540x960, as one table: the
# laboratory with a full carousel and an injection running, a race with three racers, a race
# at its fork (level 6), a fight trading hits with its effects, and the win roadmap; then the
# renderer's own 300-mesh scene. Each row is the median of `repeats` runs of the benchmark,
# each scene run twice: once with frames presented as the game presents them (the driver draws
# one frame while the next is prepared: the frame time a player gets), once with each frame
# finished before the next (glFinish: prepared, then rasterised, one after the other).
# Columns: wall ms per frame presented and finished, CPU ms per frame over every thread (the
# driver's rasterisers too: steadier than wall time on a shared machine; finished run), then
# draw calls, shader and material changes, and objects drawn as instances, of the last frame.
# Usage: bench/scenes.sh [repeats=3] [bench folder=build/rel/bench]
# Environment: SDL_VIDEODRIVER (default offscreen), LP_NUM_THREADS (default 2).
set -euo pipefail
repeats="${1:-3}"
dir="${2:-build/rel/bench}"
for program in laboratory_bench race_bench roadmap_bench fight_bench render_bench; do
  [ -x "$dir/$program" ] || { echo "scenes.sh: no $dir/$program (build bench/ first)" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" MESA_SHADER_CACHE_DISABLE=true
run() {  # scene program filter
  for i in $(seq 1 "$repeats"); do
    for presented in 0 1; do
      SPLICE_BENCH_PRESENTED=$presented "$dir/$2" --benchmark_filter="$3" \
        --benchmark_format=json --benchmark_repetitions=1 \
        >"$work/$1-$i-$presented.json" 2>/dev/null || true
    done
  done
}
run laboratory laboratory_bench 'BM_LaboratoryFrameRendered'
run race race_bench 'BM_RaceFrameRendered'
run fork roadmap_bench 'BM_RunnerRoadmapFrame'
run win roadmap_bench 'BM_RunnerRoadmapFrame|BM_WinRoadmapFrame'
run fight fight_bench 'BM_FightFrameRendered'
run render render_bench 'BM_RenderedFrame'
python3 - "$work" "$repeats" <<'PY'
import json, statistics, sys
folder, repeats = sys.argv[1], int(sys.argv[2])
scenes = [("laboratory", "LaboratoryFrameRendered"), ("race", "RaceFrameRendered"),
          ("race at the fork", "RunnerRoadmapFrame"), ("win roadmap", "WinRoadmapFrame"),
          ("fight", "FightFrameRendered"), ("300 meshes", "RenderedFrame")]
files = {"laboratory": "laboratory", "race": "race", "race at the fork": "fork",
         "win roadmap": "win", "fight": "fight", "300 meshes": "render"}
keys = ["ms_per_frame", "cpu_ms_per_frame", "draw_calls", "shader_changes",
        "material_changes", "instanced"]
print(f"{'scene':18} {'presented':>9} {'finished':>8} {'cpu ms':>8} {'draws':>6} "
      f"{'shaders':>8} {'materials':>9} {'instanced':>9}")
for scene, name in scenes:
    def rows_of(presented):
        rows = []
        for i in range(1, repeats + 1):
            try:
                data = json.load(open(f"{folder}/{files[scene]}-{i}-{presented}.json"))
            except (OSError, ValueError):
                continue
            rows += [b for b in data.get("benchmarks", []) if name in b["name"] and
                     "error_occurred" not in b]
        return rows
    finished, presented = rows_of(0), rows_of(1)
    if not finished or not presented:
        print(f"{scene:18} (no run)")
        continue
    med = {k: statistics.median(r.get(k, float("nan")) for r in finished) for k in keys}
    shown = statistics.median(r["ms_per_frame"] for r in presented)
    print(f"{scene:18} {shown:9.2f} {med['ms_per_frame']:8.2f} {med['cpu_ms_per_frame']:8.2f} "
          f"{med['draw_calls']:6.0f} {med['shader_changes']:8.0f} "
          f"{med['material_changes']:9.0f} {med['instanced']:9.0f}")
PY
