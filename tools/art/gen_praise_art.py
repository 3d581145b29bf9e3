#!/usr/bin/env python3
"""Writes the praise words shown after a strong combo (standard library only):

    python3 tools/art/gen_praise_art.py [--art DIR] [--assets DIR]

    art/UI/Praise/<word>.svg      "Good!", "Great!", "Nice!", "Perfect!", "Amazing!" and
                                  "Wonderful!": glossy candy letters with a white and a plum
                                  outline, the text turned into paths from DejaVu Sans Bold so
                                  rendering never depends on installed fonts
    assets/Anim/UI/Praise.json    the praise animator: "show1" pops a word in and lets it
                                  fade, "show2" does it bigger and with a wobble

The SVGs and the controller it writes are committed; the build only renders the pictures.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402
import ttf_outline  # noqa: E402

n = G.n
WORDS = [  # entry of ListImgText, word, top, bottom colour
    ("good", "Good!", "#b8ff8a", "#2fa81c"),
    ("great", "Great!", "#9fe6ff", "#1f78d6"),
    ("nice", "Nice!", "#ffe08a", "#ff8a1c"),
    ("perfect", "Perfect!", "#ffb6f0", "#c8179a"),
    ("amazing", "Amazing!", "#ffd2a8", "#e0401c"),
    ("wonderful", "Wonderful!", "#fff3a0", "#ff5a9a"),
]


def word_svg(text, top, bottom):
    font = ttf_outline.Font(G.BOLD_FONT)
    size = 96
    glyphs = ttf_outline.text_paths(font, text, size, tracking=-1)
    total = sum(a for _, a, _ in glyphs)
    w, h = int(total + 60), 150
    x = 30
    baseline = 108
    shapes = []
    for i, (d, adv, box) in enumerate(glyphs):
        tilt = (-4, 3, -2, 4, -3)[i % 5]
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        t = (f"translate({n(x + cx)} {n(baseline + cy)}) rotate({tilt}) "
             f"translate({n(-cx)} {n(-cy)})")
        shapes.append(f'<path d="{d}" transform="{t}"/>')
        x += adv
    letters = "".join(shapes)
    defs = (G.lin("f", 0, 0, 0, 1, (0, top), (1, bottom)) +
            G.lin("h", 0, 0, 0, 1, (0, "#fff", .75), (.5, "#fff", .15), (1, "#fff", 0)) +
            G.blur("b", 4))
    join = 'stroke-linejoin="round" stroke-linecap="round"'
    body = (f'<g fill="#2a0c4a" stroke="#2a0c4a" stroke-width="26" {join} opacity=".45" '
            f'filter="url(#b)" transform="translate(0 7)">{letters}</g>'
            f'<g fill="#4a1670" stroke="#4a1670" stroke-width="24" {join}>{letters}</g>'
            f'<g fill="#fff" stroke="#fff" stroke-width="12" {join}>{letters}</g>'
            f'<g fill="url(#f)">{letters}</g>'
            f'<g fill="url(#h)" opacity=".8" transform="translate(0 -4)">{letters}</g>')
    return G.svg(w, h, body, defs)


def key(time, value, curve=None):
    k = {"time": time, "value": value}
    if curve:
        k["curve"] = curve
    return k


def controller():
    def show(length, peak, wobble):
        scale = [key(0, [0, 0], "OutBack"), key(.22, [peak, peak], "InOutSine"),
                 key(.4, [1, 1])]
        if wobble:
            scale += [key(.55, [1.06, .94], "InOutSine"), key(.7, [.96, 1.04], "InOutSine"),
                      key(.85, [1, 1])]
        return {"length": length, "loop": False, "curves": [
            {"path": "TextEffectObj", "property": "scale", "keys": scale},
            {"path": "TextEffectObj", "property": "alpha",
             "keys": [key(0, [1]), key(length - .35, [1], "InSine"), key(length, [0])]}]}
    return {
        "parameters": [{"name": "show1", "type": "trigger"}, {"name": "show2", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"length": 1, "loop": True, "curves": [
                {"path": "TextEffectObj", "property": "alpha", "keys": [key(0, [0])]}]}},
            {"name": "Show1", "clip": show(1.2, 1.2, False)},
            {"name": "Show2", "clip": show(1.5, 1.35, True)},
        ],
        "transitions": [
            {"from": "Any", "to": "Show1", "canTransitionToSelf": True,
             "conditions": [{"param": "show1"}]},
            {"from": "Any", "to": "Show2", "canTransitionToSelf": True,
             "conditions": [{"param": "show2"}]},
            {"from": "Show1", "to": "Idle", "hasExitTime": True, "exitTime": 1},
            {"from": "Show2", "to": "Idle", "hasExitTime": True, "exitTime": 1},
        ],
    }


def main():
    parser = G.arg_parser(__doc__)
    parser.add_argument("--assets", default=os.path.join(G.ROOT, "assets"), help="assets folder")
    args = parser.parse_args()
    G.write_svgs(args.art, {f"UI/Praise/{k}": word_svg(t, a, b) for k, t, a, b in WORDS})
    import json
    G.write_text(os.path.join(args.assets, "Anim", "UI", "Praise.json"),
                 json.dumps(controller(), indent=1) + "\n")


if __name__ == "__main__":
    main()
