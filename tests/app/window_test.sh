#!/usr/bin/env bash
# The game draws: an offscreen screenshot of the first scene shows more than a cleared frame, and with a
# display (Xvfb when it is installed) the window opens, runs its frames and closes cleanly.
set -u
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
GAME="$1"
ASSETS="$2"
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Whatever the caller's environment: a data folder of this run's own, and content whose trusted time names
# no server, so nothing is looked up or sent.
export XDG_DATA_HOME="$tmp/data"
cp -r "$ASSETS" "$tmp/offline-assets"
sed -i 's/"ntpServer": *"[^"]*"/"ntpServer": ""/' "$tmp/offline-assets/core.json"
grep -q '"ntpServer": ""' "$tmp/offline-assets/core.json" || fail "could not switch the time server off"
ASSETS="$tmp/offline-assets"

SDL_VIDEODRIVER=offscreen "$GAME" --assets "$ASSETS" --screenshot "$tmp/out.png" --frames 60 2>"$tmp/err" ||
    fail "screenshot run exited $?: $(cat "$tmp/err")"
python3 - "$tmp/out.png" <<'PY' || fail "the screenshot is not a picture of the game"
import sys

from png_rows import load
w, h, bpp, rows = load(sys.argv[1])
assert (w, h) == (1080, 1920), (w, h)
corner = tuple(rows[2][0:3])
pixels = [tuple(r[x * bpp:x * bpp + 3]) for r in rows[::8] for x in range(0, w, 8)]
differ = sum(1 for p in pixels if max(abs(p[k] - corner[k]) for k in range(3)) > 24)
colours = len(set(pixels))
print(f"screenshot: {differ / len(pixels):.0%} of the frame differs from the background, {colours} colours")
assert differ > 0.08 * len(pixels), "mostly background"
assert colours > 20, "too few colours for the menu"
# The first scene hands over to the main menu: its play button is drawn at the bottom centre.
play = rows[h - 250][w // 2 * bpp:w // 2 * bpp + 3]
assert max(abs(play[k] - corner[k]) for k in range(3)) > 24, "no play button"
PY

if command -v xvfb-run >/dev/null; then
    env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x1024x24" "$GAME" --assets "$ASSETS" --frames 30 --mute \
        >"$tmp/out" 2>"$tmp/err" || fail "windowed run under Xvfb exited $?: $(cat "$tmp/err")"
else
    echo "window: xvfb-run not installed, windowed run skipped"
fi
# Without any display, a windowed run fails and says how to run without one.
DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 "$GAME" --assets "$ASSETS" --frames 5 >"$tmp/out" 2>"$tmp/err" &&
    fail "a windowed run without a display must fail"
grep -q -- "--headless" "$tmp/err" || fail "the error must point to --headless: $(cat "$tmp/err")"
echo "window: all checks passed"
