#!/usr/bin/env python3
"""Writes Fruvelle's 637 level files: assets/Data/level/lv<N>.txt and lv<N>_1.txt (N <= 100).

Usage: python3 tools/levels/gen_levels.py [--out DIR] [--only N ...] [--report]

Every level follows tools/data/level_plan.py: its kind, its move limit, its goal size and the
element it leans on; elements appear only from the level that introduces them. Each level is
drawn from its own fixed seed, so the output is the same on every run. Levels 1 and 2 are the
scripted tutorials: fixed boards that play out with the refill queues of "Level1_1" and
"Level2_1" (see TUTORIAL below). For levels 1..100 the game reads lv<N>_1; lv<N> holds the same
design under the plain name.

After writing levels run tools/data/gen_tables.py (it takes "levelSelect" from the files) and
tools/levels/check_levels.py.
"""

import argparse
import hashlib
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "data")))

import board as bd  # noqa: E402
import levelfile as lf  # noqa: E402
import level_plan as lp  # noqa: E402
import shapes as sh  # noqa: E402

PLAN = lp.build()
ELEMENT_LEVEL = {e.name: e.level for e in lp.ELEMENTS}
INTRO = {e.level: e.name for e in lp.ELEMENTS}

BLOCKER_OF = {"A": "CHO_HONG", "B": "CHO_HUANG", "C": "CHO_LV", "D": "CHO_LAN", "E": "CHO_ZI",
              "F": "CHO_CHENG"}
MACHINE_GOAL = {c: c + "F" for c in lf.COLOURS}
SPECIAL_IDS = {"row": "1", "column": "2", "wrapped": "4", "bomb": "7"}

# The scripted tutorials (levels 1 and 2). Cells are (file row, column), row 0 the top row.
# Level 1: the guided swap lifts the "A" at the drag cell into the row of two "A"s, a row of
# three in columns 3-5 (1-based); the three new pieces are the "C"s of "Level1_1" and land as a
# second, free line in the top row.
# Level 2: the guided swap makes a row of four "A"s; a column stripe is made where the dragged
# piece lands; then the second guided swap fires the stripe in a line of three.
TUTORIAL = {
    1: {"row": 3, "line": (2, 4), "drag": (4, 4), "target": (3, 4)},
    2: {"row": 3, "line": (1, 4), "drag": (4, 3), "target": (3, 3),
        "second": {"drag": (3, 3), "target": (3, 2)}},
}


def has_tutorial(level):
    """The level has a tutorial file (tools/guide/gen_guides.py writes them)."""
    return os.path.exists(os.path.join(HERE, "..", "..", "assets", "Data", "guide",
                                       "lv%d.txt" % level))


def known(name, level):
    return ELEMENT_LEVEL[name] <= level


def seed_of(level, salt="level"):
    digest = hashlib.sha256(("fruvelle:%s:%d" % (salt, level)).encode("ascii")).hexdigest()
    return int(digest[:16], 16)


# ---------------------------------------------------------------------------------------------
# Difficulty

# Within every ten levels the difficulty climbs, drops for a breather on the ninth and peaks on
# the tenth.
SAW = [0.00, 0.04, 0.08, 0.12, 0.03, 0.09, 0.13, 0.17, -0.05, 0.21]


def difficulty(level):
    base = 0.06 + 0.62 * (1.0 - math.exp(-(level - 1) / 230.0))
    ramp = min(1.0, level / 60.0)
    d = base + ramp * SAW[(level - 1) % 10]
    if level in INTRO:
        d -= 0.12
    return max(0.0, min(1.0, d))


def colour_count(level, d):
    if level <= 30 or level in INTRO:
        return 4 if level < 120 or d < 0.5 else 5
    if d < 0.27:
        return 4
    if d < 0.78:
        return 5
    return 6


# ---------------------------------------------------------------------------------------------
# A level being designed

class Design:
    def __init__(self, level, tables):
        self.level = level
        self.tables = tables
        self.p = PLAN[level - 1]
        self.kind = self.p["kind"]
        self.feature = self.p["feature"]
        self.moves = self.p["designMoves"]  # the tuned limit replaces it once designed
        self.count = self.p["count"]
        self.d = difficulty(level)
        self.intro = level in INTRO
        self.scale = 1.0  # lowered when a design asks for more work than its moves allow
        self.goals = []  # [(key, count)]
        self.spawn = []
        self.b = None
        self.mask = None
        self.notes = []

    # -- cells ---------------------------------------------------------------------------------

    def cell(self, r, c):
        return self.b.is_cell(r, c, self.tables)

    def plain(self, r, c):
        """A real cell with nothing on it yet (a drawn piece, no top, barrier, belt or ice)."""
        b = self.b
        return (self.cell(r, c) and b.obj[r][c][0] == "@" and b.top[r][c][0] == "@"
                and b.barrier[r][c][0] == "N" and b.ice[r][c][0] == "X"
                and b.transfer[r][c][0] == "N" and b.sub[r][c] == "X")

    def groups(self, rng, ok, pattern):
        W = self.b.W
        out = []
        for r in range(self.b.H):
            for c in range(W):
                m = W - 1 - c
                if c > m:
                    continue
                g = [(r, c)] if c == m else [(r, c), (r, m)]
                if all(ok(*x) for x in g):
                    out.append((sh.pattern_key(pattern, r, c, W, self.b.H, rng.random()), g))
        out.sort(key=lambda kg: kg[0])
        return [g for _, g in out]

    def pick(self, rng, n, ok, pattern, spread=False):
        """About n cells (n or n + 1: cells come in mirror pairs) by a pattern."""
        chosen = []
        taken = set()
        for g in self.groups(rng, ok, pattern):
            if len(chosen) >= n:
                break
            if len(g) == 2 and len(chosen) == n - 1:
                continue
            if spread and any(abs(r - rr) + abs(c - cc) <= 1 for r, c in g for rr, cc in taken):
                continue
            chosen.extend(g)
            taken.update(g)
        if len(chosen) < n:
            for g in self.groups(rng, ok, pattern):
                if len(chosen) >= n:
                    break
                if any(x in taken for x in g):
                    continue
                if spread and any(abs(r - rr) + abs(c - cc) <= 1
                                  for r, c in g for rr, cc in taken):
                    continue
                chosen.extend(g)
                taken.update(g)
        return chosen

    @property
    def size(self):
        """The goal size of the plan, scaled."""
        return max(1, int(round(self.count * self.scale)))

    def free_count(self):
        return len(self.b.free_cells(self.tables))

    def cells_count(self):
        return sum(1 for r, c in self.b.cells() if self.cell(r, c))


