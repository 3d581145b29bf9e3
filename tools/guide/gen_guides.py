#!/usr/bin/env python3
"""Writes the tutorial files assets/Data/guide/lv<N>.txt (standard library only).

    python3 tools/guide/gen_guides.py

A tutorial is a list of steps; each step is written with every key the game reads:
"BtnText" (not empty: a Next button), "sText" (language key of the bubble, tools/lang/texts/
tutorial.json), "sTextPosX"/"sTextPosY" (the bubble in the overlay's 720 x 1280 units, origin
at the centre), "SpecialUI" ("", "TASK", "TASKCOUNT", "PANDASKILL", "WOLFUI", "END"),
"isguideCandyContr" (1: the step waits for the swap of the two cells marked 2; a "PANDASKILL"
step has neither and waits for the tap on the panda) and
"guideCandy" (rows of the visible board, the first row the TOP one; 1 = lit, 2 = guided).

Cells below are given as (row, column) with row 0 at the TOP, as the level generator
(tools/levels/gen_levels.py, TUTORIAL) places the guided pieces. The ctest
tests/hud/tutorial_levels_test.cpp plays every guided step through the real rules.
"""

import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "Data", "guide")

BUBBLE_TOP = (0, 330)  # above the board, over the goal counters (steps that light cells)
BUBBLE_MID = (0, 0)    # over the board (steps that light a HUD element)


def marks(width, height, lit=(), guided=()):
    grid = [[0] * width for _ in range(height)]
    for r, c in lit:
        grid[r][c] = 1
    for r, c in guided:
        grid[r][c] = 2
    return grid


def step(text, pos, button=False, special="", guided=False, grid=None):
    return {
        "BtnText": "Next" if button else "",
        "sText": text,
        "sTextPosX": pos[0],
        "sTextPosY": pos[1],
        "SpecialUI": special,
        "isguideCandyContr": 1 if guided else 0,
        "guideCandy": grid,
    }


def tutorial(steps):
    return {"guideListCount": len(steps),
            "guideList": {"Setp%d" % (i + 1): s for i, s in enumerate(steps)}}


W = H = 7
GUIDES = {
    # Level 1: lift the candy at (4, 4) into the row of two at (3, 2), (3, 3).
    1: tutorial([
        step("Guide_Lv1_1", BUBBLE_TOP, guided=True,
             grid=marks(W, H, lit=[(3, 2), (3, 3)], guided=[(3, 4), (4, 4)])),
        step("Guide_Lv1_2", BUBBLE_MID, button=True, special="TASK"),
        step("Guide_Lv1_3", BUBBLE_MID, button=True, special="TASKCOUNT"),
        step("Guide_Lv1_4", BUBBLE_MID, button=True, special="END"),
    ]),
    # Level 2: lift the candy at (4, 3) into the row at (3, 1), (3, 2), (3, 4): a line of four
    # leaves a striped candy at (3, 3); then swap it with (3, 2) into a line of three.
    2: tutorial([
        step("Guide_Lv2_1", BUBBLE_TOP, guided=True,
             grid=marks(W, H, lit=[(3, 1), (3, 2), (3, 4)], guided=[(3, 3), (4, 3)])),
        step("Guide_Lv2_2", BUBBLE_TOP, guided=True,
             grid=marks(W, H, guided=[(3, 2), (3, 3)])),
        step("Guide_Lv2_3", BUBBLE_MID, button=True, special="END"),
    ]),
}


# ---- levels that bring something new --------------------------------------------------------

# A booster slot opens once its level is passed (InitGame kSlotUnlocks: spoon after 3, shuffle
# after 5, brush after 8, dropper after 11, cream after 14); the next level tells of it. The
# key is the booster number of its text "Guide_Booster_<n>" (1 spoon, 2 dropper, 3 brush,
# 4 shuffle, 5 cream). The pre-level boosters are shown on the level-start panel, not here.
BOOSTER_LEVELS = {4: 1, 6: 4, 9: 3, 12: 2, 15: 5}

