#!/usr/bin/env python3
"""Writes the game field's drawn art: the armature files and the picture-manifest entries.

Nothing here is a bitmap. Every picture is a manifest entry (size, shape, colour, text) in
content/pictures/bubbles.json (bubbles, skills, furballs, objects under and over the cells),
content/pictures/field.json (background, ceiling, launcher, jars, aim dots) and
content/pictures/effects.json (tubes, combo counters and badges, one-shot effects, goal stars).
The armature files go to the content paths the catalogues and the loading step name; the
catalogue CSV files are read so that every kind they list gets its file, and a kind without a
look here stops the script. Formats: content/FORMATS.md. Frames are 60 a second.

Run from anywhere: python3 scripts/content/make_art.py
"""
import csv
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

BUBBLE = 65  # diameter of a grid cell's bubble
GEM = 195  # a gem covers its centre cell and the six around it: three bubbles across
DOT = 16

# Colour numbers 0 to 7 of the ordinary bubbles; a gem of colour n wears colour n too.
PALETTE = ["#e53935", "#fb8c00", "#fdd835", "#43a047", "#00acc1", "#1e88e5", "#8e24aa",
           "#f06292"]

pictures = {"bubbles": {}, "field": {}, "effects": {}}


def picture(area, path, size, shape="rect", color=None, text=None, points=None):
    entry = {"size": list(size), "shape": shape}
    if color:
        entry["color"] = color
    if text:
        entry["text"] = text
    if points:
        entry["points"] = points
    old = pictures[area].get(path)
    if old is not None and old != entry:
        sys.exit("two looks for the picture " + path)
    pictures[area][path] = entry
    return path


def bone(name, pic=None, position=(0, 0), z=0, size=None):
    b = {"name": name}
    if pic:
        b["picture"] = pic
    if z:
        b["z"] = z
    if tuple(position) != (0, 0):
        b["position"] = list(position)
    if size is not None:
        b["size"] = list(size)
    return b


def key(frame, **values):
    k = {"frame": frame}
    for name, value in values.items():
        k[name] = list(value) if isinstance(value, tuple) else value
    return k


def movement(name, duration, loop=False, keyframes=None, events=None):
    m = {"name": name, "duration": duration}
    if loop:
        m["loop"] = True
    if keyframes:
        m["keyframes"] = keyframes
    if events:
        m["events"] = [{"frame": f, "name": n} for f, n in events]
    return m


def armature(name, bones, movements, size=None, hidden=()):
    """`hidden` bones are effects that only some movements show: every other movement keeps
    them out of sight, so they must belong to armatures that always play a movement."""
    for m in movements:
        frames = m.setdefault("keyframes", {})
        for h in hidden:
            frames.setdefault(h, [key(0, opacity=0)])
        if not frames:
            del m["keyframes"]
    a = {"name": name}
    if size:
        a["size"] = list(size)
    a["bones"] = bones
    a["movements"] = movements
    return a


def number(x):
    x = round(x, 2)
    return int(x) if x == int(x) else x


def grow(bones, steps):
    """Keyframes that scale the whole look about the armature's origin: each bone's scale and
    its distance from the origin follow the steps (frame, scale, opacity or None)."""
    frames = {}
    for b in bones:
        x, y = b.get("position", (0, 0))
        track = []
        for frame, s, opacity in steps:
            k = key(frame, scale=number(s), position=(number(x * s), number(y * s)))
            if opacity is not None:
                k["opacity"] = opacity
            track.append(k)
        frames[b["name"]] = track
    return frames


