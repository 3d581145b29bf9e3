#!/usr/bin/env python3
"""Writes the small marks of the booster buttons:

    art/UI/Hud/xianshi.svg    the limited-time marker: an orange tag with a clock face, shown on
                              a booster badge or pre-level button while timed boosters of that
                              kind are held
    art/UI/Hud/add_plus.svg   the green plate with a white plus, shown on a pre-level button when
                              none of its booster is left

Run: python3 tools/art/gen_booster_marks.py [--art DIR]
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as G  # noqa: E402


def xianshi_svg():
    """A 44 px round tag: orange body, white rim, a clock with hands at ten past ten."""
    defs = (G.rad("f", .4, .35, .7, (0, "#ffe08a"), (.55, "#ff9a1e"), (1, "#c85a00")) +
            G.lin("h", 0, 0, 0, 1, (0, "#fff", .85), (1, "#fff", 0)))
    body = ('<circle cx="22" cy="23.5" r="19" fill="#2a0c4a" opacity=".35"/>'
            '<circle cx="22" cy="22" r="19" fill="url(#f)" stroke="#fff" stroke-width="3"/>'
            '<circle cx="22" cy="22" r="11" fill="#fff"/>'
            '<circle cx="22" cy="22" r="11" fill="none" stroke="#7a3600" stroke-width="2"/>'
            '<path d="M22 22 L22 14.5 M22 22 L27.5 19" stroke="#7a3600" stroke-width="2.6" '
            'stroke-linecap="round" fill="none"/>'
            '<circle cx="22" cy="22" r="1.8" fill="#7a3600"/>'
            '<ellipse cx="22" cy="11" rx="11" ry="5" fill="url(#h)" opacity=".6"/>')
    return G.svg(44, 44, body, defs)


def add_plus_svg():
    """A 48 px glossy green plate with a white plus and a dark edge under it."""
    defs = (G.rad("f", .42, .35, .7, (0, "#c8ff9a"), (.55, "#4cc21e"), (1, "#237d10")) +
            G.lin("h", 0, 0, 0, 1, (0, "#fff", .8), (1, "#fff", 0)))
    body = ('<circle cx="24" cy="25.5" r="21" fill="#2a0c4a" opacity=".35"/>'
            '<circle cx="24" cy="24" r="21" fill="url(#f)" stroke="#fff" stroke-width="3"/>'
            '<ellipse cx="24" cy="15" rx="13" ry="7" fill="url(#h)" opacity=".7"/>'
            '<path d="M24 13.5 V34.5 M13.5 24 H34.5" stroke="#1e5a0c" stroke-width="8" '
            'stroke-linecap="round" transform="translate(0 1.5)" opacity=".45"/>'
            '<path d="M24 13.5 V34.5 M13.5 24 H34.5" stroke="#fff" stroke-width="7" '
            'stroke-linecap="round"/>')
    return G.svg(48, 48, body, defs)


def main():
    args = G.arg_parser(__doc__).parse_args()
    G.write_svgs(args.art, {
        "UI/Hud/xianshi": xianshi_svg(),
        "UI/Hud/add_plus": add_plus_svg(),
    })


if __name__ == "__main__":
    main()
