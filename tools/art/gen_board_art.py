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
               shadow=.35, flat=False, opacity=None, hl_op=1):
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
            op = f' opacity="{n2(hl_op)}"' if hl_op != 1 else ""
            high = (f'<use href="#{pid}" fill="url(#{self.gloss()})"{op} transform="translate('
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
    return embed_def(G.piece_svg(key), gid)


def embed_def(text, gid):
    """A whole picture as one <g id=gid> for the defs, its own ids prefixed with gid_."""
    inner = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S).group(1)
    m = re.search(r"<defs>(.*?)</defs>", inner, re.S)
    defs, body = m.group(1), inner[m.end():]
    pre = gid + "_"

    def rename(t):
        t = re.sub(r'id="([^"]+)"', lambda x: f'id="{pre}{x.group(1)}"', t)
        t = re.sub(r"url\(#([^)]+)\)", lambda x: f"url(#{pre}{x.group(1)})", t)
        return re.sub(r'href="#([^"]+)"', lambda x: f'href="#{pre}{x.group(1)}"', t)

    return rename(defs) + f'<g id="{gid}">{rename(body)}</g>'


def sparkle4(x, y, r, fill="#fff", opacity=1):
    """A four-pointed glint."""
    q = r * .28
    return (f'<path d="M{n(x)} {n(y - r)}Q{n(x + q)} {n(y - q)} {n(x + r)} {n(y)}Q{n(x + q)} '
            f'{n(y + q)} {n(x)} {n(y + r)}Q{n(x - q)} {n(y + q)} {n(x - r)} {n(y)}Q{n(x - q)} '
            f'{n(y - q)} {n(x)} {n(y - r)}Z" fill="{fill}" opacity="{opacity}"/>')


def ray_fan(c, count, length, half):
    """Path data of `count` thin triangles from (c, c) out to `length`, evenly turned, each
    `half` degrees to either side of its middle: the rays of a light burst."""
    out = []
    for k in range(count):
        a = math.radians(k * 360 / count)
        h = math.radians(half)
        pts = [(c, c), (c + length * math.cos(a - h), c + length * math.sin(a - h)),
               (c + length * math.cos(a + h), c + length * math.sin(a + h))]
        out.append("M" + "L".join(f"{n(x)} {n(y)}" for x, y in pts) + "Z")
    return "".join(out)


def arc_pts(cx, cy, r, a0, a1, steps):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# --------------------------------------------------------------------------------------------
# Candy layer ("GameObj" "type" - 1 of CandySprite): 96 px at 126 ppu like the pieces,
# two-by-two pieces ("FM", "QP") 192 px.
# --------------------------------------------------------------------------------------------

def placeholder_svg():
    """Neutral picture for list entries no table row uses: a faint sugar bubble."""
    p = Pic(96, 96)
    p.add(f'<circle cx="48" cy="48" r="30" fill="#fff" fill-opacity=".45" stroke="{GREY[2]}" '
          f'stroke-width="3" stroke-dasharray="6 6" stroke-linecap="round"/>'
          f'<circle cx="40" cy="39" r="4" fill="#fff" opacity=".9"/>')
    return p.svg()


def chocolate_block(p, x=10, y=10, size=76, grooves=True):
    shape = rbox(x, y, size, size, size * .17)
    inside = ""
    if grooves:
        h = size / 2
        lines = f"M{n(x + h)} {n(y)}V{n(y + size)}M{n(x)} {n(y + h)}H{n(x + size)}"
        inside = (f'<path d="{lines}" stroke="{CHOC[3]}" stroke-opacity=".55" '
                  f'stroke-width="3"/><path d="{shift_path(lines, 2, 2)}" stroke="#fff" '
                  f'stroke-opacity=".22" stroke-width="2"/>')
        for i in range(2):
            for j in range(2):
                inside += (f'<path d="{G.rrect(x + 6 + i * h, y + 6 + j * h, h - 12, h - 12, 6)}" '
                           f'fill="none" stroke="#fff" stroke-opacity=".18" stroke-width="2.5"/>')
    p.glossy(shape, CHOC, inside=inside, hl=.62, hl_op=.45, sparkle=(x + size * .22, y + size * .2))


def chocolate_svg():
    p = Pic(96, 96)
    chocolate_block(p)
    return p.svg()


def blocker_svg(key):
    """Chocolate that only the piece of colour `key` breaks: that piece sits in a window."""
    p = Pic(96, 96)
    shape = rbox(8, 8, 80, 80, 16)
    corners = "".join(f'<circle cx="{cx}" cy="{cy}" r="4.5" fill="{CHOC[0]}" opacity=".55"/>'
                      for cx, cy in ((19, 19), (77, 19), (19, 77), (77, 77)))
    p.glossy(shape, CHOC, inside=corners, hl=.66, hl_op=.45, sparkle=None)
    p.add(f'<circle cx="48" cy="49" r="29" fill="{CHOC[3]}" opacity=".55"/>'
          f'<circle cx="48" cy="48" r="28" fill="{CREAM[1]}" stroke="{CHOC[3]}" '
          f'stroke-width="2.5"/>'
          f'<circle cx="48" cy="52" r="24" fill="{CREAM[2]}" opacity=".5"/>')
    p.piece(key, 48, 48, .56)
    p.add('<circle cx="21" cy="20" r="3.2" fill="#fff"/>')
    return p.svg()


def cake_svg():
    p = Pic(96, 96)
    p.glossy(ellipse(48, 82, 40, 8), STEEL, hl=0, line=2, shadow=.3)
    sponge = rbox(16, 40, 64, 42, 12)
    band = (f'<rect x="10" y="58" width="76" height="7" fill="{CREAM[1]}"/>'
            f'<rect x="10" y="65" width="76" height="2.5" fill="{CREAM[2]}"/>')
    p.glossy(sponge, ("#ffe3b8", "#f4b66a", "#c77b34", "#6b3a0e"), inside=band, hl=0,
             shadow=0)
    icing = Shape("M14 48C14 30 30 24 48 24C66 24 82 30 82 48C82 54 78 55 76 52C74 58 69 59 67 "
                  "53C65 62 58 62 56 53C54 59 48 60 46 53C43 61 36 60 35 53C33 58 27 58 26 52"
                  "C23 57 14 55 14 48Z", (14, 24, 68, 38))
    p.glossy(icing, PAL["F"], hl=.7, hl_dy=-4, shadow=0,
             inside="".join(f'<rect x="{x}" y="{y}" width="6" height="2.6" rx="1.3" '
                            f'fill="{c}" transform="rotate({r} {x + 3} {y + 1.3})"/>'
                            for x, y, c, r in ((26, 33, "#fff", 20), (40, 30, "#ffd21a", -30),
                                               (56, 32, "#2c9df2", 35), (66, 38, "#fff", -15),
                                               (33, 41, "#52c92e", -40), (50, 40, "#fff", 10))))
    p.glossy(circle(48, 19, 9), PAL["A"], hl=.6, line=2.2, shadow=.25, sparkle=(45, 16, 2.2))
    p.add(f'<path d="M49 11Q52 4 58 3" fill="none" stroke="#2f7d18" stroke-width="2.6" '
          f'stroke-linecap="round"/>')
    return p.svg()


def colour_bomb(p, cx=48, cy=49, r=40):
    rng = random.Random(8)
    sprinkles = []
    for k in range(26):
        a = rng.uniform(0, 2 * math.pi)
        d = math.sqrt(rng.uniform(0, 1)) * r * .92
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        c = RAINBOW[k % 6] if k % 7 else "#fff"
        sprinkles.append(f'<rect x="{n(x - 5)}" y="{n(y - 1.8)}" width="10" height="3.6" rx="1.8" '
                         f'fill="{c}" transform="rotate({rng.randrange(180)} {n(x)} {n(y)})"/>')
    p.glossy(circle(cx, cy, r), CHOC, inside="".join(sprinkles), hl=.68, hl_op=.6,
             sparkle=(cx - r * .42, cy - r * .44, 3.4 * r / 40))


def bomb_svg():
    p = Pic(96, 96)
    colour_bomb(p)
    return p.svg()


JELLY_D = "M13 80C11 86 16 88 22 88H74C80 88 85 86 83 80L76 34C74 19 64 12 48 12C32 12 22 19 20 34Z"


def jelly_svg(double):
    p = Pic(96, 96)
    shape = Shape(JELLY_D, (11, 12, 74, 76))
    ridges = "".join(f'<path d="M{x} 20Q{x + (x - 48) * .25} 54 {x + (x - 48) * .3} 88" '
                     f'fill="none" stroke="#fff" stroke-opacity=".3" stroke-width="3"/>'
                     for x in (34, 48, 62))
    pal = JELLY2 if double else JELLY
    inside = ridges
    if double:
        inner = scale_path(JELLY_D, .62, 48 - 48 * .62, 32 - 12 * .62 + 8)
        inside += (f'<path d="{inner}" fill="{JELLY2[2]}" fill-opacity=".6" stroke="#fff" '
                   f'stroke-opacity=".8" stroke-width="3"/>')
    p.glossy(shape, pal, inside=inside, hl=.66, sparkle=(33, 28), opacity=.94)
    p.add(f'<path d="M22 82H74" stroke="#fff" stroke-opacity=".45" stroke-width="2.5" '
          f'stroke-linecap="round"/>')
    return p.svg()


def jelly_machine_svg():
    p = Pic(96, 96)
    body = rbox(16, 42, 64, 44, 14)
    bolts = "".join(f'<circle cx="{x}" cy="76" r="2.6" fill="{STEEL[2]}"/>' for x in (26, 70))
    p.glossy(body, STEEL, inside=bolts + f'<rect x="16" y="56" width="64" height="6" '
             f'fill="{JELLY[1]}" opacity=".8"/>', hl=.7, sparkle=(25, 50))
    p.glossy(circle(48, 70, 9), GOLD, hl=.6, line=2, shadow=0)
    p.add(f'<path d="M48 70L52 65" stroke="{GOLD[3]}" stroke-width="2.2" stroke-linecap="round"/>')
    p.glossy(rbox(36, 32, 24, 12, 4), STEEL, hl=0, line=2.2, shadow=0)
    blob = Shape("M30 30C30 16 38 9 48 9C58 9 66 16 66 30C66 35 62 36 60 33C58 37 52 37 51 33"
                 "C48 37 43 37 42 33C40 37 34 36 33 33C31 35 30 33 30 30Z", (30, 9, 36, 28))
    p.glossy(blob, JELLY, hl=.6, line=2.4, shadow=0, sparkle=(39, 17, 2.6), opacity=.95)
    return p.svg()


def gumball(p, cx, cy, r, keys, base_y, base_w, s):
    """Glass globe with pieces inside over a red stand."""
    stand = Shape(f"M{n(cx - base_w * .36)} {n(base_y)}L{n(cx + base_w * .36)} {n(base_y)}"
                  f"L{n(cx + base_w / 2)} {n(base_y + r * .95)}Q{n(cx + base_w / 2 + 2)} "
                  f"{n(base_y + r * 1.1)} {n(cx + base_w / 2 - 8 * s)} {n(base_y + r * 1.1)}"
                  f"L{n(cx - base_w / 2 + 8 * s)} {n(base_y + r * 1.1)}Q{n(cx - base_w / 2 - 2)} "
                  f"{n(base_y + r * 1.1)} {n(cx - base_w / 2)} {n(base_y + r * .95)}Z",
                  (cx - base_w / 2, base_y, base_w, r * 1.1))
    slot = (f'<rect x="{n(cx - 9 * s)}" y="{n(base_y + r * .42)}" width="{n(18 * s)}" '
            f'height="{n(12 * s)}" rx="{n(4 * s)}" fill="{PAL["A"][3]}" opacity=".7"/>'
            f'<circle cx="{n(cx)}" cy="{n(base_y + r * .48 + 6 * s)}" r="{n(3.2 * s)}" '
            f'fill="{GOLD[1]}"/>')
    p.glossy(stand, PAL["A"], inside=slot, hl=.6)
    glass = circle(cx, cy, r)
    pid, cid = p.path(glass)
    p.shadow(glass, opacity=.3)
    p.add(f'<use href="#{pid}" fill="#eaf6ff" fill-opacity=".55"/><g clip-path="url(#{cid})">')
    for key, x, y, k in keys:
        p.piece(key, x, y, k)
    p.add(f'<use href="#{pid}" fill="url(#{p.gloss()})" opacity=".7" transform="translate('
          f'{n(cx - r * .12)} {n(cy - r * .35)}) scale(.62 .46) translate({n(-cx)} {n(-cy)})"/>'
          f'</g><use href="#{pid}" fill="none" stroke="{STEEL[3]}" stroke-width="{n2(2.6 * s)}"/>'
          f'<circle cx="{n(cx - r * .45)}" cy="{n(cy - r * .45)}" r="{n(3.6 * s)}" fill="#fff"/>')
    cap = rbox(cx - r * .32, cy - r - 9 * s, r * .64, 14 * s, 5 * s)
    p.glossy(cap, PAL["A"], hl=0, line=2.2 * s, shadow=0)


def candy_machine_svg():
    p = Pic(192, 192)
    rng = random.Random(3)
    keys = []
    spots = [(70, 62), (100, 52), (126, 70), (60, 92), (92, 84), (122, 100), (78, 116),
             (108, 122), (132, 44), (56, 40)]
    for i, (x, y) in enumerate(spots):
        keys.append((KEYS[i % 6], x + rng.uniform(-3, 3), y + rng.uniform(-3, 3), .42))
    gumball(p, 96, 82, 64, keys, 138, 116, 2)
    return p.svg()


def machine_goal_svg(key):
    p = Pic(96, 96)
    gumball(p, 48, 40, 31, [(key, 48, 42, .52)], 66, 58, 1)
    return p.svg()


def cannon_body(p, barrels, pal, mouth_pal, emblem):
    """A little cannon on two wheels pointing up, with one to three barrels."""
    angles = {1: [0], 2: [-24, 24], 3: [-34, 0, 34]}[barrels]
    for a in angles:
        p.add(f'<g transform="rotate({a} 48 60)">')
        rings = "".join(f'<rect x="35" y="{y}" width="26" height="5" fill="{mouth_pal[1]}"/>'
                        for y in (24, 34))
        p.glossy(Shape("M36 58L38 18H58L60 58Z", (36, 18, 24, 40)), STEEL, inside=rings, hl=.5,
                 line=2.4, shadow=.25)
        p.glossy(rbox(33, 9, 30, 13, 6.5), mouth_pal, hl=0, line=2.4, shadow=0)
        p.add(f'<ellipse cx="48" cy="13" rx="9" ry="3" fill="{INK}" opacity=".55"/></g>')
    body = Shape("M16 70C16 52 30 44 48 44C66 44 80 52 80 70C80 78 74 82 66 82H30C22 82 16 78 "
                 "16 70Z", (16, 44, 64, 38))
    p.glossy(body, pal, hl=.66, sparkle=(28, 56))
    for x in (26, 70):
        p.glossy(circle(x, 80, 11), DARKWOOD, hl=0, line=2.4, shadow=.25)
        p.add(f'<circle cx="{x}" cy="80" r="4" fill="{STEEL[1]}" stroke="{STEEL[3]}" '
              f'stroke-width="1.8"/>')
    emblem(p)


def colour_cannon_svg():
    p = Pic(96, 96)

    def emblem(p):
        p.glossy(star_shape(48, 63, 13, 6.5, r_out=3, r_in=1.5), PAL["B"], hl=.6, line=2,
                 shadow=0)

    cannon_body(p, 1, VIOLET, PAL["B"], emblem)
    return p.svg()


