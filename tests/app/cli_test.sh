#!/usr/bin/env bash
# The game's command line: a headless run prints its JSON summary last; broken content fails naming the file.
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

out=$("$GAME" --headless --frames 120 --assets "$ASSETS" 2>"$tmp/err") || fail "headless run exited $?: $(cat "$tmp/err")"
last=$(printf '%s\n' "$out" | tail -n 1)
python3 - "$last" "$ASSETS/scenes/build.json" <<'PY' || fail "last line is not the summary of a match: $last"
import json, re, sys
s = json.loads(sys.argv[1])
assert s["frames"] == 120, s
for k in ("wall_s", "step_ms_median", "step_ms_max"):
    assert k in s, k
assert s["saves_failed"] == 0, s
# The boot scene brings the framework up and hands over to a match scene of the build list.
scenes = json.loads(re.sub(r'//.*', '', open(sys.argv[2]).read()))["scenes"]
assert s["scene"] in scenes[1:], (s["scene"], scenes)
PY

# The test level, flown by its pilot for a minute with a fixed seed: the ship's figures are reported, it
# shoots and kills, and the same seed repeats the same match.
level=$("$GAME" --headless --scene test_level --frames 3600 --seed 1 --assets "$ASSETS" 2>"$tmp/err" | tail -n 1) \
    || fail "test level run exited $?: $(cat "$tmp/err")"
again=$("$GAME" --headless --scene test_level --frames 3600 --seed 1 --assets "$ASSETS" 2>/dev/null | tail -n 1)
python3 - "$level" "$again" <<'PY' || fail "test level summary: $level"
import json, sys
s, t = json.loads(sys.argv[1]), json.loads(sys.argv[2])
for k in ("kills", "shots", "coins_spawned", "lives_left"):
    assert k in s, k
    assert s[k] == t[k], (k, s[k], t[k])
assert s["shots"] > 0 and s["kills"] > 0 and s["coins_spawned"] > 0, s
assert 0 <= s["lives_left"] <= 3, s
PY

# Played to its end, the turret level is won by the pilot for most seeds: every wave reached, the summary
# complete.
wins=0
for seed in 1 2 3 4 5; do
    run=$("$GAME" --headless --scene test_level --seed "$seed" --assets "$ASSETS" 2>"$tmp/err" | tail -n 1) \
        || fail "turret level seed $seed exited $?: $(cat "$tmp/err")"
    python3 - "$run" <<'PY' || fail "turret level summary: $run"
import json, sys
s = json.loads(sys.argv[1])
for k in ("outcome", "wave_reached", "waves_total", "score", "coins_collected", "match_s"):
    assert k in s, k
assert s["outcome"] in ("win", "loss", "none"), s
assert s["waves_total"] == 5, s
if s["outcome"] == "win":
    assert s["wave_reached"] == 5 and s["score"] > 0 and s["match_s"] > 0 and s["lives_left"] > 0, s
PY
    if printf '%s' "$run" | grep -q '"outcome":"win"'; then wins=$((wins + 1)); fi
done
[ "$wins" -ge 4 ] || fail "the pilot won only $wins of 5 turret-level runs"

# The boss levels have no waves: the pilot beats each boss for these seeds, the summary complete.
for scene in boss_orbit boss_snake; do
    for seed in 1 2; do
        run=$("$GAME" --headless --scene "$scene" --seed "$seed" --assets "$ASSETS" 2>"$tmp/err" | tail -n 1) \
            || fail "$scene seed $seed exited $?: $(cat "$tmp/err")"
        python3 - "$run" <<'PY' || fail "$scene seed $seed summary: $run"
import json, sys
s = json.loads(sys.argv[1])
assert s["outcome"] == "win", s
assert s["waves_total"] == 0 and s["score"] > 0 and s["kills"] > 0 and s["lives_left"] > 0, s
PY
    done
done

# From the boot scene through the menus: three matches, one JSON line each before the summary, the level
# advancing with each win, and the run back in the main menu at its end.
rm -rf "$XDG_DATA_HOME" && mkdir -p "$XDG_DATA_HOME"
"$GAME" --headless --levels 3 --seed 1 --assets "$ASSETS" >"$tmp/levels" 2>"$tmp/err" ||
    fail "--levels 3 exited $?: $(cat "$tmp/err")"
python3 - "$tmp/levels" <<'PY' || fail "--levels 3 output: $(cat "$tmp/levels")"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
matches, summary = lines[:-1], lines[-1]
assert len(matches) == 3, matches
for n, m in enumerate(matches, 1):
    for k in ("level", "world", "outcome", "score", "coins_collected", "wallet", "upgrades_bought"):
        assert k in m, (k, m)
    assert m["match"] == n and m["outcome"] in ("win", "loss"), m
