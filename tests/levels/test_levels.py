#!/usr/bin/env python3
"""Checks of the level files, their generator and their checker.

Run: python3 -m unittest discover -s tests/levels -p 'test_*.py'   (from the repository root)
"""

import json
import os
import random
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
sys.path.insert(0, os.path.join(ROOT, "tools", "data"))

import board as bd  # noqa: E402
import check_levels  # noqa: E402
import gen_levels  # noqa: E402
import level_kinds  # noqa: E402
import level_plan  # noqa: E402
import levelfile as lf  # noqa: E402

TABLES = lf.load_tables()
PLAN = level_plan.build()


def load(level, variant=None):
    if variant is None:
        variant = level <= lf.VARIANT_LEVELS
    return json.loads(lf.read_text(lf.level_path(level, variant)))


class CommittedLevels(unittest.TestCase):
    def test_checker_passes(self):
        self.assertEqual(check_levels.check_all(lf.LEVEL_DIR, lf.DATA_DIR), [])

    def test_files_are_what_the_generator_writes(self):
        out = tempfile.mkdtemp()
        try:
            gen_levels.main(["--out", out])
            for level, variant in lf.expected_files():
                with open(lf.level_path(level, variant, out), "rb") as f:
                    fresh = f.read()
                with open(lf.level_path(level, variant), "rb") as f:
                    self.assertEqual(f.read(), fresh, "lv%d%s.txt is stale or hand-edited: run "
                                     "tools/levels/gen_levels.py" % (level, "_1" * variant))
        finally:
            shutil.rmtree(out)

    def test_kinds_follow_the_plan(self):
        tables = {k: v for k, v in TABLES.items()}
        for p in PLAN:
            for variant in ((False, True) if p["level"] <= lf.VARIANT_LEVELS else (False,)):
                kind, number = level_kinds.kind_of(load(p["level"], variant), tables)
                self.assertEqual(kind, p["kind"], "level %d" % p["level"])
                self.assertGreater(number, 0)

    def test_moves_follow_the_plan(self):
        for p in PLAN:
            self.assertEqual(load(p["level"])["Objective"]["imove"], p["moves"])

    def test_variants_differ_only_in_name(self):
        for level in range(1, lf.VARIANT_LEVELS + 1):
            plain, variant = load(level, False), load(level, True)
            self.assertEqual(plain.pop("name"), str(level))
            self.assertEqual(variant.pop("name"), "%d_1" % level)
            self.assertEqual(plain, variant)

    def test_every_element_appears_on_its_introduction_level(self):
        for e in level_plan.ELEMENTS:
            if e.name in ("match", "striped", "wrapped", "combo"):
                continue
            b = bd.Board.from_doc(load(e.level))
            keys = set()
            for r, c in b.cells():
                keys |= {b.obj_key(r, c), b.top_key(r, c), b.barrier_key(r, c), b.ice[r][c][0],
                         b.transfer[r][c][0]}
                if b.obj[r][c][1] == "7":
                    keys.add("G")
            self.assertTrue(keys & set(e.keys) or any(
                check_levels.element_of_key(k) is e for k in keys),
                "level %d introduces %s but does not use it" % (e.level, e.name))

    def test_difficulty_rises_gently(self):
        colours = [len(load(level)["gemSpawnChance"]) for level in range(1, lf.LEVEL_COUNT + 1)]
        self.assertEqual(set(colours[:30]), {4}, "the first 30 levels spawn four colours")
        self.assertNotIn(6, colours[:300], "six colours only in the late levels")
        thirds = [sum(colours[i:i + 212]) / len(colours[i:i + 212]) for i in (0, 212, 424)]
        self.assertLess(thirds[0], thirds[1])
        self.assertLess(thirds[1], thirds[2])
        diffs = [gen_levels.difficulty(level) for level in range(1, lf.LEVEL_COUNT + 1)]
        averages = [sum(diffs[i:i + 50]) / 50 for i in range(0, 600, 50)]
        self.assertEqual(averages, sorted(averages))

    def test_the_levels_with_a_tutorial_file_are_the_tutorial_levels(self):
        self.assertTrue({1, 2} <= check_levels.TUTORIAL_LEVELS)
        for level, variant in lf.expected_files():
            doc = load(level, variant)
            expected = "1" if level in check_levels.TUTORIAL_LEVELS else None
            self.assertEqual(doc.get("isOpenGuide"), expected, level)


