#!/usr/bin/env python3
"""Writes the pictures and panel templates of the settings' pages, the gift-code box, the inbox,
the lives and friends screens, rate-us and consent (standard library only).

    python3 tools/art/gen_meta2_panels.py [--root DIR]

Pictures (art/UI/Meta/): the eleven how-to-play pictures help_1 .. help_11, the text-field
frame and a round tick. Templates (assets/Prefabs/UI/): HelpPanel, PrivacyPolicyPanel,
TermsOfServicePanel, NoticePanel, LoginPanel, CdKeyPanel, CdKey2Panel, RateUsPanel, ProtocolPanel,
MessagePanel, LivesPanel, InvitePanel, FriendsPanel; it also lays out the settings panel's
buttons (assets/Prefabs/UI/SettingPanel.json keeps its nodes and gains the page buttons).
Layouts are in the 720 x 1280 reference units of the panel canvas. Both the SVGs and the
templates are committed; run this after changing it.
"""

import json
import math
import os
import sys

PINK = "#D9487F"
PLUM = "#8A1F4C"
INK = "#4A2A5A"
WHITE = "#FFFFFF"
OUTLINE = "#2A0C40"

# ---- template helpers --------------------------------------------------------------------------


def rect(size=None, pos=None, stretch=False, anchor=None):
    t = {"type": "RectTransform"}
    if stretch:
        t["anchorMin"] = [0, 0]
        t["anchorMax"] = [1, 1]
    elif anchor:
        t["anchorMin"] = anchor
        t["anchorMax"] = anchor
    t["sizeDelta"] = list(size) if size else [0, 0]
    if pos:
        t["anchoredPosition"] = list(pos)
    return t


