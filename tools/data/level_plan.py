"""The plan of Fruvelle's 637 levels: the kind, the move limit and the new element of each level.

The plan is the source of the level kinds in "levelSelect" (goal text and map button picture)
until the level files exist, and of the levels that open a hint panel ("GameGuide"). Whoever
writes the level files follows it and then runs tools/data/gen_tables.py, which takes each
level's kind and goal number from its level file (tools/data/level_kinds.py) where one exists.

Kinds (the "type" column of "levelSelect", the suffix of "Level_Type_", MapBtnType entry kind - 1;
"%s" in the goal text is "iNumber", the goal count):
   1 collect     pieces or covers: colours, ice "BK1", machine keys "AF".."FF", fleas, boxes...
   2 biscuit     goal "CO1": break %s cookies
   3 floor       "levelTpye" 4, goal "PDB": cover %s cells with jam
   4 buried      goal "A_1_1": dig out %s ice creams
   5 chocolate   goal "CHO": break %s chocolates (plain and colour-blocked)
   6 (tiger)     not used: such levels can never be won
   7 cake        goal "DG": bring down %s cakes
   8 (wolf)      not used
   9 jelly       goal "GD": clear %s jellies
  10 mixed       goals of several of the kinds above (the text has no number)
"""

import hashlib
import json
import os

LEVEL_COUNT = 637
VARIANT_LEVELS = 100  # levels 1..100 also have an "N_1" row (the variant the game uses)

COLLECT, BISCUIT, FLOOR, BURIED, CHOCOLATE, CAKE, JELLY, MIXED = 1, 2, 3, 4, 5, 7, 9, 10
TIGER, WOLF = 6, 8
KIND_NAMES = {
    COLLECT: "collect",
    BISCUIT: "biscuit",
    FLOOR: "floor",
    BURIED: "buried",
    CHOCOLATE: "chocolate",
    TIGER: "tiger",
    CAKE: "cake",
    WOLF: "wolf",
    JELLY: "jelly",
    MIXED: "mixed",
}

# Levels 417 and 471 always show map kind 1, whatever their rows say; keep the rows in step.
FIXED_KIND = {417: COLLECT, 471: COLLECT}


class Element:
    """A game element and the level that introduces it."""

    def __init__(self, name, level, kind, keys, hint, clips, texts):
        self.name = name  # short id, also the stem of the hint's clips and language keys
        self.level = level  # first level that uses it
        self.kind = kind  # the kind of its introduction level
        self.keys = keys  # table keys the element brings
        self.hint = hint  # True: the introduction level opens the hint panel
        self.clips = clips  # demonstration clips of the hint template
        self.texts = texts  # language keys of the explanations, one per clip


def _element(name, level, kind, keys, hint=True, steps=2):
    stem = "".join(part.capitalize() for part in name.split("_"))
    clips = ["%s_%d" % (name, i) for i in range(1, steps + 1)]
    texts = ["Guide_%s_%d" % (stem, i) for i in range(1, steps + 1)]
    return Element(name, level, kind, keys, hint, clips, texts)


# In order of introduction. Levels 1 and 2 teach with their scripted tutorials
# ("Data/guide/lv1", "lv2"), not with the hint panel.
ELEMENTS = [
    _element("match", 1, COLLECT, ["A", "B", "C", "D"], hint=False),
    _element("striped", 2, COLLECT, ["A", "B", "C", "D"], hint=False),
    _element("wrapped", 3, COLLECT, [], steps=1),
    _element("colour_bomb", 4, COLLECT, ["G"], steps=1),
    _element("ice", 5, COLLECT, ["BK1", "BK2", "BK3"]),
    _element("combo", 7, COLLECT, [], steps=2),
    _element("lock", 9, COLLECT, ["Z"]),
    _element("jelly", 11, JELLY, ["GD"]),
    _element("chocolate", 14, CHOCOLATE, ["CHO"]),
    _element("box", 16, COLLECT, ["X1", "X2"]),
    _element("ice_cream", 18, BURIED, ["A_1_1", "A_1_2", "A_2_1"]),
    _element("jam", 21, FLOOR, ["PDB"]),
    _element("biscuit", 24, BISCUIT, ["CO1", "CO2", "CO3"]),
    _element("cake", 27, CAKE, ["DG", "S"]),
    _element("machine", 31, COLLECT, ["FM", "AF", "BF", "CF", "DF", "EF", "FF"]),
    _element("flea", 35, COLLECT, ["T"]),
    _element("changer", 39, COLLECT, ["A_B", "B_B", "C_B", "D_B", "E_B", "F_B"]),
    _element("door", 43, COLLECT, ["O", "I"]),
    _element("blocker", 47, CHOCOLATE,
             ["CHO_CHENG", "CHO_HONG", "CHO_HUANG", "CHO_LV", "CHO_LAN", "CHO_ZI"]),
    _element("rope", 52, COLLECT, ["SZ1", "SZ2", "SZ3", "SZ4", "SZB"]),
    _element("cannon", 57, COLLECT, ["FSQ"]),
    _element("belt", 62, COLLECT, ["CUR", "CUL", "CDL", "CDR", "LVUD", "LHLR", "LVDU", "LHRL"]),
    _element("wheel", 68, COLLECT, ["QP"]),
    _element("double_flea", 74, COLLECT, ["T2"]),
    _element("jelly_machine", 80, JELLY, ["GD2", "GDFSQ"]),
    _element("chain", 87, COLLECT, ["bgs1", "bgdj1", "bgdj2", "bgdj3", "topQ", "topZ"]),
    _element("magic_cannon", 95, COLLECT, ["JNFSQ1", "JNFSQ2", "JNFSQ3"]),
    _element("pipe", 103, COLLECT, ["JU", "JD", "JL", "JR"]),
]

