#!/usr/bin/env python3
"""Pictures and panel templates of the map's daily features.

Writes:
  art/UI/Meta/*.svg                       the tiles, stamp, wheel, pointer, cards, box
  assets/Prefabs/UI/SignPanel.json        the seven-day sign-in
  assets/Prefabs/UI/LotteryPanel.json     the prize wheel
  assets/Prefabs/UI/ChallengePanel.json   the daily challenge list
  assets/Prefabs/UI/AwardCataloguePanel.json  the free-video gift cycle
  assets/Prefabs/UI/TreasureBoxPanel.json  the treasure reward
  assets/Prefabs/Level/AwardBox.json      the flying treasure box
  assets/Anim/UI/SignTile.json            the day tile's "add" / "none" states

Run from the repository root: python3 tools/art/gen_meta1_art.py. Standard library only.
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "art", "UI", "Meta")
PREFABS = os.path.join(ROOT, "assets", "Prefabs")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def svg(name, w, h, body):
    write(os.path.join(ART, name + ".svg"),
          f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
          f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


# ---- pictures ---------------------------------------------------------------------------------

def pictures():
    grad = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{b}"/>'
            '</linearGradient></defs>')
    svg("tile", 150, 180, grad.format(a="#FFF4D6", b="#FFD98A") +
        '<rect x="4" y="4" width="142" height="172" rx="22" fill="url(#g)" '
        'stroke="#E59A3C" stroke-width="6"/>')
    svg("tile7", 300, 180, grad.format(a="#FFE6F0", b="#FFB3CF") +
        '<rect x="4" y="4" width="292" height="172" rx="24" fill="url(#g)" '
        'stroke="#D9487F" stroke-width="6"/>')
    svg("stamp", 120, 120,
        '<circle cx="60" cy="60" r="52" fill="#3CB371" fill-opacity="0.85" stroke="#1E7A46" '
        'stroke-width="6"/><path d="M34 62 L54 82 L88 40" fill="none" stroke="#FFFFFF" '
        'stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>')
    svg("glow", 170, 200,
        '<rect x="6" y="6" width="158" height="188" rx="26" fill="none" stroke="#FFF36B" '
        'stroke-width="10" stroke-opacity="0.9"/>')
    # The wheel: eight sectors centred on multiples of 45 degrees from the top.
    r = 300
    c = 310
    colours = ["#FF7AA8", "#FFD35C", "#7BD67B", "#6EC3FF", "#B98AFF", "#FF9F5A", "#5ED6C9",
               "#F46A6A"]
    parts = [f'<circle cx="{c}" cy="{c}" r="{r + 8}" fill="#C2185B"/>']
    for i in range(8):
        a0 = math.radians(-22.5 + 45 * i)
        a1 = math.radians(22.5 + 45 * i)
        x0, y0 = c + r * math.sin(a0), c - r * math.cos(a0)
        x1, y1 = c + r * math.sin(a1), c - r * math.cos(a1)
        parts.append(f'<path d="M{c} {c} L{x0:.2f} {y0:.2f} A{r} {r} 0 0 1 {x1:.2f} {y1:.2f} Z" '
                     f'fill="{colours[i]}" stroke="#FFFFFF" stroke-width="4"/>')
    for i in range(16):
        a = math.radians(11.25 + 22.5 * i)
        parts.append(f'<circle cx="{c + (r + 1) * math.sin(a):.2f}" '
                     f'cy="{c - (r + 1) * math.cos(a):.2f}" r="6" fill="#FFF6C8"/>')
    parts.append(f'<circle cx="{c}" cy="{c}" r="46" fill="#FFFFFF" stroke="#C2185B" '
                 'stroke-width="8"/>')
    svg("wheel", 2 * c, 2 * c, "\n".join(parts))
    svg("pointer", 80, 120,
        '<path d="M40 116 L8 28 A34 34 0 1 1 72 28 Z" fill="#E53935" stroke="#FFFFFF" '
        'stroke-width="6" stroke-linejoin="round"/><circle cx="40" cy="36" r="12" '
        'fill="#FFFFFF"/>')
    svg("btn_gray", 260, 110,
        '<rect x="4" y="4" width="252" height="102" rx="40" fill="#9E9E9E" stroke="#6D6D6D" '
        'stroke-width="6"/>')
    svg("btn_gold", 260, 110,
        '<rect x="4" y="4" width="252" height="102" rx="40" fill="#FFB300" stroke="#C77800" '
        'stroke-width="6"/><circle cx="52" cy="55" r="26" fill="#FFE082" stroke="#C77800" '
        'stroke-width="5"/>')
    svg("row_bg", 600, 200, grad.format(a="#FFFFFF", b="#FFE9F1") +
        '<rect x="4" y="4" width="592" height="192" rx="26" fill="url(#g)" stroke="#F48FB1" '
        'stroke-width="6"/>')
    svg("card_back", 160, 180,
        '<rect x="4" y="4" width="152" height="172" rx="20" fill="#8E6CEF" stroke="#5E3FC2" '
        'stroke-width="6"/><path d="M80 40 L94 74 L130 76 L102 98 L112 134 L80 114 L48 134 '
        'L58 98 L30 76 L66 74 Z" fill="#FFE082"/>')
    svg("card_front", 160, 180, grad.format(a="#FFFFFF", b="#E8F4FF") +
        '<rect x="4" y="4" width="152" height="172" rx="20" fill="url(#g)" stroke="#64B5F6" '
        'stroke-width="6"/>')
    svg("marker", 176, 196,
        '<rect x="6" y="6" width="164" height="184" rx="24" fill="none" stroke="#FF5252" '
        'stroke-width="10"/>')
    svg("chest", 200, 170,
        '<rect x="14" y="70" width="172" height="92" rx="12" fill="#B8732E" stroke="#6D3F12" '
        'stroke-width="6"/><path d="M14 76 Q100 -4 186 76 Z" fill="#D08A3C" stroke="#6D3F12" '
        'stroke-width="6"/><rect x="88" y="62" width="24" height="36" rx="4" fill="#FFD54F" '
        'stroke="#6D3F12" stroke-width="4"/><rect x="14" y="100" width="172" height="12" '
        'fill="#FFD54F"/>')
    svg("icon_catalogue", 100, 100,
        '<rect x="14" y="30" width="72" height="58" rx="8" fill="#FF7043" stroke="#FFFFFF" '
        'stroke-width="5"/><rect x="8" y="18" width="84" height="20" rx="6" fill="#FFCA28" '
        'stroke="#FFFFFF" stroke-width="5"/><rect x="44" y="18" width="12" height="70" '
        'fill="#FFFFFF"/><path d="M50 18 C36 0 22 6 30 16 Z M50 18 C64 0 78 6 70 16 Z" '
        'fill="#FFCA28" stroke="#FFFFFF" stroke-width="4"/>')
    svg("event_sale", 120, 120,
        '<circle cx="60" cy="60" r="54" fill="#FF5252" stroke="#FFFFFF" stroke-width="6"/>'
        '<path d="M36 80 L84 40" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>'
        '<circle cx="40" cy="44" r="10" fill="#FFFFFF"/><circle cx="80" cy="76" r="10" '
        'fill="#FFFFFF"/>')
    svg("event_sale80", 120, 120,
        '<circle cx="60" cy="60" r="54" fill="#FFB300" stroke="#FFFFFF" stroke-width="6"/>'
        '<path d="M36 80 L84 40" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>'
        '<circle cx="40" cy="44" r="10" fill="#FFFFFF"/><circle cx="80" cy="76" r="10" '
        'fill="#FFFFFF"/>')


# ---- template helpers -------------------------------------------------------------------------

def rect(size, pos=(0, 0), **kw):
    t = {"type": "RectTransform", "sizeDelta": list(size), "anchoredPosition": list(pos)}
    t.update(kw)
    return t


def node(name, size, pos=(0, 0), comps=None, children=None, active=True, rotation=None):
    n = {"name": name, "transform": rect(size, pos)}
    if rotation is not None:
        n["transform"]["rotation"] = rotation
    if not active:
        n["active"] = False
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite, **kw):
    c = {"type": "Image", "sprite": sprite}
    c.update(kw)
    return c


def text(s, size=36, color="#8A1F4C", bold=True, align="MiddleCenter"):
    return {"type": "Text", "text": s, "fontSize": size, "fontStyle": "Bold" if bold else "Normal",
            "color": color, "alignment": align, "horizontalOverflow": "Wrap",
            "verticalOverflow": "Truncate", "bestFit": True, "minSize": 12, "maxSize": size,
            "raycastTarget": False}


def label(name, s, size, pos, box, color="#8A1F4C", active=True):
    return node(name, box, pos, [text(s, size, color)], active=active)


BUTTON = {"type": "Button"}


def close_button(pos):
    return node("S_CloseButton", (96, 96), pos, [image("UI/Level/btn_close"), BUTTON])


def panel_root(name, comp, children):
    return {"name": name, "layer": "UI",
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                          "sizeDelta": [0, 0]},
            "components": [{"type": "CanvasGroup"}, comp],
            "children": children}


def save_template(rel, tree):
    write(os.path.join(PREFABS, rel), json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


# ---- the sign-in ------------------------------------------------------------------------------

def sign_panel():
    tiles = []
    for d in range(1, 8):
        if d < 7:
            x = -200 + 200 * ((d - 1) % 3)
            y = 210 - 200 * ((d - 1) // 3)
            kids = [
                node("glow", (170, 200), (0, 0), [image("UI/Meta/glow")], active=False),
                label("day", "Day %d" % d, 28, (0, 66), (140, 40)),
                node("Image", (96, 96), (0, 4), [image("Img/ShowIcon/boosters_icon_6",
                                                       preserveAspect=True)]),
                label("num", "x1", 30, (0, -62), (140, 40), "#5A2A00"),
                node("ok", (120, 120), (0, 0), [], [
                    node("Image (1)", (110, 110), (0, 0), [image("UI/Meta/stamp")])],
                    active=False),
            ]
            tiles.append(node("btn%d" % d, (150, 180), (x, y),
                              [image("UI/Meta/tile"), BUTTON,
                               {"type": "Animator", "controller": "Anim/UI/SignTile"}], kids))
        else:
            kids = [
                node("glow", (320, 200), (0, 0), [image("UI/Meta/glow", imageType="Simple")],
                     active=False),
                label("day", "Day 7", 30, (0, 66), (280, 40)),
                node("Image1", (80, 80), (-60, 4), [image("Img/ShowIcon/boosters_icon_6",
                                                          preserveAspect=True)]),
                label("num1", "x1", 28, (-60, -62), (100, 40), "#5A2A00"),
                node("Image2", (80, 80), (60, 4), [image("Img/ShowIcon/boosters_icon_5",
                                                        preserveAspect=True)]),
                label("num2", "x1", 28, (60, -62), (100, 40), "#5A2A00"),
                # The third reward of day 7 shows in the reward display only.
                label("num3", "", 28, (120, -62), (60, 40), "#5A2A00"),
                node("ok", (120, 120), (0, 0), [], [
                    node("Image (1)", (110, 110), (0, 0), [image("UI/Meta/stamp")])],
                    active=False),
            ]
            tiles.append(node("btn7", (300, 180), (0, -190),
                              [image("UI/Meta/tile7"), BUTTON,
                               {"type": "Animator", "controller": "Anim/UI/SignTile"}], kids))
    comp = {"type": "SignPanel", "title": "bg/title", "SignIn": "Continue_Button/SignIn",
            "ContinueText": ["SignObj/btn%d/day" % d for d in range(1, 8)],
            "SignObl": "SignObj"}
    tree = panel_root("SignPanel", comp, [
        node("bg", (640, 900), (0, 20), [image("UI/Common/panel_bg", imageType="Sliced")], [
            label("title", "Daily Sign-in", 50, (0, 380), (440, 80), "#D9487F"),
            close_button((272, 400)),
        ]),
        node("SignObj", (640, 700), (0, 0), [], tiles),
        node("Continue_Button", (300, 110), (0, -375),
             [image("UI/Common/btn_green", imageType="Sliced"), BUTTON],
             [label("SignIn", "Sign in", 40, (0, 4), (260, 80), "#FFFFFF")]),
    ])
    save_template("UI/SignPanel.json", tree)
    controller = {
        "parameters": [{"name": "add", "type": "trigger"}, {"name": "none", "type": "trigger"}],
        "defaultState": "idle",
        "states": [
            {"name": "idle", "clip": {"length": 0, "loop": False, "curves": []}},
            {"name": "add", "clip": {"length": 1.0, "loop": True, "curves": [
                {"path": "glow", "property": "active", "keys": [{"time": 0, "value": True}]},
                {"path": "", "property": "scale", "keys": [
                    {"time": 0, "value": [1, 1], "curve": "InOutSine"},
                    {"time": 0.5, "value": [1.06, 1.06], "curve": "InOutSine"},
                    {"time": 1.0, "value": [1, 1]}]}]}},
            {"name": "none", "clip": {"length": 0, "loop": False, "curves": [
                {"path": "glow", "property": "active", "keys": [{"time": 0, "value": False}]},
                {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]}},
        ],
        "transitions": [
            {"from": "Any", "to": "add", "conditions": [{"param": "add"}]},
            {"from": "Any", "to": "none", "conditions": [{"param": "none"}]},
        ],
    }
    write(os.path.join(ROOT, "assets", "Anim", "UI", "SignTile.json"),
          json.dumps(controller, indent=1) + "\n")


# ---- the lottery ------------------------------------------------------------------------------

def lottery_panel():
    icons, texts = [], []
    for n in range(1, 9):
        # Segment n sits 45 x (n - 2) degrees anticlockwise from the top, so that the stopping
        # turn of index k (-(45 k + 315) degrees) brings segment k + 1 under the pointer.
        phi = 45 * (n - 2)
        a = math.radians(phi)
        icons.append(node("R%d" % n, (86, 86), (-200 * math.sin(a), 200 * math.cos(a)),
                          [image("Img/ShowIcon/boosters_icon_6", preserveAspect=True)],
                          rotation=phi))
        texts.append(node("Text%d" % n, (120, 44), (-128 * math.sin(a), 128 * math.cos(a)),
                          [text("x1", 30, "#FFFFFF")], rotation=phi))
    comp = {"type": "LotteryPanel", "ZhuanpanObj": "bg_ft/Image_ft",
            "zhizhentop": "bg_ft/zhizhentop", "LotteryUIIconObjFather": "bg_ft/Image_ft/R_ft",
            "LotteryUITextObjFather": "bg_ft/Image_ft/Text_ft",
            "Stop_Button": "bg_ft/BtLayout/Stop_Button",
            "ViewAd_Button": "bg_ft/BtLayout/ViewAd_Button",
            "Free_Button": "bg_ft/BtLayout/Free_Button", "pay_Button": "bg_ft/BtLayout/pay_Button",
            "grayImg": "UI/Meta/btn_gray", "salemoney": "bg_ft/BtLayout/Stop_Button/Text",
            "salemoney1": "bg_ft/title3", "salemoney2": "bg_ft/title1",
            "salemoney3": "bg_ft/title2", "Free1": "bg_ft/BtLayout/ViewAd_Button/Text",
            "Free2": "bg_ft/BtLayout/Free_Button/Text"}

    def btn(name, sprite, caption, active):
        return node(name, (260, 110), (0, 0), [image(sprite, imageType="Sliced"), BUTTON],
                    [label("Text", caption, 38, (0, 4), (220, 80), "#FFFFFF")], active=active)

    pay = node("pay_Button", (260, 110), (0, 0), [image("UI/Meta/btn_gold"), BUTTON],
               [label("Text", "50", 40, (24, 4), (160, 80), "#FFFFFF")], active=False)
    # Drawn at nine tenths so that the pointer on its rim leaves room for the subtitle above.
    wheel = node("Image_ft", (620, 620), (0, 0), [image("UI/Meta/wheel")], [
        node("R_ft", (620, 620), (0, 0), [], icons),
        node("Text_ft", (620, 620), (0, 0), [], texts),
    ])
    wheel["transform"]["scale"] = 0.9
    tree = panel_root("LotteryPanel", comp, [
        node("bg_ft", (660, 1000), (0, 20), [image("UI/Common/panel_bg", imageType="Sliced")], [
            label("title1", "Lucky Wheel", 50, (0, 440), (460, 80), "#D9487F"),
            label("title2", "Spin for prizes!", 30, (0, 380), (520, 50)),
            close_button((282, 450)),
            wheel,
            # The pointer's tip reaches into the rim; its top stays clear of the subtitle.
            node("zhizhentop", (80, 120), (0, 290), [image("UI/Meta/pointer")]),
            label("title3", "Watch a video for a free spin", 28, (0, -320), (560, 50)),
            node("BtLayout", (600, 120), (0, -410), [], [
                btn("Stop_Button", "UI/Level/btn_red", "Stop", False),
                btn("ViewAd_Button", "UI/Common/btn_green", "Free", False),
                btn("Free_Button", "UI/Common/btn_blue", "Free", False),
                pay,
            ]),
        ]),
    ])
    save_template("UI/LotteryPanel.json", tree)


# ---- the challenges ---------------------------------------------------------------------------

def challenge_panel():
    # Hidden until a reward of the row fills them.
    rewards = [node("reward%d" % k, (56, 56), (110 + 80 * (k - 1), -56),
                    [image("Img/ShowIcon/boosters_icon_6", preserveAspect=True)],
                    [label("Text", "x1", 22, (0, -32), (90, 28), "#5A2A00")], active=False)
               for k in (1, 2, 3)]
    row_comp = {"type": "ChallengeObj", "objTitle": "objTitle", "objTitle2": "objTitle2",
                "objImg": "objImg", "imgline": "line/imgline", "imglineText": "line/imglineText",
                "btn1text": "N_ClaimButton/btn1text", "btn2text": "N_SkipButton/btn2text",
                "btn3text": "N_SkipButton/btn3text", "reward": "reward",
                "btn2Obj": "N_SkipButton", "btn2Sp": "UI/Meta/btn_gray",
                "ClaimButton": "N_ClaimButton", "jiesuo": "jiesuo", "H24Text": "jiesuo/H24Text"}
    row = node("ChallengeObj", (600, 200), (0, 0), [image("UI/Meta/row_bg", imageType="Simple"),
                                                    row_comp], [
        node("objImg", (110, 110), (-230, 20), [image("Img/challenge/icon_pass",
                                                      preserveAspect=True)]),
        label("objTitle", "Challenge", 32, (-10, 62), (300, 44), "#8A1F4C"),
        label("objTitle2", "", 24, (-10, 22), (300, 40), "#5A2A00"),
        node("line", (300, 30), (-10, -18), [image("UI/Common/bar_bg", imageType="Sliced")], [
            node("imgline", (300, 30), (0, 0), [image("UI/Common/bar_fill", imageType="Filled",
                                                      fillMethod="Horizontal", fillAmount=0)]),
            label("imglineText", "0 / 1", 22, (0, 0), (280, 30), "#FFFFFF"),
        ]),
        node("reward", (300, 80), (-270, 0), [], rewards),
        node("N_ClaimButton", (150, 70), (215, 30), [image("UI/Common/btn_green",
                                                          imageType="Simple"), BUTTON],
             [label("btn1text", "Claim", 28, (0, 2), (130, 50), "#FFFFFF")]),
        node("N_SkipButton", (150, 70), (215, -50), [image("UI/Common/btn_blue",
                                                          imageType="Simple"), BUTTON],
             [label("btn2text", "10", 26, (40, 2), (60, 50), "#FFFFFF"),
              label("btn3text", "Skip", 26, (-20, 2), (90, 50), "#FFFFFF")]),
        node("jiesuo", (600, 200), (0, 0), [], [label("H24Text", "", 30, (0, 0), (300, 50))],
             active=False),
    ])
    row["name"] = "ChallengeObj"
    row.pop("active", None)
    row["layer"] = "UI"
    # The row is a template of its own, so the panel's binding never wires its buttons.
    save_template("UI/Challenge/ChallengeObj.json", row)
    null_row = node("NullObj", (600, 200), (0, 0), [image("UI/Meta/row_bg")],
                    [label("Text", "A new challenge comes tomorrow", 30, (0, 0), (540, 120))],
                    active=False)
    comp = {"type": "ChallengePanel", "ChallengeFather": "bg/Scroll/ChallengeFather",
            "ChallengeObj": "Prefabs/UI/Challenge/ChallengeObj", "NullObj": "bg/NullObj", "title": "bg/title"}
    tree = panel_root("ChallengePanel", comp, [
        node("bg", (660, 900), (0, 20), [image("UI/Common/panel_bg", imageType="Sliced")], [
            label("title", "Daily Challenges", 48, (0, 380), (460, 80), "#D9487F"),
            node("S_CloseButton", (96, 96), (282, 400), [image("UI/Level/btn_close"), BUTTON]),
            node("Scroll", (620, 700), (0, -30), [], [
                node("ChallengeFather", (620, 700), (0, 0),
                     [{"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment":
                       "UpperCenter", "childForceExpandWidth": False,
                       "childForceExpandHeight": False, "childControlWidth": False,
                       "childControlHeight": False}]),
            ]),
            null_row,
        ]),
    ])
    save_template("UI/ChallengePanel.json", tree)


# ---- the award catalogue and the treasure box -------------------------------------------------

def award_catalogue_panel():
    cards = []
    for k in range(9):
        name = "frontImage" if k == 0 else "frontImage (%d)" % k
        x = -190 + 190 * (k % 3)
        y = 200 - 210 * (k // 3)
        cards.append(node(name, (160, 180), (x, y), [image("UI/Meta/card_front")], [
            node("reverse1", (160, 180), (0, 0), [], [
                label("IdText", str(k + 1), 26, (-54, 64), (40, 36), "#1565C0"),
                node("awardImage", (90, 90), (0, 8), [image("Img/ShowIcon/boosters_icon_6",
                                                            preserveAspect=True)]),
                label("numberText", "1", 28, (0, -60), (140, 40), "#5A2A00"),
            ]),
            node("reverseImage", (176, 196), (0, 0), [image("UI/Meta/marker")], active=False),
        ]))
    paths = ["bgImage/SImage/" + c["name"] for c in cards]
    comp = {"type": "AwardCataloguePanel",
            "numberTexts": [p + "/reverse1/numberText" for p in paths],
            "awardImages": [p + "/reverse1/awardImage" for p in paths],
            "reverseImages": [p + "/reverseImage" for p in paths],
            "Title": "bgImage/Title", "Introduce": "bgImage/Introduce"}
    tree = panel_root("AwardCataloguePanel", comp, [
        node("bgImage", (660, 960), (0, 20), [image("UI/Common/panel_bg", imageType="Sliced")], [
            label("Title", "Free Gifts", 48, (0, 410), (460, 80), "#D9487F"),
            label("Introduce", "Each free video gives the next gift", 28, (0, 350), (580, 60)),
            node("SImage", (600, 640), (0, -20), [], cards),
        ]),
        node("S_CloseButton", (96, 96), (282, 430), [image("UI/Level/btn_close"), BUTTON,
                                                     {"type": "BtnAnimationBase"}]),
    ])
    save_template("UI/AwardCataloguePanel.json", tree)


def special_awards_panel():
    comp = {"type": "TreasureBoxPanel", "AwardsImage": "BG/BG1/AwardsImage",
            "NumberText": "BG/BG1/AwardsImage/NumberText", "title": "BG/title",
            "OkText": "BG/OkButton/OkText", "CloseText": "BG/CloseButton/CloseText",
            "AdText": "BG/AdText"}
    tree = panel_root("TreasureBoxPanel", comp, [
        node("BG", (620, 720), (0, 20), [image("UI/Common/panel_bg", imageType="Sliced")], [
            label("title", "Treasure!", 48, (0, 290), (440, 80), "#D9487F"),
            node("S_CloseButton", (96, 96), (262, 310), [image("UI/Level/btn_close"), BUTTON]),
            node("BG1", (300, 260), (0, 60), [image("UI/Meta/card_front")], [
                node("AwardsImage", (150, 150), (0, 20), [image("Img/ShowIcon/boosters_icon_6",
                                                                preserveAspect=True)], [
                    label("NumberText", "+1", 40, (0, -100), (200, 60), "#5A2A00")]),
            ]),
            label("AdText", "Watch a video to open the box", 28, (0, -130), (540, 60)),
            node("OkButton", (260, 100), (-140, -250), [image("UI/Common/btn_green",
                                                              imageType="Sliced"), BUTTON],
                 [label("OkText", "Open", 36, (0, 4), (220, 70), "#FFFFFF")]),
            node("CloseButton", (260, 100), (140, -250), [image("UI/Common/btn_blue",
                                                                imageType="Sliced"), BUTTON],
                 [label("CloseText", "No thanks", 32, (0, 4), (220, 70), "#FFFFFF")]),
        ]),
    ])
    save_template("UI/TreasureBoxPanel.json", tree)
    box = {"name": "AwardBox", "layer": "UI", "transform": rect((150, 128), (640, 640)),
           "components": [image("UI/Meta/chest", preserveAspect=True), BUTTON,
                          {"type": "AwardBox"}]}
    save_template("Level/AwardBox.json", box)


def main():
    pictures()
    sign_panel()
    lottery_panel()
    challenge_panel()
    award_catalogue_panel()
    special_awards_panel()


if __name__ == "__main__":
    main()