# ---------------------------------------------------------------------------------------------
# Board outlines

def pick_size(level, rng, ncolours):
    if level <= 8:
        w, h = 7, rng.choice([7, 8])
    elif level <= 25:
        w, h = rng.choice([7, 8, 8, 9]), rng.choice([8, 8, 9])
    elif level <= 60:
        w, h = rng.choice([8, 9, 9]), rng.choice([8, 9, 9, 10])
    else:
        w, h = rng.choice([8, 9, 9, 9]), rng.choice([9, 9, 9, 10])
    if ncolours >= 6:
        w, h = 9, max(h, 9)
    return w, h


def pick_outline(level, rng, w, h, names=None):
    if names is None:
        if level <= 12:
            names = ["rect", "cut_corners", "cut_corners", "notch"]
        elif level <= 40:
            names = sh.SIMPLE_SHAPES + ["hourglass", "towers", "arch", "dots", "bays"]
        else:
            names = list(sh.SHAPES)
    for _ in range(50):
        name = rng.choice(names)
        mask = sh.make(name, w, h, rng.randrange(6), flipped=rng.random() < 0.25)
        if sh.valid(mask) and sh.count(mask) >= 0.72 * w * h:
            return name, mask
    return "rect", sh.rect(w, h, 0)


def lay_out(design, w, h, mask):
    b = bd.Board(w, h)
    for r in range(h):
        for c in range(w):
            if not mask[r][c]:
                b.sub[r][c] = "W"
    design.b = b
    design.mask = mask


def lay_out_sections(design, rng, w, h):
    """Two boards one above the other, parted by a row of holes that stops falls."""
    u = h // 2 if h % 2 == 0 else h // 2 - (rng.random() < 0.5)
    u = max(4, min(h - 4, u))
    mask = [[True] * w for _ in range(h)]
    if rng.random() < 0.5:
        for c in (0, w - 1):
            mask[0][c] = False
            mask[h - 1][c] = False
    lay_out(design, w, h, mask)
    for c in range(w):
        design.b.sub[u][c] = "E"
    return u


# ---------------------------------------------------------------------------------------------
# Elements

def layer_keys(design, rng, cells, family, budget_factor):
    """Gives each barrier cell a number of layers (mirror cells alike) within a hit budget."""
    names = {"ice": ["BK1", "BK2", "BK3"], "biscuit": ["CO1", "CO2", "CO3"]}[family]
    top_layer = 1 if design.intro else (2 if design.d < 0.45 else 3)
    layers = {x: 1 for x in cells}
    budget = design.moves * budget_factor
    pairs = {}
    W = design.b.W
    for r, c in cells:
        pairs.setdefault((r, min(c, W - 1 - c)), []).append((r, c))
    order = list(pairs.values())
    rng.shuffle(order)
    hits = len(cells)
    grown = True
    while grown and top_layer > 1:
        grown = False
        for g in order:
            if hits + len(g) > budget:
                continue
            if layers[g[0]] < top_layer and rng.random() < 0.35 + design.d * 0.5:
                for x in g:
                    layers[x] += 1
                hits += len(g)
                grown = True
    for (r, c), n in layers.items():
        design.b.barrier[r][c] = [names[n - 1], "0"]
    return hits


def place_barriers(design, rng, n, family, pattern=None):
    pattern = pattern or rng.choice(["bottom", "centre", "diamond", "ring", "checker", "stripes",
                                     "columns", "cross", "xdiag", "lower_sides", "edges"])
    cells = design.pick(rng, n, design.plain, pattern)
    share = 0.9 if design.kind != lp.MIXED else 0.45
    layer_keys(design, rng, cells, family, 2.2 * (0.42 + 0.5 * design.d) * share)
    return len(cells)


def place_fixed(design, rng, n, keys, pattern=None, low=True):
    """Fixed pieces (jelly, chocolate...) on plain cells; keys(i) gives the key of group i."""
    pattern = pattern or rng.choice(["bottom", "bottom", "lower_sides", "checker", "centre",
                                     "columns"] if low else sh.PATTERNS)
    cells = design.pick(rng, n, design.plain, pattern)
    W = design.b.W
    i = 0
    done = {}
    for r, c in cells:
        g = (r, min(c, W - 1 - c))
        if g not in done:
            done[g] = keys(i)
            i += 1
        design.b.obj[r][c] = [done[g], "@", "0", "@"]
    return cells


def place_tops(design, rng, n, key, pattern=None, ok=None):
    if pattern is None:
        pattern = rng.choice(["centre", "diamond", "cross", "ring"] if design.intro
                             else sh.PATTERNS)
    ok = ok or design.plain
    cells = design.pick(rng, n, ok, pattern)
    for r, c in cells:
        design.b.top[r][c] = [key, "0", "0000"]
    return cells


