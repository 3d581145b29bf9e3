#!/usr/bin/env python3
"""Writes the templates and skeletons of the board's motion effects (standard library only):

    python3 tools/art/gen_board_motion_art.py [--assets DIR]

- The shuffle banner over a requested reshuffle: two halves ("Prefabs/Effects/xipai1", "xipai2",
  skeletons "Anim/Effects/Xipai1", "Xipai2") with the clips "open" (slide in from the sides),
  "shake" (a wobble) and "close" (slide out and fade); pictures "Img/Effect/shuffle_left" and
  "shuffle_right" (hand-made SVGs under art/). Drawn at sorting order 300, over the pieces and
  their flights.
- The door effects that stand on every door top: "Prefabs/Effects/par_door_in" (an entrance: a
  swirl sinking into the cell) and "par_door_out" (an exit: a swirl rising out of it), looping
  particles with the door pictures of tools/art/gen_effects.py, at sorting order 5.

Everything it writes is committed; run it after changing it.
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_effects as E  # noqa: E402

ROOT = E.ROOT


def key(time, **values):
    return {"time": round(time, 3), **values}


def banner_half(sprite, side):
    """One half of the banner; side 1 is the left half, -1 the right one."""
    out = -7.5 * side
    band = [key(0, name="band")]
    anims = {
        "open": {"duration": .45,
                 "bones": {"half": {"translate": [key(0, x=out, y=0, curve="OutBack"),
                                                  key(.45, x=0, y=0)]}},
                 "slots": {"half": {"attachment": band,
                                    "color": [key(0, color=[1, 1, 1, 0]),
                                              key(.2, color=[1, 1, 1, 1])]}}},
        "shake": {"duration": .6,
                  "bones": {"half": {
                      "rotate": [key(t, angle=a * side) for t, a in
                                 ((0, 0), (.1, 4), (.2, -4), (.3, 3), (.4, -3), (.5, 1.5),
                                  (.6, 0))],
                      "scale": [key(0, x=1, y=1), key(.3, x=1.06, y=1.06), key(.6, x=1, y=1)]}},
                  "slots": {"half": {"attachment": band}}},
        "close": {"duration": .4,
                  "bones": {"half": {"translate": [key(0, x=0, y=0, curve="InBack"),
                                                   key(.4, x=out, y=0)]}},
                  "slots": {"half": {"attachment": band,
                                     "color": [key(0, color=[1, 1, 1, 1]),
                                               key(.25, color=[1, 1, 1, 1]),
                                               key(.4, color=[1, 1, 1, 0])]}}},
    }
    return {"bones": [{"name": "root"}, {"name": "half", "parent": "root", "x": -1.8 * side, "y": 0}],
            "slots": [{"name": "half", "bone": "half", "attachment": ""}],
            "skins": {"default": {"half": {"band": {"sprite": sprite, "width": 3.6,
                                                     "height": 1.3}}}},
            "animations": anims}


def door(name, picture, rising):
    swirl = E.particles(E.fx(picture), rate=3, life=(.8, 1.2), speed=(.05, .2), size=(.22, .36),
                        order=5, radius=.18, spin=220, fade=E.FADE_IN_OUT, looping=True,
                        colour=[1, 1, 1, .7],
                        duration=1.0, gravity=(-.05 if rising else .05), max_particles=12)
    return E.node(name, children=[E.node("swirl", swirl)])


def files():
    out = {}
    for i, (sprite, side) in enumerate((("Img/Effect/shuffle_left", 1),
                                        ("Img/Effect/shuffle_right", -1)), start=1):
        out[f"Anim/Effects/Xipai{i}"] = banner_half(sprite, side)
        out[f"Prefabs/Effects/xipai{i}"] = {
            "name": f"xipai{i}",
            "components": [{"type": "Skeleton", "skeleton": f"Anim/Effects/Xipai{i}",
                            "sortingOrder": 300}]}
    out["Prefabs/Effects/par_door_in"] = door("par_door_in", "door_in", rising=False)
    out["Prefabs/Effects/par_door_out"] = door("par_door_out", "door_out", rising=True)
    return out


def main():
    import argparse
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="assets folder")
    args = parser.parse_args()
    for path, data in files().items():
        target = os.path.join(args.assets, path + ".json")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(E.json_text(data))


if __name__ == "__main__":
    main()
