#!/usr/bin/env python3
"""Writes the China edition's panel templates and pictures (standard library only).

    python3 tools/art/gen_china_panels.py [--root DIR]

Templates under assets/Prefabs/UI/ (the node bindings are generated from them at build time):
the China lose and win layouts, the China win panel with its star box, the timed gift and the
VIP daily reward, the booster shop variant and the China lives panel, the backpack with its
tile, the China shop with its booster tile, and the sale pop-up; plus the opened star box
(Prefabs/UI/China/OpenBox). Pictures under art/: the gem icon, the map HUD's China buttons,
the star box and the tab plates, and the eleven sale backgrounds "Img/salesgift/sales_gem_<k>".

Texts on the templates are the edition's own (Chinese); language-table texts are set by code.
The files it writes are committed; the build only renders the SVGs (cmake/Art.cmake).
"""

import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
if "--root" in sys.argv:
    ROOT = sys.argv[sys.argv.index("--root") + 1]

PINK = "#D9487F"
INK = "#6A2A50"
WHITE = "#FFFFFF"
DARK = "#2A0C40"

# --------------------------------------------------------------------------------------------
# Template helpers.
# --------------------------------------------------------------------------------------------


def node(name, size=None, pos=(0, 0), comps=(), children=(), active=True, stretch=False,
         scale=None):
    t = {"type": "RectTransform"}
    if stretch:
        t.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    else:
        t["sizeDelta"] = list(size or (100, 100))
        t["anchoredPosition"] = list(pos)
    if scale is not None:
        t["scale"] = list(scale)
    n = {"name": name, "transform": t}
    if not active:
        n["active"] = False
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=None, sliced=False, raycast=False, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size=34, color=INK, bold=True, align="MiddleCenter"):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "horizontalOverflow": "Wrap", "verticalOverflow": "Truncate", "bestFit": True,
         "minSize": 14, "maxSize": size, "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def shadow():
    return {"type": "Shadow", "effectColor": "#00000055", "effectDistance": [2, -2]}


def fitter():
    return {"type": "ContentSizeFitter"}


def label(name, value, size, box, pos, color=INK, extra=(), active=True):
    """A text node with the text, shadow and size-fitter components of the layouts."""
    return node(name, box, pos, [text(value, size, color), shadow()] + list(extra),
                active=active)


def plain_label(name, value, size, box, pos, color=INK, active=True, outline=None):
    comps = [text(value, size, color)]
    if outline:
        comps.append({"type": "Outline", "effectColor": outline, "effectDistance": [2, -2]})
    return node(name, box, pos, comps, active=active)


def button(name, size, pos, sprite="UI/Common/btn_green", children=(), active=True):
    return node(name, size, pos, [image(sprite, sliced=True, raycast=True), {"type": "Button"}],
                children, active=active)


def btn_text(name, value, size=38):
    return node(name, comps=[text(value, size, WHITE),
                             {"type": "Outline", "effectColor": DARK, "effectDistance": [2, -2]}],
                stretch=True)


def close_button(name, pos):
    return node(name, (96, 96), pos, [image("UI/Level/btn_close", raycast=True), {"type": "Button"}])


def panel_root(name, component, children, component_props=None):
    comp = {"type": component}
    if component_props:
        comp.update(component_props)
    return {
        "name": name, "layer": "UI",
        "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                      "sizeDelta": [0, 0]},
        "components": [{"type": "CanvasGroup"}, comp],
        "children": list(children),
    }


def bg(children, size=(600, 820), pos=(0, 20), name="bg"):
    return node(name, size, pos, [image("UI/Common/panel_bg", sliced=True, raycast=True)], children)