def pulse(bone_name, duration, low, high=1.0, what="scale"):
    return {bone_name: [key(0, **{what: high}), key(duration // 2, **{what: low}),
                        key(duration, **{what: high})]}


# Removal ends with one frame event: the game counts a goal item at each frame event of a
# removal, and a goal item that plays the movement on arrival leaves at "end".
REMOVE_FRAMES = 18


def removal(name, bones, extra=None):
    frames = grow(bones, [(0, 1.0, 255), (6, 1.15, 255), (REMOVE_FRAMES, 1.4, 0)])
    frames.update(extra or {})
    return movement(name, REMOVE_FRAMES, keyframes=frames, events=[(REMOVE_FRAMES, "end")])


def ball_movements(name, bones):
    """The movements every bubble kind has: resting in the grid (its "shine" glints), ready in
    the launcher and flying (its "ball" pulses, then stretches), popping in beside the launcher,
    and its removal."""
    static = (movement(name + "_Static", 120, loop=True,
                       keyframes=pulse("shine", 120, 150, 255, "opacity"))
              if any(b["name"] == "shine" for b in bones)
              else movement(name + "_Static", 0, loop=True))
    return [
        static,
        movement(name + "_Round", 60, loop=True, keyframes=pulse("ball", 60, 1.07)),
        movement(name + "_Moving", 12, loop=True,
                 keyframes={"ball": [key(0, scale=1), key(6, scale=(0.94, 1.06)),
                                     key(12, scale=1)]}),
        movement(name + "_Add", 15, keyframes=grow(bones, [(0, 0.0, 0), (10, 1.15, 255),
                                                           (15, 1.0, 255)])),
        removal(name + "_Remove", bones),
    ]


def shine_bone(gem=False):
    """The highlight at the upper left of a ball; a gem's is three bubbles across."""
    if gem:
        return bone("shine", picture("bubbles", "Bubble/shine_big.png", (46, 46), "circle",
                                     "#ffffffa0"), position=(-36, 42), z=1)
    return bone("shine", picture("bubbles", "Bubble/shine.png", (18, 18), "circle", "#ffffffb0"),
                position=(-12, 14), z=1)


# ---- colour-blind symbols ----------------------------------------------------------------------
# Each colour wears a white shape with a dark rim, which the game shows on every bubble of that
# colour while the colour-blind mode is on (the bones named "symbol..." are hidden otherwise).
# The special kinds keep their own marks (a cat's face, lightning's bar, a rock's spots, a crate's
# planks, air's core, a black hole's rings), and none of these shapes repeats one of them.

SYMBOL = 0.5  # of the ball's diameter
SYMBOL_INK = "#ffffff"
SYMBOL_RIM = "#000000a0"
SYMBOL_RIM_GROWTH = 1.3


def ring_points(corners, radius_at, turn=0.0):
    """A closed outline about the middle of a unit square, y down: `radius_at(i)` for corner i."""
    out = []
    for i in range(corners):
        angle = turn + 2 * math.pi * i / corners
        r = radius_at(i)
        out.append([round(0.5 + r * math.sin(angle), 4), round(0.5 - r * math.cos(angle), 4)])
    return out


def heart_points():
    raw = [(16 * math.sin(t) ** 3,
            13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
           for t in (2 * math.pi * i / 40 for i in range(40))]
    return [[round(0.5 + x / 34, 4), round(0.47 - y / 34, 4)] for x, y in raw]


def plus_points(arm, turn=0.0):
    """A cross of two bars `arm` wide, turned by `turn` radians (an x at a quarter of pi)."""
    a, b = 0.5 - arm / 2, 0.5 + arm / 2
    corners = [[a, 0], [b, 0], [b, a], [1, a], [1, b], [b, b], [b, 1], [a, 1], [a, b], [0, b],
               [0, a], [a, a]]
    if turn:
        # turned, then shrunk as far as its ends need to stay inside the square
        c, s = math.cos(turn), math.sin(turn)
        turned = [((x - 0.5) * c - (y - 0.5) * s, (x - 0.5) * s + (y - 0.5) * c)
                  for x, y in corners]
        k = min(1.0, 0.5 / max(max(abs(x), abs(y)) for x, y in turned))
        corners = [[0.5 + k * x, 0.5 + k * y] for x, y in turned]
    return [[round(x, 4), round(y, 4)] for x, y in corners]


# (shape of the white mark, the disc cut out of it in the ball's colour: centre and diameter as
# fractions of the mark, or None), by colour number
SYMBOLS = [
    ("polygon", heart_points(), None),                                                   # red
    ("polygon", [[0.5, 0.02], [0.98, 0.9], [0.02, 0.9]], None),                          # orange
    ("polygon", ring_points(10, lambda i: 0.5 if i % 2 == 0 else 0.21), None),           # yellow
    ("polygon", plus_points(0.36), None),                                                # green
    ("polygon", [[0.5, 0], [0.88, 0.5], [0.5, 1], [0.12, 0.5]], None),                   # cyan
    ("polygon", [[0.1, 0.1], [0.9, 0.1], [0.9, 0.9], [0.1, 0.9]], None),                 # blue
    ("polygon", plus_points(0.32, math.pi / 4), None),                                   # purple
    ("circle", None, ((0.5, 0.5), 0.5)),                                                 # pink
]


def symbol_picture(colour, diameter, what):
    """One layer of a colour's mark: "rim", "ink" or "cut"."""
    shape, points, cut = SYMBOLS[colour]
    side = diameter * SYMBOL
    path = "Bubble/symbols/symbol_%d_%s_%d.png" % (colour, what, diameter)
    if what == "cut":
        entry = picture("bubbles", path, (number(side * cut[1]),) * 2, "circle", PALETTE[colour])
    else:
        size = side * (SYMBOL_RIM_GROWTH if what == "rim" else 1)
        entry = picture("bubbles", path, (number(size),) * 2, shape,
                        SYMBOL_RIM if what == "rim" else SYMBOL_INK, points=points)
    return entry


def symbol_bones(colour, diameter):
    """The mark's bones, above the ball and its shine."""
    bones = [bone("symbol_rim", symbol_picture(colour, diameter, "rim"), z=3),
             bone("symbol", symbol_picture(colour, diameter, "ink"), z=4)]
    cut = SYMBOLS[colour][2]
    if cut:
        side = diameter * SYMBOL
        at = (number((cut[0][0] - 0.5) * side), number((0.5 - cut[0][1]) * side))
        bones.append(bone("symbol_cut", symbol_picture(colour, diameter, "cut"), at, z=5))
    return bones


def symbol_armature(colour):
    """A colour's mark alone, for the HUD's goal picture."""
    bones = symbol_bones(colour, BUBBLE)
    return armature("symbol_%d" % colour, bones, [movement("symbol_%d_Static" % colour, 0,
                                                           loop=True)])


def symbol_dot(name, colour, color):
    """The aim guide's dot in the mode: a colour's mark in the colour; a plain dot for kinds
    without a colour."""
    points = SYMBOLS[colour][1] if colour is not None else None
    return picture("field", "Dots/%s_symbol.png" % name, (DOT + 6, DOT + 6),
                   "polygon" if points else "circle", color, points=points)


# ---- bubble kinds of the catalogue, by armature name -------------------------------------------

def plain_bubble(name, color, colour):
    bones = [bone("ball", picture("bubbles", "Bubble/%s/%s.png" % (name, name),
                                  (BUBBLE, BUBBLE), "circle", color)),
             shine_bone()] + symbol_bones(colour, BUBBLE)
    return [armature(name, bones, ball_movements(name, bones), size=(BUBBLE, BUBBLE))], color


def cat(name):
    color = "#ffb74d"
    bones = [bone("ball", picture("bubbles", "Bubble/cat/cat.png", (BUBBLE, BUBBLE), "circle",
                                  color, "=^.^=")),
             bone("ear_left", picture("bubbles", "Bubble/cat/ear.png", (16, 16), "roundrect",
                                      "#f57c00"), position=(-18, 28), z=-1),
             bone("ear_right", "Bubble/cat/ear.png", position=(18, 28), z=-1),
             shine_bone()]
    return [armature(name, bones, ball_movements(name, bones), size=(BUBBLE, BUBBLE))], color


def kongqi(name):
    color = "#b3e5fcb0"
    # In the colour-blind mode air also wears a mark of its own, which no colour's mark repeats:
    # its pale blue is close to cyan for some eyes. A wide white puff outline: a puff of white with
    # a puff of the ball's own colour inside.
    puff = ring_points(48, lambda i: 0.5 - 0.08 * (1 - math.cos(2 * math.pi * 6 * i / 48)))
    bones = [bone("ball", picture("bubbles", "Bubble/kongqi/kongqi.png", (BUBBLE, BUBBLE),
                                  "circle", color)),
             bone("core", picture("bubbles", "Bubble/kongqi/core.png", (34, 34), "circle",
                                  "#e1f5fe60"), position=(4, -4)),
             shine_bone(),
             bone("symbol_rim", picture("bubbles", "Bubble/symbols/air_rim.png", (56, 56),
                                        "polygon", SYMBOL_RIM, points=puff), z=3),
             bone("symbol", picture("bubbles", "Bubble/symbols/air.png", (50, 50), "polygon",
                                    SYMBOL_INK, points=puff), z=4),
             bone("symbol_cut", picture("bubbles", "Bubble/symbols/air_cut.png", (34, 34),
                                        "polygon", "#5a7f8f", points=puff), z=5)]
    moves = ball_movements(name, bones)
    # Air wobbles where it hangs.
    moves[0]["keyframes"]["core"] = [key(0, scale=1), key(60, scale=1.25), key(120, scale=1)]
    return [armature(name, bones, moves, size=(BUBBLE, BUBBLE))], "#81d4fa"


def shandian(name):
    color = "#283593"
    bones = [bone("ball", picture("bubbles", "Bubble/shandian/shandian.png", (BUBBLE, BUBBLE),
                                  "circle", color)),
             bone("bar", picture("bubbles", "Bubble/shandian/bar.png", (50, 10), "roundrect",
                                 "#ffee58")),
             bone("spark", picture("bubbles", "Bubble/shandian/spark.png", (14, 14), "circle",
                                   "#fff9c4")),
             shine_bone(),
             # the flash along the whole row when it fires; two field widths so it spans the
             # row from any column
             bone("row_flash", picture("bubbles", "Bubble/shandian/row_flash.png", (1440, 26),
                                       "rect", "#fff59dc0"), z=2)]
    moves = ball_movements(name, bones[:4])
    moves[0]["keyframes"]["spark"] = [key(0, scale=1, opacity=255), key(30, scale=1.6, opacity=90),
                                      key(60, scale=1, opacity=255), key(120, scale=1)]
    moves[-1]["keyframes"]["row_flash"] = [key(0, scale=(1, 0.2), opacity=0),
                                           key(4, scale=(1, 1.2), opacity=255),
                                           key(REMOVE_FRAMES, scale=(1, 0.1), opacity=0)]
    return [armature(name, bones, moves, size=(BUBBLE, BUBBLE), hidden=["row_flash"])], "#ffee58"


def shitou(name):
    color = "#757575"
    spot = picture("bubbles", "Bubble/shitou/spot.png", (14, 14), "circle", "#4e4e4e")
    bones = [bone("ball", picture("bubbles", "Bubble/shitou/shitou.png", (BUBBLE, BUBBLE),
                                  "circle", color)),
             bone("spot1", spot, position=(10, 8)),
             bone("spot2", spot, position=(-12, -10)),
             bone("spot3", picture("bubbles", "Bubble/shitou/spot_small.png", (10, 10), "circle",
                                   "#4e4e4e"), position=(8, -16))]
    moves = ball_movements(name, bones)
    # A rock breaks apart: the spots fly off as the stone fades.
    moves[-1]["keyframes"].update({
        "spot1": [key(0, position=(10, 8)), key(REMOVE_FRAMES, position=(34, 30), opacity=0)],
        "spot2": [key(0, position=(-12, -10)),
                  key(REMOVE_FRAMES, position=(-36, -34), opacity=0)],
        "spot3": [key(0, position=(8, -16)), key(REMOVE_FRAMES, position=(22, -44), opacity=0)],
    })
    return [armature(name, bones, moves, size=(BUBBLE, BUBBLE))], color


def heidong(name):
    bones = [bone("ring_outer", picture("bubbles", "Bubble/heidong/ring_outer.png",
                                        (BUBBLE, BUBBLE), "circle", "#7b1fa2")),
             bone("ring_inner", picture("bubbles", "Bubble/heidong/ring_inner.png", (50, 50),
                                        "circle", "#4527a0")),
             bone("ball", picture("bubbles", "Bubble/heidong/heidong.png", (34, 34), "circle",
                                  "#0a0a0a"))]
    moves = ball_movements(name, bones)

    def hit(move, gone, lost):
        """A swallowed shot: the hole gulps; afterwards it wears one ring less."""
        frames = {"ball": [key(0, scale=1), key(8, scale=1.5), key(20, scale=1)]}
        for ring in gone:
            frames[ring] = [key(0, opacity=0)]
        frames[lost] = [key(0, opacity=255), key(20, opacity=0)]
        return movement(move, 20, keyframes=frames)

    def rest(move, gone):
        frames = pulse("ball", 90, 1.12)
        for ring in gone:
            frames[ring] = [key(0, opacity=0)]
        return movement(move, 90, loop=True, keyframes=frames)

    moves[0] = rest(name + "_Static", [])
    # Whatever rings are left go at once when the hole collapses.
    moves[-1] = removal(name + "_Remove", bones[2:],
                        {ring["name"]: [key(0, opacity=0)] for ring in bones[:2]})
    moves += [hit("heidong_Hit", [], "ring_outer"), rest("heidong_Static01", ["ring_outer"]),
              hit("heidong_Hit01", ["ring_outer"], "ring_inner"),
              rest("heidong_Static02", ["ring_outer", "ring_inner"])]
    return [armature(name, bones, moves, size=(BUBBLE, BUBBLE))], "#7b1fa2"


def muxiang(name):
    color = "#a1887f"
    plank = picture("bubbles", "Bubble/muxiang/plank.png", (58, 8), "rect", "#6d4c41")
    bones = [bone("ball", picture("bubbles", "Bubble/muxiang/muxiang.png", (60, 60), "roundrect",
                                  color)),
             bone("plank_top", plank, position=(0, 14)),
             bone("plank_bottom", plank, position=(0, -14))]
    return [armature(name, bones, ball_movements(name, bones), size=(BUBBLE, BUBBLE))], color


def gem_look(name, color, colour=None):
    bones = [bone("ball", picture("bubbles", "Bubble/baoshi/%s.png" % name, (180, 180), "circle",
                                  color)),
             bone("facet", picture("bubbles", "Bubble/baoshi/facet.png", (96, 96), "roundrect",
                                   "#ffffff40")),
             shine_bone(gem=True)]
    if colour is not None:
        bones += symbol_bones(colour, 180)
    return bones


def gem_goal_movements(bones):
    """A broken gem flying to the goal picture, and its arrival."""
    return [
        movement("baoshi_goal_Static", 0, loop=True),
        movement("baoshi_goal_Fly", 30, loop=True, keyframes=pulse("ball", 30, 1.1)),
        movement("baoshi_goal_Collect", 20,
                 keyframes=grow(bones, [(0, 1.0, 255), (8, 1.4, 255), (20, 0.6, 0)]),
                 events=[(20, "end")]),
    ]


def baoshi(pattern):
    # One armature per colour, named by the catalogue's pattern, plus one under the pattern
    # itself: the HUD names the flying item of a gem goal by the catalogue text as it stands.
    if pattern.count("%d") != 1:
        sys.exit("the gem pattern needs one %d: " + pattern)
    out = []
    for colour, color in enumerate(PALETTE):
        name = pattern.replace("%d", str(colour))
        bones = gem_look(name, color, colour)
        out.append(armature(name, bones, ball_movements(name, bones) + gem_goal_movements(bones),
                            size=(GEM, GEM)))
    bones = gem_look("baoshi_goal", "#80deea")
    out.append(armature(pattern, bones, gem_goal_movements(bones), size=(GEM, GEM)))
    return out, None


def fireball(name):
    bones = [bone("ball", picture("bubbles", "Skill/fireball/fireball.png", (BUBBLE, BUBBLE),
                                  "circle", "#ff5722")),
             bone("flame", picture("bubbles", "Skill/fireball/flame.png", (40, 40), "circle",
                                   "#ffc107"), position=(0, 4)),
             shine_bone(),
             bone("burst", picture("bubbles", "Skill/fireball/burst.png", (150, 150), "circle",
                                   "#ff9800c0"), z=2)]
    moves = ball_movements(name, bones[:3])
    moves[1]["keyframes"].update(pulse("flame", 30, 1.25))  # ready: the flame flickers
    moves[2]["keyframes"]["flame"] = [key(0, scale=1, position=(0, 4)),
                                      key(6, scale=(0.8, 1.4), position=(0, -6)),
                                      key(12, scale=1, position=(0, 4))]
    moves[-1]["keyframes"]["burst"] = [key(0, scale=0.3, opacity=255),
                                       key(REMOVE_FRAMES, scale=1.2, opacity=0)]
    return [armature(name, bones, moves, size=(BUBBLE, BUBBLE), hidden=["burst"])], "#ff5722"


def zhadan(name):
    bones = [bone("ball", picture("bubbles", "Skill/zhadan/zhadan.png", (BUBBLE, BUBBLE),
                                  "circle", "#263238")),
             bone("fuse", picture("bubbles", "Skill/zhadan/fuse.png", (8, 16), "rect",
                                  "#8d6e63"), position=(14, 34), z=-1),
             bone("spark", picture("bubbles", "Skill/zhadan/spark.png", (14, 14), "circle",
                                   "#ffeb3b"), position=(16, 44), z=1),
             shine_bone(),
             # the blast covers the six cells around the bomb's cell
             bone("blast", picture("bubbles", "Skill/zhadan/blast.png", (GEM, GEM), "circle",
                                   "#ff6f00d0"), z=2)]
    moves = ball_movements(name, bones[:4])
    for m in moves[:3]:
        m["keyframes"].update(pulse("spark", 10, 0.6))
    moves[-1]["keyframes"]["blast"] = [key(0, scale=0.2, opacity=255), key(8, scale=1.1),
                                       key(REMOVE_FRAMES, scale=1.3, opacity=0)]
    return [armature(name, bones, moves, size=(BUBBLE, BUBBLE), hidden=["blast"])], "#263238"


def caiqiu(name):
    rings = [("ball", BUBBLE, PALETTE[0]), ("ring_yellow", 50, PALETTE[2]),
             ("ring_green", 36, PALETTE[3]), ("ring_blue", 22, PALETTE[5])]
    bones = [bone(n, picture("bubbles", "Skill/caiqiu/%s.png" % n, (d, d), "circle", c), z=i)
             for i, (n, d, c) in enumerate(rings)]
    bones.append(shine_bone())
    bones[-1]["z"] = len(rings)
    moves = ball_movements(name, bones)
    # The rainbow's rings breathe out of step with each other.
    moves[1]["keyframes"].update(pulse("ring_green", 30, 1.2))
    moves[2]["keyframes"].update(pulse("ring_yellow", 12, 1.15))
    return [armature(name, bones, moves, size=(BUBBLE, BUBBLE))], "#ffffff"


LOOKS = {"cat": cat, "kongqi": kongqi, "shandian": shandian, "shitou": shitou,
         "heidong": heidong, "muxiang": muxiang, "fireball": fireball, "zhadan": zhadan,
         "caiqiu": caiqiu}


# ---- objects under and over the cells ----------------------------------------------------------

def bottom_object(name, body, glow):
    """A goal object under a cell. It keeps "star_Hit" and "star_Static" whatever its name, as
    the game plays those two on every bottom object; the hit ends visible, since the object
    stays in its cell, and with "end" for its arrival as a flying goal item."""
    bones = [bone("glow", glow, z=-1), bone("body", body)]

    def hit(move):
        return movement(move, 24,
                        keyframes={"body": [key(0, scale=1), key(8, scale=1.5), key(24, scale=1)],
                                   "glow": [key(0, scale=1, opacity=255),
                                            key(12, scale=1.8, opacity=60),
                                            key(24, scale=1, opacity=255)]},
                        events=[(24, "end")])

    def rest(move):
        return movement(move, 60, loop=True, keyframes=pulse("glow", 60, 110, 255, "opacity"))

    moves = [rest(name + "_Static"), hit(name + "_Hit")]
    if name != "star":
        moves += [rest("star_Static"), hit("star_Hit")]
    return armature(name, bones, moves)


def star(name):
    return bottom_object(
        name, picture("bubbles", "Down/star/star.png", (40, 40), "circle", "#ffc107", "*"),
        picture("bubbles", "Down/star/glow.png", (58, 58), "circle", "#fff59d90"))


def zuanshi(name):
    return bottom_object(
        name, picture("bubbles", "Down/zuanshi/zuanshi.png", (36, 36), "roundrect", "#00bcd4"),
        picture("bubbles", "Down/zuanshi/glow.png", (56, 56), "circle", "#b2ebf290"))


def yunduo(name):
    # The overlay is added to its bubble's armature at that armature's content origin, the
    # bubble's lower-left corner, so the puffs sit half a bubble up and to the right.
    c = BUBBLE / 2
    puff = picture("bubbles", "Up/yunduo/puff.png", (44, 44), "circle", "#eceff1e8")
    bones = [bone("puff_left", puff, position=(c - 14, c + 2)),
             bone("puff_right", puff, position=(c + 14, c + 6)),
             bone("puff_low", picture("bubbles", "Up/yunduo/puff_big.png", (54, 54), "circle",
                                      "#eceff1e8"), position=(c, c - 10))]
    away = grow(bones, [(0, 1.0, 255), (20, 1.3, 0)])
    for track, b in zip(away.values(), bones):  # drift apart from the bubble's centre
        x, y = b["position"]
        track[-1]["position"] = [number(c + (x - c) * 2.2), number(c + (y - c) * 2.2 + 12)]
    return armature(name, bones, [movement("yunduo_Static", 0, loop=True),
                                  movement("yunduo_Remove", 20, keyframes=away)])


OBJECT_LOOKS = {"star": star, "zuanshi": zuanshi, "yunduo": yunduo}


# ---- the collector's furballs and tubes --------------------------------------------------------

def furball(name, color):
    eye = picture("bubbles", "MaoQiu/eye.png", (12, 12), "circle", "#ffffff")
    pupil = picture("bubbles", "MaoQiu/pupil.png", (6, 6), "circle", "#212121")
    bones = [bone("fur", picture("bubbles", "MaoQiu/%s/fur.png" % name, (48, 48), "circle",
                                 color + "90"), z=-1),
             bone("body", picture("bubbles", "MaoQiu/%s/%s.png" % (name, name), (40, 40),
                                  "circle", color)),
             bone("eye_left", eye, position=(-8, 5), z=1),
             bone("eye_right", eye, position=(8, 5), z=1),
             bone("pupil_left", pupil, position=(-7, 4), z=2),
             bone("pupil_right", pupil, position=(9, 4), z=2)]
    squash = {b["name"]: [key(0, scale=1), key(4, scale=(1.3, 0.7)), key(12, scale=1)]
              for b in bones[:2]}
    moves = [
        movement(name + "_Static", 90, loop=True,
                 keyframes={"fur": [key(0, scale=1), key(45, scale=(1.08, 0.94)),
                                    key(90, scale=1)],
                            "body": [key(0, scale=1), key(45, scale=(1.04, 0.97)),
                                     key(90, scale=1)]}),
        movement(name + "_Add", 18, keyframes=grow(bones, [(0, 0.0, 0), (12, 1.2, 255),
                                                           (18, 1.0, 255)])),
        # straight to red: a bigger jump, with a flash of its fur
        movement(name + "_Add02", 24,
                 keyframes=dict(grow(bones[1:], [(0, 0.5, 255), (14, 1.4, 255), (24, 1.0, 255)]),
                                fur=[key(0, scale=0.5, opacity=255), key(14, scale=2.0, opacity=80),
                                     key(24, scale=1, opacity=255)])),
        movement(name + "_Hit", 12, keyframes=squash),
        movement(name + "_Remove", 15, keyframes=grow(bones, [(0, 1.0, 255), (15, 0.0, 0)])),
    ]
    return armature(name, bones, moves, size=(48, 48))


FURBALLS = {"maoqiu_lan": "#42a5f5", "maoqiu_huang": "#ffca28", "maoqiu_hong": "#ef5350"}


def tube():
    # Stands on the jar's centre; its lip sits on the jar's mouth (jars are 140 high). The
    # armature is shown without a movement until a bubble drops in, so it has no hidden parts.
    bones = [bone("lip", picture("effects", "Skill/tube/lip.png", (120, 14), "roundrect",
                                 "#cfd8dc"), position=(0, 72)),
             bone("lamp", picture("effects", "Skill/tube/lamp.png", (18, 18), "circle",
                                  "#fff59d"), position=(0, 90))]
    return armature("tube", bones, [
        movement("tube_emit", 30, keyframes={
            "lip": [key(0, scale=1), key(6, scale=(1.15, 1.6)), key(30, scale=1)],
            "lamp": [key(0, scale=1, position=(0, 90)), key(8, scale=2.4, position=(0, 120),
                                                                opacity=150),
                     key(30, scale=1, position=(0, 90), opacity=255)]})])


# ---- one-shot and looping effects on the field -------------------------------------------------

def lightball():
    # Where a shot settles: a glow that opens and fades.
    glow = bone("glow", picture("effects", "lightball/glow.png", (90, 90), "circle",
                                "#ffffffc0"))
    return armature("lightball", [glow], [movement("lightball", 18, keyframes={
        "glow": [key(0, scale=0.5, opacity=220), key(18, scale=1.4, opacity=0)]})])


def ball_round():
    ring = bone("ring", picture("effects", "Skill/ballRound/ring.png", (80, 80), "circle",
                                "#ffffff50"))
    return armature("ballRound", [ring], [movement("ballRound", 40, loop=True,
                                                   keyframes=pulse("ring", 40, 1.2))])


def shandian_end():
    # The level is won: lightning runs along the top row, which is then cleared.
    bones = [bone("bolt", picture("effects", "Skill/shandianEnd/bolt.png", (720, 30), "rect",
                                  "#fff176")),
             bone("glow", picture("effects", "Skill/shandianEnd/glow.png", (720, 90), "rect",
                                  "#fff59d70"), z=-1)]
    return armature("shandianEnd", bones, [movement("shandianEnd_Add", 36, keyframes={
        "bolt": [key(0, scale=(0.05, 1), opacity=255), key(10, scale=(1, 1.3)),
                 key(36, scale=(1, 0.2), opacity=0)],
        "glow": [key(0, scale=(0.05, 0.5), opacity=0), key(10, scale=1, opacity=255),
                 key(36, scale=(1, 1.6), opacity=0)]})])


def glow_end():
    # Around the launcher while the shots left are thrown into the jars.
    bones = [bone("halo", picture("effects", "Skill/glowEnd/halo.png", (160, 160), "circle",
                                  "#ffe08260")),
             bone("core", picture("effects", "Skill/glowEnd/core.png", (90, 90), "circle",
                                  "#fff8e1a0"), z=1)]
    return armature("glowEnd", bones, [movement("glowEnd_run", 40, loop=True, keyframes=dict(
        pulse("halo", 40, 1.25), **pulse("core", 40, 140, 255, "opacity")))])


def goal_star():
    # One of the three score stars flying up to its place.
    bones = [bone("glow", picture("effects", "UI/GoalPic/GoalStar/glow.png", (90, 90), "circle",
                                  "#fff59d80"), z=-1),
             bone("star", picture("effects", "UI/GoalPic/GoalStar/star.png", (52, 52), "circle",
                                  "#ffca28", "*"))]
    return armature("GoalStar", bones, [
        movement("goalStar_add", 24, keyframes={
            "star": [key(0, scale=0.2, opacity=0), key(12, scale=1.2, opacity=255),
                     key(24, scale=1)],
            "glow": [key(0, scale=0.2, opacity=0), key(24, scale=1, opacity=255)]},
            events=[(24, "to_fly")]),
        movement("goalStar_fly", 30, loop=True, keyframes=pulse("glow", 30, 1.3)),
        movement("goalStar_get", 20, keyframes={
            "star": [key(0, scale=1), key(8, scale=1.5), key(20, scale=1)],
            "glow": [key(0, scale=1, opacity=255), key(8, scale=2.2, opacity=120),
                     key(20, scale=1, opacity=255)]}),
    ])


# ---- combo counters and badges (names and movements from UI/ui_cfg.json) -------------------------

def combo_counter(name, back_color, exchange_bone, show):
    """The counter's digits replace the display of `exchange_bone`; the game turns them a
    quarter clockwise, so the bone turns them back while it shows."""
    bones = [bone("back", picture("effects", "Skill/combo/%s_back.png" % name, (220, 70),
                                  "roundrect", back_color, "COMBO"), position=(0, 40)),
             bone(exchange_bone, position=(0, -16), size=(120, 60), z=1)]
    pop = [key(0, scale=0.0, opacity=0, rotation=-90), key(8, scale=1.3, opacity=255),
           key(14, scale=1.0), key(50, scale=1.0, opacity=255), key(64, scale=0.8, opacity=0)]
    back = [key(0, scale=0.0, opacity=0), key(8, scale=1.2, opacity=255), key(14, scale=1.0),
            key(50, opacity=255), key(64, opacity=0)]
    return armature(name, bones, [movement(show, 64, keyframes={exchange_bone: pop,
                                                                "back": back})])


def combo_badge(name, text, color, show):
    """A ladder badge: hidden by "add", shown and kept by its show movement."""
    face = bone("face", picture("effects", "Skill/combo/%s.png" % name, (120, 120), "circle",
                                color, text))
    return armature(name, [face], [
        movement("add", 1, keyframes={"face": [key(0, opacity=0)]}),
        movement(show, 16, keyframes={"face": [key(0, scale=0.0, opacity=0),
                                               key(10, scale=1.2, opacity=255),
                                               key(16, scale=1.0)]}),
    ])


def combo_pop(name, combo, show):
    bones = [bone("ring", picture("effects", "Skill/comboFX_pop/ring.png", (240, 240), "circle",
                                  "#ffab4080")),
             bone("words", picture("effects", "Skill/comboFX_pop/words.png", (300, 90),
                                   "roundrect", "#ff7043", "COMBO x%d!" % combo), z=1)]
    return armature(name, bones, [
        movement("add", 1, keyframes={b["name"]: [key(0, opacity=0)] for b in bones}),
        movement(show, 60, keyframes={
            "ring": [key(0, scale=0.2, opacity=255), key(30, scale=2.5, opacity=0)],
            "words": [key(0, scale=0.0, opacity=0), key(10, scale=1.3, opacity=255),
                      key(16, scale=1.0), key(44, opacity=255), key(60, scale=1.2, opacity=0)]}),
    ])


BADGE_COLORS = ["#26a69a", "#ffa726", "#ef5350", "#ab47bc"]
COUNTER_BACKS = {1: "#5c6bc0", 2: "#ffb300"}  # by the digits' "th": plain, gold


def combo_files(config):
    """Counters and badges, each in the file of its configured "th" (fonts pair up with
    counters by "th" too; counters go in the first file)."""
    files = {entry["th"]: entry["armpath"] for entry in config["ComboArm"]}
    first = files[min(files)]
    out = {path: [] for path in files.values()}
    made = set()
    for p in config["ComboFontParam"]:
        if p["armname"] in made:
            continue
        made.add(p["armname"])
        out[first].append(combo_counter(p["armname"], COUNTER_BACKS.get(p["th"], "#7e57c2"),
                                        p["exchangebone"], p["displayname"]))
    badges = 0
    for q in config["ComboArmParam"]:
        if q["armname"] in made:
            continue
        made.add(q["armname"])
        if q["current"]:
            path = next((f for f in files.values()
                         if os.path.splitext(os.path.basename(f))[0] == q["armname"]), first)
            out[path].append(combo_pop(q["armname"], q["num"], q["displayname"]))
        else:
            out[first].append(combo_badge(q["armname"], "x%d" % q["num"],
                                          BADGE_COLORS[badges % len(BADGE_COLORS)],
                                          q["displayname"]))
            badges += 1
    return out


# ---- the field ---------------------------------------------------------------------------------

def field_pictures():
    picture("field", "UI/UI/bg/bg_game.jpg", (720, 1280), "rect", "#16213e")
    # the ceiling, as wide as the field and as high as its body
    picture("field", "top.png", (720, 32), "rect", "#5d4037")
    # the launcher: slot 1 sits 44 above its centre, slot 2 and the shots-left counter a quarter
    # of its width to either side, below it
    picture("field", "UI/GameUI/transmit1.png", (220, 150), "circle", "#37474fd8")
    # jar sizes are fixed: scripts/content/make_shapes.py builds the physics shapes on them. The
    # game writes each jar's points on it (game/core/down_layer.cpp), from the numbers that
    # score them.
    for colour, (w, h), fill in [("gold", (180, 140), "#ffb300"),
                                 ("purple", (170, 140), "#8e24aa"),
                                 ("green", (160, 140), "#43a047")]:
        picture("field", "box2d/jar_%s.png" % colour, (w, h), "roundrect", fill)
        # the rim is drawn over the bubbles in the jar: glass you see them through
        picture("field", "box2d/jar_%s_collide.png" % colour, (w, h), "roundrect", "#ffffff30")
    picture("field", "Dots/hong.png", (DOT, DOT), "circle", PALETTE[0])


# ---- writing -----------------------------------------------------------------------------------

def read_catalogue(path, name_column, file_column, count_column):
    with open(os.path.join(ROOT, path), newline="") as f:
        rows = list(csv.reader(f))[1:]
    for row in rows:
        if int(row[count_column] or 0) > 0:
            sys.exit("numbered armature files are not made here: " + row[file_column])
        yield row, row[name_column], row[file_column]


def to_text(value, indent="", lead=0):
    """JSON with every value that fits on its line of 100 characters kept on one line; `lead`
    is what the line holds before the value."""
    flat = json.dumps(value, separators=(", ", ": "))
    if lead + len(flat) + 1 <= 100 or not isinstance(value, (dict, list)) or not value:
        return flat
    inner = indent + "  "
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            head = "%s%s: " % (inner, json.dumps(k))
            items.append(head + to_text(v, inner, len(head)))
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    items = [inner + to_text(v, inner, len(inner)) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + indent + "]"


def write_json(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(to_text(data) + "\n")


def main():
    files = {}  # content path -> armatures

    def add(path, armatures):
        files.setdefault(path, []).extend(armatures)

    for row, name, path in read_catalogue("CSV/Bubble.csv", 2, 9, 10):
        if row[8] == "1":
            armatures, dot = baoshi(name)
        elif name.startswith("bubble_"):
            armatures, dot = plain_bubble(name, PALETTE[int(row[1])], int(row[1]))
        elif name in LOOKS:
            armatures, dot = LOOKS[name](name)
        else:
            sys.exit("no look for the bubble armature " + name)
        add(path, armatures)
        if dot:  # a ready bubble's aim guide is drawn in its colour, and in the colour-blind
            # mode in its colour's mark
            picture("field", "Dots/%s.png" % name, (DOT, DOT), "circle", dot[:7])
            symbol_dot(name, int(row[1]) if name.startswith("bubble_") else None, dot[:7])
    for table in ("CSV/BubbleDown.csv", "CSV/BubbleUp.csv"):
        for row, name, path in read_catalogue(table, 2, 6, 7):
            if name not in OBJECT_LOOKS:
                sys.exit("no look for the armature " + name)
            add(path, [OBJECT_LOOKS[name](name)])

    for name, color in FURBALLS.items():
        add("MaoQiu/%s/%s.ExportJson" % (name, name), [furball(name, color)])
    add("Skill/tube/tube.ExportJson", [tube()])
    add("Skill/ballRound/ballRound.ExportJson", [ball_round()])
    add("Skill/shandianEnd/shandianEnd.ExportJson", [shandian_end()])
    add("Skill/glowEnd/glowEnd.ExportJson", [glow_end()])
    add("lightball/lightball.ExportJson", [lightball()])
    add("UI/GoalPic/GoalStar/GoalStar.ExportJson", [goal_star()])
    add("Bubble/symbols/symbols.ExportJson", [symbol_armature(c) for c in range(len(PALETTE))])
    with open(os.path.join(ROOT, "UI", "ui_cfg.json")) as f:
        for path, armatures in combo_files(json.load(f)).items():
            add(path, armatures)
    field_pictures()

    for path, armatures in sorted(files.items()):
        write_json(path, {"armatures": armatures})
    for area, entries in pictures.items():
        write_json("pictures/%s.json" % area, {"pictures": dict(sorted(entries.items()))})


if __name__ == "__main__":
    main()
