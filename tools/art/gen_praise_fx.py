#!/usr/bin/env python3
"""Writes the UI effects of the praise words and of the start show's "+5" badge (standard
library only):

    python3 tools/art/gen_praise_fx.py [--art DIR] [--assets DIR]

    art/UI/Hud/addmove5.svg              the "+5" badge: candy letters like the praise words
    art/UI/Hud/badge_red.svg, badge_green.svg   the plates of the booster bar's count badges:
                                         red under a count, green under the plus of an empty
                                         booster
    Prefabs/UI/Praise/FX_par_great       sparks bursting around "Great!" (1.2 s)
    Prefabs/UI/Praise/FX_par_amazing     stars and sparks around "Perfect!" (1.6 s)
    Prefabs/UI/Praise/FX_par_wonderful   a ring, stars and sparks around "Wonderful!" (2.2 s)
    Prefabs/UI/Hud/fx_addmove            rays, a ring and sparks behind the "+5" badge (1.6 s)
    Prefabs/UI/Hud/fx_star_fly           the spinning star that carries the five moves to the
                                         moves counter, with a glow; it pops and fades there
    Anim/UI/Fx/<name>                    their animator controllers (one state that plays once)

They are UI effects: pictures under the praise overlay's and the HUD's canvases, each piece an
Image moved, turned, scaled and faded by its controller, so they sit in the canvas's reference
units and draw in its order. Every effect has finished before the code destroys it (2, 2 and
3 s for the praise words, 5 s for the badge's). Everything it writes is committed; the build
only renders the picture.
"""

import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402
import gen_praise_art as P  # noqa: E402

SPARK = "Img/Effect/spark"
STAR = "Img/Effect/star"
GLOW = "Img/Effect/glow"
RING = "Img/Effect/ring"
BEAM = "Img/Effect/beam"
STAR_FLY = "UI/Hud/star_fly"


def key(time, value, curve=None):
    k = {"time": round(time, 3), "value": value}
    if curve:
        k["curve"] = curve
    return k


def r2(v):
    return round(v, 1)


def image(name, sprite, size, colour="#FFFFFF", alpha=0.0, scale=None, pos=(0, 0)):
    t = {"type": "RectTransform", "sizeDelta": [size, size], "anchoredPosition": list(pos)}
    if scale is not None:
        t["scale"] = [scale, scale, 1]
    hexa = "%02X" % int(round(alpha * 255))
    return {"name": name, "layer": "UI", "transform": t,
            "components": [{"type": "Image", "sprite": sprite, "color": colour + hexa,
                            "raycastTarget": False}]}


def root(name, controller, children, size=100):
    return {"name": name, "layer": "UI",
            "transform": {"type": "RectTransform", "sizeDelta": [size, size]},
            "components": [{"type": "Animator", "controller": "Anim/UI/Fx/" + controller}],
            "children": children}


def clip(length, curves, loop=False):
    return {"parameters": [], "states": [
        {"name": "Play", "clip": {"length": length, "loop": loop, "curves": curves}}],
        "transitions": []}


def burst(rng, prefix, count, sprite, colours, start, dist, size, life, spin=180, delay=0.0):
    """Pieces flying out from the centre on an even spread of angles (with a little jitter),
    each popping in, slowing down and fading; returns (children, curves)."""
    children, curves = [], []
    for i in range(count):
        name = "%s%d" % (prefix, i)
        a = 2 * math.pi * (i + rng.uniform(-.3, .3)) / count
        d = rng.uniform(*dist)
        s = rng.uniform(*size)
        t0 = delay + rng.uniform(0, .08)
        t1 = t0 + rng.uniform(*life)
        x0, y0 = start * math.cos(a), start * math.sin(a)
        x1, y1 = d * math.cos(a), d * math.sin(a)
        children.append(image(name, sprite, s, colours[i % len(colours)], scale=0))
        curves += [
            {"path": name, "property": "anchoredPosition",
             "keys": [key(t0, [r2(x0), r2(y0)], "OutQuad"), key(t1, [r2(x1), r2(y1)])]},
            {"path": name, "property": "scale",
             "keys": [key(0, [0, 0]), key(t0, [0, 0], "OutBack"),
                      key(t0 + .15, [1, 1], "InSine"), key(t1, [.4, .4])]},
            {"path": name, "property": "alpha",
             "keys": [key(0, [0]), key(t0, [1]), key(t0 + (t1 - t0) * .55, [1], "InSine"),
                      key(t1, [0])]},
            {"path": name, "property": "rotation",
             "keys": [key(t0, 0), key(t1, r2(rng.uniform(-spin, spin)))]},
        ]
    return children, curves


