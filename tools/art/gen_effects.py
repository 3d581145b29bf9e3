#!/usr/bin/env python3
"""Writes the board effects: their pictures under art/ and their templates, skeletons and
animator controllers under assets/ (standard library only).

    python3 tools/art/gen_effects.py [--art DIR] [--assets DIR] [--manifest]

Pictures ("Img/Effect/", 126 ppu like the board): soft glows, glints, rings, the candy shards
of each colour, crumbs and chips of the obstacles, the blast beam and its comet, the colour
bomb's rainbow orb, halo and flying ball, pie bits and the door swirls. Most are white or
pale so a template tints them.

Templates ("Prefabs/Effects/<name>", the names EffectSpawner and SkillController fields take
them by): the removal particles, the obstacle particles, the colour-bomb particles and aura,
the clip effects of a new special and of every blast (skeletons "Anim/Effects/Compose",
"Anim/Effects/Circle", "Anim/Effects/Impulse" with the clips "add", "add_big", "h", "v",
"x", "aoe", "b_h", "b_v", "l_x", "l_s"), the score pop-up (a digit group whose animator
"Anim/Effects/ScoreBubble" pops it up on "up", with a bare template digit inside), the
triple line's stripe, the colour bomb's effect object (child "Candy2C", triggers "Play" and
"Play_Long") and its flying ball (triggers "fly" and "remove").

Drawing orders: particles 40 to 44, blast clips 50 to 56, the stripe 30, the colour-bomb
effect 45, balls 60, pop-up digits 200 (set by the code); the colour bomb's halo sits at 1,
under the bomb (2).

Everything it writes is committed; the build only renders the SVGs (cmake/Art.cmake). With
--manifest it also writes its folder and lists into art/manifest.json (entries it does not own
are kept).
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402
import gen_board_art as B  # noqa: E402

ROOT = G.ROOT
n = G.n
n2 = B.n2
PAL = G.PALETTE
KEYS = "ABCDEF"
RAINBOW = B.RAINBOW
FOLDER = "Img/Effect/"
PPU = 126


def fx(name):
    return FOLDER + name


# --------------------------------------------------------------------------------------------
# Pictures
# --------------------------------------------------------------------------------------------

class Pic(B.Pic):
    def soft(self, sd):
        """A blur with room around the shape for wide glows."""
        return self.once(("soft", sd), lambda i: f'<filter id="{i}" x="-60%" y="-60%" '
                                                 f'width="220%" height="220%">'
                                                 f'<feGaussianBlur stdDeviation="{sd}"/>'
                                                 f'</filter>')


def glow_svg(size, inner, outer=None, core=1.0):
    """A round soft glow: `inner` at the centre fading to nothing."""
    outer = outer or inner
    p = Pic(size, size)
    gid = p.once(("g",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fff", core), (.18, inner, .9),
                                         (.5, outer, .38), (1, outer, 0)))
    p.add(f'<circle cx="{size / 2}" cy="{size / 2}" r="{size / 2}" fill="url(#{gid})"/>')
    return p.svg()


def flash_svg():
    """A cell-sized flash: a soft white rounded square."""
    p = Pic(112, 112)
    p.add(f'<path d="{G.rrect(16, 16, 80, 80, 22)}" fill="#fff" opacity=".85" '
          f'filter="url(#{p.soft(7)})"/>'
          f'<path d="{G.rrect(30, 30, 52, 52, 16)}" fill="#fff" opacity=".9" '
          f'filter="url(#{p.soft(4)})"/>')
    return p.svg()


def spark_svg(colour="#fff", size=64):
    """A four-pointed glint with a halo."""
    p = Pic(size, size)
    c = size / 2
    hid = p.once(("h",), lambda i: G.rad(i, ".5", ".5", ".5", (0, colour, .75), (1, colour, 0)))
    p.add(f'<circle cx="{c}" cy="{c}" r="{c * .62}" fill="url(#{hid})"/>',
          B.sparkle4(c, c, c * .96, fill=colour),
          B.sparkle4(c, c, c * .5, fill="#fff"))
    return p.svg()


def star_svg():
    p = Pic(48, 48)
    p.glossy(B.star_shape(24, 25.5, 21, 10, r_out=3, r_in=2), B.GOLD, hl=.6, line=2,
             shadow=0, sparkle=(17, 18, 2))
    return p.svg()


def ring_svg(size=160, width=7):
    """A thin bright ring with a glow on both sides."""
    p = Pic(size, size)
    c, r = size / 2, size / 2 - width * 2.4
    p.add(f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="#fff" '
          f'stroke-width="{width * 2.4}" opacity=".5" filter="url(#{p.soft(width * .9)})"/>'
          f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="#fff" stroke-width="{width}"/>')
    return p.svg()


def shard_svg(key):
    """A small glossy crystal in a piece's colour: the bits a removed candy bursts into."""
    p = Pic(40, 40)
    pal = PAL[key]
    shape = B.poly([(20, 3), (35, 16), (27, 37), (9, 33), (5, 14)], [4, 4, 4, 4, 4])
    p.glossy(shape, pal, hl=.62, line=2, shadow=0, sparkle=(15, 13, 2))
    return p.svg()


def chip_svg(pal, points, sparkle=None):
    p = Pic(32, 32)
    p.glossy(B.poly(points, [3] * len(points)), pal, hl=.6, line=1.8, shadow=0, sparkle=sparkle)
    return p.svg()


