"""The game's page in headless Chromium, driven through its WebDriver (Debian's chromium,
chromium-driver and python3-selenium): a local HTTP server for the page's folder, a browser with
a fresh profile of its own, calls into the page's program, and every message of the page's
console kept, so that a test can fail on any error in it."""

import contextlib
import functools
import http.server
import json
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder):
    """The folder over HTTP on a free port of 127.0.0.1; yields the base address."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


class Page:
    """One browser on the page. `console` holds every console message seen so far."""

    def __init__(self, base, width, height):
        self.base = base
        self.profile = tempfile.mkdtemp(prefix="bubble-chromium-")
        options = Options()
        options.binary_location = CHROMIUM
        flags = ["--headless=new", "--disable-gpu", "--disable-dev-shm-usage",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-default-apps", "--disable-extensions", "--disable-sync",
                 "--no-first-run", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
                 "--user-data-dir=" + self.profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        for flag in flags:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(600)
        self.console = []
        self.resize(width, height)

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def resize(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def open(self, query="", timeout=60):
        """Loads bubbles.html?QUERY and waits for its program to run."""
        self.driver.get(self.base + "bubbles.html" + ("?" + query if query else ""))
        self.wait_for("!!window.bubbleReady", timeout, "the page's program to start")

    def wait_for(self, condition, timeout, what):
        deadline = time.monotonic() + timeout
        while not self.driver.execute_script("return " + condition):
            if time.monotonic() > deadline:
                raise AssertionError("waited %d s for %s" % (timeout, what))
            time.sleep(0.05)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def call(self, name, returns, types, args):
        """Module.ccall of an exported function of the program."""
        return self.js("return Module.ccall(arguments[0], arguments[1], arguments[2], "
                       "arguments[3])", name, returns, types, args)

    def sim(self, args):
        """bubblesim ARGS inside the page: {"status", "out", "err"}."""
        return json.loads(self.call("bubble_sim", "string", ["string"], [json.dumps(args)]))

    def screen(self):
        return self.call("bubble_screen", "string", [], [])

    def take_console(self):
        """The console messages since the last call, also kept in `console`."""
        fresh = self.driver.get_log("browser")
        self.console.extend(fresh)
        return fresh

    def console_errors(self):
        self.take_console()
        return [m["message"] for m in self.console if m["level"] == "SEVERE"]

    def screenshot(self, path):
        self.driver.get_screenshot_as_file(path)