def magic_cannon_svg(shots):
    p = Pic(96, 96)

    def emblem(p):
        for i in range(shots):
            x = 48 + (i - (shots - 1) / 2) * 14
            p.glossy(circle(x, 64, 5.5), PAL["B"], hl=.5, line=1.8, shadow=0)

    cannon_body(p, shots, TEAL, ("#ffffff", "#f5333f", "#b0101f", "#6e0713"), emblem)
    return p.svg()


def wheel_svg():
    p = Pic(192, 192)
    cx, cy, r = 96, 96, 84
    p.glossy(circle(cx, cy, r), GOLD, hl=.66, sparkle=None)
    colours = RAINBOW + ["#ff4fa8", "#19c7c7"]
    seg = []
    for k in range(8):
        a0, a1 = math.radians(k * 45 - 112.5), math.radians(k * 45 - 67.5)
        ri, ro = 26, 70
        seg.append(f'<path d="M{n(cx + ri * math.cos(a0))} {n(cy + ri * math.sin(a0))}'
                   f'L{n(cx + ro * math.cos(a0))} {n(cy + ro * math.sin(a0))}'
                   f'A{ro} {ro} 0 0 1 {n(cx + ro * math.cos(a1))} {n(cy + ro * math.sin(a1))}'
                   f'L{n(cx + ri * math.cos(a1))} {n(cy + ri * math.sin(a1))}'
                   f'A{ri} {ri} 0 0 0 {n(cx + ri * math.cos(a0))} {n(cy + ri * math.sin(a0))}Z" '
                   f'fill="{colours[k]}" stroke="#fff" stroke-width="3" stroke-linejoin="round"/>')
        am = (a0 + a1) / 2
        seg.append(f'<circle cx="{n(cx + 48 * math.cos(am))}" cy="{n(cy + 48 * math.sin(am))}" '
                   f'r="11" fill="#fff" fill-opacity=".55" stroke="#fff" stroke-width="2"/>')
    p.add(f'<circle cx="{cx}" cy="{cy}" r="71" fill="{GOLD[3]}" opacity=".5"/>' + "".join(seg))
    p.add(f'<circle cx="{cx}" cy="{cy - 4}" r="66" fill="url(#{p.gloss()})" opacity=".45"/>')
    p.glossy(circle(cx, cy, 24), STEEL, hl=.6, line=2.6, shadow=.3)
    p.glossy(star_shape(cx, cy, 16, 8, r_out=3, r_in=2), GOLD, hl=.6, line=2, shadow=0)
    p.add(f'<circle cx="46" cy="46" r="5" fill="#fff"/>')
    return p.svg()


def changer_svg(key):
    """A piece that changes colour after every move: the piece inside a rainbow loop."""
    p = Pic(96, 96)
    gid = p.once(("rainbow",), lambda i: G.lin(i, 0, 0, 1, 1, *[(k / 5, c) for k, c in
                                                                  enumerate(RAINBOW)]))
    arcs = []
    for a0 in (-70, 110):
        pts = arc_pts(48, 48, 41, a0, a0 + 140, 14)
        d = "M" + "L".join(f"{n(x)} {n(y)}" for x, y in pts)
        ex, ey = pts[-1]
        t = math.radians(a0 + 140 + 90)
        ux, uy = math.cos(t), math.sin(t)
        vx, vy = -uy, ux
        head = (f"M{n(ex + ux * 9)} {n(ey + uy * 9)}L{n(ex + vx * 7 - ux * 2)} "
                f"{n(ey + vy * 7 - uy * 2)}L{n(ex - vx * 7 - ux * 2)} {n(ey - vy * 7 - uy * 2)}Z")
        arcs.append((d, head))
    for d, head in arcs:
        p.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
              f'<path d="{head}" fill="{INK}" stroke="{INK}" stroke-width="4" '
              f'stroke-linejoin="round"/>')
    for d, head in arcs:
        p.add(f'<path d="{d}" fill="none" stroke="url(#{gid})" stroke-width="5.5" '
              f'stroke-linecap="round"/><path d="{head}" fill="url(#{gid})"/>'
              f'<path d="{d}" fill="none" stroke="#fff" stroke-opacity=".45" stroke-width="1.6" '
              f'stroke-linecap="round" transform="translate(-.8 -.8)"/>')
    p.piece(key, 48, 48, .7)
    return p.svg()


# Chain links: steel links from the centre to the exits (cells relative to the link).
CHAIN_EXITS = {"bgs1": "DR", "bgs2": "DL", "bgs3": "UR", "bgs4": "UL", "bgs5": "R", "bgs6": "L",
               "bgs7": "U", "bgs8": "D", "bgs9": "LR", "bgs10": "UD"}
EDGE = {"U": (48, 0), "D": (48, 96), "L": (0, 48), "R": (96, 48)}


def chain_path(exits):
    """Points along the chain with their direction, from one exit to the other (or centre)."""
    if len(exits) == 1:
        (ex, ey) = EDGE[exits]
        return [(ex + (48 - ex) * t, ey + (48 - ey) * t) for t in (0, .5, 1)], 48
    a, b = EDGE[exits[0]], EDGE[exits[1]]
    if a[0] == b[0] or a[1] == b[1]:  # straight through the centre
        return [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for t in
                (0, .25, .5, .75, 1)], 96
    corner = (a[0] if a[0] != 48 else b[0], a[1] if a[1] != 48 else b[1])
    a0 = math.degrees(math.atan2(a[1] - corner[1], a[0] - corner[0]))
    a1 = math.degrees(math.atan2(b[1] - corner[1], b[0] - corner[0]))
    if a1 - a0 > 180:
        a1 -= 360
    if a0 - a1 > 180:
        a1 += 360
    return arc_pts(corner[0], corner[1], 48, a0, a1, 4), 48 * math.pi / 2


def chain_links(p, points, flat_first=False, scale=1.0, opacity=1):
    """Alternating links along points: edge-on bars at even points, open rings at odd ones."""
    out_bars, out_rings = [], []
    for i, (x, y) in enumerate(points):
        j0, j1 = max(i - 1, 0), min(i + 1, len(points) - 1)
        ang = math.degrees(math.atan2(points[j1][1] - points[j0][1], points[j1][0] - points[j0][0]))
        t = f'transform="translate({n(x)} {n(y)}) rotate({n(ang)})"'
        if (i % 2 == 1) != flat_first:
            out_rings.append(t)
        else:
            out_bars.append(t)
    s = scale * 1.15
    ring = (f'<ellipse rx="{n(15 * s)}" ry="{n(9.5 * s)}" fill="none" stroke="{STEEL[3]}" '
            f'stroke-width="{n(8 * s)}"/><ellipse rx="{n(15 * s)}" ry="{n(9.5 * s)}" fill="none" '
            f'stroke="{STEEL[1]}" stroke-width="{n(4.6 * s)}"/><path d="M{n(-9 * s)} {n(-7.5 * s)}'
            f'Q0 {n(-11 * s)} {n(9 * s)} {n(-7.5 * s)}" fill="none" stroke="#fff" '
            f'stroke-width="{n(1.8 * s)}" stroke-linecap="round"/>')
    bar = (f'<rect x="{n(-15 * s)}" y="{n(-4.6 * s)}" width="{n(30 * s)}" height="{n(9.2 * s)}" '
           f'rx="{n(4.6 * s)}" fill="{STEEL[2]}" stroke="{STEEL[3]}" stroke-width="{n(2.2 * s)}"/>'
           f'<rect x="{n(-11 * s)}" y="{n(-2.6 * s)}" width="{n(22 * s)}" height="{n(2.4 * s)}" '
           f'rx="{n(1.2 * s)}" fill="#fff" opacity=".75"/>')
    rid = p.once(("ring", s), lambda i: f'<g id="{i}">{ring}</g>')
    bid = p.once(("bar", s), lambda i: f'<g id="{i}">{bar}</g>')
    op = f' opacity="{opacity}"' if opacity != 1 else ""
    p.add(f"<g{op}>" + "".join(f'<use href="#{bid}" {t}/>' for t in out_bars)
          + "".join(f'<use href="#{rid}" {t}/>' for t in out_rings) + "</g>")


def chain_svg(key):
    p = Pic(96, 96)
    exits = CHAIN_EXITS[key]
    points, _ = chain_path(exits)
    # a soft shadow without a blur, which would fade where the picture ends and show a seam
    ends = list(points)
    for i, j in ((0, 1), (-1, -2)):  # run past the edges of the picture
        (x0, y0), (x1, y1) = ends[i], ends[j]
        if x0 in (0, 96) or y0 in (0, 96):
            d = math.hypot(x0 - x1, y0 - y1)
            ends[i] = (x0 + (x0 - x1) / d * 8, y0 + (y0 - y1) / d * 8)
    shadow_pts = " ".join(f"{n(x)} {n(y + 3)}" for x, y in ends)
    for width in (20, 14, 8):
        p.add(f'<polyline points="{shadow_pts}" fill="none" stroke="{INK}" stroke-opacity=".08" '
              f'stroke-width="{width}" stroke-linejoin="round"/>')
    if len(exits) == 1:
        chain_links(p, points[:2])
        p.glossy(circle(48, 48, 15), STEEL, hl=.6, line=2.6, shadow=.3,
                 inside=f'<circle cx="48" cy="48" r="6" fill="{STEEL[3]}" opacity=".6"/>')
        p.add(f'<circle cx="48" cy="48" r="6.5" fill="#efeaff" stroke="{STEEL[3]}" '
              f'stroke-width="2.4"/><circle cx="42" cy="41" r="2.6" fill="#fff"/>')
    else:
        chain_links(p, points)
    return p.svg()


CANDY_SPRITES = {  # "GameObj" "type" -> picture path (all other numbers: the placeholder)
    1: "Img/Candy/A", 2: "Img/Candy/B", 3: "Img/Candy/C", 4: "Img/Candy/D", 5: "Img/Candy/E",
    6: "Img/Candy/F", 7: "Img/Candy/DG", 8: "Img/Candy/G", 12: "Img/Candy/CHO",
    13: "Img/Candy/CHO_CHENG", 14: "Img/Candy/CHO_HONG", 15: "Img/Candy/CHO_HUANG",
    16: "Img/Candy/CHO_LV", 17: "Img/Candy/CHO_LAN", 18: "Img/Candy/CHO_ZI",
    23: "Img/Candy/AF", 24: "Img/Candy/BF", 25: "Img/Candy/CF", 26: "Img/Candy/DF",
    27: "Img/Candy/EF", 28: "Img/Candy/FF",
    # 29-34 play as colours 1-6: they show the plain pieces
    29: "Img/Candy/A", 30: "Img/Candy/B", 31: "Img/Candy/C", 32: "Img/Candy/D",
    33: "Img/Candy/E", 34: "Img/Candy/F",
    35: "Img/Candy/GDFSQ", 41: "Img/Candy/FM", 43: "Img/Candy/FSQ", 44: "Img/Candy/GD",
    46: "Img/Candy/QP", 47: "Img/Candy/A_B", 48: "Img/Candy/B_B", 49: "Img/Candy/C_B",
    50: "Img/Candy/D_B", 51: "Img/Candy/E_B", 52: "Img/Candy/F_B", 53: "Img/Candy/GD2",
    55: "Img/Candy/JNFSQ1", 56: "Img/Candy/JNFSQ2", 57: "Img/Candy/JNFSQ3",
    **{57 + k: f"Img/Candy/bgs{k}" for k in range(1, 11)},
}
CANDY_COUNT = 67
PLACEHOLDER = "Img/Candy/none"
# colour blockers: broken by the piece of this colour
BLOCKERS = {"CHO_CHENG": "F", "CHO_HONG": "A", "CHO_HUANG": "B", "CHO_LV": "C", "CHO_LAN": "D",
            "CHO_ZI": "E"}


def candy_outputs():
    files = {PLACEHOLDER: placeholder_svg(), "Img/Candy/DG": cake_svg(),
             "Img/Candy/G": bomb_svg(), "Img/Candy/CHO": chocolate_svg(),
             "Img/Candy/GD": jelly_svg(False), "Img/Candy/GD2": jelly_svg(True),
             "Img/Candy/GDFSQ": jelly_machine_svg(), "Img/Candy/FM": candy_machine_svg(),
             "Img/Candy/FSQ": colour_cannon_svg(), "Img/Candy/QP": wheel_svg()}
    for key, colour in BLOCKERS.items():
        files[f"Img/Candy/{key}"] = blocker_svg(colour)
    for key in KEYS:
        files[f"Img/Candy/{key}F"] = machine_goal_svg(key)
        files[f"Img/Candy/{key}_B"] = changer_svg(key)
    for shots in (1, 2, 3):
        files[f"Img/Candy/JNFSQ{shots}"] = magic_cannon_svg(shots)
    for key in CHAIN_EXITS:
        files[f"Img/Candy/{key}"] = chain_svg(key)
    return files


def candy_list():
    return [CANDY_SPRITES.get(t, PLACEHOLDER) for t in range(1, CANDY_COUNT + 1)]


# --------------------------------------------------------------------------------------------
# Specials: Skill_H (row stripes), Skill_V (column stripes), Skill_L (wrapped: the 3 x 3
# blast), Skill_T (diagonal cross), one per colour; Skill_ST (the plus blast of the bonus),
# Skill_SL (the small cross); IceSpriteSkill2 (the big stripes before a triple blast).
# --------------------------------------------------------------------------------------------

def stripes(kind, pal, width=7.5, box=(0, 0, 96, 96)):
    """White bands across a piece box: 'H' rows, 'V' columns, 'X' the two diagonals."""
    x, y, w, h = box
    cx, cy = x + w / 2, y + h / 2
    out = []
    if kind in "HV":
        for k in (-1, 0, 1):
            o = k * w * .2
            if kind == "H":
                r = (x, cy + o - width / 2, w, width)
            else:
                r = (cx + o - width / 2, y, width, h)
            out.append(f'<rect x="{n(r[0])}" y="{n(r[1])}" width="{n(r[2])}" height="{n(r[3])}" '
                       f'fill="#fff" fill-opacity=".82"/>')
            edge = (f'<rect x="{n(r[0])}" y="{n(r[1] + r[3])}" width="{n(r[2])}" height="2" '
                    if kind == "H" else
                    f'<rect x="{n(r[0] + r[2])}" y="{n(r[1])}" width="2" height="{n(r[3])}" ')
            out.append(edge + f'fill="{pal[2]}" fill-opacity=".5"/>')
    else:
        for a in (45, -45):
            out.append(f'<g transform="rotate({a} {n(cx)} {n(cy)})"><rect x="{n(x - w * .2)}" '
                       f'y="{n(cy - width * .7)}" width="{n(w * 1.4)}" height="{n(width * 1.4)}" '
                       f'fill="#fff" fill-opacity=".82"/><rect x="{n(x - w * .2)}" '
                       f'y="{n(cy + width * .7)}" width="{n(w * 1.4)}" height="2" '
                       f'fill="{pal[2]}" fill-opacity=".5"/></g>')
    return "".join(out)


