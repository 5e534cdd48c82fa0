#!/bin/sh
# install_path.sh BIN: "Install Path" is written by the first run only, with
# the program's folder, and not at all when the program's path cannot be
# read. Runs Ombrel.exe from BIN and from a copy in another folder, and reads
# the prefix's registry with reg.
set -eu
bin=$(cd "${1:?usage: install_path.sh BIN}" && pwd)
root=$(cd "$(dirname "$0")/../../.." && pwd)
run() { "$root/tools/wine-exec" "$@"; }
key='HKLM\SOFTWARE\Ombrel'
query() { run reg query "$key" /v 'Install Path' 2>/dev/null | tr -d '\r' | sed -n 's/^ *Install Path *REG_SZ *//p'; }
winpath() { echo "Z:$1\\" | tr / '\\'; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# Cleared first, and seen cleared: a value left by an earlier test's program
# would read as written by the run below.
for _ in 1 2 3 4 5; do
  run reg delete "$key" /f >/dev/null 2>&1 || true
  [ -z "$(query)" ] && break
  sleep 1
done
[ -z "$(query)" ] || fail "the value of an earlier run stays: $(query)"

set +e
OMBREL_TEST_NO_MODULE_PATH=1 run "$bin/Ombrel.exe" -safemonitor
code=$?
set -e
[ "$code" -eq 255 ] || fail "unreadable path: exit code $code, expected -1"
[ -z "$(query)" ] || fail "written without the program's path: $(query)"

run "$bin/Ombrel.exe" -safemonitor || fail "first run failed"
first=$(query)
[ "$first" = "$(winpath "$bin")" ] || fail "first run wrote '$first', expected '$(winpath "$bin")'"

other=$(mktemp -d)
trap 'rm -rf "$other"' EXIT
cp "$bin/Ombrel.exe" "$other/"
run "$other/Ombrel.exe" -safemonitor || fail "run from another folder failed"
[ "$(query)" = "$first" ] || fail "a later run replaced the value with '$(query)'"
echo "Install Path: $first"
