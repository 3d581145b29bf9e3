#!/usr/bin/env python3
"""Writes the board's SVG pictures under art/ (standard library only).

    python3 tools/art/gen_board_art.py [--art DIR] [--manifest]

Everything the board and its sprite lists show beyond the six plain pieces and the two cells:
obstacles, specials, covers, ropes, floors, buried treats, belts and pipes, the board frame,
score digits, map buttons, booster, shop and challenge icons and the loading hints. It keeps
the look of tools/art/gen_art.py (glossy fills, soft shadows, dark outlines, one sparkle) and
reuses its six pieces wherever a piece of a colour appears, so colour-blind players always
have the piece's silhouette to go by.

The SVGs it writes are committed; the build only renders them (cmake/Art.cmake). With
--manifest it also writes its folders, sprites and lists into art/manifest.json (entries it
does not own are kept). Look at the result with tools/art/contact_sheet.py.
"""

import argparse
import json
import math
import os
import random
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402
import ttf_outline  # noqa: E402

ROOT = G.ROOT
n = G.n
PAL = G.PALETTE
KEYS = "ABCDEF"
_FONT = None


def font():
    global _FONT
    if _FONT is None:
        _FONT = ttf_outline.Font(G.BOLD_FONT)
    return _FONT


# light, base, dark, outline (like the piece palettes)
STEEL = ("#ffffff", "#c9d2de", "#7d8aa0", "#3b4558")
GOLD = ("#fff4b0", "#ffc933", "#d88a00", "#7a4600")
BRONZE = ("#ffd9b0", "#dc9052", "#9a5220", "#552806")
WOOD = ("#ffe2b4", "#e3a862", "#a8672c", "#5a3210")
DARKWOOD = ("#f0c08a", "#b8773c", "#7a4418", "#3e1f08")
CHOC = ("#c99a74", "#7e4a2c", "#4a2613", "#2a1206")
COOKIE = ("#ffe6ad", "#eeb25a", "#c07a2c", "#6b3a0e")
ICE = ("#ffffff", "#dff5ff", "#9ad6f5", "#3f87b8")
JELLY = ("#ffe6c2", "#ffae52", "#e8701c", "#7f3a00")
JELLY2 = ("#ffd0c0", "#ff7a4a", "#d0401a", "#6e1800")
CREAM = ("#ffffff", "#fff6ea", "#f0d4b4", "#9a6a48")
BERRY = ("#ff9cc8", "#d92f6e", "#9c0f45", "#55052a")
TEAL = ("#b8fff4", "#2cc6b4", "#12857a", "#08423d")
VIOLET = ("#e0d6ff", "#8a78f5", "#4d3cc0", "#281a70")
GREY = ("#f4f1fa", "#c4bcd8", "#8a80aa", "#4f4675")
FLEA = ("#ffd2a0", "#e08a3c", "#9a4c14", "#4f2206")
FLEA2 = ("#ffc0de", "#e0508e", "#9a1a56", "#52062c")
INK = "#2a0c4a"  # shadows and dark lines, the purple of the logo's outline
RAINBOW = ["#f5333f", "#ff8c1c", "#ffd21a", "#52c92e", "#2c9df2", "#a651ea"]


# --------------------------------------------------------------------------------------------
# Picture builder: shared defs, unique ids, glossy shapes in the style of the pieces.
# --------------------------------------------------------------------------------------------

class Shape:
    """Path data and its bounding box (x, y, w, h)."""

    def __init__(self, d, box):
        self.d, self.box = d, box


def circle(cx, cy, r):
    return Shape(f"M{n(cx - r)} {n(cy)}A{n(r)} {n(r)} 0 1 1 {n(cx + r)} {n(cy)}"
                 f"A{n(r)} {n(r)} 0 1 1 {n(cx - r)} {n(cy)}Z", (cx - r, cy - r, 2 * r, 2 * r))


def ellipse(cx, cy, rx, ry):
    return Shape(f"M{n(cx - rx)} {n(cy)}A{n(rx)} {n(ry)} 0 1 1 {n(cx + rx)} {n(cy)}"
                 f"A{n(rx)} {n(ry)} 0 1 1 {n(cx - rx)} {n(cy)}Z",
                 (cx - rx, cy - ry, 2 * rx, 2 * ry))


def rbox(x, y, w, h, r):
    return Shape(G.rrect(x, y, w, h, min(r, w / 2, h / 2)), (x, y, w, h))