def write(rel, doc):
    path = os.path.join(ROOT, "assets", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def stars_row(prefix="star", suffix="", y=210, holder=False):
    out = []
    for i, x in enumerate((-150, 0, 150)):
        y_i = y + (30 if i == 1 else 0)
        if holder:
            out.append(node("%s%d%s" % (prefix, i + 1, suffix), (130, 130), (x, y_i),
                            [image("UI/Hud/star_slot")]))
        else:
            out.append(node("%s%d%s" % (prefix, i + 1, suffix), (130, 130), (x, y_i),
                            [image("UI/Level/win_star")], active=False))
    return out


def star_box(prefix_path_names=True):
    """The star box strip: the bar, the count plate and the closed box."""
    line = node("line", (380, 34), (-40, 0), [image("UI/China/bar_bg", sliced=True)], [
        node("Image", (372, 26), (0, 0), [image("UI/China/bar_fill", imageType="Filled",
                                                fillMethod="Horizontal", fillOrigin=0,
                                                fillAmount=0)]),
    ])
    startbg = node("startbg", (130, 50), (-40, -40), [image("UI/China/count_plate", sliced=True)], [
        node("Image", (40, 40), (-44, 0), [image("UI/Hud/star_lit")]),
        label("Score (1)", "0/0", 28, (90, 44), (16, 0), WHITE, [fitter()]),
    ])
    box = node("box", (110, 110), (200, 6), [image("UI/China/star_box")], [
        node("Image", (60, 60), (30, 30), [image("UI/Level/win_sparkle")]),
    ])
    return node("Down", (560, 130), (0, -190), [], [line, startbg, box])


# --------------------------------------------------------------------------------------------
# The layouts of the China edition.
# --------------------------------------------------------------------------------------------


def lose_china():
    return panel_root("LoseChinaPanel", "LoseChinaPanel", [
        node("mask", comps=[image(color="#1A083099", raycast=True)], stretch=True),
        node("Panel", comps=[image(color="#00000000")], stretch=True, children=[
            bg([
                label("Fail_InterFace_Restart (1)", "再试一次吧！", 34, (500, 90), (0, 40)),
                node("Image", (420, 80), (0, 160), [image("UI/Result/remark_plate", sliced=True)], [
                    label("Win_InterFace_Score", "得分", 30, (160, 60), (-110, 0)),
                    label("Score", "0", 36, (220, 60), (80, 0), PINK),
                ]),
                node("center", (200, 200), (0, -80), [image("UI/Result/heart_slot")]),
                node("Titlebg", (480, 110), (0, 330), [image("UI/Level/banner_ribbon")], [
                    plain_label("Level_Interface_Level_S", "关卡", 46, (360, 80), (0, 6), PINK, outline=WHITE),
                    node("Image", (60, 60), (-200, 10), [image("UI/Hud/star_lit")]),
                ]),
                button("RetrytBtn", (320, 104), (0, -290), children=[
                    node("Fail_InterFace_Restart", comps=[text("重新开始", 38, WHITE), shadow(),
                                                          fitter()], stretch=True),
                ]),
                close_button("S_CloseButton", (262, 352)),
            ]),
        ]),
    ])


def win_ui_china():
    return panel_root("WinUIChinaPanel", "WinUIChinaPanel", [
        node("Panel", comps=[image(color="#1A083099", raycast=True)], stretch=True, children=[
            bg([node("center", (200, 200), (0, 60), [image("UI/Level/win_sparkle")])] +
               [node("Titlebg", (480, 110), (0, 340), [image("UI/Level/banner_ribbon")], [
                   plain_label("Level_Interface_Level_S", "关卡", 46, (360, 80), (0, 6), PINK, outline=WHITE)])] +
               stars_row() + stars_row(suffix=" (1)", holder=True) + [
                   node("Image", (420, 80), (0, -60), [image("UI/Result/remark_plate", sliced=True)], [
                       node("Image", (56, 56), (-170, 0), [image("UI/China/icon_gem")]),
                       label("ChinaAddText", "x0", 34, (160, 60), (-60, 0), PINK),
                       label("ChinaAddText (1)", "", 28, (200, 60), (110, 0)),
                   ]),
                   button("NextBtn", (320, 104), (0, -330), children=[
                       node("Win_InterFace_Next", comps=[text("继续", 38, WHITE), shadow(),
                                                         fitter()], stretch=True)]),
                   button("CloseBtn", (96, 96), (262, 352), "UI/Level/btn_close"),
                   label("Score", "0", 40, (300, 56), (80, 60), PINK),
                   label("Win_InterFace_Score", "得分", 32, (160, 56), (-120, 60)),
                   star_box_plain(),
               ]),
        ]),
    ])


def star_box_plain():
    d = star_box()
    return d


def win_china():
    return panel_root("WinChinaPanel", "WinChinaPanel", [
        node("Panel", comps=[image(color="#1A083099", raycast=True)], stretch=True, children=[
            bg([node("center", (220, 220), (0, 70), [image("UI/Level/win_sparkle")])] +
               [node("win_lightP", (10, 10), (0, 230))] +
               [node("Titlebg", (480, 110), (0, 350), [image("UI/Level/banner_ribbon")], [
                   plain_label("Level_Interface_Level_S", "关卡", 46, (360, 80), (0, 6), PINK, outline=WHITE)])] +
               stars_row(suffix=" (1)", holder=True) + stars_row() + [
                   label("Win_InterFace_HighScore", "最高分", 28, (160, 50), (-120, 10)),
                   label("best_score", "0", 32, (260, 50), (90, 10), INK),
                   label("Win_InterFace_Score", "得分", 32, (160, 56), (-120, 70)),
                   label("Score", "0", 40, (260, 56), (90, 70), PINK),
                   node("Image", (420, 80), (0, -80), [image("UI/Result/remark_plate", sliced=True)], [
                       node("GemIcon", (56, 56), (-150, 0), [image("UI/China/icon_gem")]),
                       label("ChinaAddText", "x0", 34, (200, 60), (0, 0), PINK, active=False),
                       label("ChinaAddText (1)", "", 26, (140, 60), (140, 0)),
                   ]),
                   button("NextBtn", (320, 104), (120, -350), active=False, children=[
                       node("Win_InterFace_Next", comps=[text("继续", 38, WHITE), shadow(),
                                                         fitter()], stretch=True)]),
                   close_button("S_CloseButton", (262, 362)),
                   star_box(),
               ]),
        ]),
    ], {"parUI_winStar": "Prefabs/UI/Hud/parUI_star", "OpenBox": "Prefabs/UI/China/OpenBox"})


def open_box():
    # The panel puts the opened box at the middle of its "Down" row with a scale of 100, so
    # the box is laid out in hundredths: it stands where the closed box ends its jump (4, 22)
    # at about the closed box's jumped size (2.6 skeleton units, 100 canvas units each).
    return {
        "name": "OpenBox", "layer": "UI",
        "transform": {"type": "RectTransform", "sizeDelta": [1, 1]},
        "children": [node("box", (250, 230), (0.04, 0.22), [
            {"type": "Skeleton", "skeleton": "Anim/UI/SkillBox", "animation": "", "loop": False}],
            scale=(0.006, 0.006, 1))],
    }


# --------------------------------------------------------------------------------------------
# Pictures.
# --------------------------------------------------------------------------------------------

FONT = "WenQuanYi Micro Hei, DejaVu Sans, sans-serif"


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            % (w, h, w, h)) + body + "</svg>\n"


