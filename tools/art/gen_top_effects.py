#!/usr/bin/env python3
"""Writes the effects of the top layer's hits under assets/Prefabs/Effects/ (standard library
only), from the particle helpers and pictures of gen_effects.py:

    python3 tools/art/gen_top_effects.py [--assets DIR]

    TopLockOpen      a lock springs open: a warm flash, steel chips and glints (the lock's
                     "parSuo", shown for 1 s before it shrinks away)
    TopBoxBreak      a box cover breaks: a flash and wooden crumbs falling ("parXZ1", "parXZ2")
    TopRopeUp/Down/Left/Right
                     one rope wall lowers: a short spray of fibres from that side of the cell
                     ("parSZ1" .. "parSZ4")

Drawing orders 40 to 44 like the board's other particles. Everything it writes is committed.
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402
import gen_effects as E  # noqa: E402

ROOT = G.ROOT
HALF = 0.38  # half a cell: where a wall stands


def rope(name, position):
    return E.node(name, children=[
        E.node("fibres", E.particles(E.fx("crumb"), count=7, life=(.3, .55), speed=(.6, 1.6),
                                     size=(.08, .16), order=42, gravity=.3, radius=.12,
                                     spin=300, colour=[1, .9, .7, 1], grow=(1, .4)),
               position=position),
        E.node("flash", E.particles(E.fx("glow_warm"), count=1, life=(.22, .22), speed=(0, 0),
                                    size=(.45, .45), order=40, radius=0, rotation=(0, 0),
                                    grow=(.6, 1.4),
                                    fade=[{"time": 0, "color": E.WHITE},
                                          {"time": 1, "color": [1, 1, 1, 0]}]),
               position=position)])


def templates():
    t = {}
    t["TopLockOpen"] = E.node("TopLockOpen", children=[
        E.flash(sprite=E.fx("glow_warm"), size=1.0, life=.35),
        E.burst("chips", E.fx("steel_chip"), 8, speed=(1.2, 2.6)),
        E.glints(7)])
    t["TopBoxBreak"] = E.node("TopBoxBreak", children=[
        E.flash(colour=[1, .92, .78, .85], size=1.0),
        E.burst("crumbs", E.fx("crumb"), 12, gravity=.55, speed=(1.4, 3.0), size=(.14, .26)),
        E.glints(4)])
    for name, pos in (("TopRopeUp", [0, HALF, 0]), ("TopRopeDown", [0, -HALF, 0]),
                      ("TopRopeLeft", [-HALF, 0, 0]), ("TopRopeRight", [HALF, 0, 0])):
        t[name] = rope(name, pos)
    return t


def main():
    parser = G.arg_parser(__doc__)
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="assets folder")
    args = parser.parse_args()
    for name, tmpl in templates().items():
        G.write_text(os.path.join(args.assets, "Prefabs", "Effects", name + ".json"),
                     E.json_text(tmpl))


if __name__ == "__main__":
    main()
