#!/usr/bin/env python3
"""Writes the level's HUD and level-panel SVG pictures under art/ (standard library only).

    python3 tools/art/gen_level_art.py [--art DIR] [--manifest]

The goal counters (a jar per goal colour with its glass front, digits and the check mark),
the start banner's ribbon, the level-complete splash (light burst, stars, sparkle) and the
pause panel's parts (close button, the music and sound knobs on and off, the switch track, a
red button). The look follows tools/art/gen_board_art.py (glossy fills, soft shadows, dark
outlines) and its palettes.

Sizes: jars 112 x 120 px at 126 ppu (0.89 x 0.95 units, a counter's place in the row of
five is 1.2 units); digits 48 x 64 and the check mark 64 x 64 at 300 ppu (0.16 units wide:
two digits stand 0.16 apart); the UI pictures at 100 ppu, drawn for the 720 x 1280 screen.

The SVGs it writes are committed; the build only renders them (cmake/Art.cmake). With
--manifest it also writes its folders into art/manifest.json (entries it does not own are
kept).
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402
import gen_board_art as B  # noqa: E402

n = G.n
n2 = B.n2
PAL = G.PALETTE
KEYS = "ABCDEF"
INK = B.INK
NEUTRAL = ("#f1e8ff", "#b9a6e8", "#7a62b8", "#3d2a72")
GOLD = B.GOLD
MINT = ("#d6ffd0", "#5ad84a", "#249a1c", "#0f5a0c")
RED = ("#ffb8b0", "#f5493f", "#b81a16", "#6a0806")

# folder -> pixels per unit
FOLDERS = {"Img/Goal/": 126, "Img/Goal/Num/": 300}


# --------------------------------------------------------------------------------------------
# Goal counter: the jar (guanzi 0..5 for the goals "A" to "F", 6 for every other goal), its
# glass front drawn over the icon, and the label where the count stands.
# --------------------------------------------------------------------------------------------

JAR_W, JAR_H = 112, 120
# The label's centre, 28.6 px below the jar's centre: the count stands at local y 0.023 of a
# counter whose jar sits at y 0.25.
LABEL_CY = 88.6


def jar_body():
    return B.rbox(12, 24, JAR_W - 24, JAR_H - 28, 24)


def jar_svg(pal):
    p = B.Pic(JAR_W, JAR_H)
    body = jar_body()
    pid, cid = p.path(body)
    # shadow, then the glass tinted with the goal's colour
    p.shadow(body, dy=3, opacity=.3, sd=2.4)
    tint = p.once(("tint", pal), lambda i: G.lin(i, 0, 0, 0, 1, (0, pal[0], .55),
                                                  (.6, pal[1], .35), (1, pal[2], .55)))
    p.add(f'<use href="#{pid}" fill="#fff" fill-opacity=".55"/>'
          f'<use href="#{pid}" fill="url(#{tint})"/>')
    # the label plate
    plate = B.rbox(20, LABEL_CY - 15, JAR_W - 40, 30, 12)
    p.glossy(plate, ("#fffdf6", "#fff4dc", "#f0d6ac", pal[3]), hl=.5, line=2, shadow=.15,
             flat=True)
    p.add(f'<use href="#{pid}" fill="none" stroke="{pal[3]}" stroke-width="3" '
          f'stroke-opacity=".85"/>')
    # the lid in the goal's colour
    p.glossy(B.rbox(24, 5, JAR_W - 48, 24, 9), pal, hl=.6, line=2.4, shadow=.25, flat=True)
    p.add(f'<path d="M30 14H{JAR_W - 30}" stroke="#fff" stroke-opacity=".55" stroke-width="2.5" '
          f'stroke-linecap="round"/>')
    return p.svg()


def jar_glass_svg():
    """The jar's glass front: highlights drawn over the goal icon."""
    p = B.Pic(JAR_W, JAR_H)
    p.add('<path d="M24 40Q20 56 24 72" fill="none" stroke="#fff" stroke-width="6" '
          'stroke-linecap="round" opacity=".7"/>'
          '<path d="M26 80Q25 84 26 88" fill="none" stroke="#fff" stroke-width="5" '
          'stroke-linecap="round" opacity=".35"/>'
          f'<path d="M{JAR_W - 22} 36Q{JAR_W - 19} 44 {JAR_W - 21} 54" fill="none" '
          'stroke="#fff" stroke-width="3.5" stroke-linecap="round" opacity=".45"/>'
          + B.sparkle4(JAR_W - 30, 34, 6, opacity=.9))
    return p.svg()