def bubble_svg(pal):
    p = Pic(32, 32)
    gid = p.once(("b",), lambda i: G.rad(i, ".42", ".38", ".6", (0, "#fff", .2), (.7, pal[0], .35),
                                         (1, pal[1], .8)))
    p.add(f'<circle cx="16" cy="16" r="13" fill="url(#{gid})" stroke="{pal[1]}" '
          f'stroke-width="1.6"/><ellipse cx="11.5" cy="10.5" rx="4" ry="2.6" fill="#fff" '
          f'opacity=".85" transform="rotate(-35 11.5 10.5)"/>')
    return p.svg()


def link_svg():
    p = Pic(32, 32)
    p.add(f'<rect x="6" y="9" width="20" height="14" rx="7" fill="none" stroke="{B.STEEL[3]}" '
          f'stroke-width="7"/><rect x="6" y="9" width="20" height="14" rx="7" fill="none" '
          f'stroke="{B.STEEL[1]}" stroke-width="4"/><path d="M10 11.5H20" stroke="#fff" '
          f'stroke-width="1.6" stroke-linecap="round"/>')
    return p.svg()


def cake_bit_svg():
    p = Pic(32, 32)
    sponge = B.poly([(4, 14), (28, 12), (27, 28), (5, 28)], [3, 3, 3, 3])
    p.glossy(sponge, B.COOKIE, hl=.4, line=1.6, shadow=0)
    cream = B.poly([(3, 8), (29, 6), (28, 15), (4, 16)], [4, 4, 4, 4])
    p.glossy(cream, ("#ffffff", "#ffd0e6", "#f08cbc", "#8a2a5a"), hl=.6, line=1.6, shadow=0,
             sparkle=(10, 9, 1.6))
    return p.svg()


PIE_FILLINGS = [("#ffb0b8", "#f0303c", "#a01018", "#5a060c"),  # cherry
                ("#e6c2ff", "#8e3fd6", "#4f1590", "#2c0a52"),  # plum
                ("#ffe0a0", "#ff9a1c", "#c85c00", "#6e3000")]  # apricot


def pie_svg(k):
    p = Pic(32, 32)
    wedge = B.poly([(16, 4), (29, 26), (3, 26)], [3, 4, 4])
    p.glossy(wedge, PIE_FILLINGS[k], hl=.55, line=1.8, shadow=0, sparkle=(14, 13, 1.6))
    crust = B.rbox(2, 23, 28, 7, 3.5)
    p.glossy(crust, B.COOKIE, hl=.5, line=1.6, shadow=0)
    return p.svg()


def jam_svg():
    p = Pic(32, 32)
    drop = B.Shape(G.drop(), (0, 0, 96, 96))
    p.add(f'<g transform="scale(.3333)">')
    p.glossy(drop, PIE_FILLINGS[0], hl=.6, line=5, shadow=0, sparkle=(38, 42, 6))
    p.add("</g>")
    return p.svg()


def beam_svg():
    """The blast beam: a long soft ellipse, white at the heart, gold at the rim."""
    p = Pic(256, 64)
    gid = p.once(("b",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fff", 1), (.35, "#fff", .95),
                                         (.62, "#fff3b8", .6), (1, "#ffd35a", 0)))
    p.add(f'<ellipse cx="128" cy="32" rx="128" ry="32" fill="url(#{gid})"/>'
          f'<ellipse cx="128" cy="32" rx="120" ry="5" fill="#fff" '
          f'filter="url(#{p.soft(1.5)})"/>')
    return p.svg()


def comet_svg():
    """A comet flying right: a bright head and a tapering trail."""
    p = Pic(160, 48)
    tid = p.once(("t",), lambda i: G.lin(i, 0, 0, 1, 0, (0, "#ffe27a", 0), (.7, "#fff6c8", .7),
                                         (1, "#fff", 1)))
    hid = p.once(("h",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fff", 1), (.4, "#fff8d6", .9),
                                         (1, "#ffd35a", 0)))
    p.add(f'<path d="M4 24Q70 12 136 15V33Q70 36 4 24Z" fill="url(#{tid})" '
          f'filter="url(#{p.soft(2.2)})"/>'
          f'<circle cx="134" cy="24" r="22" fill="url(#{hid})"/>',
          B.sparkle4(134, 24, 20))
    return p.svg()


def orb_svg():
    """The colour bomb's rainbow orb: six swirling colour wedges around a white heart."""
    size = 192
    c = size / 2
    p = Pic(size, size)
    wedges = []
    for k, colour in enumerate(RAINBOW):
        a0 = math.radians(k * 60 - 90)
        a1 = math.radians(k * 60 - 30)
        bend = a0 + math.radians(50)
        pt = lambda a, r: f"{n(c + r * math.cos(a))} {n(c + r * math.sin(a))}"
        wedges.append(f'<path d="M{c} {c}Q{pt(bend, 60)} {pt(a0, 84)}A84 84 0 0 1 {pt(a1, 84)}'
                      f'Q{pt(a1 + math.radians(50), 60)} {c} {c}Z" fill="{colour}"/>')
    edge = p.once(("e",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fff", 1), (.7, "#fff", 1),
                                          (1, "#fff", 0)))
    mask = p.once(("m",), lambda i: f'<mask id="{i}"><circle cx="{c}" cy="{c}" r="{c}" '
                                    f'fill="url(#{edge})"/></mask>')
    core = p.once(("c",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fff", 1), (.45, "#fff", .85),
                                          (1, "#fff", 0)))
    p.add(f'<g mask="url(#{mask})"><g filter="url(#{p.soft(6)})">{"".join(wedges)}</g></g>'
          f'<circle cx="{c}" cy="{c}" r="46" fill="url(#{core})"/>',
          B.sparkle4(c, c, 40), B.sparkle4(c - 44, c - 40, 9), B.sparkle4(c + 46, c + 30, 7))
    return p.svg()


