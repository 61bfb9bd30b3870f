#!/usr/bin/env python3
"""Plays many levels in one headless self-play process on a fresh data folder and watches its
resident size, to find what grows from level to level.

While the game plays, the script samples the process's resident size (VmRSS in
/proc/PID/status) and the level reached (the stored "level" in the data folder's prefs.json,
which the game rewrites as each level is won). A level's figure is the largest sample taken
while it was played, and the figure "at level N" the largest of levels N-15 to N: what the
process needs around that level. Sixteen levels are one turn of the default level list once it
repeats (races with and without forks, and two fights), so that each figure spans the same
levels, which a single level or a single moment does not: a fight's figure differs from a
race's, and a sample between two levels from one in the middle of a race. At the end it prints the figures at levels 50, 100, 250, 500, 750 and 1000 (those the
run reached), the largest drift of the figure at any later level from the one at level 50,
and the peak of all samples, and fails on:

- a line of the game's log at error level ("[Error] ..."),
- a non-zero exit code (1 is a self-play that got stuck),
- fewer levels played than asked,
- a drift over --max-drift percent (5 by default).

Resident size is only comparable within one process, so the whole soak is one run.

Usage: scripts/soak.py [--game build/rel/splice-sprint] [--levels 1000] [--seed 1]
                       [--interval 0.02] [--max-drift 5] [--window 16] [--data-dir DIR] [--keep]
Exit code 0 when every check held, 1 otherwise, 2 when the game cannot be run.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

MILESTONES = (50, 100, 250, 500, 750, 1000)
BASE_LEVEL = 50
ERROR_MARK = b"[Error]"


def resident_kb(pid):
    """VmRSS of the process in kB, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status", encoding="ascii", errors="replace") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except (OSError, ValueError, IndexError):
        return None
    return None


def stored_level(folder):
    """The stored level (1 for a fresh player), or None when prefs.json cannot be read now."""
    path = os.path.join(folder, "prefs.json")
    try:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        if "level" not in document:
            return 1
        return int(json.loads(document["level"])["m_Value"])
    except FileNotFoundError:
        return 1
    except (OSError, ValueError, KeyError, TypeError):
        return None


def level_peaks(samples):
    """Levels played -> the largest RSS sample taken while that level was played."""
    peaks = {}
    for played, rss in samples:
        peaks[played] = max(peaks.get(played, 0), rss)
    return peaks


def figure_at(peaks, level, window):
    """The largest level peak of levels level-window+1 .. level, or None without samples."""
    seen = [peaks[p] for p in range(level - window + 1, level + 1) if p in peaks]
    return max(seen) if seen else None


def error_lines(log_path, limit=20):
    lines = []
    with open(log_path, "rb") as f:
        for raw in f:
            if ERROR_MARK in raw:
                lines.append(raw.decode("utf-8", errors="replace").rstrip())
                if len(lines) >= limit:
                    break
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default="build/rel/splice-sprint")
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--interval", type=float, default=0.02,
                        help="seconds between samples")
    parser.add_argument("--max-drift", type=float, default=5.0,
                        help="largest allowed drift from the level-50 size, in percent")
    parser.add_argument("--window", type=int, default=16,
                        help="levels each figure spans (the largest of their peaks)")
    parser.add_argument("--data-dir", help="a folder to play in (default: a fresh one)")
    parser.add_argument("--keep", action="store_true",
                        help="keep the fresh data folder, the game's log and the samples "
                        "(soak-samples.csv); they are kept anyway when a check fails")
    args = parser.parse_args()
    if not os.access(args.game, os.X_OK):
        print(f"soak: no game at {args.game} (build it first)", file=sys.stderr)
        return 2
    fresh = args.data_dir is None
    folder = args.data_dir or tempfile.mkdtemp(prefix="splice-soak-")
    os.makedirs(folder, exist_ok=True)
    log_path = os.path.join(folder, "soak-game.log")
    start_level = stored_level(folder) or 1

    command = [args.game, "--headless", "--autoplay", str(args.levels), "--seed",
               str(args.seed), "--data-dir", folder]
    print("soak: " + " ".join(command), flush=True)
    started = time.monotonic()
    samples = []  # (levels played, RSS kB), in order
    peak_kb = 0
    with open(log_path, "wb") as log:
        game = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        played = 0
        next_report = started + 30.0
        while game.poll() is None:
            rss = resident_kb(game.pid)
            level = stored_level(folder)
            if level is not None:
                played = max(played, level - start_level)
            if rss is not None:
                samples.append((played, rss))
                peak_kb = max(peak_kb, rss)
            now = time.monotonic()
            if now >= next_report:
                print(f"soak: {now - started:.0f} s, level {played}, RSS {rss} kB", flush=True)
                next_report = now + 30.0
            time.sleep(args.interval)
        code = game.returncode
    seconds = time.monotonic() - started
    final_level = stored_level(folder)
    reached = max(played, (final_level or start_level) - start_level)

    failures = []
    errors = error_lines(log_path)
    if errors:
        failures.append("the game logged errors:\n    " + "\n    ".join(errors))
    if code != 0:
        failures.append(f"the game exited with code {code}")
    if reached < args.levels:
        failures.append(f"only {reached} of {args.levels} levels were played")

    peaks = level_peaks(samples)
    window = args.window
    print(f"\nsoak: {reached} levels in {seconds:.0f} s, {len(samples)} samples, "
          f"peak RSS {peak_kb / 1024:.1f} MiB, exit code {code}")
    print(f"{'level':>6} {'RSS MiB':>9} {'vs 50':>9}   (largest of the last {window} levels)")
    base = figure_at(peaks, BASE_LEVEL, window)
    for level in MILESTONES:
        rss = figure_at(peaks, level, window) if level <= reached else None
        if rss is None:
            break
        change = f"{(rss - base) * 100.0 / base:+.2f} %" if base else ""
        print(f"{level:>6} {rss / 1024:>9.1f} {change:>9}")
    if base:
        later = [(level, figure_at(peaks, level, window))
                 for level in range(BASE_LEVEL, reached + 1)]
        later = [(level, rss) for level, rss in later if rss is not None]
        worst = max(later, key=lambda s: abs(s[1] - base))
        drift = (worst[1] - base) * 100.0 / base
        print(f"largest drift from level {BASE_LEVEL}: {drift:+.2f} % "
              f"({worst[1] / 1024:.1f} MiB at level {worst[0]})")
        if abs(drift) > args.max_drift:
            failures.append(f"the resident size drifted {drift:+.2f} % from its level-"
                            f"{BASE_LEVEL} value (more than {args.max_drift} %)")
    elif reached >= BASE_LEVEL:
        failures.append(f"no sample was taken around level {BASE_LEVEL}")

    with open(os.path.join(folder, "soak-samples.csv"), "w", encoding="ascii") as out:
        out.write("levels_played,rss_kb\n")
        out.writelines(f"{played},{rss}\n" for played, rss in samples)
    for failure in failures:
        print("  FAIL " + failure)
    if fresh and not args.keep and not failures:
        shutil.rmtree(folder, ignore_errors=True)
    else:
        print(f"soak: data folder and game log kept in {folder}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