def digit_svg(text, w=48, h=64, size=58):
    p = B.Pic(w, h)
    d, gw, gh = B.glyphs(text, size)
    d = B.shift_path(d, w / 2, h / 2)
    gid = p.once(("dg",), lambda i: G.lin(i, 0, 0, 0, 1, (0, "#ffffff"), (.55, "#fff6d6"),
                                          (1, "#ffd36a")))
    join = 'stroke-linejoin="round"'
    p.add(f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="11" {join} opacity=".35" '
          f'transform="translate(0 2)" filter="url(#{p.blur(1.4)})"/>'
          f'<path d="{d}" fill="#5a1e78" stroke="#5a1e78" stroke-width="10" {join}/>'
          f'<path d="{d}" fill="url(#{gid})"/>')
    return p.svg()


def check_svg():
    w = h = 64
    p = B.Pic(w, h)
    tick = "M10 34L25 49L54 16"
    cap = 'stroke-linecap="round" stroke-linejoin="round" fill="none"'
    p.add(f'<path d="{tick}" stroke="{INK}" stroke-width="19" {cap} opacity=".35" '
          f'transform="translate(0 2)" filter="url(#{p.blur(1.4)})"/>'
          f'<path d="{tick}" stroke="#fff" stroke-width="18" {cap}/>'
          f'<path d="{tick}" stroke="{MINT[3]}" stroke-width="13" {cap}/>'
          f'<path d="{tick}" stroke="{MINT[1]}" stroke-width="8" {cap}/>'
          f'<path d="M12 33L25 45" stroke="{MINT[0]}" stroke-width="3" {cap}/>')
    return p.svg()


def goal_outputs():
    files = {f"Img/Goal/jar_{i}": jar_svg(PAL[k]) for i, k in enumerate(KEYS)}
    files["Img/Goal/jar_6"] = jar_svg(NEUTRAL)
    files["Img/Goal/jar_glass"] = jar_glass_svg()
    for d in range(10):
        files[f"Img/Goal/Num/num_{d}"] = digit_svg(str(d))
    files["Img/Goal/Num/num_check"] = check_svg()
    return files


# --------------------------------------------------------------------------------------------
# Start banner: a ribbon board across the screen (680 x 300) for the goal text.
# --------------------------------------------------------------------------------------------

def banner_svg():
    w, h = 680, 300
    p = B.Pic(w, h)
    pink = ("#ffc9e2", "#fb86b8", "#d9487f", "#8a1f4c")
    # ribbon tails behind the board
    for side in (-1, 1):
        x0 = w / 2 + side * 300
        x1 = w / 2 + side * 338
        tail = B.poly([(x0, 96), (x1, 96), (x1 - side * 22, 150), (x1, 204), (x0, 204)],
                      [4, 4, 3, 4, 4])
        p.glossy(tail, pink, hl=0, line=2.6, shadow=.25, flat=True)
    board = B.rbox(30, 20, w - 60, h - 44, 48)
    p.glossy(board, ("#ffd9ea", "#fb9cc6", "#e8558f", "#8a1f4c"), hl=0, line=3, shadow=.35,
             flat=True)
    inner = B.rbox(50, 38, w - 100, h - 80, 34)
    ipid, _ = p.path(inner)
    cream = p.once(("cream",), lambda i: G.lin(i, 0, 0, 0, 1, (0, "#fff8ef"), (1, "#ffe6d2")))
    p.add(f'<use href="#{ipid}" fill="url(#{cream})"/>'
          f'<use href="#{ipid}" fill="none" stroke="#c94a84" stroke-width="3"/>'
          f'<path d="{G.rrect(66, 46, w - 132, 22, 11)}" fill="#fff" opacity=".65"/>')
    for x, y, r in ((58, 30, 9), (w - 64, 34, 7), (w - 44, h - 40, 8)):
        p.add(B.sparkle4(x, y, r))
    return p.svg()


# --------------------------------------------------------------------------------------------
# Level-complete splash: a turning light burst, gold stars and a sparkle around the title.
# --------------------------------------------------------------------------------------------

def burst_svg():
    s = 512
    p = B.Pic(s, s)
    c = s / 2
    g = p.once(("rays",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fffbe0", .95),
                                          (.45, "#ffe27a", .55), (1, "#ffc940", 0)))
    core = p.once(("core",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fff", .9),
                                             (.4, "#fff3b0", .55), (1, "#ffe27a", 0)))
    p.add(f'<path d="{B.ray_fan(c, 16, 250, 5.5)}" fill="url(#{g})"/>'
          f'<circle cx="{n(c)}" cy="{n(c)}" r="150" fill="url(#{core})"/>')
    return p.svg()


def win_star_svg():
    s = 128
    p = B.Pic(s, s)
    p.glossy(B.star_shape(64, 68, 56, 26, r_out=8, r_in=4), GOLD, hl=.6, line=3, shadow=.35,
             sparkle=(46, 44, 5))
    return p.svg()


