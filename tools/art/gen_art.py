#!/usr/bin/env python3
"""Writes the generated SVG pictures under art/ (standard library only).

    python3 tools/art/gen_art.py [--art DIR]

The SVGs it writes are committed; the build only renders them (cmake/Art.cmake).
Run it again after changing a picture here, look at the result (tools/art/contact_sheet.py)
and commit the changed SVGs. Hand-drawn SVGs may live next to these; the generator
only overwrites the files it makes.
"""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ttf_outline  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def n(v):
    """Compact number: at most one decimal, no trailing zeros."""
    s = f"{v:.1f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{n(x)} {n(y)}" for x, y in points)


def svg(width, height, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{d}{body}</svg>\n')


def stops(*pairs):
    """pairs of (offset, colour) or (offset, colour, opacity)."""
    out = []
    for p in pairs:
        op = f' stop-opacity="{p[2]}"' if len(p) > 2 else ""
        out.append(f'<stop offset="{p[0]}" stop-color="{p[1]}"{op}/>')
    return "".join(out)


def lin(id_, x1, y1, x2, y2, *pairs, units=""):
    u = f' gradientUnits="{units}"' if units else ""
    return (f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{u}>'
            f"{stops(*pairs)}</linearGradient>")


def rad(id_, cx, cy, r, *pairs, fx=None, fy=None):
    f = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}>{stops(*pairs)}'
            f'</radialGradient>')


def blur(id_, sd):
    return (f'<filter id="{id_}" x="-25%" y="-25%" width="150%" height="150%">'
            f'<feGaussianBlur stdDeviation="{sd}"/></filter>')


def rounded_polygon(vertices, radii):
    """Closed path through vertices with each corner rounded (radius in px along the edges)."""
    count = len(vertices)
    out = []
    for i in range(count):
        prev, v, nxt = vertices[i - 1], vertices[i], vertices[(i + 1) % count]
        r = radii[i] if isinstance(radii, (list, tuple)) else radii

        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            length = math.hypot(dx, dy)
            t = min(dist / length, 0.5)
            return a[0] + dx * t, a[1] + dy * t

        p_in, p_out = toward(v, prev, r), toward(v, nxt, r)
        out.append(("M" if i == 0 else "L") + f"{n(p_in[0])} {n(p_in[1])}")
        out.append(f"Q{n(v[0])} {n(v[1])} {n(p_out[0])} {n(p_out[1])}")
    return "".join(out) + "Z"


def rrect(x, y, w, h, r):
    """Rounded rectangle as path data (for use inside <path> and clip paths)."""
    return (f"M{n(x + r)} {n(y)}H{n(x + w - r)}A{n(r)} {n(r)} 0 0 1 {n(x + w)} {n(y + r)}"
            f"V{n(y + h - r)}A{n(r)} {n(r)} 0 0 1 {n(x + w - r)} {n(y + h)}H{n(x + r)}"
            f"A{n(r)} {n(r)} 0 0 1 {n(x)} {n(y + h - r)}V{n(y + r)}A{n(r)} {n(r)} 0 0 1 "
            f"{n(x + r)} {n(y)}Z")


# --------------------------------------------------------------------------------------------
# Pieces: six colours, each with its own silhouette so colour is never the only cue:
# red heart, yellow star, green rounded square, blue drop, purple gem, pink round sweet.
# --------------------------------------------------------------------------------------------

PIECE = 96  # canvas, rendered at 126 pixels per unit: 0.76 units, one board cell

# light, base, dark, outline
PALETTE = {
    "A": ("#ff9c9c", "#f5333f", "#b0101f", "#6e0713"),  # red heart
    "B": ("#fff7b0", "#ffd21a", "#e8930a", "#8a4d00"),  # yellow star
    "C": ("#c8f79a", "#52c92e", "#1f7d18", "#0f4d0c"),  # green rounded square
    "D": ("#a8e6ff", "#2c9df2", "#1050b8", "#0a2f72"),  # blue drop
    "E": ("#eabcff", "#a651ea", "#5d1ba3", "#38106b"),  # purple gem
    "F": ("#ffc4e4", "#ff4fa8", "#c8177a", "#700846"),  # pink ball
}
# the title letters also use an orange
LOGO_PALETTE = dict(PALETTE, O=("#ffd09a", "#ff8c1c", "#d25300", "#7f2f00"))


def heart():
    return ("M48 88C38 80 9 64 6.5 40C4.5 21 18 9.5 31.5 10.5C39 11 45 16 48 21.5"
            "C51 16 57 11 64.5 10.5C78 9.5 91.5 21 89.5 40C87 64 58 80 48 88Z")