def node(name, size=None, pos=None, comps=None, children=None, stretch=False, active=None,
         anchor=None):
    n = {"name": name, "transform": rect(size, pos, stretch, anchor)}
    if active is not None:
        n["active"] = active
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def text_comp(text, font=34, color=INK, bold=True, align="MiddleCenter", best=True):
    c = {"type": "Text", "text": text, "fontSize": font, "color": color, "alignment": align,
         "horizontalOverflow": "Wrap", "verticalOverflow": "Truncate", "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    if best:
        c.update({"bestFit": True, "minSize": 14, "maxSize": font})
    return c


def label(name, text, size, pos=None, font=34, color=INK, outline=False, stretch=False,
          align="MiddleCenter", bold=True):
    comps = [text_comp(text, font, color, bold, align)]
    if outline:
        comps.append({"type": "Outline", "effectColor": OUTLINE, "effectDistance": [2, -2]})
    return node(name, size, pos, comps, stretch=stretch)


def image(name, sprite, size, pos=None, sliced=False, raycast=True, children=None, color=None,
          stretch=False, active=None):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    return node(name, size, pos, [c], children, stretch=stretch, active=active)


def button(name, size, pos, sprite="UI/Common/btn_blue", caption=None, caption_text="",
           font=34, sliced=True, extra=None):
    img = {"type": "Image", "sprite": sprite}
    if sliced:
        img["imageType"] = "Sliced"
    children = []
    if caption:
        c = label(caption, caption_text, [-40, -20], [0, 4], font, WHITE, outline=True,
                  stretch=True)
        children.append(c)
    if extra:
        children.extend(extra)
    return node(name, size, pos, [img, {"type": "Button"}], children or None)


def close_button(pos):
    return node("S_CloseButton", [96, 96], pos,
                [{"type": "Image", "sprite": "UI/Level/btn_close"}, {"type": "Button"}])


def bg(name, size, pos, children, extra_comps=None):
    comps = [{"type": "Image", "sprite": "UI/Common/panel_bg", "imageType": "Sliced"}]
    if extra_comps:
        comps += extra_comps
    return node(name, size, pos, comps, children)


def root(panel, children):
    return {
        "name": panel,
        "layer": "UI",
        "transform": rect(stretch=True),
        "components": [{"type": "CanvasGroup"}, {"type": panel}],
        "children": children,
    }


def scroll_text(name, base, size, pos, text, font=26):
    """A scroll view with a mask whose content is one long text."""
    content_path = base + "/" + name + "/Viewport/Content"
    # The text spans the viewport's width less a margin and hangs from its top edge; only its
    # height follows the text, so it wraps into lines and scrolls down.
    content = node("Content", None, None, [
        text_comp(text, font, INK, bold=False, align="UpperLeft", best=False),
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
    ])
    content["transform"].update({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                 "sizeDelta": [-24, 0]})
    return node(name, size, pos, [
        {"type": "Image", "color": "#FFF4F8"},
        {"type": "ScrollRect", "content": content_path, "viewport": base + "/" + name + "/Viewport",
         "horizontal": False, "vertical": True},
    ], [
        node("Viewport", [-20, -20], None, [
            {"type": "Image", "color": "#FFFFFF"}, {"type": "Mask", "showMaskGraphic": False},
        ], [
            content,
        ], stretch=True),
    ])


def toggle(name, path, pos, on=False, size=(80, 80)):
    return node(name, list(size), pos, [
        {"type": "Image", "sprite": "UI/Hud/skill_slot"},
        {"type": "Toggle", "graphic": path + "/Checkmark", "toggleTransition": "None", "isOn": on},
    ], [image("Checkmark", "UI/Hud/star_lit", [-12, -12], stretch=True, raycast=False)])


# ---- the templates -----------------------------------------------------------------------------

HELP_PAGES = 11


def help_panel():
    pos = node("Pos", [560, 640], [0, 10], None, [
        image("ExplainImage", "UI/Meta/help_1", [440, 330], [0, 130], raycast=False),
        label("ExplainText", "", [500, 230], [0, -170], 30, INK, bold=False),
    ])
    return root("HelpPanel", [
        bg("BgImage", [620, 940], [0, 40], [
            label("Title", "How to play", [420, 76], [0, 410], 50, PINK),
            close_button([272, 440]),
            label("RateText", "1/11", [200, 50], [0, 350], 30, PLUM),
            pos,
        ]),
        button("NextButton", [320, 100], [0, -380], "UI/Common/btn_green", "NextText", "Next"),
    ])


LEGAL = {
    "PrivacyPolicyPanel": ("ScrollView", "Privacy Policy",
                           "Fruvelle keeps your progress on this device only. The game sends "
                           "nothing about you anywhere: no account, no tracking, no adverts "
                           "that follow you. Your saved levels, stars, gold and settings stay "
                           "in the game's own data folder until you remove them."),
    "TermsOfServicePanel": ("Scroll View", "Terms of Service",
                            "Fruvelle is a puzzle game for fun. Play fair, enjoy the levels and "
                            "take a break now and then. Gold and boosters have no value outside "
                            "the game. The game is provided as it is; we try hard to keep it "
                            "free of faults and your progress safe."),
}


def legal_panel(panel):
    view, title, body = LEGAL[panel]
    return root(panel, [
        bg("BgImage", [620, 940], [0, 40], [
            label("title", title, [420, 76], [0, 410], 50, PINK),
            close_button([272, 440]),
            scroll_text(view, "BgImage", [540, 640], [0, 20], body),
        ]),
        button("OKButton", [320, 100], [0, -380], "UI/Common/btn_green", "ok", "OK"),
    ])


def notice_panel():
    return root("NoticePanel", [
        bg("bg", [600, 560], [0, 20], [
            label("Title", "Notice", [420, 76], [0, 220], 50, PINK),
            close_button([262, 240]),
            label("Explain", "", [500, 220], [0, 40], 32, INK, bold=False),
            button("OKButton", [320, 100], [0, -180], "UI/Common/btn_green", "OkText", "OK"),
        ]),
    ])


def login_panel():
    sign_in = node("SignInPanel", [560, 520], [0, -20], None, [
        button("SignButton", [420, 100], [0, 160], "UI/Common/btn_green", "SignText", "Sign in"),
        button("chengjiuBtn", [420, 100], [0, 20], "UI/Common/btn_blue", "chengjiuText",
               "Achievements"),
        button("paihangBtn", [420, 100], [0, -120], "UI/Common/btn_blue", "paihangText",
               "Leaderboard"),
    ])
    sign_out = node("SignOutPanel", [560, 520], [0, -20], None, [
        button("chengjiuBtn1", [420, 100], [0, 90], "UI/Common/btn_blue", "chengjiuText1",
               "Achievements"),
        button("paihangBtn1", [420, 100], [0, -50], "UI/Common/btn_blue", "paihangText1",
               "Leaderboard"),
    ], active=False)
    return root("LoginPanel", [
        bg("bg", [600, 720], [0, 20], [
            label("Title", "Games", [420, 76], [0, 300], 50, PINK),
            close_button([262, 320]),
            sign_in,
            sign_out,
        ]),
    ])


def cdkey_panel():
    field = node("InputField_ft", [480, 96], [0, 40], [
        {"type": "Image", "sprite": "UI/Meta/field", "imageType": "Sliced"},
        {"type": "InputField", "textComponent": "bg_ft/InputField_ft/Text",
         "placeholder": "bg_ft/InputField_ft/Placeholder", "characterLimit": 32},
    ], [
        node("Placeholder", [-40, -16], None,
             [text_comp("Enter code", 32, "#B08AA0", bold=False, best=False)], stretch=True),
        node("Text", [-40, -16], None, [text_comp("", 32, INK, bold=False, best=False)],
             stretch=True),
    ])
    return root("CdKeyPanel", [
        bg("bg_ft", [600, 520], [0, 40], [
            label("CdKeyTitle", "Gift code", [420, 76], [0, 190], 50, PINK),
            close_button([262, 220]),
            field,
            node("Image_ft", [400, 110], [0, -130], None, [
                button("CdKeyButton", [320, 100], [0, 0], "UI/Common/btn_green", "CdKeyBtnText",
                       "Confirm"),
            ]),
        ]),
    ])


def cdkey2_panel():
    """The China edition's gift-code box: the same look under "Panel/bg"."""
    field = node("InputField", [480, 96], [0, 40], [
        {"type": "Image", "sprite": "UI/Meta/field", "imageType": "Sliced"},
        {"type": "InputField", "textComponent": "Panel/bg/InputField/Text",
         "placeholder": "Panel/bg/InputField/Placeholder", "characterLimit": 32},
    ], [
        node("Placeholder", [-40, -16], None,
             [text_comp("Enter code", 32, "#B08AA0", bold=False, best=False)], stretch=True),
        node("Text", [-40, -16], None, [text_comp("", 32, INK, bold=False, best=False)],
             stretch=True),
    ])
    return root("CdKey2Panel", [
        node("Panel", [0, 0], None, None, [
            bg("bg", [600, 520], [0, 40], [
                label("CdKeyTitle", "Gift code", [420, 76], [0, 190], 50, PINK),
                close_button([262, 220]),
                field,
                node("Image", [400, 110], [0, -130], None, [
                    button("S_CdKeyButton", [320, 100], [0, 0], "UI/Common/btn_green",
                           "CdKeyBtnText", "Confirm"),
                ]),
            ]),
        ], stretch=True),
    ])


def rateus_panel():
    stars = [image("Star%d" % i, "UI/Hud/star_lit", [96, 96], [(i - 2) * 100, 60],
                   raycast=False) for i in range(5)]
    return root("RateUsPanel", [
        bg("bg_ft", [600, 620], [0, 40], [
            label("Level_Interface_Level_S_ft", "Enjoying the game?", [480, 76], [0, 230], 46,
                  PINK),
            close_button([262, 270]),
            node("Stars", [520, 110], [0, 0], None, stars),
            label("Win_InterFace_Score_ft", "", [500, 110], [0, -70], 30, INK, bold=False),
            button("RetrytButton", [320, 100], [0, -210], "UI/Common/btn_green",
                   "Fail_InterFace_Restart_ft", "Rate"),
        ]),
    ])


def protocol_panel():
    return root("ProtocolPanel", [
        bg("bgImage", [620, 1000], [0, 20], [
            label("ProtocolTitle", "Welcome", [420, 76], [0, 440], 50, PINK),
            scroll_text("Select1ScrollView", "bgImage", [540, 270], [0, 240],
                        LEGAL["PrivacyPolicyPanel"][2], 24),
            scroll_text("Select2ScrollView", "bgImage", [540, 270], [0, -130],
                        LEGAL["TermsOfServicePanel"][2], 24),
        ]),
        # Each check box sits in the gap under its text, clear of the next scroll view.
        toggle("select1Toggle", "select1Toggle", [-230, 75], size=(64, 64)),
        label("select1Text", "I accept the privacy policy", [420, 60], [40, 75], 28, INK),
        toggle("select2Toggle", "select2Toggle", [-230, -290], size=(64, 64)),
        label("select2Text", "I accept the terms of service", [420, 60], [40, -290], 28, INK),
        node("OKButton", [320, 100], [0, -405], [
            {"type": "Image", "sprite": "UI/Common/btn_green", "imageType": "Sliced"},
            {"type": "Button"},
        ], [label("OKText", "OK", [-40, -20], [0, 4], 34, WHITE, outline=True, stretch=True)]),
    ])


def message_panel():
    return root("MessagePanel", [
        bg("bg", [620, 940], [0, 40], [
            label("MessageTitle", "Inbox", [420, 76], [0, 410], 50, PINK),
            close_button([272, 440]),
            label("MessageText", "Messages", [480, 50], [0, 340], 30, PLUM),
            node("messages_img_1", [560, 640], [0, -40], [
                {"type": "Image", "color": "#FFF4F8"},
                {"type": "Mask", "showMaskGraphic": True},
                {"type": "ScrollRect", "content": "bg/messages_img_1/Messagegrid",
                 "viewport": "bg/messages_img_1", "horizontal": False, "vertical": True},
            ], [
                node("Messagegrid", [540, 0], None, [
                    {"type": "GridLayoutGroup", "cellSize": [520, 130], "spacing": [0, 10],
                     "constraint": "FixedColumnCount", "constraintCount": 1},
                ], anchor=[0.5, 1]),
                node("NoFaceBookLogin", [540, 300], [0, 0], None, [
                    label("ConnectRemark", "", [500, 120], [0, 70], 30, INK, bold=False),
                    button("FacebookLogin_Button", [360, 100], [0, -70], "UI/Common/btn_blue",
                           "Setting_Connect", "Connect"),
                ]),
            ]),
        ]),
        node("MsgTemplate", [0, 0], None, None, [message_row()], active=False),
    ])


def message_ui():
    """The inbox as a pop-up: its window is a 2D collider named with "MessageUI", so a press
    on it keeps the pop-up open and a press elsewhere closes it."""
    return {
        "name": "MessageUI",
        "layer": "UI",
        "transform": {"type": "RectTransform"},
        "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 60},
                       {"type": "MessageUI"}],
        "children": [
            node("Dim", [1440, 2560], [0, 0], [{"type": "Image", "color": [0, 0, 0, 0.55]}]),
            node("Panel", [620, 940], [0, 40], None, [
                node("MessageUIWindow", [620, 940], [0, 0], [
                    {"type": "Image", "sprite": "UI/Common/panel_bg", "imageType": "Sliced"},
                    {"type": "BoxCollider2D", "size": [620, 940]},
                ], [
                    label("MessageTitle", "Inbox", [420, 76], [0, 410], 50, PINK),
                    close_button([272, 440]),
                    label("MessageText", "Messages", [480, 50], [0, 340], 30, PLUM),
                    node("messages_img_1", [560, 640], [0, -40], [
                        {"type": "Image", "color": "#FFF4F8"},
                        {"type": "Mask", "showMaskGraphic": True},
                    ], [
                        node("Messagegrid", [540, 0], None, [
                            {"type": "GridLayoutGroup", "cellSize": [520, 130],
                             "spacing": [0, 10], "constraint": "FixedColumnCount",
                             "constraintCount": 1},
                        ], anchor=[0.5, 1]),
                        node("NoFaceBookLogin", [540, 300], [0, 0], None, [
                            label("ConnectRemark", "", [500, 120], [0, 70], 30, INK, bold=False),
                            button("FacebookLogin_Button", [360, 100], [0, -70],
                                   "UI/Common/btn_blue", "Setting_Connect", "Connect"),
                        ]),
                    ]),
                ]),
            ]),
            node("MsgTemplate", [0, 0], None, None, [message_row()], active=False),
        ],
    }