# The panda's free swap is taught on level 5, the one level whose panda meter never fills on
# its own: the panda step fills it and waits for the tap on the panda, then the player swaps
# the two marked candies (row 1, no ice) for free; the next swap plays as usual.
PANDA_LEVEL = 5
PANDA_CELLS = [(1, 3), (1, 4)]

# Elements that are special candies or their combinations, not something on a cell.
SPECIALS = {"wrapped", "colour_bomb", "combo"}


def level_doc(level):
    # The file a new player's game reads: lv<N>_1 up to level 100 (the variant the first
    # launch chooses), lv<N> after.
    folder = os.path.join(ROOT, "assets", "Data", "level")
    name = "lv%d_1.txt" % level if level <= 100 else "lv%d.txt" % level
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return json.load(f)


def board_size(level):
    size = level_doc(level)["board"]["visibleSize"]
    return size["width"], size["height"]


def matches(key, keys):
    for k in keys:
        stem = k.rstrip("0123456789") or k
        if key == k or (key.startswith(stem) and key[len(stem):].isdigit()):
            return True
    return False


def element_cells(doc, keys):
    """Cells (row from the top, column) holding one of `keys` in any layer of the level."""
    board = doc["board"]
    w, h = board["visibleSize"]["width"], board["visibleSize"]["height"]
    cells = set()
    # Only pieces and barriers are drawn above the tutorial's mask when their cell is lit.
    for layer in ("obj", "barrier"):
        grid = board.get(layer) or []
        for r, row in enumerate(grid[:h]):
            for c, cell in enumerate(row[:w]):
                if isinstance(cell, str) and matches(cell.split("#")[0], keys):
                    cells.add((r, c))
    return w, h, sorted(cells)


def intro_tutorial(level, element, booster):
    steps = []
    if element is not None and element.name in SPECIALS:
        steps.append(step("Guide_NewSpecial", BUBBLE_MID, button=True))
    elif element is not None:
        doc = level_doc(level)
        w, h, cells = element_cells(doc, element.keys) if element.keys else (0, 0, [])
        if cells:
            steps.append(step("Guide_NewElement", BUBBLE_TOP, button=True,
                              grid=marks(w, h, lit=cells)))
        elif element.keys:
            steps.append(step("Guide_NewObstacle", BUBBLE_MID, button=True))
        else:
            steps.append(step("Guide_NewSpecial", BUBBLE_MID, button=True))
    if booster is not None:
        steps.append(step("Guide_Booster_%d" % booster, BUBBLE_MID, button=True))
    if level == PANDA_LEVEL:
        w, h = board_size(level)
        steps.append(step("Guide_Panda_1", BUBBLE_MID, special="PANDASKILL"))
        steps.append(step("Guide_Panda_2", BUBBLE_TOP, guided=True,
                          grid=marks(w, h, guided=PANDA_CELLS)))
        steps.append(step("Guide_Panda_3", BUBBLE_MID, button=True))
    steps[-1]["SpecialUI"] = "END"
    return tutorial(steps)


def intro_levels():
    sys.path.insert(0, os.path.join(ROOT, "tools", "data"))
    import level_plan as lp  # noqa: E402
    out = {}
    levels = sorted({e.level for e in lp.ELEMENTS if e.level > 2} | set(BOOSTER_LEVELS))
    intro = {e.level: e for e in lp.ELEMENTS}
    for level in levels:
        out[level] = intro_tutorial(level, intro.get(level), BOOSTER_LEVELS.get(level))
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    guides = dict(intro_levels())
    guides.update(GUIDES)
    for name in os.listdir(OUT):
        if name.startswith("lv") and name.endswith(".txt"):
            os.remove(os.path.join(OUT, name))
    for level, doc in sorted(guides.items()):
        path = os.path.join(OUT, "lv%d.txt" % level)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
