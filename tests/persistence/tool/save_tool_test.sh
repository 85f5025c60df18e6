#!/usr/bin/env bash
# Drives planet-siege-save: keygen, encode/decode round trips, the three ways of giving keys, interop with
# base64/openssl/gzip, and clear failures on bad input. Usage: save_tool_test.sh PATH_TO_TOOL
set -u
TOOL="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
FAILS=0
fail() { echo "FAIL: $*" >&2; FAILS=$((FAILS + 1)); }
expect_rc() {  # expect_rc WANT DESCRIPTION -- command...
    local want="$1" what="$2"
    shift 3
    "$@" >"$WORK/out" 2>"$WORK/err"
    local rc=$?
    [ "$rc" -eq "$want" ] || fail "$what: exit $rc, expected $want ($(head -c 300 "$WORK/err"))"
}

XML='<dictionary><item><key><string>CoreVersion</string></key><value><string>1</string></value></item><item><key><string>a&lt;b</string></key><value><string>x &amp; y</string></value></item></dictionary>'
printf '%s' "$XML" >"$WORK/map.xml"

# keygen: two lines, key2 ten ASCII letters, key1 Base64; two runs differ.
"$TOOL" keygen >"$WORK/keys" || fail "keygen failed"
[ "$(wc -l <"$WORK/keys")" -eq 2 ] || fail "keygen must print two lines"
K1="$(sed -n 1p "$WORK/keys")"
K2="$(sed -n 2p "$WORK/keys")"
[[ "$K2" =~ ^[A-Za-z]{10}$ ]] || fail "key2 is not ten letters: $K2"
[[ "$K1" =~ ^[A-Za-z0-9+/]+=*$ ]] || fail "key1 is not Base64"
"$TOOL" keygen >"$WORK/keys2"
cmp -s "$WORK/keys" "$WORK/keys2" && fail "keygen repeated itself"
"$TOOL" keygen --key-size 16 >"$WORK/keys16" || fail "keygen --key-size 16 failed"

# Round trip with keys on the command line; the output is the map without a BOM.
expect_rc 0 "encode" -- "$TOOL" encode --key1 "$K1" --key2 "$K2" <"$WORK/map.xml"
cp "$WORK/out" "$WORK/blob"
expect_rc 0 "decode" -- "$TOOL" decode --key1 "$K1" --key2 "$K2" <"$WORK/blob"
[ "$(cat "$WORK/out")" = "$XML" ] || fail "decode did not give the map back: $(head -c 200 "$WORK/out")"
[ "$(head -c 3 "$WORK/out" | od -An -tx1 | tr -d ' ')" != "efbbbf" ] || fail "decode output starts with a BOM"
# A BOM on the input is accepted, and encoding is deterministic.
printf '\xEF\xBB\xBF%s' "$XML" | "$TOOL" encode --key1 "$K1" --key2 "$K2" >"$WORK/blob2" || fail "encode with BOM"
cmp -s "$WORK/blob" "$WORK/blob2" || fail "the same map gave two blobs"

# Keys from files and from the environment.
printf '%s\n' "$K1" >"$WORK/k1"
printf '%s\n' "$K2" >"$WORK/k2"
expect_rc 0 "decode with key files" -- "$TOOL" decode --key1-file "$WORK/k1" --key2-file "$WORK/k2" <"$WORK/blob"
[ "$(cat "$WORK/out")" = "$XML" ] || fail "decode with key files gave another map"
PS_SAVE_KEY1="$K1" PS_SAVE_KEY2="$K2" "$TOOL" decode <"$WORK/blob" >"$WORK/out" 2>"$WORK/err" || fail "decode with env keys"
[ "$(cat "$WORK/out")" = "$XML" ] || fail "decode with env keys gave another map"

