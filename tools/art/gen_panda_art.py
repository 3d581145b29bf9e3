#!/usr/bin/env python3
"""Writes the panda meter's SVG pictures under art/UI/Panda/ (standard library only).

    python3 tools/art/gen_panda_art.py [--art DIR]

The meter that stands behind the panda beside the board: its dark plate with the empty track,
the ring that fills clockwise as the meter rises, the golden glow it shows when full, and the
little tapping finger that shows while the free swap is armed. Drawn at 100 pixels per unit,
one picture pixel per reference unit of the panda's world-space canvas (scale 0.01).

The SVGs it writes are committed; the build only renders them (cmake/Art.cmake).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402

n = G.n
RING = 150          # the plate and the ring: 150 x 150
R_OUT, R_IN = 72, 58


def annulus(cx, cy, r_out, r_in):
    return (f"M{n(cx - r_out)} {n(cy)}a{n(r_out)} {n(r_out)} 0 1 0 {n(2 * r_out)} 0"
            f"a{n(r_out)} {n(r_out)} 0 1 0 {n(-2 * r_out)} 0Z"
            f"M{n(cx - r_in)} {n(cy)}a{n(r_in)} {n(r_in)} 0 1 1 {n(2 * r_in)} 0"
            f"a{n(r_in)} {n(r_in)} 0 1 1 {n(-2 * r_in)} 0Z")


def plate_svg():
    c = RING / 2
    defs = (G.rad("plate", .5, .42, .6, (0, "#b06ad8", .75), (.75, "#5a1f8a", .7),
                  (1, "#2a0c4a", .8)) +
            G.lin("track", 0, 0, 0, 1, (0, "#2a0c4a"), (1, "#4a1270")))
    body = (f'<circle cx="{c}" cy="{c}" r="{R_OUT + 2}" fill="url(#plate)"/>'
            f'<path d="{annulus(c, c, R_OUT, R_IN)}" fill="url(#track)" fill-rule="evenodd" '
            f'opacity=".9"/>'
            f'<circle cx="{c}" cy="{c}" r="{R_OUT + 2}" fill="none" stroke="#ffb6dc" '
            f'stroke-width="3" opacity=".8"/>'
            f'<circle cx="{c}" cy="{c}" r="{R_IN - 1}" fill="none" stroke="#2a0c4a" '
            f'stroke-width="2" opacity=".6"/>')
    return G.svg(RING, RING, body, defs)


def ring_svg():
    c = RING / 2
    defs = G.lin("fill", 0, 0, 1, 1, (0, "#fff6a8"), (.45, "#ffd23a"), (1, "#ff8a1c"))
    ticks = "".join(
        f'<circle cx="{n(c + (R_OUT + R_IN) / 2 * math.sin(a))}" '
        f'cy="{n(c - (R_OUT + R_IN) / 2 * math.cos(a))}" r="2.2" fill="#fff" opacity=".75"/>'
        for a in (i * math.pi / 6 for i in range(12)))
    body = (f'<path d="{annulus(c, c, R_OUT, R_IN)}" fill="url(#fill)" fill-rule="evenodd"/>'
            f'<path d="{annulus(c, c, R_OUT, R_OUT - 4)}" fill="#fff" fill-rule="evenodd" '
            f'opacity=".45"/>{ticks}')
    return G.svg(RING, RING, body, defs)


def glow_svg():
    s = 220
    c = s / 2
    defs = G.rad("glow", .5, .5, .5, (0, "#fff8c0", .95), (.45, "#ffd23a", .55),
                 (1, "#ff8a1c", 0))
    rays = []
    for i in range(12):
        a = i * math.pi / 6
        w = .09
        p = [(c, c), (c + 108 * math.sin(a - w), c - 108 * math.cos(a - w)),
             (c + 108 * math.sin(a + w), c - 108 * math.cos(a + w))]
        rays.append(f'<path d="M{G.pts(p)}Z"/>')
    body = (f'<g fill="#fff3a0" opacity=".5">{"".join(rays)}</g>'
            f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#glow)"/>')
    for x, y, r in ((40, 52, 9), (178, 40, 7), (186, 170, 10), (34, 168, 6)):
        body += (f'<path d="M{x} {y - r}Q{x} {y} {x + r} {y}Q{x} {y} {x} {y + r}Q{x} {y} '
                 f'{x - r} {y}Q{x} {y} {x} {y - r}Z" fill="#fff"/>')
    return G.svg(s, s, body, defs)


def finger_svg():
    w, h = 90, 110
    defs = G.lin("skin", 0, 0, 1, 1, (0, "#ffe6d0"), (1, "#f2b48c"))
    body = ('<circle cx="34" cy="30" r="24" fill="none" stroke="#fff" stroke-width="5" '
            'opacity=".85"/><circle cx="34" cy="30" r="12" fill="#fff" opacity=".6"/>'
            '<path d="M28 34C28 28 38 28 38 34V62C42 58 50 58 52 64C56 60 64 62 64 68C68 65 76 '
            '68 76 74V88C76 100 66 106 56 106H46C38 106 32 100 28 94L16 74C13 69 20 64 25 68L28 '
            '72Z" fill="url(#skin)" stroke="#6e3a1a" stroke-width="3" stroke-linejoin="round"/>')
    return G.svg(w, h, body, defs)


def outputs():
    return {
        "UI/Panda/meter_plate": plate_svg(),
        "UI/Panda/meter_ring": ring_svg(),
        "UI/Panda/ready_glow": glow_svg(),
        "UI/Panda/tap_finger": finger_svg(),
    }


def main():
    args = G.arg_parser(__doc__).parse_args()
    G.write_svgs(args.art, outputs())


if __name__ == "__main__":
    main()
