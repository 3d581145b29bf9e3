#!/usr/bin/env python3
"""Sets every level's move limit from fruvelle-playtest measurements (tools/data/level_tuning.json).

    fruvelle-playtest --seeds 20 --policy greedy --extra-moves 40 --json need.json
    python3 tools/levels/tune.py need.json                 # moves from what greedy needed
    python3 tools/levels/tune.py --check greedy.json random.json   # after the files are made

The first form reads a greedy run with extra moves: for each level the moves each seed needed to
win (a seed that did not win within the limit plus the extra moves needs more than that). The
level's new limit is the smallest one at which the wanted share of those seeds wins
(`target(level)`, the rule of tools/levels/README.md), within 60 moves and never below 70 % of
the designed limit (levels 1 to 10 keep at least theirs). A level no seed won within 60 moves
gets one spawn colour fewer (down to four) and keeps its limit.
With --random RUN.json (a random run at the limits of the files), levels after the tenth that
the random player won in every seed get a limit below the moves its slowest win took, but
never below what the greedy player's quickest win needed.

--check prints the levels that break the rule in runs at the files' limits and exits with 1
when there are any. Afterwards run tools/levels/gen_levels.py and tools/data/gen_tables.py.
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "data"))
import level_plan as lp  # noqa: E402

PAGE = 13  # level buttons on one map picture
FEWEST_MOVES, MOST_MOVES = 12, 60
INTRO = {e.level for e in lp.ELEMENTS}


def target(level):
    """The share of greedy games that should win the level."""
    if level <= 10:
        return 1.0
    progress = 1.0 - math.exp(-(level - 1) / 230.0)
    page = ((level - 1) % PAGE) / (PAGE - 1)
    t = 0.95 - 0.40 * progress - 0.20 * page
    if level in INTRO or level - 1 in INTRO:
        t += 0.10
    return max(0.20, min(0.95, t))


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def games_by_level(report):
    out = {}
    for g in report["games"]:
        out.setdefault(g["level"], []).append(g)
    return out


def read_tuning():
    if not os.path.exists(lp.TUNING_FILE):
        return {"moves": {}, "colours": {}, "count": {}}
    t = load(lp.TUNING_FILE)
    return {key: {int(k): v for k, v in t.get(key, {}).items()}
            for key in ("moves", "colours", "count")}


def write_tuning(t):
    doc = {key: {str(k): t[key][k] for k in sorted(t[key])}
           for key in ("moves", "colours", "count") if t.get(key) or key != "count"}
    with open(lp.TUNING_FILE, "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, indent=0, sort_keys=False)
        f.write("\n")


def tune_from_need(report, t):
    extra = report.get("extraMoves", 0)
    plan = {p["level"]: p for p in lp.build()}
    changed = []
    for level, games in sorted(games_by_level(report).items()):
        if level <= 2:  # the scripted tutorials keep their limits
            continue
        limit = games[0]["moveLimit"]
        need = sorted(g["movesUsed"] for g in games if g["won"] and not g.get("error"))
        if not need:
            t["colours"][level] = t["colours"].get(level, 0) + 1
            changed.append("level %d: not won within %d moves: one colour fewer" % (
                level, limit + extra))
            continue
        if need[0] > MOST_MOVES:
            t["colours"][level] = t["colours"].get(level, 0) + 1
            changed.append("level %d: first won after %d moves: one colour fewer" % (
                level, need[0]))
            continue
        wanted = math.ceil(target(level) * len(games) - 1e-9)
        wanted = max(1, min(wanted, len(need)))
        # Never far below the designed limit (a tenth level keeps it): a quick greedy win is
        # no reason for a short level.
        design = plan[level]["designMoves"]
        floor = design if level <= 10 else max(FEWEST_MOVES, int(0.7 * design + 0.5))
        moves = max(floor, min(MOST_MOVES, need[wanted - 1]))
        if moves != plan[level]["moves"]:
            t["moves"][level] = moves
        if moves != limit:
            changed.append("level %d: %d -> %d moves (%d of %d won within that)" % (
                level, limit, moves, sum(1 for n in need if n <= moves), len(games)))
    return changed


def tune_from_random(report, greedy_need, t):
    changed = []
    quickest = {}
    if greedy_need:
        for level, games in games_by_level(greedy_need).items():
            won = [g["movesUsed"] for g in games if g["won"]]
            if won:
                quickest[level] = min(won)
    for level, games in sorted(games_by_level(report).items()):
        if level <= 10 or not all(g["won"] for g in games):
            continue
        slowest = max(g["movesUsed"] for g in games)
        moves = max(slowest - 1, quickest.get(level, FEWEST_MOVES), FEWEST_MOVES)
        if moves < games[0]["moveLimit"]:
            t["moves"][level] = moves
            changed.append("level %d: won by random in every seed: %d -> %d moves" % (
                level, games[0]["moveLimit"], moves))
    return changed


def check(reports):
    breaks = []
    for report in reports:
        for row in report["levels"]:
            level, wins, games = row["level"], row["wins"], row["games"]
            if row.get("errors"):
                breaks.append("level %d: %d games could not be played (%s)" % (
                    level, len(row["errors"]), report["policy"]))
            if report["policy"] == "greedy" and wins == 0:
                breaks.append("level %d: never won by greedy in %d games" % (level, games))
            if report["policy"] == "random" and level > 10 and games and wins == games:
                breaks.append("level %d: won by random in every one of %d games" % (level, games))
    return breaks


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("runs", nargs="+", help="fruvelle-playtest --json files")
    ap.add_argument("--random", help="a random run at the files' limits")
    ap.add_argument("--check", action="store_true", help="only check the runs against the rule")
    args = ap.parse_args(argv)
    runs = [load(p) for p in args.runs]
    if args.check:
        breaks = check(runs)
        print("\n".join(breaks) if breaks else "tune.py: every level keeps the rule")
        return 1 if breaks else 0
    t = read_tuning()
    changed = []
    for run in runs:
        changed += tune_from_need(run, t)
    if args.random:
        changed += tune_from_random(load(args.random), runs[0], t)
    write_tuning(t)
    print("\n".join(changed))
    print("tune.py: %d changes, %d levels with a tuned limit, %d with fewer colours" % (
        len(changed), len(t["moves"]), len(t["colours"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
