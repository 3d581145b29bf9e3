#!/usr/bin/env python3
"""Writes the pictures of the level map and the title scene under art/ (standard library only).

    python3 tools/art/gen_map_art.py [--art DIR]

The four page backgrounds (Img/map/map1..map4: meadow, beach, candy wood, twilight) with the
winding path through their 13 button slots (read from assets/Data/MapBtnConf.txt, so the path
always runs under the buttons), the cloud cap of the last page, the covers of a page refill,
the avatar and the current-level ring, and the map HUD (strip, counter plates, round buttons
and their icons, the red dot); the title background.

Every picture is drawn for the 720 x 1280 screen at 100 ppu (the manifest's default) and used
at its own size. The SVGs it writes are committed; the build only renders them.
"""

import math
import os
import random
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402

ROOT = G.ROOT
W, H = 720, 1280
INK = "#4a1e60"


def slots():
    """Layout slot -> (x, y) in picture pixels, from the committed table."""
    out = {}
    path = os.path.join(ROOT, "assets", "Data", "MapBtnConf.txt")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for line in lines[2:]:
        cells = line.split(",")
        if len(cells) >= 3 and cells[0].isdigit():
            out[int(cells[0])] = (int(cells[1]), int(cells[2]))
    return out


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>\n')


def smooth_path(points):
    """A Catmull-Rom curve through the points as cubic Beziers."""
    if len(points) < 2:
        return ""
    d = f"M{points[0][0]:.1f} {points[0][1]:.1f}"
    for i in range(len(points) - 1):
        p0 = points[max(0, i - 1)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(len(points) - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += (f"C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} "
              f"{p2[0]:.1f} {p2[1]:.1f}")
    return d


THEMES = {
    1: dict(sky=("#bff0ff", "#8fe07a"), ground=("#8fe07a", "#4fbf5a"), hill="#3fa84e",
            path=("#fff4c8", "#e7b96a"), deco="tree"),
    2: dict(sky=("#ffe9a8", "#ffd27a"), ground=("#ffd98a", "#f2b25c"), hill="#3cb6e8",
            path=("#fffbe8", "#d99a52"), deco="palm"),
    3: dict(sky=("#ffd6ec", "#f7a3cf"), ground=("#f9b7d9", "#e27fb5"), hill="#c65a9c",
            path=("#fff0f7", "#d47aa8"), deco="candy"),
    4: dict(sky=("#7d6bd6", "#4a3a9e"), ground=("#8a7be0", "#5a48b8"), hill="#3b2c84",
            path=("#f1ecff", "#a596e6"), deco="star"),
}


def tree(x, y, s, rnd):
    g = ["#2f9c47", "#45b85a", "#63cf6e"][rnd.randrange(3)]
    return (f'<rect x="{x - 5 * s:.1f}" y="{y:.1f}" width="{10 * s:.1f}" height="{26 * s:.1f}" '
            f'rx="{3 * s:.1f}" fill="#8a5a32"/>'
            f'<circle cx="{x:.1f}" cy="{y - 10 * s:.1f}" r="{26 * s:.1f}" fill="{g}" '
            f'stroke="#1f6e33" stroke-width="3"/>'
            f'<circle cx="{x - 8 * s:.1f}" cy="{y - 20 * s:.1f}" r="{8 * s:.1f}" '
            f'fill="#fff" opacity=".25"/>')


def palm(x, y, s, rnd):
    leaves = "".join(
        f'<ellipse cx="{x + 22 * s * math.cos(a):.1f}" cy="{y - 40 * s + 10 * s * math.sin(a):.1f}" '
        f'rx="{24 * s:.1f}" ry="{8 * s:.1f}" fill="#2fae5a" stroke="#1c7a3c" stroke-width="2" '
        f'transform="rotate({math.degrees(a):.0f} {x + 22 * s * math.cos(a):.1f} '
        f'{y - 40 * s + 10 * s * math.sin(a):.1f})"/>'
        for a in (0.3, 2.8, -0.6, 3.7, 1.6))
    return (f'<path d="M{x:.1f} {y:.1f}Q{x + 6 * s:.1f} {y - 20 * s:.1f} {x:.1f} {y - 40 * s:.1f}" '
            f'stroke="#9a6a3a" stroke-width="{8 * s:.1f}" fill="none" stroke-linecap="round"/>'
            + leaves)


def candy(x, y, s, rnd):
    c = ["#ff6fa8", "#7fd3ff", "#ffd24a", "#9b7bff"][rnd.randrange(4)]
    return (f'<rect x="{x - 3 * s:.1f}" y="{y - 20 * s:.1f}" width="{6 * s:.1f}" '
            f'height="{44 * s:.1f}" fill="#fff" stroke="#c98aa8" stroke-width="2"/>'
            f'<circle cx="{x:.1f}" cy="{y - 34 * s:.1f}" r="{22 * s:.1f}" fill="{c}" '
            f'stroke="#fff" stroke-width="{5 * s:.1f}"/>'
            f'<path d="M{x - 14 * s:.1f} {y - 34 * s:.1f}A14 14 0 0 1 {x + 14 * s:.1f} '
            f'{y - 34 * s:.1f}" stroke="#fff" stroke-width="{4 * s:.1f}" fill="none" '
            f'opacity=".8"/>')


def star(x, y, s, rnd):
    pts = []
    for i in range(10):
        r = (14 if i % 2 == 0 else 6) * s
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    return (f'<polygon points="{G.pts(pts)}" fill="#fff6b0" opacity=".85"/>'
            f'<circle cx="{x + 30 * s:.1f}" cy="{y + 24 * s:.1f}" r="{3 * s:.1f}" '
            f'fill="#fff" opacity=".7"/>')


DECO = {"tree": tree, "palm": palm, "candy": candy, "star": star}


def page_svg(n, table):
    t = THEMES[n]
    rnd = random.Random(n * 7919)
    pts = [table[(n - 1) * 13 + s] for s in range(1, 14)]
    # The path enters from the page below and leaves to the page above.
    below = table[((n - 2) % 4) * 13 + 13]
    above = table[(n % 4) * 13 + 1]
    path_pts = [(below[0], below[1] + H)] + pts + [(above[0], above[1] - H)]
    defs = (G.lin("sky", 0, 0, 0, 1, (0, t["sky"][0]), (1, t["sky"][1]))
            + G.lin("ground", 0, 0, 0, 1, (0, t["ground"][0]), (1, t["ground"][1]))
            + G.blur("soft", 6))
    body = [f'<rect width="{W}" height="{H}" fill="url(#ground)"/>']
    # Rolling hills in bands.
    for i in range(5):
        y = 120 + i * 260 + rnd.randint(-30, 30)
        amp = rnd.randint(40, 90)
        body.append(
            f'<path d="M0 {y}Q180 {y - amp} 360 {y}T720 {y}V{y + 140}H0Z" fill="{t["hill"]}" '
            f'opacity=".22"/>')
    # Lakes or patches.
    for _ in range(3):
        cx, cy = rnd.randint(60, 660), rnd.randint(80, 1200)
        body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rnd.randint(50, 90)}" '
                    f'ry="{rnd.randint(24, 40)}" fill="#fff" opacity=".18"/>')
    d = smooth_path(path_pts)
    body.append(f'<path d="{d}" stroke="#000" stroke-opacity=".18" stroke-width="74" '
                f'fill="none" stroke-linecap="round" filter="url(#soft)" transform="translate(0 8)"/>')
    body.append(f'<path d="{d}" stroke="{t["path"][1]}" stroke-width="70" fill="none" '
                f'stroke-linecap="round"/>')
    body.append(f'<path d="{d}" stroke="{t["path"][0]}" stroke-width="54" fill="none" '
                f'stroke-linecap="round"/>')
    body.append(f'<path d="{d}" stroke="{t["path"][1]}" stroke-width="6" fill="none" '
                f'stroke-dasharray="4 22" stroke-linecap="round" opacity=".7"/>')
    # Decorations away from the path.
    deco = DECO[t["deco"]]
    placed = 0
    tries = 0
    while placed < 22 and tries < 600:
        tries += 1
        x, y = rnd.randint(30, 690), rnd.randint(40, 1250)
        if min(math.hypot(x - px, y - py) for px, py in path_pts) < 110:
            continue
        body.append(deco(x, y, rnd.uniform(0.8, 1.3), rnd))
        placed += 1
    # Little round stepping stones between the slots.
    return svg(W, H, "".join(body), defs)


