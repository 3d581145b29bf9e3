#!/usr/bin/env python3
"""Writes the pictures of the result and confirmation panels under art/ (standard library only).

    python3 tools/art/gen_result_art.py [--art DIR]

The lose panel's hearts (lit, the empty slot behind each one, the unlimited-lives sign), the
gift box of the free-booster retry and the tapping finger of its first-time hint; the
booster-unlock panel's gift box (body and lid, posed by the skeleton "Anim/UI/SkillBox"); the
plate behind the exit confirmation's remark. The look follows tools/art/gen_board_art.py
(glossy fills, soft shadows, dark outlines) and its palettes; the panels, buttons and the close
button come from tools/art/gen_art.py and tools/art/gen_level_art.py.

Every picture is drawn for the 720 x 1280 screen at 100 ppu (the manifest's default) and used
at its own size, so none needs a 9-slice border.

The SVGs it writes are committed; the build only renders them (cmake/Art.cmake).
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402
import gen_board_art as B  # noqa: E402

n = G.n
INK = B.INK
RED = G.PALETTE["A"]
PINK = ("#ffd9ea", "#fb9cc6", "#e8558f", "#8a1f4c")
GOLD = B.GOLD
TEAL = B.TEAL
SKIN = ("#fff1e4", "#ffd7b8", "#e9a77f", "#8a4a2a")

HEART_W, HEART_H = 72, 66


# --------------------------------------------------------------------------------------------
# Lose panel: hearts, the unlimited-lives sign, the gift box and the finger hint.
# --------------------------------------------------------------------------------------------

def heart_svg():
    p = B.Pic(HEART_W, HEART_H)
    p.glossy(B.heart_shape(36, 34, 62), RED, hl=.62, line=2.6, shadow=.35,
             sparkle=(22, 20, 3.4))
    return p.svg()


def heart_slot_svg():
    """The dark hollow a heart leaves: what shows when a heart is switched off."""
    p = B.Pic(HEART_W, HEART_H)
    shape = B.heart_shape(36, 34, 62)
    pid, _ = p.path(shape)
    p.add(f'<use href="#{pid}" fill="#48206a" fill-opacity=".55"/>'
          f'<use href="#{pid}" fill="none" stroke="#fff" stroke-opacity=".8" stroke-width="3"/>')
    return p.svg()


def lives_infinite_svg():
    w, h = 128, 96
    p = B.Pic(w, h)
    p.glossy(B.heart_shape(64, 50, 96), RED, hl=.6, line=3, shadow=.35)
    # the infinity sign, two loops through the heart's middle
    cx, cy, a = 64, 46, 22
    d = (f"M{cx} {cy}C{cx + a * .45} {cy - a * .6} {cx + a * 1.1} {cy - a * .6} {cx + a * 1.1} "
         f"{cy}C{cx + a * 1.1} {cy + a * .6} {cx + a * .45} {cy + a * .6} {cx} {cy}"
         f"C{cx - a * .45} {cy - a * .6} {cx - a * 1.1} {cy - a * .6} {cx - a * 1.1} {cy}"
         f"C{cx - a * 1.1} {cy + a * .6} {cx - a * .45} {cy + a * .6} {cx} {cy}Z")
    cap = 'fill="none" stroke-linejoin="round" stroke-linecap="round"'
    p.add(f'<path d="{d}" stroke="{RED[3]}" stroke-width="14" {cap}/>'
          f'<path d="{d}" stroke="#fff" stroke-width="8" {cap}/>')
    return p.svg()


def gift(p, x, y, w, h, body_pal, ribbon_pal, lid=True):
    """A wrapped box with its ribbon in the box (x, y, w, h); the lid's top at y."""
    lid_h = h * .3 if lid else 0
    body = B.rbox(x + w * .06, y + lid_h * .8, w * .88, h - lid_h * .8, w * .08)
    p.glossy(body, body_pal, hl=.5, line=2.6, shadow=.35, flat=True)
    band = B.rbox(x + w * .43, y + lid_h * .8, w * .14, h - lid_h * .8, 2)
    p.glossy(band, ribbon_pal, hl=0, line=2, shadow=0, flat=True)
    if lid:
        cover = B.rbox(x, y, w, lid_h, w * .07)
        p.glossy(cover, body_pal, hl=.55, line=2.6, shadow=.3, flat=True)
        p.glossy(B.rbox(x + w * .42, y, w * .16, lid_h, 2), ribbon_pal, hl=0, line=2, shadow=0,
                 flat=True)


