#!/usr/bin/env python3
"""Writes the screens outside the game field and the dialogs: their layout files, the armatures
they play (the result's star light, the video wait's spinner, the gift box) and the drawn looks
of every picture they show, in content/pictures/screens.json. It also gives every map page that
CSV/Point.csv uses its background in the "scrollviewbg" list of UI/ui_cfg.json.

Layouts are drawn for the 720 x 1280 design frame, y up. A dialog's panel is a panel of no size
at the middle of the frame, so its children are placed around that middle and the entry and exit
animations ("Add", "Remove") scale the whole card about it; a layout shows its resting state
when no animation has played, and "Add" ends in it. The shop's pack rows, the skill dialog's
offers and the level map's page backgrounds come from UI/ui_cfg.json and CSV/Point.csv.
Formats: content/FORMATS.md. Frames are 60 a second.

Run from anywhere: python3 scripts/content/make_screens.py
"""
import csv
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_art import ROOT, bone, key, movement, armature, write_json  # noqa: E402

W, H = 720, 1280
FONT = "fonts/round.ttf"
WHITE, GOLD_TEXT, PALE = [255, 255, 255], [255, 210, 80], [190, 205, 235]

# Digit sheets: one row of equal glyphs from "0". The reward's sheet also has ":".
FONTS = {
    "level": ("UI/UI/font/font_game_level.png", 35, 54, "0123456789"),
    "score": ("UI/UI/font/font_score.png", 27, 42, "0123456789"),
    "reward": ("UI/coins_reward/coins_font.png", 34, 38, "0123456789:"),
}

# Button faces: fill and pressed fill.
GREEN = ("#43a047", "#2e7d32")
BLUE = ("#3a8ee6", "#2a6eb6")
ORANGE = ("#fb8c00", "#c66900")
RED = ("#e53935", "#b71c1c")
PURPLE = ("#8e24aa", "#6a1b9a")
GOLD = ("#f2a516", "#c7860c")
GREY = ("#607d8b", "#455a64")
PINK = ("#e91e63", "#ad1457")

CARD, CARD_EDGE, PLATE, ROW = "#22335c", "#f2a516", "#0f1a30", "#2e4372"

pictures = {}


def look(path, size, shape="roundrect", color=None, text=None):
    entry = {"size": list(size), "shape": shape}
    if color:
        entry["color"] = color
    if text:
        entry["text"] = text
    old = pictures.get(path)
    if old is not None and old != entry:
        sys.exit("two looks for the picture " + path)
    pictures[path] = entry
    return path


# ---- widgets -------------------------------------------------------------------------------------

def widget(kind, name, position, children=None, **fields):
    w = {"kind": kind}
    if name:
        w["name"] = name
    w["position"] = list(position)
    for k, v in fields.items():
        if v is not None:
            w[k] = list(v) if isinstance(v, tuple) else v
    if children:
        w["children"] = children
    return w


def panel(name, position=(0, 0), children=None, **fields):
    return widget("panel", name, position, children, **fields)


def pic(name, position, path, **fields):
    return widget("picture", name, position, picture=path, **fields)


def button(name, position, base, size, colors, text, shape="roundrect", **fields):
    """A button whose pictures carry its words: base + ".png", and base + "_down.png" pressed."""
    normal = look(base + ".png", size, shape, colors[0], text)
    pressed = look(base + "_down.png", size, shape, colors[1], text)
    return widget("button", name, position, normal=normal, pressed=pressed, **fields)


def close_button(name, position):
    return button(name, position, "UI/Common/btn_close", (80, 80), RED, "\u2715", "circle")


def plus_button(name, position):
    return button(name, position, "UI/Common/btn_plus", (56, 56), GREEN, "+", "circle")


def label(name, position, text, size, color=WHITE, max_width=None):
    return widget("textLabel", name, position, text=text, font=FONT, fontSize=size,
                  color=color, maxWidth=max_width)


def digits(name, position, font, text):
    sheet, width, height, _ = FONTS[font]
    return widget("digitLabel", name, position, sheet=sheet, glyphWidth=width,
                  glyphHeight=height, text=text)


def audio_box(name, position, what):
    """Selected means muted: the mark covers the box with the switched-off face."""
    box = look("UI/Common/%s_on.png" % what, (240, 84), "roundrect", BLUE[0],
               "%s: on" % what.capitalize())
    mark = look("UI/Common/%s_off.png" % what, (240, 84), "roundrect", PLATE,
                "%s: off" % what.capitalize())
    return widget("checkBox", name, position, box=box, mark=mark)


