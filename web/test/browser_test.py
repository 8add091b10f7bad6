#!/usr/bin/env python3
"""The game's web page tested in headless Chromium (scripts/web.sh test).

    browser_test.py --page DIR --replays DIR --out DIR [--bubblesim PATH] [--every N]
                    [--only STAGE]...

- flow: the title -> map -> level 1 -> result flow by bubblesim app's steps, run inside the page
  and drawn on its canvas; with --bubblesim, every line equal to the native program's. Screenshots
  of level 1 in play and of the result.
- replays: the shipped replays (--every N: every Nth in level order) played inside the page,
  every shot's hashes equal to the file's.
- live: the page's own game from its launch: drawn, the Play button clicked with the mouse, the
  back key from Escape and from the browser's back button, the music playing through the
  browser, paused while the tab is hidden and playing again when it is shown.
- level: the page's own game plays level 1 to its end by mouse clicks where the bot would tap;
  screenshots of it in play and at its end; the progress the page saved by itself is there
  after a reload.
- host: the page's host object answering the game: free coins by a video from the map, a coin
  pack bought in the shop, through the bridge's entry points.
- storage: progress made in the page is in the browser's storage after a reload; a damaged entry
  at the start keeps the last good progress.
- shapes: the page at 720 x 1280 and in a wide window, screenshots.
Any error in the page's console fails the test. Exit status 0 when everything passed.
"""

import argparse
import base64
import json
import os
import pathlib
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # noqa: E402

FLOW = ["--seed", "1", "--do", "tap:btn_play", "--do", "level:1", "--do", "bot", "--do", "wait:3"]
IN_PLAY = ["--seed", "1", "--do", "tap:btn_play", "--do", "level:1", "--do", "shot:360,900",
           "--do", "wait:0.5"]