def gem(cx, cy, r):
    pts = [(cx - r, cy - r * .25), (cx - r * .55, cy - r * .8), (cx + r * .55, cy - r * .8),
           (cx + r, cy - r * .25), (cx, cy + r)]
    p = " ".join("%.1f,%.1f" % q for q in pts)
    top = "%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (cx - r, cy - r * .25, cx + r, cy - r * .25, cx, cy + r)
    return ('<polygon points="%s" fill="#3fd0f0" stroke="#10506e" stroke-width="%.1f" '
            'stroke-linejoin="round"/><polygon points="%s" fill="#1fa4d8" opacity=".8"/>'
            '<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="#ffffff" opacity=".6"/>'
            % (p, r * .12, top, cx - r * .55, cy - r * .8, cx - r * .1, cy - r * .8,
               cx - r * .45, cy - r * .25))


def round_icon(fill, inner, caption=None):
    body = ('<circle cx="50" cy="52" r="44" fill="#000" opacity=".18"/>'
            '<circle cx="50" cy="48" r="44" fill="%s" stroke="#5a2a10" stroke-width="4"/>'
            '<ellipse cx="40" cy="30" rx="24" ry="12" fill="#fff" opacity=".35"/>' % fill) + inner
    if caption:
        body += ('<text x="50" y="90" font-family="%s" font-size="22" font-weight="bold" '
                 'text-anchor="middle" fill="#fff" stroke="#5a2a10" stroke-width="4" '
                 'paint-order="stroke">%s</text>' % (FONT, caption))
    return svg(100, 100, body)


