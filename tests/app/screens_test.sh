#!/usr/bin/env bash
# Offscreen screenshots of the main menu and of both forms of the end screen at the portrait reference and
# at a wide and a tall aspect, each checked for its key elements by the colours of their regions. The PNGs
# stay in the artefacts folder given (screens/ in the build's test-artefacts) for a look.
set -u
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
GAME="$1"
ASSETS="$2"
OUT="${3:-screens}"
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data"
OUT="$OUT/screens"
mkdir -p "$XDG_DATA_HOME" "$OUT"
export SDL_VIDEODRIVER=offscreen

for size in 1080x1920 1080x1440 1080x2400; do
    "$GAME" --assets "$ASSETS" --scene main_menu --size "$size" --frames 30 --screenshot "$OUT/menu_$size.png" \
        2>"$tmp/err" || fail "menu screenshot at $size exited $?: $(cat "$tmp/err")"
    for form in win loss; do
        "$GAME" --assets "$ASSETS" --scene test_level --seed 1 --size "$size" --frames 160 --end-screen "$form" \
            --screenshot "$OUT/end_${form}_$size.png" 2>"$tmp/err" ||
            fail "end screen ($form) at $size exited $?: $(cat "$tmp/err")"
    done
done

python3 - "$OUT" <<'PY' || fail "a screen lacks a key element"
import math, struct, sys, zlib

from png_rows import load

def hexrgb(s):
    return tuple(int(s[i:i + 2], 16) for i in (1, 3, 5))

def near(img, x, y, colour, reach, name):
    # Some pixel within `reach` of (x, y) (top-down pixels) has the element's colour.
    w, h, bpp, rows = img
    want = hexrgb(colour)
    for yy in range(max(0, int(y - reach)), min(h, int(y + reach) + 1), 2):
        for xx in range(max(0, int(x - reach)), min(w, int(x + reach) + 1), 2):
            p = rows[yy][xx * bpp:xx * bpp + 3]
            if max(abs(p[k] - want[k]) for k in range(3)) <= 30:
                return
    raise AssertionError(f"{name}: no {colour} near ({x:.0f}, {y:.0f})")

for size in ("1080x1920", "1080x1440", "1080x2400"):
    W, H = map(int, size.split("x"))
    # The canvases scale from 1080 x 1920 matching width and height half and half (in log space).
    s = math.exp(0.5 * math.log(W / 1080) + 0.5 * math.log(H / 1920))
    menu = load(f"{sys.argv[1]}/menu_{size}.png")
    assert (menu[0], menu[1]) == (W, H), (size, menu[0], menu[1])
    near(menu, W / 2 + 200 * s, H - 250 * s, "#2a9d8f", 10, f"menu {size}: play button")
    near(menu, W / 2, H - 250 * s, "#ffffff", 40, f"menu {size}: play label")
    near(menu, W / 2, 300 * s - 140 * s, "#ffffff", 40 * s, f"menu {size}: world title")
    near(menu, W / 2 - 380 * s, 300 * s + 40 * s, "#ffd166", 80 * s, f"menu {size}: level in progress")
    for form, banner in (("win", "#7cf29a"), ("loss", "#ff6b6b")):
        end = load(f"{sys.argv[1]}/end_{form}_{size}.png")
        name = f"end screen ({form}) {size}"
        near(end, W / 2 + 220 * s, H / 2 + 260 * s, "#2a9d8f", 10, name + ": continue button")
        near(end, W / 2, H / 2 + 260 * s, "#ffffff", 60 * s, name + ": button text")
        near(end, W / 2, H / 2 - 370 * s, banner, 60 * s, name + ": banner")
        near(end, W / 2, H / 2 - (60 + 450 - 300 - 20 - 60) * s, "#ffd166", 60 * s, name + ": best score")
        if form == "loss":
            near(end, W / 2, H / 2 - (60 + 450 - 300 - 120 - 50) * s, "#ff8a8a", 80 * s, name + ": wave reached")
print("screens: menu and end screens checked at 3 sizes")
PY
echo "screens: all checks passed"