def halo_svg():
    """The rainbow ring that turns around a colour bomb."""
    size = 160
    c = size / 2
    r = 64
    p = Pic(size, size)
    arcs = []
    for k in range(12):
        a0, a1 = math.radians(k * 30 - 90), math.radians(k * 30 - 62)
        arcs.append(f'<path d="M{n(c + r * math.cos(a0))} {n(c + r * math.sin(a0))}A{r} {r} 0 0 1 '
                    f'{n(c + r * math.cos(a1))} {n(c + r * math.sin(a1))}" fill="none" '
                    f'stroke="{RAINBOW[k % 6]}" stroke-width="9" stroke-linecap="round"/>')
    body = "".join(arcs)
    p.add(f'<g opacity=".7" filter="url(#{p.soft(5)})">{body}</g><g>{body}</g>'
          f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="#fff" stroke-width="2" '
          f'opacity=".8"/>')
    for k in range(4):
        a = math.radians(k * 90 - 45)
        p.add(B.sparkle4(c + r * math.cos(a), c + r * math.sin(a), 10))
    return p.svg()


def flyball_svg():
    """The ball a colour bomb sends to each piece of its colour."""
    p = Pic(56, 56)
    gid = p.once(("f",), lambda i: G.rad(i, ".38", ".34", ".7", (0, "#ffffff"), (.35, "#ffe9fb"),
                                         (.7, "#c6a8ff"), (1, "#7a5cf0")))
    hid = p.once(("h",), lambda i: G.rad(i, ".5", ".5", ".5", (0, "#fff", .9), (1, "#e8d8ff", 0)))
    p.add(f'<circle cx="28" cy="28" r="27" fill="url(#{hid})"/>'
          f'<circle cx="28" cy="28" r="15" fill="url(#{gid})" stroke="#fff" stroke-width="2"/>',
          B.sparkle4(23, 22, 6))
    return p.svg()


def swirl_svg(pal):
    """A door's swirl of light."""
    p = Pic(48, 48)
    arms = []
    for k in range(3):
        a = math.radians(k * 120)
        pt = lambda t, r: (f"{n(24 + r * math.cos(a + t))} {n(24 + r * math.sin(a + t))}")
        arms.append(f'<path d="M{pt(0, 3)}Q{pt(1.2, 14)} {pt(2.2, 20)}" fill="none" '
                    f'stroke="{pal[0]}" stroke-width="4" stroke-linecap="round"/>')
    p.add(f'<circle cx="24" cy="24" r="20" fill="{pal[1]}" opacity=".35" '
          f'filter="url(#{p.soft(4)})"/>' + "".join(arms))
    return p.svg()


def pictures():
    files = {
        fx("glow"): glow_svg(128, "#ffffff"),
        fx("glow_warm"): glow_svg(128, "#fff1b0", "#ffc933"),
        fx("flash"): flash_svg(),
        fx("spark"): spark_svg(),
        fx("star"): star_svg(),
        fx("ring"): ring_svg(),
        fx("beam"): beam_svg(),
        fx("comet"): comet_svg(),
        fx("orb"): orb_svg(),
        fx("halo"): halo_svg(),
        fx("flyball"): flyball_svg(),
        fx("bubble_jelly"): bubble_svg(B.JELLY),
        fx("crumb"): chip_svg(B.COOKIE, [(5, 9), (24, 5), (28, 21), (12, 27)], (12, 11, 1.6)),
        fx("choco"): chip_svg(B.CHOC, [(4, 7), (26, 5), (28, 24), (6, 27)], (10, 10, 1.6)),
        fx("ice_chip"): chip_svg(B.ICE, [(16, 2), (29, 18), (18, 30), (4, 20)], (13, 10, 1.8)),
        fx("steel_chip"): chip_svg(B.STEEL, [(6, 6), (27, 9), (24, 27), (5, 23)], (11, 11, 1.6)),
        fx("cake_bit"): cake_bit_svg(),
        fx("jam"): jam_svg(),
        fx("link"): link_svg(),
        fx("door_in"): swirl_svg(B.TEAL),
        fx("door_out"): swirl_svg(B.VIOLET),
    }
    for i, key in enumerate(KEYS):
        files[fx(f"shard_{i + 1}")] = shard_svg(key)
        files[fx(f"spark_{i + 1}")] = spark_svg(PAL[key][1], 48)
    for k in range(3):
        files[fx(f"pie_{k + 1}")] = pie_svg(k)
    return files


LISTS = {
    "Lists/ParticleTexture": [fx(f"shard_{i}") for i in range(1, 7)],
    "Lists/PieParticleTexture": [fx(f"pie_{k}") for k in range(1, 4)],
    "Lists/DoorParticleTexture": [fx("door_in"), fx("door_out")],
    "Lists/RainbowSpark": [fx(f"spark_{i}") for i in range(1, 7)],
}


# --------------------------------------------------------------------------------------------
# Particle systems and templates
# --------------------------------------------------------------------------------------------

WHITE = [1, 1, 1, 1]
FADE = [{"time": 0, "color": [1, 1, 1, 1]}, {"time": .65, "color": [1, 1, 1, 1]},
        {"time": 1, "color": [1, 1, 1, 0]}]