class Failed(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def lines(text):
    return [json.loads(line) for line in text.splitlines() if line.startswith("{")]


def screens(out):
    return [line["screen"] for line in lines(out) if line.get("event") == "screen"]


def run_sim(page, args, what):
    result = page.sim(args)
    check(result["status"] == 0, "%s: bubblesim %s ended with %d: %s" % (
        what, " ".join(args), result["status"], result["err"][-400:]))
    return result["out"]


def canvas_shot(page, path):
    page.driver.find_element(By.ID, "game").screenshot(str(path))


def test_flow(page, out, native):
    page.open("sim")
    page.call("bubble_sim_draw", None, ["number"], [1])
    steps = [line for line in lines(run_sim(page, ["app"] + IN_PLAY, "a level in play"))
             if line.get("event") == "step"]
    check(steps and steps[-1]["screen"] == "level", "after a shot of level 1: %s" % steps[-1:])
    canvas_shot(page, out / "level-in-play.png")
    flow = run_sim(page, ["app"] + FLOW, "the flow")
    seen = screens(flow)
    for screen in ["title", "map", "level", "result"]:
        check(screen in seen, "the flow never showed the %s screen: %s" % (screen, seen))
    order = [seen.index(s) for s in ["title", "map", "level", "result"]]
    check(order == sorted(order), "the flow's screens came out of order: %s" % seen)
    end = lines(flow)[-1]
    check(end.get("event") == "end" and end.get("screen") == "result", "the flow ended " + str(end))
    canvas_shot(page, out / "result.png")
    if native:
        import subprocess
        expected = subprocess.run([native, "app"] + FLOW, capture_output=True, text=True,
                                  check=True).stdout
        check(lines(flow) == lines(expected),
              "the page's flow differs from the native bubblesim's")
    return "%d lines, screens %s" % (len(lines(flow)), " ".join(seen))


def test_replays(page, replays, every):
    page.open("sim")
    page.call("bubble_sim_draw", None, ["number"], [0])
    page.js("FS.mkdirTree('/replays')")
    files = sorted(pathlib.Path(replays).glob("*.json"),
                   key=lambda path: (len(path.name), path.name))[::every]
    check(len(files) >= 20, "only %d replays in %s taken" % (len(files), replays))
    shots = 0
    for path in files:
        target = "/replays/" + path.name
        page.js("FS.writeFile(arguments[0], arguments[1])", target, path.read_text())
        out = run_sim(page, ["replay", target], "replay " + path.name)
        verdict = [line for line in lines(out) if line.get("event") == "replay"]
        check(verdict and verdict[-1]["result"] == "match" and
              verdict[-1]["checked"] == verdict[-1]["shots"],
              "replay %s: %s" % (path.name, verdict))
        shots += verdict[-1]["checked"]
    return "%d replays, %d shots, every hash equal" % (len(files), shots)


def click_pixel(page, point):
    """A mouse click at a pixel of the canvas."""
    canvas = page.driver.find_element(By.ID, "game")
    size = page.js("var b = Module.canvas.getBoundingClientRect();"
                   "return [b.width, b.height, Module.canvas.width, Module.canvas.height];")
    x = point[0] * size[0] / size[2] - size[0] / 2
    y = point[1] * size[1] / size[3] - size[1] / 2
    ActionChains(page.driver).move_to_element_with_offset(canvas, int(x), int(y)).click().perform()


def widget_click(page, name):
    """A mouse click where the player would tap the widget `name`."""
    point = json.loads(page.call("bubble_widget", "string", ["string"], [name]))
    check(point is not None, "no widget %s on the %s screen" % (name, page.screen()))
    click_pixel(page, point)


def wait_screen(page, screen, timeout=20):
    page.wait_for("Module.ccall('bubble_screen', 'string', [], []) === %s" % json.dumps(screen),
                  timeout, "the %s screen (on %s)" % (screen, page.screen()))


def drawn_colours(page):
    return page.js("""
        var c = Module.canvas, data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        var seen = {};
        for (var i = 0; i < data.length; i += 4 * 97) seen[data[i] + ',' + data[i+1] + ',' + data[i+2]] = 1;
        return Object.keys(seen).length;""")


def test_live(page, out):
    page.open()
    wait_screen(page, "title")
    time.sleep(1)  # the title's entry animation
    check(drawn_colours(page) > 8, "the title screen is not drawn on the canvas")
    refused = page.sim(["app", "--do", "tap:btn_play"])
    check(refused["status"] == 2 and "?sim" in refused["err"],
          "bubblesim ran beside the page's own game: %s" % refused)
    page.screenshot(out / "title-720x1280.png")
    widget_click(page, "btn_play")
    wait_screen(page, "map")
    ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
    wait_screen(page, "title")
    time.sleep(0.5)
    widget_click(page, "btn_play")
    wait_screen(page, "map")
    page.driver.back()
    wait_screen(page, "title")
    # The music through the browser (web_library.js keeps it as BubblePage.music): playing,
    # paused while the tab is hidden, playing again when it is shown.
    music = "BubblePage.music && !BubblePage.music.paused"
    page.wait_for(music, 10, "the music playing")
    page.js("window.musicWhenHidden = null; document.addEventListener('visibilitychange', "
            "function() { if (document.hidden) window.musicWhenHidden = %s; });" % music)
    first = page.driver.current_window_handle
    page.driver.switch_to.new_window("tab")
    time.sleep(0.5)
    page.driver.close()
    page.driver.switch_to.window(first)
    page.wait_for("Module.ccall('bubble_in_background', 'number', [], []) === 0", 10,
                  "the game back in front")
    said = [m["message"] for m in page.take_console() + page.console]
    for line in ["web: the page is hidden", "web: the page is shown again"]:
        check(any(line in m for m in said), "no console line \"%s\"" % line)
    check(page.js("return window.musicWhenHidden") is False, "the music played on in a hidden tab")
    page.wait_for(music, 10, "the music playing again")
    return ("drawn, Play clicked to the map, Escape and the browser's back to the title, hidden "
            "(the music paused) and shown")


def setting_number(page, key):
    """A number the game keeps in its settings store (as encoded text); 0 when it has none."""
    text = page.call("bubble_setting", "string", ["string"], [key])
    return int(base64.b64decode(text).decode()) if text else 0


def test_live_level(page, out):
    open_map(page, "")
    button = json.loads(page.call("bubble_level_button", "string", ["number"], [1]))
    check(button is not None, "level 1's button is not on the map")
    click_pixel(page, button)
    page.wait_for("['level', 'tutorial'].indexOf(Module.ccall('bubble_screen', 'string', [], []))"
                  " >= 0", 20, "level 1 (on %s)" % page.screen())
    shots = 0
    deadline = time.monotonic() + 120
    while page.screen() in ("level", "tutorial", "level-loading") and time.monotonic() < deadline:
        aim = json.loads(page.call("bubble_bot_tap", "string", [], []))
        if aim is None:
            time.sleep(0.1)
            continue
        shooting = page.screen() == "level"  # otherwise the tap closes the tutorial, as the bot's
        click_pixel(page, aim)
        shots += shooting
        time.sleep(0.3)  # the shot leaves the launcher
        if shots == 1 and shooting:
            page.screenshot(out / "live-level-in-play.png")
    check(shots >= 1, "no shot clicked in level 1")
    page.wait_for("['result', 'offer'].indexOf(Module.ccall('bubble_screen', 'string', [], []))"
                  " >= 0", 20, "the level's end (on %s)" % page.screen())
    time.sleep(1.5)  # the result's entry animation
    end = page.screen()
    page.screenshot(out / ("live-%s.png" % end))
    # The page copies the saved folder to the browser's storage by itself after a save.
    time.sleep(1)
    page.open()
    wait_screen(page, "title")
    check(unlocked(page) >= 2, "after the level and a reload, level %d is the last open" %
          unlocked(page))
    return ("level 1 played to its %s, %d shot(s) clicked with the mouse where the bot aims; "
            "level 2 open after a reload" % (end, shots))


def unlocked(page):
    return setting_number(page, "UNLOCK_LEVEL")


def open_map(page, query):
    """The page's own game from its launch to the level map, by a click on Play."""
    page.open(query)
    wait_screen(page, "title")
    time.sleep(0.5)  # the title's entry animation
    widget_click(page, "btn_play")
    wait_screen(page, "map")
    time.sleep(0.5)


def test_host(page):
    quick = "video.seconds=0.3&purchase.seconds=0.2&reward.coins=70"
    open_map(page, quick)
    coins = setting_number(page, "USER_GOLD")
    widget_click(page, "btn_FreeCoins")
    wait_screen(page, "free-coins")
    time.sleep(0.5)
    widget_click(page, "btn_free")
    wait_screen(page, "coins-reward")
    deadline = time.monotonic() + 10
    while setting_number(page, "USER_GOLD") != coins + 70 and time.monotonic() < deadline:
        time.sleep(0.1)
    check(setting_number(page, "USER_GOLD") == coins + 70, "the video's 70 coins: %d, then %d" %
          (coins, setting_number(page, "USER_GOLD")))
    open_map(page, quick)
    coins = setting_number(page, "USER_GOLD")
    widget_click(page, "btn_coins")
    wait_screen(page, "shop")
    time.sleep(0.5)
    widget_click(page, "btn_buy_0.99")
    deadline = time.monotonic() + 10
    while setting_number(page, "USER_GOLD") <= coins and time.monotonic() < deadline:
        time.sleep(0.1)
    bought = setting_number(page, "USER_GOLD") - coins
    check(bought > 0, "the coin pack credited nothing")
    said = [m["message"] for m in page.take_console()]
    check(any("web host: purchase of" in m and "succeeded" in m for m in said),
          "the host object did not answer the purchase")
    return "a video's 70 coins from the map, a coin pack of %d coins from the shop" % bought


def saved(page):
    page.js("window.bubbleSaved = null; Module.onStorageSaved = function(ok) { window.bubbleSaved = ok; };"
            "Module.ccall('bubble_save_now', null, [], []);")
    page.wait_for("window.bubbleSaved !== null", 20, "the browser storage written")
    check(page.js("return window.bubbleSaved"), "the browser storage could not be written")


def test_storage(page):
    page.open("sim")
    page.call("bubble_sim_draw", None, ["number"], [0])
    end = lines(run_sim(page, ["app", "--data", "/save"] + FLOW, "progress in /save"))[-1]
    check(end.get("unlocked") == 2, "level 1 did not unlock level 2: %s" % end)
    saved(page)
    page.open()
    wait_screen(page, "title")
    check(unlocked(page) == 2, "after a reload the game has level %d unlocked, not 2" % unlocked(page))
    page.driver.refresh()
    page.wait_for("!!window.bubbleReady", 60, "the page again")
    wait_screen(page, "title")
    check(unlocked(page) == 2, "after a second reload level %d unlocked, not 2" % unlocked(page))
    # The backup is the file a save replaced: two more saves (the sound switched off and on) make
    # it a file with level 2 open, as it is after any later save of a player's.
    page.open("sim")
    page.call("bubble_sim_draw", None, ["number"], [0])
    run_sim(page, ["app", "--data", "/save", "--do", "tap:CheckBox_sound", "--do",
                   "tap:CheckBox_sound"], "two saves in /save")
    saved(page)
    # The stored settings file damaged where no game runs (a game's own save could mend it).
    page.open("sim")
    page.driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        var request = indexedDB.open('/save');
        request.onsuccess = function() {
          var files = request.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
          var get = files.get('/save/settings.json');
          get.onsuccess = function() {
            var entry = get.result;
            entry.contents = new TextEncoder().encode('{"version":1,"entries":{"UNLOCK_LE');
            entry.timestamp = new Date();
            files.put(entry, '/save/settings.json').onsuccess = function() { done(true); };
          };
        };""")
    page.open()
    wait_screen(page, "title")
    check(unlocked(page) == 2, "with a damaged file the game has level %d unlocked, not 2" %
          unlocked(page))
    said = [m["message"] for m in page.take_console()]
    check(any("backup" in m for m in said), "no console line about starting from the backup")
    # The next save keeps the damaged file beside the new one, and both reach the storage.
    time.sleep(0.5)
    widget_click(page, "CheckBox_sound")
    page.wait_for("FS.analyzePath('/save/settings.json.damaged-1').exists", 10,
                  "the damaged file kept by the next save")
    time.sleep(1)  # the page copies its folder to the storage by itself
    page.open()
    wait_screen(page, "title")
    check(unlocked(page) == 2, "after the mended save and a reload level %d unlocked, not 2" %
          unlocked(page))
    check(page.js("return FS.analyzePath('/save/settings.json.damaged-1').exists"),
          "the damaged copy did not reach the browser storage")
    return ("level 2 unlocked after two reloads and after the stored file was damaged; the "
            "damaged file kept as settings.json.damaged-1")


def test_shapes(page, out):
    page.resize(1280, 720)
    page.open()
    wait_screen(page, "title")
    time.sleep(1)
    box = page.js("var b = Module.canvas.getBoundingClientRect(); return [b.left, b.width, b.height];")
    check(abs(box[1] / box[2] - 0.75) < 0.01 and abs(box[0] - (1280 - box[1]) / 2) < 1,
          "the wide window's canvas is %s, not a centred 3:4" % box)
    page.screenshot(out / "title-1280x720.png")
    page.resize(720, 1280)
    return "a centred 3:4 canvas in 1280 x 720"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--replays", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--bubblesim", help="the native bubblesim, to compare the flow with")
    parser.add_argument("--only", action="append", help="this stage only (again for more)")
    parser.add_argument("--every", type=int, default=1,
                        help="every Nth replay in level order (1: all), at least 20")
    options = parser.parse_args()
    out = pathlib.Path(options.out)
    out.mkdir(parents=True, exist_ok=True)
    failures = 0
    with page_session.served(options.page) as base:
        page = page_session.Page(base, 720, 1280)
        try:
            stages = [("flow", lambda: test_flow(page, out, options.bubblesim)),
                      ("replays", lambda: test_replays(page, options.replays, options.every)),
                      ("live", lambda: test_live(page, out)),
                      ("level", lambda: test_live_level(page, out)),
                      ("host", lambda: test_host(page)),
                      ("storage", lambda: test_storage(page)),
                      ("shapes", lambda: test_shapes(page, out))]
            for name, stage in stages:
                if options.only and name not in options.only:
                    continue
                start = time.monotonic()
                try:
                    said = stage()
                    errors = page.console_errors()
                    check(not errors, "errors in the console: %s" % errors[:5])
                    print("browser test %-8s ok    %5.1f s  %s" % (name, time.monotonic() - start, said))
                except Exception as fault:  # a stage's fault, reported, and the next stage runs
                    failures += 1
                    print("browser test %-8s FAIL  %5.1f s  %s" % (name, time.monotonic() - start,
                                                              str(fault).strip()[:600]))
                    page.console = [m for m in page.console if m["level"] != "SEVERE"]
            (out / "console.log").write_text(
                "\n".join("%s %s" % (m["level"], m["message"]) for m in page.console) + "\n")
        finally:
            page.close()
    print("browser test: %s (screenshots and the console in %s)" %
          ("every stage passed" if not failures else "%d stage(s) failed" % failures, out))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