def rating_popup():
    """The older rating pop-up: five stars, a line of text and a close button."""
    stars = [image("star%d" % i, "UI/Hud/star_lit", [80, 80], [(i - 2) * 90, 40],
                   raycast=False) for i in range(5)]
    return {
        "name": "GoodRepuationUI",
        "layer": "UI",
        "transform": {"type": "RectTransform"},
        "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 60},
                       {"type": "GoodRepuationUI"}],
        "children": [
            node("Dim", [1440, 2560], [0, 0], [{"type": "Image", "color": [0, 0, 0, 0.55]}]),
            node("Panel", [600, 520], [0, 40], None, [
                node("GoodRepuationUIWindow", [600, 520], [0, 0], [
                    {"type": "Image", "sprite": "UI/Common/panel_bg", "imageType": "Sliced"},
                    {"type": "BoxCollider2D", "size": [600, 520]},
                ], stars + [
                    label("iMoney", "", [480, 90], [0, -100], 30, INK, bold=False),
                    node("Close_Btn", [96, 96], [262, 220],
                         [{"type": "Image", "sprite": "UI/Level/btn_close"}, {"type": "Button"}]),
                ]),
            ]),
        ],
    }


def message_row():
    """One inbox message: its text and the receive button."""
    return node("LMsg", [520, 130], None, [
        {"type": "Image", "color": "#FFE3EE"},
        {"type": "LMsg"},
    ], [
        image("MsgIcon", "UI/Map/icon_mail", [90, 90], [-200, 0], raycast=False),
        label("MsgText", "", [260, 90], [-20, 0], 28, INK, bold=False),
        button("msgbtn", [150, 80], [175, 0], "UI/Common/btn_green", "MsgBtnText", "Take", 28),
    ])