def star():
    cx, cy, ro, ri = 48, 51, 45, 24
    v = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = ro if i % 2 == 0 else ri
        v.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return rounded_polygon(v, [10 if i % 2 == 0 else 5 for i in range(10)])


def square():
    return rrect(11, 11, 74, 74, 15)


def drop():
    return "M45.5 8Q48 3.5 50.5 8C58 20 81 37 81 58A33 31 0 0 1 15 58C15 37 38 20 45.5 8Z"


def gem():
    v = [(28, 11), (68, 11), (91, 37), (48, 88), (5, 37)]
    return rounded_polygon(v, [6, 6, 7, 8, 7])


def ball():
    return "M48 8A40 40 0 1 1 47.9 8Z"


def piece_svg(key):
    light, base, dark, line = PALETTE[key]
    shape = {"A": heart, "B": star, "C": square, "D": drop, "E": gem, "F": ball}[key]()
    defs = (f'<path id="s" d="{shape}"/>'
            + rad("f", ".4", ".34", ".72", (0, light), (.45, base), (1, dark))
            + lin("h", 0, 0, 0, 1, (0, "#fff", .95), (.55, "#fff", .25), (1, "#fff", 0))
            + '<clipPath id="c"><use href="#s"/></clipPath>'
            + rad("r", ".5", "1.05", ".55", (0, light, .7), (1, light, 0))
            + blur("b", 2.6))
    extra = ""
    hl_scale, hl_dy = 0.7, -5
    if key == "C":  # soft bevel on the flat face
        extra = (f'<path d="{rrect(20, 20, 56, 56, 9)}" fill="none" stroke="#fff" '
                 f'stroke-opacity=".28" stroke-width="3"/>')
    elif key == "E":  # cut facets
        extra = (f'<path d="M5 37H91L68 11H28ZM28 11L37 37L48 88L59 37L68 11" fill="#fff" '
                 f'fill-opacity=".16" stroke="#fff" stroke-opacity=".45" stroke-width="1.6" '
                 f'stroke-linejoin="round"/><path d="M37 37L48 88L59 37Z" fill="{dark}" '
                 f'fill-opacity=".25"/>')
        hl_scale, hl_dy = 0.5, -16
    elif key == "F":  # pinwheel of a round sweet
        wedges = []
        for k in range(6):
            a0, a1 = math.radians(k * 60 - 90), math.radians(k * 60 - 60)
            q0, q1 = a0 - math.radians(40), a1 - math.radians(40)
            p = lambda a, r: f"{n(48 + r * math.cos(a))} {n(48 + r * math.sin(a))}"
            wedges.append(f"M48 48Q{p(q0, 24)} {p(a0, 42)}A42 42 0 0 1 {p(a1, 42)}"
                          f"Q{p(q1, 24)} 48 48Z")
        extra = f'<path d="{"".join(wedges)}" fill="#fff" fill-opacity=".2"/>'
    elif key == "D":
        hl_scale, hl_dy = 0.62, -2
    cx, cy = 48, 48
    hl = (f'<use href="#s" fill="url(#h)" transform="translate({cx - 3} {cy + hl_dy}) '
          f'scale({hl_scale} {hl_scale * 0.8}) translate(-{cx} -{cy})"/>')
    sparkle = {"A": (29, 31), "B": (37, 33), "C": (27, 27), "D": (38, 42),
               "E": (24, 36), "F": (32, 27)}[key]
    body = (f'<use href="#s" transform="translate(0 3.5)" fill="#1a0830" opacity=".35" '
            f'filter="url(#b)"/>'
            f'<use href="#s" fill="url(#f)"/>'
            f'<g clip-path="url(#c)">{extra}<use href="#s" fill="url(#r)"/>{hl}</g>'
            f'<use href="#s" fill="none" stroke="{line}" stroke-width="2.6" '
            f'stroke-linejoin="round"/>'
            f'<circle cx="{sparkle[0]}" cy="{sparkle[1]}" r="3.2" fill="#fff"/>')
    return svg(PIECE, PIECE, body, defs)


# --------------------------------------------------------------------------------------------
# Board cells (two tones of the checkerboard), 96 px at 126 ppu: 0.762 units, a hair over
# the 0.76 cell pitch so neighbours overlap instead of leaving seams.
# --------------------------------------------------------------------------------------------

def cell_svg(index):
    top, bottom = (("#efeaff", "#e2dcfa"), ("#d2c9f3", "#c4bbec"))[index]
    defs = lin("g", 0, 0, 0, 1, (0, top), (1, bottom))
    body = f'<rect width="96" height="96" fill="url(#g)" fill-opacity=".9"/>'
    return svg(96, 96, body, defs)


