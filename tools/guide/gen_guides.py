#!/usr/bin/env python3
"""Writes the tutorial files assets/Data/guide/lv<N>.txt (standard library only).

    python3 tools/guide/gen_guides.py

A tutorial is a list of steps; each step is written with every key the game reads:
"BtnText" (not empty: a Next button), "sText" (language key of the bubble, tools/lang/texts/
tutorial.json), "sTextPosX"/"sTextPosY" (the bubble in the overlay's 720 x 1280 units, origin
at the centre), "SpecialUI" ("", "TASK", "TASKCOUNT", "PANDASKILL", "WOLFUI", "END"),
"isguideCandyContr" (1: the step waits for the swap of the two cells marked 2) and
"guideCandy" (rows of the visible board, the first row the TOP one; 1 = lit, 2 = guided).

Cells below are given as (row, column) with row 0 at the TOP, as the level generator
(tools/levels/gen_levels.py, TUTORIAL) places the guided pieces. The ctest
tests/hud/tutorial_levels_test.cpp plays every guided step through the real rules.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "Data", "guide")

BUBBLE_TOP = (0, 320)  # above the board, over the goal counters (guided steps)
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


def main():
    os.makedirs(OUT, exist_ok=True)
    for level, doc in sorted(GUIDES.items()):
        path = os.path.join(OUT, "lv%d.txt" % level)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