def striped_piece(p, key, kind, cx=48, cy=48, s=1.0):
    """The plain piece with stripes clipped to its outline, outline and sparkle on top."""
    gid = p.piece(key, cx, cy, s)
    line = PAL[key][3]
    t = f'transform="translate({n(cx - 48 * s)} {n(cy - 48 * s)}) scale({n2(s)})"'
    sx, sy = SPARKLES[key]
    p.add(f'<g {t}><g clip-path="url(#{gid}_c)">{stripes(kind, PAL[key])}</g>'
          f'<use href="#{gid}_s" fill="none" stroke="{line}" stroke-width="2.6" '
          f'stroke-linejoin="round"/><circle cx="{sx}" cy="{sy}" r="3.2" fill="#fff"/></g>')


# where gen_art puts each piece's sparkle
SPARKLES = {"A": (29, 31), "B": (37, 33), "C": (27, 27), "D": (38, 42), "E": (24, 36),
            "F": (32, 27)}


def skill_svg(key, kind):
    p = Pic(96, 96)
    if kind == "L":
        wrapped_piece(p, key)
    else:
        striped_piece(p, key, {"H": "H", "V": "V", "T": "X"}[kind])
    return p.svg()


def wrapped_piece(p, key):
    """A wrapped sweet: the piece in shiny cellophane with twisted ends."""
    light, base, _, line = PAL[key]
    for side in (-1, 1):
        x0 = 48 + side * 26
        x1 = 48 + side * 46
        d = (f"M{x0} 44Q{x0 + side * 8} 40 {x1} 26Q{x1 + side * 3} 48 {x1} 70"
             f"Q{x0 + side * 8} 56 {x0} 52Z")
        pleats = "".join(f'<path d="M{x0 + side * 4} 48L{x1 - side * 1} {y}" stroke="{light}" '
                         f'stroke-opacity=".9" stroke-width="1.8" fill="none"/>'
                         for y in (34, 48, 62))
        p.add(f'<path d="{d}" fill="{base}" stroke="{line}" stroke-width="2.4" '
              f'stroke-linejoin="round"/>{pleats}')
    p.add(f'<circle cx="48" cy="48" r="36" fill="{light}" fill-opacity=".55" stroke="#fff" '
          f'stroke-width="3"/>')
    p.piece(key, 48, 48, .72)
    p.add(f'<circle cx="48" cy="48" r="37.5" fill="none" stroke="{line}" stroke-width="2"/>'
          f'<path d="M24 34A28 28 0 0 1 40 21" fill="none" stroke="#fff" stroke-width="4" '
          f'stroke-linecap="round"/>'
          + "".join(f'<circle cx="{n(48 + 33 * math.cos(math.radians(a)))}" '
                    f'cy="{n(48 + 33 * math.sin(math.radians(a)))}" r="2" fill="#fff"/>'
                    for a in (20, 60, 100, 140, 200, 320)))


def sugar_orb_svg(mark):
    """The colourless specials: a white sugar orb with a gold plus ('+') or cross ('x')."""
    p = Pic(96, 96)
    p.glossy(circle(48, 48, 38), CREAM, hl=.68, sparkle=None)
    arms = [0, 90, 180, 270] if mark == "+" else [45, 135, 225, 315]
    arrow = "M12 -4.5H24V-10L35 0L24 10V4.5H12Z"
    for a in arms:
        p.add(f'<path d="{arrow}" transform="translate(48 48) rotate({a})" fill="{GOLD[1]}" '
              f'stroke="{GOLD[3]}" stroke-width="2.2" stroke-linejoin="round"/>'
              f'<path d="M14 -2H25" transform="translate(48 48) rotate({a})" stroke="#fff" '
              f'stroke-width="1.6" stroke-linecap="round" opacity=".8"/>')
    p.glossy(star_shape(48, 48, 14, 7, r_out=2.5, r_in=1.5, rot=-90 if mark == "+" else -45),
             GOLD, hl=.6, line=2, shadow=0)
    p.add('<circle cx="31" cy="30" r="3.4" fill="#fff"/>')
    return p.svg()


def big_stripe_svg(key, kind):
    """IceSpriteSkill2: the piece grown to two cells with its stripes and a beam behind it."""
    p = Pic(192, 192)
    light = PAL[key][0]
    bid = p.once(("beam", key, kind), lambda i: G.lin(
        i, 0, 0, *((0, 1) if kind == "H" else (1, 0)), (0, light, 0), (.3, light, .75),
        (.5, "#fff", .95), (.7, light, .75), (1, light, 0)))
    if kind == "H":
        p.add(f'<rect x="0" y="66" width="192" height="60" rx="30" fill="url(#{bid})"/>')
    else:
        p.add(f'<rect x="66" y="0" width="60" height="192" rx="30" fill="url(#{bid})"/>')
    for k in (-1, 1):
        for j in (0, 1):
            c = 20 + j * 14
            pos = (c if k < 0 else 192 - c, 96)
            x, y = pos if kind == "H" else pos[::-1]
            p.add(sparkle4(x, y, 8 - j * 2))
    striped_piece(p, key, kind, 96, 96, 1.62)
    p.add('<circle cx="62" cy="60" r="4.5" fill="#fff"/>')
    return p.svg()


SKILL_KINDS = ("H", "V", "L", "T")


def skill_outputs():
    files = {}
    for kind in SKILL_KINDS:
        for key in KEYS:
            files[f"Img/Skill/{kind}_{key}"] = skill_svg(key, kind)
    for key in KEYS:
        files[f"Img/Skill/row_{key}"] = big_stripe_svg(key, "H")
        files[f"Img/Skill/col_{key}"] = big_stripe_svg(key, "V")
    files["Img/Skill/ST"] = sugar_orb_svg("+")
    files["Img/Skill/SL"] = sugar_orb_svg("x")
    return files


# --------------------------------------------------------------------------------------------
# Top layer (TopSprite, "GameTop" "type" - 1): covers over a piece, 96 px at 126 ppu; rope
# walls 128 px (a cell and 16 px around it) so the rope can straddle the cell's edge.
# --------------------------------------------------------------------------------------------

def padlock(p, cx, cy, w, pal, bands=0, heart=False):
    """A padlock of body width w centred on its body."""
    h = w * .78
    sh = w * .36  # shackle radius
    p.add(f'<path d="M{n(cx - sh)} {n(cy - h * .4)}V{n(cy - h * .62)}A{n(sh)} {n(sh)} 0 0 1 '
          f'{n(cx + sh)} {n(cy - h * .62)}V{n(cy - h * .4)}" fill="none" stroke="{STEEL[3]}" '
          f'stroke-width="{n(w * .2)}" stroke-linecap="round"/><path d="M{n(cx - sh)} '
          f'{n(cy - h * .4)}V{n(cy - h * .62)}A{n(sh)} {n(sh)} 0 0 1 {n(cx + sh)} '
          f'{n(cy - h * .62)}V{n(cy - h * .4)}" fill="none" stroke="{STEEL[1]}" '
          f'stroke-width="{n(w * .11)}" stroke-linecap="round"/>')
    if heart:
        body = heart_shape(cx, cy + h * .05, w * 1.05)
    else:
        body = rbox(cx - w / 2, cy - h / 2, w, h, w * .22)
    p.glossy(body, pal, hl=.66, line=2.4, shadow=.3, sparkle=(cx - w * .3, cy - h * .22, 2.6))
    for k in range(bands):  # one stud per layer left
        x = cx + (k - (bands - 1) / 2) * w * .24
        y = cy + h * .3
        p.add(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(w * .075)}" fill="{pal[0]}" '
              f'stroke="{pal[3]}" stroke-width="1.8"/>')
    kw = w * .11
    cy -= h * .08 if bands else 0
    p.add(f'<path d="M{n(cx)} {n(cy - kw * 1.8)}a{n(kw)} {n(kw)} 0 0 1 {n(kw * .6)} '
          f'{n(kw * 1.9)}l{n(kw * .5)} {n(kw * 1.8)}h{n(-kw * 2.2)}l{n(kw * .5)} {n(-kw * 1.8)}'
          f'a{n(kw)} {n(kw)} 0 0 1 {n(kw * .6)} {n(-kw * 1.9)}z" fill="{pal[3]}"/>')


def lock_svg():
    """"Z": two chains across the piece, held by a heart padlock."""
    p = Pic(96, 96)
    for a, b in (((-6, -6), (102, 102)), ((102, -6), (-6, 102))):
        pts = [(a[0] + (b[0] - a[0]) * t / 8, a[1] + (b[1] - a[1]) * t / 8) for t in range(9)]
        chain_links(p, pts, scale=.8, opacity=.95)
    padlock(p, 48, 56, 40, GOLD, heart=True)
    return p.svg()


def chain_cover_svg(layers):
    """"bgdj1".."bgdj3": a stout padlock on the chain, one band per layer left."""
    p = Pic(96, 96)
    pal = {1: BRONZE, 2: STEEL, 3: GOLD}[layers]
    padlock(p, 48, 52, 60, pal, bands=layers)
    return p.svg()


def door_svg(exit_):
    """"O" (exit: pieces come out at the top) and "I" (entrance: they go in at the bottom)."""
    p = Pic(96, 96)
    rim = ("#ffd27a", "#ff9a2e", "#d25a00", "#7f2f00") if exit_ else \
        ("#b8f4ff", "#36c2f0", "#1478b8", "#0a3f6e")
    y = 11 if exit_ else 85
    hole = p.once(("hole",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#12042a"),
                                               (.7, "#3a1670"), (1, "#7a3ad0")))
    p.add(f'<ellipse cx="48" cy="{y + 2}" rx="40" ry="11" fill="{INK}" opacity=".3" '
          f'filter="url(#{p.blur(2.6)})"/><ellipse cx="48" cy="{y}" rx="38" ry="10" '
          f'fill="{rim[1]}" stroke="{rim[3]}" stroke-width="2.4"/><ellipse cx="48" cy="{y}" '
          f'rx="31" ry="6.5" fill="url(#{hole})"/><path d="M22 {y - 5}Q48 {y - 11} 74 {y - 5}" '
          f'fill="none" stroke="#fff" stroke-opacity=".7" stroke-width="2.2" '
          f'stroke-linecap="round"/>')
    ys = (30, 46) if exit_ else (50, 66)
    for k, cy in enumerate(ys):
        op = .9 - k * .25 if exit_ else .65 + k * .25
        p.add(f'<path d="M36 {cy - 6}L48 {cy + 4}L60 {cy - 6}" fill="none" stroke="{rim[3]}" '
              f'stroke-width="7.5" stroke-linecap="round" stroke-linejoin="round" '
              f'opacity="{n2(op)}"/><path d="M36 {cy - 6}L48 {cy + 4}L60 {cy - 6}" fill="none" '
              f'stroke="{rim[0]}" stroke-width="4" stroke-linecap="round" '
              f'stroke-linejoin="round" opacity="{n2(op)}"/>')
    return p.svg()


def cake_exit_svg():
    """"S": where cakes leave the board, a golden plate with arrows at the bottom."""
    p = Pic(96, 96)
    for k, cy in enumerate((52, 66)):
        p.add(f'<path d="M38 {cy - 5}L48 {cy + 4}L58 {cy - 5}" fill="none" stroke="{GOLD[3]}" '
              f'stroke-width="7" stroke-linecap="round" stroke-linejoin="round" '
              f'opacity="{.6 + k * .3}"/><path d="M38 {cy - 5}L48 {cy + 4}L58 {cy - 5}" '
              f'fill="none" stroke="{GOLD[0]}" stroke-width="3.6" stroke-linecap="round" '
              f'stroke-linejoin="round" opacity="{.6 + k * .3}"/>')
    p.glossy(rbox(10, 80, 76, 12, 6), GOLD, hl=.6, line=2.4, shadow=.3, sparkle=(18, 84, 2.2))
    return p.svg()


def flea(p, cx, cy, s, pal):
    legs = []
    for side in (-1, 1):
        for dy, ex, ey in ((-4, 24, -14), (4, 28, 2), (11, 22, 16)):
            x0, y0 = cx + side * 14 * s, cy + dy * s
            x1, y1 = cx + side * ex * s, cy + ey * s
            legs.append(f"M{n(x0)} {n(y0)}Q{n((x0 + x1) / 2 + side * 2 * s)} "
                        f"{n(min(y0, y1) - 5 * s)} {n(x1)} {n(y1)}")
    legs_d = "".join(legs)
    p.add(f'<path d="{legs_d}" fill="none" stroke="{pal[3]}" stroke-width="{n(4.6 * s)}" '
          f'stroke-linecap="round"/>'
          f'<path d="M{n(cx - 6 * s)} {n(cy - 16 * s)}Q{n(cx - 10 * s)} {n(cy - 30 * s)} '
          f'{n(cx - 18 * s)} {n(cy - 30 * s)}M{n(cx + 6 * s)} {n(cy - 16 * s)}Q{n(cx + 10 * s)} '
          f'{n(cy - 30 * s)} {n(cx + 18 * s)} {n(cy - 30 * s)}" fill="none" stroke="{pal[3]}" '
          f'stroke-width="{n(3 * s)}" stroke-linecap="round"/>')
    for x in (cx - 18 * s, cx + 18 * s):
        p.add(f'<circle cx="{n(x)}" cy="{n(cy - 30 * s)}" r="{n(3.6 * s)}" fill="{pal[1]}" '
              f'stroke="{pal[3]}" stroke-width="{n(2 * s)}"/>')
    p.glossy(ellipse(cx, cy + 2 * s, 20 * s, 17 * s), pal, hl=.62, line=2.4, shadow=.3)
    for side in (-1, 1):
        ex = cx + side * 7.5 * s
        p.add(f'<circle cx="{n(ex)}" cy="{n(cy - 4 * s)}" r="{n(7 * s)}" fill="#fff" '
              f'stroke="{pal[3]}" stroke-width="{n(1.8 * s)}"/>'
              f'<circle cx="{n(ex + side * 1.5 * s)}" '
              f'cy="{n(cy - 3 * s)}" r="{n(3.6 * s)}" fill="{INK}"/><circle '
              f'cx="{n(ex + side * 1.5 * s - 1.3 * s)}" cy="{n(cy - 4.6 * s)}" r="{n(1.3 * s)}" '
              f'fill="#fff"/>')
    p.add(f'<path d="M{n(cx - 6 * s)} {n(cy + 8 * s)}Q{n(cx)} {n(cy + 13 * s)} {n(cx + 6 * s)} '
          f'{n(cy + 8 * s)}" fill="none" stroke="{pal[3]}" stroke-width="{n(2.4 * s)}" '
          f'stroke-linecap="round"/>')


def flea_svg(double):
    p = Pic(96, 96)
    if double:
        flea(p, 30, 60, .9, FLEA2)
        flea(p, 64, 48, 1.0, FLEA)
    else:
        flea(p, 48, 54, 1.3, FLEA)
    return p.svg()