def lives_row(name="LLives"):
    """One friend row: picture, name, the tick and the ask button."""
    return node(name, [520, 120], None, [
        {"type": "Image", "color": "#FFE3EE"},
        {"type": "BoxCollider2D", "size": [520, 120]},
        {"type": "LLives"},
    ], [
        image("PeopleIcon", "UI/Map/avatar", [90, 90], [-200, 0], raycast=False),
        label("Text", "", [240, 60], [-30, 0], 28, INK, bold=False),
        node("SelectBtn", [80, 80], [140, 0], [
            {"type": "Image", "sprite": "UI/Hud/skill_slot"}, {"type": "Button"},
        ], [image("SelectBtnImg", "UI/Meta/tick", [-14, -14], stretch=True, raycast=False)]),
        node("AskByOne_btn", [80, 80], [220, 0], [
            {"type": "Image", "sprite": "UI/Map/icon_friend", "preserveAspect": True},
        ], active=False),
    ])


def friend_list(row_in_layout=False):
    children = [node("Livegrid", [540, 0], None, [
        {"type": "GridLayoutGroup", "cellSize": [520, 120], "spacing": [0, 10],
         "constraint": "FixedColumnCount", "constraintCount": 1},
    ], [lives_row()] if row_in_layout else None, anchor=[0.5, 1])]
    return node("lives_img_ask_2", [560, 540], [0, 0], [
        {"type": "Image", "color": "#FFF4F8"},
        {"type": "Mask", "showMaskGraphic": True},
        {"type": "ScrollRect", "content": "bg/lives_img_ask_2/Livegrid",
         "viewport": "bg/lives_img_ask_2", "horizontal": False, "vertical": True},
    ], children)


