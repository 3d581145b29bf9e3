#!/usr/bin/env python3
"""Writes the gold shop, its tiles, the lives refill and the one-hour pack (standard library).

    python3 tools/art/gen_shop_art.py [--root DIR]

Pictures: SVGs under art/UI/Shop/ (tile plates, tabs, sale badge, gift packs, the ad-free and
one-hour pack pictures), drawn for the 720 x 1280 screen at 100 ppu and used at their own size.
Templates: assets/Prefabs/UI/BuyGoldPanel.json (with the gold tile Prefabs/UI/Shop/Lgold; the
booster offers use the offer tile Prefabs/UI/Shop2/ByGoogleDaoJu), BuyLivesPanel.json and
BuyOneHLibaoPanel.json.
The node names and paths are the ones the panels bind; texts on them are placeholders that the
panels replace from the language table. Both outputs are committed; the build only renders the
SVGs (cmake/Art.cmake).
"""

import json
import os
import sys

INK = "#6A2A50"
PINK = "#D9487F"
WHITE = "#FFFFFF"


# ---- pictures --------------------------------------------------------------------------------

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>\n')


def plate(w, h, top, bottom, stroke, r=26):
    return svg(w, h, (
        '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        '</linearGradient></defs>'
        f'<rect x="4" y="7" width="{w - 8}" height="{h - 10}" rx="{r}" fill="#2a0c4a" '
        'opacity="0.2"/>'
        f'<rect x="4" y="3" width="{w - 8}" height="{h - 10}" rx="{r}" fill="url(#g)" '
        f'stroke="{stroke}" stroke-width="4"/>'
        f'<rect x="16" y="12" width="{w - 32}" height="{h // 5}" rx="{r // 2}" fill="#fff" '
        'opacity="0.35"/>'))


def sale_badge():
    pts = []
    import math
    for i in range(24):
        r = 44 if i % 2 == 0 else 34
        a = math.pi * 2 * i / 24
        pts.append(f"{46 + r * math.cos(a):.1f},{46 + r * math.sin(a):.1f}")
    # A percent sign drawn with two rings and a bar.
    return svg(92, 92, (
        f'<polygon points="{" ".join(pts)}" fill="#E8304F" stroke="#8a1f2c" stroke-width="3"/>'
        '<circle cx="33" cy="33" r="8" fill="none" stroke="#fff" stroke-width="6"/>'
        '<circle cx="59" cy="59" r="8" fill="none" stroke="#fff" stroke-width="6"/>'
        '<line x1="62" y1="26" x2="30" y2="66" stroke="#fff" stroke-width="7" '
        'stroke-linecap="round"/>'))


def gift(colour, ribbon, scale):
    w = h = 150
    bw = int(90 * scale)
    bh = int(70 * scale)
    x = (w - bw) // 2
    y = h - bh - 12
    return svg(w, h, (
        f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="10" fill="{colour}" '
        'stroke="#5a1a3a" stroke-width="4"/>'
        f'<rect x="{x - 8}" y="{y - 22}" width="{bw + 16}" height="26" rx="8" fill="{colour}" '
        'stroke="#5a1a3a" stroke-width="4"/>'
        f'<rect x="{w // 2 - 9}" y="{y - 22}" width="18" height="{bh + 22}" fill="{ribbon}" '
        'stroke="#5a1a3a" stroke-width="3"/>'
        f'<ellipse cx="{w // 2 - 20}" cy="{y - 32}" rx="22" ry="13" fill="{ribbon}" '
        'stroke="#5a1a3a" stroke-width="3"/>'
        f'<ellipse cx="{w // 2 + 20}" cy="{y - 32}" rx="22" ry="13" fill="{ribbon}" '
        'stroke="#5a1a3a" stroke-width="3"/>'
        f'<circle cx="{w // 2}" cy="{y - 30}" r="9" fill="{ribbon}" stroke="#5a1a3a" '
        'stroke-width="3"/>'))