def box_svg(layers):
    """"X1" a wooden crate; "X2" the same crate with iron bands (one more hit)."""
    p = Pic(96, 96)
    pal = WOOD if layers == 1 else DARKWOOD
    planks = "".join(f'<path d="M8 {y}H88" stroke="{pal[3]}" stroke-opacity=".35" '
                     f'stroke-width="2"/>' for y in (34, 48, 62))
    p.glossy(rbox(7, 7, 82, 82, 10), pal, inside=planks, hl=0)
    p.add(f'<path d="{G.rrect(19, 19, 58, 58, 4)}" fill="none" stroke="{pal[3]}" '
          f'stroke-width="2.2" stroke-opacity=".6"/>'
          f'<path d="M22 70L70 22" stroke="{pal[3]}" stroke-width="13" stroke-linecap="round"/>'
          f'<path d="M22 70L70 22" stroke="{pal[1]}" stroke-width="8.5" stroke-linecap="round"/>'
          f'<path d="M24 64L64 24" stroke="#fff" stroke-opacity=".35" stroke-width="2.4" '
          f'stroke-linecap="round"/>'
          f'<path d="{G.rrect(9, 9, 78, 78, 9)}" fill="none" stroke="#fff" stroke-opacity=".35" '
          f'stroke-width="2"/>')
    if layers == 2:
        for x, y, rx, ry in ((7, 7, 1, 1), (89, 7, -1, 1), (7, 89, 1, -1), (89, 89, -1, -1)):
            d = (f"M{x} {y + ry * 24}V{y + ry * 6}Q{x} {y} {x + rx * 6} {y}H{x + rx * 24}"
                 f"L{x + rx * 24} {y + ry * 10}H{x + rx * 10}V{y + ry * 24}Z")
            p.add(f'<path d="{d}" fill="{STEEL[1]}" stroke="{STEEL[3]}" stroke-width="2.2" '
                  f'stroke-linejoin="round"/><circle cx="{x + rx * 7}" cy="{y + ry * 7}" r="2.2" '
                  f'fill="{STEEL[3]}"/>')
    p.add('<circle cx="17" cy="17" r="3.2" fill="#fff"/>' if layers == 1 else
          '<circle cx="15" cy="15" r="2.4" fill="#fff"/>')
    return p.svg()


# Rope walls, entries 8-27: base 8 "SZ1", 12 "SZ2", 16 "SZ3", 20 "SZ4", 24 "SZB"; sides up,
# down, left, right. A rope has as many strands as hits it still takes; "SZB" is an iron bar
# that never gives way.
ROPE_LEVELS = ("SZ1", "SZ2", "SZ3", "SZ4", "SZB")
SIDES = ("up", "down", "left", "right")
ROPE = {1: ("#fff0c8", "#e8c07a", "#a87a34", "#5a3c10"),
        2: ("#ffe0b0", "#e89a4e", "#a85a1c", "#5a2a06"),
        3: ("#ffd0c0", "#e06a4a", "#a0301c", "#560f04"),
        4: ("#f0c8f0", "#b05aa8", "#702870", "#3a0c3a")}


def rope_svg(level, side):
    p = Pic(128, 128)
    edge = {"up": 16, "down": 112, "left": 16, "right": 112}[side]
    horizontal = side in ("up", "down")

    def pt(along, across):
        return (along, edge + across) if horizontal else (edge + across, along)

    def line(across, a0=12, a1=116):
        (x0, y0), (x1, y1) = pt(a0, across), pt(a1, across)
        return f"M{n(x0)} {n(y0)}L{n(x1)} {n(y1)}"

    if level == "SZB":
        d = line(0)
        p.add(f'<path d="{shift_path(d, 0, 3)}" stroke="{INK}" stroke-opacity=".35" '
              f'stroke-width="15" stroke-linecap="round" filter="url(#{p.blur(2.6)})"/>'
              f'<path d="{d}" stroke="{STEEL[3]}" stroke-width="15" stroke-linecap="round"/>'
              f'<path d="{d}" stroke="{STEEL[2]}" stroke-width="10.5" stroke-linecap="round"/>'
              f'<path d="{line(-1.6, 14, 114)}" stroke="{STEEL[1]}" stroke-width="5" '
              f'stroke-linecap="round"/><path d="{line(-3, 18, 110)}" stroke="#fff" '
              f'stroke-width="1.8" stroke-linecap="round"/>')
        for a in (28, 52, 76, 100):
            x, y = pt(a, 0)
            p.add(f'<circle cx="{n(x)}" cy="{n(y)}" r="3.6" fill="{STEEL[1]}" stroke="{STEEL[3]}" '
                  f'stroke-width="1.8"/><circle cx="{n(x - 1)}" cy="{n(y - 1)}" r="1.1" '
                  f'fill="#fff"/>')
        return p.svg()
    count = int(level[2])
    pal = ROPE[count]
    d = line(0)
    p.add(f'<path d="{shift_path(d, 0, 3)}" stroke="{INK}" stroke-opacity=".3" '
          f'stroke-width="11" stroke-linecap="round" filter="url(#{p.blur(2.2)})"/>'
          f'<path d="{d}" stroke="{pal[3]}" stroke-width="11.5" stroke-linecap="round"/>'
          f'<path d="{d}" stroke="{pal[1]}" stroke-width="8.5" stroke-linecap="round"/>')
    marks = []  # the twist of the rope
    for a in range(14, 116, 5):
        (x0, y0), (x1, y1) = pt(a - 2.5, -4.2), pt(a + 2.5, 4.2)
        marks.append(f"M{n(x0)} {n(y0)}L{n(x1)} {n(y1)}")
    p.add(f'<path d="{"".join(marks)}" stroke="{pal[2]}" stroke-width="1.7" '
          f'stroke-linecap="round"/><path d="{line(-2.4, 14, 114)}" stroke="{pal[0]}" '
          f'stroke-opacity=".75" stroke-width="1.5" stroke-linecap="round" '
          f'stroke-dasharray="2.5 2.5"/>')
    # one binding per hit the rope still takes
    for k in range(count):
        a = 64 + (k - (count - 1) / 2) * 17
        x, y = pt(a, 0)
        w, h = (7, 17) if horizontal else (17, 7)
        p.add(f'<rect x="{n(x - w / 2)}" y="{n(y - h / 2)}" width="{w}" height="{h}" rx="3" '
              f'fill="{CREAM[1]}" stroke="{pal[3]}" stroke-width="2.2"/>')
        (x0, y0), (x1, y1) = pt(a - 1.2, -6), pt(a - 1.2, 6)
        p.add(f'<path d="M{n(x0)} {n(y0)}L{n(x1)} {n(y1)}" stroke="#fff" stroke-width="1.4" '
              f'stroke-linecap="round"/>')
    for a in (12, 116):
        x, y = pt(a, 0)
        p.glossy(circle(x, y, 7.5), pal, hl=.6, line=2.2, shadow=0)
    return p.svg()


TOP_SPRITES = ["Img/Top/Z", "Img/Top/O", "Img/Top/I", "Img/Top/S", "Img/Top/T", "Img/Top/T2",
               "Img/Top/X1", "Img/Top/X2"] + \
              [f"Img/Top/{lv}_{side}" for lv in ROPE_LEVELS for side in SIDES] + \
              ["Img/Top/bgdj1", "Img/Top/bgdj2", "Img/Top/bgdj3"] + [PLACEHOLDER] * 3


def top_outputs():
    files = {"Img/Top/Z": lock_svg(), "Img/Top/O": door_svg(True), "Img/Top/I": door_svg(False),
             "Img/Top/S": cake_exit_svg(), "Img/Top/T": flea_svg(False),
             "Img/Top/T2": flea_svg(True), "Img/Top/X1": box_svg(1), "Img/Top/X2": box_svg(2)}
    for lv in ROPE_LEVELS:
        for side in SIDES:
            files[f"Img/Top/{lv}_{side}"] = rope_svg(lv, side)
    for k in (1, 2, 3):
        files[f"Img/Top/bgdj{k}"] = chain_cover_svg(k)
    return files


# --------------------------------------------------------------------------------------------
# Barrier layer (BarrierSprite, "GameBarrier" "type" - 1): floors under the pieces, 96 px at
# 126 ppu. The number of layers shows as rims along the edges, which a piece never covers.
# --------------------------------------------------------------------------------------------

def ice_svg(layers):
    p = Pic(96, 96)
    tint = {1: ICE, 2: ("#ffffff", "#c4ecff", "#7cc4ee", "#2f78b0"),
            3: ("#f4fbff", "#a6defc", "#5aaee6", "#1f5f9c")}[layers]
    frost = (f'<path d="M-4 36L36 -4M-4 52L52 -4M60 100L100 60" stroke="#fff" '
             f'stroke-opacity=".55" stroke-width="6"/><path d="M-4 64L64 -4" stroke="#fff" '
             f'stroke-opacity=".3" stroke-width="3"/>')
    p.glossy(rbox(2, 2, 92, 92, 12), tint, inside=frost, hl=0, line=2, shadow=0,
             opacity=.62 + .1 * layers)
    for k in range(layers):
        i = 7 + k * 5.5
        p.add(f'<path d="{G.rrect(i, i, 96 - 2 * i, 96 - 2 * i, max(12 - i * .4, 4))}" '
              f'fill="none" stroke="#fff" stroke-opacity=".9" stroke-width="2.2"/>'
              f'<path d="{G.rrect(i + 1.6, i + 1.6, 96 - 2 * i - 3.2, 96 - 2 * i - 3.2, 4)}" '
              f'fill="none" stroke="{tint[3]}" stroke-opacity=".35" stroke-width="1.2"/>')
    for x, y in ((12, 12), (84, 84))[:1 if layers == 1 else 2]:
        p.add(sparkle4(x, y, 5))
    return p.svg()


def jam_svg():
    """"PDB": the floor tile, berry jam spread edge to edge so neighbours join."""
    p = Pic(96, 96)
    gid = p.once(("jam",), lambda i: G.lin(i, 0, 0, 0, 1, (0, "#d63a86"), (1, "#9a1660")))
    p.add(f'<rect width="96" height="96" fill="url(#{gid})" fill-opacity=".78"/>'
          f'<path d="M10 22Q20 12 34 16" fill="none" stroke="#fff" stroke-opacity=".55" '
          f'stroke-width="4.5" stroke-linecap="round"/><path d="M58 84Q72 88 84 78" fill="none" '
          f'stroke="#fff" stroke-opacity=".35" stroke-width="3.5" stroke-linecap="round"/>'
          f'<circle cx="41" cy="14" r="2.4" fill="#fff" opacity=".6"/>'
          + "".join(f'<ellipse cx="{x}" cy="{y}" rx="2.2" ry="1.3" fill="#ffd0e0" opacity=".75" '
                    f'transform="rotate({r} {x} {y})"/>'
                    for x, y, r in ((20, 40, 30), (76, 20, -20), (14, 78, 60), (84, 52, 10),
                                    (52, 8, -40), (36, 88, 15), (8, 58, 80), (66, 64, 35))))
    return p.svg()


def biscuit_svg(layers):
    """"CO1".."CO3": a cookie tile; every extra layer shows as a sandwich rim below."""
    p = Pic(96, 96)
    top_h = 88 - (layers - 1) * 8
    for k in range(layers - 1, 0, -1):
        y = 4 + k * 8
        pal = CREAM if k % 2 else COOKIE
        p.glossy(rbox(4, y, 88, top_h, 16), pal if k % 2 == 0 else
                 ("#fff8f0", "#fbe3cc", "#e8b890", "#6b3a0e"), hl=0, line=2.2,
                 shadow=.3 if k == layers - 1 else 0)
    chips = "".join(f'<ellipse cx="{x}" cy="{y}" rx="4.2" ry="3.4" fill="{CHOC[2]}" '
                    f'transform="rotate({r} {x} {y})"/><circle cx="{x - 1.2}" cy="{y - 1.2}" '
                    f'r="1.2" fill="{CHOC[0]}"/>'
                    for x, y, r in ((15, 15, 20), (80, 14, -30), (13, top_h - 8, 50),
                                    (82, top_h - 6, 10), (48, 10, 0), (10, 46, 70),
                                    (86, 44, -20), (46, top_h - 2, 30)))
    crumbs = "".join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="{COOKIE[2]}" opacity=".6"/>'
                     for x, y in ((26, 24), (66, 22), (24, 62), (70, 66), (34, 84), (60, 40)))
    p.glossy(rbox(4, 4, 88, top_h, 16), COOKIE, inside=crumbs + chips, hl=.78, hl_dy=-8, hl_op=.6,
             line=2.4, shadow=.3 if layers == 1 else 0, sparkle=(16, 26, 2.6))
    if layers == 3:
        p.add(f'<path d="M12 30Q22 20 30 28T48 28T66 28T84 24" fill="none" stroke="#fff" '
              f'stroke-width="3.4" stroke-linecap="round" opacity=".9"/>')
    return p.svg()


BARRIER_SPRITES = ["Img/Barrier/BK1", "Img/Barrier/BK2", "Img/Barrier/BK3", "Img/Barrier/PDB",
                   "Img/Barrier/CO1", "Img/Barrier/CO2", "Img/Barrier/CO3"]


def barrier_outputs():
    files = {f"Img/Barrier/BK{k}": ice_svg(k) for k in (1, 2, 3)}
    files["Img/Barrier/PDB"] = jam_svg()
    files.update({f"Img/Barrier/CO{k}": biscuit_svg(k) for k in (1, 2, 3)})
    return files


# --------------------------------------------------------------------------------------------
# Buried treats (IceSprite, "Ice" "resType" - 1): ice creams under the ice, one picture per
# block size, 96 px per cell at 126 ppu, pivot in the centre of the block.
# --------------------------------------------------------------------------------------------

SCOOPS = [("#fff0f6", "#ffb3d2", "#e86f9f", "#8a2a55"),   # strawberry
          ("#fffbe8", "#fff0b8", "#e8c66a", "#8a6420"),   # vanilla
          ("#e9fff0", "#a8ecc0", "#52b87c", "#1f6b3c"),   # mint
          ("#f3e4d8", "#b07a54", "#6e4024", "#3a1c08")]   # chocolate
CONE = ("#ffe2a8", "#e8a850", "#b06a1c", "#5e3206")
ICE_BLOCKS = [("A_1_1", 2, 1), ("A_1_2", 1, 2), ("A_2_1", 2, 2), ("A_3_1", 3, 2),
              ("A_3_2", 2, 3), ("A_4_1", 4, 2), ("A_4_2", 2, 4), ("A_5_1", 4, 3),
              ("A_5_2", 3, 4)]  # key, rows, columns


def scoop(p, cx, cy, r, pal, sprinkles=False):
    wave = (f"M{n(cx - r)} {n(cy)}A{n(r)} {n(r)} 0 0 1 {n(cx + r)} {n(cy)}"
            + "".join(f"Q{n(cx + r - (2 * k + 1) * r / 4)} {n(cy + r * .32)} "
                      f"{n(cx + r - (2 * k + 2) * r / 4)} {n(cy + r * .08)}" for k in range(4))
            + "Z")
    inside = ""
    if sprinkles:
        rng = random.Random(int(cx * 7 + cy))
        for k in range(7):
            x = cx + rng.uniform(-.6, .6) * r
            y = cy - rng.uniform(.1, .75) * r
            inside += (f'<rect x="{n(x - 4)}" y="{n(y - 1.4)}" width="8" height="2.8" rx="1.4" '
                       f'fill="{RAINBOW[k % 6]}" transform="rotate({rng.randrange(180)} {n(x)} '
                       f'{n(y)})"/>')
    p.glossy(Shape(wave, (cx - r, cy - r, 2 * r, r * 1.3)), pal, inside=inside, hl=.66,
             sparkle=(cx - r * .45, cy - r * .5, max(2.4, r * .08)))


def cone(p, cx, top, w, h):
    shape = Shape(f"M{n(cx - w / 2)} {n(top)}H{n(cx + w / 2)}L{n(cx + w * .06)} {n(top + h)}"
                  f"Q{n(cx)} {n(top + h + w * .06)} {n(cx - w * .06)} {n(top + h)}Z",
                  (cx - w / 2, top, w, h))
    grid = "".join(f'<path d="M{n(cx - w + k * w * .3)} {n(top - 4)}l{n(w)} {n(h * 1.1)}'
                   f'M{n(cx + w - k * w * .3)} {n(top - 4)}l{n(-w)} {n(h * 1.1)}" '
                   f'stroke="{CONE[2]}" stroke-width="2" stroke-opacity=".6"/>' for k in range(8))
    p.glossy(shape, CONE, inside=grid, hl=0, line=2.4)


