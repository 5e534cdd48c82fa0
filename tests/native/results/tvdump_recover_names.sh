#!/bin/bash
# tvdump --recover names the files it writes as the program names the files
# it recovers: every piece of the path made safe (a device name gets "_" in
# front) and a name already taken in its folder numbered before its
# extension. Every file back: exit code 0 and nothing on standard error.
set -euo pipefail
tvdump=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MTOOLS_SKIP_CHECK=1 LC_ALL=C.UTF-8
img=$work/names.img
mkfs.fat -C -F 16 -s 1 "$img" 4096 >/dev/null
printf 'a device name\n' > "$work/con.txt"
printf 'the safe name itself\n' > "$work/_con.txt"
printf 'in a folder with a device name\n' > "$work/x.txt"
mcopy -i "$img" "$work/con.txt" ::/con.txt
mcopy -i "$img" "$work/_con.txt" ::/_con.txt
mmd -i "$img" ::/aux.d
mcopy -i "$img" "$work/x.txt" ::/aux.d/x.txt
code=0
"$tvdump" --fs FAT --image "$img" --recover "$work/out" X: > "$work/stdout" 2> "$work/stderr" || code=$?
[ "$code" = 0 ] || { echo "exit $code, want 0"; exit 1; }
[ ! -s "$work/stderr" ] || { echo "stderr: $(cat "$work/stderr")"; exit 1; }
[ "$(tail -n 1 "$work/stdout")" = 'recovered 3 of 3 files' ] || { echo "stdout ends: $(tail -n 1 "$work/stdout")"; exit 1; }
got=$(cd "$work/out" && find . -type f | LC_ALL=C sort | tr '\n' '|')
[ "$got" = './_aux.d/x.txt|./_con (2).txt|./_con.txt|' ] || { echo "recovered as: $got"; exit 1; }
cmp "$work/out/_con.txt" "$work/con.txt"
cmp "$work/out/_con (2).txt" "$work/_con.txt"
cmp "$work/out/_aux.d/x.txt" "$work/x.txt"
