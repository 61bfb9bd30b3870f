#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (default 60 s).
# Not part of CI. Usage: scripts/fuzz.sh [seconds] [target...]
#   targets: content_loader stored_value (default: all)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(content_loader stored_value)
out="$root/build/fuzz"
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -DGLM_FORCE_XYZW_ONLY
       -DGLM_ENABLE_EXPERIMENTAL -DSPLICE_VERSION=\"fuzz\" -I"$root")
engine_sources=("$root"/engine/core/*.cpp "$root"/engine/math/*.cpp "$root"/engine/assets/*.cpp "$root"/engine/tween/*.cpp
                "$root"/engine/storage/*.cpp)

for target in "${targets[@]}"; do
  extra=()
  case "$target" in
    content_loader) ;;
    stored_value) extra=("$root"/game/data/PlayerData.cpp "$root"/game/data/StoredData.cpp) ;;
    *) echo "unknown fuzz target '$target'" >&2; exit 2 ;;
  esac
  echo "== building $target"
  clang++ "${flags[@]}" "$root/fuzz/${target}_fuzz.cpp" "${engine_sources[@]}" "${extra[@]}" \
    -lfmt -o "$out/$target"
  corpus="$out/corpus-$target"
  mkdir -p "$corpus"
  cp -n "$root/fuzz/corpus/$target"/* "$corpus/" 2>/dev/null || true
  echo "== running $target for ${seconds}s"
  (cd "$out" && "./$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 "$corpus")
done
