#!/usr/bin/env python3
"""The page's frame cost beside the native one (scripts/web.sh bench): a board of 200 full rows
at rest and with a shot always in flight, as BM_BoardFrame builds it, timed inside the page in
headless Chromium and by the native release build's bubble_bench on the same machine, RUNS
times each, interleaved; the page's frames also once more drawn on its canvas (what the frame
hands to the canvas, not the browser's own painting). A benchmark, not a test: it prints the
figures and the ratio.

    frame_bench.py --page DIR --native BUBBLE_BENCH [--runs N] [--frames F]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # noqa: E402

ROWS = 200


def native_frames(bench, shot):
    """Microseconds per frame of BM_BoardFrame/shot:S's tall board (200 rows, 195 with a shot),
    by wall time, one run."""
    name = "BM_BoardFrame/shot:%d" % shot
    out = subprocess.run([bench, "--benchmark_filter=^%s" % name, "--benchmark_format=json"],
                         capture_output=True, text=True, check=True).stdout
    run = [b for b in json.loads(out)["benchmarks"] if b["name"].startswith(name)][0]
    return next(value for key, value in run.items()
                if key.startswith("frame_us_") and key != "frame_us_20rows")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--frames", type=int, default=600)
    options = parser.parse_args()
    figures = {("page", 0): [], ("page", 1): [], ("native", 0): [], ("native", 1): [],
               ("drawn", 0): [], ("drawn", 1): []}
    with page_session.served(options.page) as base:
        page = page_session.Page(base, 720, 1280)
        try:
            page.open("sim")
            page.call("bubble_sim_draw", None, ["number"], [0])
            # Untimed: the browser compiles the hot code again, optimised, once it has run.
            page.call("bubble_board_frame", "number", ["number", "number", "number"],
                      [ROWS, 1, options.frames])
            for run in range(options.runs):
                for shot in (0, 1):
                    seconds = page.call("bubble_board_frame", "number",
                                        ["number", "number", "number"], [ROWS, shot, options.frames])
                    figures[("page", shot)].append(seconds * 1e6)
                    figures[("native", shot)].append(native_frames(options.native, shot))
                    # The same frames drawn on the page's canvas too (headless: no display).
                    page.call("bubble_sim_draw", None, ["number"], [1])
                    seconds = page.call("bubble_board_frame", "number",
                                        ["number", "number", "number"], [ROWS, shot, options.frames])
                    figures[("drawn", shot)].append(seconds * 1e6)
                    page.call("bubble_sim_draw", None, ["number"], [0])
            errors = page.console_errors()
        finally:
            page.close()
    print("frame of a %d-row board, microseconds (runs: %s)" % (ROWS, options.runs))
    for shot, what in ((0, "at rest"), (1, "shot in flight")):
        page_us, native_us = figures[("page", shot)], figures[("native", shot)]
        print("  %-15s page %s   native %s   page/native %.2f" % (
            what, " ".join("%7.1f" % f for f in page_us), " ".join("%7.1f" % f for f in native_us),
            statistics.median(page_us) / statistics.median(native_us)))
        print("  %-15s page drawing on its canvas too %s" % (
            "", " ".join("%7.1f" % f for f in figures[("drawn", shot)])))
    if errors:
        print("errors in the page's console: %s" % errors[:5])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
