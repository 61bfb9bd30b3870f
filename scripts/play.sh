#!/usr/bin/env bash
# Builds the game in Release and runs it. Extra arguments go to the game.
# Without a display the game plays itself headless and says so.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
jobs="$(nproc 2>/dev/null || echo 2)"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSPLICE_BUILD_TESTS=OFF -DSPLICE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target splice-sprint
# No display and no arguments: let the game play its first level itself, headless.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    set -- --autoplay 1
fi
exec "$build/splice-sprint" "$@"
