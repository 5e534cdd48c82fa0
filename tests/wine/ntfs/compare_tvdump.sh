#!/bin/bash
# Runs tvdump.exe under Wine on an NTFS image mapped as a removable drive and
# checks that it lists and recovers exactly what the native tvdump does.
#   compare_tvdump.sh SOURCE_ROOT TVDUMP_EXE NATIVE_BIN IMAGE WORK_DIR
set -euo pipefail
root=$1 exe=$2 native=$3 img=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
"$native/tvdump" --fs NTFS --image "$img" --recover "$work/native" N: > "$work/native.txt"
"$root/tools/wine-drive" N "$img"
trap '"$root/tools/wine-drive" -d N' EXIT
winout="Z:$(printf '%s' "$work/wine" | tr / '\\')"
"$root/tools/wine-exec" "$exe" --fs NTFS --recover "$winout" N: > "$work/wine.txt"
diff -u "$work/native.txt" "$work/wine.txt"
diff -r "$work/native" "$work/wine"
echo "$(basename "$img"): $(($(wc -l < "$work/wine.txt") - 1)) lines, same as native"
