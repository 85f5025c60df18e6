#!/usr/bin/env bash
# The game draws: an offscreen screenshot of the first scene shows more than a cleared frame, and with a
# display (Xvfb when it is installed) the window opens, runs its frames and closes cleanly.
set -u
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
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat, w = 8, b"", 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and ctype in (2, 6), (depth, ctype)
        bpp = 4 if ctype == 6 else 3
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
assert (w, h) == (1080, 1920), (w, h)
raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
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
