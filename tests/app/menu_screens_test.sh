#!/bin/bash
# The upgrade menu, the skins carousel and the tutorial's focus overlay as a player sees them: offscreen
# screenshots of the menu_screens scene at 1080x1920, 1080x1440 and 1080x2400, checked by region. A fresh
# player sees the three upgrade slots (the first selected) under the Scout; a player back from the first won
# level with coins sees the screen dimmed around the Bullet Damage slot. The pictures stay in the artefacts
# folder (the third argument; menu_screens/ here without one).
set -u
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
GAME="$1"
ASSETS="$(cd "$2" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }
out="${3:-$PWD}/menu_screens"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The scene is not in the game's build list: an assets root of links whose list starts with it.
root="$tmp/assets"
mkdir -p "$root/scenes"
for f in "$ASSETS"/*; do [ "$(basename "$f")" = scenes ] || ln -s "$f" "$root/"; done
for f in "$ASSETS"/scenes/*.json; do ln -s "$f" "$root/scenes/"; done
rm "$root/scenes/build.json"
echo '{ "scenes": ["menu_screens"] }' >"$root/scenes/build.json"

# A player after the first won level, with 500 coins: the save of a real win, the wallet set in the store.
back="$tmp/back"
mkdir -p "$back"
XDG_DATA_HOME="$back" "$GAME" --headless --win-level --scene test_level --assets "$ASSETS" >"$tmp/win.out" 2>"$tmp/win.err" ||
    fail "the win exited $?: $(cat "$tmp/win.err")"
python3 - "$back" <<'PY' || fail "the wallet could not be set"
import glob, sqlite3, sys
store = glob.glob(sys.argv[1] + "/*/prefs.sqlite")
assert store, "no preference store"
db = sqlite3.connect(store[0])
db.execute("insert or replace into prefs(key, kind, ival) values ('Currency', 0, 500)")
db.commit()
PY

shoot() {  # name size frames data
    XDG_DATA_HOME="$4" SDL_VIDEODRIVER=offscreen "$GAME" --assets "$root" --scene menu_screens --size "$2" \
        --screenshot "$out/$1.png" --frames "$3" 2>"$tmp/$1.err" || fail "$1 exited $?: $(cat "$tmp/$1.err")"
    ! grep -q "Error\]" "$tmp/$1.err" || fail "$1 logged errors: $(cat "$tmp/$1.err")"
}

for size in 1080x1920 1080x1440 1080x2400; do
    fresh="$tmp/fresh-$size"
    mkdir -p "$fresh"
    shoot "upgrades_$size" "$size" 150 "$fresh"
    cp -r "$back" "$tmp/back-$size"
    shoot "tutorial_$size" "$size" 200 "$tmp/back-$size"
    python3 - "$out/upgrades_$size.png" "$out/tutorial_$size.png" <<'PY' || fail "$size: the screens are not as they should be"
import math, struct, sys, zlib

from png_rows import load

w, h, bpp, plain = load(sys.argv[1])
_, _, _, tut = load(sys.argv[2])
# The canvas scales from 1080 x 1920 by the geometric mean of the two ratios (match 0.5).
s = math.sqrt(w / 1080 * h / 1920)

def px(rows, x, y):  # x from the left, y from the bottom
    r = rows[h - 1 - int(y)]
    i = int(x) * bpp
    return tuple(r[i:i + 3])

def box(rows, x, y, k=3):
    ps = [px(rows, x + dx, y + dy) for dx in range(-k, k + 1) for dy in range(-k, k + 1)]
    return tuple(sum(p[c] for p in ps) / len(ps) for c in range(3))

def near(a, b, tol):
    return all(abs(a[c] - b[c]) <= tol for c in range(3))

# Upgrade slots: three in a row, 710 units up, at -330, 0 and 330 from the middle; their background just
# left of the icon and price. The first is selected (blue), the others are not.
slot_y = 710 * s
slots = [box(plain, w / 2 + dx * s - 115 * s, slot_y) for dx in (-330, 0, 330)]
print("slots", [tuple(round(c) for c in p) for p in slots])
assert slots[0][2] > 150 and slots[0][2] > slots[0][0] + 60, "the first slot is not selected"
for p in slots[1:]:
    assert near(p, (40, 49, 79), 30), "an unselected slot has the wrong look"

# The carousel's ship: the Scout's orange hull above the screen's middle.
orange = 0
for y in range(int(h * 0.62), int(h * 0.84), 4):
    for x in range(int(w * 0.42), int(w * 0.58), 4):
        r, g, b = px(plain, x, y)
        if r > 170 and 60 < g < 230 and b < 120:
            orange += 1
print("ship pixels", orange)
assert orange > 40, "no ship in the carousel"

# The focus overlay: the screen is dimmed except in the window around the first slot, framed in white.
def lum(p): return sum(p)
dim_slot = box(tut, w / 2 + 0 * s - 115 * s, slot_y)
print("tutorial slots", tuple(round(c) for c in box(tut, w / 2 - 330 * s - 115 * s, slot_y)),
      tuple(round(c) for c in dim_slot))
assert near(box(tut, w / 2 - 330 * s - 115 * s, slot_y), slots[0], 30), "the focused slot is dimmed"
assert lum(dim_slot) < 0.55 * lum(slots[1]), "the other slots are not dimmed"
ship_plain, ship_tut = 0, 0
for y in range(int(h * 0.62), int(h * 0.84), 4):
    for x in range(int(w * 0.42), int(w * 0.58), 4):
        ship_plain += lum(px(plain, x, y))
        ship_tut += lum(px(tut, x, y))
assert ship_tut < 0.55 * ship_plain, "the carousel is not dimmed"
frame = max(min(px(tut, x, slot_y)) for x in range(int(w / 2 - 330 * s - 175 * s), int(w / 2 - 330 * s - 135 * s)))
print("frame", frame)
assert frame > 170, "no frame around the focused slot"
PY
done
echo "menu screens: ok"