def cloud_blob(cx, cy, s, fill="#ffffff", opacity=1.0):
    parts = [(0, 0, 60), (-55, 12, 44), (55, 10, 48), (-100, 26, 30), (100, 24, 32),
             (0, 30, 52)]
    return "".join(
        f'<circle cx="{cx + dx * s:.1f}" cy="{cy + dy * s:.1f}" r="{r * s:.1f}" '
        f'fill="{fill}" opacity="{opacity}"/>' for dx, dy, r in parts)


def cloud_cap_svg():
    rnd = random.Random(49)
    defs = G.lin("fade", 0, 0, 0, 1, (0, "#dff4ff"), (0.55, "#f4fbff"), (1, "#ffffff"),)
    defs += ('<linearGradient id="mask" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#fff" stop-opacity="1"/>'
             '<stop offset=".75" stop-color="#fff" stop-opacity="1"/>'
             '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')
    body = [f'<rect width="{W}" height="{H - 260}" fill="url(#fade)"/>']
    for i in range(26):
        y = H - 220 - rnd.randint(0, 120) if i < 10 else rnd.randint(60, H - 300)
        body.append(cloud_blob(rnd.randint(0, W), y, rnd.uniform(0.9, 1.6), "#ffffff",
                               rnd.uniform(.75, 1)))
    # A rainbow and a sign that the map ends here.
    for i, c in enumerate(["#ff6f91", "#ffb347", "#ffe066", "#7ed957", "#5ec8ff", "#a78bfa"]):
        r = 250 - i * 16
        body.append(f'<path d="M{360 - r} 560A{r} {r} 0 0 1 {360 + r} 560" stroke="{c}" '
                    f'stroke-width="16" fill="none" opacity=".85"/>')
    body.append(cloud_blob(170, 560, 1.2))
    body.append(cloud_blob(550, 560, 1.2))
    return svg(W, H, "".join(body), defs)


