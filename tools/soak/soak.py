#!/usr/bin/env python3
"""A soak of the game under the sanitizers: a seeded random player drives fruvelle-driver
through a fixed set of levels (the first level of each board element, and the levels and
stored values that once broke the game), with scene changes mixed into the moves: leaving
through the exit panel, retrying, going on to the next level and changing scene while a move
still runs. Any sanitizer report, a dead driver or an answer that is not JSON fails the run.

    tools/soak/soak.py --driver build/asan/fruvelle-driver [--seed 1] [--moves 400]

The same seed and build play the same moves. Standard library only.
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
import time

# The first level of each board element (cells, pieces, covers, ice, belts, barriers) and of
# each level kind, then the levels of faults found before.
ELEMENT_LEVELS = [1, 3, 5, 8, 9, 11, 14, 16, 18, 21, 24, 26, 27, 31, 35, 39, 40, 43, 47, 52, 57,
                  62, 63, 64, 66, 68, 74, 75, 80, 87, 93, 95, 96, 103, 108, 114, 118, 146, 200,
                  209, 243, 279, 320, 321, 357, 400, 524]
FAULT_LEVELS = [250]
# Stored values at their limits, set before the levels (the game must saturate, not overflow).
LIMIT_VALUES = [
    ("DB_NowPssscore", "int", "2147483647"),
    ("DB_NowPsscandy", "int", "2147483647"),
    ("DB_NowPssStage", "int", "2147483647"),
    ("DB_LevelStar_1", "int", "-2147483648"),
    ("DB_ChallengeID1", "int", "2147483647"),
]
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
                   "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer")


class DriverDied(Exception):
    pass


class Driver:
    def __init__(self, path, seed, store, log):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.proc = subprocess.Popen(
            [path, "--seed", str(seed), "--data-dir", store, "--now", "1767000000"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True, env=env,
            bufsize=1)
        self.lines = 0

    def send(self, line):
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise DriverDied(line)
        answer = self.proc.stdout.readline()
        if not answer:
            raise DriverDied(line)
        self.lines += 1
        try:
            return json.loads(answer)
        except json.JSONDecodeError:
            raise DriverDied(line + " (answer not JSON: " + answer[:200] + ")")

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        return self.proc.wait(timeout=60)


def random_drag(rng):
    # Somewhere over the board (portrait 540 x 960, the board in the middle), one cell's length.
    x, y = rng.uniform(80, 460), rng.uniform(280, 680)
    dx, dy = rng.choice([(60, 0), (-60, 0), (0, 60), (0, -60)])
    return "drag %.0f %.0f %.0f %.0f %d" % (x, y, x + dx, y + dy, rng.randint(2, 6))


def play_level(drv, rng, level, moves, stats):
    answer = drv.send("level %d" % level)
    if "error" in answer:
        stats["refused"] += 1
        return moves
    w, h = answer["size"]["width"], answer["size"]["height"]
    drv.send("wait 4")
    while moves > 0:
        moves -= 1
        roll = rng.random()
        if roll < 0.05:  # leave through the exit panel, with input during the change
            drv.send("open-panel Exit")
            drv.send("frames 30")
            drv.send("press Sure_Button")
            drv.send("frames %d" % rng.randint(0, 12))
            drv.send("swap %d %d %d %d" % (rng.randrange(h), rng.randrange(w),
                                           rng.randrange(h), rng.randrange(w)))
            drv.send(random_drag(rng))
            drv.send("frames 60")
            stats["exits"] += 1
            return moves
        if roll < 0.09:  # a scene change while a move still runs
            drv.send(random_drag(rng))
            kind = rng.choice(["retry", "next", "map"])
            stats[kind] += 1
            if kind == "map":
                drv.send("change-scene LevelScene")
                drv.send("frames %d" % rng.randint(1, 90))
                return moves
            return play_level(drv, rng, level if kind == "retry" else level + 1, moves, stats)
        r, c = rng.randrange(h), rng.randrange(w)
        dr, dc = rng.choice([(0, 1), (0, -1), (1, 0), (-1, 0)])
        answer = drv.send("swap %d %d %d %d" % (r, c, r + dr, c + dc))
        stats["swaps"] += 1
        if answer.get("exchanged"):
            stats["exchanged"] += 1
    return moves


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--driver", required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--moves", type=int, default=400, help="moves in all, over every level")
    ap.add_argument("--budget", type=float, default=220, help="seconds; stops early when spent")
    args = ap.parse_args()

    rng = random.Random(args.seed)
    levels = ELEMENT_LEVELS + FAULT_LEVELS
    per_level = max(1, args.moves // len(levels))
    stats = dict(swaps=0, exchanged=0, exits=0, retry=0, next=0, map=0, refused=0)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="fruvelle-soak-") as tmp:
        log_path = os.path.join(tmp, "driver.log")
        with open(log_path, "w") as log:
            drv = Driver(args.driver, args.seed, os.path.join(tmp, "store"), log)
            failure = None
            try:
                for key, kind, value in LIMIT_VALUES:
                    drv.send("prefs set %s %s %s" % (key, kind, value))
                for level in levels:
                    if time.monotonic() - started > args.budget:
                        print("soak: time budget spent at level %d" % level)
                        break
                    play_level(drv, rng, level, per_level, stats)
                    drv.send("log")  # keeps the driver's log short
            except DriverDied as e:
                failure = "the driver died at: " + str(e)
            code = drv.close()
        with open(log_path, errors="replace") as f:
            report = f.read()
    marks = [m for m in SANITIZER_MARKS if m in report]
    print("soak: %d lines in %.0f s; %s" % (drv.lines, time.monotonic() - started,
                                          ", ".join("%s %d" % kv for kv in stats.items())))
    if failure or marks or code != 0:
        print(report[-8000:], file=sys.stderr)
        print("soak: FAILED: %s" % (failure or "sanitizer report" if marks else
                                    "driver exit code %d" % code), file=sys.stderr)
        return 1
    print("soak: no sanitizer report")
    return 0


if __name__ == "__main__":
    sys.exit(main())
