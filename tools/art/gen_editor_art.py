#!/usr/bin/env python3
"""Writes the level editor's own SVG pictures under art/Img/Editor/ (standard library only).

    python3 tools/art/gen_editor_art.py [--art DIR]

The editor's sprite tables that the board has no picture for: the five cell kinds of the
cell-kind palette ("sub_X", "sub_W", "sub_E", "sub_N", "sub_K"), the chain marks of the
transfer layer ("mark_Q" chain start, "mark_Z" chain end, "mark_QC" the mark eraser) and the
eraser icon ("eraser"). Every other editor picture is the board's own. 76 x 76 px at the
default 100 ppu: one cell of the board (0.76 units).

The SVGs it writes are committed; the build only renders them (cmake/Art.cmake).
"""

import argparse
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SIZE = 76


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">{body}</svg>\n')


def tile(fill, stroke, extra=""):
    return svg(f'<rect x="2" y="2" width="72" height="72" rx="8" fill="{fill}" '
               f'stroke="{stroke}" stroke-width="3"/>{extra}')


def letter(text, colour):
    return (f'<text x="38" y="52" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="40" text-anchor="middle" fill="{colour}">{text}</text>')


def cross(colour):
    return (f'<path d="M20 20 L56 56 M56 20 L20 56" stroke="{colour}" stroke-width="8" '
            f'stroke-linecap="round"/>')


def pictures():
    return {
        # X plain cell; W hole that pieces fall through; E hole that stops falls; N solid cell;
        # K plain cell that starts empty.
        "sub_X": tile("#ece6ff", "#8a78c8"),
        "sub_W": tile("none", "#5a4a9a", '<path d="M14 38 H62" stroke="#5a4a9a" '
                      'stroke-width="4" stroke-dasharray="6 5"/>'),
        "sub_E": tile("#3b2f5e", "#1d1536"),
        "sub_N": tile("#9c8fc4", "#4e3f86", letter("N", "#ffffff")),
        "sub_K": tile("#ece6ff", "#8a78c8", letter("K", "#6a58a8")),
        "mark_Q": tile("#d8f7d0", "#2e9a24", letter("Q", "#1d6a16")),
        "mark_Z": tile("#ffe0c8", "#c8641c", letter("Z", "#8a3e08")),
        "mark_QC": tile("#f4f4f4", "#888888", cross("#c83a2a")),
        "eraser": svg('<circle cx="38" cy="38" r="33" fill="#ffffff" stroke="#c83a2a" '
                      'stroke-width="5"/>' + cross("#c83a2a")),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--art", default=os.path.join(ROOT, "art"))
    args = parser.parse_args()
    folder = os.path.join(args.art, "Img", "Editor")
    os.makedirs(folder, exist_ok=True)
    for name, text in pictures().items():
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
