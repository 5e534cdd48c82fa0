#!/bin/bash
# tvdump --recover on an image cut short, as a stick that ends early: the
# deleted file that runs past the cut is not recovered and leaves no file,
# its first 64 KiB chunk written before the cut notwithstanding, and it is
# named on standard error, as a volume that cannot be read, with exit code
# 3; the file before the cut comes back whole.
set -euo pipefail
tvdump=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$(dirname "$0")/../../fixtures/make_cut_image.sh" "$work"
code=0
"$tvdump" --fs FAT --image "$work/cut.img" --recover "$work/out" X: > "$work/stdout" 2> "$work/stderr" || code=$?
path=$(awk -F'\t' '$1 == "deleted" && $2 == "file" && $3 == 300000 { print $6 }' "$work/stdout")
[ -n "$path" ] || { echo "the deleted file is not listed:"; cat "$work/stdout"; exit 1; }
[ "$code" = 3 ] || { echo "exit $code, want 3"; exit 1; }
[ "$(tail -n 1 "$work/stdout")" = 'recovered 1 of 2 files' ] || { echo "stdout ends: $(tail -n 1 "$work/stdout")"; exit 1; }
[ "$(cat "$work/stderr")" = "not recovered: $path"$'\t'"the volume cannot be read" ] || { echo "stderr: $(cat "$work/stderr"); want the line for $path"; exit 1; }
got=$(cd "$work/out" && find . -type f | LC_ALL=C sort | tr '\n' '|')
[ "$got" = './small.txt|' ] || { echo "recovered as: $got"; exit 1; }
cmp "$work/out/small.txt" "$work/cut-src/small.txt"
