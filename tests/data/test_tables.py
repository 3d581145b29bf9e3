#!/usr/bin/env python3
"""Checks of the design tables and of their checker.

Run: python3 -m unittest discover -s tests/data -p 'test_*.py'   (from the repository root)
"""

import json
import math
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOLS = os.path.join(ROOT, "tools", "data")
DATA = os.path.join(ROOT, "assets", "Data")
sys.path.insert(0, TOOLS)

import check_tables  # noqa: E402
import gen_tables  # noqa: E402
import level_kinds  # noqa: E402
import level_plan  # noqa: E402


def read(name):
    with open(os.path.join(DATA, name + ".txt"), encoding="utf-8") as f:
        return f.read()


def parse(name, text=None):
    chk = check_tables.Checker()
    t = check_tables.parse_table(name, read(name) if text is None else text, chk)
    return t, chk.problems


class CommittedTables(unittest.TestCase):
    def test_checker_passes(self):
        skip = set() if os.path.exists(os.path.join(DATA, "Language.txt")) else {"Language"}
        problems = check_tables.check_all(DATA, os.path.join(ROOT, "tools", "sfx", "sounds.txt"),
                                          skip)
        self.assertEqual(problems, [])

    def test_generator_reproduces_the_committed_files(self):
        gen_tables.build(gen_tables.read_sounds(os.path.join(ROOT, "tools", "sfx", "sounds.txt")),
                         os.path.join(DATA, "level"))
        for t in gen_tables.TABLES:
            with self.subTest(table=t.name):
                self.assertEqual(t.text(), read(t.name), "run tools/data/gen_tables.py")


class ParserFaults(unittest.TestCase):
    """Each broken table text is reported with the fault it has."""

    CASES = [
        ("final line feed", "note\nkey,a,b,\nK,1,2,\n", "ends with a line feed"),
        ("no trailing comma on a row", "note\nkey,a,b,\nK,1,2", "must end with a comma"),
        ("no trailing comma on the header", "note\nkey,a,b\nK,1,2,", "header must end"),
        ("duplicate key", "note\nkey,a,\nK,1,\nK,2,", "duplicate key"),
        ("duplicate column", "note\nkey,a,a,\nK,1,2,", "duplicate column"),
        ("row longer than the header", "note\nkey,a,\nK,1,2,", "more than the header"),
        ("row shorter than the header", "note\nkey,a,b,\nK,1,", "lacks columns b"),
        ("carriage returns", "note\r\nkey,a,\r\nK,1,", "carriage return"),
        ("empty line", "note\nkey,a,\n\nK,1,", "empty key"),
        ("header only one line", "note", "no header"),
    ]

    def test_faults(self):
        for label, text, message in self.CASES:
            with self.subTest(label):
                _, problems = parse("T", text)
                self.assertTrue(any(message in p for p in problems), problems)

    def test_clean_table_parses_like_the_game(self):
        t, problems = parse("T", "free text\nkey,a,b,\nK,1,2,\nL,x y, z,")
        self.assertEqual(problems, [])
        self.assertEqual(t.columns, ["a", "b"])
        self.assertEqual(t.rows["K"], {"a": "1", "b": "2"})
        self.assertEqual(t.rows["L"], {"a": "x y", "b": " z"})  # cells are not trimmed