def lives_panel():
    return root("LivesPanel", [
        bg("bg", [620, 940], [0, 40], [
            label("LivesTitle", "Send lives", [420, 76], [0, 410], 50, PINK),
            close_button([272, 440]),
            friend_list(),
            node("SelectAll_Button", [80, 80], [-220, -340], [
                {"type": "Image", "sprite": "UI/Hud/skill_slot"}, {"type": "Button"},
            ], [image("SelectImg", "UI/Meta/tick", [-14, -14], stretch=True, raycast=False)]),
            label("SelectAllText", "Select all", [240, 60], [-50, -340], 30, INK),
            button("Live_Button", [320, 100], [0, -420], "UI/Common/btn_green", "LiveBtnText",
                   "Send"),
        ]),
        node("LLiveTemplate", [0, 0], None, None, [lives_row()], active=False),
    ])


def friend_popup(kind, title, action):
    """The send and ask screens as pop-ups: the window is a 2D collider whose name holds the
    pop-up's name, so a press on it keeps the pop-up open."""
    window = kind + "Window"
    return {
        "name": kind,
        "layer": "UI",
        "transform": {"type": "RectTransform"},
        "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 60},
                       {"type": kind}],
        "children": [
            node("Dim", [1440, 2560], [0, 0], [{"type": "Image", "color": [0, 0, 0, 0.55]}]),
            node("Panel", [620, 940], [0, 40], None, [
                node(window, [620, 940], [0, 0], [
                    {"type": "Image", "sprite": "UI/Common/panel_bg", "imageType": "Sliced"},
                    {"type": "BoxCollider2D", "size": [620, 940]},
                ], [
                    label("LivesTitle", title, [420, 76], [0, 410], 50, PINK),
                    node("CloseBtn", [96, 96], [272, 440],
                         [{"type": "Image", "sprite": "UI/Level/btn_close"}, {"type": "Button"}]),
                    node("lives_img_ask_2", [560, 540], [0, 0], [
                        {"type": "Image", "color": "#FFF4F8"},
                        {"type": "Mask", "showMaskGraphic": True},
                    ], [node("Livegrid", [540, 0], None, [
                        {"type": "GridLayoutGroup", "cellSize": [520, 120], "spacing": [0, 10],
                         "constraint": "FixedColumnCount", "constraintCount": 1},
                    ], anchor=[0.5, 1])]),
                    node("SelectAll_Button", [80, 80], [-220, -340], [
                        {"type": "Image", "sprite": "UI/Hud/skill_slot"}, {"type": "Button"},
                    ], [image("SelectImg", "UI/Meta/tick", [-14, -14], stretch=True,
                              raycast=False)]),
                    label("SelectAllText", "Select all", [240, 60], [-50, -340], 30, INK),
                    button("SendBtn", [320, 100], [0, -420], "UI/Common/btn_green", "BtnText",
                           action),
                ]),
            ]),
            node("RowTemplate", [0, 0], None, None, [lives_row()], active=False),
        ],
    }


