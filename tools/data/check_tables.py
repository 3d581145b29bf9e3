#!/usr/bin/env python3
"""Checks Fruvelle's configuration tables (assets/Data/*.txt) and Data/Config.

Usage: python3 tools/data/check_tables.py [--data DIR] [--sounds FILE] [--skip TABLE ...]

Each table is parsed exactly as the game parses it: the text is cut at every line feed; line 0 is
ignored; line 1 is the header, whose first cell (the key label) and last cell are ignored; every
later line is a row whose first cell is the key and whose last cell is dropped. On top of the
format, the check knows the rows and values that the game's rules compare. Prints one line per
problem and exits with 1 when there is any; prints nothing and exits with 0 otherwise.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

LOAD_ORDER = ["BuyGold", "Level1", "Level1_1", "Level2", "Level2_1", "BuyDaojuChina",
              "BuyDaoJuGoogle", "levelSelect", "GameSub", "Language", "GameObj", "Audio",
              "GameTop", "GameBarrier", "GamePush", "PayGold", "PayGoldChina", "GameActivity",
              "GameTransfer", "Ice", "skill", "MapBtnConf", "zhuanpan", "WinStartReward",
              "zhuanpanMoney", "Challenge", "Sign", "Signchina", "VipDay", "GameGuide",
              "TreasureBox", "AwardCatalogue"]

LANGUAGE_COLUMNS = ["Simplified_Chinese", "English", "Traditional_Chinese", "Korean", "French",
                    "Japanese", "German"]

LEVEL_COUNT = 637
VARIANT_LEVELS = 100


class Parsed:
    """A table as the game loads it: columns in header order, rows in file order."""

    def __init__(self, name):
        self.name = name
        self.columns = []
        self.rows = {}  # key -> {column: value}
        self.order = []  # keys in file order


class Checker:
    def __init__(self):
        self.problems = []

    def bad(self, where, message):
        self.problems.append("%s: %s" % (where, message))


def parse_table(name, text, chk):
    """Parses one table text, reporting format problems. Returns a Parsed (possibly partial)."""
    t = Parsed(name)
    where = name + ".txt"
    if "\r" in text:
        chk.bad(where, "carriage return found (write LF line ends)")
    if text.endswith("\n"):
        chk.bad(where, "ends with a line feed (the game reads an empty row with key \"\")")
    lines = text.split("\n")
    if len(lines) < 2:
        chk.bad(where, "no header line (line 1)")
        return t
    header = lines[1].split(",")
    if len(header) < 2 or header[-1] != "":
        chk.bad(where + ":2", "header must end with a comma")
    t.columns = header[1:len(header) - 1]
    seen_cols = set()
    for c in t.columns:
        if c == "":
            chk.bad(where + ":2", "empty column name")
        if c in seen_cols:
            chk.bad(where + ":2", "duplicate column %r" % c)
        seen_cols.add(c)
    for number, line in enumerate(lines[2:], start=3):
        cells = line.split(",")
        key = cells[0]
        loc = "%s:%d" % (where, number)
        if key == "":
            chk.bad(loc, "row with an empty key" + (" (empty line)" if line == "" else ""))
        if len(cells) > len(header):
            chk.bad(loc, "row %r has %d cells, more than the header's %d"
                    % (key, len(cells), len(header)))
        elif len(cells) < len(header):
            missing = t.columns[max(0, len(cells) - 2):]
            chk.bad(loc, "row %r lacks columns %s%s" % (
                key, ", ".join(missing),
                " (no trailing comma?)" if len(cells) == len(header) - 1 else ""))
        if len(cells) >= 2 and cells[-1] != "":
            chk.bad(loc, "row %r must end with a comma" % key)
        if key in t.rows:
            chk.bad(loc, "duplicate key %r" % key)
            continue
        values = {}
        for j in range(1, len(cells) - 1):
            if j - 1 < len(t.columns):
                values[t.columns[j - 1]] = cells[j]
        t.rows[key] = values
        t.order.append(key)
    return t


# ---------------------------------------------------------------------------------------------
# Value checks

def is_int(v):
    try:
        int(v, 10)
        return True
    except (TypeError, ValueError):
        return False


def is_float(v):
    try:
        float(v)
        return v.strip() == v and v != ""
    except (TypeError, ValueError):
        return False


def ints(v):
    return [int(p) for p in v.split("|")]


class TableRules:
    """Column set and column kinds of one table."""

    def __init__(self, columns, kinds=None, rows=None, ordered=None):
        self.columns = columns  # exact column list (None: any)
        self.kinds = kinds or {}  # column -> "int", "float", "flag", "ints", "floats", "key"
        self.rows = rows or []  # keys that must exist
        self.ordered = ordered  # keys that must come first, in this order


def nums(a, b):
    return [str(i) for i in range(a, b + 1)]


OBJ_FLAGS = ["effectsub", "remove", "move", "iscanmovedown", "effectround", "removebyeffect",
             "removebyskill", "hintRemove", "shuffle"]

RULES = {
    "BuyGold": TableRules(
        ["remark", "remarkcn", "iconType", "PayKey", "tip", "EnglishiMoney", "iNum",
         "unlimitedlives"],
        {"remark": "int", "remarkcn": "int", "iconType": "int", "tip": "int", "iNum": "int",
         "unlimitedlives": "int"},
        nums(1, 6) + ["16"]),
    "Level1_1": TableRules(["col"]),
    "Level2_1": TableRules(["col"]),
    "BuyDaojuChina": TableRules(
        ["btype", "iCount", "iconid", "price", "price1", "bname", "intro"],
        {"iCount": "int", "iconid": "int", "price": "int", "price1": "int"}, nums(1, 9)),
    "BuyDaoJuGoogle": TableRules(
        ["btype", "iCount", "iconid", "price", "gold", "bname", "intro"],
        {"iCount": "int", "iconid": "int", "price": "int", "gold": "int"}, nums(1, 8)),
    "levelSelect": TableRules(
        ["type", "iNumber"], {"type": "int", "iNumber": "int"},
        nums(1, LEVEL_COUNT) + ["%d_1" % i for i in range(1, VARIANT_LEVELS + 1)]),
    "GameSub": TableRules(["isnull", "ismovedown"], {"isnull": "flag", "ismovedown": "flag"},
                          ["X", "W", "E", "N", "K"], ["X", "W", "E", "N", "K"]),
    "Language": TableRules(LANGUAGE_COLUMNS),
    "GameObj": TableRules(
        ["type", "specialtype", "shape", "bshadow", "sound", "nextlevel"] + OBJ_FLAGS[:7]
        + ["hintRemove", "special", "shuffle"],
        dict({"type": "int", "shape": "int", "specialtype": "optint"},
             **{c: "flag" for c in OBJ_FLAGS}),
        ["A", "B", "C", "D", "E", "F", "A_B", "B_B", "C_B", "D_B", "E_B", "F_B", "G", "GD",
         "GD2", "GDFSQ", "FM", "AF", "BF", "CF", "DF", "EF", "FF", "FSQ", "JNFSQ1", "JNFSQ2",
         "JNFSQ3", "QP", "DG", "CHO", "CHO_ZI", "CHO_LV", "CHO_LAN", "CHO_HUANG", "CHO_HONG",
         "CHO_CHENG"] + ["bgs%d" % i for i in range(1, 11)]),
    "Audio": TableRules(["name"]),
    "GameTop": TableRules(
        ["type", "iseffect", "isground", "sound", "shuffle", "downmove", "downremove"],
        {"type": "int", "iseffect": "flag", "isground": "flag", "shuffle": "flag",
         "downmove": "flag", "downremove": "flag"},
        ordered=["Z", "O", "I", "S", "T", "T2", "X1", "X2", "SZ1", "SZ2", "SZ3", "SZ4", "SZB",
                 "bgdj1", "bgdj2", "bgdj3", "topQ", "topZ", "topQC"]),
    "GameBarrier": TableRules(["type", "iseffect", "sound", "nextlevel", "gather"],
                              {"type": "int", "iseffect": "flag", "gather": "flag"},
                              ["PDB", "CO1"]),
    "PayGold": TableRules(
        ["money", "Gold", "GooglePay", "isActivity", "spoon", "dropper", "brush", "cream",
         "xipai", "unlimitedlives"],
        {"money": "float", "Gold": "int", "isActivity": "int", "spoon": "int", "dropper": "int",
         "brush": "int", "cream": "int", "xipai": "int", "unlimitedlives": "float"},
        ["Fruvelle_099_01", "Fruvelle_199_01", "Fruvelle_499_01", "Fruvelle_999_01",
         "Fruvelle_1999_01", "Fruvelle_4999_01", "Fruvelle_9999_01", "Fruvelle_499_022",
         "FruvelleGoogle_Adsfree", "FruvelleGoogle_SugarGift", "FruvelleGoogle_BravoGift",
         "FruvelleGoogle_FamilyGift", "FruvelleGoogleHour", "FruvelleGoogleLB1",
         "FruvelleGoogleLB2", "VIP", "Over"]
        + ["FruvelleGoogleCoinsDay%02d" % i for i in range(6)]),
    "PayGoldChina": TableRules(
        ["pid", "Gold", "money", "desc", "cngb", "xiaotili", "datili", "play1", "play2",
         "play3", "spoon", "dropper", "brush", "cream", "xipai", "unlimitedlives"],
        dict({c: "int" for c in ["Gold", "money", "cngb", "xiaotili", "datili", "play1",
                                 "play2", "play3", "spoon", "dropper", "brush", "cream",
                                 "xipai"]}, unlimitedlives="float"),
        ["Fruvelle_%d" % i for i in range(1, 7)]
        + ["Fruvelle_BUYLB%d" % i for i in (1, 3, 4, 6, 7, 8, 9, 10)]
        + ["Fruvelle_LB%d" % i for i in (1, 2, 3)]),
    "GameActivity": TableRules(
        ["typeid", "power", "order", "duration_time", "activity_cd_time", "pushcondition",
         "typeremark"],
        {"power": "int", "order": "int", "duration_time": "int", "activity_cd_time": "int"},
        nums(1, 6)),
    "GameTransfer": TableRules(
        ["function", "resType", "type"], {"type": "int"},
        ["JU", "JD", "JL", "JR", "CUR", "CUL", "CDL", "CDR", "CUR2", "CUL2", "CDL2", "CDR2",
         "LVUD", "LHLR", "LVDU", "LHRL", "TRANSFER_DELECT"]),
    "Ice": TableRules(["resType", "shape", "direction"],
                      {"resType": "int", "shape": "int", "direction": "int"}, ["X", "A_1_1"]),
    "skill": TableRules(["SkillType", "CandyType"], {"SkillType": "int", "CandyType": "int"},
                        ["%s_%d" % (c, i) for i in (1, 2, 3, 4) for c in "ABCDEF"]),
    "MapBtnConf": TableRules(["x", "y"], {"x": "int", "y": "int"}, nums(1, 52)),
    "zhuanpan": TableRules(
        ["icon", "inumber", "imax0", "imax1", "imax2", "imax3", "imax4", "name"],
        {c: "int" for c in ["icon", "inumber", "imax0", "imax1", "imax2", "imax3", "imax4"]},
        nums(1, 8)),
    "WinStartReward": TableRules(["istart", "istartcount", "reward1", "reward2", "reward3"],
                                 {"istart": "int", "istartcount": "int"}, ["1"]),
    "zhuanpanMoney": TableRules(["Type", "money"], {"Type": "int", "money": "int"}, nums(0, 4)),
    "Challenge": TableRules(["title", "titlekey", "number", "reward1", "reward2", "lv", "icon"],
                            {"number": "int", "reward1": "ints", "reward2": "ints"},
                            nums(1, 20)),
    "Sign": TableRules(["icon", "inumber1"], {"icon": "ints", "inumber1": "ints"}, nums(1, 7)),
    "GameGuide": TableRules(["Number", "Animation", "Explain", "ATime"],
                            {"Number": "int", "ATime": "floats"}),
    "TreasureBox": TableRules(["weight", "icon", "inumber1"],
                              {"weight": "int", "icon": "int", "inumber1": "int"}, nums(1, 9)),
    "AwardCatalogue": TableRules(["icon", "inumber1", "spaceTime"],
                                 {"icon": "int", "inumber1": "int", "spaceTime": "int"},
                                 nums(1, 9)),
}


def check_rules(t, rules, chk):
    where = t.name + ".txt"
    if rules.columns is not None and t.columns and t.columns != rules.columns:
        missing = [c for c in rules.columns if c not in t.columns]
        extra = [c for c in t.columns if c not in rules.columns]
        if missing:
            chk.bad(where, "missing columns: " + ", ".join(missing))
        if extra:
            chk.bad(where, "unexpected columns: " + ", ".join(extra))
    for key in rules.rows:
        if key not in t.rows:
            chk.bad(where, "missing row %r" % key)
    if rules.ordered:
        head = [k for k in t.order if k in rules.ordered]
        if head != [k for k in rules.ordered if k in t.rows]:
            chk.bad(where, "rows %s must come in this order" % ", ".join(rules.ordered))
    for key in t.order:
        row = t.rows[key]
        for col, kind in rules.kinds.items():
            if col not in row:
                continue
            v = row[col]
            ok = True
            if kind == "int":
                ok = is_int(v)
            elif kind == "optint":
                ok = v == "" or is_int(v)
            elif kind == "float":
                ok = is_float(v)
            elif kind == "flag":
                ok = v in ("Y", "N", "")
            elif kind == "ints":
                ok = all(is_int(p) for p in v.split("|"))
            elif kind == "floats":
                ok = all(is_float(p) for p in v.split("|"))
            if not ok:
                chk.bad(where, "row %r column %r: %r is not %s" % (key, col, v, {
                    "int": "an integer", "optint": "empty or an integer", "float": "a number",
                    "flag": "Y or N", "ints": "a list of integers",
                    "floats": "a list of numbers"}[kind]))


# ---------------------------------------------------------------------------------------------
# Cross-table checks: the values the game's rules compare

def get(tables, name):
    return tables.get(name)


def cell(t, key, col, default=None):
    return t.rows.get(key, {}).get(col, default)


def int_cell(t, key, col):
    v = cell(t, key, col)
    return int(v) if v is not None and is_int(v) else None


def check_board_tables(tables, chk):
    obj, top, bar, ice = (get(tables, n) for n in ("GameObj", "GameTop", "GameBarrier", "Ice"))
    # Keys unique across the four board-object tables (the key cache keeps the first).
    owner = {}
    for t in (obj, bar, ice, top):
        if t is None:
            continue
        for key in t.order:
            if key in owner:
                chk.bad(t.name + ".txt", "key %r is also a row of %s" % (key, owner[key]))
            else:
                owner[key] = t.name
    for key in ("CreateError", "ERROR"):
        if key in owner:
            chk.bad(owner[key] + ".txt", "row %r must not exist" % key)

    if obj is not None:
        want = {"A": ("1", ""), "B": ("2", ""), "C": ("3", ""), "D": ("4", ""), "E": ("5", ""),
                "F": ("6", ""), "GD": ("44", "203"), "GD2": ("53", "203"), "FM": ("41", "200"),
                "FSQ": ("43", "202"), "JNFSQ1": ("55", "208"), "JNFSQ2": ("56", "208"),
                "JNFSQ3": ("57", "208"), "QP": ("46", "205")}
        for i, c in enumerate("ABCDEF"):
            want[c + "_B"] = (str(47 + i), "300")
        for key, (typ, special) in want.items():
            if key in obj.rows:
                if cell(obj, key, "type") != typ or cell(obj, key, "specialtype") != special:
                    chk.bad("GameObj.txt", "row %r needs type %s and specialtype %r"
                            % (key, typ, special))
        if "GDFSQ" in obj.rows and cell(obj, "GDFSQ", "specialtype") != "204":
            chk.bad("GameObj.txt", "row 'GDFSQ' needs specialtype '204'")
        for key in ("FM", "QP"):
            if key in obj.rows and cell(obj, key, "shape") != "4":
                chk.bad("GameObj.txt", "row %r needs shape 4" % key)
        for key in ("FM", "FSQ", "JNFSQ1", "JNFSQ2", "JNFSQ3", "QP"):
            if key in obj.rows:
                for col in ("removebyeffect", "removebyskill"):
                    if cell(obj, key, col) != "Y":
                        chk.bad("GameObj.txt", "row %r needs %s Y" % (key, col))
        for key in ("FM", "QP", "FSQ", "JNFSQ1", "JNFSQ2", "JNFSQ3", "GDFSQ"):
            if key in obj.rows and cell(obj, key, "iscanmovedown") == "Y":
                chk.bad("GameObj.txt", "row %r must not fall (iscanmovedown)" % key)
        for key in "ABCDEF":
            if key in obj.rows:
                for col in ("remove", "move", "iscanmovedown", "effectround", "effectsub",
                            "removebyskill", "shuffle"):
                    if cell(obj, key, col) != "Y":
                        chk.bad("GameObj.txt", "plain colour %r needs %s Y" % (key, col))
                if cell(obj, key, "removebyeffect") == "Y":
                    chk.bad("GameObj.txt", "plain colour %r must not break by a neighbour"
                            " (removebyeffect)" % key)
        if "G" in obj.rows:
            for col in ("move", "removebyskill"):
                if cell(obj, "G", col) != "Y":
                    chk.bad("GameObj.txt", "row 'G' (colour bomb) needs %s Y" % col)
        if not any(cell(obj, k, "type") == "0" for k in obj.order):
            chk.bad("GameObj.txt", "no eraser row (type 0)")
        for key in obj.order:
            typ = int_cell(obj, key, "type")
            if key.startswith("CHO_") and cell(obj, key, "removebyeffect") != "Y":
                chk.bad("GameObj.txt", "colour blocker %r needs removebyeffect Y" % key)
            nxt = cell(obj, key, "nextlevel", "")
            if nxt and nxt not in obj.rows:
                chk.bad("GameObj.txt", "row %r: nextlevel %r is not a GameObj row" % (key, nxt))
            special = cell(obj, key, "special", "")
            if special in ("Y", "A") and not is_int(cell(obj, key, "specialtype", "")):
                chk.bad("GameObj.txt", "row %r: special %s needs a numeric specialtype"
                        % (key, special))
            if typ is not None and typ < 0:
                chk.bad("GameObj.txt", "row %r: negative type" % key)
        cho = {int_cell(obj, k, "type") for k in obj.order if k.startswith("CHO_")}
        if obj.rows and not set(range(13, 19)) <= cho:
            chk.bad("GameObj.txt", "the CHO_ family should cover the colour-blocker types 13-18")

    if top is not None:
        for key in top.order:
            typ = int_cell(top, key, "type")
            if typ is not None and 9 <= typ <= 28 and "SZ" not in key:
                chk.bad("GameTop.txt", "row %r: types 9-28 are the rope walls" % key)
        for key in ("O", "I", "S", "SZ1", "SZ2", "SZ3", "SZ4", "SZB", "topQ", "topZ", "topQC"):
            if key in top.rows:
                if cell(top, key, "iseffect") == "Y" or cell(top, key, "isground") == "Y":
                    chk.bad("GameTop.txt", "row %r must have iseffect and isground not Y" % key)
                if cell(top, key, "downremove") != "Y":
                    chk.bad("GameTop.txt", "row %r needs downremove Y" % key)
        for key in ("O", "I", "S", "SZ1", "SZ2", "SZ3", "SZ4", "SZB"):
            if key in top.rows and cell(top, key, "downmove") != "Y":
                chk.bad("GameTop.txt", "row %r needs downmove Y (pieces pass through)" % key)

    if bar is not None:
        if cell(bar, "PDB", "iseffect") == "Y":
            chk.bad("GameBarrier.txt", "row 'PDB' must not have iseffect Y (floor tiles stay)")
        if "CO1" in bar.rows and cell(bar, "CO1", "type") != "5":
            chk.bad("GameBarrier.txt", "row 'CO1' needs type 5")
        if not any(cell(bar, k, "type") == "0" for k in bar.order):
            chk.bad("GameBarrier.txt", "no eraser row (type 0)")
        for key in bar.order:
            nxt = cell(bar, key, "nextlevel", "")
            if nxt and nxt not in bar.rows:
                chk.bad("GameBarrier.txt", "row %r: nextlevel %r is not a row" % (key, nxt))

    if ice is not None and "X" in ice.rows and cell(ice, "X", "resType") != "0":
        chk.bad("Ice.txt", "row 'X' needs resType 0")

    sub = get(tables, "GameSub")
    if sub is not None:
        if cell(sub, "X", "ismovedown") != "Y" or cell(sub, "X", "isnull") == "Y":
            chk.bad("GameSub.txt", "row 'X' must be a plain cell (isnull N, ismovedown Y)")
        if not any(cell(sub, k, "isnull") == "Y" for k in sub.order):
            chk.bad("GameSub.txt", "no cell kind makes a hole (isnull Y)")

    tr = get(tables, "GameTransfer")
    if tr is not None:
        for key in ("JU", "JD", "JL", "JR"):
            if key in tr.rows and cell(tr, key, "function") != "1":
                chk.bad("GameTransfer.txt", "pipe %r needs function 1" % key)
        for key in ("CUR", "CUL", "CDL", "CDR", "CUR2", "CUL2", "CDL2", "CDR2", "LVUD", "LHLR",
                    "LVDU", "LHRL"):
            if key in tr.rows and cell(tr, key, "function") != "2":
                chk.bad("GameTransfer.txt", "belt %r needs function 2" % key)
        if cell(tr, "TRANSFER_DELECT", "type") in ("0", None) and "TRANSFER_DELECT" in tr.rows:
            chk.bad("GameTransfer.txt", "TRANSFER_DELECT needs a non-zero type")
        if cell(tr, "TRANSFER_DELECT", "function") in ("1", "2"):
            chk.bad("GameTransfer.txt", "TRANSFER_DELECT must be neither pipe nor belt")

    sk = get(tables, "skill")
    if sk is not None:
        if not any(k.endswith("_7") for k in sk.order):
            chk.bad("skill.txt", "no colour bomb row (<colour>_7)")
        if not any(cell(sk, k, "SkillType") == "0" for k in sk.order):
            chk.bad("skill.txt", "no eraser row (SkillType 0)")
        for key in sk.order:
            if cell(sk, key, "SkillType") == "0":
                continue
            colour, _, sid = key.partition("_")
            if obj is not None and colour not in obj.rows:
                chk.bad("skill.txt", "row %r: %r is not a GameObj key" % (key, colour))
            if sid != cell(sk, key, "SkillType"):
                chk.bad("skill.txt", "row %r: SkillType differs from its id" % key)


def check_sounds(tables, sounds_file, chk):
    audio = get(tables, "Audio")
    if audio is None:
        return
    for name in ("GameObj", "GameTop", "GameBarrier"):
        t = get(tables, name)
        if t is None:
            continue
        for key in t.order:
            s = cell(t, key, "sound", "")
            if s and s not in audio.rows:
                chk.bad(name + ".txt", "row %r: sound %r has no Audio row" % (key, s))
    for s in SOUND_KEYS:
        if s not in audio.rows:
            chk.bad("Audio.txt", "missing sound key %r" % s)
    if sounds_file and os.path.exists(sounds_file):
        with open(sounds_file, encoding="utf-8") as f:
            made = {line.strip() for line in f if line.strip()}
        for key in audio.order:
            name = cell(audio, key, "name", "")
            clip = name[:-4] if name.endswith(".mp3") else name
            if clip not in made:
                chk.bad("Audio.txt", "row %r: clip %r is not made by %s"
                        % (key, clip, os.path.relpath(sounds_file, ROOT)))


SOUND_KEYS = [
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
    "ui_reward_7days", "wheel_rot_start", "wheel_rot_end",
]

PROGRESSING_KINDS = {"start", "pass", "pass3", "killlv", "killhong", "killhuang", "killqkl",
                     "killbg", "killxg", "killtz", "createcai", "usecai", "skill", "useskill",
                     "usegb"}


def check_levels(tables, chk):
    ls = get(tables, "levelSelect")
    if ls is not None and len(ls.rows) < LEVEL_COUNT:
        chk.bad("levelSelect.txt", "fewer than %d rows" % LEVEL_COUNT)
    if ls is not None:
        for key in ls.order:
            typ = int_cell(ls, key, "type")
            if typ is not None and typ < 1:
                chk.bad("levelSelect.txt", "row %r: type must be 1 or more" % key)
    obj = get(tables, "GameObj")
    for name in ("Level1_1", "Level2_1"):
        t = get(tables, name)
        if t is None:
            continue
        if t.order != [str(i) for i in range(1, len(t.order) + 1)]:
            chk.bad(name + ".txt", "rows must be keyed 1, 2, ... n in order, without gaps")
        for key in t.order:
            for k in cell(t, key, "col", "").split("|"):
                if obj is not None and k not in obj.rows:
                    chk.bad(name + ".txt", "row %r: %r is not a GameObj key" % (key, k))
    mb = get(tables, "MapBtnConf")
    if mb is not None:
        for key in mb.order:
            x, y = int_cell(mb, key, "x"), int_cell(mb, key, "y")
            if x is not None and not 0 <= x <= 720 or y is not None and not 0 <= y <= 1280:
                chk.bad("MapBtnConf.txt", "slot %r lies outside the 720x1280 page" % key)
    gg = get(tables, "GameGuide")
    if gg is not None:
        for key in gg.order:
            if not is_int(key) or int(key) < 1:
                chk.bad("GameGuide.txt", "row %r: the key must be a level number" % key)
            lens = [len(cell(gg, key, c, "").split("|")) for c in ("Animation", "Explain",
                                                                    "ATime")]
            if len(set(lens)) != 1:
                chk.bad("GameGuide.txt", "row %r: Animation, Explain and ATime differ in"
                        " length" % key)
            n = int_cell(gg, key, "Number")
            if n is not None and n < 0:
                chk.bad("GameGuide.txt", "row %r: Number must be 0 or more" % key)


def check_level_files(tables, level_dir, chk):
    """levelSelect must hold the kind and goal number of every level file there is."""
    if not level_dir or not os.path.isdir(level_dir):
        return
    ls = get(tables, "levelSelect")
    if ls is None:
        return
    sys.path.insert(0, HERE)
    import level_kinds  # noqa: E402 (needs the tools/data folder on the path)
    rows = {n: (tables[n].rows if n in tables else {})
            for n in ("GameObj", "GameBarrier", "Ice", "GameSub")}
    for level in range(1, LEVEL_COUNT + 1):
        for variant in ((False, True) if level <= VARIANT_LEVELS else (False,)):
            path = level_kinds.level_file(level_dir, level, variant)
            if path is None and not variant and level <= VARIANT_LEVELS:
                path = level_kinds.level_file(level_dir, level, True)
            if path is None:
                continue
            key = "%d%s" % (level, "_1" if variant else "")
            try:
                kind, number = level_kinds.kind_of(level_kinds.read_level(path), rows)
            except (OSError, ValueError, TypeError, AttributeError) as e:
                chk.bad(os.path.relpath(path, ROOT), "cannot read the level: %s" % e)
                continue
            want = (str(kind), str(number))
            have = (cell(ls, key, "type"), cell(ls, key, "iNumber"))
            if key in ls.rows and have != want:
                chk.bad("levelSelect.txt", "row %r is type %s iNumber %s but %s makes type %s"
                        " iNumber %s (run tools/data/gen_tables.py)"
                        % (key, have[0], have[1], os.path.basename(path), want[0], want[1]))


def check_meta(tables, chk):
    ch = get(tables, "Challenge")
    if ch is not None:
        kinds = []
        for key in ch.order:
            kind = cell(ch, key, "titlekey", "")
            kinds.append(kind)
            if kind not in PROGRESSING_KINDS:
                chk.bad("Challenge.txt", "row %r: titlekey %r never progresses" % (key, kind))
            r1, r2 = cell(ch, key, "reward1", ""), cell(ch, key, "reward2", "")
            if r1 and all(is_int(p) for p in r1.split("|")):
                ids = ints(r1)
                if len(ids) > 3:
                    chk.bad("Challenge.txt", "row %r: more than three rewards" % key)
                if any(not 1 <= i <= 11 for i in ids):
                    chk.bad("Challenge.txt", "row %r: reward ids must be 1-11" % key)
                if len(r2.split("|")) < len(ids):
                    chk.bad("Challenge.txt", "row %r: fewer counts than rewards" % key)
        if len(set(kinds)) < 4:
            chk.bad("Challenge.txt", "too few kinds: the skip draw needs one beyond three active")
    sg = get(tables, "Sign")
    if sg is not None:
        for key in sg.order:
            n = 3 if key == "7" else 1
            for col in ("icon", "inumber1"):
                if len(cell(sg, key, col, "").split("|")) != n:
                    chk.bad("Sign.txt", "row %r column %r needs %d value(s)" % (key, col, n))
            v = cell(sg, key, "icon", "")
            if all(is_int(p) for p in v.split("|")) and any(not 1 <= i <= 11 for i in ints(v)):
                chk.bad("Sign.txt", "row %r: reward ids must be 1-11" % key)
    for name, col in (("AwardCatalogue", "icon"), ("TreasureBox", "icon")):
        t = get(tables, name)
        if t is not None:
            for key in t.order:
                v = int_cell(t, key, col)
                if v is not None and not 1 <= v <= 11:
                    chk.bad(name + ".txt", "row %r: reward id %d is not 1-11" % (key, v))
    tb = get(tables, "TreasureBox")
    if tb is not None:
        ws = [int_cell(tb, k, "weight") for k in tb.order]
        if any(w is not None and w < 0 for w in ws) or sum(w or 0 for w in ws) < 1:
            chk.bad("TreasureBox.txt", "weights must be 0 or more and add up to at least 1")
    zp = get(tables, "zhuanpan")
    if zp is not None:
        for key in zp.order:
            v = int_cell(zp, key, "icon")
            if v is not None and not (1 <= v <= 11 or v == 14):
                chk.bad("zhuanpan.txt", "row %r: icon %d is not 1-11 or 14" % (key, v))
    wr = get(tables, "WinStartReward")
    if wr is not None:
        reach = 0
        for key in wr.order:
            need, base = int_cell(wr, key, "istart"), int_cell(wr, key, "istartcount")
            if need is not None and need <= 0:
                chk.bad("WinStartReward.txt", "row %r: istart must be positive" % key)
            if need is not None and base is not None:
                reach = max(reach, need + base)
            for col in ("reward1", "reward2", "reward3"):
                v = cell(wr, key, col, "")
                if v in ("", "0"):
                    continue
                parts = v.split("|")
                if len(parts) != 2 or not all(is_int(p) for p in parts) \
                        or not 1 <= int(parts[0]) <= 13:
                    chk.bad("WinStartReward.txt", "row %r column %r: %r is not id|count"
                            % (key, col, v))
        if reach < LEVEL_COUNT * 3:
            chk.bad("WinStartReward.txt", "boxes end at %d stars; %d can be reached"
                    % (reach, LEVEL_COUNT * 3))
    ga = get(tables, "GameActivity")
    if ga is not None and not any(cell(ga, k, "typeid") == "70" for k in ga.order):
        chk.bad("GameActivity.txt", "no row with typeid 70 (the unlimited-lives event)")


def check_shop(tables, chk):
    bg, pg = get(tables, "BuyGold"), get(tables, "PayGold")
    texts = {100, 330, 660, 1320, 4400, 8800}
    if bg is not None:
        for key in bg.order:
            pk = cell(bg, key, "PayKey", "")
            if pg is not None and pk not in pg.rows:
                chk.bad("BuyGold.txt", "row %r: PayKey %r is not a PayGold row" % (key, pk))
            for col in ("remark", "remarkcn"):
                v = int_cell(bg, key, col)
                if v is not None and v not in texts:
                    chk.bad("BuyGold.txt", "row %r: %s %d has no tile texts" % (key, col, v))
            icon = int_cell(bg, key, "iconType")
            if icon is not None and icon < 0:
                chk.bad("BuyGold.txt", "row %r: iconType must be 0 or more" % key)
            if pg is not None and pk in pg.rows:
                gold = int_cell(pg, pk, "Gold")
                if gold is not None and gold != int_cell(bg, key, "remark"):
                    chk.bad("BuyGold.txt", "row %r shows %s gold but %s grants %d"
                            % (key, cell(bg, key, "remark"), pk, gold))
    if pg is not None:
        pgc = get(tables, "PayGoldChina")
        if pgc is not None:
            for key in pgc.order:
                if key not in pg.rows:
                    chk.bad("PayGold.txt", "China product %r needs a row here too (its price"
                            " is read here)" % key)
        for key in pg.order:
            v = cell(pg, key, "unlimitedlives", "0")
            if is_float(v) and float(v) > 0 and not is_int(v):
                chk.bad("PayGold.txt", "row %r: positive unlimitedlives must be whole" % key)
            a = int_cell(pg, key, "isActivity")
            if a is not None and not 0 <= a <= 5:
                chk.bad("PayGold.txt", "row %r: isActivity must be 0-5" % key)
    for name in ("BuyDaoJuGoogle", "BuyDaojuChina"):
        t = get(tables, name)
        if t is None:
            continue
        for key in t.order:
            v = int_cell(t, key, "iconid")
            if v is not None and not 1 <= v <= 13:
                chk.bad(name + ".txt", "row %r: iconid must be 1-13" % key)
    bd = get(tables, "BuyDaoJuGoogle")
    if bd is not None:
        for key in bd.order:
            if cell(bd, key, "btype") == "0":
                chk.bad("BuyDaoJuGoogle.txt", "row %r is priced in gems, which the global"
                        " edition has not" % key)


def language_keys(tables):
    """Language keys that the tables name."""
    keys = []
    ls = get(tables, "levelSelect")
    if ls is not None:
        keys += sorted({"Level_Type_" + cell(ls, k, "type", "") for k in ls.order})
    for name in ("BuyDaoJuGoogle", "BuyDaojuChina"):
        t = get(tables, name)
        if t is not None:
            for k in t.order:
                keys += [cell(t, k, "bname", ""), cell(t, k, "intro", "")]
    gg = get(tables, "GameGuide")
    if gg is not None:
        for k in gg.order:
            keys += cell(gg, k, "Explain", "").split("|")
    ch = get(tables, "Challenge")
    if ch is not None:
        for k in ch.order:
            keys += ["challenge" + k, "achallenge" + k]
    out, seen = [], set()
    for k in keys:
        if k and k not in seen:
            seen.add(k)
            out.append(k)
    return out


def check_language(tables, chk):
    lang = get(tables, "Language")
    if lang is None:
        return
    for key in language_keys(tables):
        if key not in lang.rows:
            chk.bad("Language.txt", "missing text %r (named by another table)" % key)


def check_config(data_dir, chk):
    path = None
    for ext in (".txt", ".json"):
        p = os.path.join(data_dir, "Config" + ext)
        if os.path.exists(p):
            path = p
            break
    if path is None:
        chk.bad("Config", "Data/Config is missing (Config.txt or Config.json)")
        return
    where = os.path.basename(path)
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        chk.bad(where, "not valid JSON: %s" % e)
        return
    mc = doc.get("MoveToConfig") if isinstance(doc, dict) else None
    if not isinstance(mc, dict):
        chk.bad(where, "no object member \"MoveToConfig\"")
        return
    for m in ("fdelay1", "fdelay2", "fspeed1", "fspeed2"):
        v = mc.get(m)
        ok = isinstance(v, (int, float)) and not isinstance(v, bool) \
            or isinstance(v, str) and is_float(v)
        if not ok:
            chk.bad(where, "MoveToConfig.%s must be a number" % m)


def check_all(data_dir, sounds_file=None, skip=()):
    chk = Checker()
    tables = {}
    for name in LOAD_ORDER:
        if name in skip:
            continue
        path = os.path.join(data_dir, name + ".txt")
        if not os.path.exists(path):
            chk.bad(name + ".txt", "missing (the game loads all 32 tables)")
            continue
        with open(path, "rb") as f:
            raw = f.read()
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError as e:
            chk.bad(name + ".txt", "not UTF-8: %s" % e)
            continue
        if text.startswith("\ufeff"):
            chk.bad(name + ".txt", "starts with a byte-order mark")
        t = parse_table(name, text, chk)
        tables[name] = t
        if name in RULES:
            check_rules(t, RULES[name], chk)
    check_config(data_dir, chk)
    check_board_tables(tables, chk)
    check_sounds(tables, sounds_file, chk)
    check_levels(tables, chk)
    check_level_files(tables, os.path.join(data_dir, "level"), chk)
    check_meta(tables, chk)
    check_shop(tables, chk)
    check_language(tables, chk)
    return chk.problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", default=os.path.join(ROOT, "assets", "Data"))
    ap.add_argument("--sounds", default=os.path.join(ROOT, "tools", "sfx", "sounds.txt"),
                    help="list of the clips that are made (checked when the file exists)")
    ap.add_argument("--skip", nargs="*", default=[], help="tables not to check")
    ap.add_argument("--language-keys", action="store_true",
                    help="print the language keys the tables name and exit")
    args = ap.parse_args(argv)
    if args.language_keys:
        chk = Checker()
        tables = {}
        for name in LOAD_ORDER:
            path = os.path.join(args.data, name + ".txt")
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    tables[name] = parse_table(name, f.read(), chk)
        print("\n".join(language_keys(tables)))
        return 0
    problems = check_all(args.data, args.sounds, set(args.skip))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