def flash(name, sprite, size, colour, t, peak, scale=(.4, 1.6), delay=0.0):
    child = image(name, sprite, size, colour, scale=0)
    curves = [
        {"path": name, "property": "scale",
         "keys": [key(0, [0, 0]), key(delay, [scale[0], scale[0]], "OutQuad"),
                  key(delay + t, [scale[1], scale[1]])]},
        {"path": name, "property": "alpha",
         "keys": [key(0, [0]), key(delay, [peak]), key(delay + t * .4, [peak], "InSine"),
                  key(delay + t, [0])]},
    ]
    return [child], curves


def effect(name, parts, length):
    children, curves = [], []
    for c, k in parts:
        children += c
        curves += k
    return root(name, name, children), clip(length, curves)


GOLD = ["#FFF3A0", "#FFD24A", "#FFFFFF"]
BLUE = ["#BFF1FF", "#7FD8FF", "#FFFFFF"]
PINK = ["#FFD0F4", "#FF8AD8", "#FFFFFF", "#FFF3A0"]
RAINBOW = ["#FF6B6B", "#FFD24A", "#7DFF8A", "#7FD8FF", "#C89BFF", "#FFFFFF"]


def praise_great(rng):
    return effect("FX_par_great", [
        flash("glow", GLOW, 300, "#BFF1FF", .5, .8),
        burst(rng, "spark", 12, SPARK, BLUE, 40, (170, 260), (26, 44), (.6, .9)),
    ], 1.2)


def praise_amazing(rng):
    return effect("FX_par_amazing", [
        flash("glow", GLOW, 420, "#FFD0F4", .6, .85),
        burst(rng, "star", 8, STAR, PINK, 60, (220, 320), (38, 60), (.8, 1.2), spin=240),
        burst(rng, "spark", 14, SPARK, PINK, 30, (140, 240), (22, 36), (.5, .8), delay=.1),
    ], 1.6)


def praise_wonderful(rng):
    return effect("FX_par_wonderful", [
        flash("glow", GLOW, 480, "#FFF3A0", .7, .9),
        flash("ring", RING, 260, "#FFFFFF", .8, .8, scale=(.3, 2.4), delay=.05),
        burst(rng, "star", 10, STAR, RAINBOW, 60, (240, 360), (40, 64), (1.0, 1.5), spin=300),
        burst(rng, "spark", 16, SPARK, GOLD, 40, (160, 280), (22, 38), (.6, 1.0), delay=.15),
        burst(rng, "late", 8, SPARK, RAINBOW, 80, (200, 300), (18, 30), (.6, .9), delay=.6),
    ], 2.2)


def rays(count, length, width, colour, t):
    """Beams turning slowly behind the badge, in and out with it."""
    name = "rays"
    beams = []
    for i in range(count):
        b = image("beam%d" % i, BEAM, length, colour, alpha=.55)
        b["transform"]["sizeDelta"] = [width, length]
        b["transform"]["pivot"] = [.5, 0]
        b["transform"]["rotation"] = [0, 0, 360 * i / count]
        beams.append(b)
    node = {"name": name, "layer": "UI",
            "transform": {"type": "RectTransform", "sizeDelta": [10, 10], "scale": [0, 0, 1]},
            "children": beams}
    curves = [
        {"path": name, "property": "scale",
         "keys": [key(0, [0, 0], "OutBack"), key(.25, [1, 1]), key(t - .4, [1.1, 1.1], "InSine"),
                  key(t, [0, 0])]},
        {"path": name, "property": "rotation", "keys": [key(0, 0), key(t, 60)]},
    ]
    return [node], curves