def gift(cx, cy, s, color="#ff5a8a"):
    return ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="%s" stroke="#6a1a30" '
            'stroke-width="3"/><rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#ffd24a"/>'
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="3" fill="%s" stroke="#6a1a30" '
            'stroke-width="3"/>'
            % (cx - s, cy - s * .4, 2 * s, s * 1.3, color, cx - s * .15, cy - s * .4, s * .3, s * 1.3,
               cx - s * 1.1, cy - s * .75, 2.2 * s, s * .45, color))


def big_text(t, y=62, size=34, fill="#fff"):
    return ('<text x="50" y="%d" font-family="%s" font-size="%d" font-weight="bold" '
            'text-anchor="middle" fill="%s" stroke="#5a2a10" stroke-width="5" '
            'paint-order="stroke">%s</text>' % (y, FONT, size, fill, t))


SALES = {
    1: ("首充礼包", "超值道具", "#ff7a4a"), 2: ("充值优惠", "钻石加赠", "#3fb8f0"),
    3: ("道具礼包", "限时特惠", "#9a5af0"), 4: ("体力礼包", "马上回满", "#ff5a8a"),
    5: ("新手礼包", "免费领取", "#4ac070"), 6: ("超级礼包", "道具大礼", "#f0a03a"),
    7: ("体力特惠", "三份体力", "#ff6a6a"), 8: ("一元礼包", "超值一元", "#e05ab0"),
    9: ("24小时礼包", "钻石道具", "#5a8af0"), 10: ("VIP月卡", "每日金币", "#d4a020"),
    11: ("24小时好礼", "免费领取", "#40b0a0"),
}


def sale_bg(k):
    title, sub, color = SALES[k]
    body = ('<rect x="10" y="10" width="580" height="700" rx="40" fill="%s" stroke="#4a1830" '
            'stroke-width="8"/><rect x="40" y="40" width="520" height="640" rx="30" fill="#fff6ea"/>'
            '<rect x="60" y="60" width="480" height="120" rx="24" fill="%s"/>'
            '<text x="300" y="142" font-family="%s" font-size="60" font-weight="bold" '
            'text-anchor="middle" fill="#fff" stroke="#4a1830" stroke-width="6" '
            'paint-order="stroke">%s</text>'
            '<text x="300" y="520" font-family="%s" font-size="46" font-weight="bold" '
            'text-anchor="middle" fill="%s">%s</text>' % (color, color, FONT, title, FONT, color, sub))
    body += gift(300, 330, 90, color)
    return svg(600, 720, body)