# --------------------------------------------------------------------------------------------
# UI: buttons, panel, progress bar (all 9-sliced: every gradient that must not stretch lives
# in the borders; the centre rows and columns are uniform), background and title logo.
# --------------------------------------------------------------------------------------------

def button_svg(top, mid, low, lip, line):
    w, h = 240, 112
    defs = (lin("f", 0, 4, 0, 94, (0, top), (.46, mid), (.62, mid), (1, low),
                units="userSpaceOnUse")
            + lin("h", 0, 0, 0, 1, (0, "#fff", .75), (1, "#fff", .08))
            + blur("b", 3))
    body = (f'<path d="{rrect(6, 10, w - 12, 98, 38)}" fill="#1a0830" opacity=".3" '
            f'filter="url(#b)"/>'
            f'<path d="{rrect(6, 12, w - 12, 92, 38)}" fill="{lip}"/>'
            f'<path d="{rrect(6, 4, w - 12, 90, 38)}" fill="url(#f)"/>'
            f'<path d="{rrect(20, 11, w - 40, 34, 17)}" fill="url(#h)"/>'
            f'<path d="{rrect(6, 4, w - 12, 100, 38)}" fill="none" stroke="{line}" '
            f'stroke-width="3"/>'
            f'<circle cx="34" cy="24" r="4" fill="#fff" opacity=".9"/>')
    return svg(w, h, body, defs)


def panel_svg():
    s = 256
    defs = (lin("f", 0, 6, 0, 248, (0, "#ffb3d5"), (.22, "#fb86b8"), (.79, "#fb86b8"),
                (1, "#e8558f"), units="userSpaceOnUse")
            + lin("i", 0, 28, 0, 60, (0, "#ffe2cf"), (1, "#fff8ef"), units="userSpaceOnUse")
            + blur("b", 5))
    body = (f'<path d="{rrect(10, 14, s - 20, s - 20, 46)}" fill="#1a0830" opacity=".35" '
            f'filter="url(#b)"/>'
            f'<path d="{rrect(8, 6, s - 16, s - 16, 46)}" fill="url(#f)" stroke="#b0306a" '
            f'stroke-width="3"/>'
            f'<path d="{rrect(18, 11, s - 36, 26, 13)}" fill="#fff" opacity=".3"/>'
            f'<path d="{rrect(24, 24, s - 48, s - 48, 30)}" fill="#c94a84"/>'
            f'<path d="{rrect(24, 28, s - 48, s - 52, 30)}" fill="url(#i)"/>')
    return svg(s, s, body, defs)


def bar_bg_svg():
    w, h = 160, 48
    body = (f'<path d="{rrect(2, 2, w - 4, h - 4, 20)}" fill="#48206a" fill-opacity=".65" '
            f'stroke="#fff" stroke-opacity=".85" stroke-width="3"/>'
            f'<path d="{rrect(6, 6, w - 12, 9, 4.5)}" fill="#000" opacity=".18"/>')
    return svg(w, h, body)


def bar_fill_svg():
    w, h = 160, 48
    defs = (lin("g", 0, 7, 0, 41, (0, "#fff27a"), (.44, "#ffc21f"), (.56, "#ffc21f"),
                (1, "#f27d0c"), units="userSpaceOnUse")
            + lin("h", 0, 0, 0, 1, (0, "#fff", .85), (1, "#fff", .1)))
    body = (f'<path d="{rrect(7, 7, w - 14, h - 14, 15)}" fill="url(#g)" stroke="#b85a00" '
            f'stroke-width="2"/>'
            f'<path d="{rrect(15, 11, w - 30, 10, 5)}" fill="url(#h)"/>')
    return svg(w, h, body, defs)


def background_svg():
    w, h = 720, 1280
    defs = (lin("g", 0, 0, 0, 1, (0, "#ffc4de"), (.45, "#dcc8ff"), (1, "#a9d6ff"))
            + rad("r", ".5", ".5", ".5", (0, "#fff", .55), (1, "#fff", 0))
            + '<pattern id="p" width="90" height="90" patternUnits="userSpaceOnUse" '
              'patternTransform="rotate(-30)"><rect width="45" height="90" fill="#fff" '
              'opacity=".07"/></pattern>')
    bubbles = [(110, 170, 150), (620, 330, 190), (80, 760, 170), (640, 1000, 210),
               (360, 1210, 160), (420, 560, 120)]
    body = (f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#p)"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#r)"/>' for x, y, r in bubbles)
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff" opacity=".5"/>'
                      for x, y, r in [(200, 420, 5), (540, 160, 4), (610, 700, 6),
                                      (150, 1040, 4), (470, 880, 3), (300, 90, 3)]))
    return svg(w, h, body, defs)