def poly(vertices, radii):
    xs, ys = [v[0] for v in vertices], [v[1] for v in vertices]
    return Shape(G.rounded_polygon(vertices, radii),
                 (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)))


def star_shape(cx, cy, ro, ri, points=5, r_out=6, r_in=3, rot=-90):
    v = []
    for i in range(points * 2):
        a = math.radians(rot) + i * math.pi / points
        r = ro if i % 2 == 0 else ri
        v.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(v, [r_out if i % 2 == 0 else r_in for i in range(points * 2)])


def heart_shape(cx, cy, w):
    """The heart of piece A, scaled to width w and centred on cx, cy."""
    s = w / 83
    return Shape(scale_path(G.heart(), s, cx - 48 * s, cy - 49 * s),
                 (cx - 41.5 * s, cy - 39 * s, 83 * s, 78 * s))


def scale_path(d, s, dx=0, dy=0):
    """Scales, then moves path data made only of absolute M, L, Q, C and Z commands."""
    out, i = [], 0
    for tok in re.findall(r"[A-Za-z]|-?\d+(?:\.\d+)?", d):
        if tok.isalpha():
            out.append(tok)
            i = 0
            continue
        v = float(tok) * s + (dx if i % 2 == 0 else dy)
        out.append(("" if out and out[-1].isalpha() else " ") + n(v))
        i += 1
    return "".join(out)


def glyphs(text, size, tracking=0):
    """(path data with the text's box centred on 0 0, width, height) in DejaVu Sans Bold."""
    parts = ttf_outline.text_paths(font(), text, size, tracking)
    x, ds, boxes = 0.0, [], []
    for d, adv, box in parts:
        ds.append(shift_path(d, x, 0))
        boxes.append((box[0] + x, box[1], box[2] + x, box[3]))
        x += adv
    x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1, y1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
    d = shift_path("".join(ds), -(x0 + x1) / 2, -(y0 + y1) / 2)
    return d, x1 - x0, y1 - y0


def shift_path(d, dx, dy):
    return scale_path(d, 1, dx, dy)