FADE_IN_OUT = [{"time": 0, "color": [1, 1, 1, 0]}, {"time": .2, "color": [1, 1, 1, 1]},
               {"time": .7, "color": [1, 1, 1, .8]}, {"time": 1, "color": [1, 1, 1, 0]}]


def particles(sprite, count=0, rate=0, life=(.4, .7), speed=(1, 2), size=(.15, .25),
              order=41, gravity=0.0, radius=.1, edge=False, shape="circle", duration=1.0,
              looping=False, colour=None, colour2=None, spin=0, fade=FADE, grow=None,
              rotation=(0, 360), delay=0, max_particles=200):
    ps = {"type": "ParticleSystem", "duration": duration, "looping": looping,
          "startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
          "startRotation": list(rotation), "gravityModifier": gravity, "rateOverTime": rate,
          "shape": {"type": shape, "radius": radius, "edge": edge}, "colorOverLifetime": fade,
          "sortingOrder": order, "maxParticles": max_particles,
          # a fixed seed draws nothing from the game's random source; the effect spawner gives
          # every effect it makes a seed of its own
          "randomSeed": 1}
    if isinstance(sprite, list):
        ps["sprites"] = sprite
    else:
        ps["sprite"] = sprite
    if count:
        ps["bursts"] = [{"time": 0, "count": count}]
    if colour:
        ps["startColor"] = colour
    if colour2:
        ps["startColor2"] = colour2
    if spin:
        ps["rotationOverLifetime"] = [-spin, spin]
    if grow:
        ps["sizeOverLifetime"] = list(grow)
    if delay:
        ps["startDelay"] = delay
    return ps


def node(name, *components, children=None, position=None, scale=None, rotation=None,
         active=None):
    out = {"name": name}
    t = {}
    if position is not None:
        t["position"] = position
    if scale is not None:
        t["scale"] = scale
    if rotation is not None:
        t["rotation"] = rotation
    if t:
        out["transform"] = t
    if active is not None:
        out["active"] = active
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = children
    return out


def flash(order=40, size=.8, life=.28, colour=None, grow=(.7, 1.7), sprite=None):
    return node("flash", particles(sprite or fx("glow"), count=1, life=(life, life),
                                   speed=(0, 0), size=(size, size), order=order, radius=0,
                                   colour=colour or [1, 1, 1, .9], grow=grow, rotation=(0, 0),
                                   fade=[{"time": 0, "color": WHITE},
                                         {"time": 1, "color": [1, 1, 1, 0]}]))


def glints(count=6, order=42, speed=(.4, 1.4), size=(.12, .3), colour=None, life=(.3, .55)):
    return node("sparkle", particles(fx("spark"), count=count, life=life, speed=speed, size=size,
                                     order=order, colour=colour or [1, .98, .86, 1], spin=180))


def burst(name, sprite, count, colour=None, gravity=.35, speed=(1.6, 3.2), size=(.13, .24),
          life=(.45, .75), order=41):
    return node(name, particles(sprite, count=count, life=life, speed=speed, size=size,
                                order=order, gravity=gravity, spin=360, colour=colour,
                                grow=(1, .5)))