def addmove(rng):
    return effect("fx_addmove", [
        rays(10, 190, 46, "#FFF3A0", 1.5),
        flash("glow", GLOW, 360, "#C8FF9A", .6, .9),
        flash("ring", RING, 220, "#FFFFFF", .6, .8, scale=(.3, 2.0), delay=.05),
        burst(rng, "spark", 14, SPARK, GOLD + ["#C8FF9A"], 40, (160, 250), (24, 40), (.6, .9),
              delay=.05),
    ], 1.6)


def star_fly():
    """The carried star: a glow under a spinning star while it flies (0.8 s), then a pop and a
    fade on the moves number."""
    children = [image("glow", GLOW, 150, "#FFF3A0", alpha=.8),
                image("star", STAR_FLY, 76, alpha=1.0)]
    curves = [
        {"path": "star", "property": "rotation", "keys": [key(0, 0), key(.8, -480)]},
        {"path": "star", "property": "scale",
         "keys": [key(0, [1, 1]), key(.8, [1, 1], "OutQuad"), key(1.15, [1.6, 1.6])]},
        {"path": "star", "property": "alpha",
         "keys": [key(0, [1]), key(.85, [1], "InSine"), key(1.15, [0])]},
        {"path": "glow", "property": "scale",
         "keys": [key(0, [1, 1], "InOutSine"), key(.3, [1.25, 1.25], "InOutSine"),
                  key(.6, [1, 1], "OutQuad"), key(1.15, [2, 2])]},
        {"path": "glow", "property": "alpha",
         "keys": [key(0, [.8]), key(.8, [.8], "InSine"), key(1.15, [0])]},
    ]
    return root("fx_star_fly", "fx_star_fly", children, size=76), clip(1.2, curves)


def badge_svg(top, mid, low):
    """A round glossy plate with a white rim, 48 px."""
    defs = (G.rad("f", .42, .35, .7, (0, top), (.55, mid), (1, low)) +
            G.lin("h", 0, 0, 0, 1, (0, "#fff", .8), (1, "#fff", 0)))
    body = (f'<circle cx="24" cy="25.5" r="21" fill="#2a0c4a" opacity=".35"/>'
            f'<circle cx="24" cy="24" r="21" fill="url(#f)" stroke="#fff" stroke-width="3"/>'
            f'<ellipse cx="24" cy="15" rx="13" ry="7" fill="url(#h)" opacity=".7"/>')
    return G.svg(48, 48, body, defs)


def outputs():
    rng = random.Random(23)
    return {
        "Praise/FX_par_great": praise_great(rng),
        "Praise/FX_par_amazing": praise_amazing(rng),
        "Praise/FX_par_wonderful": praise_wonderful(rng),
        "Hud/fx_addmove": addmove(rng),
        "Hud/fx_star_fly": star_fly(),
    }


def main():
    parser = G.arg_parser(__doc__)
    parser.add_argument("--assets", default=os.path.join(G.ROOT, "assets"), help="assets folder")
    args = parser.parse_args()
    G.write_svgs(args.art, {
        "UI/Hud/addmove5": P.word_svg("+5", "#d8ff9a", "#3cb81c"),
        "UI/Hud/badge_red": badge_svg("#ff9aa8", "#f0324e", "#a8102a"),
        "UI/Hud/badge_green": badge_svg("#c8ff9a", "#4cc21e", "#237d10"),
    })
    for path, (template, controller) in outputs().items():
        name = path.split("/")[-1]
        G.write_text(os.path.join(args.assets, "Prefabs", "UI", path + ".json"),
                     json.dumps(template, indent=1) + "\n")
        G.write_text(os.path.join(args.assets, "Anim", "UI", "Fx", name + ".json"),
                     json.dumps(controller, indent=1) + "\n")


if __name__ == "__main__":
    main()
