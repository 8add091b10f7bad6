#!/usr/bin/env python3
"""Fails when an #include, or a forward declaration, crosses the project's layers the wrong way.

    scripts/check-layers.py [ROOT]      (ROOT: the checkout, by default this script's parent)

Reads every C++ source under ROOT's folders of ours (OURS below: every folder that holds our
code), takes each quoted include that names one of them, and checks it against the table below
(CONTRIBUTING.md explains it). A forward declaration (`class X;`) in a game folder of a class that
a game folder above it defines is a use of the upper folder that no include shows, and fails too.
Prints one line per fault, "FILE:LINE: includes X: why" or "FILE:LINE: declares X: why", and exits
1 when there is any, 0 otherwise. Includes in angle brackets are libraries, not ours.
"""

import pathlib
import re
import sys

# Engine folders and the engine folders each may include besides itself, bottom to top.
ENGINE = {
    "base": [],
    "scheduler": ["base"],
    "input": ["base"],
    "events": ["base"],
    "audio": ["base"],
    "content": ["base"],
    "render": ["base", "content"],  # the picture manifest's drawn looks
    "platform": ["base"],
    "scene": ["base", "scheduler", "input", "content", "render"],
    "actions": ["base", "scene"],
    "director": ["base", "scheduler", "input", "render", "scene", "actions"],
    "armature": ["base", "content", "scene", "actions", "scheduler"],
    "ui": ["base", "content", "scene", "actions", "director", "input", "render", "scheduler"],
}
ENGINE_ANY = {"backend"}  # the backends drive the whole engine

# Game folders from the bottom up: each may include itself and the folders before it.
GAME = ["data", "state", "platform", "core", "hud", "shop", "app"]

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
OURS = {"engine", "sdk", "game", "host", "tools", "desktop", "bench", "tests", "fuzz", "web"}
# A class or struct defined (not only declared), and one only declared, at the start of a line.
DEFINITION = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b(?!\s*;)[^;]*$")
DECLARATION = re.compile(r"^\s*(?:class|struct)\s+(\w+)\s*;")
# The web page runs bubblesim's commands and the board benchmark inside it, for its tests.
WEB_USES = {"tools", "bench"}


def allowed(source, target):
    """None when `source` (a path relative to the root) may include `target`, else why not."""
    src, dst = source.parts, target.parts
    top, dtop = src[0], dst[0]
    if dtop == "tests":
        return None if top == "tests" else "only tests include tests/"
    if dtop == "tools":
        ok = top in ("tools", "fuzz", "web") or src[:2] in (("tests", "tools"), ("bench", "tools"))
        return None if ok else ("only tools/, its tests, benchmarks and fuzzers and web/ include "
                                "tools/")
    if dtop == "host":
        ok = top in ("host", "tools", "desktop", "tests")
        return None if ok else "only the programs (tools/, desktop/) and tests include host/"
    if dtop in ("desktop", "bench", "fuzz", "web"):
        ok = top == dtop or src[:2] == ("tests", dtop) or (top == "web" and dtop in WEB_USES)
        return None if ok else f"nothing outside {dtop}/ and its tests includes {dtop}/"
    if top == "engine":
        if dtop != "engine":
            return "the engine includes nothing of ours outside engine/"
        folder, dfolder = src[1], dst[1]
        if folder in ENGINE_ANY or folder == dfolder:
            return None
        if dfolder in ENGINE.get(folder, []):
            return None
        return f"engine/{folder} may not include engine/{dfolder}"
    if top == "sdk":
        return None if dtop in ("engine", "sdk") else "sdk/ includes only engine/ and sdk/"
    if top == "game":
        if dtop in ("engine", "sdk"):
            return None
        if dtop != "game":
            return "game/ includes only engine/, sdk/ and game/"
        folder, dfolder = src[1], dst[1]
        if folder not in GAME or dfolder not in GAME:
            return f"game/{folder} or game/{dfolder} is not in the layer order"
        if GAME.index(dfolder) > GAME.index(folder):
            return f"game/{folder} sits below game/{dfolder}"
        return None
    return None  # tools, desktop, web, bench and tests may use every library


def sources(root):
    """(path relative to the root, text) of every source of ours."""
    for top in sorted(OURS):
        base = root / top
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path.relative_to(root), path.read_text(encoding="utf-8", errors="replace")


def game_folder(source):
    parts = source.parts
    return parts[1] if len(parts) > 2 and parts[0] == "game" and parts[1] in GAME else None


def defining_folders(files):
    """Class name -> the game folders whose headers define a class of that name."""
    defined = {}
    for source, text in files:
        folder = game_folder(source)
        if folder is None or source.suffix not in (".h", ".hpp"):
            continue
        for line in text.splitlines():
            match = DEFINITION.match(line)
            if match:
                defined.setdefault(match.group(1), set()).add(folder)
    return defined


def declaration_faults(files, defined):
    faults = []
    for source, text in files:
        folder = game_folder(source)
        if folder is None:
            continue
        for number, line in enumerate(text.splitlines(), 1):
            match = DECLARATION.match(line)
            if not match:
                continue
            homes = defined.get(match.group(1), set())
            if folder in homes:
                continue
            above = [home for home in homes if GAME.index(home) > GAME.index(folder)]
            if above:
                faults.append(f"{source}:{number}: declares {match.group(1)}: game/{folder} sits "
                              f"below game/{min(above, key=GAME.index)}, which defines it")
    return faults


def check(root):
    faults = []
    files = list(sources(root))
    for source, text in files:
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            if name.startswith("../") or "/../" in name:
                faults.append(f"{source}:{number}: includes {name}: write includes from "
                              "the checkout's root")
                continue
            target = pathlib.PurePosixPath(name)
            if target.parts[0] not in OURS or len(target.parts) < 2:
                continue
            why = allowed(pathlib.PurePosixPath(*source.parts), target)
            if why:
                faults.append(f"{source}:{number}: includes {name}: {why}")
    return faults + declaration_faults(files, defining_folders(files))


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = check(root.resolve())
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} include(s) or declaration(s) cross the layers the "
              "wrong way", file=sys.stderr)
        return 1
    print("check-layers: every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