def templates():
    t = {}
    # removal of pieces, by kind
    t["CandyParticle"] = node("CandyParticle", children=[
        flash(), burst("pic_candy", fx("shard_1"), 9), glints()])
    t["CakeParticle"] = node("CakeParticle", children=[
        flash(), burst("bits", fx("cake_bit"), 8, size=(.16, .26)), glints(5)])
    t["ChoParticle"] = node("ChoParticle", children=[
        flash(colour=[1, .9, .8, .7]), burst("bits", fx("choco"), 9, size=(.14, .24)),
        glints(4)])
    t["PieParticle"] = node("PieParticle", children=[
        flash(), burst("pie_1", fx("pie_1"), 8, size=(.16, .26)), glints(5)])
    t["par_resist"] = node("par_resist", children=[
        flash(colour=[.85, .9, 1, .8]), burst("bits", fx("steel_chip"), 8), glints(4)])
    t["HuaSuoParticle"] = node("HuaSuoParticle", children=[
        flash(colour=[.85, .9, 1, .8]), burst("links", fx("link"), 6, size=(.18, .26)),
        glints(5)])
    # obstacles
    t["JellyFXObj"] = node("JellyFXObj", children=[
        flash(colour=[1, .85, .6, .8], size=1.0),
        node("bubbles", particles(fx("bubble_jelly"), count=12, life=(.6, 1.2), speed=(.5, 1.8),
                                  size=(.1, .26), order=41, gravity=-.05, radius=.25))])
    t["BianseFx"] = node("BianseFx", children=[
        flash(size=1.0),
        node("rainbow", particles(LISTS["Lists/RainbowSpark"], count=14, life=(.5, 1.1),
                                  speed=(.4, 1.6), size=(.16, .32), order=42, radius=.3,
                                  spin=200)),
        node("rays", particles(fx("ring"), count=1, life=(.5, .5), speed=(0, 0),
                               size=(.5, .5), order=41, radius=0, grow=(.6, 2.2),
                               rotation=(0, 0),
                               fade=[{"time": 0, "color": WHITE},
                                     {"time": 1, "color": [1, 1, 1, 0]}]))])
    t["TopDoorParticle"] = node("TopDoorParticle", children=[
        node("particle", particles(fx("door_in"), count=6, life=(.5, .9), speed=(.1, .5),
                                   size=(.3, .5), order=42, radius=.2, spin=300,
                                   fade=FADE_IN_OUT)),
        glints(4, speed=(.2, .8), size=(.08, .18))])
    t["BarrierIceParticle"] = node("BarrierIceParticle", children=[
        flash(colour=[.8, .95, 1, .85]), burst("chips", fx("ice_chip"), 10, gravity=.45),
        glints(6, colour=[.85, .97, 1, 1])])
    t["BarrierCookieParticle"] = node("BarrierCookieParticle", children=[
        flash(colour=[1, .9, .7, .7]), burst("crumbs", fx("crumb"), 10, gravity=.5), glints(3)])
    t["par_block_cake"] = node("par_block_cake", children=[
        flash(size=1.0), burst("bits", fx("cake_bit"), 10, size=(.16, .28)),
        node("stars", particles(fx("star"), count=6, life=(.6, 1.0), speed=(1.2, 2.4),
                                size=(.14, .24), order=43, gravity=.3, spin=240))])
    t["par_block_pie"] = node("par_block_pie", children=[
        burst("pie_1", fx("pie_1"), 7, size=(.16, .26)),
        burst("pie_2", fx("pie_2"), 7, size=(.16, .26)),
        burst("pie_3", fx("pie_3"), 7, size=(.16, .26)),
        burst("jam", fx("jam"), 6, size=(.12, .2))])
    # colour bombs
    t["ColorRound"] = node("ColorRound", {"type": "Skeleton", "skeleton": "Anim/Effects/ColorRound",
                                          "animation": "spin", "loop": True, "sortingOrder": 1},
                           children=[node("twinkle", particles(
                               fx("spark"), rate=7, life=(.35, .6), speed=(0, .15),
                               size=(.08, .16), order=5, radius=.34, edge=True, looping=True,
                               duration=1, spin=180, fade=FADE_IN_OUT))])
    t["ColorStartParticle"] = node("ColorStartParticle", children=[
        flash(size=1.1),
        node("rainbow", particles(LISTS["Lists/RainbowSpark"], count=18, life=(.4, .8),
                                  speed=(1.5, 3.0), size=(.16, .3), order=44, spin=200))])
    t["ColorDownParticle"] = node("ColorDownParticle", children=[
        node("in", particles(LISTS["Lists/RainbowSpark"], count=16, life=(.32, .4),
                             speed=(-2.6, -2.0), size=(.14, .26), order=44, radius=.85,
                             edge=True, spin=120,
                             fade=[{"time": 0, "color": [1, 1, 1, 0]},
                                   {"time": .3, "color": WHITE}, {"time": 1, "color": WHITE}])),
        flash(size=.6, life=.4, grow=(1.4, .3))])
    t["ColorTopParticle"] = node("ColorTopParticle", children=[
        node("ring", particles(fx("ring"), count=1, life=(.45, .45), speed=(0, 0),
                               size=(.6, .6), order=44, radius=0, grow=(.5, 2.6),
                               rotation=(0, 0),
                               fade=[{"time": 0, "color": WHITE},
                                     {"time": 1, "color": [1, 1, 1, 0]}])),
        glints(8, order=44, speed=(.8, 2.0))])
    t["ColorEndParticle"] = node("ColorEndParticle", children=[
        flash(size=1.6, life=.4, order=43),
        node("rainbow", particles(LISTS["Lists/RainbowSpark"], count=30, life=(.5, 1.0),
                                  speed=(2.5, 5.5), size=(.18, .34), order=44, gravity=.2,
                                  spin=300))])
    t["ColorTarget"] = node("ColorTarget", children=[
        node("ring", particles(LISTS["Lists/RainbowSpark"], rate=14, life=(.3, .5),
                               speed=(0, .3), size=(.1, .2), order=43, radius=.34, edge=True,
                               looping=True, duration=1, spin=200, fade=FADE_IN_OUT)),
        flash(size=.7, life=.35, order=42)])
    t["CandyCCParticle"] = node("CandyCCParticle", children=[
        node("swirl", particles(LISTS["Lists/RainbowSpark"], rate=36, life=(.5, .9),
                                speed=(.2, 1.0), size=(.16, .34), order=44, radius=1.3,
                                edge=True, looping=True, duration=5, spin=260,
                                fade=FADE_IN_OUT, max_particles=120)),
        node("glow", particles(fx("glow"), rate=3, life=(.9, .9), speed=(0, 0),
                               size=(2.2, 2.6), order=42, radius=0, looping=True, duration=5,
                               rotation=(0, 0), colour=[1, .92, 1, .55], fade=FADE_IN_OUT))])
    # new specials and blasts
    t["parCompose"] = node("parCompose", children=[
        node("stars", particles(fx("star"), count=9, life=(.55, .95), speed=(1.3, 2.8),
                                size=(.12, .22), order=45, gravity=.35, spin=260)),
        glints(6, order=45, speed=(.6, 1.8))])
    t["CandyCompose"] = node("CandyCompose", {"type": "Skeleton",
                                              "skeleton": "Anim/Effects/Compose",
                                              "sortingOrder": 50})
    t["ExplodeCircle"] = node("ExplodeCircle", {"type": "Skeleton",
                                                "skeleton": "Anim/Effects/Circle",
                                                "sortingOrder": 51})
    t["CandyImpulse"] = node("CandyImpulse", {"type": "Skeleton",
                                              "skeleton": "Anim/Effects/Impulse",
                                              "sortingOrder": 55})
    # the triple line's stripe (its sprite comes from the code), the colour bomb's effect
    # object and its ball
    t["Candy2xPrefab"] = node("Candy2xPrefab", {"type": "SpriteRenderer", "sortingOrder": 31},
                              children=[node("glow", {"type": "SpriteRenderer",
                                                      "sprite": fx("glow_warm"),
                                                      "color": [1, 1, 1, .8],
                                                      "sortingOrder": 30},
                                             scale=[1.3, 1.3, 1])])
    t["Candy2cPrefab"] = node("Candy2cPrefab", children=[
        node("Candy2C",
             {"type": "SpriteRenderer", "sprite": fx("orb"), "sortingOrder": 46},
             {"type": "Animator", "controller": "Anim/Effects/Candy2C"},
             children=[node("glow", {"type": "SpriteRenderer", "sprite": fx("glow"),
                                     "color": [1, .9, 1, .75], "sortingOrder": 45},
                            scale=[1.9, 1.9, 1])])])
    t["caiqiu_flyball"] = node("caiqiu_flyball",
                               {"type": "Animator", "controller": "Anim/Effects/FlyBall"},
                               children=[
                                   node("glow", {"type": "SpriteRenderer", "sprite": fx("glow"),
                                                 "color": [.95, .85, 1, .8], "sortingOrder": 60},
                                        scale=[.7, .7, 1]),
                                   node("ball", {"type": "SpriteRenderer",
                                                 "sprite": fx("flyball"), "sortingOrder": 61}),
                                   node("trail", particles(
                                       LISTS["Lists/RainbowSpark"], rate=40, life=(.25, .4),
                                       speed=(0, .2), size=(.1, .2), order=59, radius=.05,
                                       looping=True, duration=2, spin=200,
                                       fade=[{"time": 0, "color": WHITE},
                                             {"time": 1, "color": [1, 1, 1, 0]}]) |
                                       {"simulationSpace": "world"})])
    # the score pop-up: the digit group (animated) with its bare template digit
    t["Score_bubble"] = node("Score_bubble", children=[
        node("num", {"type": "Animator", "controller": "Anim/Effects/ScoreBubble"},
             scale=[0, 0, 1], children=[node("digit", scale=[.85, .85, 1])])])
    return t


