#!/usr/bin/env python3
"""Writes the physics shape files content/box2d/*.plist.

Lengths are in points (ptm_ratio 32). Polygon vertices are relative to the body's origin, which
is the picture's anchor point, and go counter-clockwise; every polygon is convex with at most 8
vertices. Run from anywhere: python3 scripts/content/make_shapes.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "box2d")

# Jar pictures (kept in step with content/pictures/field.json, from make_art.py): width, height.
JARS = {"gold": (180, 140), "purple": (170, 140), "green": (160, 140)}
RIM = 12  # thickness of a jar's side walls


def point(x, y):
    return "{%g,%g}" % (round(x, 3), round(y, 3))


def fixture(kind, shape, sensor, category, mask, density=1.0, friction=0.3, restitution=0.2):
    lines = [
        "<dict>",
        "<key>density</key><real>%g</real>" % density,
        "<key>friction</key><real>%g</real>" % friction,
        "<key>restitution</key><real>%g</real>" % restitution,
        "<key>filter_categoryBits</key><integer>%d</integer>" % category,
        "<key>filter_maskBits</key><integer>%d</integer>" % mask,
        "<key>filter_groupIndex</key><integer>0</integer>",
        "<key>isSensor</key><%s/>" % ("true" if sensor else "false"),
        "<key>userdataCbValue</key><integer>0</integer>",
        "<key>fixture_type</key><string>%s</string>" % kind,
    ]
    if kind == "POLYGON":
        lines.append("<key>polygons</key><array>")
        for polygon in shape:
            assert 3 <= len(polygon) <= 8
            lines.append("<array>" + "".join("<string>%s</string>" % point(*v) for v in polygon) +
                         "</array>")
        lines.append("</array>")
    else:
        radius, (cx, cy) = shape
        lines.append("<key>circle</key><dict><key>radius</key><real>%g</real>"
                     "<key>position</key><string>%s</string></dict>" % (radius, point(cx, cy)))
    lines.append("</dict>")
    return "\n".join(lines)


def write(name, fixtures, anchor=(0.5, 0.5)):
    body = "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        "<!-- Written by scripts/content/make_shapes.py, which rewrites it whole: edit the script"
        " and run it, not this file. -->",
        '<plist version="1.0">',
        "<dict>",
        "<key>bodies</key>",
        "<dict>",
        "<key>%s</key>" % name,
        "<dict>",
        "<key>anchorpoint</key><string>%s</string>" % point(*anchor),
        "<key>fixtures</key>",
        "<array>",
        "\n".join(fixtures),
        "</array>",
        "</dict>",
        "</dict>",
        "<key>metadata</key>",
        "<dict><key>format</key><integer>1</integer>"
        "<key>ptm_ratio</key><real>32</real></dict>",
        "</dict>",
        "</plist>",
        "",
    ])
    with open(os.path.join(OUT, name + ".plist"), "w") as f:
        f.write(body)


def regular_polygon(radius, sides, turn=0.0):
    return [(radius * math.cos(turn + 2 * math.pi * i / sides),
             radius * math.sin(turn + 2 * math.pi * i / sides)) for i in range(sides)]


def main():
    os.makedirs(OUT, exist_ok=True)
    # A grid bubble: 32.5 points across half; kept for completeness, the game builds circles itself.
    write("bubble", [fixture("CIRCLE", (32.5, (0, 0)), False, 0x0002, 0xFFFF, 1.2, 0, 0)])
    # The gem covers its centre cell and the six around it: an octagon reaching the outer cells'
    # middles. Solid, in the bubbles' category so that shots hit it.
    write("gem", [fixture("POLYGON", [regular_polygon(90, 8, math.pi / 8)], False,
                          0x0002, 0xFFFF, 1.2, 0, 0)])
    for colour, (w, h) in JARS.items():
        hw, hh = w / 2, h / 2
        # The inner sensor fills the jar; only falling bubbles (category 4) reach it. A purple
        # jar's reaches up to its rims' tops: furball slots 1 and 3 sit in those mouths, with the
        # gold jar's rim standing inside them, and a falling bubble could wedge between the two
        # out of reach of the jar, bouncing off the furball for ever-growing points until it
        # slept and was removed unscored (one fall in ten). In the mouth, it is in the jar.
        top = hh if colour == "purple" else hh - 30
        inner = [(-hw + RIM, -hh + RIM), (hw - RIM, -hh + RIM), (hw - RIM, top), (-hw + RIM, top)]
        write("jar_" + colour, [fixture("POLYGON", [inner], True, 0x0001, 0xFFFD)])
        # The rim: two side walls and a floor that falling bubbles bounce on.
        left = [(-hw, -hh), (-hw + RIM, -hh), (-hw + RIM, hh), (-hw, hh)]
        right = [(hw - RIM, -hh), (hw, -hh), (hw, hh), (hw - RIM, hh)]
        floor = [(-hw, -hh), (hw, -hh), (hw, -hh + RIM), (-hw, -hh + RIM)]
        write("jar_%s_collide" % colour,
              [fixture("POLYGON", [left, right, floor], False, 0x0001, 0xFFFD, 1.0, 0.3, 0.4)])


if __name__ == "__main__":
    main()