class DataFaults(unittest.TestCase):
    """Faults across tables, planted in a copy of the committed data."""

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        for name in os.listdir(DATA):
            src = os.path.join(DATA, name)
            if os.path.isfile(src):
                shutil.copy(src, self.dir)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def edit(self, name, old, new):
        path = os.path.join(self.dir, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(old, text)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text.replace(old, new, 1))

    def problems(self):
        return check_tables.check_all(self.dir, None, {"Language"})

    def assertReported(self, message):
        problems = self.problems()
        self.assertTrue(any(message in p for p in problems), problems)

    def test_sound_without_audio_row(self):
        self.edit("GameTop.txt", "lock_open", "lock_opens")
        self.assertReported("sound 'lock_opens' has no Audio row")

    def test_key_in_two_board_tables(self):
        self.edit("Ice.txt", "\nA_1_2,", "\nGD,")
        self.assertReported("key 'GD' is also a row of GameObj")

    def test_missing_level_row(self):
        self.edit("levelSelect.txt", "\n345,", "\n345x,")
        self.assertReported("missing row '345'")

    def test_missing_variant_row(self):
        self.edit("levelSelect.txt", "\n77_1,", "\n77_2,")
        self.assertReported("missing row '77_1'")

    def test_flag_in_lower_case(self):
        self.edit("GameObj.txt", "\nA,1,,1,N,,,Y", "\nA,1,,1,N,,,y")
        self.assertReported("'y' is not Y or N")

    def test_rule_value_of_a_colour_changer(self):
        self.edit("GameObj.txt", "\nC_B,49,300,", "\nC_B,49,,")
        self.assertReported("row 'C_B' needs type 49 and specialtype '300'")

    def test_top_order(self):
        self.edit("GameTop.txt", "\nO,", "\nO_,")
        self.edit("GameTop.txt", "\nI,", "\nO,")
        self.edit("GameTop.txt", "\nO_,", "\nI,")
        self.assertReported("must come in this order")

    def test_missing_config_member(self):
        with open(os.path.join(self.dir, "Config.json"), "w") as f:
            json.dump({"MoveToConfig": {"fdelay1": 0.1, "fdelay2": "x", "fspeed1": 1}}, f)
        problems = self.problems()
        self.assertIn("Config.json: MoveToConfig.fdelay2 must be a number", problems)
        self.assertIn("Config.json: MoveToConfig.fspeed2 must be a number", problems)

    def test_missing_table(self):
        os.remove(os.path.join(self.dir, "VipDay.txt"))
        self.assertReported("VipDay.txt: missing")

    def test_level_file_disagrees_with_level_select(self):
        level_dir = os.path.join(self.dir, "level")
        os.makedirs(level_dir)
        doc = {"name": "lv5", "Objective": {"imove": 20, "levelTpye": 1,
                                            "target": [{"CO1": 12}, {"CO2": 3}]}}
        with open(os.path.join(level_dir, "lv5_1.txt"), "w") as f:
            json.dump(doc, f)
        problems = self.problems()
        # Rows 5_1 and 5 (which reads lv5_1 as no lv5 exists) should say biscuits, 15.
        for key in ("5_1", "5"):
            self.assertTrue(any("row %r is type" % key in p and "makes type 2 iNumber 15" in p
                                for p in problems), problems)
        path = os.path.join(self.dir, "levelSelect.txt")
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        lines = [("%s,2,15," % line.split(",")[0]) if line.split(",")[0] in ("5", "5_1")
                 else line for line in lines]
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines))
        self.assertEqual(self.problems(), [])


class LevelKinds(unittest.TestCase):
    TABLES = {"GameObj": {"A": {}, "GD": {}, "CHO_LV": {}, "DG": {}},
              "GameBarrier": {"CO1": {"gather": "Y"}, "BK1": {"gather": "N"}, "PDB": {}},
              "Ice": {"A_1_1": {}}, "GameSub": {"X": {"isnull": "N"}, "W": {"isnull": "Y"}}}

    def kind(self, level_type, *goals, board=None):
        doc = {"Objective": {"levelTpye": level_type, "target": [{k: n} for k, n in goals]}}
        if board:
            doc["board"] = board
        return level_kinds.kind_of(doc, self.TABLES)

    def test_kinds(self):
        cases = [
            ((1, ("A", 20), ("BK1", 5)), (1, 25)),
            ((1, ("CO1", 12)), (2, 12)),
            ((1, ("A_1_1", 4)), (4, 4)),
            ((1, ("CHO_LV", 9)), (5, 9)),
            ((1, ("DG", 3)), (7, 3)),
            ((1, ("GD", 30)), (9, 30)),
            ((1, ("GD", 30), ("A", 10)), (10, 40)),
            ((4, ("PDB", 50)), (3, 50)),
            ((2, ("A", 10)), (6, 10)),
        ]
        for args, want in cases:
            with self.subTest(args=args):
                self.assertEqual(self.kind(*args), want)

    def test_floor_level_without_count_counts_visible_cells(self):
        board = {"visibleSize": {"width": 3, "height": 2},
                 "sub": [["X#@#0#@#", "W#@#0#@#", "X#@#0#@#", "X#@#0#@#"],
                         ["X#@#0#@#", "X#@#0#@#", "X#@#0#@#"], ["X#@#0#@#"] * 3]}
        self.assertEqual(self.kind(4, ("PDB", 0), board=board), (3, 5))