def adfree():
    return svg(120, 120, (
        '<rect x="14" y="26" width="92" height="66" rx="12" fill="#6CB8F0" stroke="#1f4a7a" '
        'stroke-width="5"/>'
        '<rect x="26" y="38" width="68" height="42" rx="6" fill="#E8F6FF"/>'
        '<path d="M40 70 L50 46 L60 70 M44 62 H56" fill="none" stroke="#1f4a7a" '
        'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
        '<path d="M66 46 V70 H72 Q82 70 82 58 Q82 46 72 46 Z" fill="none" stroke="#1f4a7a" '
        'stroke-width="5" stroke-linejoin="round"/>'
        '<circle cx="60" cy="60" r="50" fill="none" stroke="#E8304F" stroke-width="9"/>'
        '<line x1="25" y1="95" x2="95" y2="25" stroke="#E8304F" stroke-width="9" '
        'stroke-linecap="round"/>'))


def hour_pack():
    heart = ("M60 104 C 20 76 8 56 8 38 C 8 20 22 8 38 8 C 48 8 56 14 60 22 C 64 14 72 8 82 8 "
             "C 98 8 112 20 112 38 C 112 56 100 76 60 104 Z")
    return svg(120, 120, (
        f'<path d="{heart}" fill="#F0506E" stroke="#8a1f3c" stroke-width="5"/>'
        '<circle cx="84" cy="80" r="28" fill="#FFF4D6" stroke="#8a5a1f" stroke-width="5"/>'
        '<path d="M84 64 V80 H96" fill="none" stroke="#8a5a1f" stroke-width="5" '
        'stroke-linecap="round" stroke-linejoin="round"/>'))


def infinite_heart():
    heart = ("M60 104 C 20 76 8 56 8 38 C 8 20 22 8 38 8 C 48 8 56 14 60 22 C 64 14 72 8 82 8 "
             "C 98 8 112 20 112 38 C 112 56 100 76 60 104 Z")
    return svg(120, 120, (
        f'<path d="{heart}" fill="#F0506E" stroke="#8a1f3c" stroke-width="5"/>'
        '<path d="M36 50 C 36 36 56 36 60 50 C 64 64 84 64 84 50 C 84 36 64 36 60 50 '
        'C 56 64 36 64 36 50 Z" fill="none" stroke="#fff" stroke-width="7"/>'))


PICTURES = {
    "UI/Shop/tile_bg": lambda: plate(200, 250, "#FFF6E8", "#FFD9A8", "#B8743A"),
    "UI/Shop/tile_free": lambda: plate(200, 250, "#EAF9E0", "#B9E8A0", "#4C8A2A"),
    "UI/Shop/tile_adfree": lambda: plate(200, 250, "#E8F4FF", "#B3D8F8", "#3A6EA8"),
    "UI/Shop/tile_gift": lambda: plate(200, 300, "#FFF4E0", "#FFD08A", "#A8642A"),
    "UI/Shop/tab_on": lambda: plate(200, 84, "#FF9CC6", "#E8558F", "#8a1f4c", 22),
    "UI/Shop/tab_off": lambda: plate(200, 84, "#F3D6E6", "#C99AB6", "#7a4a66", 22),
    "UI/Shop/btn_price": lambda: plate(170, 70, "#9BE86C", "#43A82A", "#23621a", 24),
    "UI/Shop/sale_badge": sale_badge,
    "UI/Shop/gift_sugar": lambda: gift("#FF9CC6", "#FFE066", 0.8),
    "UI/Shop/gift_bravo": lambda: gift("#8CD0FF", "#FF6B8A", 1.0),
    "UI/Shop/gift_family": lambda: gift("#B98CFF", "#7CE0A0", 1.2),
    "UI/Shop/adfree": adfree,
    "UI/Shop/hour_pack": hour_pack,
    "UI/Shop/lives_infinite": infinite_heart,
}


# ---- templates -------------------------------------------------------------------------------

