#!/usr/bin/env bash
# The first start asks for consent and the answer is kept: with a fresh data folder the boot scene shows the
# consent screen and waits, accepting moves on to the next scene and starts the analytics clients, and a
# second start does not ask again. Nothing leaves for the collector (a server on 127.0.0.1) or any outside
# client before the player accepts. The consent screen's screenshot is kept in ARTEFACTS.
set -u
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
GAME="$1"
ASSETS="$2"
ARTEFACTS="$3"
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
collector_pid=""
cleanup() {
    [ -n "$collector_pid" ] && kill "$collector_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$ARTEFACTS" "$tmp/data" "$tmp/shot"

# A collector that appends each request body to a file and answers 200; its port is chosen by the system.
python3 - "$tmp" <<'PY' &
import http.server, sys
root = sys.argv[1]
class Collector(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with open(root + "/posts", "ab") as f:
            f.write(body + b"\n")
        self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Collector)
open(root + "/port.tmp", "w").write(str(server.server_address[1]))
import os; os.rename(root + "/port.tmp", root + "/port")
server.serve_forever()
PY
collector_pid=$!
for _ in $(seq 100); do [ -f "$tmp/port" ] && break; sleep 0.05; done
[ -f "$tmp/port" ] || fail "the local collector did not start"
url="http://127.0.0.1:$(cat "$tmp/port")/collect"
touch "$tmp/posts"

scene_of() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])["scene"])' "$1"; }
data_dir() { ls -d "$1"/*/ | head -n 1; }

# The screen a new player sees (its own data folder, so this run answers nothing for the runs below).
XDG_DATA_HOME="$tmp/shot" "$GAME" --assets "$ASSETS" --consent ask --screenshot "$ARTEFACTS/consent-screen.png" \
    --frames 30 2>"$tmp/err" || fail "screenshot run exited $?: $(cat "$tmp/err")"
python3 - "$ARTEFACTS/consent-screen.png" <<'PY' || fail "the screenshot does not show the consent screen"
import sys

from png_rows import load
w, h, bpp, rows = load(sys.argv[1])
assert (w, h) == (1080, 1920), (w, h)
def px(x, y):  # y counted from the top of the picture
    r = rows[y]
    return tuple(r[x * bpp:x * bpp + 3])
near = lambda p, q: max(abs(p[i] - q[i]) for i in range(3)) <= 12
assert near(px(10, 10), (0x0b, 0x1a, 0x2e)), ("backdrop", px(10, 10))
assert near(px(540, 1100), (0x1d, 0x35, 0x57)), ("panel", px(540, 1100))
text = sum(1 for y in range(380, 900, 4) for x in range(100, 980, 4) if sum(px(x, y)) > 500)
assert text > 500, ("no text on the panel", text)
PY

# First start, nobody answers yet: the boot scene waits and nothing is sent or recorded for outside clients.
out=$(XDG_DATA_HOME="$tmp/data" "$GAME" --headless --frames 60 --consent ask --analytics-url "$url" \
    --assets "$ASSETS" 2>"$tmp/err" | tail -n 1) || fail "asking run exited $?: $(cat "$tmp/err")"
[ "$(scene_of "$out")" = "boot" ] || fail "the first start must wait on the consent screen: $out"
dir=$(data_dir "$tmp/data")
[ -s "$tmp/posts" ] && fail "events were sent before consent: $(cat "$tmp/posts")"
if grep -q -E '"client":"(GameAnalytics|Adjust)"|ActivateApp|"enabled":true' "$dir/analytics-calls.jsonl" 2>/dev/null; then
    fail "an outside client was used before consent: $(cat "$dir/analytics-calls.jsonl")"
fi

# The player accepts: the boot goes on to the next scene and the clients start.
out=$(XDG_DATA_HOME="$tmp/data" "$GAME" --headless --frames 120 --consent accept --analytics-url "$url" \
    --assets "$ASSETS" 2>"$tmp/err" | tail -n 1) || fail "accepting run exited $?: $(cat "$tmp/err")"
[ "$(scene_of "$out")" != "boot" ] || fail "accepting must move on from the boot scene: $out"
grep -q '"client":"GameAnalytics","call":"Initialize"' "$dir/analytics-calls.jsonl" || fail "GameAnalytics did not start"
grep -q '"call":"ActivateApp"' "$dir/analytics-calls.jsonl" || fail "the app activation was not reported"

# Second start, asked again by the script: the stored answer holds and the boot moves on at once.
out=$(XDG_DATA_HOME="$tmp/data" "$GAME" --headless --frames 600 --consent ask --analytics-url "$url" \
    --assets "$ASSETS" 2>"$tmp/err" | tail -n 1) || fail "second run exited $?: $(cat "$tmp/err")"
[ "$(scene_of "$out")" != "boot" ] || fail "the second start must not ask again: $out"

# Every event of the consented runs is at the collector or still waiting in the outbox; none is lost.
python3 - "$tmp/posts" "$dir/analytics-outbox.sqlite" <<'PY' || fail "the level events were lost"
import json, sqlite3, sys
names = []
for line in open(sys.argv[1]):
    if line.strip():
        names += [e["eventName"] for e in json.loads(line)["eventList"]]
waiting = [json.loads(b)["eventName"] for (b,) in sqlite3.connect(sys.argv[2]).execute("SELECT body FROM events")]
everything = names + waiting
assert everything.count("levelStart") == 2, everything
PY
echo "consent: all checks passed"