def invite_panel():
    return root("InvitePanel", [
        bg("bg", [620, 940], [0, 40], [
            node("Titlebg", [420, 80], [0, 410], None, [
                label("SKILLBUYTITLE", "Invite friends", [420, 76], None, 50, PINK),
            ]),
            close_button([272, 440]),
            friend_list(row_in_layout=True),
            node("SelectAllBtn", [80, 80], [-220, -340], [
                {"type": "Image", "sprite": "UI/Hud/skill_slot"}, {"type": "Button"},
            ], [image("SelectImg", "UI/Meta/tick", [-14, -14], stretch=True, raycast=False)]),
            label("SelectAllText", "Select all", [240, 60], [-50, -340], 30, INK),
            button("Continue_Button", [320, 100], [0, -420], "UI/Common/btn_green", "text",
                   "Invite"),
        ]),
        node("LLiveTemplate", [0, 0], None, None, [lives_row()], active=False),
    ])


def friends_panel():
    return root("FriendsPanel", [
        image("bgframe", "UI/Common/panel_bg", [600, 620], [0, 40], sliced=True),
        node("Titlebg ", [420, 80], [0, 300], None, [
            label("playwithfirends", "Play with friends", [420, 76], None, 46, PINK),
        ]),
        close_button([262, 320]),
        label("FriendsRemark", "", [500, 160], [0, 80], 30, INK, bold=False),
        button("Connect_Button", [360, 100], [0, -140], "UI/Common/btn_blue", "ConnectText",
               "Connect"),
    ])


# ---- the settings panel's page buttons --------------------------------------------------------

SETTING_BUTTONS = [
    # node, caption node, caption, position
    ("S_LanguageButton", "LanguageText", "Language", [-140, -70]),
    ("S_SupportButton", "SupportText", "Support", [140, -70]),
    ("S_PlayButton", "PlayText", "How to play", [-140, -175]),
    ("S_PrpButton", "PrpText", "Privacy", [140, -175]),
    ("S_TosButton", "TosText", "Terms", [-140, -280]),
    ("login", "LoginText", "Games", [140, -280]),
    ("S_SaveButton", "SaveText", "Save", [-140, -385]),
    ("S_LoadButton", "LoadText", "Load", [140, -385]),
]


def setting_panel(path):
    with open(path, encoding="utf-8") as f:
        t = json.load(f)
    bgn = t["children"][0]["children"][0]
    assert bgn["name"] == "bg_ft"
    bgn["transform"]["sizeDelta"] = [620, 1120]
    bgn["transform"]["anchoredPosition"] = [0, 10]
    by_name = {c["name"]: c for c in bgn["children"]}
    keep = []
    for c in bgn["children"]:
        if c["name"] in ("Setting_Set",):
            c["transform"]["anchoredPosition"] = [0, 500]
        elif c["name"] == "S_CloseButton":
            c["transform"]["anchoredPosition"] = [272, 530]
        elif c["name"] in ("Setting_Music", "Scrollbar_Music_ft", "S_Muisc_Button2"):
            c["transform"]["anchoredPosition"][1] = 380
        elif c["name"] in ("Setting_Sound", "Scrollbar_Sound_ft", "S_Sound_Button2"):
            c["transform"]["anchoredPosition"][1] = 270
        elif c["name"] in ("pushText", "PushToggle"):
            c["transform"]["anchoredPosition"][1] = 160
        elif c["name"] == "UserIdText":
            c["transform"]["anchoredPosition"] = [0, -480]
        keep.append(c)
    bgn["children"] = [c for c in keep if c["name"] not in {b[0] for b in SETTING_BUTTONS}
                       and c["name"] not in ("Setting_Connect_Btn", "Social")]
    for name, cap, text, pos in SETTING_BUTTONS:
        old = by_name.get(name)
        b = button(name, [260, 90], pos, "UI/Common/btn_blue", cap, text, 30)
        if old:  # keep the caption's template text
            for ch in old.get("children", []):
                if ch["name"] == cap:
                    b["children"][0]["components"][0]["text"] = ch["components"][0]["text"]
        bgn["children"].append(b)
    bgn["children"].append(node("Setting_Connect_Btn", [540, 90], [0, 50], None, [
        button("S_Connect_Button", [360, 90], [-80, 0], "UI/Common/btn_green", "Setting_Connect",
               "Connect", 30),
        node("Facebtn", [80, 80], [160, 0], [
            {"type": "Image", "sprite": "UI/Meta/social_f"}, {"type": "Button"}]),
        node("twitterBtn", [80, 80], [250, 0], [
            {"type": "Image", "sprite": "UI/Meta/social_t"}, {"type": "Button"}]),
    ]))
    return t


