#!/usr/bin/env python3
"""Contact sheet and in-game mock-up of the rendered pictures, for looking at the art.

    python3 tools/art/contact_sheet.py BUILD/assets OUT_DIR

Writes OUT_DIR/sheet.png (every PNG under the folder, on a checkerboard, with its path)
and OUT_DIR/mockup.png (background, logo, a board of pieces on cells, a panel with buttons
and a progress bar, at the 720 x 1280 reference size). Needs rsvg-convert.
"""

import os
import random
import struct
import subprocess
import sys
from xml.sax.saxutils import escape


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def render(svg_text, assets, out_png):
    # librsvg only opens pictures next to (or below) the SVG that references them.
    tmp = os.path.join(assets, ".contact.svg")
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(svg_text)
    try:
        subprocess.run(["rsvg-convert", "-o", out_png, tmp], check=True)
    finally:
        os.remove(tmp)


def sheet(assets, out_png):
    files = sorted(os.path.relpath(os.path.join(d, f), assets)
                   for d, _, fs in os.walk(assets) for f in fs if f.endswith(".png"))
    cell, cols, label = 200, 5, 22
    rows = (len(files) + cols - 1) // cols
    w, h = cols * cell, rows * (cell + label)
    parts = ['<defs><pattern id="k" width="16" height="16" patternUnits="userSpaceOnUse">'
             '<rect width="16" height="16" fill="#fff"/><rect width="8" height="8" fill="#ddd"/>'
             '<rect x="8" y="8" width="8" height="8" fill="#ddd"/></pattern></defs>',
             f'<rect width="{w}" height="{h}" fill="url(#k)"/>']
    for i, rel in enumerate(files):
        pw, ph = png_size(os.path.join(assets, rel))
        scale = min(1.0, (cell - 10) / pw, (cell - 10) / ph)
        dw, dh = pw * scale, ph * scale
        x0, y0 = (i % cols) * cell, (i // cols) * (cell + label)
        parts.append(f'<rect x="{x0}" y="{y0}" width="{cell}" height="{cell + label}" fill="none" '
                     f'stroke="#99a"/>')
        parts.append(f'<image href="{escape(rel)}" x="{x0 + (cell - dw) / 2}" '
                     f'y="{y0 + (cell - dh) / 2}" width="{dw}" height="{dh}"/>')
        parts.append(f'<text x="{x0 + 4}" y="{y0 + cell + 16}" font-family="DejaVu Sans" '
                     f'font-size="12">{escape(rel[:-4])} {pw}x{ph}</text>')
    render(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">{"".join(parts)}'
           f'</svg>', assets, out_png)


def nine_slice(assets, path, border, x, y, w, h):
    """SVG drawing the picture at (x, y, w, h) as a 9-sliced image; border is l, b, r, t."""
    pw, ph = png_size(os.path.join(assets, path))
    l, b, r, t = border
    cols = [(0, l, x, l), (l, pw - l - r, x + l, w - l - r), (pw - r, r, x + w - r, r)]
    rows = [(0, t, y, t), (t, ph - t - b, y + t, h - t - b), (ph - b, b, y + h - b, b)]
    out = []
    for sx, sw, dx, dw in cols:
        for sy, sh, dy, dh in rows:
            if sw > 0 and sh > 0 and dw > 0 and dh > 0:
                out.append(f'<svg x="{dx}" y="{dy}" width="{dw}" height="{dh}" '
                           f'viewBox="{sx} {sy} {sw} {sh}" preserveAspectRatio="none">'
                           f'<image href="{path}" width="{pw}" height="{ph}"/></svg>')
    return "".join(out)


def mockup(assets, out_png):
    """Background, logo, progress bar, a 9 x 9 board of random pieces, a sliced panel with
    two sliced buttons, at the 720 x 1280 reference size (cells drawn 72 px apart)."""
    rng = random.Random(7)
    cell, cols, rows = 72, 9, 9
    bx, by = (720 - cols * cell) / 2, 330
    parts = ['<image href="UI/Common/bg_gradient.png" width="720" height="1280"/>',
             '<image href="UI/Title/logo.png" x="100" y="40" width="520" height="191"/>',
             nine_slice(assets, "UI/Common/bar_bg.png", (24, 22, 24, 22), 160, 250, 400, 48),
             nine_slice(assets, "UI/Common/bar_fill.png", (24, 22, 24, 22), 160, 250, 260, 48)]
    for r in range(rows):
        for c in range(cols):
            parts.append(f'<image href="Img/Cell/cell_{(r + c) % 2}.png" x="{bx + c * cell}" '
                         f'y="{by + r * cell}" width="{cell + 0.2}" height="{cell + 0.2}"/>')
    for r in range(rows):
        for c in range(cols):
            k = "ABCDEF"[rng.randrange(6)]
            parts.append(f'<image href="Img/Candy/{k}.png" x="{bx + c * cell}" '
                         f'y="{by + r * cell}" width="{cell}" height="{cell}"/>')
    parts.append(nine_slice(assets, "UI/Common/panel_bg.png", (64, 64, 64, 64),
                            60, 990, 600, 270))
    parts.append(nine_slice(assets, "UI/Common/btn_green.png", (52, 56, 52, 50),
                            100, 1050, 250, 112))
    parts.append(nine_slice(assets, "UI/Common/btn_blue.png", (52, 56, 52, 50),
                            370, 1050, 250, 112))
    for x, label, line in ((225, "Play", "#215c0c"), (495, "Shop", "#103c78")):
        parts.append(f'<text x="{x}" y="1112" font-family="DejaVu Sans" font-weight="bold" '
                     f'font-size="40" fill="#fff" text-anchor="middle" stroke="{line}" '
                     f'stroke-width="2">{label}</text>')
    render(f'<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280">'
           f'{"".join(parts)}</svg>', assets, out_png)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    assets, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    sheet(assets, os.path.join(out, "sheet.png"))
    mockup(assets, os.path.join(out, "mockup.png"))


if __name__ == "__main__":
    main()