def pictures():
    out = {
        "UI/China/icon_gem": svg(100, 100, gem(50, 52, 40)),
        "UI/China/icon_first_pack": round_icon("#ff8a4a", gift(50, 44, 24), "首充"),
        "UI/China/icon_24h": round_icon("#40b0a0", big_text("24h", 58, 32)),
        "UI/China/icon_timed_gift": round_icon("#ff5a8a", gift(50, 44, 24, "#ffd24a"), "定时"),
        "UI/China/icon_booster_pack": round_icon("#9a5af0", gift(50, 44, 24), "礼包"),
        "UI/China/icon_sign": round_icon("#4ac070", big_text("签", 62, 40)),
        "UI/China/icon_vip": round_icon("#d4a020", big_text("VIP", 60, 30)),
        "UI/China/icon_booster_shop": round_icon("#3fb8f0", big_text("道具", 60, 28)),
        "UI/China/icon_backpack": round_icon("#c07a3a", big_text("背包", 60, 28)),
        "UI/China/star_box": svg(110, 110, gift(55, 62, 38, "#ffb02a")),
        "UI/China/bar_bg": svg(60, 34, '<rect x="2" y="2" width="56" height="30" rx="15" '
                                       'fill="#48206a" stroke="#2a0c40" stroke-width="3"/>'),
        "UI/China/bar_fill": svg(60, 26, '<rect x="0" y="0" width="60" height="26" rx="13" '
                                         'fill="#ffcc33"/><rect x="4" y="4" width="52" height="8" '
                                         'rx="4" fill="#fff" opacity=".5"/>'),
        "UI/China/count_plate": svg(60, 50, '<rect x="2" y="2" width="56" height="46" rx="14" '
                                            'fill="#8a3a9a" stroke="#2a0c40" stroke-width="3"/>'),
        "UI/China/tab_off": svg(180, 80, '<rect x="3" y="3" width="174" height="74" rx="20" '
                                         'fill="#c9a8e0" stroke="#5a2a80" stroke-width="4"/>'),
        "UI/China/tab_on": svg(180, 80, '<rect x="3" y="3" width="174" height="74" rx="20" '
                                        'fill="#ffe27a" stroke="#c07a10" stroke-width="4"/>'),
        "UI/China/tile_bg": svg(160, 200, '<rect x="4" y="4" width="152" height="192" rx="22" '
                                          'fill="#fff6ea" stroke="#c9a070" stroke-width="5"/>'),
        "UI/China/btn_null": svg(120, 60, '<rect x="3" y="3" width="114" height="54" rx="18" '
                                          'fill="#9a9a9a" stroke="#555" stroke-width="4"/>'),
    }
    for k in SALES:
        out["Img/salesgift/sales_gem_%d" % k] = sale_bg(k)
    for rel, text_ in out.items():
        path = os.path.join(ROOT, "art", rel + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text_)
    return sorted(out)


def free_drops_china():
    return panel_root("FreeDropsChinaPanel", "FreeDropsChinaPanel", [
        node("Panel", comps=[image(color="#1A083099", raycast=True)], stretch=True, children=[
            bg([
                node("Titlebg", (480, 110), (0, 250), [image("UI/Level/banner_ribbon")], [
                    plain_label("Title", "定时好礼", 44, (360, 80), (0, 6), WHITE, outline=DARK)]),
                plain_label("Remark", "每天 12:00-12:30 和 20:00-20:30 可领取一次", 28,
                            (480, 80), (0, 150)),
                node("center", (200, 200), (0, 0), [image("UI/Reward/light")], [
                    node("OpenSkillImg", (150, 150), (0, 0), [image("Img/ShowIcon/boosters_icon_13",
                                                                    preserveAspect=True)]),
                ]),
                plain_label("TextCount", "x1", 40, (160, 60), (90, -80), PINK, outline=WHITE),
                button("RetrytBtn", (300, 104), (0, -230), children=[btn_text("RetryText", "领取")]),
            ], size=(560, 640)),
        ]),
    ])