def popsicle(p, x, y, w, h, pal, stick, vertical):
    """An ice lolly of w x h (including its stick on the bottom or the right)."""
    if vertical:
        sx, sy, sw, sh = x + w / 2 - w * .11, y + h * .72, w * .22, h * .28
        body = rbox(x, y, w, h * .78, w * .45)
    else:
        sx, sy, sw, sh = x + w * .72, y + h / 2 - h * .11, w * .28, h * .22
        body = rbox(x, y, w * .78, h, h * .45)
    p.glossy(rbox(sx, sy, sw, sh, min(sw, sh) / 2), WOOD, hl=0, line=2.2, shadow=.25)
    bx, by, bw, bh = body.box
    band = (f'<rect x="{n(bx)}" y="{n(by + bh * .55)}" width="{n(bw)}" height="{n(bh * .45)}" '
            f'fill="{stick[1]}"/>' if vertical else
            f'<rect x="{n(bx + bw * .55)}" y="{n(by)}" width="{n(bw * .45)}" height="{n(bh)}" '
            f'fill="{stick[1]}"/>')
    p.glossy(body, pal, inside=band, hl=.66,
             sparkle=(bx + min(bw, bh) * .3, by + min(bw, bh) * .3, 3.6))


def buried_svg(key, rows, cols):
    w, h = cols * 96, rows * 96
    p = Pic(w, h)
    if (rows, cols) == (2, 1):  # a cone with one scoop
        cone(p, 48, 96, 58, 84)
        scoop(p, 48, 96, 34, SCOOPS[0], sprinkles=True)
    elif (rows, cols) == (1, 2):  # an ice lolly lying down
        popsicle(p, 14, 18, 168, 60, SCOOPS[0], SCOOPS[1], False)
    elif (rows, cols) == (2, 2):  # a sundae cup with two scoops
        p.glossy(Shape("M28 112H164L148 170Q146 180 134 180H58Q46 180 44 170Z", (28, 112, 136, 68)),
                 ("#d8f4ff", "#7cc8f0", "#2f86c8", "#123e6e"), hl=.5,
                 inside='<path d="M34 134H158" stroke="#fff" stroke-width="6" opacity=".5"/>')
        scoop(p, 70, 106, 36, SCOOPS[2])
        scoop(p, 122, 104, 36, SCOOPS[0], sprinkles=True)
        p.glossy(circle(98, 52, 12), PAL["A"], hl=.6, line=2.2, sparkle=(94, 48, 2.4))
        p.glossy(rbox(20, 108, 152, 14, 7), STEEL, hl=0, line=2.2, shadow=0)
    elif (rows, cols) == (3, 2):  # a tall cone with three scoops
        cone(p, 96, 190, 104, 90)
        scoop(p, 96, 196, 50, SCOOPS[1])
        scoop(p, 96, 140, 46, SCOOPS[0])
        scoop(p, 96, 88, 40, SCOOPS[2], sprinkles=True)
        p.glossy(circle(96, 38, 13), PAL["A"], hl=.6, line=2.2, sparkle=(92, 34, 2.4))
    elif (rows, cols) == (2, 3):  # a banana split boat
        p.glossy(Shape("M18 118H270Q262 176 200 178H88Q26 176 18 118Z", (18, 118, 252, 60)),
                 ("#ffffff", "#eef4ff", "#b8c8e8", "#4a5a86"), hl=.5)
        p.glossy(Shape("M30 120Q144 150 258 120Q262 134 250 138Q144 166 38 138Q26 134 30 120Z",
                       (26, 120, 236, 46)), ("#fffbd0", "#ffe066", "#d8a81a", "#7a5800"), hl=.4)
        for i, (x, pal) in enumerate(((82, SCOOPS[0]), (144, SCOOPS[1]), (206, SCOOPS[3]))):
            scoop(p, x, 112, 34, pal, sprinkles=i == 1)
        for x in (82, 206):
            p.glossy(circle(x, 70, 9), PAL["A"], hl=.6, line=2, sparkle=(x - 3, 67, 2))
    elif (rows, cols) == (4, 2):  # a tall two-tone ice lolly
        popsicle(p, 34, 18, 124, 350, SCOOPS[2], SCOOPS[0], True)
    elif (rows, cols) == (2, 4):  # an ice cream sandwich
        for y, pal in ((40, CHOC), (112, CHOC)):
            holes = "".join(f'<circle cx="{x}" cy="{y + 20}" r="4" fill="{CHOC[3]}" '
                            f'opacity=".5"/>' for x in range(56, 340, 40))
            p.glossy(rbox(22, y, 340, 40, 18), pal, inside=holes, hl=.5 if y < 100 else 0,
                     sparkle=(44, y + 12, 3) if y < 100 else None)
        p.glossy(rbox(30, 76, 324, 40, 10), SCOOPS[1], hl=0, line=2.2, shadow=0)
        p.add(f'<path d="M40 84H344" stroke="#fff" stroke-width="4" stroke-linecap="round" '
              f'opacity=".8"/>')
        for y, pal in ((40, CHOC),):
            holes = "".join(f'<circle cx="{x}" cy="{y + 20}" r="4" fill="{CHOC[3]}" '
                            f'opacity=".5"/>' for x in range(56, 340, 40))
            p.glossy(rbox(22, y, 340, 40, 18), pal, inside=holes, hl=.5, sparkle=(44, y + 12, 3))
    elif (rows, cols) == (4, 3):  # a parfait glass
        glass = Shape("M54 70H234Q236 210 168 262V312Q210 318 214 346H74Q78 318 120 312V262"
                      "Q52 210 54 70Z", (54, 70, 180, 276))
        pid, cid = p.path(glass)
        p.shadow(glass, opacity=.3)
        p.add(f'<use href="#{pid}" fill="#eaf6ff" fill-opacity=".6"/><g clip-path="url(#{cid})">'
              f'<rect x="40" y="180" width="210" height="90" fill="{SCOOPS[0][1]}"/>'
              f'<rect x="40" y="150" width="210" height="34" fill="{SCOOPS[1][1]}"/>'
              f'<rect x="40" y="118" width="210" height="34" fill="{SCOOPS[2][1]}"/>'
              f'<path d="M40 150Q96 162 144 150T250 150M40 182Q96 194 144 182T250 182" '
              f'fill="none" stroke="#fff" stroke-width="4" opacity=".7"/>'
              f'<rect x="70" y="80" width="16" height="220" rx="8" fill="#fff" opacity=".55"/></g>'
              f'<use href="#{pid}" fill="none" stroke="{STEEL[3]}" stroke-width="3"/>')
        scoop(p, 144, 110, 62, SCOOPS[0], sprinkles=True)
        p.glossy(circle(144, 44, 14), PAL["A"], hl=.6, line=2.2, sparkle=(140, 40, 2.6))
        p.add(f'<path d="M146 30Q150 16 162 12" fill="none" stroke="#2f7d18" stroke-width="3" '
              f'stroke-linecap="round"/>')
    else:  # (3, 4): an ice-cream cake
        p.glossy(ellipse(192, 246, 176, 28), STEEL, hl=0, line=2.4, shadow=.3)
        body = rbox(30, 112, 324, 128, 30)
        layers = (f'<rect x="30" y="160" width="324" height="28" fill="{SCOOPS[2][1]}"/>'
                  f'<rect x="30" y="188" width="324" height="60" fill="{SCOOPS[3][1]}"/>')
        p.glossy(body, SCOOPS[0], inside=layers, hl=.4, shadow=0)
        for k in range(6):
            scoop(p, 66 + k * 50, 112, 26, SCOOPS[(k + 1) % 3], sprinkles=k % 2 == 0)
        for k in range(3):
            x = 116 + k * 76
            p.glossy(circle(x, 66, 11), PAL["A"], hl=.6, line=2.2, sparkle=(x - 3, 62, 2.2))
    return p.svg()


ICE_SPRITES = [f"Img/Ice/{key}" for key, _, _ in ICE_BLOCKS]


def ice_outputs():
    return {f"Img/Ice/{key}": buried_svg(key, r, c) for key, r, c in ICE_BLOCKS}


# --------------------------------------------------------------------------------------------
# Belts and pipes (TransferSprite, "GameTransfer" "type" - 1), 96 px at 126 ppu, each key in
# its own orientation with its flow arrows; entry 17 the editor's eraser.
# Belt corners: "CUR" comes in from the left and leaves downwards; every further 90 degrees
# ("CUL", "CDL", "CDR") turns it a quarter counter-clockwise. The "...2" corners run the same
# bend the other way ("CUR2": in from below, out to the left).
# --------------------------------------------------------------------------------------------

BELT = ("#8a90b0", "#5a6080", "#3a3f5a", "#23263a")
BELT_KEYS = {  # key: (shape, quarter turns counter-clockwise)
    "CUR": ("corner", 0), "CUL": ("corner", 1), "CDL": ("corner", 2), "CDR": ("corner", 3),
    "CUR2": ("corner2", 0), "CUL2": ("corner2", 1), "CDL2": ("corner2", 2),
    "CDR2": ("corner2", 3), "LVUD": ("straight", 0), "LHLR": ("straight", 1),
    "LVDU": ("straight", 2), "LHRL": ("straight", 3)}
PIPE_KEYS = {"JU": 0, "JL": 1, "JD": 2, "JR": 3}  # quarter turns from "up"
TRANSFER_ORDER = ["JU", "JD", "JL", "JR", "CUR", "CUL", "CDL", "CDR", "CUR2", "CUL2", "CDL2",
                  "CDR2", "LVUD", "LHLR", "LVDU", "LHRL"]


def turn(quarters):
    """SVG rotation (clockwise degrees on screen) for counter-clockwise quarter turns."""
    return f'transform="rotate({-90 * quarters % 360} 48 48)"'


def chevron(x, y, ang, size=9):
    """A chevron at x, y pointing along ang (degrees, SVG screen angle)."""
    return (f'<path d="M{-size * .6} {-size}L{size * .5} 0L{-size * .6} {size}" '
            f'transform="translate({n(x)} {n(y)}) rotate({n(ang)})"/>')


def belt_svg(key):
    shape, quarters = BELT_KEYS[key]
    p = Pic(96, 96)
    hi = p.once(("rubber",), lambda i: G.lin(i, 0, 0, 1, 0, (0, BELT[2]), (.5, BELT[1]),
                                             (1, BELT[2])))
    g = [f"<g {turn(quarters)}>"]
    if shape == "straight":  # flowing down at 0 degrees
        g.append(f'<rect x="14" y="-2" width="68" height="100" fill="url(#{hi})"/>'
                 f'<path d="M14 -2V98M82 -2V98" stroke="{BELT[3]}" stroke-width="2.5"/>'
                 f'<path d="M10 -2V98M86 -2V98" stroke="{STEEL[1]}" stroke-width="7"/>'
                 f'<path d="M10 -2V98M86 -2V98" stroke="#fff" stroke-width="1.6" opacity=".7"/>'
                 f'<path d="M6.5 -2V98M89.5 -2V98" stroke="{STEEL[3]}" stroke-width="1.6"/>')
        slats = "".join(f"M16 {y}H80" for y in range(4, 96, 12))
        g.append(f'<path d="{slats}" stroke="{BELT[3]}" stroke-opacity=".45" stroke-width="2"/>')
        marks = [chevron(48, y, 90) for y in (16, 48, 80)]
    else:  # a quarter bend around the bottom-left corner: left side to bottom side
        def ring(r):
            return f"M0 {96 - r}A{r} {r} 0 0 1 {r} 96"
        g.append(f'<path d="M0 14A82 82 0 0 1 82 96H14A14 14 0 0 0 0 82Z" fill="{BELT[1]}"/>'
                 f'<path d="{ring(48)}" fill="none" stroke="{BELT[0]}" stroke-opacity=".35" '
                 f'stroke-width="30"/>'
                 f'<path d="{ring(82)}{ring(14)}" fill="none" stroke="{BELT[3]}" '
                 f'stroke-width="2.5"/><path d="{ring(86)}{ring(10)}" fill="none" '
                 f'stroke="{STEEL[1]}" stroke-width="7"/><path d="{ring(86)}{ring(10)}" '
                 f'fill="none" stroke="#fff" stroke-width="1.6" opacity=".7"/>'
                 f'<path d="{ring(89.5)}{ring(6.5)}" fill="none" stroke="{STEEL[3]}" '
                 f'stroke-width="1.6"/>')
        slats = "".join(f"M{n(16 * math.cos(t))} {n(96 + 16 * math.sin(t))}L"
                        f"{n(80 * math.cos(t))} {n(96 + 80 * math.sin(t))}"
                        for t in (math.radians(-90 + 90 * (k + .5) / 7) for k in range(7)))
        g.append(f'<path d="{slats}" stroke="{BELT[3]}" stroke-opacity=".45" stroke-width="2"/>')
        marks = []
        for a in (-75, -45, -15):  # angle around the corner (0, 96), from the left side
            t = math.radians(a)
            x, y = 48 * math.cos(t), 96 + 48 * math.sin(t)
            ang = a + 90 if shape == "corner" else a - 90
            marks.append(chevron(x, y, ang))
    g.append(f'<g fill="none" stroke="{GOLD[3]}" stroke-width="7" stroke-linecap="round" '
             f'stroke-linejoin="round">{"".join(marks)}</g><g fill="none" stroke="{GOLD[1]}" '
             f'stroke-width="3.6" stroke-linecap="round" stroke-linejoin="round">'
             f'{"".join(marks)}</g></g>')
    p.add(*g)
    return p.svg()


def pipe_svg(key):
    p = Pic(96, 96)
    glass = p.once(("glass",), lambda i: G.lin(i, 0, 0, 1, 0, (0, "#9fd8f5", .85),
                                               (.3, "#e8f8ff", .55), (.7, "#c8ecff", .45),
                                               (1, "#6ab8e6", .85)))
    arrows = "".join(chevron(48, y, -90, 10) for y in (34, 62))
    p.add(f'<g {turn(PIPE_KEYS[key])}><rect x="22" y="-2" width="52" height="100" '
          f'fill="url(#{glass})"/><path d="M22 -2V98M74 -2V98" stroke="#2f6f9e" '
          f'stroke-width="2.6"/><path d="M32 -2V98" stroke="#fff" stroke-width="4" '
          f'opacity=".75"/>'
          + "".join(f'<rect x="16" y="{y}" width="64" height="12" rx="5" fill="{STEEL[1]}" '
                    f'stroke="{STEEL[3]}" stroke-width="2.2"/><rect x="20" y="{y + 2.5}" '
                    f'width="56" height="2.4" rx="1.2" fill="#fff" opacity=".8"/>'
                    for y in (-4, 88))
          + f'<g fill="none" stroke="#1e5a8a" stroke-width="7.5" stroke-linecap="round" '
          f'stroke-linejoin="round" opacity=".5">{arrows}</g><g fill="none" stroke="#fff" '
          f'stroke-width="4" stroke-linecap="round" stroke-linejoin="round">{arrows}</g></g>')
    return p.svg()


