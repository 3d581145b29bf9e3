#!/usr/bin/env python3
"""Writes the chain covers' break effects and the jelly's moving blob under
assets/Prefabs/Effects/ (standard library only), from the particle helpers and pictures of
gen_effects.py:

    python3 tools/art/gen_chain_jelly_effects.py [--assets DIR]

    ChainCoverBreak1..3  a chain cover loses a layer: a cold flash, chain links flying off and
                         glints; the thicker the cover the more links ("parhuasuo1".."3" of
                         the top template)
    JellyMove            the blob of jelly that flies from a jelly to the piece it spreads to
                         ("Jellymove" of the piece template): a wobbling drop with a short trail

Drawing orders 40 to 44 like the board's other particles. Everything it writes is committed.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402
import gen_effects as E  # noqa: E402

ROOT = G.ROOT
STEEL = [.86, .9, 1, 1]


def chain_break(layer):
    return E.node(f"ChainCoverBreak{layer}", children=[
        E.flash(colour=[.8, .9, 1, .9], size=.9 + .1 * layer),
        E.burst("links", E.fx("link"), 3 + 3 * layer, colour=STEEL, gravity=.6,
                speed=(1.2, 2.6 + .3 * layer), size=(.16, .26)),
        E.burst("chips", E.fx("steel_chip"), 2 + 2 * layer, gravity=.5, speed=(1.0, 2.2)),
        E.glints(3 + layer, colour=[.9, .96, 1, 1])])


def jelly_move():
    blob = {"type": "SpriteRenderer", "sprite": E.fx("bubble_jelly"), "sortingOrder": 44,
            "color": [1, .55, .8, .95]}
    trail = E.particles(E.fx("bubble_jelly"), rate=40, life=(.18, .3), speed=(0, .2),
                        size=(.12, .2), order=43, radius=.05, duration=1.0, looping=True,
                        colour=[1, .6, .85, .8], grow=(1, .2))
    return E.node("JellyMove", blob, children=[E.node("trail", trail)], scale=[.55, .55, 1])


def templates():
    t = {f"ChainCoverBreak{layer}": chain_break(layer) for layer in (1, 2, 3)}
    t["JellyMove"] = jelly_move()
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