def cover_svg(up):
    rnd = random.Random(3 if up else 4)
    w, h = 720, 420
    defs = G.lin("c", 0, 0, 0, 1, (0, "#ffffff"), (1, "#e8f6ff"))
    body = []
    base = 0 if up else h
    body.append(f'<rect x="0" y="{0 if up else h - 240}" width="{w}" height="240" fill="url(#c)"/>')
    for i in range(16):
        x = i * 50 + rnd.randint(-20, 20)
        y = (200 + rnd.randint(0, 120)) if up else (h - 200 - rnd.randint(0, 120))
        body.append(cloud_blob(x, y, rnd.uniform(0.8, 1.3), "#ffffff", rnd.uniform(.85, 1)))
    del base
    return svg(w, h, "".join(body), defs)


def avatar_svg():
    w, h = 100, 120
    defs = (G.rad("skin", .4, .35, .7, (0, "#fff3e6"), (1, "#ffc9a0"))
            + G.rad("hat", .4, .3, .8, (0, "#ff9ac3"), (1, "#e0407e")))
    body = (
        f'<ellipse cx="50" cy="112" rx="26" ry="7" fill="#000" opacity=".25"/>'
        # The pin body that points at the level.
        f'<path d="M50 110C34 88 14 72 14 48A36 36 0 0 1 86 48C86 72 66 88 50 110Z" '
        f'fill="url(#hat)" stroke="{INK}" stroke-width="4"/>'
        f'<circle cx="50" cy="48" r="26" fill="url(#skin)" stroke="{INK}" stroke-width="3"/>'
        f'<circle cx="41" cy="46" r="4.5" fill="{INK}"/><circle cx="59" cy="46" r="4.5" fill="{INK}"/>'
        f'<circle cx="42.5" cy="44.5" r="1.6" fill="#fff"/><circle cx="60.5" cy="44.5" r="1.6" fill="#fff"/>'
        f'<path d="M42 57Q50 64 58 57" stroke="{INK}" stroke-width="3" fill="none" '
        f'stroke-linecap="round"/>'
        f'<circle cx="33" cy="54" r="4" fill="#ff7aa8" opacity=".6"/>'
        f'<circle cx="67" cy="54" r="4" fill="#ff7aa8" opacity=".6"/>'
        f'<path d="M26 34Q50 8 74 34Q62 26 50 27Q38 26 26 34Z" fill="#7a3a1e"/>'
        f'<ellipse cx="32" cy="26" rx="9" ry="5" fill="#fff" opacity=".5"/>')
    return svg(w, h, body, defs)


def ring_svg():
    s = 150
    defs = G.rad("g", .5, .5, .5, (0, "#fff6a0", 0), (.62, "#fff6a0", 0), (.78, "#ffe45c", .9),
                 (1, "#ffb000", 0))
    body = (f'<circle cx="75" cy="75" r="74" fill="url(#g)"/>'
            f'<circle cx="75" cy="75" r="60" fill="none" stroke="#fff" stroke-width="4" '
            f'stroke-dasharray="10 12" opacity=".9"/>')
    return svg(s, s, body, defs)


