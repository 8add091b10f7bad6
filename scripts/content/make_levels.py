#!/usr/bin/env python3
"""Writes the game's levels: content/Level/Level_N.json, the level map table CSV/Point.csv and,
in UI/ui_cfg.json, the level count and the tutorial pages ("guid_param").

Levels 1 to 30 are drawn below; levels 31 to 100 come from the shapes and set pieces of
later_levels.py. Each level is drawn as rows of the honeycomb, top row first, one character per
cell (spaces between cells are only for the eye; odd rows have 10 cells, even rows 11):

    r o y g c b p k   red orange yellow green cyan blue purple pink
    *                 a colour of the level's palette, filled in clusters from the level's seed
    C cat   A air   L lightning   R rock   H black hole   X crate
    G gem centre (its six neighbours must be #, the gem's outer pieces)
    .                 no bubble

`under` marks the objects lying under cells (s star, z diamond) and `over` the clouds (~), both
as {row: "cells"}. A letter given twice in the palette makes that colour commoner. The pool is
the palette's colours unless given; gems take the colours in `gems`, in reading order. The goal
is (key, number): "star" and "zuanshi" objects, "red" or "cat" bubbles, "baoshi" gems. The star
thresholds of levels 1 to 30 are the ones `--check` suggests from the greedy player's scores,
those of later levels come from the strong bot's (`--stars-from`). The first level with
a special kind or a goal kind carries the tutorial page that introduces it (`bubblesim lint`
names the page a level lacks: code not-introduced).

Run: python3 scripts/content/make_levels.py           (writes the files)
     python3 scripts/content/make_levels.py --tune BUBBLESIM [N...]   (first plays levels 31
                                  on, or levels N, with the strong bot and sets their shots:
                                  level_tuning.json; JOBS=N runs at a time, default 3)
     python3 scripts/content/make_levels.py --stars-from STATS   (first sets the star
                                  thresholds of levels 31 on from `bubblesim stats` lines of
                                  the strong bot)
     python3 scripts/content/make_levels.py --check [N...]   (also plays the levels with a
                                  greedy player and reports wins, shots used and scores)
     python3 scripts/content/make_levels.py --show N...      (also draws the levels built)
"""
import csv
import json
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import later_levels  # noqa: E402
import level_play  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
ROWS, COLS = 200, 11

COLOURS = {"r": "red", "o": "orange", "y": "yellow", "g": "green", "c": "cyan", "b": "blue",
           "p": "purple", "k": "pink"}
OTHER_KINDS = {"C": "cat", "A": "kongqi", "L": "shandian", "R": "shitou", "H": "heidong",
               "X": "muxiang", "G": "baoshi", "#": "baoshi"}
UNDER = {"s": "star", "z": "zuanshi"}
OVER = {"~": "yunduo"}
GOALS = {"star": 0, "zuanshi": 0, "red": 1, "cat": 1, "baoshi": 2}
LEVELS_PER_PAGE = 10


def level(name, rows, palette, goal, shots, stars, under=None, over=None, pool=None, gems=(),
          tutorial=None, cluster=0.4, largest=3, goal_within_supply=False):
    """One level; `tutorial` is its list of (picture widget, font size, hint) pages, `cluster`
    how often a '*' takes a neighbour's colour, `largest` the largest group the colours form by
    chance, and `goal_within_supply` lowers a goal of bubbles to what the level can give."""
    return dict(name=name, rows=rows, palette=palette, goal=goal, shots=shots, stars=stars,
                under=under or {}, over=over or {}, pool=pool, gems=list(gems),
                tutorial=tutorial, cluster=cluster, largest=largest,
                goal_within_supply=goal_within_supply)


FULL_EVEN, FULL_ODD = "* * * * * * * * * * *", " * * * * * * * * * *"


def full(count):
    return [FULL_EVEN if r % 2 == 0 else FULL_ODD for r in range(count)]


def tower(height, width, bottom=0):
    """A tall shaft `width` cells wide in the middle of the field under two full rows, with
    `bottom` full rows at its foot."""
    out = [FULL_EVEN, FULL_ODD]
    for r in range(2, height - bottom):
        cols = COLS - r % 2
        left = (cols - width) // 2
        out.append("".join("*" if left <= c < left + width else "." for c in range(cols)))
    out.extend("*" * (COLS - r % 2) for r in range(height - bottom, height))
    return out


