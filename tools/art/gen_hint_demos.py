#!/usr/bin/env python3
"""Writes the hint panel's demonstrations (standard library only).

    python3 tools/art/gen_hint_demos.py

For every row of "GameGuide" (assets/Data/GameGuide.txt): the skeleton
assets/Anim/UI/Hint/<element>.json with the row's clips, and the demonstration template
assets/Prefabs/UI/Hint/Demo<Number>.json that shows it (entry "Number" of the hint panel's
N_POS3s). A demonstration is a small 3 x 3 board of the game's own pieces with the new element
on its centre cell:

- clip 1 ("<element>_1"): the right piece of the middle row drops into the bottom row, the line
  of three clears, the element beside it is hit (it shakes and fades away), then all comes back;
- clip 2 ("<element>_2"): the element pulses and flies up towards the goals, then comes back.

Each clip lasts the seconds the row gives it ("ATime"), so a cycle of the panel shows it whole.
The files are committed; run the script again after changing "GameGuide".
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")

# element -> (sprite, layer): "piece" replaces the centre piece, "under" lies below it (the
# cell's barrier or floor), "over" covers it.
ELEMENTS = {
    "wrapped": ("Img/Skill/L_A", "piece"),
    "colour_bomb": ("Img/Candy/G", "piece"),
    "ice": ("Img/Barrier/BK1", "under"),
    "combo": ("Img/Skill/H_A", "piece"),
    "lock": ("Img/Top/Z", "over"),
    "jelly": ("Img/Candy/GD", "piece"),
    "chocolate": ("Img/Candy/CHO", "piece"),
    "box": ("Img/Top/X1", "over"),
    "ice_cream": ("Img/Ice/A_1_1", "under"),
    "jam": ("Img/Barrier/PDB", "under"),
    "biscuit": ("Img/Barrier/CO1", "over"),
    "cake": ("Img/Candy/DG", "piece"),
    "machine": ("Img/Candy/FM", "piece"),
    "flea": ("Img/Top/T", "over"),
    "changer": ("Img/Candy/A_B", "piece"),
    "door": ("Img/Top/O", "over"),
    "blocker": ("Img/Candy/CHO_HONG", "piece"),
    "rope": ("Img/Top/SZ1_up", "over"),
    "cannon": ("Img/Candy/FSQ", "piece"),
    "belt": ("Img/Transfer/LHLR", "under"),
    "wheel": ("Img/Candy/QP", "piece"),
    "double_flea": ("Img/Top/T2", "over"),
    "jelly_machine": ("Img/Candy/GDFSQ", "piece"),
    "chain": ("Img/Top/bgdj1", "over"),
    "magic_cannon": ("Img/Candy/JNFSQ1", "piece"),
    "pipe": ("Img/Transfer/JU", "under"),
}

# The 3 x 3 board, top row first; "E" is the centre cell.
BOARD = [["B", "C", "B"],
         ["C", "E", "A"],
         ["A", "A", "C"]]
SIZE = 0.9  # a piece, in skeleton units (one unit is 100 reference units of the panel)


def cell_xy(r, c):
    return (c - 1) * 1.0, (1 - r) * 1.0


def read_guide_rows():
    path = os.path.join(ASSETS, "Data", "GameGuide.txt")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    header = lines[1].rstrip(",").split(",")
    rows = []
    for line in lines[2:]:
        if not line.strip():
            continue
        values = dict(zip(header, line.rstrip(",").split(",")))
        clips = values["Animation"].split("|")
        times = [float(t) for t in values["ATime"].split("|")]
        rows.append((int(values["Number"]), clips, times))
    return rows


def element_of(clip):
    return clip.rsplit("_", 1)[0]


def skeleton(element, clips, times):
    sprite, layer = ELEMENTS[element]
    bones = [{"name": "root"}]
    slots = []
    skin = {}

    def add(name, r, c, sprite_path, size=SIZE):
        x, y = cell_xy(r, c)
        bones.append({"name": name, "parent": "root", "x": x, "y": y})
        slots.append({"name": name, "bone": name, "attachment": name})
        skin[name] = {name: {"sprite": sprite_path, "width": size, "height": size}}

    for r in range(3):
        for c in range(3):
            add("cell_%d_%d" % (r, c), r, c, "Img/Cell/cell_%d" % ((r + c) % 2), 1.0)
    if layer == "under":
        add("element", 1, 1, sprite, 1.0)
    for r in range(3):
        for c in range(3):
            key = BOARD[r][c]
            if key == "E":
                if layer == "piece":
                    add("element", r, c, sprite)
                else:
                    add("piece_1_1", r, c, "Img/Candy/C")
            else:
                add("piece_%d_%d" % (r, c), r, c, "Img/Candy/" + key)
    if layer == "over":
        add("element", 1, 1, sprite, 1.0)

    animations = {}
    for i, clip in enumerate(clips):
        t = max(times[i] if i < len(times) else 4.0, 2.0)
        animations[clip] = clip_one(t) if i % 2 == 0 else clip_two(t)
    return {"bones": bones, "slots": slots, "skins": {"default": skin},
            "animations": animations}


def key(time, **values):
    k = {"time": round(time, 3)}
    k.update(values)
    return k


def clip_one(t):
    """The middle row's right piece drops, the bottom line clears, the element is hit."""
    swap_a, swap_b = 0.5, 0.85
    clear = swap_b + 0.1
    back = t - 0.6
    bones = {
        # (1, 2) "A" goes down, (2, 2) "C" goes up.
        "piece_1_2": {"translate": [key(swap_a, x=0, y=0, curve="InOutSine"), key(swap_b, x=0, y=-1),
                                    key(back, x=0, y=-1, curve="stepped"), key(back + 0.01, x=0, y=0)]},
        "piece_2_2": {"translate": [key(swap_a, x=0, y=0, curve="InOutSine"), key(swap_b, x=0, y=1),
                                    key(back, x=0, y=1, curve="stepped"), key(back + 0.01, x=0, y=0)]},
        "element": {"rotate": [key(clear + 0.1, angle=0), key(clear + 0.2, angle=12),
                               key(clear + 0.3, angle=-12), key(clear + 0.4, angle=0)],
                    "scale": [key(clear + 0.4, x=1, y=1, curve="InQuad"), key(clear + 0.8, x=0.2, y=0.2),
                              key(back, x=0.2, y=0.2, curve="OutBack"), key(back + 0.4, x=1, y=1)]},
    }
    line = {"scale": [key(clear, x=1, y=1, curve="InQuad"), key(clear + 0.3, x=0, y=0),
                      key(back, x=0, y=0, curve="OutBack"), key(back + 0.4, x=1, y=1)]}
    for name in ("piece_2_0", "piece_2_1"):
        bones[name] = line
    # The piece that came down is part of the line: it shrinks where it landed.
    bones["piece_1_2"]["scale"] = line["scale"]
    slots = {"element": {"color": [key(clear + 0.4, color=[1, 1, 1, 1]),
                                   key(clear + 0.8, color=[1, 1, 1, 0]),
                                   key(back, color=[1, 1, 1, 0]),
                                   key(back + 0.3, color=[1, 1, 1, 1])]}}
    return {"duration": round(t, 3), "bones": bones, "slots": slots}