def plate_svg(w, h, r, top, low, line, alpha=1.0):
    defs = G.lin("p", 0, 0, 0, 1, (0, top), (1, low))
    body = (f'<path d="{G.rrect(3, 3, w - 6, h - 6, r)}" fill="url(#p)" stroke="{line}" '
            f'stroke-width="4" opacity="{alpha}"/>'
            f'<path d="{G.rrect(12, 8, w - 24, (h - 16) * 0.4, r * 0.6)}" fill="#fff" '
            f'opacity=".18"/>')
    return svg(w, h, body, defs)


def round_btn_svg(top, mid, low, line):
    s = 104
    defs = G.rad("b", .4, .3, .75, (0, top), (.55, mid), (1, low))
    body = (f'<circle cx="52" cy="56" r="46" fill="#000" opacity=".22"/>'
            f'<circle cx="52" cy="51" r="46" fill="url(#b)" stroke="{line}" stroke-width="4"/>'
            f'<ellipse cx="44" cy="30" rx="24" ry="12" fill="#fff" opacity=".45"/>')
    return svg(s, s, body, defs)


def icon(body, defs=""):
    return svg(72, 72, body, defs)


def icons():
    w = 'stroke="#fff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"'
    ink = f'stroke="{INK}" stroke-width="3"'
    out = {
        "UI/Map/icon_plus": icon(
            f'<circle cx="36" cy="36" r="30" fill="#3fbf4f" {ink}/>'
            f'<path d="M36 20V52M20 36H52" {w} fill="none"/>'),
        "UI/Map/icon_menu": icon(f'<path d="M16 22H56M16 36H56M16 50H56" {w} fill="none"/>'),
        "UI/Map/icon_shop": icon(
            f'<path d="M14 28H58L52 60H20Z" fill="#ffd24a" {ink}/>'
            f'<path d="M24 28Q24 10 36 10Q48 10 48 28" fill="none" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="36" cy="44" r="8" fill="#fff3b0" {ink}/>'),
        "UI/Map/icon_sign": icon(
            f'<rect x="12" y="16" width="48" height="44" rx="8" fill="#fff" {ink}/>'
            f'<rect x="12" y="16" width="48" height="14" rx="6" fill="#ff6f91" {ink}/>'
            f'<path d="M24 44L33 52L50 36" stroke="#3fbf4f" stroke-width="6" fill="none" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'),
        "UI/Map/icon_lottery": icon(
            "".join(f'<path d="M36 36L{36 + 28 * math.cos(a):.1f} {36 + 28 * math.sin(a):.1f}'
                    f'A28 28 0 0 1 {36 + 28 * math.cos(a + math.pi / 3):.1f} '
                    f'{36 + 28 * math.sin(a + math.pi / 3):.1f}Z" fill="{c}"/>'
                    for a, c in zip([i * math.pi / 3 for i in range(6)],
                                    ["#ff6f91", "#ffd24a", "#5ec8ff", "#7ed957", "#a78bfa",
                                     "#ffb347"]))
            + f'<circle cx="36" cy="36" r="28" fill="none" {ink}/>'
            f'<circle cx="36" cy="36" r="6" fill="#fff" {ink}/>'),
        "UI/Map/icon_challenge": icon(
            f'<path d="M22 14H50V30Q50 46 36 46Q22 46 22 30Z" fill="#ffd24a" {ink}/>'
            f'<path d="M30 46H42V54H30ZM22 56H50V62H22Z" fill="#e7a93a" {ink}/>'
            f'<path d="M22 20H12Q12 34 24 36M50 20H60Q60 34 48 36" fill="none" {ink}/>'),
        "UI/Map/icon_video": icon(
            f'<rect x="10" y="18" width="40" height="36" rx="8" fill="#5ec8ff" {ink}/>'
            f'<path d="M50 30L64 22V50L50 42Z" fill="#5ec8ff" {ink}/>'
            f'<path d="M24 28L38 36L24 44Z" fill="#fff"/>'),
        "UI/Map/icon_video_wait": icon(
            f'<rect x="10" y="18" width="40" height="36" rx="8" fill="#b8b0c8" {ink}/>'
            f'<path d="M50 30L64 22V50L50 42Z" fill="#b8b0c8" {ink}/>'
            f'<circle cx="30" cy="36" r="10" fill="#fff"/><path d="M30 30V36L34 39" '
            f'stroke="{INK}" stroke-width="3" fill="none" stroke-linecap="round"/>'),
        "UI/Map/icon_target": icon(
            f'<path d="M36 64C26 50 14 40 14 28A22 22 0 0 1 58 28C58 40 46 50 36 64Z" '
            f'fill="#ff6f91" {ink}/><circle cx="36" cy="28" r="9" fill="#fff" {ink}/>'),
        "UI/Map/icon_cdkey": icon(
            f'<circle cx="24" cy="36" r="13" fill="#ffd24a" {ink}/>'
            f'<path d="M36 36H62M54 36V46M62 36V44" stroke="{INK}" stroke-width="6" fill="none" '
            f'stroke-linecap="round"/><circle cx="24" cy="36" r="4" fill="#fff"/>'),
        "UI/Map/icon_mail": icon(
            f'<rect x="10" y="18" width="52" height="38" rx="6" fill="#fff" {ink}/>'
            f'<path d="M12 22L36 40L60 22" fill="none" {ink}/>'),
        "UI/Map/icon_friend": icon(
            f'<circle cx="26" cy="28" r="10" fill="#ffc9a0" {ink}/>'
            f'<circle cx="48" cy="28" r="10" fill="#ffc9a0" {ink}/>'
            f'<path d="M10 58Q10 42 26 42Q42 42 42 58Z" fill="#5ec8ff" {ink}/>'
            f'<path d="M32 58Q32 42 48 42Q64 42 64 58Z" fill="#7ed957" {ink}/>'),
        "UI/Map/icon_setting": icon(
            "".join(f'<rect x="31" y="6" width="10" height="16" rx="3" fill="#c9c2e0" {ink} '
                    f'transform="rotate({a} 36 36)"/>' for a in range(0, 360, 45))
            + f'<circle cx="36" cy="36" r="20" fill="#c9c2e0" {ink}/>'
            f'<circle cx="36" cy="36" r="8" fill="#fff" {ink}/>'),
        "UI/Map/red_dot": svg(30, 30, f'<circle cx="15" cy="15" r="12" fill="#ff3b5c" '
                                      f'stroke="#fff" stroke-width="3"/>'),
    }
    return out