class Pic:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.body = [], []
        self.count = 0
        self.cache = {}

    def uid(self, tag="i"):
        self.count += 1
        return f"{tag}{self.count}"

    def once(self, key, make):
        if key not in self.cache:
            id_ = self.uid(key[0][0] if isinstance(key, tuple) else "k")
            self.cache[key] = id_
            self.defs.append(make(id_))
        return self.cache[key]

    def add(self, *parts):
        self.body.extend(parts)

    def blur(self, sd=2.6):
        return self.once(("blur", sd), lambda i: G.blur(i, sd))

    def fill(self, pal):
        return self.once(("fill", pal), lambda i: G.rad(i, ".4", ".34", ".72", (0, pal[0]),
                                                        (.45, pal[1]), (1, pal[2])))

    def vfill(self, pal):
        return self.once(("vfill", pal), lambda i: G.lin(i, 0, 0, 0, 1, (0, pal[0]),
                                                         (.5, pal[1]), (1, pal[2])))

    def gloss(self):
        return self.once(("gloss",), lambda i: G.lin(i, 0, 0, 0, 1, (0, "#fff", .95),
                                                     (.55, "#fff", .25), (1, "#fff", 0)))

    def glow(self, pal):
        return self.once(("glow", pal), lambda i: G.rad(i, ".5", "1.05", ".55",
                                                        (0, pal[0], .7), (1, pal[0], 0)))

    def path(self, shape):
        """Defines the shape once; returns (path id, clip id)."""
        def make_path(i):
            return f'<path id="{i}" d="{shape.d}"/>'
        pid = self.once(("path", shape.d), make_path)
        cid = self.once(("clip", shape.d), lambda i: f'<clipPath id="{i}"><use href="#{pid}"/>'
                                                     f'</clipPath>')
        return pid, cid

    def shadow(self, shape, dy=None, opacity=.35, sd=2.6):
        pid, _ = self.path(shape)
        dy = shape.box[3] * .04 if dy is None else dy
        self.add(f'<use href="#{pid}" transform="translate(0 {n(dy)})" fill="{INK}" '
                 f'opacity="{opacity}" filter="url(#{self.blur(sd)})"/>')

    def glossy(self, shape, pal, inside="", hl=.7, hl_dy=None, line=2.6, sparkle=None,
               shadow=.35, flat=False, opacity=None):
        """A filled shape in the pieces' style: soft shadow, radial fill, glow at the bottom,
        top highlight, outline and sparkle. `inside` is drawn clipped to the shape."""
        pid, cid = self.path(shape)
        x, y, w, h = shape.box
        cx, cy = x + w / 2, y + h / 2
        grp = f' opacity="{opacity}"' if opacity is not None else ""
        if shadow:
            self.shadow(shape, opacity=shadow)
        fill = self.vfill(pal) if flat else self.fill(pal)
        self.add(f"<g{grp}>", f'<use href="#{pid}" fill="url(#{fill})"/>')
        hl_dy = -h * .06 if hl_dy is None else hl_dy
        high = ""
        if hl:
            high = (f'<use href="#{pid}" fill="url(#{self.gloss()})" transform="translate('
                    f'{n(cx - w * .03)} {n(cy + hl_dy)}) scale({n2(hl)} {n2(hl * .8)}) '
                    f'translate({n(-cx)} {n(-cy)})"/>')
        self.add(f'<g clip-path="url(#{cid})">{inside}<use href="#{pid}" '
                 f'fill="url(#{self.glow(pal)})"/>{high}</g>')
        if line:
            self.add(f'<use href="#{pid}" fill="none" stroke="{pal[3]}" stroke-width="{n2(line)}" '
                     f'stroke-linejoin="round"/>')
        if sparkle:
            self.add(f'<circle cx="{n(sparkle[0])}" cy="{n(sparkle[1])}" '
                     f'r="{n(sparkle[2] if len(sparkle) > 2 else 3.2)}" fill="#fff"/>')
        self.add("</g>")
        return pid, cid

    def piece(self, key, cx=48, cy=48, s=1.0):
        """One of the six plain pieces (exactly as gen_art draws it), centred at cx, cy."""
        gid = self.once(("piece", key), lambda i: _piece_def(key, i))
        self.add(f'<use href="#{gid}" transform="translate({n(cx - 48 * s)} {n(cy - 48 * s)}) '
                 f'scale({n2(s)})"/>')
        return gid

    def text(self, text, cx, cy, size, fill="#fff", line=None, line_w=0, tracking=0, extra=""):
        d, w, h = glyphs(text, size, tracking)
        d = shift_path(d, cx, cy)
        out = ""
        if line:
            out += (f'<path d="{d}" fill="{line}" stroke="{line}" stroke-width="{n2(line_w)}" '
                    f'stroke-linejoin="round"/>')
        out += f'<path d="{d}" fill="{fill}"{extra}/>'
        self.add(out)
        return w, h

    def svg(self):
        return G.svg(self.w, self.h, "".join(self.body), "".join(self.defs))


def n2(v):
    """Two decimals at most (scales and stroke widths)."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _piece_def(key, gid):
    """The plain piece's SVG with its ids prefixed, as one <g> in the defs."""
    text = G.piece_svg(key)
    inner = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S).group(1)
    m = re.search(r"<defs>(.*?)</defs>", inner, re.S)
    defs, body = m.group(1), inner[m.end():]
    pre = gid + "_"

    def rename(t):
        t = re.sub(r'id="([^"]+)"', lambda x: f'id="{pre}{x.group(1)}"', t)
        t = re.sub(r"url\(#([^)]+)\)", lambda x: f"url(#{pre}{x.group(1)})", t)
        return re.sub(r'href="#([^"]+)"', lambda x: f'href="#{pre}{x.group(1)}"', t)

    return rename(defs) + f'<g id="{gid}">{rename(body)}</g>'


def piece_shape(key):
    """The silhouette of a plain piece in its 96 px box."""
    d = {"A": G.heart, "B": G.star, "C": G.square, "D": G.drop, "E": G.gem, "F": G.ball}[key]()
    return Shape(d, (5, 8, 86, 80))


def sparkle4(x, y, r, fill="#fff", opacity=1):
    """A four-pointed glint."""
    q = r * .28
    return (f'<path d="M{n(x)} {n(y - r)}Q{n(x + q)} {n(y - q)} {n(x + r)} {n(y)}Q{n(x + q)} '
            f'{n(y + q)} {n(x)} {n(y + r)}Q{n(x - q)} {n(y + q)} {n(x - r)} {n(y)}Q{n(x - q)} '
            f'{n(y - q)} {n(x)} {n(y - r)}Z" fill="{fill}" opacity="{opacity}"/>')


def arc_pts(cx, cy, r, a0, a1, steps):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