def sparkle_svg():
    s = 64
    p = B.Pic(s, s)
    glow = p.once(("sg",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fff", .9),
                                           (1, "#fff3b0", 0)))
    p.add(f'<circle cx="32" cy="32" r="30" fill="url(#{glow})"/>' + B.sparkle4(32, 32, 28))
    return p.svg()


# --------------------------------------------------------------------------------------------
# Pause panel: close button, music and sound knobs (on, off), the switch track, a red button.
# --------------------------------------------------------------------------------------------

def close_svg():
    s = 96
    p = B.Pic(s, s)
    p.glossy(B.circle(48, 46, 38), RED, hl=.6, line=3, shadow=.35)
    cap = 'stroke-linecap="round" fill="none"'
    x = "M34 32L62 60M62 32L34 60"
    p.add(f'<path d="{x}" stroke="{RED[3]}" stroke-width="13" {cap}/>'
          f'<path d="{x}" stroke="#fff" stroke-width="8" {cap}/>')
    return p.svg()


def note_path():
    return ("M40 28L66 22V58A9 8 0 1 1 60 51V36L46 39V64A9 8 0 1 1 40 57Z")


def speaker_path():
    return "M26 40H36L50 28V68L36 56H26Z"


def knob_svg(kind, on):
    s = 96
    p = B.Pic(s, s)
    pal = MINT if on else B.GREY
    p.glossy(B.circle(48, 46, 40), pal, hl=.6, line=3, shadow=.35)
    join = 'stroke-linejoin="round"'
    if kind == "Audio":
        d = note_path()
        p.add(f'<path d="{d}" fill="{pal[3]}" stroke="{pal[3]}" stroke-width="6" {join}/>'
              f'<path d="{d}" fill="#fff"/>')
    else:
        d = speaker_path()
        waves = "M58 38Q64 48 58 58M64 32Q74 48 64 64"
        p.add(f'<path d="{d}" fill="{pal[3]}" stroke="{pal[3]}" stroke-width="6" {join}/>'
              f'<path d="{d}" fill="#fff"/>')
        if on:
            p.add(f'<path d="{waves}" fill="none" stroke="{pal[3]}" stroke-width="9" '
                  f'stroke-linecap="round"/><path d="{waves}" fill="none" stroke="#fff" '
                  f'stroke-width="4.5" stroke-linecap="round"/>')
    if not on:
        slash = "M26 24L70 68"
        p.add(f'<path d="{slash}" stroke="{RED[3]}" stroke-width="11" stroke-linecap="round"/>'
              f'<path d="{slash}" stroke="{RED[1]}" stroke-width="6" stroke-linecap="round"/>')
    return p.svg()


def track_svg():
    w, h = 200, 96
    p = B.Pic(w, h)
    body = B.rbox(6, 12, w - 12, h - 24, (h - 24) / 2)
    pid, _ = p.path(body)
    p.add(f'<use href="#{pid}" fill="#48206a" fill-opacity=".55"/>'
          f'<use href="#{pid}" fill="none" stroke="#fff" stroke-opacity=".85" stroke-width="3"/>'
          f'<path d="{G.rrect(18, 18, w - 36, 10, 5)}" fill="#000" opacity=".18"/>')
    return p.svg()


def panel_outputs():
    files = {
        "UI/Level/banner_ribbon": banner_svg(),
        "UI/Level/win_burst": burst_svg(),
        "UI/Level/win_star": win_star_svg(),
        "UI/Level/win_sparkle": sparkle_svg(),
        "UI/Level/btn_close": close_svg(),
        "UI/Level/switch_track": track_svg(),
        "UI/Level/btn_red": G.button_svg("#ffb0a0", "#f5583f", "#d42e1c", "#98160c", "#700a04"),
    }
    for kind in ("Audio", "Sound"):
        files[f"UI/Level/settings_btn_{kind}_on"] = knob_svg(kind, True)
        files[f"UI/Level/settings_btn_{kind}_off"] = knob_svg(kind, False)
    return files


def outputs():
    files = goal_outputs()
    files.update(panel_outputs())
    return files


# The red button is sliced like the other two.
SPRITES = {"UI/Level/btn_red": {"border": [52, 56, 52, 50]}}


def update_manifest(path):
    def edit(manifest):
        folders = manifest.setdefault("folders", {})
        for folder, ppu in FOLDERS.items():
            folders[folder] = {"ppu": ppu}
        manifest.setdefault("sprites", {}).update(SPRITES)

    B.rewrite_manifest(path, edit)


def main():
    parser = G.arg_parser(__doc__)
    parser.add_argument("--manifest", action="store_true",
                        help="also write the folders into <art>/manifest.json")
    args = parser.parse_args()
    G.write_svgs(args.art, outputs())
    if args.manifest:
        update_manifest(os.path.join(args.art, "manifest.json"))


if __name__ == "__main__":
    main()