# ---- pictures ----------------------------------------------------------------------------------

CANDY = ["#E84A5F", "#F7C531", "#5BC26A", "#3F8FE0", "#9B59D0", "#F58AC0"]


def piece(x, y, r, colour, extra=""):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}" stroke="#3a1030" '
            f'stroke-width="3"/><ellipse cx="{x - r * 0.3}" cy="{y - r * 0.35}" rx="{r * 0.35}" '
            f'ry="{r * 0.2}" fill="#fff" opacity="0.5"/>' + extra)


def arrow(x1, y1, x2, y2):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="#fff" stroke-width="9" '
            f'stroke-linecap="round"/><line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" '
            f'stroke="{PLUM}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="{x2}" cy="{y2}" r="9" fill="{PLUM}"/>')


def help_svg(page):
    """One how-to-play picture: a little board that shows the page's idea."""
    w, h = 440, 330
    parts = [f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="28" fill="#fff4f8" '
             f'stroke="{PLUM}" stroke-width="4"/>']
    cols, rows, cell = 5, 4, 70
    ox, oy = (w - cols * cell) / 2, (h - rows * cell) / 2
    for r in range(rows):
        for c in range(cols):
            shade = "#f6d3e2" if (r + c) % 2 else "#fbe4ee"
            parts.append(f'<rect x="{ox + c * cell}" y="{oy + r * cell}" width="{cell}" '
                         f'height="{cell}" fill="{shade}"/>')
    # The colours on the board follow the page number, so every page looks its own.
    for r in range(rows):
        for c in range(cols):
            k = (r * 7 + c * 3 + page * 5) % 6
            x, y = ox + c * cell + cell / 2, oy + r * cell + cell / 2
            if page in (1, 2) and r == 1 and c in (1, 2, 3):
                k = 0
            if page == 3 and r == 2 and c in (0, 1, 2, 3):
                k = 3
            if page == 4 and ((r == 1 and c == 2) or (r == 2 and c == 2) or (r == 0 and c == 2)):
                k = 4
            parts.append(piece(x, y, 26, CANDY[k]))
    cx, cy = ox + 2.5 * cell, oy + 1.5 * cell
    if page == 1:
        parts.append(arrow(ox + 1.5 * cell, oy + 2.5 * cell, ox + 1.5 * cell, oy + 1.6 * cell))
    elif page == 5:
        parts.append(f'<rect x="{cx - 30}" y="{cy - 30}" width="60" height="60" rx="10" '
                     f'fill="#9fd8f5" opacity="0.7" stroke="#2f7fb0" stroke-width="4"/>')
    elif page == 6:
        parts.append(f'<rect x="{cx - 32}" y="{cy - 32}" width="64" height="64" rx="8" '
                     f'fill="#c08a52" stroke="#6b4220" stroke-width="4"/>')
    elif page == 7:
        for k in range(3):
            parts.append(f'<path d="M {cx - 40} {cy - 20 + k * 20} q 20 -14 40 0 t 40 0" '
                         f'stroke="#8c8c8c" stroke-width="6" fill="none"/>')
    elif page == 8:
        parts.append(f'<polygon points="{cx},{cy - 34} {cx + 10},{cy - 10} {cx + 34},{cy - 8} '
                     f'{cx + 15},{cy + 8} {cx + 22},{cy + 32} {cx},{cy + 18} {cx - 22},{cy + 32} '
                     f'{cx - 15},{cy + 8} {cx - 34},{cy - 8} {cx - 10},{cy - 10}" '
                     f'fill="#ffd34d" stroke="{PLUM}" stroke-width="3"/>')
    elif page == 9:
        parts.append(f'<circle cx="{cx}" cy="{cy}" r="34" fill="#fff" stroke="{PLUM}" '
                     f'stroke-width="4"/><text x="{cx}" y="{cy + 12}" font-size="34" '
                     f'text-anchor="middle" fill="{PLUM}" font-family="DejaVu Sans" '
                     f'font-weight="bold">25</text>')
    elif page == 10:
        parts.append(f'<rect x="{cx - 60}" y="{cy - 24}" width="120" height="48" rx="24" '
                     f'fill="#5bc26a" stroke="#2c6b34" stroke-width="4"/>')
    elif page == 11:
        parts.append(f'<path d="M {cx} {cy + 30} C {cx - 60} {cy - 10} {cx - 30} {cy - 50} '
                     f'{cx} {cy - 20} C {cx + 30} {cy - 50} {cx + 60} {cy - 10} {cx} {cy + 30} Z" '
                     f'fill="#e84a5f" stroke="{PLUM}" stroke-width="4"/>')
    elif page in (2, 3, 4):
        parts.append(f'<circle cx="{cx}" cy="{cy}" r="40" fill="none" stroke="#fff" '
                     f'stroke-width="6" stroke-dasharray="10 8"/>')
    # The page number in a corner badge.
    parts.append(f'<circle cx="{w - 40}" cy="40" r="26" fill="{PINK}" stroke="#fff" '
                 f'stroke-width="4"/><text x="{w - 40}" y="51" font-size="30" '
                 f'text-anchor="middle" fill="#fff" font-family="DejaVu Sans" '
                 f'font-weight="bold">{page}</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">' + "".join(parts) + "</svg>")