def rt(size, pos=(0, 0), anchor_min=None, anchor_max=None):
    t = {"type": "RectTransform", "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if anchor_min is not None:
        t["anchorMin"] = list(anchor_min)
        t["anchorMax"] = list(anchor_max)
    return t


def text(value, size, colour=INK, align="MiddleCenter", bold=True, outline=None):
    comps = [{"type": "Text", "text": value, "fontSize": size, "color": colour,
              "alignment": align, "horizontalOverflow": "Wrap", "verticalOverflow": "Truncate",
              "bestFit": True, "minSize": max(12, size // 2), "maxSize": size,
              "raycastTarget": False}]
    if bold:
        comps[0]["fontStyle"] = "Bold"
    if outline:
        comps.append({"type": "Outline", "effectColor": outline, "effectDistance": [2, -2]})
    return comps


def node(name, transform, components=None, children=None, active=True):
    n = {"name": name, "transform": transform, "components": components or []}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(sprite, raycast=False, sliced=False, preserve=False):
    c = {"type": "Image", "sprite": sprite}
    if not raycast:
        c["raycastTarget"] = False
    if sliced:
        c["imageType"] = "Sliced"
    if preserve:
        c["preserveAspect"] = True
    return c


def button(name, size, pos, sprite, label=None, label_name=None, children=None, sliced=False,
           active=True):
    kids = list(children or [])
    if label is not None:
        kids.append(node(label_name or (name + "Text"), rt((-24, -12), (0, 2), (0, 0), (1, 1)),
                         text(label, 30, WHITE, outline="#2A0C40")))
    return node(name, rt(size, pos), [image(sprite, raycast=True, sliced=sliced),
                                      {"type": "Button"}], kids, active)


def panel_root(name, component, children):
    return {"name": name, "layer": "UI",
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                          "sizeDelta": [0, 0]},
            "components": [{"type": "CanvasGroup"}, {"type": component}],
            "children": children}


def gold_tile():
    """One gold pack (the template "Lgold" copies; component BuyGoldeUI_Lgold)."""
    return {
        "name": "Lgold", "layer": "UI", "transform": rt((200, 250)),
        "components": [image("UI/Shop/tile_bg"), {"type": "BuyGoldeUI_Lgold"}],
        "children": [
            node("IconObj", rt((120, 100), (0, 52)), [image("Img/Shop/gold_0", preserve=True)]),
            node("Sremark", rt((180, 44), (0, -16)), text("0", 36, "#B8641A", outline=WHITE)),
            node("GBnumberText", rt((96, 30), (-44, 118)),
                 text("0", 24, WHITE, outline="#8a1f4c")),
            node("LivenumberText", rt((80, 30), (52, 118)),
                 text("0H", 24, WHITE, outline="#8a1f4c")),
            # Below the bonus gold, on the icon's left, so that it hides no number.
            node("SaleObj", rt((72, 72), (-74, 56)), [image("UI/Shop/sale_badge")],
                 active=False),
            node("PayKeyTextObj", rt((10, 10), (0, 0)), text("", 10), active=False),
            button("Pay_Btn", (170, 70), (0, -86), "UI/Shop/btn_price",
                   children=[node("MMoney", rt((-20, -10), (0, 2), (0, 0), (1, 1)),
                                  text("$0.99", 30, WHITE, outline="#23621a"))]),
        ]}


def gold_shop():
    tabs = node("S_GameObject", rt((640, 90), (0, 392)), [], [
        node(name, rt((200, 84), (x, 0)), [image("UI/Shop/tab_off", raycast=True),
                                           {"type": "Button"}],
             [node(title, rt((-20, -10), (0, 2), (0, 0), (1, 1)),
                   text(label, 28, WHITE, outline="#2A0C40"))])
        for name, title, label, x in [("S_TButton", "Title11", "Daily Deals", -210),
                                      ("S_TButton1", "Title12", "Gift Packs", 0),
                                      ("S_TButton2", "Title13", "Gold", 210)]])
    free_tile = node("LgoldFree", rt((200, 250)), [image("UI/Shop/tile_free")], [
        node("FreeImage", rt((110, 100), (0, 52)), [image("Img/Shop/gold_0", preserve=True)]),
        node("FreeSRemark", rt((180, 44), (0, -16)),
             text("Free gold", 30, "#3A6A1A", outline=WHITE)),
        button("N_FreeiMoneyBtn", (170, 70), (0, -86), "UI/Shop/btn_price",
               children=[node("FreeMMoney", rt((-60, -10), (24, 2), (0, 0), (1, 1)),
                              text("Free", 30, WHITE, outline="#23621a")),
                         node("VideoIcon", rt((44, 44), (-54, 2)),
                              [image("UI/Map/icon_video", preserve=True)])]),
        button("N_FreeiMoneyBtn1", (170, 70), (0, -86), "UI/Common/bar_bg", sliced=True,
               active=False,
               children=[node("timetext", rt((-20, -10), (0, 2), (0, 0), (1, 1)),
                              text("00:00", 30, WHITE, outline="#2A0C40"))]),
    ])
    adfree_tile = node("LgoldADFree", rt((200, 250)), [image("UI/Shop/tile_adfree")], [
        node("ADImage", rt((110, 100), (0, 52)), [image("UI/Shop/adfree", preserve=True)]),
        node("ADsRemark", rt((180, 44), (0, -16)), text("No ads", 30, "#1f4a7a", outline=WHITE)),
        button("N_ADFreeiMoneyBtn", (170, 70), (0, -86), "UI/Shop/btn_price",
               children=[node("ADMMoney", rt((-20, -10), (0, 2), (0, 0), (1, 1)),
                              text("$2.99", 30, WHITE, outline="#23621a"))]),
    ], active=False)
    tile_template = gold_tile()
    tile_template["active"] = False
    grid = node("Buygrld", rt((640, 790), (0, -8)),
                [{"type": "GridLayoutGroup", "cellSize": [200, 250], "spacing": [16, 16],
                  "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
                  "constraintCount": 3}],
                [free_tile, tile_template, adfree_tile])
    gold_page = node("bg", rt((660, 780), (0, -40)), [], [
        node("goldbg11", rt((660, 780)), [], [node("goldbg12", rt((660, 780)), [], [grid])])])

    def gift_button(name, sprite, title, price_name, x):
        return node(name, rt((200, 300), (x, 0)), [image("UI/Shop/tile_gift", raycast=True),
                                                   {"type": "Button"}], [
            node(name + "Image", rt((150, 150), (0, 50)), [image(sprite, preserve=True)]),
            node(name + "Title", rt((180, 40), (0, -44)), text(title, 26, "#8a4a1a", outline=WHITE)),
            node(price_name + "Plate", rt((170, 64), (0, -106)), [image("UI/Shop/btn_price")], [
                node(price_name, rt((-20, -10), (0, 2), (0, 0), (1, 1)),
                     text("$0.99", 28, WHITE, outline="#23621a"))]),
        ])
    gifts_page = node("libao", rt((660, 780), (0, -40)), [], [
        node("goldbg13", rt((660, 780)), [], [node("Buygrld11", rt((660, 320), (0, 160)), [], [
            gift_button("S_lbButton", "UI/Shop/gift_sugar", "Sugar Gift", "SL1Text", -212),
            gift_button("S_lbButton2", "UI/Shop/gift_bravo", "Bravo Gift", "SL2Text", 0),
            gift_button("S_lbButton3", "UI/Shop/gift_family", "Family Gift", "SL3Text", 212),
        ])])])
    offer_parent = node("Buygrld11", rt((640, 500), (0, 120)),
                        [{"type": "GridLayoutGroup", "cellSize": [200, 250], "spacing": [12, 12],
                          "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
                          "constraintCount": 3}])
    offers_page = node("daoju", rt((660, 780), (0, -40)), [], [
        node("goldbg", rt((660, 780)), [], [
            offer_parent,
            node("goldbgText", rt((560, 120), (0, 40)),
                 text("Sold out for today", 34, INK, outline=WHITE), active=False)])])
    return panel_root("BuyGoldPanel", "BuyGoldPanel", [
        node("BgImage", rt((700, 1060), (0, -10)), [image("UI/Common/panel_bg", sliced=True)], [
            node("Title", rt((460, 70), (0, 478)), text("Shop", 50, PINK, outline=WHITE)),
            button("S_CloseButton", (96, 96), (306, 500), "UI/Level/btn_close"),
        ]),
        tabs, gold_page, gifts_page, offers_page,
    ])


def buy_lives():
    return panel_root("BuyLivesPanel", "BuyLivesPanel", [
        node("bg", rt((600, 700), (0, 20)), [image("UI/Common/panel_bg", sliced=True)], [
            node("BuyliveTitle", rt((420, 80), (0, 270)), text("Lives", 50, PINK, outline=WHITE)),
            node("center2", rt((180, 170), (0, 110)), [image("UI/Result/heart", preserve=True)]),
            node("TimeFull", rt((220, 64), (0, 110)), text("0/5", 44, WHITE, outline="#8a1f3c")),
            node("remark", rt((500, 100), (0, -40)),
                 text("Refill your lives to full!", 32, INK, bold=False)),
            node("Retryt_BUtton", rt((300, 100), (0, -160)),
                 [image("UI/Common/btn_green", raycast=True, sliced=True), {"type": "Button"}], [
                     node("iGold", rt((200, 70), (20, 2)), text("60", 40, WHITE,
                                                                outline="#23621a"), [
                         node("Image", rt((56, 56), (-80, 0)),
                              [image("Img/ShowIcon/boosters_icon_6", preserve=True)])])]),
            button("S_CloseButton", (96, 96), (262, 312), "UI/Level/btn_close"),
            node("advertisingButton", rt((300, 90), (0, -270)),
                 [image("UI/Common/btn_blue", raycast=True, sliced=True), {"type": "Button"}], [
                     node("freeText", rt((-40, -10), (10, 2), (0, 0), (1, 1)),
                          text("Free", 32, WHITE, outline="#1f3a6a"))], active=False),
        ])])


def one_hour_pack():
    return panel_root("BuyOneHLibaoPanel", "BuyOneHLibaoPanel", [
        node("Image", rt((600, 640), (0, 20)), [image("UI/Common/panel_bg", sliced=True)]),
        node("Titlebg", rt((460, 90), (0, 290)), [image("UI/Level/banner_ribbon")], [
            # Inside the ribbon's plate, clear of its folded ends.
            node("SaleTitle", rt((-110, -16), (0, 6), (0, 0), (1, 1)),
                 text("Unlimited lives", 36, WHITE, outline="#8a1f4c"))]),
        node("Image2", rt((200, 200), (0, 110)), [image("UI/Shop/hour_pack", preserve=True)]),
        node("SaleText", rt((480, 90), (0, -40)),
             text("One hour of unlimited lives", 32, INK, bold=False)),
        node("PayButton", rt((300, 100), (0, -170)),
             [image("UI/Common/btn_green", raycast=True, sliced=True), {"type": "Button"}], [
                 node("Text", rt((-40, -10), (0, 2), (0, 0), (1, 1)),
                      text("$0.99", 38, WHITE, outline="#23621a")),
                 node("Image (2)", rt((72, 72), (140, 40)), [image("UI/Shop/sale_badge")], [
                     node("SaleText", rt((60, 30), (0, 0)), text("", 20, WHITE))])]),
        button("S_CloseButton", (96, 96), (262, 312), "UI/Level/btn_close"),
    ])


TEMPLATES = {
    "Prefabs/UI/BuyGoldPanel": gold_shop,
    "Prefabs/UI/Shop/Lgold": gold_tile,
    "Prefabs/UI/BuyLivesPanel": buy_lives,
    "Prefabs/UI/BuyOneHLibaoPanel": one_hour_pack,
}


def write(path, text_):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text_)


def main(argv):
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    if len(argv) > 2 and argv[1] == "--root":
        root = argv[2]
    for path, make in PICTURES.items():
        write(os.path.join(root, "art", path + ".svg"), make())
    for path, make in TEMPLATES.items():
        write(os.path.join(root, "assets", path + ".json"), json.dumps(make(), indent=1) + "\n")
    print("wrote", len(PICTURES), "pictures and", len(TEMPLATES), "templates")


if __name__ == "__main__":
    main(sys.argv)
