"""The node-binding generator (tools/bindings/gen_bindings.py): field names and order, binding and
wiring order, button kinds, handlers, registration, and the errors it stops the build with.

Run: python3 -m unittest discover -s tests/ui -p test_gen_bindings.py
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TOOL = os.path.join(ROOT, "tools", "bindings", "gen_bindings.py")


def node(name, components=(), children=(), **extra):
    out = {"name": name, "components": [{"type": c} for c in components]}
    if children:
        out["children"] = list(children)
    out.update(extra)
    return out


# The quit confirmation: the worked example of the binding pattern.
GAME_QUIT = node("GameQuitPanel", ["CanvasGroup", "GameQuitPanel"], [
    node("bgImage", ["Image"], [
        node("titleText", ["Text", "Shadow"]),
        node("CenterText", ["Text"]),
        node("QuitButton", ["Image", "Button"], [node("QuitText", ["Text"])]),
        node("keepButton", ["Image", "Button"], [node("keepText", ["Text"])]),
        node("S_CloseButton", ["Image", "Button"]),
    ]),
])


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.assets = os.path.join(self.dir, "assets")
        self.classes = os.path.join(self.dir, "src")
        self.out = os.path.join(self.dir, "out")
        os.makedirs(os.path.join(self.assets, "Prefabs", "UI"))
        os.makedirs(os.path.join(self.classes, "level_panels"))

    def tearDown(self):
        self.tmp.cleanup()

    def template(self, resource, data):
        path = os.path.join(self.assets, resource + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(data if isinstance(data, str) else json.dumps(data))
        return path

    def header(self, rel):
        path = os.path.join(self.classes, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").close()

    def run_tool(self, *templates):
        cmd = [sys.executable, TOOL, "--out-dir", self.out, "--register", "GeneratedPanels",
               "--asset-root", self.assets, "--class-root", self.classes,
               "--depfile", os.path.join(self.out, "GeneratedPanels.d")] + list(templates)
        return subprocess.run(cmd, capture_output=True, text=True)

    def generate(self, *templates):
        r = self.run_tool(*templates)
        self.assertEqual(r.returncode, 0, r.stderr)
        return r

    def read(self, name):
        with open(os.path.join(self.out, name)) as f:
            return f.read()

    def fails(self, fragment, *templates):
        r = self.run_tool(*templates)
        self.assertEqual(r.returncode, 1)
        self.assertIn(fragment, r.stderr)
        self.assertEqual(r.stderr.count("\n"), 1, r.stderr)  # one clear line

    # ---- the worked example ----------------------------------------------------------------

    def test_the_quit_panel_binds_as_the_pattern_says(self):
        self.header("level_panels/GameQuitPanel.h")
        self.generate(self.template("Prefabs/UI/GameQuitPanel", GAME_QUIT))
        detail = self.read("GameQuitPanelDetail.h")
        fields = re.findall(r"engine::Ref<[^>]+> (\w+);", detail)
        self.assertEqual(fields, [
            "bgImage_Image", "titleText_Text", "titleText_Shadow", "CenterText_Text",
            "QuitButton_Image", "QuitButton_Button", "QuitText_Text", "keepButton_Image",
            "keepButton_Button", "keepText_Text", "S_CloseButton_Image", "S_CloseButton_Button"])
        base = self.read("GameQuitPanelBase.cpp")
        paths = re.findall(r'PanelBinding::Node\(root, "([^"]*)"\)', base)
        self.assertEqual(paths, [
            "bgImage/titleText", "bgImage/CenterText", "bgImage/QuitButton/QuitText",
            "bgImage/QuitButton", "bgImage/keepButton/keepText", "bgImage/keepButton",
            "bgImage/S_CloseButton", "bgImage"])
        wiring = re.findall(r"Wire\(detail\.(\w+), BtnType::(\w+),", base)
        self.assertEqual(wiring, [("QuitButton_Button", "NONE"), ("keepButton_Button", "NONE"),
                                  ("S_CloseButton_Button", "STATIC")])
        header = self.read("GameQuitPanelBase.h")
        slots = re.findall(r"virtual void (\w+)\(\)", header)
        self.assertEqual(slots, ["InitUI", "OnQuitButton", "OnkeepButton", "OnS_CloseButton"])
        self.assertIn("void GameQuitPanelBase::OnS_CloseButton() "
                      "{ UI::Instance().ClosePanel(true, false); }", base)
        self.assertIn('engine::Log::Error(std::string("UI error :") + e.what());', base)
        reg = self.read("GeneratedPanels.cpp")
        self.assertIn('#include "level_panels/GameQuitPanel.h"', reg)
        self.assertIn('RegisterType<GameQuitPanel>("GameQuitPanel");', reg)

    def test_outputs_are_rewritten_only_when_their_text_changes(self):
        self.header("level_panels/GameQuitPanel.h")
        t = self.template("Prefabs/UI/GameQuitPanel", GAME_QUIT)
        self.generate(t)
        path = os.path.join(self.out, "GameQuitPanelBase.cpp")
        os.utime(path, (1000, 1000))
        self.generate(t)
        self.assertEqual(os.stat(path).st_mtime, 1000)
        deps = self.read("GeneratedPanels.d")
        self.assertIn("GameQuitPanel.h", deps)

    # ---- naming and kinds --------------------------------------------------------------------

    def test_names_duplicates_and_plural_fields(self):
        data = node("OddPanel", ["OddPanelBase"], [
            node("Image (1)", ["Image"]),
            node("9lives", ["Text"]),
            node("Title", ["Text", "Shadow", "Outline", "Shadow"]),
            node("Row", [], [node("Label", ["Text"])]),
            node("Label", ["Text", "Image"]),
            node("Plain", ["LayoutElement", "CanvasGroup"]),
        ])
        self.generate(self.template("Prefabs/UI/OddPanel", data))
        detail = self.read("OddPanelDetail.h")
        fields = re.findall(r"> (\w+);", detail)
        self.assertEqual(fields, ["Image1_Image", "_9lives_Text", "Title_Text", "Title_Shadows",
                                  "Title_Outline", "Label_Text", "Label_Image"])
        self.assertIn("std::vector<engine::Ref<engine::Shadow>> Title_Shadows;", detail)
        base = self.read("OddPanelBase.cpp")
        # Both places of "Label" bind; the later one (post-order) wins.
        self.assertLess(base.index('"Row/Label"'), base.index('Node(root, "Label")'))
        self.assertIn("detail.Title_Shadows = PanelBinding::All<engine::Shadow>(node);", base)
        self.assertNotIn('"Plain"', base)  # nothing of it binds
        # A panel whose root carries the generated base registers the base itself.
        self.assertIn('RegisterType<OddPanelBase>("OddPanelBase");',
                      self.read("GeneratedPanels.cpp"))

    def test_button_kinds_follow_the_name_and_the_panel_exceptions(self):
        buttons = ["S_CloseButton", "SignButton", "chengjiuBtn", "login", "Facebtn", "other"]
        for x, static in (("Login", {"S_CloseButton", "SignButton", "chengjiuBtn"}),
                          ("Setting", {"S_CloseButton", "login", "Facebtn"}),
                          ("Shop", {"S_CloseButton"})):
            with self.subTest(panel=x):
                data = node(x + "Panel", [x + "PanelBase"],
                            [node(b, ["Image", "Button"]) for b in buttons])
                self.generate(self.template("Prefabs/UI/%sPanel" % x, data))
                wiring = dict(re.findall(r"Wire\(detail\.(\w+)_Button, BtnType::(\w+),",
                                         self.read("%sPanelBase.cpp" % x)))
                self.assertEqual({b for b, k in wiring.items() if k == "STATIC"}, static)

    def test_a_button_named_like_a_life_cycle_hook_gets_a_handler_of_its_own(self):
        data = node("PausePanel", ["PausePanelBase"],
                    [node(b, ["Image", "Button"]) for b in ("Quit", "Resume", "Exit")])
        self.generate(self.template("Prefabs/UI/PausePanel", data))
        header = self.read("PausePanelBase.h")
        slots = re.findall(r"virtual void (\w+)\(\)", header)
        self.assertEqual(slots, ["InitUI", "OnQuit", "OnResumeButton", "OnExitButton"])
        base = self.read("PausePanelBase.cpp")
        self.assertIn("if (self) self->OnResumeButton();", base)
        self.assertNotIn("self->OnResume();", base)

    def test_lottery_and_play_swallow_binding_errors(self):
        for x, silent in (("Lottery", True), ("Play", True), ("Pause", False)):
            with self.subTest(panel=x):
                self.generate(self.template("Prefabs/UI/%sPanel" % x,
                                            node(x + "Panel", [x + "PanelBase"])))
                self.assertEqual("UI error :" not in self.read("%sPanelBase.cpp" % x), silent)

    def test_nested_templates_and_game_components(self):
        self.header("meta/ChallengeObj.h")
        self.header("shop/BuyGoldeUI.h")
        self.template("Prefabs/UI/Parts/Row", node("Row", ["Image", "ChallengeObj"],
                                                   [node("Count", ["Text"])]))
        data = node("ChallengePanel", ["ChallengePanelBase"], [
            node("First", [], template="Prefabs/UI/Parts/Row"),
            node("Gold", ["BuyGoldeUI.Lgold"]),
        ])
        self.generate(self.template("Prefabs/UI/ChallengePanel", data))
        detail = self.read("ChallengePanelDetail.h")
        self.assertIn("engine::Ref<ChallengeObj> First_ChallengeObj;", detail)
        self.assertIn("engine::Ref<engine::Text> Count_Text;", detail)
        self.assertIn("engine::Ref<BuyGoldeUI::Lgold> Gold_Lgold;", detail)
        self.assertIn('#include "meta/ChallengeObj.h"', detail)
        self.assertIn('"First/Count"', self.read("ChallengePanelBase.cpp"))
        deps = self.read("GeneratedPanels.d")
        self.assertIn(os.path.join("Parts", "Row.json"), deps)
        self.assertIn("ChallengeObj.h", deps)

    # ---- errors -------------------------------------------------------------------------------

    def test_errors_name_the_template_and_the_node(self):
        cases = [
            ("Prefabs/UI/APanel", node("APanel", ["APanelBase"], [node("x", ["Gizmo"])]),
             'template "Prefabs/UI/APanel", node "x": the component "Gizmo"'),
            ("Prefabs/UI/BPanel", node("BPanel", ["CanvasGroup"]),
             "the root carries no BPanel or BPanelBase component"),
            ("Prefabs/UI/CPanel", node("CPanel", ["CPanel"]), "no class root has CPanel.h"),
            ("Prefabs/UI/DPanel", node("DPanel", ["DPanelBase"],
                                       [node("n", [], template="Prefabs/UI/Nowhere")]),
             'the nested template "Prefabs/UI/Nowhere" is in no asset root'),
            ("Prefabs/UI/EPanel", node("EPanel", ["EPanelBase"], [node("(-)", ["Text"])]),
             'node "(-)": the name leaves no identifier'),
            ("Prefabs/UI/FPanel", "{\"name\": ", 'template "Prefabs/UI/FPanel": not JSON'),
            ("Prefabs/UI/Helper", node("Helper", []), "a panel template is named <X>Panel.json"),
            ("Prefabs/UI/GPanel", node("GPanel", ["GPanelBase"],
                                       [node("n", [], template="Prefabs/UI/GPanel")]),
             'the template "Prefabs/UI/GPanel" includes itself'),
        ]
        for resource, data, fragment in cases:
            with self.subTest(resource=resource):
                self.fails(fragment, self.template(resource, data))

    def test_a_failed_run_writes_nothing(self):
        bad = self.template("Prefabs/UI/APanel", node("APanel", ["APanelBase"],
                                                       [node("x", ["Gizmo"])]))
        good = self.template("Prefabs/UI/BPanel", node("BPanel", ["BPanelBase"]))
        self.assertEqual(self.run_tool(good, bad).returncode, 1)
        self.assertFalse(os.path.exists(os.path.join(self.out, "BPanelBase.cpp")))


if __name__ == "__main__":
    unittest.main()
