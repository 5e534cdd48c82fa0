#!/bin/bash
# Runs tvdump.exe under Wine on an NTFS image mapped as a removable drive and
# checks that it lists and recovers exactly what the native tvdump does: the
# same listing and count, the same exit code, the same files named as not
# recovered (present files among them: the copy takes only records not in
# use) and the same files written.
#   compare_tvdump.sh SOURCE_ROOT TVDUMP_EXE NATIVE_BIN IMAGE WORK_DIR
set -euo pipefail
root=$1 exe=$2 native=$3 img=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
ncode=0 wcode=0
"$native/tvdump" --fs NTFS --image "$img" --recover "$work/native" N: > "$work/native.txt" 2> "$work/native.err" || ncode=$?
"$root/tools/wine-drive" N "$img"
trap '"$root/tools/wine-drive" -d N' EXIT
winout="Z:$(printf '%s' "$work/wine" | tr / '\\')"
"$root/tools/wine-exec" "$exe" --fs NTFS --recover "$winout" N: > "$work/wine.txt" 2> "$work/wine.err" || wcode=$?
[ "$ncode" = "$wcode" ] || { echo "exit $ncode natively, $wcode under Wine"; exit 1; }
case $ncode in 0|3) ;; *) echo "exit $ncode: $(cat "$work/native.err")"; exit 1 ;; esac
diff -u "$work/native.txt" "$work/wine.txt"
diff -u <(grep '^not recovered: ' "$work/native.err" || true) <(tr -d '\r' < "$work/wine.err" | grep '^not recovered: ' || true)
diff -r "$work/native" "$work/wine"
echo "$(basename "$img"): $(($(wc -l < "$work/wine.txt") - 1)) lines, $(tail -n 1 "$work/wine.txt"), same as native"