class TutorialLevels(unittest.TestCase):
    def start(self, level):
        doc = load(level, True)
        b = bd.Board.from_doc(doc)
        keys = [[b.obj_key(r, c) for c in range(b.W)] for r in range(b.H)]
        queues = lf.refill_queues(TABLES, "Level%d_1" % level)
        return doc, keys, queues

    def test_boards_are_seven_wide_and_spawn_a_to_d(self):
        for level in (1, 2):
            doc, keys, queues = self.start(level)
            self.assertEqual(doc["board"]["visibleSize"], {"width": 7, "height": 7})
            self.assertEqual(list(doc["gemSpawnChance"]), ["A", "B", "C", "D"])
            self.assertEqual(len(queues), 7)
            self.assertTrue(all(k in "ABCD" for row in keys for k in row), "fixed board A-D")
            self.assertEqual(bd.Script(keys, queues).runs(), [], "no line at the start")

    def test_level1_guided_row_then_free_row_of_c(self):
        _, keys, queues = self.start(1)
        t = gen_levels.TUTORIAL[1]
        self.assertNotIn("C", (keys[0][1], keys[0][5]), "top row of columns 2 and 6 holds C")
        self.assertEqual([q[0] for q in queues[2:5]], ["C", "C", "C"])
        s = bd.Script(keys, queues)
        runs = s.play(t["drag"], t["target"])
        self.assertEqual([sorted(r) for r, _ in runs], [[(3, 2), (3, 3), (3, 4)]])
        self.assertEqual(s.history, [[(3, 2), (3, 3), (3, 4)], [(0, 2), (0, 3), (0, 4)]])
        self.assertEqual(s.runs(), [])
        self.assertTrue(s.has_move())

    def test_level1_either_drag_direction_plays_the_same(self):
        _, keys, queues = self.start(1)
        t = gen_levels.TUTORIAL[1]
        a, b = bd.Script(keys, queues), bd.Script(keys, queues)
        a.play(t["drag"], t["target"])
        b.play(t["target"], t["drag"])
        self.assertEqual(a.keys, b.keys)

    def test_level2_line_of_four_leaves_a_stripe_and_nothing_else_clears(self):
        _, keys, queues = self.start(2)
        t = gen_levels.TUTORIAL[2]
        s = bd.Script(keys, queues)
        runs = s.play(t["drag"], t["target"])
        self.assertEqual([sorted(r) for r, _ in runs], [[(3, 1), (3, 2), (3, 3), (3, 4)]])
        self.assertEqual(s.history, [[(3, 1), (3, 2), (3, 4)]])
        self.assertEqual(s.stripes, {t["target"]: "V"})
        second = gen_levels.tutorial_second_swap(s)
        self.assertEqual(second, (t["second"]["drag"], t["second"]["target"]),
                         "the second guided swap fires the stripe in a line of three")
        s.play(*second)
        fired_column = second[1][1]
        self.assertEqual(s.history[1], [(r, fired_column) for r in range(7)])
        self.assertTrue(s.has_move())


class Layout(unittest.TestCase):
    def small_doc(self):
        """A 2 x 2 biscuit level "7" with 25 moves: candy "A" top left, row stripe "B" bottom
        right."""
        b = bd.Board(2, 2)
        b.obj[0][0] = ["A", "@", "0", "@"]
        b.obj[1][1] = ["B", "1", "0", "@"]
        layers = b.layers()
        return {
            "name": "7",
            "Objective": {"levelTpye": 1, "imove": 25, "target": [{"CO1": 12}],
                          "targetPeople": {"1": "owl"},
                          "RemainMoveChangeSkill": dict(lf.REMAIN_MOVE_CHANGE_SKILL)},
            "levelMasteryScore1": 1000, "levelMasteryScore2": 2000, "levelMasteryScore3": 3000,
            "iPandaScore": 50000, "gemSpawnChance": {"A": 10, "B": 10},
            "board": dict([("visibleSize", {"width": 2, "height": 2})]
                          + [(name, layers[name]) for name in lf.LAYERS]),
        }

    def test_editor_layout(self):
        text = lf.serialize(self.small_doc())
        lines = text.split("\r\n")
        self.assertEqual(lines[:13], [
            "{", '"name":"7","Objective":{', '"levelTpye":1,', '"imove":25,', '"target":[',
            "{", '"CO1":12}', "],", '"targetPeople":{', '"1":"owl"}', ",",
            '"RemainMoveChangeSkill":{', '"C_5_SKILL":80,'])
        i = lines.index('"obj":[')
        self.assertEqual(lines[i:i + 4], ['"obj":[', '["A#@#0#@#","@#@#0#@#"],',
                                          '["@#@#0#@#","B#1#0#@#"]', "],"])
        self.assertTrue(text.endswith("]\r\n}\r\n}\r\n"))
        self.assertNotIn("\n", text.replace("\r\n", ""), "every line break is CR LF")
        self.assertEqual(json.loads(text), self.small_doc())

    def test_board_layers_in_editor_order(self):
        text = lf.serialize(self.small_doc())
        at = [text.index('"%s":[' % name) for name in lf.LAYERS]
        self.assertEqual(at, sorted(at))