wins = sum(m["outcome"] == "win" for m in matches)
assert summary["scene"] == "main_menu", summary
assert summary["levels_completed"] == wins, (summary, wins)
assert matches[0]["level"] == 0 and matches[0]["world"] == 0, matches[0]
assert summary["wallet"] == matches[-1]["wallet"], summary
PY
"$GAME" --levels 2 >/dev/null 2>"$tmp/err" && fail "--levels without --headless must fail"
grep -q -- "--levels" "$tmp/err" || fail "the error must name --levels"

cp -r "$ASSETS" "$tmp/fragile"
# A fragile ship (one hit ends a life) with a pilot that does not dodge: the match ends in a loss. A new
# player's save of its own, so the upgrades bought by the runs above do not carry the ship through.
sed -i 's|{ "type": "PlayerController",|{ "type": "PlayerController", "maxHealth": 1,|' "$tmp/fragile/templates/player/ship.json"
sed -i 's|"type": "ShipPilot",|"type": "ShipPilot", "avoidDistance": 0, "mineAvoidDistance": 0,|' "$tmp/fragile/templates/match/rig.json"
sed -i 's|"avoidDistance": 5,||' "$tmp/fragile/templates/match/rig.json"
mkdir -p "$tmp/fragile-data"
lost=$(XDG_DATA_HOME="$tmp/fragile-data" "$GAME" --headless --scene test_level --seed 1 --assets "$tmp/fragile" \
    2>"$tmp/err" | tail -n 1) \
    || fail "fragile run exited $?: $(cat "$tmp/err")"
python3 - "$lost" <<'PY' || fail "fragile ship summary: $lost"
import json, sys
s = json.loads(sys.argv[1])
assert s["outcome"] == "loss" and s["lives_left"] == 0, s
assert s["frames"] < 36000, "the run stops once the match is lost"
PY

# A data folder that cannot be made: the run still plays, and its summary counts the saves that failed.
touch "$tmp/not-a-folder"
nosave=$(XDG_DATA_HOME="$tmp/not-a-folder" "$GAME" --headless --frames 120 --assets "$ASSETS" 2>"$tmp/err" | tail -n 1) ||
    fail "a run without a data folder exited $?: $(cat "$tmp/err")"
python3 - "$nosave" <<'PY' || fail "saves that failed must be counted: $nosave"
import json, sys
s = json.loads(sys.argv[1])
assert s["frames"] == 120 and s["saves_failed"] > 0, s
PY

cp -r "$ASSETS" "$tmp/assets"
boot=$(python3 -c "import json,re,sys; t=open('$tmp/assets/scenes/build.json').read(); t=re.sub(r'//.*','',t); print(json.loads(t)['scenes'][0])")
echo '{ "objects": [ { "name": "X", "components": [ { "type": "NoSuchComponent" } ] } ] }' > "$tmp/assets/scenes/$boot.json"
if "$GAME" --headless --frames 10 --assets "$tmp/assets" >"$tmp/out" 2>"$tmp/err"; then
    fail "a broken scene file must fail the run"
fi
grep -q "scenes/$boot.json" "$tmp/err" || fail "the error must name the broken file: $(cat "$tmp/err")"

# A number out of its field's range in a template that is only read when a copy is made (the ship's shot,
# fired in play) is an error naming file, path and field; the match plays on without that shot.
rm -rf "$tmp/assets" && cp -r "$ASSETS" "$tmp/assets"
sed -i 's/"speed": 22,/"speed": 1e39,/' "$tmp/assets/templates/projectiles/player_shot.json"
grep -q '1e39' "$tmp/assets/templates/projectiles/player_shot.json" || fail "could not break the shot template"
"$GAME" --headless --scene test_level --frames 900 --seed 1 --assets "$tmp/assets" >"$tmp/out" 2>"$tmp/err" ||
    fail "a broken shot template must not end the match: exit $?: $(tail -c 400 "$tmp/err")"
cat "$tmp/out" "$tmp/err" | grep -q 'player_shot.json: components\[2\] (Projectile).speed: 1e+39 is out of range for a float field' ||
    fail "the error must name file, path and field: $(tail -c 400 "$tmp/err")"

"$GAME" --frames nope >/dev/null 2>"$tmp/err" && fail "a bad option must fail"
grep -q -- "--frames" "$tmp/err" || fail "the error must name the option"
# An empty value is an error naming its option, not the same as leaving the option out.
for opt in --scene --assets --ntp-check --screenshot; do
    "$GAME" --headless --frames 1 "$opt" "" >/dev/null 2>"$tmp/err" && fail "an empty $opt must fail"
    grep -q -- "$opt needs a value" "$tmp/err" || fail "the error must name $opt: $(cat "$tmp/err")"
done
"$GAME" --help | grep -q -- "--headless" || fail "--help lists the options"
# A closed loopback port: the query fails and says why, with a non-zero exit.
"$GAME" --ntp-check 127.0.0.1:9 >"$tmp/out" 2>"$tmp/err" && fail "--ntp-check against a closed port must fail"
grep -q "failed" "$tmp/err" || fail "--ntp-check must say why it failed: $(cat "$tmp/err")"
echo "cli: all checks passed"
