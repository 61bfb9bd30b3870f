#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the game and engine instrumented, AddressSanitizer)
# and runs each for a while (default 60 s), one after another or all at once (--parallel).
# Not part of CI.
# Usage: scripts/fuzz.sh [--parallel] [seconds] [target...]
#   targets: content_loader level_template stored_value script_timeline remote_config
#            language_file (default: all)
# Findings (crash-*, leak-*, timeout-*) are written to build/fuzz/findings/<target>/; each run's
# summary (executions, coverage, findings) to build/fuzz/<target>.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
parallel=0
if [ "${1:-}" = "--parallel" ]; then parallel=1; shift; fi
seconds="${1:-60}"
shift || true
all=(content_loader level_template stored_value script_timeline remote_config language_file)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
for target in "${targets[@]}"; do
  case " ${all[*]} " in *" $target "*) ;; *) echo "unknown fuzz target '$target'" >&2; exit 2 ;; esac
done
command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (apt-get install clang)" >&2; exit 2; }

out="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPLICE_FUZZ=ON -DSPLICE_BUILD_TESTS=OFF -DSPLICE_BUILD_BENCH=OFF >/dev/null
build_targets=()
for target in "${targets[@]}"; do build_targets+=("${target}_fuzz"); done
nice cmake --build "$out" -j"${FUZZ_JOBS:-$(nproc)}" --target "${build_targets[@]}"

# Seeds: the checked-in corpora, and the game's own files for the readers of content.
seed() {
  local target="$1" corpus="$2"
  cp -n "$root/fuzz/corpus/$target"/* "$corpus/" 2>/dev/null || true
  case "$target" in
    level_template) cp -n "$root"/content/templates/*.json "$root"/content/levels/LevelTemplates/*.json \
                      "$corpus/" 2>/dev/null || true ;;
    language_file) cp -n "$root"/content/localization/*.lang "$corpus/" 2>/dev/null || true ;;
  esac
}

run() {
  local target="$1"
  local corpus="$out/corpus-$target" findings="$out/findings/$target"
  mkdir -p "$corpus" "$findings"
  seed "$target" "$corpus"
  echo "== running $target for ${seconds}s"
  local status=0
  (cd "$findings" && "$out/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 \
    -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 "$corpus") >"$out/$target.log" 2>&1 || status=$?
  local runs
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" | grep -o '[0-9]*$' || true)"
  echo "   $target: ${runs:-?} executions, exit $status, findings: $(ls "$findings" | wc -l)"
  return 0
}

if [ "$parallel" = 1 ]; then
  for target in "${targets[@]}"; do run "$target" & done
  wait
else
  for target in "${targets[@]}"; do run "$target"; done
fi
