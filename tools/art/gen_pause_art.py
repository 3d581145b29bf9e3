#!/usr/bin/env python3
"""Writes the HUD's pause button under art/ (standard library only).

    python3 tools/art/gen_pause_art.py [--art DIR]

A round pink button with two white bars, in the HUD's palette (tools/art/gen_hud_art.py); drawn
for the 720 x 1280 screen at 100 ppu and used at its own size. The SVG is committed; the build
only renders it (cmake/Art.cmake).
"""

import os
import sys

SIZE = 84


def pause_svg():
    c = SIZE / 2
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
        f'viewBox="0 0 {SIZE} {SIZE}">'
        '<defs><linearGradient id="v" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ffd9ea"/><stop offset="0.5" stop-color="#fb9cc6"/>'
        '<stop offset="1" stop-color="#e8558f"/></linearGradient></defs>'
        f'<circle cx="{c}" cy="{c + 2}" r="{c - 4}" fill="#2a0c4a" opacity="0.25"/>'
        f'<circle cx="{c}" cy="{c}" r="{c - 5}" fill="url(#v)" stroke="#8a1f4c" '
        'stroke-width="3"/>'
        f'<ellipse cx="{c}" cy="{c - 16}" rx="{c - 16}" ry="9" fill="#fff" opacity="0.35"/>'
        f'<rect x="{c - 14}" y="{c - 15}" width="10" height="30" rx="4" fill="#fff" '
        'stroke="#8a1f4c" stroke-width="2"/>'
        f'<rect x="{c + 4}" y="{c - 15}" width="10" height="30" rx="4" fill="#fff" '
        'stroke="#8a1f4c" stroke-width="2"/>'
        '</svg>'
    )


def main(argv):
    art = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art")
    if len(argv) > 2 and argv[1] == "--art":
        art = argv[2]
    path = os.path.join(art, "UI", "Hud", "btn_pause.svg")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(pause_svg() + "\n")
    print("wrote", path)


if __name__ == "__main__":
    main(sys.argv)