def eraser_svg():
    p = Pic(96, 96)
    p.add('<g transform="rotate(-35 48 48)">')
    p.glossy(rbox(14, 30, 68, 36, 9), PAL["F"], hl=.6, line=2.4,
             inside=f'<rect x="52" y="30" width="30" height="36" fill="#2c9df2"/>'
                    f'<rect x="52" y="30" width="3" height="36" fill="#fff" opacity=".6"/>')
    p.add("</g>")
    return p.svg()


TRANSFER_SPRITES = [f"Img/Transfer/{k}" for k in TRANSFER_ORDER] + ["Img/Transfer/erase"]


def transfer_outputs():
    files = {f"Img/Transfer/{k}": pipe_svg(k) for k in PIPE_KEYS}
    files.update({f"Img/Transfer/{k}": belt_svg(k) for k in BELT_KEYS})
    files["Img/Transfer/erase"] = eraser_svg()
    return files


# --------------------------------------------------------------------------------------------
# The board frame: CornerObj's three sprite arrays (InteriorCorner, LineCorner,
# OutSidelCorner), each indexed by CornerDirectionType Left 0, Top 1, Right 2, Bot 3, at 126
# ppu. Corner pieces are 96 px centred on a corner point of a cell; line pieces 48 px centred
# on the middle of half an edge. The direction names the side of the corner point where the
# board is missing: an outside corner Left is the top-left corner of the board, Top the
# top-right, Right the bottom-right, Bot the bottom-left; an interior (concave) corner Left has
# the missing cell up and left of the point, Top up and right, Right down and right, Bot down
# and left. A line piece lies on that side of its cell. The band runs from 2 px inside the
# cells to 14 px outside; every straight part runs past the picture's edge, so pieces join
# without a seam.
# --------------------------------------------------------------------------------------------

FRAME_LAYERS = [  # (outer offset from the cell edge, fill)
    (14, "#5b2a86"), (12, "#ffffff"), (5.5, "#f7d6f0"), (2.2, "#c89ae8")]
FRAME_INNER = -2  # the band starts this far inside the cells
DIRS = ("Left", "Top", "Right", "Bot")
# the missing diagonal for each direction, as (x sign, y sign) on screen (y down)
MISSING = {"Left": (-1, -1), "Top": (1, -1), "Right": (1, 1), "Bot": (-1, 1)}


def frame_layer_outside(sx, sy, o, c=10):
    """Band region at a convex corner point (48, 48); the board lies at -sx, -sy."""
    ext = 60  # legs run along the edges into the board side, past the picture

    def P(u, v):  # u along x away from the board's outside, v along y
        return f"{n(48 + sx * u)} {n(48 + sy * v)}"
    sweep = 1 if sx * sy > 0 else 0
    ro, ri = c + o, c + FRAME_INNER
    # outer boundary: along the top (or bottom) edge, around the corner, down the side
    d = (f"M{P(-ext, o)}L{P(-c, o)}A{n(ro)} {n(ro)} 0 0 {1 - sweep} {P(o, -c)}L{P(o, -ext)}"
         f"L{P(FRAME_INNER, -ext)}L{P(FRAME_INNER, -c)}A{n(ri)} {n(ri)} 0 0 {sweep} "
         f"{P(-c, FRAME_INNER)}L{P(-ext, FRAME_INNER)}Z")
    return d


def frame_layer_interior(sx, sy, o, k=16):
    """Band region at a concave corner point (48, 48); the missing cell lies at sx, sy."""
    ext = 60

    def P(u, v):  # u along x into the missing cell, v along y into it
        return f"{n(48 + sx * u)} {n(48 + sy * v)}"
    r = k - o
    sweep = 1 if sx * sy > 0 else 0
    return (f"M{P(FRAME_INNER, ext)}L{P(o, ext)}L{P(o, k)}A{n(r)} {n(r)} 0 0 {sweep} "
            f"{P(k, o)}L{P(ext, o)}L{P(ext, FRAME_INNER)}L{P(FRAME_INNER, FRAME_INNER)}Z")


def frame_layer_line(direction, o):
    """Band region along a straight half edge through the middle of a 48 px picture."""
    e0, e1 = -20, 68
    if direction == "Top":
        return f"M{e0} {n(24 - o)}H{e1}V{n(24 - FRAME_INNER)}H{e0}Z"
    if direction == "Bot":
        return f"M{e0} {n(24 + FRAME_INNER)}H{e1}V{n(24 + o)}H{e0}Z"
    if direction == "Left":
        return f"M{n(24 - o)} {e0}V{e1}H{n(24 - FRAME_INNER)}V{e0}Z"
    return f"M{n(24 + FRAME_INNER)} {e0}V{e1}H{n(24 + o)}V{e0}Z"


def frame_svg(kind, direction):
    size = 48 if kind == "Line" else 96
    p = Pic(size, size)
    sx, sy = MISSING[direction]
    if kind == "OutSide":
        layer = lambda o: frame_layer_outside(sx, sy, o)  # noqa: E731
    elif kind == "Interior":
        layer = lambda o: frame_layer_interior(sx, sy, o)  # noqa: E731
    else:
        layer = lambda o: frame_layer_line(direction, o)  # noqa: E731
    # soft shadow from stacked bands: a blur would fade where the picture ends and show a seam
    for o in (20, 18, 16):
        p.add(f'<path d="{layer(o)}" fill="{INK}" opacity=".1" transform="translate(0 3)"/>')
    for o, colour in FRAME_LAYERS:
        p.add(f'<path d="{layer(o)}" fill="{colour}"/>')
    return p.svg()


FRAME_KINDS = ("Interior", "Line", "OutSide")  # CornerType order


def frame_outputs():
    return {f"Img/Frame/{kind}_{d}": frame_svg(kind, d) for kind in FRAME_KINDS for d in DIRS}


# --------------------------------------------------------------------------------------------
# Small emblems shared by map buttons, booster, shop and challenge icons (drawn centred on
# cx, cy within about 2 r).
# --------------------------------------------------------------------------------------------

def em_cookie(p, cx, cy, r):
    chips = "".join(f'<circle cx="{n(cx + r * a)}" cy="{n(cy + r * b)}" r="{n(r * .13)}" '
                    f'fill="{CHOC[2]}"/>' for a, b in ((-.4, -.3), (.35, -.4), (.1, .15),
                                                       (-.35, .4), (.45, .35)))
    p.glossy(circle(cx, cy, r), COOKIE, inside=chips, hl=.6, line=2.2, shadow=.25)


def em_jam(p, cx, cy, r):
    d = scale_path("M48 8Q51 4 54 9C62 22 82 38 82 58C82 76 67 90 48 90C29 90 14 76 14 58"
                   "C14 38 34 22 42 9Q45 4 48 8Z", r / 34, cx - 48 * r / 34, cy - 50 * r / 34)
    p.glossy(Shape(d, (cx - r, cy - r * 1.2, 2 * r, 2.2 * r)), BERRY, hl=.6, line=2.2,
             shadow=.25, sparkle=(cx - r * .35, cy, max(1.8, r * .12)))


def em_cone(p, cx, cy, r):
    cone(p, cx, cy, r * 1.1, r * 1.3)
    scoop(p, cx, cy + r * .05, r * .7, SCOOPS[0])


def em_choc(p, cx, cy, r):
    chocolate_block(p, cx - r * .85, cy - r * .85, 1.7 * r)


def em_cake(p, cx, cy, r):
    gid = p.once(("cake",), lambda i: embed_def(cake_svg(), i))
    s = r / 38
    p.add(f'<use href="#{gid}" transform="translate({n(cx - 48 * s)} {n(cy - 52 * s)}) '
          f'scale({n2(s)})"/>')


def em_jelly(p, cx, cy, r):
    s = r / 38
    p.glossy(Shape(scale_path(JELLY_D, s, cx - 48 * s, cy - 50 * s),
                   (cx - 37 * s, cy - 38 * s, 74 * s, 76 * s)), JELLY, hl=.6, line=2.2,
             shadow=.25, sparkle=(cx - r * .38, cy - r * .5, 2.4))


def em_target(p, cx, cy, r):
    p.glossy(circle(cx, cy, r), ("#ffffff", "#ffffff", "#e8e0f4", "#7a1020"), hl=0, line=2.2,
             shadow=.25)
    p.add(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r * .7)}" fill="{PAL["A"][1]}"/>'
          f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r * .44)}" fill="#fff"/>'
          f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r * .2)}" fill="{PAL["A"][1]}"/>')


def em_paw(p, cx, cy, r, pal=("#ffe0b0", "#ff9a2e", "#c85a00", "#6a2a00")):
    p.glossy(ellipse(cx, cy + r * .3, r * .52, r * .44), pal, hl=.5, line=2, shadow=.25)
    for a, d in ((-62, .72), (-22, .86), (22, .86), (62, .72)):
        t = math.radians(a - 90)
        p.glossy(ellipse(cx + r * d * math.cos(t), cy + r * .15 + r * d * math.sin(t), r * .2,
                         r * .25), pal, hl=0, line=2, shadow=0)


def em_moon(p, cx, cy, r):
    d = (f"M{n(cx + r * .2)} {n(cy - r)}A{n(r)} {n(r)} 0 1 0 {n(cx + r)} {n(cy + r * .3)}"
         f"A{n(r * .78)} {n(r * .78)} 0 0 1 {n(cx + r * .2)} {n(cy - r)}Z")
    p.glossy(Shape(d, (cx - r, cy - r, 2 * r, 2 * r)), ("#ffffff", "#dfe6ff", "#9aa8d8",
                                                        "#3c4676"), hl=.5, line=2.2, shadow=.25)


def em_rainbow(p, cx, cy, r):
    for k, c in enumerate(RAINBOW[::-1]):
        rr = r * (1 - k * .13)
        p.add(f'<path d="M{n(cx - rr)} {n(cy + r * .45)}A{n(rr)} {n(rr)} 0 0 1 {n(cx + rr)} '
              f'{n(cy + r * .45)}" fill="none" stroke="{c}" stroke-width="{n(r * .14)}"/>')
    p.add(f'<path d="M{n(cx - r * 1.07)} {n(cy + r * .45)}A{n(r * 1.07)} {n(r * 1.07)} 0 0 1 '
          f'{n(cx + r * 1.07)} {n(cy + r * .45)}" fill="none" stroke="{INK}" stroke-width="2"/>')
    for x in (cx - r * .72, cx + r * .72):
        p.glossy(ellipse(x, cy + r * .5, r * .36, r * .24), CREAM, hl=0, line=2, shadow=.2)


KIND_EMBLEMS = {1: em_target, 2: em_cookie, 3: em_jam, 4: em_cone, 5: em_choc, 6: em_paw,
                7: em_cake, 8: em_moon, 9: em_jelly, 10: em_rainbow}
KIND_COLOURS = {1: PAL["D"], 2: ("#ffe0a8", "#ffa53a", "#d86a10", "#7a3400"), 3: BERRY,
                4: ("#c8fbff", "#35cfe0", "#1488a8", "#0a4660"), 5: CHOC,
                6: ("#fff0a0", "#ffbf1a", "#d88000", "#7a4000"), 7: PAL["F"],
                8: ("#e4e8f8", "#8c96c0", "#545e90", "#262c56"),
                9: PAL["C"], 10: PAL["E"]}


# --------------------------------------------------------------------------------------------
# Map level buttons (MapBtnType1 for open levels, MapBtnType2 for locked ones, by level kind
# - 1), 128 px at 100 ppu. The level number is written over the middle, so the kind's emblem
# sits in a badge at the lower right.
# --------------------------------------------------------------------------------------------

def map_button_svg(kind, open_):
    p = Pic(128, 128)
    pal = KIND_COLOURS[kind] if open_ else GREY
    p.add(f'<circle cx="62" cy="66" r="50" fill="{INK}" opacity=".32" '
          f'filter="url(#{p.blur(3.4)})"/><circle cx="62" cy="64" r="49" fill="{pal[3]}"/>')
    p.glossy(circle(62, 58, 48), pal, hl=.72, line=0, shadow=0)
    p.add(f'<circle cx="62" cy="58" r="44" fill="none" stroke="#fff" stroke-width="5" '
          f'stroke-opacity=".85"/><circle cx="62" cy="58" r="48" fill="none" stroke="{pal[3]}" '
          f'stroke-width="3"/><circle cx="38" cy="34" r="5" fill="#fff"/>')
    if not open_:
        padlock(p, 62, 62, 34, ("#ffffff", "#e8e2f4", "#a89cc8", "#51487a"))
    p.add(f'<circle cx="102" cy="100" r="23" fill="{INK}" opacity=".3" '
          f'filter="url(#{p.blur(2.4)})"/><circle cx="101" cy="98" r="22" fill="#fff" '
          f'stroke="{pal[3]}" stroke-width="3"/>')
    if not open_:
        p.add('<g opacity=".55">')
    KIND_EMBLEMS[kind](p, 101, 98, 14)
    if not open_:
        p.add("</g>")
    return p.svg()


def map_outputs():
    files = {}
    for kind in range(1, 11):
        files[f"Img/MapBtn/open_{kind}"] = map_button_svg(kind, True)
        files[f"Img/MapBtn/locked_{kind}"] = map_button_svg(kind, False)
    return files


# --------------------------------------------------------------------------------------------
# Score pop-up digits "Img/score/score_<c>_<d>": glossy digits of piece colour c (1-6), 48 x
# 64 px at 126 ppu (0.38 units wide; the pop-up sets them 0.34 apart, so outlines touch).
# --------------------------------------------------------------------------------------------

def digit_svg(colour, digit):
    p = Pic(48, 64)
    light, base, dark, line = PAL[KEYS[colour - 1]]
    d = glyphs(str(digit), 57)[0]
    d = shift_path(d, 24, 33)
    gid = p.once(("dg",), lambda i: G.lin(i, 0, 0, 0, 1, (0, light), (.5, base), (1, dark)))
    hid = p.once(("dh",), lambda i: G.lin(i, 0, 0, 0, 1, (0, "#fff", .85), (1, "#fff", .1)))
    pid, cid = p.path(Shape(d, (0, 0, 48, 64)))
    join = 'stroke-linejoin="round"'
    p.add(f'<use href="#{pid}" fill="{INK}" stroke="{INK}" stroke-width="10" {join} '
          f'opacity=".35" transform="translate(0 2.5)" filter="url(#{p.blur(1.6)})"/>'
          f'<use href="#{pid}" fill="{line}" stroke="{line}" stroke-width="10" {join}/>'
          f'<use href="#{pid}" fill="#fff" stroke="#fff" stroke-width="5" {join}/>'
          f'<use href="#{pid}" fill="url(#{gid})"/>'
          f'<ellipse cx="24" cy="18" rx="22" ry="12" fill="url(#{hid})" '
          f'clip-path="url(#{cid})"/>')
    return p.svg()


def score_outputs():
    return {f"Img/score/score_{c}_{d}": digit_svg(c, d) for c in range(1, 7) for d in range(10)}


# --------------------------------------------------------------------------------------------
# Reward item icons "Img/ShowIcon/boosters_icon_<id>", 128 px at 100 ppu: 0 an empty slot,
# 1 spoon, 2 shuffle, 3 brush, 4 dropper, 5 cream, 6 gold, 7 lives, 8 unlimited lives, 9 +5
# moves, 10 striped special, 11 colour bomb, 12 one-life pack, 13 five-life pack, 14 one-hour
# pack, 15 gold (China gifts).
# --------------------------------------------------------------------------------------------

LIFE = ("#ffb0b8", "#ff4159", "#c8102e", "#6a0616")