def bow(p, cx, cy, s, pal):
    """A ribbon bow centred on cx, cy, about 2s wide."""
    for side in (-1, 1):
        loop = B.poly([(cx, cy), (cx + side * s, cy - s * .62), (cx + side * s * 1.02, cy + s * .3)],
                      [s * .12, s * .3, s * .3])
        p.glossy(loop, pal, hl=0, line=2.2, shadow=.2, flat=True)
    p.glossy(B.circle(cx, cy - s * .04, s * .24), pal, hl=.5, line=2.2, shadow=0)


def gift_box_svg():
    """The gift box on the free-booster retry button (the first retry costs nothing)."""
    s = 128
    p = B.Pic(s, s)
    gift(p, 14, 38, 100, 82, PINK, GOLD)
    bow(p, 64, 38, 26, GOLD)
    p.add(B.sparkle4(104, 26, 9), B.sparkle4(22, 30, 6, opacity=.85))
    return p.svg()


def finger_svg():
    """A pointing hand, the finger's tip at the top left, as the first-time hint taps."""
    w, h = 96, 112
    p = B.Pic(w, h)
    palm = B.rbox(34, 48, 48, 52, 18)
    finger = B.poly([(16, 14), (34, 6), (58, 52), (40, 62)], [9, 9, 6, 6])
    knuckles = [B.rbox(56, 50 + i * 14, 30, 16, 8) for i in range(3)]
    cuff = B.rbox(38, 92, 46, 18, 5)
    for shape in (palm, finger, *knuckles):
        p.glossy(shape, SKIN, hl=.45, line=2.6, shadow=.25, flat=True)
    p.glossy(cuff, TEAL, hl=.4, line=2.6, shadow=.2, flat=True)
    p.add(f'<path d="M28 18L32 16" stroke="#fff" stroke-width="3" stroke-linecap="round" '
          f'opacity=".8"/>')
    return p.svg()


# --------------------------------------------------------------------------------------------
# Booster unlock: the gift box in two parts, so the skeleton can lift the lid off.
# --------------------------------------------------------------------------------------------

BOX_W, BOX_H = 260, 190
LID_W, LID_H = 290, 130


def box_body_svg():
    p = B.Pic(BOX_W, BOX_H)
    gift(p, 6, 0, BOX_W - 12, BOX_H - 8, B.VIOLET, GOLD, lid=False)
    p.add(f'<path d="{G.rrect(30, 16, BOX_W - 60, 10, 5)}" fill="#fff" opacity=".35"/>')
    return p.svg()


def box_lid_svg():
    p = B.Pic(LID_W, LID_H)
    cover = B.rbox(8, 58, LID_W - 16, 64, 16)
    p.glossy(cover, B.VIOLET, hl=.55, line=3, shadow=.3, flat=True)
    p.glossy(B.rbox(LID_W / 2 - 22, 58, 44, 64, 3), GOLD, hl=0, line=2.4, shadow=0, flat=True)
    bow(p, LID_W / 2, 56, 48, GOLD)
    p.add(B.sparkle4(LID_W - 40, 74, 10), B.sparkle4(44, 80, 7, opacity=.85))
    return p.svg()


# --------------------------------------------------------------------------------------------
# Exit confirmation: the plate behind the remark.
# --------------------------------------------------------------------------------------------

def remark_plate_svg():
    w, h = 500, 200
    p = B.Pic(w, h)
    plate = B.rbox(4, 4, w - 8, h - 10, 30)
    pid, _ = p.path(plate)
    cream = p.once(("cream",), lambda i: G.lin(i, 0, 0, 0, 1, (0, "#fff8ef"), (1, "#ffe6d2")))
    p.shadow(plate, dy=3, opacity=.2, sd=2.4)
    p.add(f'<use href="#{pid}" fill="url(#{cream})"/>'
          f'<use href="#{pid}" fill="none" stroke="#c94a84" stroke-width="3"/>'
          f'<path d="{G.rrect(22, 14, w - 44, 16, 8)}" fill="#fff" opacity=".7"/>')
    return p.svg()


def outputs():
    return {
        "UI/Result/heart": heart_svg(),
        "UI/Result/heart_slot": heart_slot_svg(),
        "UI/Result/lives_infinite": lives_infinite_svg(),
        "UI/Result/gift_box": gift_box_svg(),
        "UI/Result/finger": finger_svg(),
        "UI/Result/box_body": box_body_svg(),
        "UI/Result/box_lid": box_lid_svg(),
        "UI/Result/remark_plate": remark_plate_svg(),
    }


def main():
    args = G.arg_parser(__doc__).parse_args()
    G.write_svgs(args.art, outputs())


if __name__ == "__main__":
    main()