# The blob is Base64 of AES-CBC of gzip: the standard tools read it with the raw key and vector, which
# key1 carries masked with key2.
mapfile -t RAW < <(printf '%s' "$K1" | base64 -d | od -An -v -tu1 | tr -s ' ' '\n' | grep -v '^$')
UNMASKED=""
for i in "${!RAW[@]}"; do
    m=$(printf '%d' "'${K2:$((i % ${#K2})):1}")
    printf -v c '\\x%02x' $((RAW[i] ^ m))
    UNMASKED+="$c"
done
printf -v UNMASKED "$UNMASKED"
KEYHEX="$(printf '%s' "${UNMASKED%%|*}" | base64 -d | od -An -v -tx1 | tr -d ' \n')"
IVHEX="$(printf '%s' "${UNMASKED#*|}" | base64 -d | od -An -v -tx1 | tr -d ' \n')"
[ "${#KEYHEX}" -eq 64 ] && [ "${#IVHEX}" -eq 32 ] || fail "could not unmask the key"
base64 -d "$WORK/blob" | openssl enc -d -aes-256-cbc -K "$KEYHEX" -iv "$IVHEX" | gzip -dc >"$WORK/plain" ||
    fail "the standard tools could not read the blob"
[ "$(tail -c +4 "$WORK/plain")" = "$XML" ] || fail "the standard tools read another map"
printf '%s' "$XML" | gzip -9 -n | openssl enc -aes-256-cbc -K "$KEYHEX" -iv "$IVHEX" | base64 -w0 >"$WORK/theirs"
expect_rc 0 "decode a blob made by the standard tools" -- "$TOOL" decode --key1 "$K1" --key2 "$K2" <"$WORK/theirs"
[ "$(cat "$WORK/out")" = "$XML" ] || fail "a blob of the standard tools decoded to another map"

# Unencrypted and uncompressed forms need no keys.
expect_rc 0 "plain encode" -- "$TOOL" encode --unencrypted --uncompressed <"$WORK/map.xml"
[ "$(base64 -d "$WORK/out" | tail -c +4)" = "$XML" ] || fail "the plain blob is not Base64 of BOM + XML"

# Bad input: a clear message, a non-zero exit, and no key in any message.
"$TOOL" keygen >"$WORK/other"
O1="$(sed -n 1p "$WORK/other")"
O2="$(sed -n 2p "$WORK/other")"
expect_rc 1 "another key" -- "$TOOL" decode --key1 "$O1" --key2 "$O2" <"$WORK/blob"
grep -q "decode failed" "$WORK/err" || fail "another key: no clear message"
head -c 40 "$WORK/blob" >"$WORK/truncated"
expect_rc 1 "truncated blob" -- "$TOOL" decode --key1 "$K1" --key2 "$K2" <"$WORK/truncated"
printf 'QUJD=' >"$WORK/badpad"
expect_rc 1 "bad padding" -- "$TOOL" decode --key1 "$K1" --key2 "$K2" <"$WORK/badpad"
head -c 256 /dev/urandom >"$WORK/random"
expect_rc 1 "random bytes" -- "$TOOL" decode --key1 "$K1" --key2 "$K2" <"$WORK/random"
: >"$WORK/empty"
expect_rc 1 "empty input" -- "$TOOL" decode --key1 "$K1" --key2 "$K2" <"$WORK/empty"
printf '<!DOCTYPE d [<!ENTITY e "x">]><dictionary />' >"$WORK/dtd.xml"
expect_rc 1 "DTD" -- "$TOOL" encode --key1 "$K1" --key2 "$K2" <"$WORK/dtd.xml"
printf '<dictionary><item><key><string>a</string></key><value><string>1</string></value></item><item><key><string>a</string></key><value><string>2</string></value></item></dictionary>' >"$WORK/dup.xml"
expect_rc 1 "duplicate keys" -- "$TOOL" encode --key1 "$K1" --key2 "$K2" <"$WORK/dup.xml"
printf '<dictionary><item><key><string>\xff</string></key><value><string /></value></item></dictionary>' >"$WORK/latin1.xml"
expect_rc 1 "not UTF-8" -- "$TOOL" encode --key1 "$K1" --key2 "$K2" <"$WORK/latin1.xml"
expect_rc 2 "no keys" -- env -u PS_SAVE_KEY1 -u PS_SAVE_KEY2 "$TOOL" decode <"$WORK/blob"
expect_rc 2 "unusable keys" -- "$TOOL" decode --key1 "$K1" --key2 "Otherwords" <"$WORK/blob"
grep -qF -- "$K1" "$WORK/err" && fail "a message shows key1"
expect_rc 2 "unknown command" -- "$TOOL" inspect
expect_rc 2 "unknown option" -- "$TOOL" decode --verbose
expect_rc 2 "missing value" -- "$TOOL" decode --key1

# recover: the save set aside after a key change goes back as the live save, written with the new keys;
# the live save it replaces is kept, and keys that do not decode it change nothing.
store_sql() {  # store_sql FILE SQL [ARGS...]: runs SQL on a preference store, prints the rows
    python3 - "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT)")
for row in db.execute(sys.argv[2], sys.argv[3:]):
    print(row[0] if row[0] is not None else "")
db.commit()
PY
}
STORE="$WORK/prefs.sqlite"
store_sql "$STORE" "INSERT INTO prefs VALUES('_secured__corrupt', 2, NULL, NULL, ?)" "$(cat "$WORK/blob")"
store_sql "$STORE" "INSERT INTO prefs VALUES('_secured_', 2, NULL, NULL, 'the fresh save')"
"$TOOL" keygen >"$WORK/newkeys"
N1="$(sed -n 1p "$WORK/newkeys")"
N2="$(sed -n 2p "$WORK/newkeys")"
expect_rc 1 "recover with keys that do not decode it" -- "$TOOL" recover --store "$STORE" --key1 "$N1" --key2 "$N2"
[ "$(store_sql "$STORE" "SELECT sval FROM prefs WHERE key = '_secured_'")" = "the fresh save" ] ||
    fail "a refused recover changed the store"
