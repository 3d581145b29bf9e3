"""The "levelSelect" kind and goal number of a level, read from its level file.

A level file is "Data/level/lv<N>" or "Data/level/lv<N>_1" (assets/Data/level/lv<N>.txt or
.json). Its kind follows from "Objective": "levelTpye" 4 is a floor level (kind 3), 2 a tiger (6)
and 3 a wolf level (8); otherwise the goal keys decide. The goal number is the sum of the goal
counts (for floor levels the "PDB" count, or the number of visible cells when none is given).
"""

import json
import os

import level_plan as lp


def level_file(level_dir, level, variant):
    stem = "lv%d%s" % (level, "_1" if variant else "")
    for ext in (".txt", ".json"):
        path = os.path.join(level_dir, stem + ext)
        if os.path.exists(path):
            return path
    return None


def read_level(path):
    with open(path, "rb") as f:
        return json.loads(f.read().decode("utf-8-sig"))


def goal_family(key, tables):
    """Kind of a single goal key; tables maps a table name to {row key: {column: value}}."""
    if key in ("GD", "GD2"):
        return lp.JELLY
    if key == "CHO" or key.startswith("CHO_"):
        return lp.CHOCOLATE
    if key == "DG":
        return lp.CAKE
    if key == "PDB":
        return lp.FLOOR
    if key in tables.get("GameObj", {}):
        return lp.COLLECT
    barrier = tables.get("GameBarrier", {})
    if key in barrier:
        return lp.BISCUIT if barrier[key].get("gather") == "Y" else lp.COLLECT
    if key in tables.get("Ice", {}):
        return lp.BURIED
    return lp.COLLECT


def _goals(objective):
    goals = []
    for element in objective.get("target", []) or []:
        if isinstance(element, dict):
            for key, count in element.items():
                goals.append((str(key), int(count)))
    return goals


def _visible_cells(doc, tables):
    board = doc.get("board", {})
    size = board.get("visibleSize", {})
    width, height = int(size.get("width", 0)), int(size.get("height", 0))
    sub_table = tables.get("GameSub", {})
    cells = 0
    for row in (board.get("sub") or [])[:height]:
        for cell in row[:width]:
            kind = str(cell).split("#")[0]
            if sub_table.get(kind, {}).get("isnull") != "Y":
                cells += 1
    return cells


def kind_of(doc, tables):
    """(kind, number) of a parsed level file."""
    objective = doc.get("Objective", {})
    level_type = int(objective.get("levelTpye", 1))
    goals = _goals(objective)
    total = sum(c for _, c in goals)
    if level_type == 4:
        pdb = sum(c for k, c in goals if k == "PDB")
        return lp.FLOOR, pdb if pdb > 0 else _visible_cells(doc, tables)
    if level_type == 2:
        return lp.TIGER, total
    if level_type == 3:
        return lp.WOLF, 0
    families = {goal_family(k, tables) for k, _ in goals}
    if len(families) == 1:
        return families.pop(), total
    if not families:
        return lp.COLLECT, 0
    return lp.MIXED, total