def place_block(design, rng, key, count):
    """2 x 2 pieces (candy machine, colour wheel): one in the middle of an even-width board,
    or a mirror pair. Returns the anchors (top-left cells)."""
    b = design.b
    W, H = b.W, b.H

    def fits(r, c):
        block = {(r + dr, c + dc) for dr in (0, 1) for dc in (0, 1)}
        if not all(design.plain(x, y) for x, y in block):
            return False
        # every part must have a free neighbour outside the block, where a match can hit it
        for x, y in block:
            if not any((nx, ny) not in block and design.cell(nx, ny)
                       and not b.holds_still(nx, ny, design.tables)
                       for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))):
                return False
        return True

    options = []
    rows = list(range(H - 2, 0, -1))
    rng.shuffle(rows)
    rows.sort(key=lambda r: -r if rng.random() < 0.6 else abs(r - H // 2))
    for r in rows:
        if count == 1 and W % 2 == 0:
            c = W // 2 - 1
            if fits(r, c):
                options.append([(r, c)])
        else:
            for c in range(0, (W - 2) // 2):
                m = W - 2 - c
                if m > c + 1 and fits(r, c) and fits(r, m):
                    options.append([(r, c), (r, m)])
    if not options:
        return []
    anchors = options[0]
    for r, c in anchors:
        for part, (dr, dc) in enumerate(((0, 0), (0, 1), (1, 0), (1, 1))):
            b.obj[r + dr][c + dc] = [key, "@", str(part), "@"]
    return anchors


def place_changers(design, rng, n):
    cells = design.pick(rng, n, design.plain, rng.choice(["random", "checker", "ring",
                                                          "diamond"]), spread=True)
    for i, (r, c) in enumerate(cells):
        colour = design.spawn[(i * 7 + design.level) % len(design.spawn)]
        design.b.obj[r][c] = [colour + "_B", "@", "0", "@"]
    return cells


def place_specials(design, rng, kinds, together=False):
    """Start specials; together: two side by side, ready to be swapped into a combination."""
    b = design.b
    if together:
        mid = b.H // 2
        c = (b.W - 2) // 2
        cells = [(r, c + i) for r in (mid, mid - 1, mid + 1)
                 if design.plain(r, c) and design.plain(r, c + 1) for i in (0, 1)][:2]
    else:
        cells = design.pick(rng, len(kinds), lambda r, c: design.plain(r, c) and 1 <= r < b.H
                            - 1, "centre", spread=True)
    for (r, c), kind in zip(cells, kinds):
        colour = design.spawn[rng.randrange(len(design.spawn))]
        design.b.obj[r][c] = [colour, SPECIAL_IDS[kind], "0", "@"]
    return cells


def place_doors(design, rng, u):
    b = design.b
    cross = design.d > 0.35 and rng.random() < 0.5
    pair = 0
    for c in range(b.W):
        e = b.W - 1 - c if cross else c
        if design.cell(u - 1, c) and design.cell(u + 1, e):
            pair += 1
            b.top[u - 1][c] = ["I", str(pair), "0000"]
            b.top[u + 1][e] = ["O", str(pair), "0000"]
    return pair


def place_pipe(design, rng, u):
    b = design.b
    r = u + 1
    cols = [c for c in range(b.W) if design.cell(r, c)]
    if len(cols) != b.W or not design.cell(r + 1, 0) or not design.cell(r + 1, b.W - 1):
        return False
    rightward = rng.random() < 0.5
    order = list(range(b.W)) if rightward else list(range(b.W - 1, -1, -1))
    for i, c in enumerate(order):
        key = "JD" if i == len(order) - 1 else ("JR" if rightward else "JL")
        b.transfer[r][c] = [key, "1" if i == 0 else "0"]
    return True


def place_belt(design, rng):
    b = design.b
    W, H = b.W, b.H
    options = []
    for r0 in range(1, H - 2):
        options.append(("band", r0, r0 + 1, 0, W - 1))
    for size in (3, 4, 5):
        if size > W or size > H:
            continue
        c0 = (W - size) // 2
        if (W - size) % 2:
            continue
        r0 = (H - size) // 2
        options.append(("ring", r0, r0 + size - 1, c0, c0 + size - 1))
    for r in range(1, H - 1):
        options.append(("row", r, r, 0, W - 1))
    rng.shuffle(options)
    for kind, r0, r1, c0, c1 in options:
        if kind == "row":
            path = [(r0, c) for c in range(c0, c1 + 1)]
        else:
            path = ([(r0, c) for c in range(c0, c1 + 1)] + [(r, c1) for r in range(r0 + 1, r1 + 1)]
                    + [(r1, c) for c in range(c1 - 1, c0 - 1, -1)]
                    + [(r, c0) for r in range(r1 - 1, r0, -1)])
        if not all(design.plain(r, c) for r, c in path):
            continue
        keys = {}
        if kind == "row":
            for r, c in path:
                keys[(r, c)] = "LHLR"
        else:
            for r, c in path:
                if r == r0:
                    keys[(r, c)] = "CUL" if c == c0 else ("CUR" if c == c1 else "LHLR")
                elif r == r1:
                    keys[(r, c)] = "CDR" if c == c1 else ("CDL" if c == c0 else "LHRL")
                else:
                    keys[(r, c)] = "LVUD" if c == c1 else "LVDU"
        for i, (r, c) in enumerate(path):
            mark = "1" if i == 0 else ("2" if i == len(path) - 1 else "0")
            b.transfer[r][c] = [keys[(r, c)], mark]
        return path
    return []


def place_chain(design, rng):
    """A chain of links along the bottom row (or up both sides as well), held by covers.
    Returns the number of "bgs9" links, 0 when no chain fits."""
    b = design.b
    W, H = b.W, b.H
    r = H - 1
    shape = "U" if design.d > 0.35 and rng.random() < 0.5 else "line"
    for _ in range(2):
        if shape == "U":
            top = H - 1 - rng.choice([2, 3])
            c0, c1 = 0, W - 1
            path = ([(x, c0) for x in range(top, r)] + [(r, c) for c in range(c0, c1 + 1)]
                    + [(x, c1) for x in range(r - 1, top - 1, -1)])
        else:
            span = W if rng.random() < 0.6 else W - 2
            c0 = (W - span) // 2
            c1 = c0 + span - 1
            path = [(r, c) for c in range(c0, c1 + 1)]
        if all(design.plain(x, y) for x, y in path):
            break
        shape = "line"
    else:
        return 0
    keys = {}
    n = len(path)
    for i, (x, y) in enumerate(path):
        if shape == "line":
            keys[(x, y)] = "bgs5" if i == 0 else ("bgs6" if i == n - 1 else "bgs9")
        else:
            if i == 0 or i == n - 1:
                keys[(x, y)] = "bgs8"
            elif y in (c0, c1) and x < r:
                keys[(x, y)] = "bgs10"
            elif (x, y) == (r, c0):
                keys[(x, y)] = "bgs3"
            elif (x, y) == (r, c1):
                keys[(x, y)] = "bgs4"
            else:
                keys[(x, y)] = "bgs9"
    for x, y in path:
        b.obj[x][y] = [keys[(x, y)], "@", "0", "@"]
    b.top[path[0][0]][path[0][1]] = ["topQ", "0", "0000"]
    b.top[path[-1][0]][path[-1][1]] = ["topZ", "0", "0000"]
    middle = path[1:-1]
    layer = 1 if design.d < 0.4 else (2 if design.d < 0.65 else 3)
    share = 1.0 if design.d < 0.3 else 0.5 + 0.5 * rng.random()
    covered = [x for i, x in enumerate(middle) if (i % 2 == 0) or rng.random() < share]
    for x, y in covered or middle[:1]:
        lay = max(1, layer - (rng.random() < 0.4))
        b.top[x][y] = ["bgdj%d" % lay, "0", "0000"]
    return sum(1 for x in path if keys[x] == "bgs9")


def place_ropes(design, rng):
    """Rope walls: short walls under a row (they hold the pieces above until lowered), or
    walls between two columns (no swap across them)."""
    b = design.b
    W, H = b.W, b.H
    level = "SZ1" if design.d < 0.3 else ("SZ2" if design.d < 0.6 else "SZ3")
    placed = 0
    style = "segments" if design.intro else rng.choice(["segments", "segments", "walls"])
    if style == "segments":
        rows = list(range(2, H - 2))
        rng.shuffle(rows)
        for r in rows[:1 + (design.d > 0.45)]:
            length = rng.choice([2, 3])
            starts = [(W - length) // 2] if (W - length) % 2 == 0 else []
            starts.append(rng.randrange(0, max(1, W // 2 - length)))
            c0 = rng.choice(starts)
            segs = {tuple(range(c0, c0 + length)), tuple(range(W - c0 - length, W - c0))}
            for seg in segs:
                if all(design.plain(r, c) and design.cell(r + 1, c) for c in seg):
                    for c in seg:
                        b.top[r][c] = [level, "0", "0100"]
                        placed += 1
    else:
        # a wall on the right of column c and its mirror on the left of column W - 1 - c
        c = rng.choice([x for x in (1, 2, 3) if x + 1 < W - 1 - x] or [1])
        m = W - 1 - c
        r0 = rng.randrange(1, H - 4)
        for r in range(r0, r0 + 3):
            if (design.plain(r, c) and design.plain(r, m) and design.cell(r, c + 1)
                    and design.cell(r, m - 1)):
                b.top[r][c] = [level, "0", "0001"]
                b.top[r][m] = [level, "0", "0010"]
                placed += 2
    return placed


def place_buried(design, rng, n):
    """n buried pieces, each under ice on every cell it covers."""
    b = design.b
    W, H = b.W, b.H
    shapes = [("A_1_1", 2, 1), ("A_1_2", 1, 2), ("A_2_1", 2, 2)]
    if design.level >= 60:
        shapes += [("A_3_1", 3, 2), ("A_3_2", 2, 3)]
    if design.level >= 150:
        shapes += [("A_4_1", 4, 2), ("A_4_2", 2, 4)]
    if design.level >= 300:
        shapes += [("A_5_1", 4, 3), ("A_5_2", 3, 4)]
    placed = []
    covered = []
    tries = 0
    while len(placed) < n and tries < 400:
        tries += 1
        key, rows, cols = rng.choice(shapes)
        r = rng.randrange(0, H - rows + 1)
        c = rng.randrange(0, W - cols + 1)
        m = W - c - cols  # the mirror anchor
        blocks = [(r, c)] if m == c else [(r, c), (r, m)]
        if len(blocks) == 2 and abs(m - c) < cols:
            continue
        if len(placed) + len(blocks) > n:
            blocks = blocks[:1] if len(blocks) == 2 and m == c else blocks
            if len(placed) + len(blocks) > n:
                continue
        cells = [(rr + i, cc + j) for rr, cc in blocks for i in range(rows) for j in range(cols)]
        if not all(design.plain(x, y) for x, y in cells):
            continue
        for rr, cc in blocks:
            for i in range(rows):
                for j in range(cols):
                    b.ice[rr + i][cc + j] = [key, "0" if (i, j) == (0, 0) else "1", "N"]
            placed.append((rr, cc, key))
        covered.extend(cells)
    if placed:
        share = 0.9 if design.kind != lp.MIXED else 0.35
        layer_keys(design, rng, covered, "ice", 2.2 * (0.42 + 0.5 * design.d) * share)
    return len(placed)


def place_cake(design, rng, start):
    """Cake exits on the lowest cell of every column; start cakes in the top row."""
    b = design.b
    exits = 0
    for c in range(b.W):
        rows = [r for r in range(b.H) if design.cell(r, c)]
        if rows and b.top_key(rows[-1], c) == "@" and b.obj_key(rows[-1], c) == "@":
            b.top[rows[-1]][c] = ["S", "0", "0000"]
            exits += 1
    cols = sorted(range(b.W), key=lambda c: (abs(c - (b.W - 1) / 2.0), c))
    cakes = 0
    for c in cols:
        if cakes >= start:
            break
        rows = [r for r in range(b.H) if design.cell(r, c)]
        if rows and design.plain(rows[0], c):
            b.obj[rows[0]][c] = ["DG", "@", "0", "@"]
            cakes += 1
    return exits, cakes


def cake_stoppers(b, tables):
    """Cells where a falling cake would come to rest for good: fixed pieces, holding tops."""
    return [(r, c) for r, c in b.cells() if b.is_cell(r, c, tables)
            and b.holds_still(r, c, tables)]


def place_cannons(design, rng, key, n):
    ok = (lambda r, c: design.plain(r, c) and 0 < r < design.b.H - 1)
    cells = design.pick(rng, n, ok, rng.choice(["edges", "lower_sides", "centre", "ring"]),
                        spread=True)
    for r, c in cells:
        design.b.obj[r][c] = [key, "@", "0", "@"]
    return cells


def place_floor_seeds(design, rng, n):
    cells = design.pick(rng, n, design.plain, rng.choice(["centre", "bottom", "top", "edges",
                                                          "cross"]))
    for r, c in cells:
        design.b.barrier[r][c] = ["PDB", "0"]
    return len(cells)


# ---------------------------------------------------------------------------------------------
# Secondary obstacles: elements already known, to vary later levels

SECONDARY = ["lock", "chocolate", "box", "flea", "changer", "rope", "cannon", "double_flea",
             "magic_cannon"]
SECONDARY_FOR = {
    "cake": ["changer"],
    "door": ["lock", "box", "flea", "changer"],
    "pipe": ["lock", "box", "flea", "changer"],
    "belt": ["lock", "flea", "changer", "cannon"],
    "chain": ["lock", "box", "flea", "changer", "cannon"],
}


def add_secondary(design, rng):
    if design.intro or design.d < 0.3 or design.level < 20 or len(design.spawn) >= 6:
        return []
    pool = [s for s in SECONDARY_FOR.get(design.feature, SECONDARY)
            if known(s, design.level) and s != design.feature]
    if design.kind == lp.CHOCOLATE:
        pool = [s for s in pool if s != "chocolate"]
    if design.kind == lp.CAKE or "cake" in design.families:
        pool = [s for s in pool if s in SECONDARY_FOR["cake"]]
    if not pool or rng.random() > 0.35 + design.d:
        return []
    n = 1 if design.d < 0.6 or rng.random() < 0.5 else 2
    chosen = rng.sample(pool, min(n, len(pool)))
    size = design.b.W * design.b.H
    for s in chosen:
        amount = max(2, int(size * (0.04 + 0.07 * design.d)))
        if s == "lock":
            place_tops(design, rng, amount, "Z")
        elif s == "box":
            place_tops(design, rng, amount, "X2" if design.d > 0.55 and rng.random() < 0.5
                       else "X1", pattern=rng.choice(["bottom", "edges", "centre", "columns"]))
        elif s == "flea":
            place_tops(design, rng, max(2, amount // 3), "T")
        elif s == "double_flea":
            place_tops(design, rng, max(1, amount // 5), "T2")
        elif s == "changer":
            place_changers(design, rng, max(2, amount // 2))
        elif s == "chocolate":
            place_fixed(design, rng, max(2, amount // 2), lambda i: "CHO")
        elif s == "rope":
            place_ropes(design, rng)
        elif s == "cannon":
            place_cannons(design, rng, "FSQ", 1 + (rng.random() < 0.5))
        elif s == "magic_cannon":
            place_cannons(design, rng, rng.choice(["JNFSQ1", "JNFSQ2", "JNFSQ3"]), 1)
    return chosen


# ---------------------------------------------------------------------------------------------
# Goals

def split(total, parts):
    base = total // parts
    out = [base] * parts
    for i in range(total - base * parts):
        out[i] += 1
    return out


def colour_goals(design, rng, total, max_goals=None):
    n = 1 if design.d < 0.3 else (2 if design.d < 0.6 else 3)
    if design.intro:
        n = 1
    if max_goals is not None:
        n = min(n, max_goals)
    n = max(1, min(n, len(design.spawn) - 1, total // 5 if total >= 5 else 1))
    colours = rng.sample(design.spawn, n)
    return [(c, x) for c, x in zip(colours, split(total, n)) if x > 0]


# ---------------------------------------------------------------------------------------------
# Kinds

def cap_fixed(design):
    return max(4, int(design.cells_count() * 0.33))


def design_collect(design, rng):
    f = design.feature
    count = design.size
    goals = []
    if f == "ice":
        n = min(count, int(design.free_count() * 0.65))
        goals.append(("BK1", place_barriers(design, rng, n, "ice")))
    elif f == "machine":
        many = design.b.W % 2 == 1 or (design.d > 0.5 and rng.random() < 0.5)
        anchors = place_block(design, rng, "FM", 2 if many else 1)
        if not anchors:
            return None
        total = min(count, int(design.moves * 0.6 * len(anchors)) + 4)
        k = 1 if design.intro or design.d < 0.4 else 2
        colours = rng.sample(design.spawn, k)
        goals += [(MACHINE_GOAL[c], x) for c, x in zip(colours, split(total, k))]
    elif f == "chain":
        links = place_chain(design, rng)
        if not links:
            return None
        goals.append(("bgs9", links))
        if count - links >= 5:
            goals += colour_goals(design, rng, count - links, 2)
    else:
        if f == "colour_bomb":
            if design.intro or rng.random() < 0.3:
                place_specials(design, rng, ["bomb"])
        elif f == "combo":
            place_specials(design, rng, ["row", "wrapped"] if design.intro else
                           rng.sample(["row", "column", "wrapped"], 2), together=True)
        elif f == "lock":
            place_tops(design, rng, 6 + int(10 * design.d) + (design.level % 3), "Z")
        elif f == "box":
            key = "X1" if design.intro or design.d < 0.4 else "X2"
            place_tops(design, rng, 6 + int(10 * design.d), key,
                       pattern=rng.choice(["bottom", "centre", "columns", "edges"]))
            if not design.intro and key == "X2":
                place_tops(design, rng, 4, "X1")
        elif f == "flea":
            place_tops(design, rng, 3 + int(5 * design.d), "T")
        elif f == "double_flea":
            place_tops(design, rng, 2 + int(3 * design.d), "T2")
            if not design.intro:
                place_tops(design, rng, 2, "T")
        elif f == "changer":
            place_changers(design, rng, 6 + int(6 * design.d))
        elif f == "door":
            pass  # laid out with the board
        elif f == "pipe":
            pass
        elif f == "rope":
            if not place_ropes(design, rng):
                return None
        elif f == "cannon":
            place_cannons(design, rng, "FSQ", 1 if design.intro else 1 + (rng.random() < 0.6))
        elif f == "magic_cannon":
            if design.intro:
                place_cannons(design, rng, "JNFSQ1", 1)
            else:
                place_cannons(design, rng, rng.choice(["JNFSQ1", "JNFSQ2", "JNFSQ3"]),
                              1 + (rng.random() < 0.5))
        elif f == "belt":
            if not place_belt(design, rng):
                return None
        elif f == "wheel":
            if not place_block(design, rng, "QP", 1 if design.b.W % 2 == 0 else 2):
                return None
        goals += colour_goals(design, rng, count)
    return goals


def design_jelly(design, rng):
    n = min(design.size, cap_fixed(design))
    double = known("jelly_machine", design.level)
    share = 0 if not double else (0.4 if design.intro else 0.1 + 0.4 * design.d)

    def key(i):
        return "GD2" if rng.random() < share else "GD"
    cells = place_fixed(design, rng, n, key)
    if design.feature == "jelly_machine":
        place_cannons(design, rng, "GDFSQ", 1 if design.intro else 1 + (rng.random() < 0.5))
    return [("GD", len(cells))]


def design_chocolate(design, rng):
    n = min(design.size, cap_fixed(design))
    blockers = known("blocker", design.level)
    share = 0 if not blockers else (0.8 if design.feature == "blocker" else 0.3 + 0.4 * design.d)
    colours = list(design.spawn)

    def key(i):
        if rng.random() < share:
            return BLOCKER_OF[colours[(i + design.level) % len(colours)]]
        return "CHO"
    cells = place_fixed(design, rng, n, key)
    return [("CHO", len(cells))]


def design_buried(design, rng):
    n = place_buried(design, rng, design.size)
    if n == 0:
        return None
    return [("A_1_1", n)]


def design_biscuit(design, rng):
    n = min(design.size, int(design.free_count() * 0.7))
    return [("CO1", place_barriers(design, rng, n, "biscuit"))]


def design_cake(design, rng):
    exits, cakes = place_cake(design, rng, 1 if design.size <= 2 else 2)
    if not exits or not cakes:
        return None
    return [("DG", design.size)]


FAMILIES = {  # mixed levels: family -> element that must be known
    "colours": "match", "ice": "ice", "biscuit": "biscuit", "buried": "ice_cream",
    "chocolate": "chocolate", "cake": "cake", "jelly": "jelly", "machine": "machine",
}
FAMILY_KIND = {"colours": lp.COLLECT, "ice": lp.COLLECT, "machine": lp.COLLECT,
               "biscuit": lp.BISCUIT, "buried": lp.BURIED, "chocolate": lp.CHOCOLATE,
               "cake": lp.CAKE, "jelly": lp.JELLY}


def choose_families(design, rng):
    avail = [f for f in FAMILIES if known(FAMILIES[f], design.level)]
    n = 2 if design.d < 0.5 else 3
    for _ in range(100):
        fams = rng.sample(avail, min(n, len(avail)))
        kinds = {FAMILY_KIND[f] for f in fams}
        if len(kinds) < 2:
            continue
        if "cake" in fams and ("jelly" in fams or "chocolate" in fams or "machine" in fams):
            continue
        if "machine" in fams and "buried" in fams:
            continue
        return fams
    return ["colours", "biscuit"] if known("biscuit", design.level) else ["colours", "jelly"]


def design_mixed(design, rng):
    fams = design.families
    total = design.size
    small = {"cake": 2 + (design.d > 0.5), "buried": 2 + int(2 * design.d)}
    rest = max(6, total - sum(small.get(f, 0) for f in fams))
    big = [f for f in fams if f not in small]
    shares = dict(zip(big, split(rest, len(big)))) if big else {}
    goals = []
    for f in sorted(fams, key=lambda f: f != "cake"):
        if f == "cake":
            exits, cakes = place_cake(design, rng, 1)
            if not exits or not cakes:
                return None
            goals.append(("DG", small["cake"]))
        elif f == "buried":
            n = place_buried(design, rng, small["buried"])
            if not n:
                return None
            goals.append(("A_1_1", n))
        elif f == "jelly":
            n = min(shares[f], cap_fixed(design) // 2)
            gd2 = known("jelly_machine", design.level)
            cells = place_fixed(design, rng, n, lambda i: "GD2" if gd2 and rng.random() < 0.3
                                else "GD")
            goals.append(("GD", len(cells)))
        elif f == "chocolate":
            n = min(shares[f], cap_fixed(design) // 2)
            bl = known("blocker", design.level)
            cells = place_fixed(design, rng, n, lambda i: BLOCKER_OF[design.spawn[
                i % len(design.spawn)]] if bl and rng.random() < 0.4 else "CHO")
            goals.append(("CHO", len(cells)))
        elif f == "biscuit":
            n = min(shares[f], int(design.free_count() * 0.5))
            goals.append(("CO1", place_barriers(design, rng, n, "biscuit")))
        elif f == "ice":
            n = min(shares[f], int(design.free_count() * 0.5))
            goals.append(("BK1", place_barriers(design, rng, n, "ice")))
        elif f == "machine":
            anchors = place_block(design, rng, "FM", 1 if design.b.W % 2 == 0 else 2)
            if not anchors:
                return None
            c = rng.choice(design.spawn)
            goals.append((MACHINE_GOAL[c], min(shares[f], int(design.moves * 0.5
                                                              * len(anchors)) + 3)))
        elif f == "colours":
            goals += colour_goals(design, rng, shares[f], 2)
    return [(k, n) for k, n in goals if n > 0]


def design_floor(design, rng, seeds):
    place_floor_seeds(design, rng, seeds)
    return []  # the goal is counted from the board once everything is placed


def floor_goal(design):
    b = design.b
    cells = 0
    tiles = 0
    for r, c in b.cells():
        if not design.cell(r, c):
            continue
        if b.obj[r][c][0] in bd.FLOOR_EXEMPT:
            continue
        cells += 1
    for r, c in b.cells():
        if b.barrier[r][c][0] == "PDB":
            tiles += 1
    return cells - tiles


# ---------------------------------------------------------------------------------------------
# Workload: a rough count of the moves the goals ask for

LAYERS_OF = {"BK1": 1, "BK2": 2, "BK3": 3, "CO1": 1, "CO2": 2, "CO3": 3}


def workload(design):
    b = design.b
    work = 0.0
    for key, n in design.goals:
        if key in lf.COLOURS:
            work += n / 3.5
        elif key in ("BK1", "CO1"):
            work += sum(LAYERS_OF.get(b.barrier_key(r, c), 0) for r, c in b.cells()
                        if b.barrier_key(r, c)[:2] == key[:2] and b.ice[r][c][0] == "X") / 2.2
        elif key == "GD":
            work += sum({"GD": 1, "GD2": 2}.get(b.obj_key(r, c), 0) for r, c in b.cells()) / 1.6
        elif key == "CHO":
            work += n / 1.8
        elif key == "A_1_1":
            work += sum(LAYERS_OF.get(b.barrier_key(r, c), 0) for r, c in b.cells()
                        if b.ice[r][c][0] != "X") / 2.2
        elif key == "DG":
            work += 2.5 * n
        elif key in MACHINE_GOAL.values():
            work += n / 1.6
        elif key == "bgs9":
            work += sum(int(b.top_key(r, c)[-1]) for r, c in b.cells()
                        if b.top_key(r, c).startswith("bgdj")) / 1.5 + n / 4.0
        elif key == "PDB":
            work += n / 3.5
    return work


def work_budget(design):
    return design.moves * (0.42 + 0.5 * design.d)


# ---------------------------------------------------------------------------------------------
# Score thresholds

def round_score(x):
    step = 100 if x < 10000 else 500
    return int(round(x / step)) * step


def thresholds(design, goal_total):
    cells = design.cells_count()
    per_move = 190 + 80 * design.d + 0.6 * cells
    play = design.moves * per_move + 12 * goal_total
    bonus = 4200 if cells > 50 else 3200
    m1 = round_score(0.45 * play)
    m2 = round_score(play + 1.5 * bonus)
    m3 = round_score(play + 4.0 * bonus)
    m2 = max(m2, m1 + 100)
    m3 = max(m3, m2 + 100)
    return m1, m2, m3


# ---------------------------------------------------------------------------------------------
# Whole levels

def choose_spawn(design, rng):
    n = max(4, colour_count(design.level, design.d) - design.p["fewerColours"])
    if design.level <= 12:
        return lf.COLOURS[:n]
    colours = rng.sample(lf.COLOURS, n)
    if "B" not in colours and (design.feature in ("cannon",) or rng.random() < 0.5):
        colours[rng.randrange(n)] = "B"
    return sorted(colours)


def attempt(design, rng, scale):
    level = design.level
    n_col = len(design.spawn)
    w, h = pick_size(level, rng, n_col)
    f = design.feature
    if design.intro and f in ("machine", "wheel"):
        w = 8
    design.families = []
    if design.kind == lp.MIXED:
        design.families = choose_families(design, rng)
    if f in ("door", "pipe"):
        h = max(h, 9)
        u = lay_out_sections(design, rng, w, h)
        design.outline = "sections"
        if f == "door":
            place_doors(design, rng, u)
        elif not place_pipe(design, rng, u):
            return None
    elif design.kind == lp.FLOOR:
        options = []
        for _ in range(80):
            ww, hh = pick_size(level, rng, n_col)
            name, mask = pick_outline(level, rng, ww, hh)
            seeds = sh.count(mask) - design.count
            if 1 <= seeds <= 4:
                options.append((seeds, ww, hh, mask))
                break
            options.append((abs(seeds - 2) + 100, ww, hh, mask))
        options.sort(key=lambda o: o[0])
        seeds, w, h, mask = options[0]
        design.outline = "floor"
        seeds = seeds if seeds <= 4 else 1 + rng.randrange(3)
        lay_out(design, w, h, mask)
        design.seeds = seeds
    else:
        names = None
        if f == "chain":
            names = ["rect", "towers", "hourglass", "frame", "dots", "bays"]
        name, mask = pick_outline(level, rng, w, h, names)
        lay_out(design, w, h, mask)
        design.outline = name
    if design.kind == lp.COLLECT:
        goals = design_collect(design, rng)
    elif design.kind == lp.JELLY:
        goals = design_jelly(design, rng)
    elif design.kind == lp.CHOCOLATE:
        goals = design_chocolate(design, rng)
    elif design.kind == lp.BURIED:
        goals = design_buried(design, rng)
    elif design.kind == lp.BISCUIT:
        goals = design_biscuit(design, rng)
    elif design.kind == lp.CAKE:
        goals = design_cake(design, rng)
    elif design.kind == lp.MIXED:
        goals = design_mixed(design, rng)
    elif design.kind == lp.FLOOR:
        goals = design_floor(design, rng, design.seeds)
    else:
        raise ValueError("level %d: kind %d has no design" % (level, design.kind))
    if goals is None:
        return None
    design.secondary = add_secondary(design, rng) if scale >= 0.5 else []
    if design.kind == lp.FLOOR:
        goals = [("PDB", floor_goal(design))]
    if not goals or any(n <= 0 for _, n in goals):
        return None
    design.goals = goals
    if design.kind != lp.FLOOR and workload(design) > work_budget(design):
        return None
    if any(k == "DG" for k, _ in goals) and cake_stoppers(design.b, design.tables):
        return None
    # The refill brings cakes only after a goal credit: a level whose only goal is cakes needs
    # its first cake on the start board.
    if all(k == "DG" for k, _ in goals) and not any(
            design.b.obj_key(r, c) == "DG" for r, c in design.b.cells()):
        return None
    if design.b.unreachable_cells(design.tables):
        return None
    if not design.b.deal_has_move(design.spawn, seed_of(level, "deal"), design.tables):
        return None
    return goals


def design_level(level, tables):
    if level in TUTORIAL:
        return design_tutorial(level, tables)
    design = Design(level, tables)
    rng = random.Random(seed_of(level))
    design.spawn = choose_spawn(design, rng)
    goals = None
    for i in range(300):
        design.goals = []
        design.scale = max(0.3, 1.0 - 0.1 * (i // 20))
        goals = attempt(design, random.Random(seed_of(level, "try%d" % i)), 1.0 if i < 200
                        else 0.0)
        if goals:
            break
    if not goals:
        raise RuntimeError("level %d: no design found" % level)
    design.goals = goals
    design.moves = design.p["moves"]
    return design


# ---------------------------------------------------------------------------------------------
# Levels 1 and 2

def tutorial_board(level, tables):
    """The fixed start board of a tutorial level (rows of keys, row 0 on top) and its data."""
    t = TUTORIAL[level]
    queues = lf.refill_queues(tables, "Level%d_1" % level)
    rng = random.Random(seed_of(level, "tutorial"))
    w = h = 7
    colours = lf.COLOURS[:4]
    for _ in range(200000):
        keys = [[None] * w for _ in range(h)]
        r0 = t["row"]
        a, z = t["line"]
        tr, tc = t["target"]
        dr, dc = t["drag"]
        for c in range(a, z + 1):
            if (r0, c) != (tr, tc):
                keys[r0][c] = "A"
        keys[dr][dc] = "A"
        ok = True
        for r in range(h):
            for c in range(w):
                if keys[r][c] is not None:
                    continue
                choices = [k for k in colours
                           if not (c >= 2 and keys[r][c - 1] == k and keys[r][c - 2] == k)
                           and not (r >= 2 and keys[r - 1][c] == k and keys[r - 2][c] == k)]
                if (r, c) == (tr, tc) or (r == r0 and c in (a - 1, z + 1)):
                    choices = [k for k in choices if k != "A"]
                if not choices:
                    ok = False
                    break
                keys[r][c] = rng.choice(choices)
            if not ok:
                break
        if not ok or not tutorial_ok(level, keys, queues):
            continue
        return keys, queues
    raise RuntimeError("level %d: no tutorial board found" % level)


def tutorial_ok(level, keys, queues):
    t = TUTORIAL[level]
    s = bd.Script(keys, queues)
    if s.runs():
        return False
    runs = s.play(t["drag"], t["target"])
    a, z = t["line"]
    want = [(t["row"], c) for c in range(a, z + 1)]
    if len(runs) != 1 or sorted(runs[0][0]) != want:
        return False
    if level == 1:
        # the swap's row, then the free row of "C"s at the top, then nothing
        if len(s.history) != 2:
            return False
        if s.history[1] != [(0, c) for c in range(a, z + 1)]:
            return False
        return s.has_move() and not s.runs()
    # level 2: only the swap's line went; a stripe stands where the dragged piece landed
    if len(s.history) != 1 or t["target"] not in s.stripes:
        return False
    second = tutorial_second_swap(s)
    if second != (t["second"]["drag"], t["second"]["target"]):
        return False
    s.play(*second)
    return s.has_move()


def tutorial_second_swap(s):
    """Level 2's second guided swap: the stripe moved into a line of three of its colour."""
    (r, c), = list(s.stripes)
    colour = s.keys[r][c]
    for r2, c2 in ((r + 1, c), (r - 1, c), (r, c - 1), (r, c + 1)):
        if not (0 <= r2 < s.H and 0 <= c2 < s.W) or s.keys[r2][c2] == colour:
            continue
        s.swap((r, c), (r2, c2))
        runs = s.runs()
        s.swap((r, c), (r2, c2))
        if len(runs) == 1 and (r2, c2) in runs[0][0] and len(runs[0][0]) == 3:
            return (r, c), (r2, c2)
    return None


def design_tutorial(level, tables):
    design = Design(level, tables)
    keys, _ = tutorial_board(level, tables)
    design.spawn = lf.COLOURS[:4]
    design.b = bd.Board(7, 7)
    for r in range(7):
        for c in range(7):
            design.b.obj[r][c] = [keys[r][c], "@", "0", "@"]
    design.goals = [("A", design.count)]
    design.secondary = []
    design.guide = True
    return design


# ---------------------------------------------------------------------------------------------
# Output

def animals(level, goals):
    out = {}
    for i, (key, _) in enumerate(goals):
        if len(goals) == 1 and key in ("CO1", "PDB", "A_1_1", "CHO"):
            name = "owl"
        else:
            name = lf.ANIMALS[(level * 3 + i) % len(lf.ANIMALS)]
        out[str(i + 1)] = name
    return out


def document(design, variant):
    level = design.level
    goals = design.goals
    total = sum(n for _, n in goals)
    if design.kind == lp.FLOOR:
        total = total // 2
    m1, m2, m3 = thresholds(design, total)
    doc = {"name": "%d%s" % (level, "_1" if variant else "")}
    if getattr(design, "guide", False) or has_tutorial(level):
        doc["isOpenGuide"] = "1"
    doc["Objective"] = {
        "levelTpye": 4 if design.kind == lp.FLOOR else 1,
        "imove": design.moves,
        "target": [{k: n} for k, n in goals],
        "targetPeople": animals(level, goals),
        "RemainMoveChangeSkill": dict(lf.REMAIN_MOVE_CHANGE_SKILL),
    }
    doc["levelMasteryScore1"] = m1
    doc["levelMasteryScore2"] = m2
    doc["levelMasteryScore3"] = m3
    doc["iPandaScore"] = lf.PANDA_SCORE
    doc["gemSpawnChance"] = {k: 10 for k in design.spawn}
    layers = design.b.layers()
    board = {"visibleSize": {"width": design.b.W, "height": design.b.H}}
    for name in lf.LAYERS:
        board[name] = layers[name]
    doc["board"] = board
    return doc


def summary(design):
    goals = " ".join("%s:%d" % g for g in design.goals)
    extra = ",".join(getattr(design, "secondary", []) or [])
    return "%3d kind %2d d %.2f %dx%d %-11s colours %d moves %2d work %.2f goals %s %s%s" % (
        design.level, design.kind, design.d, design.b.W, design.b.H,
        getattr(design, "outline", "fixed"), len(design.spawn), design.moves,
        workload(design) / design.moves, goals, design.feature, (" +" + extra) if extra else "")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=lf.LEVEL_DIR, help="level folder (default %(default)s)")
    ap.add_argument("--only", type=int, nargs="*", help="write only these levels")
    ap.add_argument("--report", action="store_true", help="print one line per level")
    args = ap.parse_args(argv)
    tables = lf.load_tables()
    os.makedirs(args.out, exist_ok=True)
    levels = args.only or range(1, lf.LEVEL_COUNT + 1)
    written = 0
    for level in levels:
        design = design_level(level, tables)
        if args.report:
            print(summary(design))
        for variant in ((False, True) if level <= lf.VARIANT_LEVELS else (False,)):
            text = lf.serialize(document(design, variant))
            with open(lf.level_path(level, variant, args.out), "wb") as f:
                f.write(text.encode("ascii"))
            written += 1
    print("wrote %d level files to %s" % (written, os.path.relpath(args.out, lf.ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