def clip_two(t):
    """The element pulses, then flies up to the goals and comes back."""
    fly = t * 0.55
    back = t - 0.5
    bones = {"element": {
        "scale": [key(0.2, x=1, y=1, curve="InOutSine"), key(0.5, x=1.25, y=1.25, curve="InOutSine"),
                  key(0.8, x=1, y=1, curve="InOutSine"), key(1.1, x=1.25, y=1.25, curve="InOutSine"),
                  key(1.4, x=1, y=1)],
        "translate": [key(fly, x=0, y=0, curve="InQuad"), key(fly + 0.6, x=0, y=2.4),
                      key(back, x=0, y=2.4, curve="stepped"), key(back + 0.01, x=0, y=0)]}}
    slots = {"element": {"color": [key(fly + 0.3, color=[1, 1, 1, 1]),
                                   key(fly + 0.6, color=[1, 1, 1, 0]),
                                   key(back, color=[1, 1, 1, 0]),
                                   key(back + 0.4, color=[1, 1, 1, 1])]}}
    return {"duration": round(t, 3), "bones": bones, "slots": slots}


def template(number, element):
    return {
        "name": "Demo%d" % number,
        "layer": "UI",
        "transform": {"type": "RectTransform", "sizeDelta": [300, 300]},
        "components": [{"type": "Skeleton", "skeleton": "Anim/UI/Hint/" + element}],
    }


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    for number, clips, times in read_guide_rows():
        element = element_of(clips[0])
        write(os.path.join(ASSETS, "Anim", "UI", "Hint", element + ".json"),
              skeleton(element, clips, times))
        write(os.path.join(ASSETS, "Prefabs", "UI", "Hint", "Demo%d.json" % number),
              template(number, element))
    print("wrote", len(read_guide_rows()), "demonstrations")


if __name__ == "__main__":
    main()