# --------------------------------------------------------------------------------------------
# Skeletons (clip effects) and animator controllers
# --------------------------------------------------------------------------------------------

def key(time, **values):
    return {"time": round(time, 3), **values}


def colour_keys(*pairs, rgb=(1, 1, 1)):
    return [key(t, color=[*rgb, a]) for t, a in pairs]


def skeleton(bones, slots, attachments, animations):
    return {"bones": bones,
            "slots": [{"name": s, "bone": b, "attachment": ""} for s, b in slots],
            "skins": {"default": attachments},
            "animations": animations}


def impulse_skeleton():
    bones = [{"name": "root"}, {"name": "glow", "parent": "root"}]
    slots = [("glow", "glow")]
    att = {"glow": {"glow": {"sprite": fx("glow_warm")}}}
    for i in range(3):
        bones.append({"name": f"beam{i}", "parent": "root"})
        slots.append((f"beam{i}", f"beam{i}"))
        att[f"beam{i}"] = {"beam": {"sprite": fx("beam")}}
    for i in range(4):
        bones.append({"name": f"arm{i}", "parent": "root"})
        bones.append({"name": f"comet{i}", "parent": f"arm{i}"})
        slots.append((f"comet{i}", f"comet{i}"))
        att[f"comet{i}"] = {"comet": {"sprite": fx("comet"), "x": -.45}}
    bones.append({"name": "shock", "parent": "root"})
    slots.append(("shock", "shock"))
    att["shock"] = {"ring": {"sprite": fx("ring")}}

    def beam(i, angle, length, dur=.5, offset=(0, 0), thick=1.0, tint=(1, 1, 1)):
        bone = {"rotate": [key(0, angle=angle)],
                "translate": [key(0, x=offset[0], y=offset[1])],
                "scale": [key(0, x=.2, y=thick * 2.2, curve="OutQuad"),
                          key(dur * .28, x=length, y=thick * 1.3),
                          key(dur, x=length, y=thick * .15)]}
        slot = {"attachment": [key(0, name="beam")],
                "color": colour_keys((0, 1), (dur * .45, .95), (dur, 0), rgb=tint)}
        return f"beam{i}", bone, slot

    def comet(i, angle, reach, dur=.42):
        arm = {"rotate": [key(0, angle=angle)]}
        bone = {"translate": [key(0, x=0, y=0, curve="OutSine"), key(dur, x=reach, y=0)],
                "scale": [key(0, x=.6, y=.6), key(dur * .3, x=1.1, y=1.1), key(dur, x=.8, y=.8)]}
        slot = {"attachment": [key(0, name="comet")],
                "color": colour_keys((0, 1), (dur * .7, 1), (dur, 0))}
        return f"arm{i}", arm, f"comet{i}", bone, slot

    def glow(size, dur=.35, tint=(1, 1, 1)):
        bone = {"scale": [key(0, x=size * .4, y=size * .4, curve="OutQuad"),
                          key(dur, x=size, y=size)]}
        slot = {"attachment": [key(0, name="glow")],
                "color": colour_keys((0, 1), (dur * .5, .9), (dur, 0), rgb=tint)}
        return bone, slot

    def animation(beams=(), comets=(), glow_size=1.6, shock=None, duration=.5):
        a = {"duration": duration, "bones": {}, "slots": {}}
        gb, gs = glow(glow_size)
        a["bones"]["glow"], a["slots"]["glow"] = gb, gs
        for i, line in enumerate(beams):
            name, bone, slot = beam(i, *line)
            a["bones"][name], a["slots"][name] = bone, slot
        for i, (angle, reach) in enumerate(comets):
            arm_name, arm, name, bone, slot = comet(i, angle, reach)
            a["bones"][arm_name], a["bones"][name], a["slots"][name] = arm, bone, slot
        if shock:
            size, dur = shock
            a["bones"]["shock"] = {"scale": [key(0, x=.3, y=.3, curve="OutQuad"),
                                             key(dur, x=size, y=size)]}
            a["slots"]["shock"] = {"attachment": [key(0, name="ring")],
                                   "color": colour_keys((0, 1), (dur, 0))}
        return a

    cell = .76
    long = 5.6  # the beam picture is 2 units long: 11 units, any row of the board
    anims = {
        "h": animation(beams=[(0, long)], comets=[(0, 7.5), (180, 7.5)]),
        "v": animation(beams=[(90, long)], comets=[(90, 7.5), (270, 7.5)]),
        "x": animation(beams=[(45, long), (-45, long)],
                       comets=[(45, 8), (135, 8), (225, 8), (315, 8)]),
        "b_h": animation(beams=[(0, long, .6, (0, 0), 1.7), (0, long, .6, (0, cell), 1.2),
                                (0, long, .6, (0, -cell), 1.2)],
                         comets=[(0, 7.5), (180, 7.5)], glow_size=2.4, duration=.6),
        "b_v": animation(beams=[(90, long, .6, (0, 0), 1.7), (90, long, .6, (cell, 0), 1.2),
                                (90, long, .6, (-cell, 0), 1.2)],
                         comets=[(90, 7.5), (270, 7.5)], glow_size=2.4, duration=.6),
        "aoe": animation(glow_size=3.4, shock=(2.4, .45), duration=.5),
        "l_x": animation(beams=[(45, 1.2, .4), (-45, 1.2, .4)], glow_size=1.4, duration=.4),
        "l_s": animation(beams=[(0, 1.2, .4), (90, 1.2, .4)], glow_size=1.4, duration=.4),
    }
    return skeleton(bones, slots, att, anims)


