#!/usr/bin/env bash
# A purchase and a won level survive the process being killed right after them: a headless run buys an
# upgrade (then wins a level), is killed with SIGKILL as soon as it reports the purchase (the win), and a
# fresh run reports both kept. The run has its own data folder.
set -u
GAME="$1"
ASSETS="$2"
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data"

summary() {
    "$GAME" --headless --scene test_level --frames 5 --seed 1 --assets "$ASSETS" 2>"$tmp/err" | tail -n 1 \
        || fail "summary run exited $?: $(cat "$tmp/err")"
}

# Runs the game with the given switch and kills it once it prints the line of `event`; fails when it
# ended on its own instead (so nothing but the immediate save can have kept the change).
run_and_kill() {
    local event="$1"; shift
    rm -f "$tmp/out"; mkfifo "$tmp/out"
    "$GAME" --headless --scene test_level --frames 10000000 --seed 1 --assets "$ASSETS" "$@" \
        >"$tmp/out" 2>"$tmp/err" &
    local pid=$! line="" seen=""
    while IFS= read -r line; do
        case "$line" in
            *"\"event\":\"$event\""*) kill -KILL "$pid"; seen="$line"; break ;;
        esac
    done <"$tmp/out"
    wait "$pid"; local rc=$?
    [ -n "$seen" ] || fail "no $event line: $(cat "$tmp/err")"
    [ "$rc" -eq 137 ] || fail "the run was not killed (exit $rc)"
    printf '%s\n' "$seen"
}

# A first start makes the player's store; then the player has 500 coins.
first=$(summary)
prefs=$(find "$tmp/data" -name prefs.sqlite | head -n 1)
[ -n "$prefs" ] || fail "no preference store under $tmp/data"
python3 - "$prefs" <<'PY' || fail "could not set the wallet"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO prefs(key, kind, ival, fval, sval) VALUES ('Currency', 0, 500, 0, NULL)")
db.commit()
PY

bought=$(run_and_kill buy_upgrade --buy-upgrade scout_attack_speed)
after_buy=$(summary)
python3 - "$first" "$bought" "$after_buy" <<'PY' || fail "purchase not kept: $bought / $after_buy"
import json, sys
first, bought, after = (json.loads(a) for a in sys.argv[1:])
for k in ("world", "level", "levels_completed", "wallet"):
    assert k in first, k
assert first["upgrades"]["scout_attack_speed"] == -1, first
assert bought["bought"] is True and bought["level"] == 0, bought
assert after["upgrades"]["scout_attack_speed"] == 0, after
assert after["wallet"] == 500 - bought["price"] == bought["wallet"], (after, bought)
PY

won=$(run_and_kill win_level --win-level)
after_win=$(summary)
python3 - "$after_buy" "$won" "$after_win" <<'PY' || fail "win not kept: $won / $after_win"
import json, sys
before, won, after = (json.loads(a) for a in sys.argv[1:])
assert won["levels_completed"] == before["levels_completed"] + 1, (before, won)
for k in ("world", "level", "levels_completed"):
    assert after[k] == won[k], (k, after, won)
assert after["wallet"] == before["wallet"], (before, after)
assert after["upgrades"]["scout_attack_speed"] == 0, after
PY

# An unknown upgrade name is an error, not a silent no-op.
if "$GAME" --headless --scene test_level --frames 30 --assets "$ASSETS" --buy-upgrade no_such >/dev/null 2>"$tmp/err"; then
    fail "an unknown upgrade must fail the run"
fi
grep -q "no_such" "$tmp/err" || fail "the error must name the upgrade: $(cat "$tmp/err")"
"$GAME" --win-level --assets "$ASSETS" >/dev/null 2>"$tmp/err" && fail "--win-level without --headless must fail"
grep -q -- "--headless" "$tmp/err" || fail "the error must say --headless: $(cat "$tmp/err")"
echo "progression kill: all checks passed"
