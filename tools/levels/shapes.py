"""Board outlines (which cells exist) and placement patterns, all mirror-symmetric left to right.

A mask is a list of rows (row 0 = top row), True where the board has a cell. Every outline is
checked: each cell lies on a run of at least three cells in its row or its column, the cells are
connected, and the outline touches all four sides of its box.
"""

import math


def _mirror(width, height, keep):
    """A mask from keep(r, e, m), where e is the distance to the nearer side (0 at the edge)
    and m the distance of the column from the centre line."""
    mid = (width - 1) / 2.0
    return [[bool(keep(r, min(c, width - 1 - c), abs(c - mid))) for c in range(width)]
            for r in range(height)]


def rect(w, h, v):
    return _mirror(w, h, lambda r, e, m: True)


def cut_corners(w, h, v):
    # v: 0 top corners, 1 bottom corners, 2 all four; size 1 or 2
    k = 1 + (v // 3) % 2
    which = v % 3

    def keep(r, e, m):
        top = r + e < k
        bottom = (h - 1 - r) + e < k
        return not ((which in (0, 2) and top) or (which in (1, 2) and bottom))
    return _mirror(w, h, keep)


def octagon(w, h, v):
    k = 2 + (v % 2 if min(w, h) >= 9 else 0)
    return _mirror(w, h, lambda r, e, m: r + e >= k and (h - 1 - r) + e >= k)


def notch(w, h, v):
    # a notch in the middle of the top (v even) or bottom (v odd) edge
    half = 0.6 if w % 2 else 1.1
    depth = 1 + (v // 2) % 2

    def keep(r, e, m):
        rr = r if v % 2 == 0 else h - 1 - r
        return not (rr < depth and m <= half)
    return _mirror(w, h, keep)


def hourglass(w, h, v):
    mid = h // 2
    rows = {mid - 1, mid} if h % 2 == 0 else {mid - 1, mid, mid + 1}
    depth = 1 if w < 9 or v % 2 == 0 else 2
    return _mirror(w, h, lambda r, e, m: not (r in rows and e < depth))


def plus(w, h, v):
    a = 1 + (v % 2 if w >= 9 else 0)
    b = 2 if h >= 9 else 1
    return _mirror(w, h, lambda r, e, m: not (e < a and (r < b or r >= h - b)))


def frame(w, h, v):
    # a hole in the middle that pieces fall through
    hw = (0.6 if w % 2 else 1.1) if v % 2 == 0 else (1.6 if w % 2 else 1.1)
    hh = (0 if v % 3 == 0 else 1) + (0.5 if h % 2 == 0 else 0)
    mr = (h - 1) / 2.0
    return _mirror(w, h, lambda r, e, m: not (m <= hw and abs(r - mr) <= hh))


def towers(w, h, v):
    hw = 0.6 if w % 2 else 1.1
    t = 2 + v % 2
    return _mirror(w, h, lambda r, e, m: not (r < t and m <= hw))


def heart(w, h, v):
    hw = 0.6 if w % 2 else 1.1

    def keep(r, e, m):
        if r == 0 and m <= hw:
            return False
        if r == 0 and e == 0:
            return False
        rr = h - 1 - r
        return rr + e >= 3
    return _mirror(w, h, keep)


def bays(w, h, v):
    mid = h // 2
    rows = {mid - 1, mid} if v % 2 == 0 else {mid - 2, mid + 1}
    return _mirror(w, h, lambda r, e, m: not (r in rows and e < 1 + (v // 2) % 2))


def dots(w, h, v):
    rows = {2, h - 3} if v % 2 == 0 else {h // 2}
    return _mirror(w, h, lambda r, e, m: not (r in rows and e == 1))


def arch(w, h, v):
    hw = 0.6 if w % 2 else 1.1
    a = 2 + v % 2
    return _mirror(w, h, lambda r, e, m: not (r >= h - a and m <= hw))


def split(w, h, v):
    # a centre column of holes; the halves meet in the bottom (or top) rows
    if w % 2 == 0:
        return rect(w, h, v)
    join = 2

    def keep(r, e, m):
        rr = r if v % 2 == 0 else h - 1 - r
        return not (m < 0.5 and rr < h - join)
    return _mirror(w, h, keep)


def teeth(w, h, v):
    return _mirror(w, h, lambda r, e, m: not (e == 0 and r % 3 == (v % 3)))


SHAPES = {
    "rect": rect, "cut_corners": cut_corners, "octagon": octagon, "notch": notch,
    "hourglass": hourglass, "plus": plus, "frame": frame, "towers": towers, "heart": heart,
    "bays": bays, "dots": dots, "arch": arch, "split": split, "teeth": teeth,
}
SIMPLE_SHAPES = ["rect", "cut_corners", "notch", "octagon"]


def flip(mask):
    return [list(row) for row in reversed(mask)]


def valid(mask):
    h, w = len(mask), len(mask[0])
    cells = [(r, c) for r in range(h) for c in range(w) if mask[r][c]]
    if not cells:
        return False
    if not any(mask[0]) or not any(mask[-1]):
        return False
    if not any(row[0] for row in mask) or not any(row[-1] for row in mask):
        return False
    for r, c in cells:
        hrun = 1
        x = c - 1
        while x >= 0 and mask[r][x]:
            hrun, x = hrun + 1, x - 1
        x = c + 1
        while x < w and mask[r][x]:
            hrun, x = hrun + 1, x + 1
        vrun = 1
        y = r - 1
        while y >= 0 and mask[y][c]:
            vrun, y = vrun + 1, y - 1
        y = r + 1
        while y < h and mask[y][c]:
            vrun, y = vrun + 1, y + 1
        if hrun < 3 and vrun < 3:
            return False
    seen = {cells[0]}
    todo = [cells[0]]
    while todo:
        r, c = todo.pop()
        for rr, cc in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
            if 0 <= rr < h and 0 <= cc < w and mask[rr][cc] and (rr, cc) not in seen:
                seen.add((rr, cc))
                todo.append((rr, cc))
    return len(seen) == len(cells)


def make(name, w, h, v, flipped=False):
    mask = SHAPES[name](w, h, v)
    return flip(mask) if flipped else mask


def count(mask):
    return sum(1 for row in mask for x in row if x)


# ---------------------------------------------------------------------------------------------
# Placement patterns: an order of preference over cells, the same for a cell and its mirror.

def pattern_key(name, r, c, w, h, rnd):
    """Sort key of a cell for a pattern (smaller first). rnd is a per-pair random in [0, 1)."""
    e = min(c, w - 1 - c)
    m = abs(c - (w - 1) / 2.0)
    mr = abs(r - (h - 1) / 2.0)
    if name == "bottom":
        return (-r, rnd)
    if name == "top":
        return (r, rnd)
    if name == "centre":
        return (round(m + mr, 1), rnd)
    if name == "diamond":
        return (round(m + mr, 1) // 1, rnd)
    if name == "ring":
        radius = min(w, h) / 3.0
        return (round(abs(math.hypot(m, mr) - radius), 1), rnd)
    if name == "edges":
        return (min(e, r, h - 1 - r), rnd)
    if name == "checker":
        return ((r + c) % 2, -r, rnd)
    if name == "stripes":
        return (r % 3 != 1, -r, rnd)
    if name == "columns":
        return (e % 3 != 0, -r, rnd)
    if name == "cross":
        return (min(round(m), round(mr)), rnd)
    if name == "xdiag":
        return (round(abs(m - mr)), rnd)
    if name == "lower_sides":
        return (e, -r, rnd)
    return (rnd,)


PATTERNS = ["bottom", "top", "centre", "diamond", "ring", "edges", "checker", "stripes",
            "columns", "cross", "xdiag", "lower_sides", "random"]