class CheckerFindsFaults(unittest.TestCase):
    """Each case breaks a good level in one way; the checker must name the fault."""

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.chk = check_levels.Checker(TABLES)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def problems(self, level, change, raw=None):
        doc = load(level)
        change(doc)
        path = os.path.join(self.dir, "lv%d_1.txt" % level if level <= 100 else
                            "lv%d.txt" % level)
        text = raw(lf.serialize(doc)) if raw else lf.serialize(doc)
        with open(path, "wb") as f:
            f.write(text.encode("ascii"))
        self.chk.problems = []
        self.chk.check_file(path, level, level <= 100)
        return "\n".join(self.chk.problems)

    def test_faults(self):
        def reorder(doc):
            m1 = doc.pop("levelMasteryScore1")
            items = list(doc.items())
            doc.clear()
            for k, v in items:
                doc[k] = v
                if k == "levelMasteryScore2":
                    doc["levelMasteryScore1"] = m1

        def set_obj(r, c, cell):
            return lambda doc: doc["board"]["obj"][r].__setitem__(c, cell)

        def set_top(r, c, cell):
            return lambda doc: doc["board"]["top"][r].__setitem__(c, cell)

        def objective(key, value):
            return lambda doc: doc["Objective"].__setitem__(key, value)

        def floor_goal_plus_one(doc):
            (k, n), = doc["Objective"]["target"][0].items()
            doc["Objective"]["target"] = [{k: n + 1}]

        def wall_of_chocolate(doc):
            for c in range(doc["board"]["visibleSize"]["width"]):
                doc["board"]["obj"][2][c] = "CHO#@#0#@#"

        def unbarrier_buried(doc):
            b = doc["board"]
            for r, row in enumerate(b["ice"]):
                for c, cell in enumerate(row):
                    if not cell.startswith("X#"):
                        b["barrier"][r][c] = "N#0#"
                        return

        def short_layer(doc):
            doc["board"]["top"].pop()

        def guide(doc):
            items = list(doc.items())
            doc.clear()
            doc["name"] = items[0][1]
            doc["isOpenGuide"] = "1"
            for k, v in items[1:]:
                doc[k] = v

        floor = next(p["level"] for p in PLAN if p["kind"] == level_plan.FLOOR and
                     p["level"] > 100)
        buried = next(p["level"] for p in PLAN if p["kind"] == level_plan.BURIED and
                      p["level"] > 100)
        cake = next(p["level"] for p in PLAN if p["kind"] == level_plan.CAKE and p["level"] > 100)
        cases = [
            (150, reorder, None, "not in the order"),
            (150, lambda d: None, lambda t: t.replace("\r\n", "\n"), "text layout"),
            (150, set_obj(0, 1, "ZZ#@#0#@#"), None, "is not a valid cell"),
            (150, set_obj(0, 1, "A#5#0#@#"), None, "is not a valid cell"),
            (150, set_top(0, 1, "Z#0#0#"), None, "is not a valid cell"),
            (150, objective("target", [{"Z": 5}]), None, "tops are never credited"),
            (150, objective("target", [{"QQ": 5}]), None, "none of the four board tables"),
            (150, objective("levelTpye", 3), None, "only 1 (common) and 4"),
            (150, lambda d: d.__setitem__("levelMasteryScore3", d["levelMasteryScore2"]), None,
             "star thresholds"),
            (150, lambda d: d["gemSpawnChance"].__setitem__("G", 10), None, "not a plain colour"),
            (150, lambda d: d.__setitem__("gemSpawnChance", {"A": 10, "B": 10, "C": 10}), None,
             "3 spawn colours"),
            (150, short_layer, None, "layer top needs"),
            (150, lambda d: d["board"].__setitem__("visibleSize", [9, 9]), None, "malformed"),
            (150, lambda d: d["Objective"].__setitem__("target", [{"A": "5"}]), None,
             "must be a positive integer"),
            (150, guide, None, "no tutorial file"),
            (150, wall_of_chocolate, None, "can never reach"),
            (10, set_top(3, 3, "T#0#0000#"), None, "before level 35"),
            (floor, floor_goal_plus_one, None, "floor goal"),
            (buried, unbarrier_buried, None, "never collected"),
            (cake, lambda d: d["board"]["top"][-1].__setitem__(3, "@#0#0#"), None,
             "does not end on a cake exit"),
        ]
        for level, change, raw, expect in cases:
            with self.subTest(level=level, expect=expect):
                self.assertIn(expect, self.problems(level, change, raw))

    def test_good_level_has_no_problem(self):
        self.assertEqual(self.problems(150, lambda d: None), "")

    def test_missing_and_stray_files_are_named(self):
        os.makedirs(os.path.join(self.dir, "level"))
        with open(os.path.join(self.dir, "level", "lv9999.txt"), "w") as f:
            f.write("{}")
        problems = check_levels.check_all(os.path.join(self.dir, "level"), lf.DATA_DIR)
        self.assertIn("lv1_1.txt: missing", "\n".join(problems))
        self.assertIn("lv9999.txt: not a level file the game reads", "\n".join(problems))


