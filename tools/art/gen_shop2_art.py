#!/usr/bin/env python3
"""Writes the pictures of the offer pop-ups under art/UI/Shop2/ (standard library only).

    python3 tools/art/gen_shop2_art.py [--art DIR]

- rebate_1 .. rebate_6: the coin-carnival's discount badges, one colour a tier (the discount
  itself is a label on top of the badge);
- card, card_frame: a card of the super-sale's three-card pick and its highlight frame;
- strike: the line across a former price;
- ribbon: the title ribbon of the sale pop-ups.

Drawn for the 720 x 1280 screen at 100 ppu, in the palette of the other panels. The SVGs are
committed; the build only renders them (cmake/Art.cmake).
"""

import math
import os
import sys

# Tier 0 is plain; the deeper the discount, the warmer the badge.
REBATE_COLOURS = [
    ("#b7b1c9", "#7a7394"),
    ("#9fd7ff", "#3e8ed0"),
    ("#a8eea0", "#3f9f45"),
    ("#ffe07a", "#d89a12"),
    ("#ffb27a", "#db6322"),
    ("#ff8fb8", "#c8246a"),
]


def starburst(cx, cy, r_out, r_in, points):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / points - math.pi / 2
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def rebate_svg(light, dark):
    s = 132
    c = s / 2
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">'
        f'<defs><radialGradient id="g" cx="0.4" cy="0.35" r="0.7"><stop offset="0" '
        f'stop-color="#ffffff"/><stop offset="0.35" stop-color="{light}"/><stop offset="1" '
        f'stop-color="{dark}"/></radialGradient></defs>'
        f'<polygon points="{starburst(c, c + 3, c - 2, c - 14, 14)}" fill="#2a0c4a" opacity="0.25"/>'
        f'<polygon points="{starburst(c, c, c - 3, c - 15, 14)}" fill="url(#g)" stroke="{dark}" '
        'stroke-width="3" stroke-linejoin="round"/>'
        f'<circle cx="{c}" cy="{c}" r="{c - 26}" fill="none" stroke="#ffffff" stroke-width="3" '
        'opacity="0.7"/>'
        '</svg>'
    )


def card_svg():
    w, h = 176, 236
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        '<defs><linearGradient id="v" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
        'stop-color="#ffe3f0"/><stop offset="1" stop-color="#f7a8cb"/></linearGradient></defs>'
        f'<rect x="6" y="10" width="{w - 12}" height="{h - 14}" rx="22" fill="#2a0c4a" opacity="0.25"/>'
        f'<rect x="6" y="4" width="{w - 12}" height="{h - 14}" rx="22" fill="url(#v)" '
        'stroke="#8a1f4c" stroke-width="4"/>'
        f'<rect x="20" y="18" width="{w - 40}" height="{h - 42}" rx="14" fill="none" '
        'stroke="#ffffff" stroke-width="3" stroke-dasharray="10 7" opacity="0.8"/>'
        '</svg>'
    )


def card_frame_svg():
    w, h = 196, 256
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="28" fill="none" '
        'stroke="#ffe066" stroke-width="10"/>'
        f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" rx="24" fill="none" '
        'stroke="#ffffff" stroke-width="3" opacity="0.9"/>'
        '</svg>'
    )


def strike_svg():
    w, h = 140, 40
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        f'<line x1="6" y1="{h - 8}" x2="{w - 6}" y2="8" stroke="#e0245e" stroke-width="6" '
        'stroke-linecap="round"/></svg>'
    )


def ribbon_svg():
    w, h = 460, 100
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        '<defs><linearGradient id="r" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
        'stop-color="#ff9cc4"/><stop offset="1" stop-color="#d9487f"/></linearGradient></defs>'
        f'<polygon points="0,28 48,28 48,92 0,92 22,60" fill="#a8305f"/>'
        f'<polygon points="{w},28 {w - 48},28 {w - 48},92 {w},92 {w - 22},60" fill="#a8305f"/>'
        f'<rect x="34" y="10" width="{w - 68}" height="70" rx="12" fill="url(#r)" '
        'stroke="#8a1f4c" stroke-width="3"/>'
        f'<rect x="46" y="18" width="{w - 92}" height="16" rx="8" fill="#ffffff" opacity="0.35"/>'
        '</svg>'
    )


def pictures():
    out = {}
    for i, (light, dark) in enumerate(REBATE_COLOURS, start=1):
        out[f"rebate_{i}"] = rebate_svg(light, dark)
    out["card"] = card_svg()
    out["card_frame"] = card_frame_svg()
    out["strike"] = strike_svg()
    out["ribbon"] = ribbon_svg()
    return out


def main(argv):
    art = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art")
    if len(argv) > 2 and argv[1] == "--art":
        art = argv[2]
    folder = os.path.join(art, "UI", "Shop2")
    os.makedirs(folder, exist_ok=True)
    for name, svg in pictures().items():
        path = os.path.join(folder, name + ".svg")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(svg + "\n")
        print("wrote", path)


if __name__ == "__main__":
    main(sys.argv)
