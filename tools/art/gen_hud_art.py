#!/usr/bin/env python3
"""Writes the in-level head-up display's SVG pictures under art/UI/Hud/ (standard library only).

    python3 tools/art/gen_hud_art.py [--art DIR]

The top bar with the moves badge, the three-star score bar (frame, fill, star marks dim and
lit, the flying star and its burst), the bottom booster bar with its slots and lock, the side
curtain and the ribbon under the moves badge (plain and, for TIGER levels, striped). The look
follows tools/art/gen_board_art.py (glossy fills, soft shadows, dark outlines) and its
palettes.

Sizes are drawn for the 720 x 1280 portrait screen at 100 pixels per unit, one picture pixel
per reference unit (the manifest's defaults, so no manifest entry is needed): the top bar 760 x
230 and the bottom bar 760 x 150 overhang the 720-unit screen a little on each side; the bar
frame is 420 x 44 around a 404 x 28 fill; the star marks stand at 0.2, 0.65 and 0.9 of the
fill (the fill's band edges); the curtain is 120 x 900 with its inner edge on the right.

The SVGs it writes are committed; the build only renders them (cmake/Art.cmake).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402
import gen_board_art as B  # noqa: E402

n = G.n
n2 = B.n2
INK = B.INK
GOLD = B.GOLD
GREY = B.GREY
PLUM = ("#c58ae8", "#8a3fc0", "#5a1f8a", "#2a0c4a")
PINK = ("#ffd1e8", "#ff74b4", "#d0307c", "#6e0a3a")
MINT = ("#d6ffd0", "#5ad84a", "#249a1c", "#0f5a0c")
VELVET = ("#ff7a98", "#c8173f", "#80081f", "#3c020c")
TIGER = ("#ffe0a8", "#ff9c1c", "#d05a00", "#5a2400")

TOP_W, TOP_H = 760, 230
BOTTOM_W, BOTTOM_H = 760, 150
BAR_W, BAR_H = 420, 44
FILL_W, FILL_H = 404, 28


def scallops(x0, x1, y, r, down=True):
    """A row of half circles from x0 to x1 along y, bulging down (or up)."""
    count = max(1, round((x1 - x0) / (2 * r)))
    step = (x1 - x0) / count
    sweep = 0 if down else 1
    d = []
    for i in range(count):
        a = x0 + i * step
        d.append(f"A{n(step / 2)} {n(r)} 0 0 {sweep} {n(a + step)} {n(y)}")
    return "".join(d)


def top_bg_svg():
    p = B.Pic(TOP_W, TOP_H)
    body_h = 202
    d = (f"M0 0H{TOP_W}V{body_h}" + "".join(
        f"A19 14 0 0 1 {n(TOP_W - (i + 1) * 38)} {body_h}" for i in range(TOP_W // 38)) + "Z")
    shape = B.Shape(d, (0, 0, TOP_W, body_h + 14))
    p.shadow(shape, dy=6, opacity=.45, sd=4)
    pid, cid = p.path(shape)
    fill = p.once(("topfill",), lambda i: G.lin(i, 0, 0, 0, 1, (0, "#6a2594"), (.7, "#8e3fc0"),
                                                (1, "#b45ad8")))
    p.add(f'<use href="#{pid}" fill="url(#{fill})"/>')
    # candy stripes, faint, and a glossy band along the rim
    stripes = "".join(
        f'<path d="M{n(x)} 0L{n(x + 60)} 0L{n(x - 140)} {TOP_H}L{n(x - 200)} {TOP_H}Z"/>'
        for x in range(0, TOP_W + 260, 120))
    p.add(f'<g clip-path="url(#{cid})"><g fill="#fff" opacity=".06">{stripes}</g>'
          f'<rect x="0" y="{body_h - 30}" width="{TOP_W}" height="44" fill="#ff9ad0" '
          f'opacity=".35"/></g>')
    p.add(f'<use href="#{pid}" fill="none" stroke="#ffb6dc" stroke-width="5"/>'
          f'<use href="#{pid}" fill="none" stroke="{INK}" stroke-width="2" opacity=".5"/>')
    for x, y, r in ((300, 30, 7), (470, 58, 5), (690, 36, 8), (40, 60, 6)):
        p.add(B.sparkle4(x, y, r, opacity=.7))
    return p.svg()


def bottom_bg_svg():
    p = B.Pic(BOTTOM_W, BOTTOM_H)
    top = 16
    d = (f"M0 {BOTTOM_H}V{top}" + "".join(
        f"A19 14 0 0 1 {n((i + 1) * 38)} {top}" for i in range(BOTTOM_W // 38)) +
        f"V{BOTTOM_H}Z")
    shape = B.Shape(d, (0, 2, BOTTOM_W, BOTTOM_H - 2))
    p.shadow(shape, dy=-5, opacity=.4, sd=4)
    pid, cid = p.path(shape)
    fill = p.once(("botfill",), lambda i: G.lin(i, 0, 0, 0, 1, (0, "#b45ad8"), (.3, "#8e3fc0"),
                                                (1, "#5a1f8a")))
    p.add(f'<use href="#{pid}" fill="url(#{fill})"/>'
          f'<g clip-path="url(#{cid})"><rect x="0" y="{top}" width="{BOTTOM_W}" height="26" '
          f'fill="#fff" opacity=".18"/></g>'
          f'<use href="#{pid}" fill="none" stroke="#ffb6dc" stroke-width="5"/>')
    return p.svg()


def moves_badge_svg():
    s = 176
    p = B.Pic(s, s)
    p.glossy(B.circle(88, 86, 80), PINK, hl=.7, line=4, shadow=.45)
    p.add(f'<circle cx="88" cy="86" r="64" fill="{PINK[3]}" opacity=".28"/>'
          f'<circle cx="88" cy="86" r="64" fill="none" stroke="#fff" stroke-width="4" '
          f'stroke-dasharray="10 9" opacity=".8"/>')
    p.add(B.sparkle4(46, 42, 9))
    return p.svg()


def ribbon_svg(pal, stripes=False):
    w, h = 200, 60
    p = B.Pic(w, h)
    for side in (-1, 1):
        x0 = w / 2 + side * 74
        x1 = w / 2 + side * 98
        tail = B.poly([(x0, 18), (x1, 18), (x1 - side * 12, 34), (x1, 52), (x0, 52)],
                      [3, 3, 2, 3, 3])
        p.glossy(tail, tuple(pal[:2]) + (pal[3], pal[3]), hl=0, line=2.4, shadow=.3, flat=True)
    band = B.poly([(20, 8), (w - 20, 8), (w - 28, 46), (28, 46)], [8, 8, 8, 8])
    inside = ""
    if stripes:
        inside = "".join(
            f'<path d="M{n(x)} 0Q{n(x + 10)} 24 {n(x - 4)} {h}L{n(x + 8)} {h}Q{n(x + 20)} 24 '
            f'{n(x + 10)} 0Z" fill="{pal[3]}" opacity=".8"/>' for x in range(26, w - 20, 30))
    p.glossy(band, pal, inside=inside, hl=.6, line=2.6, shadow=.35, flat=True)
    for x in (56, 100, 144):
        p.add(f'<path d="{B.star_shape(x, 27, 9, 4, r_out=2, r_in=1).d}" fill="#fff" '
              f'opacity=".9"/>')
    return p.svg()


def capsule(x, y, w, h):
    return B.rbox(x, y, w, h, h / 2)


def bar_bg_svg():
    p = B.Pic(BAR_W, BAR_H)
    outer = capsule(2, 2, BAR_W - 4, BAR_H - 4)
    p.shadow(outer, dy=2, opacity=.4)
    pid, _ = p.path(outer)
    p.add(f'<use href="#{pid}" fill="#f6d7ff"/>'
          f'<use href="#{pid}" fill="none" stroke="{INK}" stroke-width="2.5"/>')
    inner = capsule(8, 8, BAR_W - 16, BAR_H - 16)
    ipid, _ = p.path(inner)
    well = p.once(("well",), lambda i: G.lin(i, 0, 0, 0, 1, (0, "#2a0c4a"), (1, "#5a2a7a")))
    p.add(f'<use href="#{ipid}" fill="url(#{well})"/>')
    return p.svg()


def bar_fill_svg():
    p = B.Pic(FILL_W, FILL_H)
    body = capsule(0, 0, FILL_W, FILL_H)
    pid, cid = p.path(body)
    grad = p.once(("rain",), lambda i: G.lin(i, 0, 0, 1, 0, (0, "#ff4fa8"), (.45, "#ff8c1c"),
                                             (.8, "#ffd21a"), (1, "#fff07a")))
    gloss = p.gloss()
    p.add(f'<use href="#{pid}" fill="url(#{grad})"/>'
          f'<g clip-path="url(#{cid})"><rect x="4" y="2" width="{FILL_W - 8}" height="11" rx="5" '
          f'fill="url(#{gloss})" opacity=".8"/>'
          f'<rect x="0" y="{FILL_H - 7}" width="{FILL_W}" height="7" fill="#000" '
          f'opacity=".15"/></g>')
    return p.svg()


def star_svg(s, pal, hl=.6, glow=False):
    p = B.Pic(s, s)
    c = s / 2
    if glow:
        g = p.once(("sglow",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fff8c0", .9),
                                               (1, "#ffd21a", 0)))
        p.add(f'<circle cx="{n(c)}" cy="{n(c)}" r="{n(c)}" fill="url(#{g})"/>')
    ro = s * (.36 if glow else .44)
    p.glossy(B.star_shape(c, c + s * .03, ro, ro * .46, r_out=s * .06, r_in=s * .03), pal,
             hl=hl, line=max(2, s * .035), shadow=.35 if not glow else 0,
             sparkle=(c - ro * .34, c - ro * .3, s * .04) if hl else None)
    return p.svg()


def burst_svg():
    s = 160
    p = B.Pic(s, s)
    c = s / 2
    g = p.once(("rays",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fffbe0", .95),
                                          (.5, "#ffe27a", .5), (1, "#ffc940", 0)))
    p.add(f'<path d="{B.ray_fan(c, 12, 78, 7)}" fill="url(#{g})"/>')
    for k in range(6):
        a = math.radians(k * 60 + 20)
        p.add(B.sparkle4(c + 52 * math.cos(a), c + 52 * math.sin(a), 9))
    p.add(f'<circle cx="{n(c)}" cy="{n(c)}" r="20" fill="#fff" opacity=".8"/>')
    return p.svg()


def slot_svg(on):
    s = 108
    p = B.Pic(s, s)
    if on:
        p.glossy(B.circle(54, 53, 48), MINT, hl=.6, line=3, shadow=.4)
        p.add(f'<circle cx="54" cy="53" r="38" fill="#fff" opacity=".35"/>')
    else:
        pid, _ = p.path(B.circle(54, 53, 48))
        p.add(f'<use href="#{pid}" fill="{INK}" opacity=".45"/>'
              f'<use href="#{pid}" fill="none" stroke="#fff" stroke-opacity=".5" '
              f'stroke-width="3"/>')
    return p.svg()


def lock_svg():
    s = 84
    p = B.Pic(s, s)
    p.add(f'<path d="M26 38V28A16 16 0 0 1 58 28V38" fill="none" stroke="{INK}" '
          f'stroke-width="13" stroke-linecap="round"/>'
          f'<path d="M26 38V28A16 16 0 0 1 58 28V38" fill="none" stroke="#c4bcd8" '
          f'stroke-width="7" stroke-linecap="round"/>')
    p.glossy(B.rbox(14, 36, 56, 40, 10), GOLD, hl=.6, line=3, shadow=.35)
    p.add(f'<circle cx="42" cy="52" r="6" fill="{GOLD[3]}"/>'
          f'<rect x="39" y="54" width="6" height="12" rx="3" fill="{GOLD[3]}"/>')
    return p.svg()


def curtain_svg():
    w, h = 120, 900
    p = B.Pic(w, h)
    body_w = w - 10
    d = (f"M0 0H{body_w}C{body_w - 6} 300 {body_w + 4} 600 {body_w - 4} {h - 40}"
         f"Q{body_w / 2} {h - 10} 0 {h - 30}Z")
    shape = B.Shape(d, (0, 0, body_w, h))
    p.shadow(shape, dy=0, opacity=.5, sd=5)
    pid, cid = p.path(shape)
    fold = p.once(("fold",), lambda i: G.lin(i, 0, 0, 1, 0, (0, VELVET[2]), (.18, VELVET[1]),
                                             (.32, VELVET[0]), (.46, VELVET[1]),
                                             (.62, VELVET[2]), (.78, VELVET[1]),
                                             (.9, VELVET[0]), (1, VELVET[2])))
    shade = p.once(("shade",), lambda i: G.lin(i, 0, 0, 0, 1, (0, "#000", .35), (.12, "#000", 0),
                                               (.85, "#000", 0), (1, "#000", .3)))
    p.add(f'<use href="#{pid}" fill="url(#{fold})"/>'
          f'<g clip-path="url(#{cid})"><rect width="{w}" height="{h}" fill="url(#{shade})"/>'
          f'</g>')
    # gold trim down the inner edge and along the hem
    trim = (f"M{body_w - 2} 0C{body_w - 8} 300 {body_w + 2} 600 {body_w - 6} {h - 40}")
    p.add(f'<path d="{trim}" fill="none" stroke="{GOLD[3]}" stroke-width="9"/>'
          f'<path d="{trim}" fill="none" stroke="{GOLD[1]}" stroke-width="5"/>'
          f'<path d="M0 {h - 30}Q{body_w / 2} {h - 10} {body_w - 4} {h - 40}" fill="none" '
          f'stroke="{GOLD[1]}" stroke-width="6"/>')
    # a tie-back tassel near the inner edge
    p.glossy(B.circle(body_w - 12, 330, 11), GOLD, hl=.6, line=2, shadow=.3)
    p.glossy(B.poly([(body_w - 20, 338), (body_w - 4, 338), (body_w + 2, 384),
                     (body_w - 26, 384)], [3, 3, 3, 3]), GOLD, hl=.4, line=2, shadow=.3,
             flat=True)
    return p.svg()


def outputs():
    return {
        "UI/Hud/top_bg": top_bg_svg(),
        "UI/Hud/bottom_bg": bottom_bg_svg(),
        "UI/Hud/moves_badge": moves_badge_svg(),
        "UI/Hud/moves_ribbon": ribbon_svg(PINK),
        "UI/Hud/moves_ribbon_tiger": ribbon_svg(TIGER, stripes=True),
        "UI/Hud/star_bar_bg": bar_bg_svg(),
        "UI/Hud/star_bar_fill": bar_fill_svg(),
        "UI/Hud/star_slot": star_svg(56, GREY, hl=0),
        "UI/Hud/star_lit": star_svg(56, GOLD),
        "UI/Hud/star_fly": star_svg(72, GOLD, glow=True),
        "UI/Hud/star_burst": burst_svg(),
        "UI/Hud/skill_slot": slot_svg(False),
        "UI/Hud/skill_slot_on": slot_svg(True),
        "UI/Hud/lock": lock_svg(),
        "UI/Hud/curtain": curtain_svg(),
    }


def main():
    args = G.arg_parser(__doc__).parse_args()
    G.write_svgs(args.art, outputs())


if __name__ == "__main__":
    main()