def vip_reward_china():
    return panel_root("VipRewardChinaPanel", "VipRewardChinaPanel", [
        node("Panel", comps=[image(color="#1A083099", raycast=True)], stretch=True, children=[
            bg([
                node("Titlebg", (480, 110), (0, 250), [image("UI/Level/banner_ribbon")], [
                    plain_label("Title", "VIP每日奖励", 44, (360, 80), (0, 6), WHITE, outline=DARK)]),
                node("center", (200, 200), (0, 20), [image("UI/Reward/light")], [
                    node("Icon", (140, 140), (0, 0), [image("Img/ShowIcon/boosters_icon_6")]),
                ]),
                plain_label("TextCount", "x15", 40, (160, 60), (90, -60), PINK, outline=WHITE),
                button("RetrytBtn", (300, 104), (0, -230), children=[btn_text("RetryText", "领取")]),
                node("Button", (10, 10), (0, -400), [image(color="#00000000", raycast=True),
                                                      {"type": "Button"}], active=False),
            ], size=(560, 640)),
        ]),
    ])


def buy_lives_china():
    return panel_root("BuyLivesChinaPanel", "BuyLivesChinaPanelBase", [
        node("Panel", comps=[image(color="#1A083099", raycast=True)], stretch=True, children=[
            bg([
                node("center", (220, 200), (0, 120), [image("UI/Result/heart")], [
                    plain_label("iGold (2)", "30", 48, (160, 80), (0, 0), WHITE, outline=DARK)]),
                plain_label("Full", "体力已满", 34, (400, 60), (0, -20), INK, active=False),
                node("TimeFull", (400, 60), (0, -20), [image(color="#00000000")], [
                    plain_label("remark", "每5分钟恢复1点体力", 28, (400, 60), (0, 0))]),
                # The buy button acts on nothing in this edition, so the layout keeps it hidden.
                button("RetrytBtn", (320, 104), (0, -200), active=False, children=[
                    plain_label("RetryText", "补满体力", 34, (200, 80), (-30, 4), WHITE, outline=DARK),
                    node("Image", (60, 60), (90, 4), [image("UI/China/icon_gem")], [
                        plain_label("iGold", "600", 24, (80, 40), (0, -30), WHITE, outline=DARK),
                        plain_label("RetryText 2", "", 20, (80, 30), (0, 30), WHITE)]),
                    node("Wuzhe", (90, 50), (130, 50), [image(color="#E0404099")], [
                        plain_label("RetryText3", "五折", 24, (90, 50), (0, 0), WHITE)]),
                ]),
                node("Image", (420, 60), (0, 260), [image(color="#00000000")], [
                    plain_label("RetryText (1)", "补充体力", 44, (420, 60), (0, 0), PINK,
                                outline=WHITE)]),
                close_button("S_CloseButton", (242, 302)),
            ], size=(560, 680)),
        ]),
    ])


def beibao_tile():
    return {
        "name": "BeiBaoTile", "layer": "UI",
        "transform": {"type": "RectTransform", "sizeDelta": [140, 160]},
        "components": [image("UI/China/tile_bg", sliced=True, raycast=True), {"type": "Button"},
                       {"type": "beibaoScript"}],
        "children": [
            node("Icon", (100, 100), (0, 14), [image("Img/ShowIcon/boosters_icon_1",
                                                     preserveAspect=True)]),
            plain_label("Count", "x0", 30, (120, 40), (0, -56), INK),
            plain_label("sTimeText", "00:00", 28, (130, 40), (0, -56), PINK, active=False),
            node("NullObj", (120, 140), (0, 0), [image(color="#FFF6EAFF")], active=False),
        ],
    }


