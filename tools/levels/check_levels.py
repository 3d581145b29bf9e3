#!/usr/bin/env python3
"""Checks Fruvelle's level files (assets/Data/level/lv<N>.txt and lv<N>_1.txt).

Usage: python3 tools/levels/check_levels.py [--levels DIR] [--data DIR] [--show N ...]

Every file the game reads must exist and parse, keep the editor's member order and text layout,
and hold only cell strings whose keys are rows of their tables. On top of the format the check
looks at what makes a level playable: goals that the rules can credit and that the board can
supply, star thresholds that rise, a spawn list of plain colours, a board where new pieces reach
every free cell and whose start deal offers a move, and elements no earlier than the level that
introduces them. Prints one line per problem and exits with 1 when there is any.
--show prints the boards of the given levels as text.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "data")))

import board as bd  # noqa: E402
import levelfile as lf  # noqa: E402
import level_plan as lp  # noqa: E402

# Levels with a scripted tutorial: those with a tutorial file "Data/guide/lv<N>".
GUIDE_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Data", "guide"))
TUTORIAL_LEVELS = {int(n[2:-4]) for n in os.listdir(GUIDE_DIR)
                   if n.startswith("lv") and n.endswith(".txt") and n[2:-4].isdigit()} \
    if os.path.isdir(GUIDE_DIR) else set()
ERASERS = {"OBJ_DELECT", "BARRIER_DELECT", "TRANSFER_DELECT", "topQC", "SKILL_DELECT"}
SKILL_IDS = {"1", "2", "3", "4", "7"}


def element_of_key(key):
    """The element (of level_plan) that brings a key, or None for keys every level may use."""
    for e in lp.ELEMENTS:
        if key in e.keys and e.name not in ("match", "striped"):
            return e
    families = [("bgs", "chain"), ("bgdj", "chain"), ("A_", "ice_cream"), ("SZ", "rope"),
                ("CHO_", "blocker"), ("JNFSQ", "magic_cannon")]
    for prefix, name in families:
        if key.startswith(prefix) and not (prefix == "A_" and key.endswith("_B")):
            return next(e for e in lp.ELEMENTS if e.name == name)
    return None


class Checker:
    def __init__(self, tables):
        self.tables = tables
        self.problems = []

    def bad(self, where, message):
        self.problems.append("%s: %s" % (where, message))

    # -- one file --------------------------------------------------------------------------

    def check_file(self, path, level, variant):
        where = os.path.relpath(path, lf.ROOT)
        try:
            text = lf.read_text(path)
        except (OSError, UnicodeDecodeError) as e:
            self.bad(where, "cannot read: %s" % e)
            return None
        try:
            raw = json.loads(text, object_pairs_hook=lf.ordered_pairs_hook)
        except ValueError as e:
            self.bad(where, "not JSON: %s" % e)
            return None
        if not isinstance(raw, dict):
            self.bad(where, "the file is not a JSON object")
            return None
        doc = lf.strip_order(raw)
        try:
            if self.check_order(where, raw) and self.check_members(where, doc, level, variant):
                if lf.serialize(doc) != text:
                    self.bad(where, "text layout differs from the editor's (CR LF after "
                             "brackets, braces and commas, one board row a line, no "
                             "indentation)")
                self.check_board(where, doc, level)
        except (AttributeError, KeyError, TypeError, ValueError, IndexError) as e:
            self.bad(where, "malformed level (%s: %s)" % (type(e).__name__, e))
        return doc

    def check_order(self, where, raw):
        ok = True
        expect = [k for k in lf.ROOT_ORDER if k in raw["__order__"]]
        if raw["__order__"] != expect:
            self.bad(where, "root members %s are not in the order %s" % (raw["__order__"],
                                                                         lf.ROOT_ORDER))
            ok = False
        for name, order in (("Objective", lf.OBJECTIVE_ORDER), ("board", lf.BOARD_ORDER)):
            sub = raw.get(name)
            if isinstance(sub, dict) and sub["__order__"] != order:
                self.bad(where, "%s members %s are not %s" % (name, sub["__order__"], order))
                ok = False
        board = raw.get("board")
        if isinstance(board, dict) and isinstance(board.get("visibleSize"), dict):
            if board["visibleSize"]["__order__"] != ["width", "height"]:
                self.bad(where, "visibleSize members must be width, height")
                ok = False
        for key, value in raw.items():
            if isinstance(value, dict) and len(set(value["__order__"])) != len(value["__order__"]):
                self.bad(where, "%s repeats a member" % key)
                ok = False
        return ok

    def check_members(self, where, doc, level, variant):
        t = self.tables
        missing = [k for k in lf.ROOT_ORDER if k not in doc and k != "isOpenGuide"]
        if missing:
            self.bad(where, "missing members %s" % missing)
            return False
        name = "%d%s" % (level, "_1" if variant else "")
        if doc["name"] != name:
            self.bad(where, "name %r, expected %r" % (doc["name"], name))
        guide = doc.get("isOpenGuide")
        if level in TUTORIAL_LEVELS:
            if guide != "1":
                self.bad(where, "tutorial level without \"isOpenGuide\" \"1\"")
        elif "isOpenGuide" in doc:
            self.bad(where, "\"isOpenGuide\" on a level that has no tutorial file")
        o = doc["Objective"]
        if not isinstance(o, dict) or any(k not in o for k in lf.OBJECTIVE_ORDER):
            self.bad(where, "Objective needs %s" % lf.OBJECTIVE_ORDER)
            return False
        if o["levelTpye"] not in (1, 4):
            self.bad(where, "levelTpye %r: only 1 (common) and 4 (floor tiles) can be won"
                     % o["levelTpye"])
        if not isinstance(o["imove"], int) or not 5 <= o["imove"] <= 60:
            self.bad(where, "imove %r out of 5..60" % o["imove"])
        if o["RemainMoveChangeSkill"] != lf.REMAIN_MOVE_CHANGE_SKILL:
            self.bad(where, "RemainMoveChangeSkill must be %s" % lf.REMAIN_MOVE_CHANGE_SKILL)
        goals = []
        if not isinstance(o["target"], list) or not o["target"]:
            self.bad(where, "target must be a non-empty array")
            return False
        for element in o["target"]:
            if not isinstance(element, dict) or len(element) != 1:
                self.bad(where, "every target element holds one goal")
                return False
            (key, count), = element.items()
            goals.append((key, count))
            tabs = [n for n in ("GameObj", "GameBarrier", "Ice", "GameTop") if key in t[n]]
            if not tabs:
                self.bad(where, "goal %r is a row of none of the four board tables" % key)
            elif tabs[0] == "GameTop":
                self.bad(where, "goal %r is a top: tops are never credited to goals" % key)
            if key in ERASERS or key == "X":
                self.bad(where, "goal %r is an editor eraser" % key)
            if not isinstance(count, int) or count <= 0:
                self.bad(where, "goal %r count %r must be a positive integer" % (key, count))
        if len({k for k, _ in goals}) != len(goals):
            self.bad(where, "a goal key is repeated")
        if len(goals) > 5:
            self.bad(where, "more than five goals")
        people = o["targetPeople"]
        if not isinstance(people, dict) or list(people) != [str(i + 1) for i in range(len(goals))]:
            self.bad(where, "targetPeople must name one animal a goal, keys \"1\"..\"%d\""
                     % len(goals))
        elif any(v not in lf.ANIMALS for v in people.values()):
            self.bad(where, "targetPeople holds an unknown animal")
        if (o["levelTpye"] == 4) != (goals == [("PDB", goals[0][1])]):
            self.bad(where, "a floor-tile level (levelTpye 4) has the one goal \"PDB\"")
        m = [doc.get("levelMasteryScore%d" % i) for i in (1, 2, 3)]
        if not all(isinstance(x, int) for x in m) or not 0 < m[0] < m[1] < m[2]:
            self.bad(where, "star thresholds %s must be integers with 0 < 1 < 2 < 3" % m)
        if not isinstance(doc["iPandaScore"], int) or doc["iPandaScore"] <= 0:
            self.bad(where, "iPandaScore must be a positive integer")
        spawn = doc["gemSpawnChance"]
        if not isinstance(spawn, dict) or not spawn:
            self.bad(where, "gemSpawnChance must be a non-empty object")
            return False
        for key, weight in spawn.items():
            if key not in t["GameObj"]:
                self.bad(where, "spawn key %r is not a GameObj row" % key)
            elif not 1 <= int(t["GameObj"][key]["type"]) <= 6:
                self.bad(where, "spawn key %r is not a plain colour" % key)
            if not isinstance(weight, int) or weight <= 0:
                self.bad(where, "spawn weight of %r must be a positive integer" % key)
        if not 4 <= len(spawn) <= 6:
            self.bad(where, "%d spawn colours (4 to 6)" % len(spawn))
        board = doc["board"]
        size = board.get("visibleSize", {})
        w, h = size.get("width"), size.get("height")
        if not isinstance(w, int) or not isinstance(h, int) or not (3 <= w <= 9 and 3 <= h <= 10):
            self.bad(where, "visibleSize %r: 3..9 columns, 3..10 rows" % size)
            return False
        fine = True
        for layer in lf.LAYERS:
            rows = board.get(layer)
            if not isinstance(rows, list) or len(rows) < h or any(
                    not isinstance(row, list) or len(row) < w for row in rows[:h]):
                self.bad(where, "layer %s needs %d rows of %d cells" % (layer, h, w))
                fine = False
                continue
            for r, row in enumerate(rows[:h]):
                for c, cell in enumerate(row[:w]):
                    if not isinstance(cell, str) or not self.check_cell(layer, cell):
                        self.bad(where, "%s[%d][%d] = %r is not a valid cell" % (layer, r, c,
                                                                                  cell))
                        fine = False
        return fine

    def check_cell(self, layer, cell):
        t = self.tables
        if not cell.endswith("#"):
            return False
        f = lf.fields(cell)
        if any(x == "" for x in f):
            return False
        if layer == "sub":
            return len(f) == 4 and f[0] in t["GameSub"] and f[1:] == ["@", "0", "@"]
        if layer == "obj":
            if len(f) != 4 or not f[2].isdigit():
                return False
            if f[0] != "@" and (f[0] not in t["GameObj"] or f[0] in ERASERS):
                return False
            if f[1] != "@" and (f[0] == "@" or f[1] not in SKILL_IDS or not 1 <= int(
                    t["GameObj"][f[0]]["type"]) <= 6):
                return False
            return f[3] in ("@", "G") or (f[3] in t["GameObj"] and f[3] not in ERASERS)
        if layer == "top":
            if len(f) != 3 or not f[1].isdigit():
                return False
            if f[0] == "@":
                return f[1:] == ["0", "0"]
            if f[0] not in t["GameTop"] or f[0] in ERASERS:
                return False
            return len(f[2]) == 4 and set(f[2]) <= {"0", "1"}
        if layer == "ice":
            return len(f) == 3 and f[0] in t["Ice"] and f[1] in ("0", "1") and f[2] == "N"
        if layer == "transfer":
            if len(f) != 2 or f[1] not in ("0", "1", "2"):
                return False
            return f[0] == "N" and f[1] == "0" or (f[0] in t["GameTransfer"]
                                                   and f[0] not in ERASERS)
        if layer == "barrier":
            return (len(f) == 2 and f[1] == "0"
                    and (f[0] == "N" or (f[0] in t["GameBarrier"] and f[0] not in ERASERS)))
        return False

    # -- the board ----------------------------------------------------------------------------

    def check_board(self, where, doc, level):
        t = self.tables
        b = bd.Board.from_doc(doc)
        goals = [next(iter(e.items())) for e in doc["Objective"]["target"]]
        spawn = list(doc["gemSpawnChance"])
        cell = lambda r, c: b.is_cell(r, c, t)  # noqa: E731
        used = set()
        for r, c in b.cells():
            for layer, key, empty in (("obj", b.obj_key(r, c), "@"), ("top", b.top_key(r, c), "@"),
                                      ("barrier", b.barrier_key(r, c), "N"),
                                      ("ice", b.ice[r][c][0], "X"),
                                      ("transfer", b.transfer[r][c][0], "N")):
                if key == empty:
                    continue
                used.add(key)
                if not cell(r, c) and layer in ("obj", "top", "barrier", "ice"):
                    self.bad(where, "%s %r at (%d, %d) stands on a hole" % (layer, key, r, c))
            if b.obj[r][c][1] != "@":
                used.add("G")
            if b.obj[r][c][3] not in ("@", "G"):
                used.add(b.obj[r][c][3])
            if b.sub[r][c] != "X":
                used.add("sub:" + b.sub[r][c])
        for key in sorted(used):
            e = element_of_key(key)
            if e is not None and e.level > level:
                self.bad(where, "uses %r before level %d, which introduces %s" % (key, e.level,
                                                                                  e.name))
        self.check_multicell(where, b)
        self.check_buried(where, b)
        self.check_tops(where, b)
        self.check_transfers(where, b)
        self.check_chains(where, b)
        # Goals the board can supply.
        for key, count in goals:
            self.check_goal(where, b, key, count, spawn)
        # Blockers that the spawn colours can break.
        breaker = {"CHO_HONG": "A", "CHO_HUANG": "B", "CHO_LV": "C", "CHO_LAN": "D",
                   "CHO_ZI": "E", "CHO_CHENG": "F"}
        for key in used:
            if key in breaker and breaker[key] not in spawn:
                self.bad(where, "colour blocker %r needs %r in the spawn list" % (key,
                                                                                breaker[key]))
            if key.endswith("_B") and key[0] not in spawn:
                self.bad(where, "colour-changing %r: %r is not spawned" % (key, key[0]))
        # Playable board.
        free = b.free_cells(t)
        if not free:
            self.bad(where, "the start board has no cell where pieces can be")
            return
        for r, c in b.unreachable_cells(t):
            self.bad(where, "new pieces can never reach cell (%d, %d)" % (r, c))
        if not b.deal_has_move(spawn, level, t):
            self.bad(where, "no start deal offers a move")

    def check_goal(self, where, b, key, count, spawn):
        t = self.tables
        objs = [b.obj_key(r, c) for r, c in b.cells()]
        bars = [b.barrier_key(r, c) for r, c in b.cells()]
        if key == "PDB":
            cells = sum(1 for r, c in b.cells() if b.is_cell(r, c, t)
                        and b.obj_key(r, c) not in bd.FLOOR_EXEMPT)
            tiles = bars.count("PDB")
            if tiles == 0:
                self.bad(where, "a floor-tile level needs a first floor tile on the board")
            if count != cells - tiles:
                self.bad(where, "floor goal %d, but %d cells are left to cover" % (count,
                                                                                 cells - tiles))
        elif key in lf.COLOURS:
            if key not in spawn:
                self.bad(where, "goal colour %r is not spawned" % key)
        elif key == "CHO":
            n = sum(1 for k in objs if k == "CHO" or k.startswith("CHO_"))
            if count > n:
                self.bad(where, "goal CHO %d, the board holds %d chocolates" % (count, n))
        elif key == "GD":
            n = sum(1 for k in objs if k in ("GD", "GD2"))
            if count > n:
                self.bad(where, "goal GD %d, the board holds %d jellies" % (count, n))
        elif key == "DG":
            if "DG" not in objs:
                self.bad(where, "a cake goal needs a first cake on the board")
            if not any(b.top_key(r, c) == "S" for r, c in b.cells()):
                self.bad(where, "a cake goal needs a cake exit \"S\"")
            for r, c in b.cells():
                if b.is_cell(r, c, t) and b.holds_still(r, c, t):
                    self.bad(where, "cake level: %r at (%d, %d) would hold a falling cake"
                             % (b.obj_key(r, c) if b.piece_fixed(r, c, t) else b.top_key(r, c),
                                r, c))
            for c in range(b.W):
                rows = [r for r in range(b.H) if b.is_cell(r, c, t)]
                if rows and b.top_key(rows[-1], c) != "S":
                    self.bad(where, "cake level: column %d does not end on a cake exit" % c)
        elif key in ("AF", "BF", "CF", "DF", "EF", "FF"):
            if "FM" not in objs:
                self.bad(where, "machine goal %r without a candy machine" % key)
            if key[0] not in spawn:
                self.bad(where, "machine goal %r: %r is not spawned" % (key, key[0]))
        elif key in t["Ice"]:
            n = sum(1 for r, c in b.cells() if b.ice[r][c][0] != "X" and b.ice[r][c][1] == "0")
            if count > n:
                self.bad(where, "goal %s %d, %d buried pieces" % (key, count, n))
        elif key in t["GameBarrier"]:
            bar = t["GameBarrier"]
            if bar[key]["iseffect"] != "Y":
                self.bad(where, "goal %r: that barrier never reacts" % key)
            if bar[key]["gather"] == "Y":
                n = sum(1 for k in bars if k != "N" and bar[k]["gather"] == "Y")
            else:
                def reaches(k):
                    while k:
                        if k == key:
                            return True
                        k = bar[k]["nextlevel"]
                    return False
                n = sum(1 for k in bars if k != "N" and reaches(k))
            if count > n:
                self.bad(where, "goal %s %d, the board holds %d" % (key, count, n))
        elif key in t["GameObj"]:
            n = objs.count(key)
            if count > n:
                self.bad(where, "goal %s %d, the board holds %d" % (key, count, n))

    def check_multicell(self, where, b):
        t = self.tables
        for r, c in b.cells():
            key, _, part, _ = b.obj[r][c]
            if key == "@" or int(t["GameObj"][key]["shape"]) != 4:
                if key != "@" and part != "0":
                    self.bad(where, "%r at (%d, %d) has part %s" % (key, r, c, part))
                continue
            if part != "0":
                continue
            cells = [(r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1)]
            for i, (rr, cc) in enumerate(cells):
                if not b.inside(rr, cc) or b.obj[rr][cc][0] != key or b.obj[rr][cc][2] != str(i):
                    self.bad(where, "%r anchored at (%d, %d) is not a whole 2 x 2 block"
                             % (key, r, c))
                    break

    def check_buried(self, where, b):
        t = self.tables
        owner = {}
        for r, c in b.cells():
            key, part, _ = b.ice[r][c]
            if key == "X" or part != "0":
                continue
            shape, direction = int(t["Ice"][key]["shape"]), int(t["Ice"][key]["direction"])
            rows, cols = {2: (2, 1), 4: (2, 2), 6: (3, 2), 8: (4, 2), 12: (4, 3)}.get(shape,
                                                                                      (1, 1))
            if direction != 1:
                rows, cols = {2: (1, 2), 4: (2, 2), 6: (2, 3), 8: (2, 4), 12: (3, 4)}.get(
                    shape, (1, 1))
            for i in range(rows):
                for j in range(cols):
                    rr, cc = r + i, c + j
                    if not b.is_cell(rr, cc, t):
                        self.bad(where, "buried %r at (%d, %d) leaves the board" % (key, r, c))
                        continue
                    if (rr, cc) in owner:
                        self.bad(where, "buried pieces overlap at (%d, %d)" % (rr, cc))
                    owner[(rr, cc)] = (r, c)
                    if (i, j) != (0, 0) and b.ice[rr][cc] != [key, "1", "N"]:
                        self.bad(where, "buried %r at (%d, %d): covered cell (%d, %d) is not "
                                 "marked" % (key, r, c, rr, cc))
                    if b.barrier_key(rr, cc) == "N":
                        self.bad(where, "buried %r at (%d, %d): cell (%d, %d) has no barrier "
                                 "over it, so it is never collected" % (key, r, c, rr, cc))
        for r, c in b.cells():
            if b.ice[r][c][0] != "X" and b.ice[r][c][1] == "1" and (r, c) not in owner:
                self.bad(where, "ice cell (%d, %d) is covered by no buried piece" % (r, c))

    def check_tops(self, where, b):
        for r, c in b.cells():
            key, pair, flags = b.top[r][c]
            if "SZ" in key:
                if "1" not in flags:
                    self.bad(where, "rope %r at (%d, %d) has no wall" % (key, r, c))
            elif key != "@" and flags != "0000":
                self.bad(where, "top %r at (%d, %d) carries rope flags" % (key, r, c))
            if key not in ("O", "I", "@") and pair != "0":
                self.bad(where, "top %r at (%d, %d) carries a door number" % (key, r, c))
        for pair, (exits, entrances) in b.doors().items():
            if not exits or not entrances:
                self.bad(where, "door %s needs an exit \"O\" and an entrance \"I\"" % pair)
            if not 1 <= int(pair) <= 10:
                self.bad(where, "door number %s out of 1..10" % pair)

    def check_transfers(self, where, b):
        t = self.tables["GameTransfer"]
        step = {"JU": (-1, 0), "JD": (1, 0), "JL": (0, -1), "JR": (0, 1),
                "CDL": (-1, 0), "CDR": (0, -1), "CUL": (0, 1), "CUR": (1, 0),
                "CDL2": (0, 1), "CDR2": (-1, 0), "CUL2": (1, 0), "CUR2": (0, -1),
                "LHLR": (0, 1), "LHRL": (0, -1), "LVUD": (1, 0), "LVDU": (-1, 0)}
        on_path = set()
        for r, c in b.cells():
            key, mark = b.transfer[r][c]
            if key == "N" or mark != "1":
                continue
            function = t[key]["function"]
            path = [(r, c)]
            while True:
                x, y = path[-1]
                k, m = b.transfer[x][y]
                if k == "N" or t[k]["function"] != function:
                    path.pop()
                    break
                if function == "2" and m == "2":
                    break
                dx, dy = step[k]
                nx, ny = x + dx, y + dy
                if not b.inside(nx, ny):
                    self.bad(where, "transfer %r at (%d, %d) leads off the board" % (k, x, y))
                    break
                if (nx, ny) in path:
                    self.bad(where, "transfer chain from (%d, %d) runs in a circle" % (r, c))
                    break
                path.append((nx, ny))
            if function == "2":
                last = path[-1] if path else None
                if last is None or b.transfer[last[0]][last[1]][1] != "2":
                    self.bad(where, "belt from (%d, %d) has no end mark" % (r, c))
                elif path:
                    x, y = last
                    dx, dy = step[b.transfer[x][y][0]]
                    if (x + dx, y + dy) != (r, c) and not (x == r and {y, c} == {0, b.W - 1}):
                        self.bad(where, "belt from (%d, %d) does not close its loop" % (r, c))
            on_path.update(path)
        for r, c in b.cells():
            key, mark = b.transfer[r][c]
            if key != "N" and (r, c) not in on_path:
                self.bad(where, "transfer %r at (%d, %d) belongs to no chain start" % (key, r, c))

    def check_chains(self, where, b):
        exits = {"bgs1": [(1, 0), (0, 1)], "bgs2": [(1, 0), (0, -1)], "bgs3": [(-1, 0), (0, 1)],
                 "bgs4": [(-1, 0), (0, -1)], "bgs9": [(0, -1), (0, 1)],
                 "bgs10": [(-1, 0), (1, 0)], "bgs5": [(0, 1)], "bgs6": [(0, -1)],
                 "bgs7": [(-1, 0)], "bgs8": [(1, 0)]}
        listed_all = set()
        for r, c in b.cells():
            if b.top_key(r, c) != "topQ":
                continue
            listed = [(r, c)]
            i = 0
            done = False
            while i < len(listed) and not done:
                x, y = listed[i]
                key = b.obj_key(x, y)
                ex = exits.get(key)
                if ex is None:
                    i += 1
                    continue
                targets = [(x + dx, y + dy) for dx, dy in ex]
                for tx, ty in targets:
                    if not b.inside(tx, ty):
                        self.bad(where, "chain link %r at (%d, %d) leads off the board"
                                 % (key, x, y))
                        return
                if len(ex) == 1:
                    if targets[0] not in listed:
                        listed.append(targets[0])
                elif i == 0:
                    a, z = targets
                    if b.top_key(*a) == "topZ":
                        listed.append(z)
                    if b.top_key(*z) == "topZ":
                        listed.append(a)
                else:
                    for tx, ty in targets:
                        if (tx, ty) not in listed:
                            listed.append((tx, ty))
                            if b.top_key(tx, ty) == "topZ":
                                done = True
                            break
                i += 1
            ends = [x for x in listed if b.top_key(*x) == "topZ"]
            if not ends:
                self.bad(where, "chain from (%d, %d) reaches no end marker" % (r, c))
            if not any(b.top_key(*x).startswith("bgdj") for x in listed):
                self.bad(where, "chain from (%d, %d) has no cover (it goes at once)" % (r, c))
            listed_all.update(listed)
        for r, c in b.cells():
            k = b.obj_key(r, c)
            if k.startswith("bgs") and (r, c) not in listed_all:
                self.bad(where, "chain link %r at (%d, %d) belongs to no chain" % (k, r, c))
            if b.top_key(r, c).startswith("bgdj") and (r, c) not in listed_all:
                self.bad(where, "chain cover at (%d, %d) lies on no chain" % (r, c))


SHORT = {"CHO": "Ch", "CHO_HONG": "cA", "CHO_HUANG": "cB", "CHO_LV": "cC", "CHO_LAN": "cD",
         "CHO_ZI": "cE", "CHO_CHENG": "cF", "GDFSQ": "Gm", "JNFSQ1": "J1", "JNFSQ2": "J2",
         "JNFSQ3": "J3", "FSQ": "Fc", "A_B": "a~", "B_B": "b~", "C_B": "c~", "D_B": "d~",
         "E_B": "e~", "F_B": "f~", "bgs10": "b10"}


def show(doc, tables):
    """The board as text: one line a row, one token a cell."""
    b = bd.Board.from_doc(doc)
    out = []
    o = doc["Objective"]
    out.append("%s: moves %d, goals %s, spawn %s, stars %d/%d/%d" % (
        doc["name"], o["imove"], o["target"], "".join(doc["gemSpawnChance"]),
        doc["levelMasteryScore1"], doc["levelMasteryScore2"], doc["levelMasteryScore3"]))
    for r in range(b.H):
        row = []
        for c in range(b.W):
            if not b.is_cell(r, c, tables):
                tok = "  " if b.sub[r][c] == "W" else "=="
            else:
                k = b.obj_key(r, c)
                tok = ". " if k == "@" else SHORT.get(k, k[:2] if len(k) <= 2 else k[0] + k[-1])
                if b.obj[r][c][1] != "@":
                    tok = k + b.obj[r][c][1]
            top = b.top_key(r, c)
            bar = b.barrier_key(r, c)
            ice = b.ice[r][c][0]
            tr = b.transfer[r][c][0]
            mark = ""
            if top != "@":
                mark += "^" + top + (("/" + b.top[r][c][1]) if top in "OI" else "") + (
                    ("/" + b.top[r][c][2]) if "SZ" in top else "")
            if bar != "N":
                mark += "_" + bar
            if ice != "X":
                mark += "*" + ice[2:]
            if tr != "N":
                mark += ">" + tr + b.transfer[r][c][1]
            row.append((tok + mark).ljust(10))
        out.append(" ".join(row))
    return "\n".join(out)


def check_all(level_dir, data_dir):
    tables = lf.load_tables(data_dir)
    chk = Checker(tables)
    for level, variant in lf.expected_files():
        path = lf.level_path(level, variant, level_dir)
        if not os.path.exists(path):
            chk.bad(os.path.relpath(path, lf.ROOT), "missing")
            continue
        chk.check_file(path, level, variant)
    if os.path.isdir(level_dir):
        expected = {os.path.basename(lf.level_path(lv, v, level_dir))
                    for lv, v in lf.expected_files()}
        for name in sorted(os.listdir(level_dir)):
            if name not in expected:
                chk.bad(os.path.join(os.path.relpath(level_dir, lf.ROOT), name),
                        "not a level file the game reads")
    return chk.problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--levels", default=lf.LEVEL_DIR)
    ap.add_argument("--data", default=lf.DATA_DIR)
    ap.add_argument("--show", type=int, nargs="*", help="print the boards of these levels")
    args = ap.parse_args(argv)
    if args.show:
        tables = lf.load_tables(args.data)
        for level in args.show:
            variant = level <= lf.VARIANT_LEVELS
            doc = json.loads(lf.read_text(lf.level_path(level, variant, args.levels)))
            print(show(doc, tables))
            print()
        return 0
    problems = check_all(args.levels, args.data)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
