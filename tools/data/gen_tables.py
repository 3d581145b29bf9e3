#!/usr/bin/env python3
"""Writes Fruvelle's design tables: assets/Data/<table>.txt (all but "Language") and Data/Config.

Usage: python3 tools/data/gen_tables.py [--out DIR] [--sounds FILE] [--plan FILE]

Every table is written in the game's table format: line 0 a note, line 1 the header, one row a
line, every header and row ending with a comma, "|" inside lists, LF line ends and no line feed
after the last row. The output is committed; run this script again after changing the data here
and commit both. tools/data/check_tables.py checks the result.
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import level_kinds  # noqa: E402
import level_plan  # noqa: E402

Y, N = "Y", "N"


class Table:
    def __init__(self, name, note, key_label, columns):
        self.name = name
        self.note = note
        self.key_label = key_label
        self.columns = list(columns)
        self.rows = []

    def add(self, key, *values, **named):
        if named:
            values = [named[c] for c in self.columns]
        if len(values) != len(self.columns):
            raise ValueError("%s row %s: %d values for %d columns"
                             % (self.name, key, len(values), len(self.columns)))
        self.rows.append([str(key)] + [str(v) for v in values])

    def text(self):
        for cells in [self.columns] + self.rows:
            for c in cells:
                if "," in c or "\n" in c or "\r" in c:
                    raise ValueError("%s: bad cell %r" % (self.name, c))
        lines = [self.note.replace(",", ";"), ",".join([self.key_label] + self.columns) + ","]
        lines += [",".join(r) + "," for r in self.rows]
        return "\n".join(lines)  # no line feed after the last row


TABLES = []


def table(name, note, key_label, columns):
    t = Table(name, note, key_label, columns)
    TABLES.append(t)
    return t


# ---------------------------------------------------------------------------------------------
# Pieces ("GameObj")

OBJ_COLUMNS = ["type", "specialtype", "shape", "bshadow", "sound", "nextlevel", "effectsub",
               "remove", "move", "iscanmovedown", "effectround", "removebyeffect",
               "removebyskill", "hintRemove", "special", "shuffle"]
FLAG_COLUMNS = ["effectsub", "remove", "move", "iscanmovedown", "effectround", "removebyeffect",
                "removebyskill", "hintRemove", "shuffle"]

# Flag sets, in the order of FLAG_COLUMNS.
PLAIN = "YYYYYNYNY"      # matches, swaps, falls, hits around it, taken by blasts, reshuffled
BOMB = "YYYYYNYNN"       # "G": like a candy, but the reshuffle leaves it (it is a special)
BLOCK = "YNNNNYYYN"      # jelly, chocolate: stays put, broken by a neighbour hit or a blast
DEVICE = "NNNNNYYYN"     # machines, cannons, wheel: stay forever, take hits by neighbours/blasts
SOURCE = "NNNNNNYYN"     # jelly machine: only a blast breaks it
CAKE = "NNYYNNNNN"       # cake: falls and can be swapped; only its exit removes it
CHAIN = "NNNNNNNNN"      # chain links: only the chain check removes them
NOTHING = "NNNNNNNNN"    # goal icons and the eraser: never on the board


def obj_row(t, key, typ, flags, specialtype="", shape=1, sound="", nextlevel="", special=""):
    f = dict(zip(FLAG_COLUMNS, flags))
    t.add(key, typ, specialtype, shape, N, sound, nextlevel, f["effectsub"], f["remove"],
          f["move"], f["iscanmovedown"], f["effectround"], f["removebyeffect"],
          f["removebyskill"], f["hintRemove"], special, f["shuffle"])


COLOURS = ["A", "B", "C", "D", "E", "F"]
# Chocolate blockers: a removed candy of colour c breaks the blocker of type 13 + (c mod 6).
# A red heart, B yellow star, C green square, D blue drop, E purple gem, F orange-pink sweet.
BLOCKERS = [("CHO_CHENG", 13), ("CHO_HONG", 14), ("CHO_HUANG", 15), ("CHO_LV", 16),
            ("CHO_LAN", 17), ("CHO_ZI", 18)]
CHAIN_LINKS = ["bgs%d" % i for i in range(1, 11)]


def gen_game_obj():
    t = table("GameObj",
              "Pieces. type = kind number and CandySprite number (1-6 colours; 7 cake; 8 colour"
              " bomb; 12 chocolate; 13-18 colour blockers; 23-28 machine goal icons; 35 jelly"
              " machine; 41 candy machine; 43 colour cannon; 44/53 jelly; 46 colour wheel; 47-52"
              " colour-changing; 55-57 special cannons; 58-67 chain links; 0 editor eraser)",
              "key", OBJ_COLUMNS)
    for i, c in enumerate(COLOURS):
        obj_row(t, c, i + 1, PLAIN)
    for i, c in enumerate(COLOURS):
        obj_row(t, c + "_B", 47 + i, PLAIN, specialtype="300")
    obj_row(t, "G", 8, BOMB)
    obj_row(t, "DG", 7, CAKE, sound="cake_1")
    obj_row(t, "CHO", 12, BLOCK, sound="chocolate_break")
    for key, typ in BLOCKERS:
        obj_row(t, key, typ, BLOCK, sound="chocolate_break")
    obj_row(t, "GD", 44, BLOCK, specialtype="203", sound="jelly_break")
    obj_row(t, "GD2", 53, BLOCK, specialtype="203", sound="jelly_break", nextlevel="GD")
    obj_row(t, "GDFSQ", 35, SOURCE, specialtype="204", sound="jelly_break")
    obj_row(t, "FM", 41, DEVICE, specialtype="200", shape=4)
    for i, c in enumerate(COLOURS):
        obj_row(t, c + "F", 23 + i, NOTHING)
    obj_row(t, "FSQ", 43, DEVICE, specialtype="202")
    for i in range(3):
        obj_row(t, "JNFSQ%d" % (i + 1), 55 + i, DEVICE, specialtype="208")
    obj_row(t, "QP", 46, DEVICE, specialtype="205", shape=4)
    for i, key in enumerate(CHAIN_LINKS):
        obj_row(t, key, 58 + i, CHAIN, sound="chain_break")
    obj_row(t, "OBJ_DELECT", 0, NOTHING)
    return t


# ---------------------------------------------------------------------------------------------
# Tops ("GameTop"), barriers ("GameBarrier"), buried pieces ("Ice"), cells, belts, specials

TOP_COLUMNS = ["type", "iseffect", "isground", "sound", "shuffle", "downmove", "downremove"]


def gen_game_top():
    t = table("GameTop",
              "Tops. type = TopSprite number: 1-8 Z O I S T T2 X1 X2; 9-28 rope walls (base 8/12/"
              "16/20/24 + side up/down/left/right); 29-31 bgdj1-3; 32-34 markers (never drawn)."
              " Row order is the editor palette order.",
              "key", TOP_COLUMNS)
    # key, type, iseffect, isground, sound, shuffle, downmove, downremove
    t.add("Z", 1, Y, N, "lock_open", Y, N, N)
    t.add("O", 2, N, N, "", N, Y, Y)
    t.add("I", 3, N, N, "", N, Y, Y)
    t.add("S", 4, N, N, "", N, Y, Y)
    t.add("T", 5, Y, Y, "", Y, N, Y)
    t.add("T2", 6, Y, Y, "", Y, N, Y)
    t.add("X1", 7, Y, Y, "", Y, N, N)
    t.add("X2", 8, Y, Y, "", Y, N, N)
    for key, base in [("SZ1", 8), ("SZ2", 12), ("SZ3", 16), ("SZ4", 20), ("SZB", 24)]:
        t.add(key, base + 1, N, N, "", N, Y, Y)
    for i in range(1, 4):
        t.add("bgdj%d" % i, 28 + i, Y, Y, "chain_break", Y, N, N)
    t.add("topQ", 32, N, N, "", Y, N, Y)
    t.add("topZ", 33, N, N, "", Y, N, Y)
    t.add("topQC", 34, N, N, "", N, Y, Y)
    return t


def gen_game_barrier():
    t = table("GameBarrier",
              "Floor layers under the pieces. type = BarrierSprite number (1-3 ice: ice particle;"
              " 4 jam floor tile; 5-7 biscuit: cookie particle; 0 editor eraser). A hit credits the"
              " current key and steps down to nextlevel.",
              "key", ["type", "iseffect", "sound", "nextlevel", "gather"])
    t.add("BK1", 1, Y, "ice_break", "", N)
    t.add("BK2", 2, Y, "ice_break", "BK1", N)
    t.add("BK3", 3, Y, "ice_break", "BK2", N)
    t.add("PDB", 4, N, "", "", N)
    t.add("CO1", 5, Y, "biscuit_break", "", Y)
    t.add("CO2", 6, Y, "biscuit_break", "CO1", Y)
    t.add("CO3", 7, Y, "biscuit_break", "CO2", Y)
    t.add("BARRIER_DELECT", 0, N, "", "", N)
    return t


# Buried pieces: key, resType (IceSprite number), cells, direction (1 tall, 2 wide).
ICE_PIECES = [
    ("A_1_1", 1, 2, 1), ("A_1_2", 2, 2, 2), ("A_2_1", 3, 4, 1), ("A_3_1", 4, 6, 1),
    ("A_3_2", 5, 6, 2), ("A_4_1", 6, 8, 1), ("A_4_2", 7, 8, 2), ("A_5_1", 8, 12, 1),
    ("A_5_2", 9, 12, 2),
]


def gen_ice():
    t = table("Ice",
              "Buried pieces under the ice. resType = IceSprite number (0: the empty marker X;"
              " also the editor eraser); shape = cells (2 4 6 8 12); direction 1 tall; 2 wide."
              " Block sizes 2x1 1x2 2x2 3x2 2x3 4x2 2x4 4x3 3x4 (rows x columns).",
              "key", ["resType", "shape", "direction"])
    t.add("X", 0, 1, 0)
    for key, res, shape, direction in ICE_PIECES:
        t.add(key, res, shape, direction)
    return t


def gen_game_sub():
    t = table("GameSub",
              "Cell kinds in editor order. X plain; W hole that pieces fall through; E hole that"
              " stops falls; N solid cell that holds its piece and stops falls; K plain cell that"
              " starts empty.",
              "key", ["isnull", "ismovedown"])
    t.add("X", N, Y)
    t.add("W", Y, Y)
    t.add("E", Y, N)
    t.add("N", N, N)
    t.add("K", N, Y)
    return t


TRANSFERS = [
    ("JU", "1"), ("JD", "1"), ("JL", "1"), ("JR", "1"),
    ("CUR", "2"), ("CUL", "2"), ("CDL", "2"), ("CDR", "2"),
    ("CUR2", "2"), ("CUL2", "2"), ("CDL2", "2"), ("CDR2", "2"),
    ("LVUD", "2"), ("LHLR", "2"), ("LVDU", "2"), ("LHRL", "2"),
]


def gen_game_transfer():
    t = table("GameTransfer",
              "Pipes (function 1) and belts (function 2). type = TransferSprite number of the"
              " editor palette (17 = eraser entry). resType 0 would hide the object.",
              "key", ["function", "resType", "type"])
    for i, (key, function) in enumerate(TRANSFERS):
        t.add(key, function, "1", i + 1)
    t.add("TRANSFER_DELECT", "0", "0", len(TRANSFERS) + 1)
    return t


def gen_skill():
    t = table("skill",
              "Editor palette of start specials: <colour>_<id>; id 1 row; 2 column; 3 L; 4 T;"
              " 7 colour bomb. SkillType 0 = eraser.",
              "key", ["SkillType", "CandyType"])
    for special in (1, 2, 3, 4):
        for i, c in enumerate(COLOURS):
            t.add("%s_%d" % (c, special), special, i + 1)
    for i, c in enumerate(COLOURS):
        t.add("%s_7" % c, 7, i + 1)
    t.add("SKILL_DELECT", 0, 1)
    return t


# ---------------------------------------------------------------------------------------------
# Sounds

FALLBACK_SOUNDS = [
    "button", "candy_fall4", "switch_sound_2", "cake_1", "combo_sound1", "good", "great",
    "perfect", "wonderful", "striped_created", "candy_compose_c", "wcc", "candy_count",
    "striped_cross_1", "wrapped_explosion", "line_blast", "skill_x", "skill_c_match",
    "skill_c_big", "candy_shuffling", "candy_shuffle", "fly_in", "ui_box2",
    "flea_jump_to_remove", "flea_jump_to_candy", "flea_jump_to_break", "obstacle_woodbox",
    "item_wobble_jelly", "circle_candy_grow", "circle_candy_wheel", "Candy_launcher_1",
    "Candy_launcher_2", "ui_star", "item_use", "item_spoon", "item_knife", "item_straw",
    "item_spray", "ui_add_5moves", "ui_add_shill", "ui_add_shill_c", "ui_infoboard_in",
    "ui_infoboard_out", "cheer", "ui_win", "ui_winStar_1", "ui_winStar_2", "ui_winStar_3",
    "ui_lose", "ui_level_unlock", "button_menu_show", "reward", "ui_shop_buy",
    "ui_reward_7days", "wheel_rot_start", "wheel_rot_end", "lock_open", "chain_break",
    "chocolate_break", "biscuit_break", "ice_break", "jelly_break",
]


def read_sounds(path):
    if path and os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            names = [line.strip() for line in f]
        return [n for n in names if n and not n.startswith("#")]
    return list(FALLBACK_SOUNDS)


def gen_audio(sounds):
    t = table("Audio", "Sound keys. name = clip name under Audio/ (the key itself).",
              "key", ["name"])
    seen = set()
    for key in sounds:
        if key not in seen:
            seen.add(key)
            t.add(key, key)
    return t


# ---------------------------------------------------------------------------------------------
# Levels and map

def as_rows(name):
    """{key: {column: value}} of a table built so far."""
    for t in TABLES:
        if t.name == name:
            return {r[0]: dict(zip(t.columns, r[1:])) for r in t.rows}
    return {}


def gen_level_select(plan, level_dir):
    """Kind and goal number per level: from the level file where one exists, else the plan."""
    t = table("levelSelect",
              "Level kind (type: goal text Level_Type_<type> and map button picture) and the goal"
              " count that replaces its %s. Kinds: 1 collect; 2 biscuits; 3 floor cells; 4 ice"
              " creams; 5 chocolate; 7 cakes; 9 jelly; 10 mixed goals. N_1 rows are the variants"
              " the game uses for levels 1-100. Made by tools/data/gen_tables.py from the level"
              " files (or level_plan.py where a level has no file yet).",
              "level", ["type", "iNumber"])
    tables = {n: as_rows(n) for n in ("GameObj", "GameBarrier", "Ice", "GameSub")}
    from_files = 0

    def row(level, variant):
        nonlocal from_files
        path = level_kinds.level_file(level_dir, level, variant) if level_dir else None
        if path is None and variant is False and level <= level_plan.VARIANT_LEVELS:
            path = level_kinds.level_file(level_dir, level, True) if level_dir else None
        if path is not None:
            from_files += 1
            return level_kinds.kind_of(level_kinds.read_level(path), tables)
        p = plan[level - 1]
        return p["kind"], p["count"]

    for p in plan:
        t.add(p["level"], *row(p["level"], False))
    for p in plan[:level_plan.VARIANT_LEVELS]:
        t.add("%d_1" % p["level"], *row(p["level"], True))
    return from_files


def gen_game_guide():
    t = table("GameGuide",
              "Levels that open the hint panel after the start banner. Number = demonstration"
              " template (N_POS3s entry); Animation = its clips; Explain = language keys; ATime ="
              " seconds per clip.",
              "level", ["Number", "Animation", "Explain", "ATime"])
    for number, e in enumerate(level_plan.hint_levels()):
        times = "|".join(["4"] * len(e.clips)) if len(e.clips) > 1 else "4"
        t.add(e.level, number, "|".join(e.clips), "|".join(e.texts), times)
    return t


PAGE_W, PAGE_H, PAGES, SLOTS = 720, 1280, 4, 13
# The lowest a button's centre sits above the bottom of the first page: half a 108-pixel button
# and a small margin.
FIRST_SLOT_U = 57


def map_path_x(u):
    """x of the map path at height u (0 at the bottom of page 1, 4 x 1280 at the top of page 4).

    Made of whole waves over the four pages, so the top of page 4 meets the bottom of page 1
    again (the layout repeats every four pages)."""
    w = u / (PAGES * PAGE_H)
    return (360 + 205 * math.sin(2 * math.pi * 6 * w)
            + 45 * math.sin(2 * math.pi * 5 * w + 1.0)
            + 18 * math.sin(2 * math.pi * 11 * w + 0.4))


def map_positions():
    """52 button positions: 13 per page, evenly spaced along the winding path of each page."""
    positions = []
    for page in range(PAGES):
        steps = 2000
        us = [page * PAGE_H + PAGE_H * i / steps for i in range(steps + 1)]
        pts = [(map_path_x(u), u) for u in us]
        lengths = [0.0]
        for a, b in zip(pts, pts[1:]):
            lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
        total = lengths[-1]
        j = 0
        for s in range(SLOTS):
            target = total * (s + 0.5) / SLOTS
            while lengths[j + 1] < target:
                j += 1
            f = (target - lengths[j]) / (lengths[j + 1] - lengths[j])
            x = pts[j][0] + f * (pts[j + 1][0] - pts[j][0])
            u = pts[j][1] + f * (pts[j + 1][1] - pts[j][1]) - page * PAGE_H
            if page == 0 and s == 0 and u < FIRST_SLOT_U:
                # Level 1 is the first button a new player sees, with the map scrolled to its
                # lowest: it sits high enough on the path to show whole.
                u = FIRST_SLOT_U
                x = map_path_x(u)
            positions.append((int(round(x)), int(round(PAGE_H - u))))
    return positions


def gen_map_btn_conf():
    t = table("MapBtnConf",
              "Level button slots on the four map pictures (slots 1-13 on map1; 14-26 map2; 27-39"
              " map3; 40-52 map4): pixel x and y from the top-left of the 720x1280 picture. One"
              " winding path; slot 52 leads on to slot 1. Made by tools/data/gen_tables.py.",
              "slot", ["x", "y"])
    for i, (x, y) in enumerate(map_positions()):
        t.add(i + 1, x, y)
    return t


# Scripted refill queues of levels 1 and 2, written as the rows of an extra board above the top
# row (first string = the first keys to enter, one letter per board column, 7-column boards).
# Column k's queue is the k-th letter of each row, in order.
LEVEL1_ROWS = ["ABCCCDA",   # columns 3-5 get C: the free second match after the guided move
               "CDABABC", "BADCDAB", "DCBABCD", "ABCDCBA", "CDABADC", "BADCDAB", "DCBABCD"]
LEVEL2_ROWS = ["DABDACB", "ACDBCAD", "CBACBDA", "BDCADBC", "DABDACB", "ACDBCAD", "CBACBDA",
               "BDCADBC"]


def queues(rows):
    return ["|".join(r[c] for r in rows) for c in range(len(rows[0]))]


def gen_refill_queues():
    t = table("Level1",
              "Not read by the game (the refill queues of level 1 are Level1_1).", "key", ["col"])
    t = table("Level1_1",
              "Level 1 refills (7x7 board; spawn A-D). Row k = the next keys entering board column"
              " k-1. The guided first move is a row of three in columns 3-5; the three new pieces"
              " are all C and land in the top row as a free second match (keep the top row of"
              " columns 2 and 6 free of C). Then each column goes on line-free: the queues read as"
              " an extra board above the top row with no line of three; after 8 keys refills are"
              " random.",
              "column", ["col"])
    for i, q in enumerate(queues(LEVEL1_ROWS)):
        t.add(i + 1, q)
    table("Level2", "Not read by the game (the refill queues of level 2 are Level2_1).",
          "key", ["col"])
    t = table("Level2_1",
              "Level 2 refills (7x7 board; spawn A-D). Row k = the next keys entering board column"
              " k-1. The guided line of four makes a striped candy; the new pieces read as a"
              " line-free extra board above the top row so nothing clears by chance before the"
              " player fires the striped candy; after 8 keys refills are random.",
              "column", ["col"])
    for i, q in enumerate(queues(LEVEL2_ROWS)):
        t.add(i + 1, q)


# ---------------------------------------------------------------------------------------------
# Shop

# Gold packs: BuyGold row, gold ("remark": picks the tile texts), product id, price, hours of
# unlimited lives, sale badge, icon.
GOLD_PACKS = [
    ("1", 100, "Fruvelle_099_01", "0.99", 0, 0, 0),
    ("2", 330, "Fruvelle_199_01", "1.99", 0, 0, 1),
    ("3", 660, "Fruvelle_499_01", "4.99", 0.5, 0, 2),
    ("4", 1320, "Fruvelle_999_01", "9.99", 1, 1, 3),
    ("5", 4400, "Fruvelle_1999_01", "19.99", 2, 0, 4),
    ("6", 8800, "Fruvelle_4999_01", "49.99", 5, 0, 5),
    ("16", 100, "Fruvelle_099_01", "0.99", 0, 0, 0),
]


def lives_cell(hours):
    """"unlimitedlives" of a product: minus the hours of unlimited lives."""
    if hours == 0:
        return "0"
    return "-%g" % hours


def gen_buy_gold():
    t = table("BuyGold",
              "Gold-pack tiles of the gold shop (the Google Play build shows rows 16; 2; 3; 4; 5;"
              " 6). remark = the pack's gold (picks the tile texts); PayKey = PayGold product;"
              " tip 1 = sale badge; iconType = liCon index; unlimitedlives = minutes of unlimited"
              " lives the pack brings (not read: the grant is PayGold's).",
              "row", ["remark", "remarkcn", "iconType", "PayKey", "tip", "EnglishiMoney", "iNum",
                      "unlimitedlives"])
    for row, gold, pid, price, hours, tip, icon in GOLD_PACKS:
        t.add(row, gold, gold, icon, pid, tip, "$" + price, gold, -int(hours * 60))


PAY_COLUMNS = ["money", "Gold", "GooglePay", "isActivity", "spoon", "dropper", "brush", "cream",
               "xipai", "unlimitedlives"]

# China products: id, price in yuan (LB1-LB3: gold price), pid, gold, gems, one-life packs,
# five-life packs, play1-3, spoon, dropper, brush, cream, shuffle, unlimited lives (hours),
# description.
CHINA_PRODUCTS = [
    ("Fruvelle_1", 6, "fruvelle_cn_gems_6", 60, 6000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     "6000 gems"),
    ("Fruvelle_2", 12, "fruvelle_cn_gems_12", 130, 13000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     "13000 gems"),
    ("Fruvelle_3", 30, "fruvelle_cn_gems_30", 330, 34000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     "34000 gems"),
    ("Fruvelle_4", 68, "fruvelle_cn_gems_68", 780, 80000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     "80000 gems"),
    ("Fruvelle_5", 128, "fruvelle_cn_gems_128", 1500, 156000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     "156000 gems"),
    ("Fruvelle_6", 328, "fruvelle_cn_gems_328", 4000, 408000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     "408000 gems"),
    ("Fruvelle_BUYLB1", 6, "fruvelle_cn_sale_1", 300, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0,
     "starter sale"),
    ("Fruvelle_BUYLB3", 12, "fruvelle_cn_sale_3", 600, 0, 0, 1, 1, 1, 0, 2, 1, 1, 0, 1, 0,
     "booster sale"),
    ("Fruvelle_BUYLB4", 18, "fruvelle_cn_sale_4", 900, 0, 2, 1, 1, 1, 1, 2, 2, 1, 1, 1, 0,
     "big booster sale"),
    ("Fruvelle_BUYLB6", 30, "fruvelle_cn_sale_6", 1500, 20000, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
     "super sale"),
    ("Fruvelle_BUYLB7", 6, "fruvelle_cn_sale_7", 200, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
     "lives sale"),
    ("Fruvelle_BUYLB8", 1, "fruvelle_cn_sale_8", 100, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0,
     "one-yuan gift"),
    ("Fruvelle_BUYLB9", 24, "fruvelle_cn_sale_9", 1200, 10000, 0, 1, 1, 1, 1, 3, 2, 2, 2, 2, 1,
     "24-hour gift"),
    ("Fruvelle_BUYLB10", 30, "fruvelle_cn_vip", 0, 66000, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0,
     "VIP month"),
    ("Fruvelle_LB1", 300, "fruvelle_cn_gift_1", 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0,
     "gift pack 1 (gold)"),
    ("Fruvelle_LB2", 800, "fruvelle_cn_gift_2", 0, 0, 2, 0, 1, 1, 1, 2, 1, 1, 0, 1, 0,
     "gift pack 2 (gold)"),
    ("Fruvelle_LB3", 1500, "fruvelle_cn_gift_3", 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 1, 2, 1,
     "gift pack 3 (gold)"),
]


def gen_pay_gold():
    t = table("PayGold",
              "Products and what they grant. money = price; Gold = gold; GooglePay = store SKU;"
              " isActivity = timed event (0 none); booster columns; unlimitedlives: >0 lives; <0"
              " hours of unlimited lives. China product ids are listed too (their price is read"
              " here; the grant comes from PayGoldChina).",
              "product", PAY_COLUMNS)

    def add(pid, money, gold, sku=None, act=0, spoon=0, dropper=0, brush=0, cream=0, xipai=0,
            lives="0"):
        t.add(pid, money, gold, sku or pid, act, spoon, dropper, brush, cream, xipai, lives)

    seen = set()
    for _, gold, pid, price, hours, _, _ in GOLD_PACKS:
        if pid not in seen:
            seen.add(pid)
            add(pid, price, gold, lives=lives_cell(hours))
    add("Fruvelle_9999_01", "99.99", 18000, lives="-10")
    add("Fruvelle_499_022", "4.99", 300)  # plus 2 brushes, 2 droppers, 2 creams by the grant
    add("FruvelleGoogle_Adsfree", "2.99", 0)
    add("FruvelleGoogle_SugarGift", "1.99", 200, sku="sugargift", spoon=1, xipai=1, lives="-1")
    add("FruvelleGoogle_BravoGift", "4.99", 600, sku="bravogift", spoon=2, dropper=1, brush=1,
        xipai=2, lives="-2")
    add("FruvelleGoogle_FamilyGift", "9.99", 1500, sku="familygift", spoon=3, dropper=2,
        brush=2, cream=2, xipai=3, lives="-4")
    add("FruvelleGoogleHour", "0.99", 0, lives="-1")
    add("FruvelleGoogleLB1", "4.99", 300, act=1, spoon=2, dropper=2, brush=2, cream=2, xipai=2,
        lives="-2")
    add("FruvelleGoogleLB2", "2.99", 0, act=2, spoon=2, brush=1, xipai=2)
    for i, price in enumerate(["20.00", "16.00", "14.00", "10.00", "8.00", "5.00"]):
        add("FruvelleGoogleCoinsDay%02d" % i, price, 3000)
    add("VIP", "6.99", 0)
    add("Over", "0", 0)
    for p in CHINA_PRODUCTS:
        pid, money = p[0], p[1]
        add(pid, 0 if pid.startswith("Fruvelle_LB") else money, 0)


def gen_pay_gold_china():
    t = table("PayGoldChina",
              "China products: pid = payment id matched against the success message; money ="
              " price in yuan (LB1-LB3: the gold price); cngb gems; xiaotili/datili life packs;"
              " play1-3 pre-level boosters.",
              "product", ["pid", "Gold", "money", "desc", "cngb", "xiaotili", "datili", "play1",
                          "play2", "play3", "spoon", "dropper", "brush", "cream", "xipai",
                          "unlimitedlives"])
    for (pid, money, cpid, gold, cngb, x1, x5, p1, p2, p3, spoon, dropper, brush, cream, xipai,
         hours, desc) in CHINA_PRODUCTS:
        t.add(pid, cpid, gold, money, desc, cngb, x1, x5, p1, p2, p3, spoon, dropper, brush,
              cream, xipai, lives_cell(hours))


# Booster offers of the day: id, reward item id, count, price, discounted price.
DAILY_OFFERS = [
    (1, 1, 3, 190, 129), (2, 2, 3, 150, 99), (3, 3, 3, 230, 159), (4, 4, 3, 190, 129),
    (5, 5, 3, 260, 179), (6, 9, 3, 120, 79), (7, 10, 3, 150, 99), (8, 11, 3, 180, 119),
]


def gen_buy_daoju():
    t = table("BuyDaoJuGoogle",
              "Booster offers of the gold shop; six drawn each day. btype 1 = gold; iconid ="
              " reward item; gold = discounted price of the day's first offer; bname/intro ="
              " language keys.",
              "offer", ["btype", "iCount", "iconid", "price", "gold", "bname", "intro"])
    for oid, item, count, price, disc in DAILY_OFFERS:
        t.add(oid, "1", count, item, price, disc, "BeibaiName%d" % item,
              "BeibaiRemark%d" % item)
    t = table("BuyDaojuChina",
              "China booster tiles 1-9. btype 0 = gems; other = gold; price1 = former gold price"
              " (0 = none); bname/intro = language keys.",
              "tile", ["btype", "iCount", "iconid", "price", "price1", "bname", "intro"])
    china = [
        (1, "1", 3, 1, 150, 190), (2, "1", 3, 2, 120, 150), (3, "1", 3, 3, 180, 230),
        (4, "1", 3, 4, 150, 190), (5, "1", 3, 5, 210, 260), (6, "0", 2, 9, 6000, 0),
        (7, "0", 2, 10, 8000, 0), (8, "0", 2, 11, 10000, 0), (9, "0", 1, 13, 12000, 0),
    ]
    for tile, btype, count, item, price, price1 in china:
        t.add(tile, btype, count, item, price, price1, "BeibaiName%d" % item,
              "BeibaiRemark%d" % item)


def gen_game_activity():
    t = table("GameActivity",
              "Timed events. 1-2 booster sales (BuySaleUI); 3-5 gold sales (BuyGoldSaleUI); 6 gold"
              " festival (gold button); typeid 70 = unlimited lives. Hours for duration and"
              " cool-down; pushcondition with 80 = alternative sale picture.",
              "id", ["typeid", "power", "order", "duration_time", "activity_cd_time",
                     "pushcondition", "typeremark"])
    t.add(1, "1", 0, 50, 48, 72, "", "Booster Pack Sale")
    t.add(2, "1", 0, 40, 48, 72, "", "Booster Bundle")
    t.add(3, "2", 0, 30, 72, 96, "80", "Gold Sale")
    t.add(4, "2", 0, 20, 48, 120, "", "Gold Bonus")
    t.add(5, "2", 0, 10, 24, 168, "", "Gold Rush")
    t.add(6, "3", 0, 60, 72, 168, "", "Gold Festival")
    t.add(7, "70", 2, 0, -1, 24, "", "Unlimited Lives")


# ---------------------------------------------------------------------------------------------
# Meta features

def gen_zhuanpan():
    t = table("zhuanpan",
              "Lottery wheel segments: icon = reward item (14 = unlimited lives in half hours);"
              " imax0-imax4 = draw weights of the day's tiers (first spin tier 1; then 2; 3; 4;"
              " later spins tier 0).",
              "segment", ["icon", "inumber", "imax0", "imax1", "imax2", "imax3", "imax4", "name"])
    rows = [
        (6, 20, 30, 40, 35, 30, 25, "20 gold"),
        (1, 1, 15, 15, 15, 15, 15, "spoon"),
        (6, 50, 20, 20, 20, 20, 20, "50 gold"),
        (2, 1, 15, 10, 10, 15, 15, "shuffle"),
        (6, 100, 8, 5, 8, 10, 12, "100 gold"),
        (3, 1, 8, 8, 8, 8, 8, "brush"),
        (14, 2, 3, 2, 3, 4, 5, "1 hour of unlimited lives"),
        (6, 500, 1, 0, 1, 1, 2, "500 gold"),
    ]
    for i, r in enumerate(rows):
        t.add(i + 1, *r)
    t = table("zhuanpanMoney", "Lottery price per tier (looked up; no effect).", "tier",
              ["Type", "money"])
    for tier, money in [(0, 50), (1, 0), (2, 0), (3, 0), (4, 50)]:
        t.add(tier, tier, money)


def gen_win_start_reward():
    t = table("WinStartReward",
              "China star boxes: istart = stars the box needs; istartcount = star total where it"
              " starts; rewards id|count (6 = gems in the China grant).",
              "box", ["istart", "istartcount", "reward1", "reward2", "reward3"])
    base, box = 0, 1
    max_stars = level_plan.LEVEL_COUNT * 3
    while base <= max_stars + 20:
        need = 10 if box == 1 else 15 if box == 2 else 20
        booster = [1, 2, 3, 4, 5][(box - 1) % 5]
        r3 = "13|1" if box % 5 == 0 else "9|1" if box % 2 == 0 else "0"
        t.add(box, need, base, "%d|1" % booster, "6|%d" % (2000 + 500 * min(box, 20)), r3)
        base += need
        box += 1


CHALLENGES = [
    # titlekey, number, reward ids, reward counts, level hint, placeholder title
    ("pass", 3, "6", "50", 1, "Level Climber"),
    ("start", 6, "6|3", "60|1", 1, "Star Collector"),
    ("pass3", 2, "6|1", "80|1", 1, "Triple Star"),
    ("killhong", 80, "6", "60", 1, "Heart Hunter"),
    ("killhuang", 80, "6|2", "40|1", 1, "Sunny Stars"),
    ("killlv", 80, "6|4", "40|1", 1, "Drop Splash"),
    ("killqkl", 30, "6|3", "60|1", 14, "Choco Breaker"),
    ("killbg", 20, "6|5", "60|1", 24, "Cookie Crusher"),
    ("killxg", 5, "6|4", "70|1", 18, "Ice Cream Rescue"),
    ("killtz", 10, "6|1", "70|1", 35, "Flea Catcher"),
    ("createcai", 2, "6|5", "60|1", 4, "Rainbow Maker"),
    ("usecai", 3, "6|4", "60|1", 4, "Rainbow Blast"),
    ("skill", 5, "6|3", "50|1", 7, "Combo Master"),
    ("useskill", 1, "6|1", "40|1", 3, "Spoon Helper"),
    ("usegb", 2, "6|2", "30|1", 1, "Shopping Spree"),
    ("pass", 5, "6|9|10", "80|1|1", 1, "Adventurer"),
    ("start", 10, "6|8", "100|2", 1, "Shining Stars"),
    ("pass3", 4, "6|3|5", "150|1|1", 1, "Superstar"),
    ("createcai", 4, "6|11", "100|1", 4, "Rainbow Artist"),
    ("skill", 10, "6|7", "100|2", 7, "Combo Star"),
]


def gen_challenge():
    t = table("Challenge",
              "Daily challenges 1-20 (1 is the first one). titlekey = counter kind; number ="
              " target; reward1 = item ids; reward2 = counts; icon = Img/challenge/<icon>; texts"
              " are challenge<id> and achallenge<id>.",
              "id", ["title", "titlekey", "number", "reward1", "reward2", "lv", "icon"])
    for i, (kind, number, ids, counts, lv, title) in enumerate(CHALLENGES):
        t.add(i + 1, title, kind, number, ids, counts, lv, "icon_" + kind)


def gen_sign():
    t = table("Sign",
              "Seven-day sign-in: icon = reward item id; inumber1 = count; day 7 has three.",
              "day", ["icon", "inumber1"])
    for day, (icon, count) in enumerate([(6, 50), (1, 1), (6, 100), (2, 1), (3, 1), (6, 150)]):
        t.add(day + 1, icon, count)
    t.add(7, "6|5|8", "300|1|2")
    table("Signchina", "China sign-in rewards (not read).", "day", ["icon", "inumber1"])
    table("VipDay", "China VIP daily rewards (not read).", "day", ["icon", "inumber1"])


def gen_award_tables():
    t = table("AwardCatalogue",
              "Free-video gift cycle: icon = reward item; inumber1 = count; spaceTime = seconds"
              " until the next free video.",
              "step", ["icon", "inumber1", "spaceTime"])
    steps = [(6, 20, 300), (1, 1, 300), (6, 30, 600), (2, 1, 600), (6, 40, 900), (4, 1, 900),
             (6, 50, 1200), (3, 1, 1200), (5, 1, 1800)]
    for i, s in enumerate(steps):
        t.add(i + 1, *s)
    t = table("TreasureBox", "Treasure box draw: weight; icon = reward item; inumber1 = count.",
              "row", ["weight", "icon", "inumber1"])
    rows = [(30, 6, 20), (20, 6, 50), (12, 1, 1), (12, 2, 1), (8, 3, 1), (8, 4, 1), (5, 5, 1),
            (4, 7, 1), (1, 6, 200)]
    for i, r in enumerate(rows):
        t.add(i + 1, *r)


def gen_push():
    table("GamePush", "Local reminders (no column is read).", "id", ["title", "text", "hour"])


# ---------------------------------------------------------------------------------------------

LOAD_ORDER = ["BuyGold", "Level1", "Level1_1", "Level2", "Level2_1", "BuyDaojuChina",
              "BuyDaoJuGoogle", "levelSelect", "GameSub", "Language", "GameObj", "Audio",
              "GameTop", "GameBarrier", "GamePush", "PayGold", "PayGoldChina", "GameActivity",
              "GameTransfer", "Ice", "skill", "MapBtnConf", "zhuanpan", "WinStartReward",
              "zhuanpanMoney", "Challenge", "Sign", "Signchina", "VipDay", "GameGuide",
              "TreasureBox", "AwardCatalogue"]

CONFIG = {"MoveToConfig": {"fdelay1": 0.1, "fdelay2": 0.1, "fspeed1": 1.0, "fspeed2": 1.0}}


def build(sounds, level_dir=None):
    TABLES.clear()
    plan = level_plan.build()
    gen_buy_gold()
    gen_refill_queues()
    gen_buy_daoju()
    gen_game_sub()
    gen_game_obj()
    gen_game_barrier()
    gen_ice()
    from_files = gen_level_select(plan, level_dir)
    gen_audio(sounds)
    gen_game_top()
    gen_push()
    gen_pay_gold()
    gen_pay_gold_china()
    gen_game_activity()
    gen_game_transfer()
    gen_skill()
    gen_map_btn_conf()
    gen_zhuanpan()
    gen_win_start_reward()
    gen_challenge()
    gen_sign()
    gen_game_guide()
    gen_award_tables()
    names = [t.name for t in TABLES]
    expected = [n for n in LOAD_ORDER if n != "Language"]
    if sorted(names) != sorted(expected):
        raise RuntimeError("table set differs: %s" % sorted(set(names) ^ set(expected)))
    TABLES.sort(key=lambda t: LOAD_ORDER.index(t.name))
    return plan, from_files


def write_plan(plan, path):
    lines = ["# Level plan made by tools/data/gen_tables.py from level_plan.py.",
             "# level kind goals moves feature [hint]   kinds: " +
             ", ".join("%d %s" % kv for kv in sorted(level_plan.KIND_NAMES.items()))]
    for p in plan:
        lines.append("%d %d %d %d %s%s" % (p["level"], p["kind"], p["count"], p["moves"],
                                           p["feature"], " hint" if p["hint"] else ""))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "Data"))
    ap.add_argument("--sounds", default=os.path.join(ROOT, "tools", "sfx", "sounds.txt"))
    ap.add_argument("--plan", default=os.path.join(HERE, "level_plan.txt"))
    ap.add_argument("--levels", default=None,
                    help="level files folder (default: <out>/level)")
    args = ap.parse_args()
    level_dir = args.levels or os.path.join(args.out, "level")
    plan, from_files = build(read_sounds(args.sounds), level_dir)
    os.makedirs(args.out, exist_ok=True)
    for t in TABLES:
        with open(os.path.join(args.out, t.name + ".txt"), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write(t.text())
    with open(os.path.join(args.out, "Config.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(CONFIG, indent=2) + "\n")
    if args.plan:
        write_plan(plan, args.plan)
    print("wrote %d tables and Config.json to %s (levelSelect: %d rows from level files)"
          % (len(TABLES), args.out, from_files))


if __name__ == "__main__":
    main()