class Design(unittest.TestCase):
    def test_plan_covers_every_level_and_uses_only_texted_kinds(self):
        plan = level_plan.build()
        self.assertEqual([p["level"] for p in plan], list(range(1, level_plan.LEVEL_COUNT + 1)))
        kinds = {p["kind"] for p in plan}
        self.assertTrue(kinds <= {1, 2, 3, 4, 5, 7, 9, 10}, kinds)  # no tiger or wolf levels
        self.assertEqual(plan[416]["kind"], 1)
        self.assertEqual(plan[470]["kind"], 1)
        for e in level_plan.ELEMENTS:
            self.assertEqual(plan[e.level - 1]["kind"], e.kind, e.name)

    def test_refill_queues(self):
        """Level 1: the guided match in columns 3-5 is followed by a free match of three C;
        otherwise neither level's queues, read as rows above the board, hold a line of three."""
        for name, cascade in (("Level1_1", {0: (2, 3, 4)}), ("Level2_1", {})):
            t, problems = parse(name)
            self.assertEqual(problems, [])
            cols = [t.rows[str(k)]["col"].split("|") for k in range(1, len(t.rows) + 1)]
            self.assertEqual(len(cols), 7, name)
            rows = [[c[v] for c in cols] for v in range(len(cols[0]))]
            for v, row in enumerate(rows):
                for c in range(len(row) - 2):
                    if row[c] == row[c + 1] == row[c + 2]:
                        self.assertEqual(cascade.get(v), (c, c + 1, c + 2),
                                         "%s: line in queue row %d" % (name, v))
            for v in cascade:
                a, b, c = cascade[v]
                self.assertTrue(rows[v][a] == rows[v][b] == rows[v][c])
                self.assertNotEqual(rows[v][a - 1], rows[v][a])
                self.assertNotEqual(rows[v][c + 1], rows[v][c])
            for c, col in enumerate(cols):
                for v in range(len(col) - 2):
                    self.assertFalse(col[v] == col[v + 1] == col[v + 2],
                                     "%s: column %d has three in a row" % (name, c + 1))
                self.assertTrue(set(col) <= set("ABCD"), name)

    def test_map_buttons_keep_apart(self):
        t, _ = parse("MapBtnConf")
        pts = []
        for slot in range(1, 53):
            x, y = int(t.rows[str(slot)]["x"]), int(t.rows[str(slot)]["y"])
            page = (slot - 1) // 13
            pts.append((x, page * 1280 + 1280 - y))
        loop = pts + [(x, u + 4 * 1280) for x, u in pts[:2]]
        steps = [math.dist(a, b) for a, b in zip(loop, loop[1:])]
        self.assertGreater(min(steps), 110)
        self.assertLess(max(steps), 200)
        for i, a in enumerate(pts):
            for b in pts[i + 1:]:
                self.assertGreater(math.dist(a, b), 110)
            self.assertTrue(80 <= a[0] <= 640)


if __name__ == "__main__":
    unittest.main()
