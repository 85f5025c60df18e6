#!/usr/bin/env bash
# The match HUD as a player sees it mid-fight: the turret level around fifty seconds in (the first turret has risen,
# seed 1) shot offscreen at a portrait, a wide and a tall size. Each shot must show the hearts, the score
# and coin counters, the wave marks (two waves done, the turret wave current) and the turret's off-screen
# pointer on a side bound of the canvas (see below). The PNGs stay in OUT_DIR for people to look at.
set -u
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
GAME="$1"
ASSETS="$2"
OUT_DIR="$3"
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$OUT_DIR"
# Content whose trusted time names no server, so nothing is looked up or sent whatever the environment.
cp -r "$ASSETS" "$tmp/offline-assets"
sed -i 's/"ntpServer": *"[^"]*"/"ntpServer": ""/' "$tmp/offline-assets/core.json"
grep -q '"ntpServer": ""' "$tmp/offline-assets/core.json" || fail "could not switch the time server off"
ASSETS="$tmp/offline-assets"

# Where the turret stands against the view, and how far the waves are, at one exact frame shifts with small
# changes to play (and with the size: the view decides what the pilot sees), so the HUD and the turret's
# pointer are each looked for in the shot at fifty seconds and, failing that, five and ten seconds either
# side of it, the earlier first.
shoot() {  # size frames png
    # Each run keeps its saves in a folder of its own, so every shot starts from the same fresh player.
    rm -rf "$tmp/data_$1" && rm -f "$3"
    XDG_DATA_HOME="$tmp/data_$1" SDL_VIDEODRIVER=offscreen "$GAME" --assets "$ASSETS" --scene test_level \
        --seed 1 --frames "$2" --size "$1" --screenshot "$3" 2>"$tmp/err" ||
        fail "$1: screenshot run at frame $2 exited $?: $(cat "$tmp/err")"
}

cat >"$tmp/check.py" <<'PY'
import math, struct, sys, zlib

from png_rows import load

path, size, part = sys.argv[1], sys.argv[2], sys.argv[3]
w, h, bpp, rows = load(path)
assert f"{w}x{h}" == size, (w, h)
# The HUD canvas: 1080 x 1920 reference, width and height matched half and half, origin top-left here.
scale = math.exp(0.5 * math.log(w / 1080) + 0.5 * math.log(h / 1920))
canvas_w = w / scale

def px(x, y):
    return tuple(rows[y][x * bpp:x * bpp + 3])

def share(x0, y0, x1, y1, colour, tol=60):
    """Share of the pixels in canvas-unit box (top-left origin) within tol of colour."""
    xs = range(max(0, int(x0 * scale)), min(w, int(x1 * scale)))
    ys = range(max(0, int(y0 * scale)), min(h, int(y1 * scale)))
    hits = sum(1 for y in ys for x in xs if max(abs(a - b) for a, b in zip(px(x, y), colour)) <= tol)
    return hits / max(1, len(xs) * len(ys))

def right(x):  # canvas x from the right edge
    return canvas_w - x

checks = []
def check(name, value, at_least):
    checks.append((name, value, at_least))

# Three live hearts, 88 wide, 12 apart, from (40, 40).
for k in range(3):
    x = 40 + k * 100
    check(f"heart {k}", share(x + 24, 50, x + 64, 90, (0xff, 0x33, 0x55)), 0.6)
# The score (white digits) and the coin counter (yellow digits and coin) at the top right.
check("score digits", share(right(520), 40, right(40), 124, (255, 255, 255), 40), 0.08)
check("coin icon", share(right(104), 148, right(40), 212, (0xff, 0xd2, 0x3c), 70), 0.25)
check("coin digits", share(right(440), 150, right(110), 210, (0xff, 0xd2, 0x3c), 60), 0.05)
# Five wave marks centred at the top, 14 apart: 40 wide, turret waves (2 and 4) 54 wide.
mark_w = [40, 40, 54, 40, 54]
x, centres = -(sum(mark_w) + 14 * 4) / 2, []
for m in mark_w:
    centres.append(canvas_w / 2 + x + m / 2)
    x += m + 14
mid_y = 104 + 28
green, yellow, white = (0x3e, 0xe0, 0x6a), (0xff, 0xd2, 0x3c), (255, 255, 255)
for k, colour in ((0, green), (1, green), (3, white)):
    c = centres[k]
    check(f"wave mark {k}", share(c - 10, mid_y - 10, c + 10, mid_y + 10, colour, 50), 0.7)
c = centres[2]
check("current turret wave mark", share(c - 24, mid_y - 24, c + 24, mid_y + 24, yellow, 50), 0.25)
# The turret's pointer: a red disc 110 wide whose centre sits on the canvas's left or right bound (55 in
# from the edge), whichever side of the view the turret is on.
def red_column(x0):
    return sum(1 for y in range(int(300 * scale), h) for x in range(int(x0 * scale), int((x0 + 20) * scale))
               if max(abs(a - b) for a, b in zip(px(x, y), (255, 0, 0))) <= 40) / (20 * scale)
pointer = ("pointer at a side bound", max(red_column(45), red_column(canvas_w - 65)), 35 * scale)
if part == "pointer":
    checks = [pointer]

bad = [f"{n}: {v:.2f} < {m:.2f}" for n, v, m in checks if v < m]
print(f"{size} ({part}): " + ", ".join(f"{n} {v:.2f}" for n, v, _ in checks))
if bad:
    sys.exit(f"{size} ({part}) not as expected: " + "; ".join(bad))
PY

for size in 1080x1920 1080x1440 1080x2400; do
    hud_seen=0
    pointer_seen=0
    for frames in 3000 2700 3300 2400 3600; do
        shot="$OUT_DIR/hud_${size}_$frames.png"
        [ "$frames" = 3000 ] && shot="$OUT_DIR/hud_$size.png"
        shoot "$size" "$frames" "$shot"
        if [ "$hud_seen" = 0 ] && python3 "$tmp/check.py" "$shot" "$size" hud; then hud_seen=1; fi
        if [ "$pointer_seen" = 0 ] && python3 "$tmp/check.py" "$shot" "$size" pointer; then pointer_seen=1; fi
        [ "$hud_seen" = 1 ] && [ "$pointer_seen" = 1 ] && break
    done
    [ "$hud_seen" = 1 ] || fail "$size: the HUD is not as expected at 40 to 60 s (see $OUT_DIR/hud_${size}*.png)"
    [ "$pointer_seen" = 1 ] || fail "$size: no turret pointer on a side bound at 40 to 60 s"
done
echo "hud screenshots: all checks passed ($OUT_DIR)"
