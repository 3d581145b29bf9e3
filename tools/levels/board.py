"""A level board in file coordinates (row 0 = top row, as in the level file) and the rules
the level tools check it against: which cells new pieces can reach, a start deal drawn the way
the game draws it, whether a deal offers a move, and the straight-gravity model of the scripted
first levels.
"""

import random

import levelfile as lf

# Tops that hide their piece from groups and lines.
BLOCKING_TOPS = {"T", "T2", "X1", "X2"}
# Cells that do not count on a floor-tile level.
FLOOR_EXEMPT = {"FSQ", "GDFSQ", "FM", "JNFSQ1", "JNFSQ2", "JNFSQ3"}

UP, DOWN, LEFT, RIGHT = 0, 1, 2, 3  # rope flag positions: up, down, left, right


class Board:
    """The six layers of a level as cell fields, indexed [row][col] with row 0 at the top."""

    def __init__(self, width, height):
        self.W = width
        self.H = height
        self.sub = [["X"] * width for _ in range(height)]
        self.obj = [[["@", "@", "0", "@"] for _ in range(width)] for _ in range(height)]
        self.top = [[["@", "0", "0"] for _ in range(width)] for _ in range(height)]
        self.ice = [[["X", "0", "N"] for _ in range(width)] for _ in range(height)]
        self.transfer = [[["N", "0"] for _ in range(width)] for _ in range(height)]
        self.barrier = [[["N", "0"] for _ in range(width)] for _ in range(height)]

    # -- building -------------------------------------------------------------------------------

    @classmethod
    def from_doc(cls, doc):
        board = doc["board"]
        size = board["visibleSize"]
        b = cls(int(size["width"]), int(size["height"]))
        for name in lf.LAYERS:
            grid = getattr(b, name)
            for r in range(b.H):
                for c in range(b.W):
                    f = lf.fields(board[name][r][c])
                    grid[r][c] = f[0] if name == "sub" else f
        return b

    def layers(self):
        """{layer: rows of cell strings} as they go into the file."""
        out = {name: [["".join(f + "#" for f in cell) for cell in row]
                      for row in getattr(self, name)] for name in lf.LAYERS if name != "sub"}
        out["sub"] = [[lf.sub_cell(kind) for kind in row] for row in self.sub]
        return out

    def inside(self, r, c):
        return 0 <= r < self.H and 0 <= c < self.W

    def cells(self):
        for r in range(self.H):
            for c in range(self.W):
                yield r, c

    # -- queries ----------------------------------------------------------------------------------

    def is_cell(self, r, c, tables):
        return self.inside(r, c) and tables["GameSub"][self.sub[r][c]]["isnull"] != "Y"

    def obj_key(self, r, c):
        return self.obj[r][c][0]

    def top_key(self, r, c):
        return self.top[r][c][0]

    def barrier_key(self, r, c):
        return self.barrier[r][c][0]

    def piece_fixed(self, r, c, tables):
        """The start piece is a fixed obstacle (never falls)."""
        key = self.obj_key(r, c)
        return key != "@" and tables["GameObj"][key]["iscanmovedown"] != "Y"

    def holds_still(self, r, c, tables):
        """Nothing ever falls out of or into this cell's piece slot while its obstacle stands."""
        if self.piece_fixed(r, c, tables):
            return True
        top = self.top_key(r, c)
        return top != "@" and tables["GameTop"][top]["downmove"] != "Y"

    def kind_passes(self, r, c, tables):
        return tables["GameSub"][self.sub[r][c]]["ismovedown"] == "Y"

    def wall(self, r, c, side):
        """A rope wall on one side of a cell (rope keys only)."""
        key, _, flags = self.top[r][c]
        return "SZ" in key and len(flags) == 4 and flags[side] == "1"

    def free_cells(self, tables):
        """Cells that hold a drawn or falling piece: where pieces can be and move."""
        return [(r, c) for r, c in self.cells()
                if self.is_cell(r, c, tables) and not self.holds_still(r, c, tables)]

    def doors(self):
        """{pair: ([exit cells], [entrance cells])}."""
        out = {}
        for r, c in self.cells():
            key, pair, _ = self.top[r][c]
            if key in ("O", "I"):
                exits, entrances = out.setdefault(pair, ([], []))
                (exits if key == "O" else entrances).append((r, c))
        return out

    def pipe_cells(self, tables):
        return {(r, c) for r, c in self.cells()
                if self.transfer[r][c][0] != "N"
                and tables["GameTransfer"][self.transfer[r][c][0]]["function"] == "1"}

    # -- refill reachability -------------------------------------------------------------------

    def wall_below(self, r, c):
        """A rope wall between (r, c) and the cell under it, (r + 1, c)."""
        return ((self.inside(r, c) and self.wall(r, c, 1))
                or (self.inside(r + 1, c) and self.wall(r + 1, c, 0)))

    def wall_right(self, r, c):
        """A rope wall between (r, c) and the cell right of it, (r, c + 1)."""
        return ((self.inside(r, c) and self.wall(r, c, 3))
                or (self.inside(r, c + 1) and self.wall(r, c + 1, 2)))

    def wall_between(self, a, b):
        """A rope wall between two neighbouring cells."""
        (r1, c1), (r2, c2) = sorted([a, b])
        if c1 == c2:
            return self.wall_below(r1, c1)
        return self.wall_right(r1, c1)

    def slide_open(self, r, c, sc):
        """A diagonal slide into (r, c) from (r - 1, sc) gets past the rope walls, as the game's
        gravity has them: through the cell above the target or through the cell beside it."""
        s, a, b, t = (r - 1, sc), (r - 1, c), (r, sc), (r, c)
        return ((not self.wall_between(s, a) and not self.wall_between(a, t))
                or (not self.wall_between(s, b) and not self.wall_between(b, t)))

    def reachable(self, tables):
        """[row][col]: new pieces can reach the cell (straight down through cells and holes that
        let pieces pass, diagonally from a neighbouring column, through a door or a pipe), with
        the rope walls standing as the game's gravity has them: no fall through a wall, and a
        diagonal slide only where one of its two routes is free of walls."""
        reach = [[False] * self.W for _ in range(self.H)]
        pipes = self.pipe_cells(tables)
        exits_of = {}
        for pair, (exits, entrances) in self.doors().items():
            for e in exits:
                exits_of[e] = entrances

        def passes(r, c):
            if not self.inside(r, c) or not self.kind_passes(r, c, tables):
                return False
            return not (self.is_cell(r, c, tables) and self.holds_still(r, c, tables))

        for r in range(self.H):
            for c in range(self.W):
                if (r, c) in pipes:
                    reach[r][c] = True
                    continue
                if not passes(r, c):
                    continue
                if self.top_key(r, c) == "O":
                    reach[r][c] = any(reach[er][ec] for er, ec in exits_of.get((r, c), []))
                    continue
                if r == 0:
                    reach[r][c] = True
                    continue
                if passes(r - 1, c) and reach[r - 1][c] and not self.wall_below(r - 1, c):
                    reach[r][c] = True
                    continue
                if not self.is_cell(r, c, tables):
                    continue  # a hole is reached from straight above only
                for dc in (-1, 1):
                    sr, sc = r - 1, c + dc
                    if (self.is_cell(sr, sc, tables) and passes(sr, sc) and reach[sr][sc]
                            and self.slide_open(r, c, sc)):
                        reach[r][c] = True
        return reach

    def unreachable_cells(self, tables):
        reach = self.reachable(tables)
        return [(r, c) for r, c in self.free_cells(tables) if not reach[r][c]]

    # -- start deal and moves ----------------------------------------------------------------

    def colour_of(self, key, tables):
        """The colour a key matches as (1..6), or 0."""
        if key in ("@", "", None):
            return 0
        t = int(tables["GameObj"][key]["type"])
        if 1 <= t <= 6:
            return t
        if 47 <= t <= 52:
            return t - 46
        return 0

    def deal(self, spawn, rng, tables):
        """A start deal as the game draws it: rows from the bottom, columns from the left, every
        drawn key making no line of three with what is around it. None when a draw fails."""
        planned = {}

        def key_at(r, c):
            if not self.inside(r, c):
                return "ERROR"
            k = planned[(r, c)] if (r, c) in planned else self.obj_key(r, c)
            return k[0] if k.endswith("_B") and len(k) == 3 else k

        for r in range(self.H - 1, -1, -1):
            for c in range(self.W):
                if not self.is_cell(r, c, tables) or self.sub[r][c] == "K":
                    continue
                key, _, _, force = self.obj[r][c]
                if key == "@":
                    key = force
                    if key == "@":
                        for _ in range(1001):
                            k = spawn[rng.randrange(len(spawn))]
                            pairs = [((r - 1, c), (r - 2, c)), ((r + 1, c), (r + 2, c)),
                                     ((r, c + 1), (r, c + 2)), ((r, c - 1), (r, c - 2)),
                                     ((r + 1, c), (r - 1, c)), ((r, c - 1), (r, c + 1))]
                            if any(key_at(*a) == k and key_at(*b) == k for a, b in pairs):
                                continue
                            key = k
                            break
                        else:
                            return None
                if force == "G":
                    continue
                planned[(r, c)] = key
        return planned

    def matchable(self, r, c, keys, tables):
        key = keys.get((r, c))
        if key is None or self.top_key(r, c) in BLOCKING_TOPS:
            return 0
        row = tables["GameObj"][key]
        if row["remove"] != "Y":
            return 0
        return self.colour_of(key, tables)

    def movable(self, r, c, keys, tables):
        key = keys.get((r, c))
        if key is None or tables["GameObj"][key]["move"] != "Y":
            return False
        top = self.top_key(r, c)
        return top == "@" or tables["GameTop"][top]["downmove"] == "Y"

    def line_through(self, r, c, keys, tables):
        colour = self.matchable(r, c, keys, tables)
        if not colour:
            return False
        for dr, dc in ((0, 1), (1, 0)):
            n = 1
            for s in (1, -1):
                rr, cc = r + s * dr, c + s * dc
                while self.inside(rr, cc) and self.matchable(rr, cc, keys, tables) == colour:
                    n += 1
                    rr, cc = rr + s * dr, cc + s * dc
            if n >= 3:
                return True
        return False

    def moves(self, keys, tables, specials=()):
        """Swaps of two neighbours that make a line (or that move a start colour bomb)."""
        found = []
        for r, c in self.cells():
            for dr, dc, side, other in ((0, 1, RIGHT, LEFT), (1, 0, DOWN, UP)):
                r2, c2 = r + dr, c + dc
                if not self.inside(r2, c2):
                    continue
                if not (self.movable(r, c, keys, tables) and self.movable(r2, c2, keys, tables)):
                    continue
                if self.wall(r, c, side) or self.wall(r2, c2, other):
                    continue
                if (r, c) in specials or (r2, c2) in specials:
                    found.append(((r, c), (r2, c2)))
                    continue
                swapped = dict(keys)
                swapped[(r, c)], swapped[(r2, c2)] = keys[(r2, c2)], keys[(r, c)]
                if (self.line_through(r, c, swapped, tables)
                        or self.line_through(r2, c2, swapped, tables)):
                    found.append(((r, c), (r2, c2)))
        return found

    def bombs(self):
        return {(r, c) for r, c in self.cells() if self.obj[r][c][1] == "7"}

    def deal_has_move(self, spawn, seed, tables, tries=40):
        """Some of a few start deals has a move (the game deals again until one has)."""
        rng = random.Random(seed)
        for _ in range(tries):
            keys = self.deal(spawn, rng, tables)
            if keys is not None and self.moves(keys, tables, self.bombs()):
                return True
        return False

    def lines(self, keys, tables):
        """Cells of every line of three or more in a board of keys."""
        out = set()
        for r, c in self.cells():
            colour = self.matchable(r, c, keys, tables)
            if not colour:
                continue
            for dr, dc in ((0, 1), (1, 0)):
                run = [(r, c)]
                rr, cc = r + dr, c + dc
                while self.inside(rr, cc) and self.matchable(rr, cc, keys, tables) == colour:
                    run.append((rr, cc))
                    rr, cc = rr + dr, cc + dc
                if len(run) >= 3:
                    out.update(run)
        return out