def coin(p, cx, cy, r, tilt=1.0, mark=True):
    """A gold coin; tilt < 1 squashes it vertically (seen at an angle)."""
    if tilt < 1:
        p.glossy(ellipse(cx, cy + r * .18, r, r * tilt), ("#ffe07a", "#e0a010", "#a86400",
                                                         "#6a3a00"), hl=0, line=2.2, shadow=.3)
        p.glossy(ellipse(cx, cy, r, r * tilt), GOLD, hl=.5, line=2.2, shadow=0)
        p.add(f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(r * .72)}" ry="{n(r * tilt * .72)}" '
              f'fill="none" stroke="{GOLD[2]}" stroke-width="2" opacity=".7"/>')
        return
    p.glossy(circle(cx, cy, r), GOLD, hl=.62, line=2.4, shadow=.3,
             sparkle=(cx - r * .5, cy - r * .5, max(2, r * .09)))
    p.add(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r * .74)}" fill="none" stroke="{GOLD[2]}" '
          f'stroke-width="{n(max(2, r * .08))}" opacity=".8"/>')
    if mark:
        p.glossy(star_shape(cx, cy + r * .04, r * .46, r * .22, r_out=r * .06, r_in=r * .03),
                 ("#fffbe0", "#ffe066", "#e8a800", "#a86400"), hl=0, line=1.6, shadow=0)


def life_heart(p, cx, cy, w):
    p.glossy(heart_shape(cx, cy, w), LIFE, hl=.7, sparkle=(cx - w * .24, cy - w * .18, w * .045))


def badge(p, cx, cy, r, text, pal=PAL["D"], size=None):
    p.add(f'<circle cx="{n(cx)}" cy="{n(cy + 2)}" r="{n(r + 1)}" fill="{INK}" opacity=".3" '
          f'filter="url(#{p.blur(2)})"/>')
    p.glossy(circle(cx, cy, r), pal, hl=.55, line=0, shadow=0)
    p.add(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="none" stroke="#fff" '
          f'stroke-width="3"/>')
    p.text(text, cx, cy + 1, size or r * 1.25, line=pal[3], line_w=4)


def icon_empty(p):
    p.add(f'<path d="{G.rrect(16, 16, 96, 96, 24)}" fill="#fff" fill-opacity=".35" '
          f'stroke="#fff" stroke-width="4" stroke-dasharray="10 8" stroke-linecap="round"/>'
          f'<path d="{G.rrect(22, 22, 84, 84, 19)}" fill="{GREY[2]}" fill-opacity=".18"/>')


def icon_spoon(p):
    p.add('<g transform="rotate(40 64 64)">')
    p.glossy(rbox(56, 58, 16, 58, 8), PAL["F"], hl=.5, line=2.4,
             inside='<rect x="56" y="58" width="16" height="10" fill="#fff" opacity=".5"/>')
    p.glossy(rbox(59, 44, 10, 22, 4), STEEL, hl=0, line=2.2, shadow=0)
    p.glossy(ellipse(64, 34, 20, 26), STEEL, hl=.62, line=2.6, sparkle=(56, 22, 3.4),
             inside=f'<ellipse cx="64" cy="38" rx="13" ry="18" fill="{STEEL[2]}" opacity=".35"/>')
    p.add("</g>")
    p.add(sparkle4(100, 28, 9), sparkle4(24, 96, 6))


def icon_shuffle(p):
    pals = (PAL["D"], ("#ffd09a", "#ff8c1c", "#d25300", "#7f2f00"))
    for k, pal in enumerate(pals):
        a0 = -160 + k * 180
        pts = arc_pts(64, 64, 38, a0, a0 + 130, 12)
        d = "M" + "L".join(f"{n(x)} {n(y)}" for x, y in pts)
        ex, ey = pts[-1]
        t = math.radians(a0 + 130 + 90)
        ux, uy = math.cos(t), math.sin(t)
        vx, vy = -uy, ux
        head = (f"M{n(ex + ux * 16)} {n(ey + uy * 16)}L{n(ex + vx * 15 - ux * 3)} "
                f"{n(ey + vy * 15 - uy * 3)}L{n(ex - vx * 15 - ux * 3)} "
                f"{n(ey - vy * 15 - uy * 3)}Z")
        p.add(f'<path d="{d}" fill="none" stroke="{pal[3]}" stroke-width="20" '
              f'stroke-linecap="round"/><path d="{head}" fill="{pal[3]}" stroke="{pal[3]}" '
              f'stroke-width="5" stroke-linejoin="round"/><path d="{d}" fill="none" '
              f'stroke="{pal[1]}" stroke-width="14" stroke-linecap="round"/><path d="{head}" '
              f'fill="{pal[1]}"/><path d="{d}" fill="none" stroke="{pal[0]}" stroke-width="4" '
              f'stroke-linecap="round" transform="translate(-1.5 -2.5)" opacity=".9"/>')
    p.piece("A", 50, 60, .3)
    p.piece("B", 76, 66, .3)


def icon_brush(p):
    p.add('<g transform="rotate(40 64 64)">')
    p.glossy(rbox(57, 58, 14, 60, 7), WOOD, hl=.5, line=2.4)
    p.glossy(rbox(54, 44, 20, 18, 3), STEEL, hl=0, line=2.2, shadow=0,
             inside='<rect x="54" y="50" width="20" height="3" fill="#7d8aa0"/>')
    tip = Shape("M52 46C50 30 56 14 64 6C72 14 78 30 76 46Z", (50, 6, 28, 40))
    gid = p.once(("rainbowv",), lambda i: G.lin(i, 0, 0, 0, 1, *[(k / 5, c) for k, c in
                                                                   enumerate(RAINBOW)]))
    pid = p.path(tip)[0]
    p.add(f'<use href="#{pid}" fill="url(#{gid})"/><path d="M58 40Q58 22 64 12M70 40Q70 24 66 14" '
          f'fill="none" stroke="#fff" stroke-width="2" opacity=".6"/><use href="#{pid}" '
          f'fill="none" stroke="{INK}" stroke-width="2.4" stroke-linejoin="round"/>')
    p.add("</g>")
    p.add(sparkle4(26, 30, 8), sparkle4(104, 100, 6))


def icon_dropper(p):
    p.add('<g transform="rotate(30 64 64)">')
    p.add(f'<path d="M58 80L64 104L70 80Z" fill="#dff5ff" stroke="{STEEL[3]}" stroke-width="2.4" '
          f'stroke-linejoin="round"/>')
    p.glossy(rbox(52, 42, 24, 42, 6), ("#ffffff", "#e6f6ff", "#9ad0f0", "#3b6b98"), hl=.5,
             line=2.4, inside=f'<rect x="52" y="62" width="24" height="22" fill="{PAL["D"][1]}" '
                              f'opacity=".8"/>')
    p.glossy(Shape("M50 44C46 30 52 12 64 12C76 12 82 30 78 44Z", (46, 12, 36, 32)), PAL["A"],
             hl=.6, line=2.4, sparkle=(58, 20, 2.6))
    p.add("</g>")
    p.glossy(Shape(scale_path("M48 8Q51 4 54 9C62 22 82 38 82 58C82 76 67 90 48 90C29 90 14 76"
                              " 14 58C14 38 34 22 42 9Q45 4 48 8Z", .28, 34, 90),
                   (38, 91, 19, 24)), PAL["D"], hl=.5, line=2, sparkle=(44, 104, 1.8))


def icon_cream(p):
    p.glossy(Shape("M30 74H98L88 116Q86 120 80 120H48Q42 120 40 116Z", (30, 74, 68, 46)),
             PAL["F"], hl=.5, line=2.6,
             inside='<path d="M36 90H92M38 102H90" stroke="#fff" stroke-width="4" opacity=".5"/>')
    swirl = Shape("M26 76C18 76 18 62 28 60C22 50 34 40 44 44C44 30 58 24 66 30C64 18 80 10 84 24"
                  "C94 26 96 38 88 44C100 46 104 60 96 64C108 70 104 80 96 78Z", (18, 10, 88, 70))
    p.glossy(swirl, CREAM, hl=.6, line=2.6, shadow=.25,
             inside=f'<path d="M30 62Q60 72 92 62M44 46Q64 54 86 44M62 30Q72 34 82 26" '
                    f'fill="none" stroke="{CREAM[2]}" stroke-width="3"/>')
    p.glossy(circle(76, 16, 9), PAL["A"], hl=.6, line=2.2, sparkle=(73, 13, 2.2))
    p.add(sparkle4(22, 28, 7))


def icon_gold(p):
    for k in range(3):
        coin(p, 54, 100 - k * 14, 28, tilt=.4)
    coin(p, 84, 64, 26)
    p.add(sparkle4(24, 40, 8), sparkle4(108, 26, 6))


def icon_lives(p):
    life_heart(p, 64, 66, 100)


def icon_unlimited(p):
    life_heart(p, 64, 66, 100)
    d = "M64 66C54 52 36 52 36 66C36 80 54 80 64 66C74 52 92 52 92 66C92 80 74 80 64 66Z"
    p.add(f'<path d="{d}" fill="none" stroke="{LIFE[3]}" stroke-width="14" '
          f'stroke-linejoin="round"/><path d="{d}" fill="none" stroke="#fff" stroke-width="8" '
          f'stroke-linejoin="round"/>')


def icon_moves(p):
    p.glossy(circle(64, 64, 48), PAL["C"], hl=.7, sparkle=(38, 36, 4))
    p.add(f'<circle cx="64" cy="64" r="42" fill="none" stroke="#fff" stroke-width="4" '
          f'opacity=".8"/>')
    p.text("+5", 64, 68, 46, line=PAL["C"][3], line_w=6)


def icon_striped(p):
    striped_piece(p, "A", "H", 64, 66, 1.2)
    p.add(sparkle4(20, 30, 9), sparkle4(110, 98, 7))


def icon_bomb(p):
    colour_bomb(p, 64, 66, 46)
    p.add(sparkle4(104, 24, 10), sparkle4(22, 104, 6))


def icon_life_pack(count):
    def draw(p):
        if count == 5:
            life_heart(p, 40, 58, 56)
            life_heart(p, 88, 58, 56)
        life_heart(p, 62, 68, 88 if count == 1 else 78)
        badge(p, 98, 98, 20, str(count), PAL["D"])
    return draw


def icon_hour(p):
    life_heart(p, 56, 62, 92)
    p.glossy(circle(94, 92, 26), STEEL, hl=.6, line=2.6, shadow=.3)
    p.add(f'<circle cx="94" cy="92" r="20" fill="#fff" stroke="{STEEL[2]}" stroke-width="2"/>'
          + "".join(f'<circle cx="{n(94 + 16 * math.cos(math.radians(a)))}" '
                    f'cy="{n(92 + 16 * math.sin(math.radians(a)))}" r="1.8" fill="{STEEL[3]}"/>'
                    for a in range(0, 360, 90))
          + f'<path d="M94 92V80M94 92L103 97" stroke="{INK}" stroke-width="3.4" '
            f'stroke-linecap="round"/><circle cx="94" cy="92" r="2.6" fill="{PAL["A"][1]}"/>')


def icon_big_coin(p):
    coin(p, 64, 64, 48)
    p.add(sparkle4(106, 24, 9), sparkle4(20, 100, 6))


BOOSTER_ICONS = {0: icon_empty, 1: icon_spoon, 2: icon_shuffle, 3: icon_brush, 4: icon_dropper,
                 5: icon_cream, 6: icon_gold, 7: icon_lives, 8: icon_unlimited, 9: icon_moves,
                 10: icon_striped, 11: icon_bomb, 12: icon_life_pack(1), 13: icon_life_pack(5),
                 14: icon_hour, 15: icon_big_coin}


def icon_svg(draw):
    p = Pic(128, 128)
    draw(p)
    return p.svg()


def booster_outputs():
    return {f"Img/ShowIcon/boosters_icon_{i}": icon_svg(d) for i, d in BOOSTER_ICONS.items()}


# --------------------------------------------------------------------------------------------
# Gold shop tiles (liCon, 0-5 from the smallest pack to the biggest), 128 px at 100 ppu.
# --------------------------------------------------------------------------------------------

def gold_tile(k):
    def draw(p):
        if k == 0:
            coin(p, 64, 66, 34)
        elif k == 1:
            coin(p, 44, 78, 26)
            coin(p, 84, 78, 26)
            coin(p, 64, 50, 28)
        elif k == 2:
            for j in range(4):
                coin(p, 64, 104 - j * 14, 34, tilt=.4)
            coin(p, 64, 40, 26)
        elif k == 3:
            for j in range(4):
                coin(p, 42, 106 - j * 13, 26, tilt=.4)
            for j in range(5):
                coin(p, 86, 108 - j * 13, 26, tilt=.4)
            coin(p, 64, 34, 22)
        elif k == 4:
            bag = Shape("M44 38C40 30 46 22 52 26C56 18 72 18 76 26C82 22 88 30 84 38C104 52 112 "
                        "80 104 100C98 116 82 120 64 120C46 120 30 116 24 100C16 80 24 52 44 38Z",
                        (16, 18, 96, 102))
            p.glossy(bag, ("#ffe6c4", "#d8a066", "#9a6030", "#4e2c10"), hl=.5, sparkle=(40, 60))
            p.glossy(rbox(40, 34, 48, 10, 5), PAL["A"], hl=0, line=2.2, shadow=0)
            coin(p, 64, 84, 22)
            coin(p, 98, 108, 16)
            coin(p, 24, 110, 14)
        else:
            p.glossy(rbox(14, 62, 100, 56, 10), WOOD, hl=.4,
                     inside='<rect x="14" y="62" width="100" height="10" fill="#a8672c"/>')
            for j in range(7):
                coin(p, 26 + j * 13, 58 - (j % 2) * 6, 16, tilt=.5)
            for x, y in ((44, 40), (78, 36), (62, 30)):
                coin(p, x, y, 18)
            p.add(f'<path d="M14 80H114" stroke="{GOLD[2]}" stroke-width="5"/>'
                  f'<path d="M14 80H114" stroke="{GOLD[1]}" stroke-width="2.5"/>')
            p.glossy(rbox(56, 70, 16, 20, 4), GOLD, hl=0, line=2.2, shadow=0)
            p.add(sparkle4(20, 24, 8), sparkle4(110, 22, 7))
    return draw


def gold_outputs():
    return {f"Img/Shop/gold_{k}": icon_svg(gold_tile(k)) for k in range(6)}


# --------------------------------------------------------------------------------------------
# Daily challenge icons "Img/challenge/icon_<kind>" (the "icon" column of "Challenge"),
# 128 px at 100 ppu, each on a round cream badge.
# --------------------------------------------------------------------------------------------

def challenge_badge(p, ring=PAL["F"]):
    p.add(f'<circle cx="64" cy="67" r="58" fill="{INK}" opacity=".28" '
          f'filter="url(#{p.blur(3)})"/><circle cx="64" cy="64" r="57" fill="{ring[1]}" '
          f'stroke="{ring[3]}" stroke-width="3"/><circle cx="64" cy="64" r="49" fill="#fff8ef"/>'
          f'<path d="M24 52A42 42 0 0 1 104 52" fill="none" stroke="#fff" stroke-width="5" '
          f'stroke-linecap="round" opacity=".9"/>')


def gold_star(p, cx, cy, r):
    p.glossy(star_shape(cx, cy, r, r * .52, r_out=r * .2, r_in=r * .1), PAL["B"], hl=.66,
             sparkle=(cx - r * .22, cy - r * .3, max(2, r * .08)))