def color_blind_box(name, position):
    """Selected means on: the mark covers the box with the switched-on face."""
    box = look("UI/Common/color_blind_off.png", (500, 84), "roundrect", PLATE,
               "Colour-blind symbols: off")
    mark = look("UI/Common/color_blind_on.png", (500, 84), "roundrect", BLUE[0],
                "Colour-blind symbols: on")
    return widget("checkBox", name, position, box=box, mark=mark)


def coin_icon(name, position, diameter=48):
    return pic(name, position, look("UI/Common/coin_%d.png" % diameter, (diameter, diameter),
                                    "circle", "#ffc107", "$"))


CORNER = 28  # radius of a card's corners: a drawn round rect rounds by a share of its size


def rounded(kind, position, size, color):
    """A rectangle with corners of radius CORNER, laid from two crossed rects and four circles:
    `kind` names its pictures, by size."""
    (x, y), (w, h), r = position, size, CORNER
    across = look("UI/Common/%s_%dx%d_across.png" % (kind, w, h), (w, h - 2 * r), "rect", color)
    up = look("UI/Common/%s_%dx%d_up.png" % (kind, w, h), (w - 2 * r, h), "rect", color)
    corner = look("UI/Common/%s_corner.png" % kind, (2 * r, 2 * r), "circle", color)
    parts = [pic("", (x, y), across), pic("", (x, y), up)]
    for dx in (-1, 1):
        for dy in (-1, 1):
            parts.append(pic("", (x + dx * (w / 2 - r), y + dy * (h / 2 - r)), corner))
    return parts


def card(prefix, top, bottom, width, ribbon_text, ribbon_color):
    """The dialog's card from `top` to `bottom` (around the panel's middle), a gold edge, and a
    ribbon with the title across its top edge."""
    height = top - bottom
    middle = (top + bottom) / 2
    return (rounded("card_edge", (0, middle), (width + 16, height + 16), CARD_EDGE) +
            rounded("card", (0, middle), (width, height), CARD) +
            [pic(prefix + "_title", (0, top), look("UI/Common/ribbon_%s.png" % prefix, (460, 96),
                                                   "roundrect", ribbon_color, ribbon_text))])


def root(name, children, modal=True):
    """The full frame; a modal one takes every touch that no button takes."""
    return panel(name, (0, 0), children, size=(W, H), touchEnabled=modal or None)


def layout(path, root_widget, animations=()):
    data = {"root": root_widget}
    if animations:
        data["animations"] = list(animations)
    write_json(path, data)


# ---- animations ----------------------------------------------------------------------------------

def track(widget_name, *keyframes):
    return {"widget": widget_name, "keyframes": list(keyframes)}


def enter_and_leave(widget_name):
    """The card pops in and shrinks away; "Add" sets back all that "Remove" changes, so a dialog
    hidden by "Remove" shows again with "Add"."""
    return [
        {"name": "Add", "tracks": [track(widget_name, key(0, scale=0.3, opacity=0),
                                         key(10, scale=1.08, opacity=255), key(16, scale=1))]},
        {"name": "Remove", "tracks": [track(widget_name, key(0, scale=1, opacity=255),
                                            key(10, scale=0.3, opacity=0))]},
    ]


