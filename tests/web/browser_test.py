#!/usr/bin/env python3
"""The game in a browser: headless Chromium loads the page from a server on 127.0.0.1, plays in real
time, is checked by pixel regions of a screenshot, is steered with synthetic touches, saves, and finds
its save again after the page is reloaded.

Usage: browser_test.py WEB_DIR. Exits 77 (skipped) with a message when WEB_DIR holds no build.
"""
import base64
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))

import devtools  # noqa: E402
from png_rows import decode  # noqa: E402

SKIP = 77
FRAMES = 240  # frames played before the first screenshot (four seconds at 60 Hz)
LOAD_TIMEOUT = 180  # seconds for the page to load and start (the software renderer is slow to warm up)


class Picture:
    def __init__(self, png):
        self.width, self.height, self.channels, self.rows = decode(png)

    def pixel(self, x, y):
        i = x * self.channels
        return tuple(self.rows[y][i:i + 3])

    def region(self, x0, y0, x1, y1, step=3):
        """Pixels of a region given in fractions of the picture."""
        xs = range(int(x0 * self.width), int(x1 * self.width), step)
        ys = range(int(y0 * self.height), int(y1 * self.height), step)
        return [self.pixel(x, y) for y in ys for x in xs]


def share(pixels, test):
    return sum(1 for p in pixels if test(p)) / max(1, len(pixels))


def not_dark(p):
    return max(p) > 60


def bright(p):
    return min(p) > 170


def coloured(p):
    return max(p) - min(p) > 40 and max(p) > 70


def changed_share(a, b):
    pa, pb = a.region(0, 0, 1, 1, 4), b.region(0, 0, 1, 1, 4)
    return share(list(zip(pa, pb)), lambda q: sum(abs(x - y) for x, y in zip(*q)) > 60)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def serve(directory):
    import importlib.util
    here = os.path.dirname(os.path.abspath(__file__))
    found = importlib.util.spec_from_file_location("web_serve", os.path.join(here, "..", "..", "scripts",
                                                                             "web-serve.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    server = module.make_server(directory, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def screenshot(page):
    return Picture(base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"]))


def touch(page, kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
    page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)


def frames(page):
    return page.evaluate("window.game ? window.game._ps_web_frames() : 0")


def play_until(page, count, what):
    page.wait_for(f"window.game && window.game._ps_web_frames() >= {count}", LOAD_TIMEOUT, what)


STORED = """(() => {
  const FS = window.game.FS, out = {};
  const walk = (dir) => {
    for (const name of FS.readdir(dir)) {
      if (name === "." || name === "..") continue;
      const path = dir + "/" + name, stat = FS.stat(path);
      if (FS.isDir(stat.mode)) walk(path);
      else { const bytes = FS.readFile(path); let sum = 0; for (const b of bytes) sum = (sum * 31 + b) >>> 0;
             out[path] = bytes.length + ":" + sum; }
    }
  };
  walk("/persist");
  return out;
})()"""


def run(directory):
    server = serve(directory)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?scene=world1_level1&consent=decline&seed=7"
    browser = devtools.Browser()
    page = None
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=2)
        page.call("Page.navigate", url=url)
        page.wait_for("window.crossOriginIsolated === true", 30, "the page is cross-origin isolated")

        # Real-time play: the browser's frames drive the game.
        started = time.monotonic()
        play_until(page, 30, "the game starts drawing")
        first = frames(page)
        first_time = time.monotonic()
        play_until(page, FRAMES, f"{FRAMES} frames are played")
        rate = (frames(page) - first) / max(1e-6, time.monotonic() - first_time)
        step_ms = page.evaluate("window.game._ps_web_step_ms()")
        print(f"browser: started in {first_time - started:.1f} s, {rate:.1f} frames/s, "
              f"engine step {step_ms:.2f} ms on average")

        shot = screenshot(page)
        # The planet: a large lit disc in the middle of the screen.
        planet = share(shot.region(0.3, 0.35, 0.7, 0.65), not_dark)
        check(planet > 0.25, f"no planet in the middle of the screen ({planet:.0%} lit)")
        # The ship and its surroundings: something coloured on the planet's rim.
        ship = share(shot.region(0.1, 0.15, 0.9, 0.85), coloured)
        check(ship > 0.02, f"no coloured ship or enemy around the planet ({ship:.1%})")
        # The HUD: bright text or icons along the top edge.
        hud = share(shot.region(0.0, 0.0, 1.0, 0.12, 2), bright)
        check(hud > 0.002, f"no HUD along the top ({hud:.2%} bright)")

        # Steering: a finger down on the lower half and dragged sideways moves the ship, so the picture
        # changes more than the enemies alone would change it.
        width, height = shot.width, shot.height
        x, y = width * 0.5, height * 0.75
        touch(page, "touchStart", x, y)
        for i in range(1, 31):
            touch(page, "touchMove", x + width * 0.3 * min(1.0, i / 10), y)
            time.sleep(1 / 30)
        steered = screenshot(page)
        touch(page, "touchEnd", 0, 0)
        moved = changed_share(shot, steered)
        check(moved > 0.01, f"the picture hardly changed while steering ({moved:.1%})")

        # Saving: the page going to the background pauses the game, which saves; the save is written back
        # to the browser's storage.
        syncs_before = page.evaluate("window.game.psStoredSyncs || 0")
        page.evaluate("window.dispatchEvent(new Event('blur')); document.dispatchEvent(new Event('visibilitychange'))")
        page.wait_for(f"(window.game.psStoredSyncs || 0) > {syncs_before}", 30, "the save reaches the storage")
        stored = page.evaluate(STORED)
        prefs = [k for k in stored if k.endswith("/prefs.sqlite")]
        check(prefs, f"no preference store was saved: {stored}")
        # The game's save lives in the store under its secured key.
        has_save = page.evaluate(f"new TextDecoder('latin1').decode(window.game.FS.readFile('{prefs[0]}'))"
                                 ".includes('_secured_')")
        check(has_save, "the stored preferences hold no saved game")
        print(f"browser: stored {sorted(stored)}")

        # Reloading: the same files come back from the storage. The page is opened on a scene that does not
        # exist, so no game starts to write over them, and they must match byte for byte.
        page.evaluate("window.psBeforeReload = true")
        page.call("Page.navigate", url=url.replace("scene=world1_level1", "scene=no_such_scene"))
        page.wait_for("!window.psBeforeReload && window.game && window.game.psStorageLoaded === true",
                      LOAD_TIMEOUT, "the page reloads")
        again = page.evaluate(STORED)
        missing = {k: v for k, v in stored.items() if again.get(k) != v}
        check(not missing, f"after the reload these saved files are gone or differ: {missing}")

        # And the game plays on from them.
        page.call("Page.navigate", url=url)
        page.wait_for("!window.psBeforeReload && window.game && window.game.psStorageLoaded === true",
                      LOAD_TIMEOUT, "the page reloads again")
        play_until(page, 30, "the reloaded game plays")
    except (Failure, TimeoutError, RuntimeError, ConnectionError) as error:
        print(f"FAILED: {error}")
        if page:
            for line in page.console()[-40:]:
                print("  console:", line)
        return 1
    finally:
        if page:
            page.close()
        browser.close()
        server.shutdown()
    print("1 passed, 0 failed")
    return 0


def main():
    directory = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/web")
    if not os.path.exists(os.path.join(directory, "game.wasm")):
        print(f"SKIPPED: no browser build in {directory} (run scripts/web first)")
        return SKIP
    return run(directory)


if __name__ == "__main__":
    sys.exit(main())