def beibao():
    grid = node("DaojuObjF", (600, 520), (0, 40), [
        {"type": "GridLayoutGroup", "cellSize": [132, 160], "spacing": [12, 14],
         "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
         "constraintCount": 4}])
    tip = node("RemarkObk", (460, 220), (0, -200), [image("UI/Result/remark_plate", sliced=True)], [
        node("Icon", (90, 90), (-160, 30), [image("Img/ShowIcon/boosters_icon_1",
                                                  preserveAspect=True)]),
        plain_label("RemarkName", "", 32, (300, 50), (50, 70), PINK),
        plain_label("RemarkRemark", "", 24, (300, 110), (50, -10), INK),
    ], active=False)
    return panel_root("BeiBaoPanel", "BeiBaoPanel", [
        node("Panel", comps=[image(color="#1A083099", raycast=True)], stretch=True, children=[
            bg([
                node("Titlebg", (480, 110), (0, 400), [image("UI/Level/banner_ribbon")], [
                    plain_label("Title", "背包", 46, (360, 80), (0, 6), WHITE, outline=DARK)]),
                grid, tip,
                button("UseBtn", (220, 90), (150, -360), active=False,
                       children=[btn_text("UseText", "使用", 34)]),
                close_button("S_CloseButton", (282, 420)),
            ], size=(640, 900)),
        ]),
    ], {"DaojuObj": "Prefabs/UI/China/BeiBaoTile"})


def daoju_tile():
    return {
        "name": "BuyChinaDaoju", "layer": "UI",
        "transform": {"type": "RectTransform", "sizeDelta": [170, 210]},
        "components": [image("UI/China/tile_bg", sliced=True, raycast=True), {"type": "Button"},
                       {"type": "BuyChinaDaoju"}],
        "children": [
            node("iconObj", (100, 100), (0, 40), [image("Img/ShowIcon/boosters_icon_1",
                                                        preserveAspect=True)]),
            plain_label("TCount", "x1", 28, (120, 36), (40, 0), INK, outline=WHITE),
            node("TypeImg", (40, 40), (-50, -60), [image("Img/ShowIcon/boosters_icon_6")]),
            plain_label("GbText", "0", 30, (110, 40), (16, -60), PINK),
            plain_label("Tprice1", "0", 22, (110, 30), (16, -46), "#8A8A8A"),
            plain_label("Tprice", "0", 30, (110, 36), (16, -78), PINK),
        ],
    }