# fmt: off
LEVELS = [
    level("First shots: three colours, four rows", [
        "r r y y b b r r y y b",
        " r y y b b r r y y b",
        "b b r r y y b b r r y",
        " b r r y y b b r r y",
    ], "ryb", ("red", 6), 20, (5500, 13600, 20800), tutorial=[
        ("guid_pic_aim", 30, "Drag to aim, let go to shoot."),
        ("guid_pic_goal", 30, "Burst the bubbles shown at the top to win."),
        ("guid_finger", 30, "Now shoot your first bubble!")]),

    level("Let them drop: whatever loses its hold falls into the jars", [
        "r r g g b b g g r r b",
        " b r g . . . . g r b",
        "g b r r . . . r r b g",
        " g b b . . . . b b g",
        "r g g . . . . . g g r",
    ], "rgb", ("red", 9), 22, (5800, 13000, 17700)),

    level("Star bed: free the stars under the bottom row", [
        "y y g g r r g g y y r",
        " y g g r r y y g g r",
        "r r y y g g y y r r g",
        " r y y g g r r y y g",
        "g g r r y y r r g g y",
        " g r r y y g g r r y",
    ], "ryg", ("star", 3), 22, (7300, 17500, 26100), under={5: ". s . . . s . . s ."},
        tutorial=[("guid_pic_star", 30, "Clear the bubbles over the stars to collect them.")]),

    level("Four colours", full(7), "rygb", ("red", 12), 30, (8700, 21100, 33700)),

    level("Hanging garden: cut the stems and the whole bed drops", [
        "* * * * * * * * * * *",
        " . . r . . . . b . .",
        ". . . r . . . . b . .",
        " . . r . . . . b . .",
        ". . * * * * * * * * .",
        " . * * * * * * * * .",
        ". . * * * * * * * * .",
        " . . * * * * * * . .",
    ], "rygb", ("star", 4), 24, (7400, 15100, 21700),
        under={6: ". . . s . . . . s . .", 7: " . . . s . . s . . ."}),

    level("Air pockets: a touch pops them", [
        "* * * * * * * * * * *",
        " * * A * * * * A * *",
        "* * * * * A * * * * *",
        " * A * * * * * * A *",
        "* * * * A * A * * * *",
        " * * * * * * * * * *",
        "* A * * * * * * * A *",
        " * * * * * * * * * *",
    ], "rygb", ("star", 4), 26, (9900, 21500, 31500),
        under={7: " . s . . s . s . . s"},
        tutorial=[("guid_pic_air", 30, "Air bubbles pop as soon as a bubble touches them.")]),

    level("Rock garden: diamonds under the rocks", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * R * * * * * R * *",
        " * * * * * * * * * *",
        "* * * * R * R * * * *",
        " * * * * * * * * * *",
        "* R * * * * * * * R *",
        " * * * * * * * * * *",
    ], "rygb", ("zuanshi", 4), 26, (10200, 20200, 29400),
        under={2: ". . z . . . . . z . .", 6: ". z . . . . . . . z ."},
        tutorial=[("guid_pic_rock", 28, "Rocks break when a bubble next to them bursts."),
                  ("guid_pic_diamond", 28, "Clear the bubbles over the diamonds to free them.")]),

    level("The gem: one hit of its colour breaks it", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * # # * * * *",
        "* * * * # G # * * * *",
        " * * * * # # * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
    ], "rygb", ("baoshi", 1), 28, (13800, 28300, 40900), gems=["yellow"],
        tutorial=[("guid_pic_gem", 30, "Hit the gem with a bubble of its colour."),
                  ("guid_pic_gem_colour", 28, "Any other colour paints the gem instead.")]),

    level("Bonus rain: two diamonds, then every shot left is a bonus", [
        "r r y y b b r r y y b",
        " y y b b r r y y b b",
        ". . r r . . . b b . .",
    ], "ryb", ("zuanshi", 2), 30, (6000, 11800, 16900),
        under={2: ". . z . . . . . z . ."}),

    level("Lightning: a bubble beside it clears the whole row", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "L * * * * * * * * * L",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * L * * * * *",
        "* * * * * * * * * * *",
    ], "rygbc", ("red", 10), 34, (10400, 23300, 35000),
        tutorial=[("guid_pic_lightning", 28, "Lightning clears its whole row.")]),

    level("Cat rescue: the lightning at each end sets a row of cats free", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "L C C C C C C C C C L",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "L C C C C C C C C C L",
        " * * * * * * * * * *",
    ], "rygb", ("cat", 16), 30, (14200, 27700, 38600),
        tutorial=[("guid_pic_cat", 28, "Fire the lightning beside the cats to save them.")]),

    level("Five colours", full(10), "rygbc", ("zuanshi", 5), 30, (14200, 30100, 42200),
        under={9: " z . z . . z . z . z"}),

    level("Cloud cover: the clouds hide the colours, not the rules", full(10), "rygb",
        ("red", 15), 30, (12100, 25100, 41000), over={
            2: ". ~ ~ ~ . . . ~ ~ ~ .",
            3: " ~ ~ ~ ~ . . ~ ~ ~ ~",
            4: "~ ~ ~ ~ ~ . ~ ~ ~ ~ ~",
            5: " ~ ~ ~ . . . . ~ ~ ~",
            6: ". ~ ~ . . . . . ~ ~ .",
            7: " . . ~ ~ ~ ~ ~ ~ . .",
        }, tutorial=[
            ("guid_pic_cloud", 28, "A cloud clears when a bubble lands or bursts beside it.")]),

    level("Black holes: feed each three bubbles", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * H * * * * * H * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
    ], "rygb", ("star", 4), 36, (8700, 18700, 27800),
        under={6: ". . s . . . . . s . .", 9: " . . . s . . s . . ."},
        tutorial=[("guid_pic_blackhole", 28, "A black hole swallows three bubbles, then bursts.")]),

    level("Crates: they only go when cut loose", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * . . . . * * *",
        "* * * . . . . . * * *",
        " * * X X X X X X * *",
        "* * X X X X X X X * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
    ], "rygb", ("star", 4), 32, (8800, 18800, 27400),
        under={6: ". . . s . . . s . . .", 5: " . . . s . . s . . ."},
        tutorial=[("guid_pic_crate", 28, "Crates never burst: cut away what holds them.")]),

    level("Tall tower: the map scrolls down to the bottom of 44 rows",
          tower(44, 6, bottom=10), "rygb", ("star", 6), 42, (21700, 42800, 73900),
          under={39: " . s . . . . . . s .", 41: " . . . s . . s . . .",
                 43: " . . s . . . . s . ."}),

    level("Twin gems", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * # # * * * # # *",
        "* * # G # * * # G # *",
        " * * # # * * * # # *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
    ], "rygbc", ("baoshi", 2), 34, (13400, 28100, 41400), gems=["red", "cyan"]),

    level("Six colours, red the most common", full(11), "rroygbp", ("red", 14), 40,
          (11800, 24600, 39500)),

    level("Thunder and air", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * A * * * * * A * *",
        " * * * * * * * * * *",
        "L * * * * A * * * * L",
        " * * * * * * * * * *",
        "* A * * * * * * * A *",
        " * * * * L * * * * *",
        "* * * * * * * * * * *",
        " * * A * * * * A * *",
        "L * * * * * * * * * L",
        " * * * * * * * * * *",
    ], "rygbc", ("zuanshi", 5), 34, (14900, 28800, 41200),
        under={3: " . z . . . . . . z .", 6: ". . . . z . z . . . .", 8: ". z . . . . . . . z ."}),

    level("Cat tower: three rows of cats down a 48-row shaft",
          [row if r not in (30, 38, 46) else "L C C C C C C C C C L"
           for r, row in enumerate(tower(48, 7, bottom=20))],
          "rygbc", ("cat", 24), 52, (32300, 64900, 89800)),

    level("Rock wall: break through to the gem", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * # # * * * *",
        "* * * * # G # * * * *",
        " * * * * # # * * * *",
        "* * * * * * * * * * *",
        " R * R * R * R * R *",
        "* R * R * R * R * R *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
    ], "rygbc", ("baoshi", 1), 34, (15000, 31700, 46500), gems=["green"]),

    level("Gem mine: three gems among the crates", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * X X * * * X X * *",
        " * * # # * * * # # *",
        "* * # G # * * # G # *",
        " * * # # X * X # # *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* X * * * # # * * X *",
        " * * * * # G # * * *",
        "* * * * * # # * * * *",
        " * * X * * * * X * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
    ], "rygbc", ("baoshi", 3), 46, (12600, 27000, 40700), gems=["blue", "yellow", "red"]),

    level("Event horizon: black holes behind the clouds", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * A * * * * A * *",
        "* * * * * H * * * * *",
        " * * * * * * * * * *",
        "* H * * * * * * * H *",
        " * * * A * * A * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
    ], "rygbc", ("star", 5), 50, (10000, 20600, 31800),
        under={4: ". . . . . s . . . . .", 6: ". s . . . . . . . s .",
               11: " . . s . . . . s . ."},
        over={8: ". ~ ~ ~ ~ . ~ ~ ~ ~ .", 9: " ~ ~ ~ . . . . ~ ~ ~", 10: "~ ~ . . . . . . . ~ ~"}),

    level("Seven colours, red the most common", full(12), "rroygcbp", ("red", 12), 46,
          (17600, 36800, 52600)),

    level("Diamond cave: six diamonds at the foot of 64 rows",
          tower(64, 5, bottom=14), "rygbc", ("zuanshi", 6), 48, (22200, 42300, 59100),
          under={57: " . z . . . . . . z .", 60: ". . . z . . . z . . .",
                 63: " . . . z . . z . . ."}),

    level("Cloudy cats", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "L C C C C C C C C C L",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "L C C C C C C C C C L",
        " * * * * * * * * * *",
    ], "rygbc", ("cat", 16), 40, (18500, 36800, 51400), over={
        6: ". ~ ~ ~ . . . ~ ~ ~ .", 7: " ~ ~ ~ ~ . . ~ ~ ~ ~", 8: "~ ~ . . . . . . . ~ ~",
        10: ". . ~ ~ ~ . ~ ~ ~ . .", 11: " ~ ~ . . . . . . ~ ~"}),

    level("Eight colours", full(12), "roygcbpk", ("star", 5), 48, (20100, 39500, 55000),
        under={11: " s . . s . s . . . s", 10: ". . . . . . . s . . ."}),

    level("The deep: all 200 rows, four diamonds at the very bottom",
          # the bottom row keeps gaps: a shot must always find an empty cell near the bottom
          tower(200, 5, bottom=12)[:199] + [" * * . * * . * * . *"], "rygb", ("zuanshi", 4), 50,
          (23400, 44800, 61000),
          under={197: " . . z . . . . z . .", 199: " . . . z . . z . . ."}),

    level("Everything at once", [
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * X * * * * * X * *",
        " * * # # * * * # # *",
        "* * # G # * * # G # *",
        " * * # # * * * # # *",
        "L * * * * H * * * * L",
        " * A * * * * * * A *",
        "* * * R * * * R * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
        "* * * * * * * * * * *",
        " * * * * * * * * * *",
    ], "roygbc", ("baoshi", 2), 46, (14900, 33200, 47800), gems=["orange", "blue"],
        over={9: " ~ ~ ~ . . . . ~ ~ ~", 10: "~ ~ . . . . . . . ~ ~"}),

    level("Finale: three gems deep in an 80-row cavern",
          tower(80, 7, bottom=18)[:62] + [
              "* * * * * * * * * * *",
              " * * # # * * # # * *",
              "* * # G # * # G # * *",
              " * * # # * * # # * *",
              "* * * * * * * * * * *",
              " * * * * * * * * * *",
              "* * * * * # # * * * *",
              " * * * * # G # * * *",
              "* * * * * # # * * * *",
              " * * * * * * * * * *",
              "* * * * * * * * * * *",
              " * * * * * * * * * *",
              "* * * * * * * * * * *",
              " * * * * * * * * * *",
              "* * * * * * * * * * *",
              " * * * * * * * * * *",
              "* * * * * * * * * * *",
              " * * * * * * * * * *",
          ], "roygbc", ("baoshi", 3), 66, (24700, 49900, 77800),
          gems=["cyan", "green", "yellow"]),
]
# fmt: on