def field_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="96" '
            'viewBox="0 0 120 96"><rect x="3" y="3" width="114" height="90" rx="24" '
            f'fill="#ffffff" stroke="{PLUM}" stroke-width="4"/></svg>')


def tick_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">'
            '<path d="M 14 42 L 32 60 L 66 20" fill="none" stroke="#2c6b34" stroke-width="14" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M 14 42 L 32 60 L 66 20" fill="none" stroke="#5bc26a" stroke-width="8" '
            'stroke-linecap="round" stroke-linejoin="round"/></svg>')


def social_svg(letter, colour):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">'
            f'<circle cx="40" cy="40" r="36" fill="{colour}" stroke="#fff" stroke-width="4"/>'
            f'<text x="40" y="54" font-size="40" text-anchor="middle" fill="#fff" '
            f'font-family="DejaVu Sans" font-weight="bold">{letter}</text></svg>')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print("wrote", path)


def write_template(path, t):
    write(path, json.dumps(t, indent=1, ensure_ascii=False) + "\n")


def main(argv):
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    if len(argv) > 2 and argv[1] == "--root":
        top = argv[2]
    art = os.path.join(top, "art", "UI", "Meta")
    for page in range(1, HELP_PAGES + 1):
        write(os.path.join(art, "help_%d.svg" % page), help_svg(page) + "\n")
    write(os.path.join(art, "field.svg"), field_svg() + "\n")
    write(os.path.join(art, "tick.svg"), tick_svg() + "\n")
    write(os.path.join(art, "social_f.svg"), social_svg("f", "#3b5aa0") + "\n")
    write(os.path.join(art, "social_t.svg"), social_svg("t", "#3aa0e0") + "\n")

    ui = os.path.join(top, "assets", "Prefabs", "UI")
    write_template(os.path.join(ui, "HelpPanel.json"), help_panel())
    for panel in LEGAL:
        write_template(os.path.join(ui, panel + ".json"), legal_panel(panel))
    write_template(os.path.join(ui, "NoticePanel.json"), notice_panel())
    write_template(os.path.join(ui, "LoginPanel.json"), login_panel())
    write_template(os.path.join(ui, "CdKeyPanel.json"), cdkey_panel())
    write_template(os.path.join(ui, "CdKey2Panel.json"), cdkey2_panel())
    write_template(os.path.join(ui, "RateUsPanel.json"), rateus_panel())
    write_template(os.path.join(ui, "ProtocolPanel.json"), protocol_panel())
    write_template(os.path.join(ui, "MessagePanel.json"), message_panel())
    write_template(os.path.join(ui, "MessageUI.json"), message_ui())
    write_template(os.path.join(ui, "GoodRepuationUI.json"), rating_popup())
    write_template(os.path.join(ui, "LivesPanel.json"), lives_panel())
    write_template(os.path.join(ui, "LivesUI.json"), friend_popup("LivesUI", "Send lives", "Send"))
    write_template(os.path.join(ui, "AskLivesUI.json"),
                   friend_popup("AskLivesUI", "Ask for lives", "Ask"))
    write_template(os.path.join(ui, "InvitePanel.json"), invite_panel())
    write_template(os.path.join(ui, "FriendsPanel.json"), friends_panel())
    setting = os.path.join(ui, "SettingPanel.json")
    write_template(setting, setting_panel(setting))


if __name__ == "__main__":
    main(sys.argv)
