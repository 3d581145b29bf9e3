#!/usr/bin/env python3
"""Writes the in-level boosters' use animations and effects (standard library only), from the
booster icons of the HUD and the particle helpers of gen_effects.py:

    python3 tools/art/gen_booster_anims.py [--assets DIR]

    Anim/Booster/Spoon     the spoon dips onto the chosen piece and scoops it up; event "use"
                           at 0.5 s, when the piece goes
    Anim/Booster/Dropper   the dropper squeezes over the chosen piece; event "use" at 0.5 s,
                           when the pulse starts
    Anim/Booster/Brush     a brush held for its sweep, wiggling (its move is the code's)
    Anim/Booster/Cream     the cream can shakes and sprays onto the piece (0.8 s)
    Prefabs/Booster/...    their templates (skill_spoon, skill_dropper, skill_brush,
                           skill_cream), the spoon's hit burst (par_skill_spoon), a flying drop
                           (par_skill_dropper), its splash (par_jam) and the brush's trail
                           (Brush_Trailler)

The animations draw at order 60, above the board and its effects. Everything it writes is
committed.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402
import gen_effects as E  # noqa: E402

ROOT = G.ROOT
ICON = "Img/ShowIcon/boosters_icon_"  # 1 spoon, 2 shuffle, 3 brush, 4 dropper, 5 cream


def skeleton(sprite, size, animation, events=False):
    out = {
        "bones": [{"name": "root"}, {"name": "tool", "parent": "root"}],
        "slots": [{"name": "tool", "bone": "tool", "attachment": "tool"}],
        "skins": {"default": {"tool": {"tool": {"sprite": sprite, "width": size,
                                                  "height": size}}}},
        "animations": {"use": animation},
    }
    if events:
        out["events"] = {"use": {}}
    return out


def fade(*keys):
    return {"tool": {"color": [{"time": t, "color": [1, 1, 1, a]} for t, a in keys]}}


def spoon():
    return skeleton(ICON + "1", 1.3, {
        "duration": 1.0,
        "bones": {"tool": {
            "translate": [{"time": 0, "x": .3, "y": .5, "curve": "OutQuad"},
                          {"time": .35, "x": 0, "y": -.35, "curve": "InOutSine"},
                          {"time": .5, "x": -.1, "y": -.45, "curve": "OutBack"},
                          {"time": .8, "x": -.2, "y": .4}],
            "rotate": [{"time": 0, "angle": 20, "curve": "OutQuad"},
                       {"time": .35, "angle": -10, "curve": "InOutSine"},
                       {"time": .5, "angle": -35, "curve": "OutBack"},
                       {"time": .8, "angle": -50}]}},
        "slots": fade((0, 0), (.1, 1), (.75, 1), (1, 0)),
        "events": [{"time": .5, "name": "use"}]}, events=True)


def dropper():
    return skeleton(ICON + "4", 1.3, {
        "duration": 1.4,
        "bones": {"tool": {
            "translate": [{"time": 0, "x": 0, "y": .6, "curve": "OutQuad"},
                          {"time": .3, "x": 0, "y": 0}],
            "scale": [{"time": .3, "x": 1, "y": 1, "curve": "InOutSine"},
                      {"time": .45, "x": 1.12, "y": .86, "curve": "OutBack"},
                      {"time": .6, "x": 1, "y": 1, "curve": "InOutSine"},
                      {"time": .75, "x": 1.12, "y": .86, "curve": "OutBack"},
                      {"time": .9, "x": 1, "y": 1}]}},
        "slots": fade((0, 0), (.12, 1), (1.1, 1), (1.4, 0)),
        "events": [{"time": .5, "name": "use"}]}, events=True)


def brush():
    return skeleton(ICON + "3", 1.2, {
        "duration": 2.4,
        "bones": {"tool": {
            "rotate": [{"time": t, "angle": a, "curve": "InOutSine"}
                       for t, a in ((0, -12), (.3, 12), (.6, -12), (.9, 12), (1.2, -12),
                                    (1.5, 12), (1.8, -12), (2.1, 12), (2.4, -12))]}},
        "slots": fade((0, 0), (.15, 1), (2.2, 1), (2.4, 0)),
        "events": [{"time": .8, "name": "use"}]}, events=True)


def cream():
    return skeleton(ICON + "5", 1.3, {
        "duration": 0.9,
        "bones": {"tool": {
            "translate": [{"time": 0, "x": .2, "y": .6, "curve": "OutQuad"},
                          {"time": .25, "x": 0, "y": .2}],
            "rotate": [{"time": t, "angle": a, "curve": "InOutSine"}
                       for t, a in ((.25, 0), (.35, -14), (.45, 14), (.55, -14), (.65, 0))]}},
        "slots": fade((0, 0), (.1, 1), (.7, 1), (.9, 0))})


def tool(name, anim):
    return E.node(name, {"type": "Skeleton", "skeleton": "Anim/Booster/" + anim,
                         "sortingOrder": 60})


def templates():
    t = {
        "skill_spoon": tool("skill_spoon", "Spoon"),
        "skill_dropper": tool("skill_dropper", "Dropper"),
        "skill_brush": tool("skill_brush", "Brush"),
        "skill_cream": tool("skill_cream", "Cream"),
    }
    t["par_skill_spoon"] = E.node("par_skill_spoon", children=[
        E.flash(colour=[1, .95, .8, .9], size=1.1, order=58),
        E.burst("crumbs", E.fx("spark"), 10, gravity=.4, speed=(1.4, 3.0), order=59),
        E.glints(6, order=59)])
    t["par_skill_dropper"] = E.node("par_skill_dropper", {
        "type": "SpriteRenderer", "sprite": E.fx("orb"), "sortingOrder": 59}, children=[
        E.node("trail", E.particles(E.fx("glow"), rate=45, life=(.2, .35), speed=(0, .15),
                                    size=(.14, .24), order=58, radius=.04, looping=True,
                                    colour=[.7, .9, 1, .8], grow=(1, .2)))],
        scale=[.45, .45, 1])
    t["par_jam"] = E.node("par_jam", children=[
        E.flash(colour=[1, .8, .9, .9], size=.9, order=58),
        E.burst("jam", E.fx("jam"), 8, gravity=.5, speed=(1.0, 2.4), size=(.12, .22),
                order=59)])
    t["Brush_Trailler"] = E.node("Brush_Trailler", E.particles(
        E.fx("spark"), rate=60, life=(.3, .5), speed=(0, .3), size=(.12, .26), order=59,
        radius=.2, looping=True, duration=3.0, colour=[1, .95, .7, 1], grow=(1, .3)))
    return t


def anims():
    return {"Spoon": spoon(), "Dropper": dropper(), "Brush": brush(), "Cream": cream()}


def main():
    parser = G.arg_parser(__doc__)
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="assets folder")
    args = parser.parse_args()
    for name, value in anims().items():
        G.write_text(os.path.join(args.assets, "Anim", "Booster", name + ".json"),
                     E.json_text(value))
    for name, tmpl in templates().items():
        G.write_text(os.path.join(args.assets, "Prefabs", "Booster", name + ".json"),
                     E.json_text(tmpl))


if __name__ == "__main__":
    main()