def pulse(name, widgets, frames=30, high=1.12):
    return {"name": name, "tracks": [track(w, key(0, scale=1), key(frames // 2, scale=high),
                                           key(frames, scale=1)) for w in widgets]}


# ---- the screens outside a level -----------------------------------------------------------------

def backgrounds():
    look("UI/UI/bg/bg_main.jpg", (W, H), "rect", "#1e3a6e")
    look("UI/UI/bg/bg_level.jpg", (W, H), "rect", "#1b2f57")
    # The loading screens: the words at a quarter of the height, the spinner 70 above them. The
    # spinner is square so that its turning shows, and small enough to clear the words when it
    # stands on a corner.
    look("UI/UI/level/loading.png", (340, 52), "roundrect", "#0f1a30cc", "Loading...")
    look("UI/UI/level/load_imge.png", (60, 60), "roundrect", CARD_EDGE, "\u21bb")


def bubble_decor(name, position, diameter, color):
    path = look("UI/Main/bubble_%s.png" % name, (diameter, diameter), "circle", color)
    shine = look("UI/Main/shine_%d.png" % diameter, (diameter // 3, diameter // 3), "circle",
                 "#ffffffa0")
    return pic("main_bubble_" + name, position, path,
               children=[pic("", (diameter * 0.32, diameter * 0.68), shine)])


def main_ui():
    decor = [bubble_decor("red", (100, 1170), 110, "#e53935"),
             bubble_decor("yellow", (620, 1160), 90, "#fdd835"),
             bubble_decor("green", (80, 770), 80, "#43a047"),
             bubble_decor("blue", (645, 760), 96, "#1e88e5"),
             bubble_decor("purple", (175, 690), 50, "#8e24aa"),
             bubble_decor("orange", (560, 680), 56, "#fb8c00")]
    title = [pic("main_title_edge", (360, 960), look("UI/Main/title_edge.png", (620, 220),
                                                      "roundrect", CARD_EDGE)),
             pic("main_title_plate", (360, 960), look("UI/Main/title_plate.png", (600, 200),
                                                       "roundrect", "#1b2a4a")),
             label("main_title", (360, 990), "Bubble Shooter", 64, GOLD_TEXT),
             label("main_subtitle", (360, 910), "Aim, pop and drop!", 32, PALE)]
    controls = [
        button("btn_play", (360, 560), "UI/Main/btn_play", (320, 120), GREEN, "Play"),
        button("btn_like", (220, 390), "UI/Main/btn_like", (240, 90), PINK, "\u2665 Like"),
        button("btn_share", (500, 390), "UI/Main/btn_share", (240, 90), BLUE, "Share"),
        audio_box("CheckBox_sound", (220, 240), "sound"),
        audio_box("CheckBox_music", (500, 240), "music"),
        color_blind_box("CheckBox_colorblind", (360, 130)),
    ]
    layout("UI/Main_UI.ExportJson", root("main_ui_root", decor + title + controls, modal=False))


def level_ui():
    bar = [
        # A band as wide as the widest screen, so that it spans one wider than the frame too.
        pic("level_top_bar", (360, 1215), look("UI/Level/top_bar.png", (H, 130), "rect",
                                               "#101c36")),
        button("btn_back", (60, 1215), "UI/Level/btn_back", (90, 90), BLUE, "\u25c0", "circle"),
        label("level_title", (180, 1215), "Levels", 36),
        pic("level_coins_plate", (395, 1215), look("UI/Level/coins_plate.png", (230, 64),
                                                   "roundrect", ROW)),
        coin_icon("level_coin_icon", (305, 1215)),
        digits("AtlasLabel_coins", (405, 1215), "score", "0"),
        plus_button("btn_coins", (520, 1215)),
        # Rests at 0.8 of its size, as the map scales it back after a touch.
        button("btn_FreeCoins", (640, 1215), "UI/Level/btn_free_coins", (150, 110), ORANGE,
               "Free", scale=0.8),
    ]
    layout("UI/Level_UI.ExportJson", root("level_ui_root", bar, modal=False))


def level_cells(pages):
    # A row is 720 x 165 and shows its button at 0.9: the level number at 0.13 of the width, the
    # best score at 0.43 and 0.38 of the height, the stars from 0.72 of the width 74 apart.
    look("UI/UI/level/level_unlock.png", (680, 150), "roundrect", "#2f6bd6")
    # A locked row shows its empty stars at the right: the trailing spaces keep the word,
    # drawn in the middle of the picture, clear of them.
    look("UI/UI/level/level_lock.png", (680, 150), "roundrect", "#3b4256", "Locked" + " " * 8)
    look("UI/UI/level/level_star1.png", (60, 60), "circle", "#ffc107", "\u2605")
    look("UI/UI/level/level_star2.png", (60, 60), "circle", "#1b2440", "\u2606")
    for stars in range(4):
        look("UI/UI/level/level_stars_%d.png" % stars, (220, 64), "roundrect", PLATE,
             "\u2605" * stars + "\u2606" * (3 - stars))
    hues = ["#1f3b70", "#1d5a4c", "#56306b", "#6b4420", "#2d4d6b", "#5a2438", "#3f5a1f",
            "#1f5a66", "#4a3a70", "#6b2f2f"]
    for page in pages:
        look("UI/Map/map_bg_%d.png" % page, (W, H), "rect", hues[(page - 1) % len(hues)])


def fonts():
    for sheet, width, height, glyphs in FONTS.values():
        look(sheet, (width * len(glyphs), height), "rect", "#00000000", glyphs)


# ---- the level's end: result, pause, settings, rating ---------------------------------------------

def result_level_line(prefix, y):
    return [label(prefix + "_level_text", (-60, y), "Level", 40, PALE),
            digits("AtlasLabel_level", (60, y), "level", "1")]


def result_score(prefix, y):
    return [label(prefix + "_score_text", (0, y + 70), "Score", 32, PALE),
            pic(prefix + "_score_plate", (0, y), look("UI/Result/score_plate.png", (340, 70),
                                                      "roundrect", PLATE)),
            digits("AtlasLabel_score", (0, y), "score", "0")]


def win_ui():
    slot = look("UI/Result/star_slot.png", (120, 120), "circle", "#0f1a30", "\u2606")
    lit = look("UI/Result/star_lit.png", (120, 120), "circle", "#ffc107", "\u2605")
    places = [(-160, -10), (0, 20), (160, -10)]
    # The star effects are placed by the anchors' offsets from the panel's middle.
    stars = [pic("win_%dstar_2" % (i + 1), p, slot) for i, p in enumerate(places)]
    stars += [pic("win_%dstar" % (i + 1), p, lit) for i, p in enumerate(places)]
    children = card("win", 420, -300, 600, "Level complete!", GREEN[0])
    children += result_level_line("win", 310)
    children.append(panel("Panel_star", (0, 150), stars))
    children += result_score("win", -50)
    children.append(panel("Panel_btn_continue", (0, -210), [
        button("btn_menu", (-140, 0), "UI/Result/btn_menu", (220, 96), BLUE, "Menu"),
        button("btn_continue", (130, 0), "UI/Result/btn_next", (260, 96), GREEN, "Next"),
    ]))
    # The lit stars pop in as their sounds and lights come: 0.2, 0.7 and 1.2 s after entry.
    star = {"name": "star", "tracks": [
        track("win_%dstar" % (i + 1), key(start, scale=0), key(start + 8, scale=1.3),
              key(start + 14, scale=1)) for i, start in enumerate((12, 42, 72))]}
    layout("UI/Win_UI.ExportJson",
           root("win_root", [panel("win_panel", (360, 640), children)]),
           enter_and_leave("win_panel") + [star, pulse("on", ["btn_continue"], 40)])


def lose_ui():
    children = card("lose", 340, -280, 600, "Level failed", RED[0])
    children += result_level_line("lose", 240)
    children.append(label("lose_notice", (0, 150), "Out of shots!", 36, GOLD_TEXT))
    children += result_score("lose", -10)
    children.append(panel("Panel_btn_restart", (0, -190), [
        button("btn_menu", (-140, 0), "UI/Result/btn_menu", (220, 96), BLUE, "Menu"),
        button("btn_restart", (130, 0), "UI/Result/btn_retry", (260, 96), ORANGE, "Retry"),
    ]))
    layout("UI/Lose_UI.ExportJson",
           root("lose_root", [panel("lose_panel", (360, 640), children)]),
           enter_and_leave("lose_panel"))


def paused_ui():
    children = card("paused", 395, -285, 560, "Paused", BLUE[0])
    children += [
        audio_box("CheckBox_sound", (-130, 275), "sound"),
        audio_box("CheckBox_music", (130, 275), "music"),
        color_blind_box("CheckBox_colorblind", (0, 175)),
        button("btn_resume", (0, 55), "UI/Pause/btn_resume", (340, 100), GREEN, "Resume"),
        button("btn_restart", (0, -65), "UI/Pause/btn_restart", (340, 100), ORANGE, "Restart"),
        panel("Panel_btn_menu", (0, -185), [
            button("btn_menu", (0, 0), "UI/Pause/btn_menu", (340, 100), BLUE, "Menu")]),
    ]
    layout("UI/Paused_UI.ExportJson",
           root("paused_root", [panel("paused_panel", (360, 640), children)]),
           enter_and_leave("paused_panel"))


def setting_row(name, what, y):
    # Two positions: 15 % is off, 85 % on; the words sit under the thumb's two places.
    bar = look("UI/Setting/slider_bar.png", (300, 30), "roundrect", PLATE)
    fill = look("UI/Setting/slider_fill.png", (300, 30), "roundrect", GREEN[0])
    thumb = look("UI/Setting/slider_thumb.png", (56, 56), "circle", "#f5f5f5")
    return [label("set_%s_text" % what, (-170, y), what.capitalize(), 36),
            widget("slider", name, (80, y), bar=bar, progress=fill, thumb=thumb, percent=85),
            label("set_%s_off" % what, (80 - 105, y - 45), "Off", 24, PALE),
            label("set_%s_on" % what, (80 + 105, y - 45), "On", 24, PALE)]


def setting_ui():
    children = card("set", 230, -170, 560, "Settings", BLUE[0])
    children.append(close_button("set_close_bt", (270, 215)))
    children += setting_row("set_music_slider", "music", 100)
    children += setting_row("set_sound_slider", "sound", -40)
    layout("UI/SettingUi_1.json", root("set_root", [panel("set_panel", (360, 640), children)]),
           enter_and_leave("set_panel"))


def rate_ui():
    children = card("rate", 260, -200, 560, "Rate us", GOLD[0])
    children += [
        pic("rate_stars", (0, 150), look("UI/Rate/five_stars.png", (420, 84), "roundrect", PLATE,
                                         "\u2605\u2605\u2605\u2605\u2605")),
        # After a win the prompt asks for the rating; after a loss it offers a revival for it.
        panel("rate", (0, 30), [label("rate_line1", (0, 22), "Enjoying the game?", 34),
                                label("rate_line2", (0, -24), "Tell us with five stars!", 28,
                                      PALE)]),
        panel("reborn", (0, 30), [label("reborn_line1", (0, 22), "Rate the game and get", 30),
                                  label("reborn_line2", (0, -24), "one free revival!", 30,
                                        GOLD_TEXT)]),
        button("btn_close", (-130, -120), "UI/Rate/btn_later", (220, 90), GREY, "Later"),
        button("btn_rate", (130, -120), "UI/Rate/btn_rate", (240, 90), GOLD, "Rate \u2605"),
    ]
    layout("UI/Rate_UI.ExportJson", root("rate_root", [panel("rate_panel", (360, 640),
                                                              children)]))


# ---- the economy: shop, skill purchase, extra shots, free coins, videos, rewards, gift -----------

def coins_bar(prefix, y):
    return [pic(prefix + "_coins_plate", (10, y), look("UI/Common/coins_plate.png", (240, 64),
                                                       "roundrect", PLATE)),
            coin_icon(prefix + "_coin_icon", (-80, y)),
            digits("AtlasLabel_coins", (20, y), "score", "0"),
            plus_button("btn_coins", (130, y))]


def buy_ui(config):
    rows = []
    for i, pack in enumerate(config["shop"]):
        y = 280 - 130 * i
        price = pack["pricestr"].lstrip("$")
        rows += [pic("buy_row_%d" % (i + 1), (0, y), look("UI/Shop/row.png", (560, 112),
                                                          "roundrect", ROW)),
                 coin_icon("buy_coins_%d" % (i + 1), (-225, y), 70),
                 label("buy_amount_%d" % (i + 1), (-95, y), pack["goldstr"] + " coins", 28)]
        if pack["discountstr"]:
            rows.append(pic("buy_badge_%d" % (i + 1), (48, y),
                            look("UI/Shop/badge_%d.png" % (i + 1), (96, 50), "roundrect", RED[0],
                                 pack["discountstr"])))
        rows.append(button("btn_buy_" + price, (185, y), "UI/Shop/btn_" + price, (170, 84),
                           GREEN, pack["pricestr"]))
    children = card("buy", 400, -340, 620, "Coin shop", GOLD[0])
    children.append(close_button("buy_btn_close", (300, 385)))
    children += rows
    badges = [r["name"] for r in rows if r["name"].startswith("buy_badge_")]
    # The pack panel's own colour goes when the shop opens over the skill dialog's shade.
    packs = panel("Panel_buy", (0, 0), [panel("buy_panel", (360, 640), children)], size=(W, H),
                  background="solid", color=(8, 14, 30, 110))
    layout("UI/Buy_UI.ExportJson", root("buy_root", [packs]),
           enter_and_leave("buy_panel") + [pulse("on", badges, 36, 1.2)])


def item_ui(config):
    offers = config["skillitems"][0]["param"]
    children = card("item", 400, -280, 580, "Buy a skill", PURPLE[0])
    children.append(close_button("item_btn_close", (280, 385)))
    children += coins_bar("item", 300)
    # The dialog writes the skill's notice here; the layout shows the first skill's.
    notice = next(n for n in config["buy_notice"] if n["skillth"] == 0)
    children.append(label("item_text", (0, 215), notice["noticestr"], notice["fontsize"], PALE,
                          max_width=560))
    for offer, letter, number, y in zip(offers, "abc", ("1", "3", "9"), (90, -50, -190)):
        children += [
            pic("item_row_" + letter, (0, y), look("UI/Item/row.png", (540, 120), "roundrect",
                                                   ROW)),
            pic("item_" + letter, (-200, y), offer["picpath"], scale=offer["scal"]),
            label("item_count_" + letter, (-110, y), offer["beishustr"], 36, GOLD_TEXT),
            coin_icon("item_coin_" + letter, (-30, y)),
            digits("AtlasLabel_" + number, (45, y), "score", offer["goldstr"]),
            button("btn_buy_" + number, (180, y), "UI/Item/btn_buy", (150, 80), GREEN, "Buy"),
        ]
    layout("UI/Item_UI.ExportJson", root("item_root", [panel("item_panel", (360, 640),
                                                              children)]),
           enter_and_leave("item_panel"))


def reborn_ui():
    children = card("reborn", 330, -310, 580, "Out of shots!", RED[0])
    children.append(close_button("btn_close", (280, 315)))
    children += coins_bar("reborn", 220)
    children += [
        pic("reborn_more", (0, 90), look("UI/Reborn/more_shots.png", (130, 130), "circle",
                                         "#ffc107", "+3")),
        label("reborn_notice", (0, -10), "Keep going with 3 more shots!", 28, PALE),
        button("reborn_btn_buy", (0, -110), "UI/Reborn/btn_buy", (340, 96), GREEN,
               "Buy for 10 coins"),
        # Shown only while the host has a video ready; it rests at 0.75 of its size.
        button("btn_free", (0, -240), "UI/Reborn/btn_video", (440, 128), PURPLE,
               "Watch a video", scale=0.75, visible=False),
    ]
    layout("UI/Reborn_UI.ExportJson", root("reborn_root", [panel("reborn_panel", (360, 640),
                                                                  children)]))


def free_coins_ui():
    children = card("freecoins", 280, -240, 560, "Free coins", GOLD[0])
    children += [
        close_button("btn_close", (270, 265)),
        pic("freecoins_pile", (0, 160), look("UI/FreeCoins/pile.png", (120, 120), "circle",
                                             "#ffc107", "$$$")),
        label("freecoins_notice", (0, 60), "Earn coins for free:", 30, PALE),
        button("btn_free", (0, -40), "UI/FreeCoins/btn_video", (380, 96), PURPLE,
               "Watch a video"),
        button("btn_offer", (0, -160), "UI/FreeCoins/btn_offers", (380, 96), ORANGE, "Offers"),
    ]
    layout("UI/FreeCoins_UI.ExportJson",
           root("freecoins_root", [panel("freecoins_panel", (360, 640), children)]),
           enter_and_leave("freecoins_panel"))


def video_load_ui():
    # The spinner armature turns 100 points under the middle of the screen, inside the card.
    children = rounded("card_edge", (0, 0), (476, 336), CARD_EDGE)
    children += rounded("card", (0, 0), (460, 320), CARD)
    children += [
        label("videoload_text", (0, 100), "Loading a video...", 32),
        label("videoload_wait", (0, -125), "Please wait", 24, PALE),
    ]
    layout("UI/VideoLoadUI_1.json",
           root("videoload_root", [panel("videoload_panel", (360, 600), children)]),
           enter_and_leave("videoload_panel"))


def video_fail_ui():
    children = card("videofail", 180, -190, 560, "No video", RED[0])
    children += [
        label("videofail_line1", (0, 80), "No video is ready right now.", 28),
        label("videofail_line2", (0, 30), "Please try again later.", 28, PALE),
        button("close_btn", (0, -90), "UI/Video/btn_ok", (220, 90), BLUE, "OK"),
    ]
    layout("UI/VideoLoadFailUI_1.json",
           root("videofail_root", [panel("videofail_panel", (360, 640), children)]),
           enter_and_leave("videofail_panel"))


def play_ui():
    # The gift box opens at the panel's middle, in a strip a third of its height.
    w, h = 600, 780
    inside = [
        pic("play_title", (w / 2, h), look("UI/Gift/ribbon.png", (460, 96), "roundrect",
                                           GREEN[0], "Bonus shots")),
        label("play_level_text", (w / 2 - 60, h - 95), "Level", 40, PALE),
        digits("AtlasLabel_level", (w / 2 + 60, h - 95), "level", "6"),
        label("play_hint", (w / 2, h - 180), "Tap the box for bonus shots!", 28, GOLD_TEXT),
        button("btn_ADplay", (w / 2, 110), "UI/Gift/btn_play", (300, 100), GREEN, "Play"),
        close_button("btn_close", (w - 20, h - 15)),
    ]
    # The panel itself is a clear picture of the card's size over the card, holding the rest.
    children = rounded("card_edge", (360, 640), (w + 16, h + 16), CARD_EDGE)
    children += rounded("card", (360, 640), (w, h), CARD)
    children.append(pic("play_panel", (360, 640), look("UI/Gift/panel.png", (w, h), "rect",
                                                       "#00000000"), children=inside))
    # The gift box's own layer takes the touches: the box under the layout must get its taps.
    layout("UI/Play_UI.ExportJson", root("play_root", children, modal=False))


def reward_pictures():
    # Drawn by code: the plate, the coin 80 left of its middle, ":N" 25 right of it.
    look("UI/coins_reward/coins_reward_bottom.png", (400, 140), "roundrect", "#2e9d4f")
    look("UI/coins_reward/coins.png", (64, 64), "circle", "#ffc107", "$")
    look("coin/coin.png", (60, 60), "circle", "#ffc83c", "$")  # the coin armature's
    for count in (1, 3, 5):
        look("UI/UI/ADplay/%d.png" % count, (200, 200), "circle", "#ffc107", "+%d" % count)


# ---- armatures -----------------------------------------------------------------------------------

def shown_only(bones, shown, frames):
    """Keyframes for a movement that shows only `shown`: every other bone is kept out of sight."""
    for b in bones:
        if b["name"] not in shown:
            frames[b["name"]] = [key(0, opacity=0)]
    return frames


def win_star():
    # Lights a star as it lands: a glow that swells and fades, four sparks flying out.
    bones = [bone("glow", look("UI/GoalPic/win_star/glow.png", (160, 160), "circle",
                               "#fff59d90"))]
    frames = {"glow": [key(0, scale=0.3, opacity=255), key(30, scale=1.6, opacity=0)]}
    for i, (dx, dy) in enumerate([(0, 1), (1, 0), (0, -1), (-1, 0)]):
        name = "spark%d" % (i + 1)
        bones.append(bone(name, look("UI/GoalPic/win_star/spark.png", (18, 18), "circle",
                                     "#ffffff"), z=1))
        frames[name] = [key(0, position=(0, 0), opacity=255),
                        key(30, position=(95 * dx, 95 * dy), opacity=0)]
    return armature("win_star", bones, [movement("star_Light", 30, keyframes=frames)],
                    size=(160, 160))


def video_spinner():
    # Eight dots round a ring; a bright one runs round it, fading behind.
    bones, frames, period, fade = [], {}, 48, 18
    for k in range(8):
        name = "dot%d" % (k + 1)
        x = round(36 * [0, 0.71, 1, 0.71, 0, -0.71, -1, -0.71][k])
        y = round(36 * [1, 0.71, 0, -0.71, -1, -0.71, 0, 0.71][k])
        bones.append(bone(name, look("UI/load/dot.png", (16, 16), "circle", "#ffffff"),
                          position=(x, y)))
        peak = 6 * k

        def opacity(t):
            return round(60 + 195 * max(0.0, 1 - ((t - peak) % period) / fade))
        # The dot lights at once at its peak: the frame before it is still dim.
        marks = sorted({0, (peak - 1) % period, peak, (peak + fade) % period, period})
        frames[name] = [key(t, opacity=opacity(t) if t != period else opacity(0))
                        for t in marks]
    return armature("load", bones, [movement("add", period, loop=True, keyframes=frames)],
                    size=(90, 90))


def gift_box():
    """The closed box wobbles; "Lizi" is the burst when it opens, "Shuaxin" the turning sign on
    a gift that says another tap draws again. One armature plays each on its own."""
    box = [bone("box", look("UI/UI/ADplay/gift/box.png", (190, 140), "roundrect", "#e53935"),
                position=(0, -25)),
           bone("ribbon", look("UI/UI/ADplay/gift/ribbon.png", (34, 140), "rect", "#ffc107"),
                position=(0, -25), z=1),
           bone("lid", look("UI/UI/ADplay/gift/lid.png", (214, 46), "roundrect", "#c62828"),
                position=(0, 60), z=2),
           bone("lid_ribbon", look("UI/UI/ADplay/gift/lid_ribbon.png", (34, 46), "rect",
                                   "#ffc107"), position=(0, 60), z=3),
           bone("bow", look("UI/UI/ADplay/gift/bow.png", (64, 40), "roundrect", "#ffd54f"),
                position=(0, 98), z=3)]
    sparks = [bone("spark%d" % (i + 1), look("UI/UI/ADplay/gift/spark.png", (22, 22), "circle",
                                               "#fff59d"), z=4) for i in range(6)]
    turn = [bone("refresh", look("UI/UI/ADplay/gift/refresh.png", (24, 24), "circle",
                                 "#1e88e5", "\u21bb"), z=5)]
    bones = box + sparks + turn
    lift = {b["name"]: [key(0, position=tuple(b["position"])),
                        key(30, position=(0, b["position"][1] + 8)),
                        key(60, position=tuple(b["position"]))]
            for b in box if b["name"] in ("lid", "lid_ribbon", "bow")}
    burst = {}
    for i, s in enumerate(sparks):
        dx, dy = [(0, 1), (0.87, 0.5), (0.87, -0.5), (0, -1), (-0.87, -0.5), (-0.87, 0.5)][i]
        burst[s["name"]] = [key(0, position=(0, 0), scale=0.5, opacity=255),
                            key(40, position=(round(150 * dx), round(150 * dy)), scale=1.2,
                                opacity=0)]
    names = [b["name"] for b in box]
    return armature("libaohe1", bones, [
        movement("libaohe_Static", 60, loop=True,
                 keyframes=shown_only(bones, names, lift)),
        movement("Lizi", 40, loop=True, keyframes=shown_only(bones, [s["name"] for s in sparks],
                                                             burst)),
        movement("Shuaxin", 90, loop=True, keyframes=shown_only(bones, ["refresh"], {
            "refresh": [key(0, rotation=0), key(90, rotation=360)]})),
    ], size=(220, 200))


# ---- configuration -------------------------------------------------------------------------------

def map_pages():
    with open(os.path.join(ROOT, "CSV", "Point.csv"), newline="") as f:
        rows = list(csv.reader(f))[1:]
    return sorted({int(row[4]) for row in rows if len(row) > 4 and row[4].strip()})


def write_page_backgrounds(pages):
    """Replaces "scrollviewbg" of the UI configuration, leaving the rest of the file as it is."""
    path = os.path.join(ROOT, "UI", "ui_cfg.json")
    with open(path) as f:
        text = f.read()
    before = json.loads(text)
    entries = ",\n".join('    {"page": %d, "bgpath": "UI/Map/map_bg_%d.png"}' % (p, p)
                         for p in pages)
    text, n = re.subn(r'"scrollviewbg": \[[^\]]*\]', '"scrollviewbg": [\n%s\n  ]' % entries,
                      text)
    if n != 1:
        sys.exit("ui_cfg.json has no single \"scrollviewbg\" list")
    after = json.loads(text)
    for k in before:
        if k != "scrollviewbg" and before[k] != after[k]:
            sys.exit("rewriting ui_cfg.json changed %r" % k)
    with open(path, "w") as f:
        f.write(text)
    return after


def main():
    pages = map_pages()
    config = write_page_backgrounds(pages)
    backgrounds()
    fonts()
    level_cells(pages)
    reward_pictures()
    main_ui()
    level_ui()
    win_ui()
    lose_ui()
    paused_ui()
    setting_ui()
    rate_ui()
    buy_ui(config)
    item_ui(config)
    reborn_ui()
    free_coins_ui()
    video_load_ui()
    video_fail_ui()
    play_ui()
    write_json("UI/GoalPic/win_star/win_star.ExportJson", {"armatures": [win_star()]})
    write_json("UI/load/load.ExportJson", {"armatures": [video_spinner()]})
    write_json("UI/UI/ADplay/gift/libaohe1.ExportJson", {"armatures": [gift_box()]})
    write_json("pictures/screens.json", {"pictures": dict(sorted(pictures.items()))})


if __name__ == "__main__":
    main()
