#!/usr/bin/env python3
"""Plays levels through the headless driver with a greedy player and reports the results.

    python3 tools/play/greedy_play.py DRIVER LEVEL [LEVEL ...] [--seeds N] [--first-seed S]
                                      [--check]

For every level and seed it starts the driver (fruvelle-driver --seed S) on a fresh store,
opens the level and, until the level is won or out of moves, makes the best swap it sees: a
swap of two specials or of a colour bomb first, then the swap whose lines remove the most
pieces, with a bonus for pieces of a goal's colour and for obstacles beside the lines. A swap
the game refuses is not tried again on the same board. Prints one JSON line per game
({"level", "seed", "win", "moves", "goals"}) and exits with 0; with --check it exits with 1
when some level was won by none of its seeds or a game met a driver error.

Stack panels that hold the input at the start of a level (a hint panel) are closed and a
tutorial is skipped first. The
player sees only what the driver's "board" answer shows: pieces, their kinds and specials,
tops (a locked cell's piece cannot be picked up), rope walls.
"""

import argparse
import json
import subprocess
import sys
import tempfile

ORTHO = ((1, 0), (-1, 0), (0, 1), (0, -1))
OBSTACLE_TOPS = {"Z", "X1", "X2", "T", "T2", "bgdj1", "bgdj2", "bgdj3"}
WALL_SIDES = {(1, 0): "up", (-1, 0): "down", (0, -1): "left", (0, 1): "right"}
OPPOSITE = {"up": "down", "down": "up", "left": "right", "right": "left"}