# ---------------------------------------------------------------------------------------------
# The scripted first levels: a full rectangular board without obstacles, straight gravity and
# the scripted refill queues of the column ("Level1_1", "Level2_1").

class Script:
    """Straight-gravity model of a plain board: keys[r][c] (row 0 = top), queues per column."""

    def __init__(self, keys, queues):
        self.keys = [list(row) for row in keys]
        self.H = len(keys)
        self.W = len(keys[0])
        self.queues = [list(q) for q in queues] + [[] for _ in range(self.W - len(queues))]
        self.stripes = {}  # (r, c) -> "V" or "H": specials standing on the board
        self.history = []  # per removal pass: the cells removed

    def runs(self):
        """Lines of three or more: list of (cells, direction)."""
        out = []
        k = self.keys
        for r in range(self.H):
            c = 0
            while c < self.W:
                e = c
                while e + 1 < self.W and k[r][e + 1] == k[r][c]:
                    e += 1
                if e - c + 1 >= 3 and k[r][c] is not None:
                    out.append(([(r, x) for x in range(c, e + 1)], "H"))
                c = e + 1
        for c in range(self.W):
            r = 0
            while r < self.H:
                e = r
                while e + 1 < self.H and k[e + 1][c] == k[r][c]:
                    e += 1
                if e - r + 1 >= 3 and k[r][c] is not None:
                    out.append(([(x, c) for x in range(r, e + 1)], "V"))
                r = e + 1
        return out

    def swap(self, a, b):
        (r1, c1), (r2, c2) = a, b
        self.keys[r1][c1], self.keys[r2][c2] = self.keys[r2][c2], self.keys[r1][c1]
        sa, sb = self.stripes.pop(a, None), self.stripes.pop(b, None)
        if sa:
            self.stripes[b] = sa
        if sb:
            self.stripes[a] = sb

    def remove(self, cells, keep=None):
        """Takes cells off (a stripe among them fires its row or column), except keep."""
        todo = set(cells)
        fired = set()
        while True:
            extra = set()
            for cell in todo:
                kind = self.stripes.get(cell)
                if kind and cell not in fired and cell != keep:
                    fired.add(cell)
                    r, c = cell
                    extra |= ({(r, x) for x in range(self.W)} if kind == "H"
                              else {(x, c) for x in range(self.H)})
            if extra <= todo:
                break
            todo |= extra
        todo.discard(keep)
        for r, c in todo:
            self.keys[r][c] = None
            self.stripes.pop((r, c), None)
        self.history.append(sorted(todo))
        self.fall()

    def fall(self):
        for c in range(self.W):
            column = [(self.keys[r][c], self.stripes.pop((r, c), None))
                      for r in range(self.H) if self.keys[r][c] is not None]
            missing = self.H - len(column)
            new = []
            for _ in range(missing):
                new.append((self.queues[c].pop(0) if self.queues[c] else "?", None))
            # The first new piece lands lowest.
            column = list(reversed(new)) + column
            for r in range(self.H):
                self.keys[r][c] = column[r][0]
                if column[r][1]:
                    self.stripes[(r, c)] = column[r][1]

    def settle(self, limit=50):
        """Removes lines until none is left; returns the number of removal passes."""
        passes = 0
        while passes < limit:
            runs = self.runs()
            if not runs:
                return passes
            cells = set()
            for run, _ in runs:
                cells.update(run)
            self.remove(cells)
            passes += 1
        return passes

    def play(self, dragged, target):
        """A swap of the dragged piece onto target: the swap's own lines go (a line of four or
        more leaves a stripe where the dragged piece lands), then the board settles. Returns the
        runs of the swap itself."""
        self.swap(dragged, target)
        runs = self.runs()
        if not runs:
            self.swap(dragged, target)
            return []
        cells = set()
        keep = None
        for run, direction in runs:
            cells.update(run)
            if len(run) >= 4 and target in run:
                keep = target
                self.stripes[target] = "V" if direction == "H" else "H"
        self.remove(cells, keep)
        self.settle()
        return runs

    def has_move(self):
        for r in range(self.H):
            for c in range(self.W):
                for r2, c2 in ((r, c + 1), (r + 1, c)):
                    if r2 >= self.H or c2 >= self.W:
                        continue
                    if (r, c) in self.stripes and (r2, c2) in self.stripes:
                        return True
                    self.swap((r, c), (r2, c2))
                    ok = bool(self.runs())
                    self.swap((r, c), (r2, c2))
                    if ok:
                        return True
        return False