def title_bg_svg():
    rnd = random.Random(112)
    defs = G.lin("t", 0, 0, 0, 1, (0, "#ffd6ec"), (.55, "#c9a8ff"), (1, "#7d6bd6"))
    body = [f'<rect width="{W}" height="{H}" fill="url(#t)"/>']
    for _ in range(40):
        x, y, r = rnd.randint(0, W), rnd.randint(0, H), rnd.randint(6, 30)
        c = ["#fff", "#ffe066", "#ff9ac3", "#7fd3ff"][rnd.randrange(4)]
        body.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" opacity=".35"/>')
    for i in range(8):
        body.append(cloud_blob(i * 100 + 20, H - 60 - rnd.randint(0, 60), 1.1, "#fff", .9))
    return svg(W, H, "".join(body), defs)


def outputs():
    table = slots()
    out = {f"Img/map/map{n}": page_svg(n, table) for n in range(1, 5)}
    out["Img/map/cloud_cap"] = cloud_cap_svg()
    out["UI/Map/cover_up"] = cover_svg(True)
    out["UI/Map/cover_down"] = cover_svg(False)
    out["UI/Map/avatar"] = avatar_svg()
    out["UI/Map/select_ring"] = ring_svg()
    out["UI/Map/counter_plate"] = plate_svg(200, 64, 30, "#6a3a8e", "#3e1a5e", "#2a0e44", .9)
    out["UI/Map/top_strip"] = plate_svg(720, 110, 26, "#9a5ad0", "#5a2a8e", "#3a1260", .85)
    out["UI/Map/menu_strip"] = plate_svg(540, 112, 40, "#9a5ad0", "#5a2a8e", "#3a1260", .95)
    out["UI/Map/btn_round"] = round_btn_svg("#ffe08a", "#ffb02e", "#e07a10", "#8a4a08")
    out["UI/Map/btn_round_on"] = round_btn_svg("#c8f0ff", "#5ec8ff", "#2a8ad8", "#12507e")
    out.update(icons())
    out["UI/Title/title_bg"] = title_bg_svg()
    return out


def main():
    args = G.arg_parser(__doc__).parse_args()
    G.write_svgs(args.art, outputs())


if __name__ == "__main__":
    main()