class Driver:
    def __init__(self, path, seed, store):
        self.proc = subprocess.Popen([path, "--data-dir", store, "--seed", str(seed)],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def __call__(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError("the driver stopped at: " + line)
        return json.loads(answer)

    def close(self):
        try:
            self("quit")
        except Exception:  # noqa: BLE001 - the driver may already be gone
            pass
        self.proc.wait(timeout=30)


class Board:
    def __init__(self, answer):
        self.h = answer["size"]["height"]
        self.w = answer["size"]["width"]
        self.pieces = {}
        for p in answer["pieceList"]:
            self.pieces[(p["row"], p["col"])] = p
        self.tops = {(t["row"], t["col"]): t for t in answer.get("topList", [])}

    def colour(self, cell):
        p = self.pieces.get(cell)
        if not p or p["state"] != "NONE":
            return None
        top = self.tops.get(cell)
        if top and top["key"] in ("T", "T2", "X1", "X2"):
            return None  # a blocking top keeps the piece out of every line
        t = p["CandyType"]
        return t if 1 <= t <= 6 else None

    def movable(self, cell):
        p = self.pieces.get(cell)
        if not p or p["state"] != "NONE":
            return False
        top = self.tops.get(cell)
        if top and top.get("locked"):
            return False
        return p["CandyType"] <= 6 or p["skillType"] == "C_SKILL"

    def walled(self, a, d):
        """A rope wall stands between cell a and its neighbour a + d."""
        side = WALL_SIDES[d]
        b = (a[0] + d[0], a[1] + d[1])
        ta, tb = self.tops.get(a), self.tops.get(b)
        return bool((ta and side in ta.get("walls", {})) or
                    (tb and OPPOSITE[side] in tb.get("walls", {})))


def runs(board, colours, cell):
    """The cells of the lines of three or more through cell on the colour map."""
    c = colours.get(cell)
    if c is None:
        return set()
    out = set()
    for dr, dc in ((0, 1), (1, 0)):
        line = [cell]
        for sign in (1, -1):
            r, k = cell[0] + sign * dr, cell[1] + sign * dc
            while colours.get((r, k)) == c:
                line.append((r, k))
                r, k = r + sign * dr, k + sign * dc
        if len(line) >= 3:
            out.update(line)
    return out


def score_swap(board, a, b, goal_colours):
    pa, pb = board.pieces[a], board.pieces[b]
    ka, kb = pa["skillType"], pb["skillType"]
    if ka == "C_SKILL" or kb == "C_SKILL" or (ka != "NONE" and kb != "NONE"):
        return 100
    colours = {cell: board.colour(cell) for cell in board.pieces}
    colours[a], colours[b] = colours.get(b), colours.get(a)
    cells = runs(board, colours, a) | runs(board, colours, b)
    if not cells:
        return 0
    score = len(cells) * 2 + (10 if len(cells) >= 5 else 0)
    for cell in cells:
        if colours.get(cell) in goal_colours:
            score += 3
        if board.pieces[cell]["skillType"] != "NONE":
            score += 6
        top = board.tops.get(cell)
        if top and top["key"] in OBSTACLE_TOPS:
            score += 4
        for dr, dc in ORTHO:
            n = (cell[0] + dr, cell[1] + dc)
            t = board.tops.get(n)
            if t and t["key"] in OBSTACLE_TOPS:
                score += 2
            p = board.pieces.get(n)
            if p and p["CandyType"] > 6 and p["skillType"] == "NONE":
                score += 2
    return score


def goal_colours(goals):
    keys = {g["key"] for g in goals.get("goals", []) if g.get("value", 0) > 0}
    return {ord(k) - ord("A") + 1 for k in keys if len(k) == 1 and "A" <= k <= "F"}


def close_panels(d):
    """Closes the open stack panels (the level's hint panel) and skips a running tutorial;
    true when one was open."""
    closed = False
    tutorial = d("tutorial").get("tutorial")
    if tutorial and tutorial.get("shown"):
        d("press skipBtnObj")
        d("wait 1")
        closed = True
    for _ in range(5):
        panels = d("panels").get("panels") or []
        if not panels or panels[-1].get("type") == "ReadyGo":  # the start banner goes itself
            break
        d("close-panel")
        d("wait 1")
        closed = True
    return closed


def play(driver_path, level, seed, max_moves=80):
    store = tempfile.mkdtemp(prefix="fruvelle-greedy-")
    d = Driver(driver_path, seed, store)
    try:
        opened = d("level %d" % level)
        if "error" in opened:
            return {"level": level, "seed": seed, "win": False, "error": opened["error"]}
        d("wait 4")  # the start banner
        refused = set()
        made = 0
        goals = d("goals")
        for _ in range(max_moves * 3):
            answer = d("settle 1800")
            if close_panels(d):  # a hint panel or another stack panel holds the input
                answer = d("settle 1800")
            goals = d("goals")
            if goals.get("win") or goals.get("lose") or goals.get("moves", 0) <= 0:
                break
            board = Board(answer)
            wanted = goal_colours(goals)
            best = None
            for a in board.pieces:
                if not board.movable(a):
                    continue
                for d_ in ((0, 1), (1, 0)):
                    b = (a[0] + d_[0], a[1] + d_[1])
                    if b not in board.pieces or not board.movable(b) or board.walled(a, d_):
                        continue
                    if (a, b) in refused:
                        continue
                    s = score_swap(board, a, b, wanted)
                    if s > 0 and (best is None or s > best[0]):
                        best = (s, a, b)
            if best is None:
                d("wait 2")  # a dead board reshuffles, or nothing can be done
                refused.clear()
                continue
            _, a, b = best
            result = d("swap %d %d %d %d" % (a[0], a[1], b[0], b[1]))
            if result.get("movesSpent", 0) > 0:
                made += 1
                refused.clear()
            else:
                refused.add((a, b))
        for _ in range(20):  # the win's flights land
            if goals.get("win"):
                break
            d("wait 1")
            goals = d("goals")
        return {"level": level, "seed": seed, "win": bool(goals.get("win")), "moves": made,
                "goals": goals.get("goals")}
    finally:
        d.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("driver")
    parser.add_argument("levels", nargs="+", type=int)
    parser.add_argument("--seeds", type=int, default=3)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--check", action="store_true",
                        help="fail unless every level is won by at least one seed")
    args = parser.parse_args()
    failed = []
    for level in args.levels:
        won = False
        for seed in range(args.first_seed, args.first_seed + args.seeds):
            game = play(args.driver, level, seed)
            print(json.dumps(game), flush=True)
            if "error" in game:
                failed.append("level %d seed %d: %s" % (level, seed, game["error"]))
            won = won or game["win"]
            if won and args.check:
                break
        if not won:
            failed.append("level %d: no seed won" % level)
    if args.check and failed:
        print("\n".join(failed), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