def logo_svg():
    font = ttf_outline.Font(BOLD_FONT)
    text = "Fruvelle"
    size = 144
    glyphs = ttf_outline.text_paths(font, text, size, tracking=-2)
    colours = ["A", "O", "B", "C", "D", "E", "F", "A"]
    tilts = [-6, 4, -3, 5, -4, 3, -5, 6]
    lifts = [0, 6, -2, 5, -3, 4, -4, 3]
    total = sum(a for _, a, _ in glyphs)
    w, h = 680, 250
    x = (w - total) / 2 + 4
    baseline = 178
    defs, outer, white, fills = [], [], [], []
    for i, ((d, adv, box), key) in enumerate(zip(glyphs, colours)):
        light, base, dark, _ = LOGO_PALETTE[key]
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        t = (f"translate({n(x + cx)} {n(baseline + cy + lifts[i])}) rotate({tilts[i]}) "
             f"translate({n(-cx)} {n(-cy)})")
        defs.append(f'<path id="g{i}" d="{d}" transform="{t}"/>'
                    + lin(f"f{i}", 0, 0, 0, 1, (0, light), (.5, base), (1, dark))
                    + f'<clipPath id="c{i}"><use href="#g{i}"/></clipPath>')
        outer.append(f'<use href="#g{i}"/>')
        white.append(f'<use href="#g{i}"/>')
        gloss_y = baseline + box[1] + lifts[i] - 10
        fills.append(f'<use href="#g{i}" fill="url(#f{i})"/>'
                     f'<ellipse clip-path="url(#c{i})" cx="{n(x + cx)}" cy="{n(gloss_y)}" '
                     f'rx="{n((box[2] - box[0]) * 0.75)}" ry="{n(-box[1] * 0.42)}" '
                     f'fill="url(#h)"/>')
        x += adv
    defs.append(lin("h", 0, 0, 0, 1, (0, "#fff", .1), (.55, "#fff", .2), (1, "#fff", .8)))
    defs.append(blur("b", 5))
    join = 'stroke-linejoin="round" stroke-linecap="round"'
    body = (f'<g fill="#2a0c4a" stroke="#2a0c4a" stroke-width="30" {join} opacity=".4" '
            f'filter="url(#b)" transform="translate(0 8)">{"".join(outer)}</g>'
            f'<g fill="#4a1670" stroke="#4a1670" stroke-width="30" {join}>{"".join(outer)}</g>'
            f'<g fill="#fff" stroke="#fff" stroke-width="16" {join}>{"".join(white)}</g>'
            + "".join(fills)
            + "".join(f'<path d="M{x} {y}l3 -9l3 9l9 3l-9 3l-3 9l-3 -9l-9 -3z" fill="#fff"/>'
                      for x, y in [(24, 36), (652, 30), (656, 214)]))
    return svg(w, h, body, "".join(defs))


def outputs():
    files = {f"Img/Candy/{k}": piece_svg(k) for k in PALETTE}
    files["Img/Cell/cell_0"] = cell_svg(0)
    files["Img/Cell/cell_1"] = cell_svg(1)
    files["UI/Common/btn_green"] = button_svg("#a6f25a", "#5fcf2c", "#3da81c", "#2c7a12", "#215c0c")
    files["UI/Common/btn_blue"] = button_svg("#8fdcff", "#3aa6f2", "#1f78d6", "#16509a", "#103c78")
    files["UI/Common/panel_bg"] = panel_svg()
    files["UI/Common/bar_bg"] = bar_bg_svg()
    files["UI/Common/bar_fill"] = bar_fill_svg()
    files["UI/Common/bg_gradient"] = background_svg()
    files["UI/Title/logo"] = logo_svg()
    return files


# --------------------------------------------------------------------------------------------
# Writing: every generator writes its files through these, so an unchanged file is left alone.
# --------------------------------------------------------------------------------------------

def write_text(path, text):
    """Writes text to path unless the file already holds it, and says which files changed."""
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote", os.path.relpath(path, ROOT))


def write_svgs(art, files):
    """Writes {resource path: SVG text} as <art>/<path>.svg."""
    for path, text in files.items():
        write_text(os.path.join(art, path + ".svg"), text)


def arg_parser(doc):
    """The command line every generator shares: its docstring's first line and --art."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--art", default=os.path.join(ROOT, "art"), help="art folder")
    return parser


def main():
    args = arg_parser(__doc__).parse_args()
    write_svgs(args.art, outputs())


if __name__ == "__main__":
    main()