INTRO = {e.level: e for e in ELEMENTS}

# Relative weight of each kind once it has been introduced.
KIND_WEIGHT = {COLLECT: 28, BISCUIT: 12, FLOOR: 10, BURIED: 10, CHOCOLATE: 10, CAKE: 8,
               JELLY: 14, MIXED: 8}
KIND_INTRO = {MIXED: 30}
for _e in ELEMENTS:
    KIND_INTRO.setdefault(_e.kind, _e.level)

# Move limits: a base per kind, a small per-level variation, more on introduction levels.
MOVES_BASE = {COLLECT: 22, BISCUIT: 24, FLOOR: 27, BURIED: 25, CHOCOLATE: 24, CAKE: 28,
              JELLY: 26, MIXED: 26}
MOVES_EARLY = {1: 12, 2: 15, 3: 18, 4: 20}

# Goal counts ("iNumber"): (first, growth per 100 levels, largest).
COUNT_RULE = {COLLECT: (15, 6, 60), BISCUIT: (10, 6, 45), BURIED: (2, 1, 8),
              CHOCOLATE: (10, 6, 45), CAKE: (2, 1, 6), JELLY: (12, 7, 50), MIXED: (20, 6, 60)}
FLOOR_CELLS = [42, 48, 49, 54, 56, 63, 64, 70, 72, 81]  # visible cells of typical boards
COUNT_EARLY = {1: 10, 2: 15, 3: 20, 4: 20}


def _hash(level, salt):
    digest = hashlib.sha256(("%s:%d" % (salt, level)).encode("ascii")).hexdigest()
    return int(digest[:12], 16)


def _pick_kind(level, previous):
    if level in FIXED_KIND:
        return FIXED_KIND[level]
    if level in INTRO:
        return INTRO[level].kind
    kinds = [k for k in sorted(KIND_WEIGHT) if KIND_INTRO.get(k, 10**9) <= level]
    # Never three levels of one kind in a row (collect levels excepted: they vary by goal).
    if len(previous) >= 2 and previous[-1] == previous[-2] and previous[-1] != COLLECT:
        kinds = [k for k in kinds if k != previous[-1]]
    total = sum(KIND_WEIGHT[k] for k in kinds)
    r = _hash(level, "kind") % total
    for k in kinds:
        r -= KIND_WEIGHT[k]
        if r < 0:
            return k
    return kinds[-1]


def _moves(level, kind):
    if level in MOVES_EARLY:
        return MOVES_EARLY[level]
    moves = MOVES_BASE[kind] + (_hash(level, "moves") % 8) - 3
    if level in INTRO:
        moves += 3
    if level < 20:
        moves -= 2
    return max(15, min(40, moves))


def _count(level, kind):
    if level in COUNT_EARLY:
        return COUNT_EARLY[level]
    if kind == FLOOR:
        return FLOOR_CELLS[_hash(level, "count") % len(FLOOR_CELLS)]
    first, growth, largest = COUNT_RULE[kind]
    spread = max(1, first // 4)
    n = first + growth * level // 100 + _hash(level, "count") % (spread + 1)
    return min(largest, n)


def _feature(level, kind):
    """The element a level leans on: its new element, else one already known of its kind."""
    if level in INTRO:
        return INTRO[level].name
    known = [e for e in ELEMENTS if e.level < level and e.kind == kind and e.keys]
    if not known:
        return KIND_NAMES[kind]
    return known[_hash(level, "feature") % len(known)].name


# Measured tuning (tools/levels/tune.py writes it from fruvelle-playtest runs; see
# tools/levels/README.md): per level the move limit the files get ("moves") and, for levels the
# greedy player could not win on their first design, spawn colours taken away ("colours"); for
# levels too easy even for the random player, a larger goal count ("count") than the plan's.
TUNING_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_tuning.json")


def tuning():
    if not os.path.exists(TUNING_FILE):
        return {"moves": {}, "colours": {}, "count": {}}
    with open(TUNING_FILE, encoding="utf-8") as f:
        t = json.load(f)
    return {key: {int(k): int(v) for k, v in t.get(key, {}).items()}
            for key in ("moves", "colours", "count")}


def build():
    """The plan: a list of dicts for levels 1..LEVEL_COUNT (index 0 is level 1). "moves" is the
    tuned move limit, "designMoves" the one the board was designed for."""
    tuned = tuning()
    plan = []
    previous = []
    for level in range(1, LEVEL_COUNT + 1):
        kind = _pick_kind(level, previous)
        previous.append(kind)
        intro = INTRO.get(level)
        plan.append({
            "level": level,
            "kind": kind,
            "moves": tuned["moves"].get(level, _moves(level, kind)),
            "designMoves": _moves(level, kind),
            "fewerColours": tuned["colours"].get(level, 0),
            "count": tuned["count"].get(level, _count(level, kind)),
            "feature": _feature(level, kind),
            "intro": intro.name if intro else "",
            "hint": bool(intro and intro.hint),
        })
    return plan


def hint_levels():
    """The introduction elements that open the hint panel, in level order."""
    return [e for e in ELEMENTS if e.hint]