def compose_skeleton():
    bones = [{"name": "root"}, {"name": "glow", "parent": "root"},
             {"name": "spark", "parent": "root"}, {"name": "rays", "parent": "root"}]
    slots = [("glow", "glow"), ("rays", "rays"), ("spark", "spark")]
    att = {"glow": {"glow": {"sprite": fx("glow_warm")}},
           "rays": {"ring": {"sprite": fx("ring")}},
           "spark": {"spark": {"sprite": fx("spark")}}}
    add = {"duration": .6,
           "bones": {"glow": {"scale": [key(0, x=.3, y=.3, curve="OutQuad"), key(.45, x=1.7, y=1.7)]},
                     "rays": {"scale": [key(0, x=.2, y=.2, curve="OutQuad"), key(.4, x=1.3, y=1.3)]},
                     "spark": {"rotate": [key(0, angle=0), key(.6, angle=-120)],
                               "scale": [key(0, x=.2, y=.2, curve="OutBack"),
                                         key(.25, x=1.6, y=1.6), key(.6, x=0, y=0)]}},
           "slots": {"glow": {"attachment": [key(0, name="glow")],
                              "color": colour_keys((0, 1), (.2, .95), (.55, 0))},
                     "rays": {"attachment": [key(0, name="ring")],
                              "color": colour_keys((0, .9), (.4, 0), rgb=(1, .95, .7))},
                     "spark": {"attachment": [key(0, name="spark")],
                               "color": colour_keys((0, 1), (.45, 1), (.6, 0))}}}
    return skeleton(bones, slots, att, {"add": add})


def circle_skeleton():
    bones = [{"name": "root"}, {"name": "ring", "parent": "root"},
             {"name": "glow", "parent": "root"}]
    slots = [("glow", "glow"), ("ring", "ring")]
    att = {"glow": {"glow": {"sprite": fx("glow")}}, "ring": {"ring": {"sprite": fx("ring")}}}

    def clip(size, dur, glow_size):
        return {"duration": dur,
                "bones": {"ring": {"scale": [key(0, x=size * .2, y=size * .2, curve="OutQuad"),
                                             key(dur, x=size, y=size)]},
                          "glow": {"scale": [key(0, x=glow_size * .3, y=glow_size * .3,
                                                 curve="OutQuad"),
                                             key(dur * .7, x=glow_size, y=glow_size)]}},
                "slots": {"ring": {"attachment": [key(0, name="ring")],
                                   "color": colour_keys((0, 1), (dur * .5, .8), (dur, 0),
                                                        rgb=(1, .96, .8))},
                          "glow": {"attachment": [key(0, name="glow")],
                                   "color": colour_keys((0, .7), (dur * .7, 0))}}}
    return skeleton(bones, slots, att, {"add": clip(1.35, .42, 1.2), "add_big": clip(4.2, .6, 3.2)})