# -- the later levels ---------------------------------------------------------------------------
# Levels 31 to 100 are drawn in later_levels.py from shapes and set pieces. Their shots come from
# the strong bot's runs (level_tuning.json, written by --tune-from) and their star thresholds from
# its scores (level_stars.json, written by --stars-from).

STARS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_stars.json")
TUNING_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_tuning.json")


def read_stars():
    if not os.path.exists(STARS_FILE):
        return {}
    with open(STARS_FILE) as f:
        return json.load(f)


def stars_from(stats_path):
    """Star thresholds from the strong bot's `bubblesim stats` lines, by the scores of its wins:
    one star at half their lower quartile, two at their median, three at their upper quartile,
    rounded to hundreds and kept rising. A level the bot never wins says little by its scores;
    it gets 250, 450 and 650 points a bubble."""
    stars = read_stars()
    with open(stats_path) as f:
        for line in f:
            entry = json.loads(line)
            if entry.get("event") != "level" or entry["level"] <= 30:
                continue
            p25, p50, p75 = entry.get("won_score_quartiles", entry["score_quartiles"])
            if entry["win_rate"] == 0:
                with open(os.path.join(CONTENT, "Level", "Level_%d.json" % entry["level"])) as f:
                    bubbles = len(json.load(f)["bubble"])
                p25, p50, p75 = 500 * bubbles, 450 * bubbles, 650 * bubbles
            one = max(100, int(round(0.5 * p25, -2)))
            two = max(one + 100, int(round(p50, -2)))
            three = max(two + 100, int(round(p75, -2)))
            stars[str(entry["level"])] = [one, two, three]
    lines = ['  "%s": %s' % (n, json.dumps(stars[n])) for n in sorted(stars, key=int)]
    with open(STARS_FILE, "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


LEVEL_COUNT = 100


TUNE_SEEDS = 6
GATE_SEEDS = 3  # the test command's gate plays these; one of them must win each level


def target_win_rate(number):
    """The share of strong runs a later level should be won in: 0.92 in the thirties, falling
    evenly to 0.47 at level 100; a breather gets 0.15 more."""
    rate = 0.92 - 0.45 * (number - 31) / 69.0
    return min(1.0, rate + (0.15 if number % 5 == 0 else 0))


def strong_run(bubblesim, number, seed):
    """(won, shots fired) of one strong run of the level as written."""
    import subprocess
    out = subprocess.run([bubblesim, "--content", CONTENT, "bot", "--level", str(number),
                          "--seed", str(seed), "--strength", "strong"],
                         capture_output=True, text=True).stdout
    lines = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    fired = sum(1 for line in lines if line.get("event") == "shot" and line["fired"])
    return lines[-1]["result"] == "won", fired


def tune(bubblesim, jobs, numbers):
    """Sets each later level's shots from strong runs with generous shots: the runs play the
    same up to their last shot whatever the count (the bot weighs goals, not shots left), so the
    shots a seed needed tell whether it wins with fewer. Each level gets, with one to spare, the
    shots that win the target share of TUNE_SEEDS seeds and at least one of the first
    GATE_SEEDS."""
    from concurrent.futures import ThreadPoolExecutor
    runs = [(n, seed) for n in numbers for seed in range(1, TUNE_SEEDS + 1)]
    with ThreadPoolExecutor(jobs) as pool:
        results = dict(zip(runs, pool.map(lambda run: strong_run(bubblesim, *run), runs)))
    tuning = read_tuning()
    for n in numbers:
        needed = sorted(fired for seed in range(1, TUNE_SEEDS + 1)
                        for won, fired in [results[(n, seed)]] if won)
        gate = [fired for seed in range(1, GATE_SEEDS + 1)
                for won, fired in [results[(n, seed)]] if won]
        if not gate:
            print("%3d  no win in seeds 1-%d with %d shots: redraw it" % (n, GATE_SEEDS,
                                                                      later_levels.DEFAULT_SHOTS))
            continue
        wins = max(1, min(len(needed), int(round(target_win_rate(n) * TUNE_SEEDS))))
        shots = max(needed[wins - 1], min(gate)) + 1
        tuning[str(n)] = shots
        print("%3d  won %d/%d, shots needed %s: %d shots" % (n, len(needed), TUNE_SEEDS, needed,
                                                            shots))
    write_tuning(tuning)


def write_tuning(tuning):
    lines = ['  "%s": %d' % (n, tuning[n]) for n in sorted(tuning, key=int)]
    with open(TUNING_FILE, "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


def read_tuning():
    if not os.path.exists(TUNING_FILE):
        return {}
    with open(TUNING_FILE) as f:
        return json.load(f)


def all_levels():
    stars, tuning = read_stars(), read_tuning()
    return LEVELS + [level(**later_levels.later_plan(n, tuning.get(str(n)), stars.get(str(n))))
                     for n in range(len(LEVELS) + 1, LEVEL_COUNT + 1)]


# -- catalogue --------------------------------------------------------------------------------

def read_catalogue():
    with open(os.path.join(CONTENT, "CSV", "Bubble.csv"), newline="") as f:
        rows = list(csv.reader(f))[1:]
    return {row[0]: {"colour": int(row[1] or 0), "arm": row[2], "kind": int(row[11] or 0)}
            for row in rows}


def read_keys(name):
    with open(os.path.join(CONTENT, "CSV", name), newline="") as f:
        return {row[0] for row in list(csv.reader(f))[1:]}


# -- building a level -------------------------------------------------------------------------

class LevelError(Exception):
    pass


def cells_of(rows, what):
    """{(row, col): char} of a level's rows; each row must have exactly its number of cells."""
    out = {}
    for r, text in (rows.items() if isinstance(rows, dict) else enumerate(rows)):
        cells = text.replace(" ", "")
        if len(cells) != COLS - r % 2:
            raise LevelError("%s row %d has %d cells, not %d" % (what, r, len(cells),
                                                                 COLS - r % 2))
        for c, ch in enumerate(cells):
            if ch != ".":
                out[(r, c)] = ch
    return out


def neighbours(r, c):
    return [(i // COLS, i % COLS) for i in level_play.NEIGHBOURS[r * COLS + c]]


def merged_size(grid, cell, colour):
    """Size of the same-colour group that `colour` at `cell` would join."""
    seen = {cell}
    stack = [cell]
    while stack:
        for n in neighbours(*stack.pop()):
            if n not in seen and grid.get(n) == colour:
                seen.add(n)
                stack.append(n)
    return len(seen)


def fill_colours(grid, palette, seed, cluster, largest=3):
    """Replaces each '*' with a palette colour: often a neighbour's colour, so that pairs and
    triples form as a designer would place them, but never a group above `largest`, so that no
    single shot clears half the board."""
    rng = random.Random(seed)
    for cell in sorted(grid):
        if grid[cell] != "*":
            continue
        grid[cell] = "?"
        fits = [ch for ch in palette if merged_size(grid, cell, ch) <= largest]
        near = [grid[n] for n in neighbours(*cell) if grid.get(n) in fits]
        if near and rng.random() < cluster:
            grid[cell] = rng.choice(near)
        else:
            grid[cell] = rng.choice(fits or palette)


def build(number, plan, catalogue):
    rows = plan["rows"]
    if len(rows) > ROWS:
        raise LevelError("more than %d rows" % ROWS)
    grid = cells_of(rows, "grid")
    for ch in set(grid.values()):
        if ch not in COLOURS and ch not in OTHER_KINDS and ch != "*":
            raise LevelError("unknown cell %r" % ch)
    for ch in plan["palette"]:
        if ch not in COLOURS:
            raise LevelError("palette holds %r" % ch)
    fill_colours(grid, plan["palette"], number, plan["cluster"], plan["largest"])

    pieces = {}
    centres = sorted(cell for cell, ch in grid.items() if ch == "G")
    if len(centres) != len(plan["gems"]):
        raise LevelError("%d gems but %d gem colours" % (len(centres), len(plan["gems"])))
    for (r, c), colour in zip(centres, plan["gems"]):
        around = neighbours(r, c)
        if len(around) != 6 or any(grid.get(n) != "#" for n in around):
            raise LevelError("gem at %d,%d lacks its six pieces" % (r, c))
        for index, n in enumerate(around, start=1):
            if n in pieces:
                raise LevelError("gems at %s and %d,%d share a piece" % (pieces[n][0], r, c))
            pieces[n] = ((r, c), index, catalogue[colour]["colour"])
    for cell, ch in grid.items():
        if ch == "#" and cell not in pieces:
            raise LevelError("gem piece at %d,%d has no centre" % cell)

    clouds = cells_of(plan["over"], "over")
    tiles = cells_of(plan["under"], "under")
    for cell, ch in list(clouds.items()) + list(tiles.items()):
        if cell not in grid:
            raise LevelError("%r at %d,%d has no bubble" % ((ch,) + cell))
        if ch not in OVER and ch not in UNDER:
            raise LevelError("unknown mark %r" % ch)

    bubbles = []
    for (r, c) in sorted(grid):
        ch = grid[(r, c)]
        key = COLOURS.get(ch) or OTHER_KINDS[ch]
        piece, colour = 0, 0
        if ch == "G":
            colour = catalogue[plan["gems"][centres.index((r, c))]]["colour"]
        elif ch == "#":
            _, piece, colour = pieces[(r, c)]
        overlay = OVER[clouds[(r, c)]] if (r, c) in clouds else "N"
        bubbles.append(dict(key=key, x=r, y=c, T=0, I=piece, C=colour, F=overlay))

    present = [key for key in dict.fromkeys(COLOURS[ch] for ch in plan["palette"])
               if any(b["key"] == key for b in bubbles)]
    pool = plan["pool"] or present
    for colour in plan["gems"]:
        if colour not in pool:
            raise LevelError("gem colour %s is not in the pool" % colour)
    goal_key, goal_number = plan["goal"]
    if plan["goal_within_supply"]:
        goal_number = min(goal_number, goal_supply(goal_key, bubbles, pool, plan["shots"]))
        plan["goal"] = (goal_key, goal_number)
    stars = plan["stars"]
    if not 0 < stars[0] < stars[1] < stars[2]:
        raise LevelError("star thresholds must rise")
    level_json = {
        "bubble": bubbles,
        "tile": [dict(key=UNDER[ch], x=r, y=c, T=0) for (r, c), ch in sorted(tiles.items())],
        "sub": [],
        "ObjChance": [dict(Key=key, P=100 // len(pool)) for key in pool],
        "Star": dict(star1=stars[0], star2=stars[1], star3=stars[2]),
        "LevelType": dict(Type=GOALS[goal_key], Number=goal_number, Key=goal_key),
        "BallNumber": plan["shots"],
    }
    check_hangs(bubbles)
    check_goal(level_json, catalogue)
    return level_json


def goal_supply(key, bubbles, pool, shots):
    """The bubbles of `key` a level can burst: the grid's and the launcher's share of the shots
    (it draws evenly among the pool's keys), as `bubblesim lint` counts them."""
    return sum(1 for b in bubbles if b["key"] == key) + shots * pool.count(key) // len(pool)


def check_hangs(bubbles):
    """Every bubble must hang from row 0, or the first fall check would drop it."""
    occupied = {(b["x"], b["y"]) for b in bubbles}
    held = [cell for cell in occupied if cell[0] == 0]
    seen = set(held)
    while held:
        cell = held.pop()
        for n in neighbours(*cell):
            if n in occupied and n not in seen:
                seen.add(n)
                held.append(n)
    loose = sorted(occupied - seen)
    if loose:
        raise LevelError("bubbles at %s hang from nothing" % loose[:5])


def check_goal(level_json, catalogue):
    goal = level_json["LevelType"]
    kind, number, key = goal["Type"], goal["Number"], goal["Key"]
    if kind == 0:
        have = sum(1 for t in level_json["tile"] if t["key"] == key)
    elif kind == 1:
        arm = catalogue[key]["arm"]
        goal_bubbles = [b for b in level_json["bubble"] if catalogue[b["key"]]["arm"] == arm]
        have = len(goal_bubbles)
        pool = [c["Key"] for c in level_json["ObjChance"]]
        if key in pool:
            have = goal_supply(key, level_json["bubble"], pool, level_json["BallNumber"])
        else:
            # They count only when they burst, and with no partner to match they burst only
            # with a lightning row (falling loses them).
            lightning = {b["x"] for b in level_json["bubble"] if catalogue[b["key"]]["kind"] == 2}
            stuck = [(b["x"], b["y"]) for b in goal_bubbles if b["x"] not in lightning]
            if stuck:
                raise LevelError("%s at %s share no row with lightning" % (key, stuck[:5]))
    else:
        have = sum(1 for b in level_json["bubble"] if catalogue[b["key"]]["kind"] == 6
                   and b["I"] == 0)
    if have < number:
        raise LevelError("goal of %d %s but only %d in the level" % (number, key, have))


# -- writing ----------------------------------------------------------------------------------

def level_text(level_json):
    def obj(d):
        fields = ("%s: %s" % (json.dumps(k), json.dumps(v)) for k, v in d.items())
        return "{" + ", ".join(fields) + "}"

    def array(name, items):
        if not items:
            return '  "%s": [],' % name
        return '  "%s": [\n%s\n  ],' % (name, ",\n".join("    " + obj(i) for i in items))

    parts = [array("bubble", level_json["bubble"]), array("tile", level_json["tile"]),
             array("sub", level_json["sub"]), array("ObjChance", level_json["ObjChance"]),
             '  "Star": %s,' % obj(level_json["Star"]),
             '  "LevelType": %s,' % obj(level_json["LevelType"]),
             '  "BallNumber": %d' % level_json["BallNumber"]]
    return "{\n" + "\n".join(parts) + "\n}\n"


def point_rows(count):
    """Level buttons: ten to a map page, zig-zagging up the page."""
    xs = (200, 480, 260, 520, 220, 460, 240, 500, 210, 470)
    out = []
    for n in range(1, count + 1):
        k = (n - 1) % LEVELS_PER_PAGE
        out.append("%d,%d,%d,0,%d" % (n, xs[k], 1170 - 108 * k, (n - 1) // LEVELS_PER_PAGE + 1))
    return out


def write_points(count):
    path = os.path.join(CONTENT, "CSV", "Point.csv")
    with open(path, newline="") as f:
        header = f.readline().rstrip("\r\n")
    with open(path, "w", newline="") as f:
        f.write("\n".join([header] + point_rows(count)) + "\n")


def closing_bracket(text, start):
    """Index of the bracket closing the one at `start`, skipping strings."""
    depth, i, in_string = 0, start, False
    while i < len(text):
        ch = text[i]
        if in_string:
            if ch == "\\":
                i += 1
            elif ch == '"':
                in_string = False
        elif ch == '"':
            in_string = True
        elif ch in "[{":
            depth += 1
        elif ch in "]}":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    raise LevelError("unbalanced UI configuration")


def write_ui_config(count, tutorials):
    """Sets "levelCount" and replaces "guid_param", leaving the rest of the file as it is."""
    path = os.path.join(CONTENT, "UI", "ui_cfg.json")
    with open(path) as f:
        text = f.read()
    before = json.loads(text)
    text, n = re.subn(r'"levelCount": -?\d+', '"levelCount": %d' % count, text)
    if n != 1:
        raise LevelError("ui_cfg.json has no single \"levelCount\"")
    start = text.index("[", text.index('"guid_param"'))
    entries = []
    for number, pages in tutorials:
        lines = ",\n".join('      {"picname": %s, "fontsize": %d, "noticestr": %s}'
                           % (json.dumps(pic), size, json.dumps(notice))
                           for pic, size, notice in pages)
        entries.append('    {"level": %d, "picarray": [\n%s\n    ]}' % (number, lines))
    block = "[\n" + ",\n".join(entries) + "\n  ]"
    text = text[:start] + block + text[closing_bracket(text, start) + 1:]
    after = json.loads(text)
    for key in before:
        if key not in ("levelCount", "guid_param") and before[key] != after[key]:
            raise LevelError("rewriting ui_cfg.json changed %r" % key)
    with open(path, "w") as f:
        f.write(text)


def check_play(number, plan, level_json, catalogue, trials):
    cells = [None] * (ROWS * COLS)
    for b in level_json["bubble"]:
        entry = catalogue[b["key"]]
        colour = b["C"] if entry["kind"] == 6 else entry["colour"]
        cells[b["x"] * COLS + b["y"]] = (b["key"], entry["kind"], b["I"], colour, 3)
    tiles = {t["x"] * COLS + t["y"]: t["key"] for t in level_json["tile"]}
    goal = level_json["LevelType"]
    pool = [c["Key"] for c in level_json["ObjChance"]]
    arm_of = {k: v["arm"] for k, v in catalogue.items()}
    colour_of = {k: v["colour"] for k, v in catalogue.items()}
    goal_arm = catalogue[goal["Key"]]["arm"] if goal["Type"] in (1, 2) else ""
    results = []
    for seed in range(trials):
        board = level_play.Board(list(cells), tiles, (goal["Type"], goal["Key"], goal["Number"]),
                                 goal_arm, arm_of, colour_of)
        results.append(level_play.play(board, pool, plan["shots"], seed * 7919 + number))
    wins = [r for r in results if r[0]]
    used = sorted(r[1] for r in wins)
    scores = sorted(r[2] for r in wins)
    if not wins:
        return "%3d  wins 0/%d" % (number, trials), False
    p90 = used[min(len(used) - 1, int(len(used) * 0.9))]
    p25, p50, p75 = (scores[len(scores) * k // 4] for k in (1, 2, 3))
    # One star for any win, two for a typical one, three for one of the better plays.
    suggested = tuple(int(round(f * p, -2)) for f, p in ((0.4, p25), (0.75, p50), (1, p75)))
    line = "%3d  wins %2d/%d  shots p50 %2d p90 %2d of %2d  score p25 %6d p50 %6d p75 %6d  " \
           "stars %s, suggested %s" % (number, len(wins), trials, used[len(used) // 2], p90,
                                      plan["shots"], p25, p50, p75, plan["stars"], suggested)
    return line, len(wins) >= 0.9 * trials


def render(level_json):
    """The level drawn back as rows of characters (clouds in brackets, objects marked with ^)."""
    letter = {v: k for k, v in COLOURS.items()}
    letter.update({v: k for k, v in OTHER_KINDS.items() if k != "#"})
    cells = {(b["x"], b["y"]): b for b in level_json["bubble"]}
    tiles = {(t["x"], t["y"]) for t in level_json["tile"]}
    lines = []
    for r in range(max(cells)[0] + 1):
        out = "  " if r % 2 else ""
        for c in range(COLS - r % 2):
            b = cells.get((r, c))
            ch = "." if b is None else ("#" if b["I"] else letter[b["key"]])
            mark = "^" if (r, c) in tiles else " "
            out += ("(%s)" % ch if b and b["F"] != "N" else " %s%s" % (ch, mark)) + " "
        lines.append("%3d %s" % (r, out.rstrip()))
    return "\n".join(lines)


def write_levels():
    """Builds every level and writes the files; the levels' plans and files, by number."""
    plans = all_levels()
    catalogue = read_catalogue()
    missing = {k for k in list(COLOURS.values()) + list(OTHER_KINDS.values()) if k not in catalogue}
    missing |= set(UNDER.values()) - read_keys("BubbleDown.csv")
    missing |= set(OVER.values()) - read_keys("BubbleUp.csv")
    if missing:
        raise LevelError("catalogues lack %s" % sorted(missing))
    built = []
    for number, plan in enumerate(plans, start=1):
        try:
            built.append(build(number, plan, catalogue))
        except LevelError as error:
            raise LevelError("level %d (%s): %s" % (number, plan["name"], error))
    folder = os.path.join(CONTENT, "Level")
    for name in os.listdir(folder):  # a shorter list must not leave old levels behind
        if re.fullmatch(r"Level_\d+\.json", name):
            os.remove(os.path.join(folder, name))
    for number, level_json in enumerate(built, start=1):
        with open(os.path.join(folder, "Level_%d.json" % number), "w") as f:
            f.write(level_text(level_json))
    write_points(len(built))
    write_ui_config(len(built), [(n, s["tutorial"]) for n, s in enumerate(plans, start=1)
                                 if s["tutorial"]])
    return plans, built, catalogue


def main(argv):
    if "--tune" in argv:
        # Measured on the levels drawn with generous shots, whatever was tuned before.
        numbers = [int(a) for a in argv if a.isdigit()] or range(len(LEVELS) + 1, LEVEL_COUNT + 1)
        tuning = read_tuning()
        for n in numbers:
            tuning.pop(str(n), None)
        write_tuning(tuning)
        write_levels()
        tune(argv[argv.index("--tune") + 1], int(os.environ.get("JOBS", "3")), numbers)
    if "--stars-from" in argv:
        stars_from(argv[argv.index("--stars-from") + 1])
    plans, built, catalogue = write_levels()
    for number, (plan, level_json) in enumerate(zip(plans, built), start=1):
        rows = max(b["x"] for b in level_json["bubble"]) + 1
        print("%3d  %3d rows %4d bubbles  %s" % (number, rows, len(level_json["bubble"]),
                                                plan["name"]))
    if "--show" in argv:
        for a in argv:
            if a.isdigit():
                print(render(built[int(a) - 1]))
    if "--check" in argv:
        only = [int(a) for a in argv if a.isdigit()]
        failed = []
        for number, (plan, level_json) in enumerate(zip(plans, built), start=1):
            if only and number not in only:
                continue
            rows = max(b["x"] for b in level_json["bubble"]) + 1
            line, ok = check_play(number, plan, level_json, catalogue, 40 if rows < 30 else 12)
            print(line + ("" if ok else "   <- too hard"), flush=True)
            if not ok:
                failed.append(number)
        if failed:
            print("levels the greedy player does not win 9 times in 10: %s" % failed)
            return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except LevelError as error:
        sys.exit("make_levels: %s" % error)