expect_rc 0 "recover" -- "$TOOL" recover --store "$STORE" --key1 "$K1" --key2 "$K2" --new-key1 "$N1" --new-key2 "$N2"
store_sql "$STORE" "SELECT sval FROM prefs WHERE key = '_secured_'" >"$WORK/recovered"
[ "$("$TOOL" decode --key1 "$N1" --key2 "$N2" <"$WORK/recovered")" = "$XML" ] ||
    fail "the recovered save does not decode with the new keys to the set-aside map"
[ "$(store_sql "$STORE" "SELECT sval FROM prefs WHERE key = '_secured__replaced'")" = "the fresh save" ] ||
    fail "the replaced live save was not kept"
[ -z "$(store_sql "$STORE" "SELECT key FROM prefs WHERE key = '_secured__corrupt'")" ] ||
    fail "the set-aside entry is still there"
expect_rc 1 "recover without a set-aside save" -- "$TOOL" recover --store "$STORE" --key1 "$K1" --key2 "$K2"
expect_rc 1 "recover from a missing store" -- "$TOOL" recover --store "$WORK/none.sqlite" --key1 "$K1" --key2 "$K2"
[ ! -e "$WORK/none.sqlite" ] || fail "recover made a store that was not there"
expect_rc 2 "recover without --store" -- "$TOOL" recover --key1 "$K1" --key2 "$K2"

# Output that cannot be written is a failure, never exit 0 with nothing written.
if [ -w /dev/full ]; then
    "$TOOL" keygen >/dev/full 2>"$WORK/err" && fail "keygen into a full device must fail"
    grep -q "could not be written" "$WORK/err" || fail "keygen must say its output was lost: $(cat "$WORK/err")"
    "$TOOL" decode --key1 "$K1" --key2 "$K2" <"$WORK/blob" >/dev/full 2>/dev/null &&
        fail "decode into a full device must fail"
fi

if [ "$FAILS" -ne 0 ]; then
    echo "$FAILS check(s) failed" >&2
    exit 1
fi
echo "save tool: all checks passed"