def colour_round_skeleton():
    bones = [{"name": "root"}, {"name": "halo", "parent": "root"},
             {"name": "glow", "parent": "root"}]
    slots = [("glow", "glow"), ("halo", "halo")]
    att = {"glow": {"glow": {"sprite": fx("glow"), "width": 1.25, "height": 1.25}},
           "halo": {"halo": {"sprite": fx("halo"), "width": 1.02, "height": 1.02}}}
    spin = {"duration": 3,
            "bones": {"halo": {"rotate": [key(0, angle=0), key(1, angle=-120), key(2, angle=-240),
                                          key(3, angle=-360)]},
                      "glow": {"scale": [key(0, x=1, y=1, curve="InOutSine"),
                                         key(1.5, x=1.12, y=1.12, curve="InOutSine"),
                                         key(3, x=1, y=1)]}},
            "slots": {"glow": {"attachment": [key(0, name="glow")],
                               "color": colour_keys((0, .55), (1.5, .8), (3, .55),
                                                    rgb=(1, .92, 1))},
                      "halo": {"attachment": [key(0, name="halo")]}}}
    return skeleton(bones, slots, att, {"spin": spin})


def curve(path, prop, *keys):
    return {"path": path, "property": prop,
            "keys": [{"time": round(t, 3), "value": v, **({"curve": c} if c else {})}
                     for t, v, c in keys]}


def controller(params, states, transitions, default="Idle"):
    return {"parameters": [{"name": p, "type": "trigger"} for p in params],
            "defaultState": default, "states": states, "transitions": transitions}


def any_to(state, trigger):
    return {"from": "Any", "to": state, "conditions": [{"param": trigger}],
            "canTransitionToSelf": False}


def score_bubble_controller():
    up = {"length": 2.0, "loop": False, "curves": [
        curve("", "scale", (0, .3, "OutBack"), (.16, 1.22, "InOutSine"), (.3, 1, None),
              (1.55, 1, "InBack"), (1.9, 0, None)),
        curve("", "positionY", (0, 0, "OutQuad"), (1.6, .62, None))]}
    return controller(["up"], [{"name": "Idle"}, {"name": "Up", "clip": up}],
                      [any_to("Up", "up")])


def candy2c_controller():
    idle = {"length": 1, "loop": True, "curves": [
        curve("", "rotation", (0, 0, None), (1, -60, None))]}
    play = {"length": 1.2, "loop": True, "curves": [
        curve("", "rotation", (0, 0, None), (1.2, -360, None)),
        curve("glow", "scale", (0, 1.7, "InOutSine"), (.6, 2.2, "InOutSine"), (1.2, 1.7, None))]}
    long = {"length": .6, "loop": True, "curves": [
        curve("", "rotation", (0, 0, None), (.6, -360, None)),
        curve("glow", "scale", (0, 2.0, "InOutSine"), (.3, 2.8, "InOutSine"), (.6, 2.0, None))]}
    return controller(["Play", "Play_Long"],
                      [{"name": "Idle", "clip": idle}, {"name": "Play", "clip": play},
                       {"name": "Play_Long", "clip": long}],
                      [any_to("Play", "Play"), any_to("Play_Long", "Play_Long")])


def flyball_controller():
    fly = {"length": .4, "loop": True, "curves": [
        curve("ball", "rotation", (0, 0, None), (.4, -360, None)),
        curve("glow", "scale", (0, .7, "InOutSine"), (.2, .95, "InOutSine"), (.4, .7, None))]}
    remove = {"length": .3, "loop": False, "curves": [
        curve("ball", "scale", (0, 1, "InBack"), (.3, 0, None)),
        curve("glow", "scale", (0, .9, "OutQuad"), (.3, 2.4, None)),
        curve("glow", "alpha", (0, .9, None), (.3, 0, None)),
        curve("trail", "active", (0, False, None))]}
    return controller(["fly", "remove"],
                      [{"name": "Idle"}, {"name": "Fly", "clip": fly},
                       {"name": "Remove", "clip": remove}],
                      [any_to("Fly", "fly"), any_to("Remove", "remove")])


def anim_files():
    return {
        "Anim/Effects/Impulse": impulse_skeleton(),
        "Anim/Effects/Compose": compose_skeleton(),
        "Anim/Effects/Circle": circle_skeleton(),
        "Anim/Effects/ColorRound": colour_round_skeleton(),
        "Anim/Effects/ScoreBubble": score_bubble_controller(),
        "Anim/Effects/Candy2C": candy2c_controller(),
        "Anim/Effects/FlyBall": flyball_controller(),
    }


# --------------------------------------------------------------------------------------------
# Writing
# --------------------------------------------------------------------------------------------

def json_text(value):
    """Compact JSON with one template node or one top-level member per line."""
    return json.dumps(value, indent=1, separators=(",", ": ")) + "\n"


def update_manifest(path):
    def edit(manifest):
        manifest.setdefault("folders", {})[FOLDER] = {"ppu": PPU}
        manifest.setdefault("lists", {}).update(LISTS)

    B.rewrite_manifest(path, edit)


def main():
    parser = G.arg_parser(__doc__)
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="assets folder")
    parser.add_argument("--manifest", action="store_true",
                        help="also write the folder and lists into <art>/manifest.json")
    args = parser.parse_args()
    files = pictures()
    G.write_svgs(args.art, files)
    missing = [e for entries in LISTS.values() for e in entries if e not in files]
    if missing:
        raise SystemExit(f"list entries without a picture: {sorted(set(missing))}")
    for name, tmpl in templates().items():
        G.write_text(os.path.join(args.assets, "Prefabs", "Effects", name + ".json"),
                     json_text(tmpl))
    for path, data in anim_files().items():
        G.write_text(os.path.join(args.assets, path + ".json"), json_text(data))
    if args.manifest:
        update_manifest(os.path.join(args.art, "manifest.json"))


if __name__ == "__main__":
    main()