def ch_pass(p):
    p.add(f'<path d="M44 30V102" stroke="{STEEL[3]}" stroke-width="7" stroke-linecap="round"/>')
    p.glossy(Shape("M46 30C60 24 70 40 88 32V66C70 74 60 58 46 64Z", (46, 24, 42, 50)),
             PAL["C"], hl=.5, line=2.4)
    p.add(f'<path d="M56 48L64 56L78 40" fill="none" stroke="#fff" stroke-width="5" '
          f'stroke-linecap="round" stroke-linejoin="round"/>')
    p.glossy(ellipse(44, 102, 18, 6), STEEL, hl=0, line=2.2, shadow=0)


def ch_start(p):
    gold_star(p, 64, 66, 40)


def ch_pass3(p):
    gold_star(p, 34, 74, 22)
    gold_star(p, 94, 74, 22)
    gold_star(p, 64, 56, 30)


def ch_piece(key):
    def draw(p):
        p.piece(key, 64, 64, .88)
        p.add(sparkle4(98, 30, 8), sparkle4(28, 100, 6))
    return draw


def ch_choc(p):
    chocolate_block(p, 30, 30, 68)


def ch_biscuit(p):
    em_cookie(p, 64, 64, 36)


def ch_icecream(p):
    cone(p, 64, 66, 40, 46)
    scoop(p, 64, 66, 27, SCOOPS[0], sprinkles=True)


def ch_flea(p):
    flea(p, 64, 70, 1.2, FLEA)


def ch_create(p):
    colour_bomb(p, 60, 68, 34)
    badge(p, 94, 36, 16, "+", PAL["C"], size=30)


def ch_use(p):
    for a in range(0, 360, 45):
        t = math.radians(a)
        p.add(f'<path d="M{n(64 + 40 * math.cos(t))} {n(64 + 40 * math.sin(t))}L'
              f'{n(64 + 52 * math.cos(t))} {n(64 + 52 * math.sin(t))}" '
              f'stroke="{RAINBOW[a // 45 % 6]}" '
              f'stroke-width="6" stroke-linecap="round"/>')
    colour_bomb(p, 64, 64, 32)


def ch_combo(p):
    striped_piece(p, "D", "V", 48, 70, .62)
    p.add('<g transform="rotate(12 82 56)">')
    wrapped_piece_at(p, "E", 82, 54, .6)
    p.add("</g>")
    p.add(sparkle4(64, 28, 12, fill=PAL["B"][1]), sparkle4(64, 28, 6))


def wrapped_piece_at(p, key, cx, cy, s):
    p.add(f'<g transform="translate({n(cx - 48 * s)} {n(cy - 48 * s)}) scale({n2(s)})">')
    wrapped_piece(p, key)
    p.add("</g>")


def ch_spoon(p):
    p.add('<g transform="translate(10 10) scale(.84)">')
    icon_spoon(p)
    p.add("</g>")


def ch_spend(p):
    coin(p, 56, 70, 30)
    p.add(f'<path d="M84 40L104 24M104 24H90M104 24V38" fill="none" stroke="{PAL["C"][3]}" '
          f'stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'
          f'<path d="M84 40L104 24M104 24H90M104 24V38" fill="none" stroke="{PAL["C"][1]}" '
          f'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')


CHALLENGE_ICONS = {"pass": ch_pass, "start": ch_start, "pass3": ch_pass3,
                   "killhong": ch_piece("A"), "killhuang": ch_piece("B"),
                   "killlv": ch_piece("D"), "killqkl": ch_choc, "killbg": ch_biscuit,
                   "killxg": ch_icecream, "killtz": ch_flea, "createcai": ch_create,
                   "usecai": ch_use, "skill": ch_combo, "useskill": ch_spoon, "usegb": ch_spend}


def challenge_svg(draw):
    p = Pic(128, 128)
    challenge_badge(p)
    draw(p)
    return p.svg()


def challenge_outputs():
    return {f"Img/challenge/icon_{k}": challenge_svg(d) for k, d in CHALLENGE_ICONS.items()}


# --------------------------------------------------------------------------------------------
# Loading hints (LLoadingImg, 5): full-screen 720 x 1280 pictures at 100 ppu (the overlay
# stretches them over the screen; the heading and the hint text sit over the lower third).
# Each shows its hint "LOADINGTEXT1".."5": four in a row, an L, five in a row, two specials
# swapped, lives coming back.
# --------------------------------------------------------------------------------------------

def big_arrow(p, x, y, w=70):
    d = f"M{x} {y - 12}H{x + w - 28}V{y - 28}L{x + w} {y}L{x + w - 28} {y + 28}V{y + 12}H{x}Z"
    p.add(f'<path d="{d}" fill="{INK}" opacity=".3" transform="translate(0 5)" '
          f'filter="url(#{p.blur(3)})"/><path d="{d}" fill="{PAL["F"][1]}" stroke="{PAL["F"][3]}" '
          f'stroke-width="4" stroke-linejoin="round"/><path d="M{x + 6} {y - 6}H{x + w - 34}" '
          f'stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".6"/>')


def hint_svg(k):
    p = Pic(720, 1280)
    bg = p.once(("bg",), lambda i: embed_def(G.background_svg(), i))
    p.add(f'<use href="#{bg}"/>')
    p.add(f'<path d="{G.rrect(66, 318, 588, 560, 56)}" fill="{INK}" opacity=".25" '
          f'filter="url(#{p.blur(8)})"/><path d="{G.rrect(60, 300, 600, 560, 56)}" '
          f'fill="{PAL["F"][1]}" stroke="{PAL["F"][3]}" stroke-width="5"/>'
          f'<path d="{G.rrect(80, 320, 560, 520, 40)}" fill="#fff8ef"/>'
          f'<path d="{G.rrect(96, 334, 528, 30, 15)}" fill="#fff" opacity=".7"/>')
    cell = 96
    if k == 1:  # four in a row make a striped piece
        for i in range(4):
            p.add(f'<rect x="{128 + i * cell}" y="432" width="{cell}" height="{cell}" '
                  f'fill="{"#e2dcfa" if i % 2 else "#efeaff"}"/>')
            p.piece("A", 176 + i * cell, 480, 1)
        big_arrow(p, 325, 620)
        striped_piece(p, "A", "H", 360, 740, 1.5)
    elif k == 2:  # an L makes a wrapped piece
        cells = [(0, 0), (0, 1), (0, 2), (1, 2), (2, 2)]
        for c, r in cells:
            p.add(f'<rect x="{110 + c * cell}" y="{380 + r * cell}" width="{cell}" '
                  f'height="{cell}" fill="{"#e2dcfa" if (c + r) % 2 else "#efeaff"}"/>')
            p.piece("B", 158 + c * cell, 428 + r * cell, 1)
        big_arrow(p, 414, 560, 64)
        wrapped_piece_at(p, "B", 548, 560, 1.45)
    elif k == 3:  # five in a row make a colour bomb
        for i in range(5):
            p.add(f'<rect x="{120 + i * cell}" y="432" width="{cell}" height="{cell}" '
                  f'fill="{"#e2dcfa" if i % 2 else "#efeaff"}"/>')
            p.piece("C", 168 + i * cell, 480, 1)
        big_arrow(p, 325, 620)
        colour_bomb(p, 360, 742, 66)
        p.add(sparkle4(440, 680, 14), sparkle4(280, 800, 10))
    elif k == 4:  # two specials swapped
        striped_piece(p, "D", "V", 250, 520, 1.6)
        wrapped_piece_at(p, "E", 470, 520, 1.55)
        for sgn in (-1, 1):
            y = 520 - sgn * 110
            d = (f"M{360 - sgn * 80} {y}Q360 {y - sgn * 50} {360 + sgn * 80} {y}")
            p.add(f'<path d="{d}" fill="none" stroke="{PAL["F"][3]}" stroke-width="16" '
                  f'stroke-linecap="round"/><path d="{d}" fill="none" stroke="{PAL["F"][1]}" '
                  f'stroke-width="10" stroke-linecap="round"/>')
            hx, hy = 360 + sgn * 80, y
            p.add(f'<path d="M{hx + sgn * 16} {hy + sgn * 8}L{hx - sgn * 14} {hy - sgn * 18}'
                  f'L{hx - sgn * 8} {hy + sgn * 22}Z" fill="{PAL["F"][1]}" stroke="{PAL["F"][3]}" '
                  f'stroke-width="4" stroke-linejoin="round"/>')
        for a in range(0, 360, 30):
            t = math.radians(a)
            r0, r1 = (70, 130) if a % 60 == 0 else (80, 110)
            p.add(f'<path d="M{n(360 + r0 * math.cos(t))} {n(750 + r0 * math.sin(t) * .6)}L'
                  f'{n(360 + r1 * math.cos(t))} {n(750 + r1 * math.sin(t) * .6)}" '
                  f'stroke="{RAINBOW[a // 30 % 6]}" stroke-width="10" stroke-linecap="round"/>')
        p.add(sparkle4(360, 750, 40, fill=PAL["B"][1]), sparkle4(360, 750, 20))
    else:  # lives come back over time
        life_heart(p, 330, 560, 300)
        p.glossy(circle(480, 690, 86), STEEL, hl=.6, line=4, shadow=.3)
        p.add(f'<circle cx="480" cy="690" r="70" fill="#fff" stroke="{STEEL[2]}" stroke-width="3"/>'
              + "".join(f'<circle cx="{n(480 + 58 * math.cos(math.radians(a)))}" '
                        f'cy="{n(690 + 58 * math.sin(math.radians(a)))}" r="5" '
                        f'fill="{STEEL[3]}"/>' for a in range(0, 360, 30))
              + f'<path d="M480 690V642M480 690V736" stroke="{INK}" stroke-width="9" '
                f'stroke-linecap="round"/><path d="M480 690V736" stroke="{PAL["A"][1]}" '
                f'stroke-width="9" stroke-linecap="round"/><circle cx="480" cy="690" r="9" '
                f'fill="{PAL["A"][1]}"/>')
        p.add(sparkle4(170, 420, 20), sparkle4(590, 520, 14))
    return p.svg()


def loading_outputs():
    return {f"Img/Loading/hint_{k}": hint_svg(k) for k in range(1, 6)}


# --------------------------------------------------------------------------------------------
# Everything, the manifest entries and the command line.
# --------------------------------------------------------------------------------------------

GROUPS = (candy_outputs, skill_outputs, top_outputs, barrier_outputs, ice_outputs,
          transfer_outputs, frame_outputs, map_outputs, score_outputs, booster_outputs,
          gold_outputs, challenge_outputs, loading_outputs)
# folders whose pictures live on the board: 126 px per unit, 96 px to a cell
BOARD_FOLDERS = ("Img/Skill/", "Img/Top/", "Img/Barrier/", "Img/Ice/", "Img/Transfer/",
                 "Img/Frame/", "Img/score/")


def outputs():
    files = {}
    for group in GROUPS:
        files.update(group())
    return files


def lists():
    frame = {kind: [f"Img/Frame/{kind}_{d}" for d in DIRS] for kind in FRAME_KINDS}
    out = {
        "Lists/CandySprite": candy_list(),
        "Lists/SpecialCandySprite": ["Img/Candy/CHO"],
        **{f"Lists/Skill_{k}": [f"Img/Skill/{k}_{c}" for c in KEYS] for k in SKILL_KINDS},
        "Lists/Skill_SL": ["Img/Skill/SL"],
        "Lists/Skill_ST": ["Img/Skill/ST"],
        "Lists/Skil_G_7": ["Img/Candy/G"],
        "Lists/TopSprite": TOP_SPRITES,
        "Lists/BarrierSprite": BARRIER_SPRITES,
        "Lists/IceSprite": ICE_SPRITES,
        "Lists/IceSpriteSkill2": [f"Img/Skill/{kind}_{c}" for c in KEYS for kind in ("row", "col")],
        "Lists/MapBtnType1": [f"Img/MapBtn/open_{k}" for k in range(1, 11)],
        "Lists/MapBtnType2": [f"Img/MapBtn/locked_{k}" for k in range(1, 11)],
        "Lists/TransferSprite": TRANSFER_SPRITES,
        "Lists/liCon": [f"Img/Shop/gold_{k}" for k in range(6)],
        "Lists/LLoadingImg": [f"Img/Loading/hint_{k}" for k in range(1, 6)],
        # CornerObj's arrays by CornerDirectionType, and all twelve by CornerType * 4 + direction
        "Lists/InteriorCorner": frame["Interior"],
        "Lists/LineCorner": frame["Line"],
        "Lists/OutSidelCorner": frame["OutSide"],
        "Lists/FrameSprite": [p for kind in FRAME_KINDS for p in frame[kind]],
    }
    return out


def manifest_text(manifest):
    """The manifest in its hand-written layout: one entry per line, lists wrapped at 100."""
    def dump(v):
        if isinstance(v, dict):
            return "{ " + ", ".join(f"{json.dumps(k)}: {dump(x)}" for k, x in v.items()) + " }"
        return json.dumps(v, separators=(", ", ": "))

    out = ["{"]
    sections = [k for k in ("defaults", "folders", "sprites", "lists") if k in manifest]
    for si, section in enumerate(sections):
        value = manifest[section]
        tail = "," if si < len(sections) - 1 else ""
        if section == "defaults":
            out.append(f'  "defaults": {dump(value)}{tail}')
            continue
        out.append(f'  "{section}": {{')
        items = list(value.items())
        for i, (key, entry) in enumerate(items):
            comma = "," if i < len(items) - 1 else ""
            line = f"    {json.dumps(key)}: {dump(entry)}{comma}"
            if len(line) <= 100 or not isinstance(entry, list):
                out.append(line)
                continue
            out.append(f"    {json.dumps(key)}: [")
            row = "     "
            for j, item in enumerate(entry):
                word = " " + json.dumps(item) + ("," if j < len(entry) - 1 else "")
                if len(row) + len(word) > 100:
                    out.append(row)
                    row = "     "
                row += word
            out.append(row)
            out.append(f"    ]{comma}")
        out.append(f"  }}{tail}")
    out.append("}")
    return "\n".join(out) + "\n"


def rewrite_manifest(path, edit):
    """Reads the manifest, lets edit(manifest) set the entries a generator owns (the others are
    kept) and writes it back in its hand-written layout."""
    with open(path, encoding="utf-8") as f:
        manifest = json.load(f)
    edit(manifest)
    text = manifest_text(manifest)
    if json.loads(text) != manifest:
        raise SystemExit("manifest layout lost data")  # never write a changed meaning
    G.write_text(path, text)


def update_manifest(path):
    def edit(manifest):
        folders = manifest.setdefault("folders", {})
        for folder in BOARD_FOLDERS:
            folders[folder] = {"ppu": 126}
        manifest.setdefault("lists", {}).update(lists())

    rewrite_manifest(path, edit)


def main():
    parser = G.arg_parser(__doc__)
    parser.add_argument("--manifest", action="store_true",
                        help="also write the folders and lists into <art>/manifest.json")
    args = parser.parse_args()
    files = outputs()
    G.write_svgs(args.art, files)
    missing = [e for entries in lists().values() for e in entries
               if e not in files and not os.path.exists(os.path.join(args.art, e + ".svg"))]
    if missing:
        raise SystemExit(f"list entries without a picture: {sorted(set(missing))}")
    if args.manifest:
        update_manifest(os.path.join(args.art, "manifest.json"))


if __name__ == "__main__":
    main()