def china_shop(name, component, gift_cards=True):
    def tab(node_name, title, x):
        return node(node_name, (180, 80), (x, 0), [image("UI/China/tab_off", raycast=True),
                                                   {"type": "Button"}], [
            plain_label("Title", title, 32, (170, 70), (0, 0), WHITE, outline="#FA9009")])

    def gem_rows(area, prefix, first):
        rows = []
        gems = [6000, 13000, 34000, 80000, 156000, 408000]
        yuan = [6, 12, 30, 68, 128, 328]
        for i in range(6):
            row_name = "btnbg" if i == 0 else "btnbg (%d)" % i
            btn = prefix if i == 0 else "%s%d" % (prefix, i)
            extra = "首充双倍金币" if first else "赠送金币"
            rows.append(node(row_name, (520, 96), (0, 250 - i * 106), [
                image("UI/China/tile_bg", sliced=True)], [
                node("Icon", (70, 70), (-210, 0), [image("UI/China/icon_gem")]),
                plain_label("Title (6)", "%d钻石" % gems[i], 30, (200, 44), (-60, 14), PINK),
                plain_label("Title (7)", extra, 22, (200, 34), (-60, -22), INK),
                button(btn, (150, 76), (170, 0), children=[
                    plain_label("Title (8)", "¥%d" % yuan[i], 32, (140, 60), (0, 2), WHITE,
                                outline=DARK)]),
            ]))
        return node(area, (560, 660), (0, -40), [], [node("goldbg", (560, 660), (0, 0), [], [
            node("Buygrld", (560, 660), (0, 0), [], rows)])], active=False)

    cards = []
    for i, (title, price) in enumerate((("小礼包", 300), ("中礼包", 800), ("大礼包", 1500))):
        btn = "S_lbButton" if i == 0 else "S_lbButton%d" % (i + 1)
        cards.append(node("card%d" % (i + 1), (170, 420), (-180 + 180 * i, 0), [
            image("UI/China/tile_bg", sliced=True)], [
            node("Icon", (120, 120), (0, 110), [image("UI/Result/gift_box")]),
            plain_label("Name", title, 30, (160, 44), (0, 20), PINK),
            button(btn, (150, 76), (0, -150), children=[
                node("GoldIcon", (36, 36), (-44, 2), [image("Img/ShowIcon/boosters_icon_6")]),
                plain_label("Price", str(price), 28, (90, 50), (16, 2), WHITE, outline=DARK)]),
        ]))
    libao = node("libao", (560, 660), (0, -40), [], [node("goldbg", (560, 660), (0, 0), [], [
        node("Buygrld", (560, 660), (0, 0), [], cards)])], active=False)
    daoju = node("daoju", (560, 660), (0, -54), [], [
        node("DaojuSonF", (560, 660), (0, 0), [
            {"type": "GridLayoutGroup", "cellSize": [170, 210], "spacing": [12, 12],
             "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
             "constraintCount": 3}])], active=False)
    tabs = node("S_GameObject", (560, 90), (0, 330), [], [
        tab("S_TButton", "道具", -190), tab("S_TButton1", "礼包", 0), tab("S_TButton2", "钻石", 190)])
    return panel_root(name, component, [
        node("Panel", comps=[image(color="#1A083099", raycast=True)], stretch=True, children=[
            bg([tabs, daoju, libao, gem_rows("zuanshi", "S_btnButton", True),
                gem_rows("zuanshi2", "S_zs2Button", False),
                close_button("S_CloseButton", (282, 420))], size=(640, 900)),
        ]),
    ], {"DaojuSon": "Prefabs/UI/China/BuyChinaDaoju"})


def sale_china():
    return panel_root("SaleChinaPanel", "SaleChinaPanel", [
        node("mask", comps=[image(color="#1A083099", raycast=True)], stretch=True),
        node("Panel", (600, 720), (0, 20), [image("Img/salesgift/sales_gem_1", raycast=True)], [
            node("S_CloseButton", (96, 96), (262, 322), [image("UI/Level/btn_close", raycast=True),
                                                          {"type": "Button"}]),
            # Keys 6, 8, 9 and 10 take the button 15 lower; both places stay on the card.
            button("pay", (320, 104), (0, -245), children=[btn_text("ExitUIConBtn", "立即购买")]),
        ]),
    ], {"spBtn_null": "UI/China/btn_null"})


PANELS = {
    "Prefabs/UI/FreeDropsChinaPanel.json": free_drops_china,
    "Prefabs/UI/VipRewardChinaPanel.json": vip_reward_china,
    "Prefabs/UI/BuyLivesChinaPanel.json": buy_lives_china,
    "Prefabs/UI/BeiBaoPanel.json": beibao,
    "Prefabs/UI/China/BeiBaoTile.json": beibao_tile,
    "Prefabs/UI/China/BuyChinaDaoju.json": daoju_tile,
    "Prefabs/UI/BuyPanel.json": lambda: china_shop("BuyPanel", "BuyPanel"),
    "Prefabs/UI/BuyChinaPanel.json": lambda: china_shop("BuyChinaPanel", "BuyChinaPanel"),
    "Prefabs/UI/SaleChinaPanel.json": sale_china,
}


def main():
    write("Prefabs/UI/LoseChinaPanel.json", lose_china())
    write("Prefabs/UI/WinUIChinaPanel.json", win_ui_china())
    write("Prefabs/UI/WinChinaPanel.json", win_china())
    write("Prefabs/UI/China/OpenBox.json", open_box())
    for rel, builder in PANELS.items():
        write(rel, builder())
    for name in pictures():
        print(name)


if __name__ == "__main__":
    main()