class BoardRules(unittest.TestCase):
    def test_reach_through_holes_and_doors_not_through_stopping_holes(self):
        b = bd.Board(3, 5)
        for c in range(3):
            b.sub[2][c] = "E"
        b.sub[0][1] = "W"
        self.assertEqual(len(b.unreachable_cells(TABLES)), 6, "lower part cut off")
        b.top[1][1] = ["I", "1", "0000"]
        b.top[3][1] = ["O", "1", "0000"]
        self.assertEqual(b.unreachable_cells(TABLES), [(3, 0), (3, 2)],
                         "one door feeds its column and, by slides, the row below it")
        for c in (0, 2):
            b.top[1][c] = ["I", str(c + 2), "0000"]
            b.top[3][c] = ["O", str(c + 2), "0000"]
        self.assertEqual(b.unreachable_cells(TABLES), [])

    def test_fixed_pieces_feed_nothing_below_but_diagonals_do(self):
        b = bd.Board(3, 3)
        b.obj[0][1] = ["CHO", "@", "0", "@"]
        self.assertEqual(b.unreachable_cells(TABLES), [], "slides from the sides")
        b.obj[0][0] = ["CHO", "@", "0", "@"]
        b.obj[0][2] = ["CHO", "@", "0", "@"]
        self.assertEqual(len(b.unreachable_cells(TABLES)), 6)

    def test_rope_walls_stand_as_the_games_gravity_has_them(self):
        # Rope walls under the second row in the two left columns: the cell under the corner of
        # the walls gets no piece, neither straight down nor by a slide past a wall; its
        # neighbour is fed diagonally around the wall's end, and the row below from there.
        b = bd.Board(5, 4)
        for c in (0, 1):
            b.top[1][c] = ["SZ3", "0", "0100"]
        self.assertEqual(b.unreachable_cells(TABLES), [(2, 0)])
        b.top[1][1] = ["@", "0", "0"]
        self.assertEqual(b.unreachable_cells(TABLES), [])
        # A wall between two columns stops the slide through the side route only.
        b.top[1][0] = ["SZ3", "0", "0100"]
        b.top[2][1] = ["SZ3", "0", "0010"]
        self.assertEqual(b.unreachable_cells(TABLES), [(2, 0)])

    def test_deal_draws_no_line_and_blocking_tops_hide_pieces(self):
        b = bd.Board(5, 5)
        keys = b.deal(["A", "B", "C"], random.Random(3), TABLES)
        self.assertEqual(len(keys), 25)
        self.assertEqual(b.lines(keys, TABLES), set())
        keys = {(r, c): "A" for r in range(5) for c in range(5)}
        self.assertTrue(b.line_through(2, 2, keys, TABLES))
        b.top[2][1] = ["X1", "0", "0000"]
        b.top[1][2] = ["X1", "0", "0000"]
        self.assertTrue(b.line_through(2, 2, keys, TABLES), "2,2 .. 2,4 still a line")
        b.top[2][3] = ["X1", "0", "0000"]
        b.top[3][2] = ["X1", "0", "0000"]
        self.assertFalse(b.line_through(2, 2, keys, TABLES))


if __name__ == "__main__":
    unittest.main()
