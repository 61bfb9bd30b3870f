#!/usr/bin/env python3
"""Kills the headless game at random moments while it plays itself, over and over on one data
folder, and checks the player's store after every kill:

- prefs.json (once written) is a JSON object whose every value holds its stored format;
- nothing was moved aside as corrupt (no prefs.json.corrupt-*);
- the level never goes down, and it only moves on past a level that run finished: either a win
  recorded in the analytics, or a finish stored before the kill that the next start counts
  ("was finished last time"), never twice for one win;
- the analytics log holds whole JSON lines, except perhaps a torn last line, which is counted.

Usage: scripts/kill-test.py [--game build/rel/splice-sprint] [--kills 200] [--seed 1]
                            [--max-delay 0.8] [--data-dir DIR]
Exit code 0 when every check held, 1 otherwise.
"""
import argparse
import json
import os
import re
import random
import signal
import subprocess
import sys
import tempfile
import time

VERSION_KEYS = ("m_Version", "m_Value")
CARRIED_WIN = re.compile(rb"level (\d+) was finished last time")


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def bool_record(value, names):
    return isinstance(value, dict) and set(value) == set(names) and all(
        isinstance(value[n], bool) for n in names)


# What each stored key's value holds, as the game writes it.
FORMATS = {
    "level": lambda v: is_int(v) and v >= 1,
    "levelCompleted": lambda v: is_int(v) and v >= 0,
    "items": lambda v: isinstance(v, list) and all(
        isinstance(i, dict) and set(i) == {"name", "isNew"} and isinstance(i["name"], str)
        and isinstance(i["isNew"], bool) for i in v),
    "tutorials": lambda v: bool_record(v, (
        "swipeIngredientsShowed", "tapIngredientShowed", "moveInjectorShowed",
        "tapScreenSideRoadmapShowed", "tapToPlayButtonShowed", "fightingTutorialShowed")),
    "FightingData": lambda v: isinstance(v, dict) and set(v) == {"fightsCount", "botWinsCount"}
    and all(is_int(v[k]) and v[k] >= 0 for k in v),
    "settings": lambda v: bool_record(v, ("isSoundEnable", "isMusicEnable",
                                          "isVibrationEnable")),
    "roadDirections": lambda v: isinstance(v, list) and all(is_int(d) and d in (0, 1)
                                                            for d in v),
}


def read_store(folder):
    """The stored values by key, or None when prefs.json does not exist yet. Raises ValueError
    naming what is wrong."""
    path = os.path.join(folder, "prefs.json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        document = json.loads(text)
    except json.JSONDecodeError as error:
        raise ValueError(f"prefs.json is not JSON ({error}): {text[:200]!r}")
    if not isinstance(document, dict):
        raise ValueError("prefs.json is not an object")
    values = {}
    for key, stored in document.items():
        if not isinstance(stored, str):
            raise ValueError(f"key '{key}' does not hold text")
        try:
            wrapped = json.loads(stored)
        except json.JSONDecodeError:
            raise ValueError(f"key '{key}' does not hold JSON: {stored[:120]!r}")
        if not isinstance(wrapped, dict) or set(wrapped) != set(VERSION_KEYS):
            raise ValueError(f"key '{key}' lacks its version wrapper: {stored[:120]!r}")
        value = wrapped["m_Value"]
        check = FORMATS.get(key)
        if check is None:
            raise ValueError(f"unknown key '{key}'")
        if not check(value):
            raise ValueError(f"key '{key}' does not hold its format: {stored[:160]!r}")
        values[key] = value
    return values


def analytics_lines(folder):
    """The whole analytics lines and whether the last one is torn."""
    path = os.path.join(folder, "analytics.jsonl")
    if not os.path.exists(path):
        return [], False
    with open(path, encoding="utf-8", errors="replace") as f:
        raw = f.read().split("\n")
    torn = raw[-1] != ""
    lines = raw[:-1] if raw[-1] == "" else raw[:-1]
    parsed = []
    for number, line in enumerate(lines, 1):
        try:
            parsed.append(json.loads(line))
        except json.JSONDecodeError:
            raise ValueError(f"analytics line {number} is not JSON: {line[:120]!r}")
    return parsed, torn


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default="build/rel/splice-sprint")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-delay", type=float, default=0.8)
    parser.add_argument("--data-dir")
    args = parser.parse_args()
    if not os.access(args.game, os.X_OK):
        print(f"kill-test: no game at {args.game} (build it first)", file=sys.stderr)
        return 2
    rng = random.Random(args.seed)
    folder = args.data_dir or tempfile.mkdtemp(prefix="splice-kill-")
    os.makedirs(folder, exist_ok=True)
    failures = []
    level = 1
    torn_lines = 0
    carried_wins = 0
    started = time.monotonic()
    for kill in range(1, args.kills + 1):
        before_lines, _ = analytics_lines(folder)
        game = subprocess.Popen(
            [args.game, "--headless", "--autoplay", "100000", "--seed", str(kill), "--data-dir",
             folder], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(rng.uniform(0.01, args.max_delay))
        game.send_signal(signal.SIGKILL)
        _, errors = game.communicate()
        try:
            store = read_store(folder)
            lines, torn = analytics_lines(folder)
        except ValueError as error:
            failures.append(f"kill {kill}: {error}")
            break
        torn_lines += torn
        aside = [n for n in os.listdir(folder) if ".corrupt-" in n]
        if aside:
            failures.append(f"kill {kill}: moved aside as corrupt: {aside}")
            break
        if store is None:
            continue
        new_level = store.get("level", 1)
        # A torn write can cut the file mid-line; the next run starts a fresh line after it.
        completed = {line.get("level") for line in lines[len(before_lines):]
                     if line.get("call") == "trackLevelCompleted"}
        carried = {int(m) for m in CARRIED_WIN.findall(errors)}
        carried_wins += len(carried)
        completed |= carried
        if new_level < level:
            failures.append(f"kill {kill}: the level went down from {level} to {new_level}")
        elif new_level > level and (new_level - 1) not in completed:
            failures.append(f"kill {kill}: the level moved from {level} to {new_level} "
                            f"without a recorded win of level {new_level - 1}")
        elif new_level > level + len(completed):
            failures.append(f"kill {kill}: the level moved from {level} to {new_level} on "
                            f"{len(completed)} recorded wins")
        level = new_level
        if b"Error" in errors:
            failures.append(f"kill {kill}: the game logged an error: "
                            f"{errors.decode(errors='replace')[-400:]}")
    seconds = time.monotonic() - started
    print(f"kill-test: {kill} kills in {seconds:.1f} s on {folder}; level {level}; "
          f"{carried_wins} finishes counted at the next start; "
          f"{torn_lines} torn analytics lines")
    for failure in failures:
        print("  FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
