#!/bin/bash
# tvdump --recover never hands out another file's bytes for a deleted file:
# one whose data a later file holds is named with the reason "overwritten"
# and leaves nothing behind, not even the folder made for it (exit 3); a
# deleted FAT file fragmented around a present one comes back byte for
# byte, as The Sleuth Kit's icat -r gives it; a deleted file whose clusters
# are free comes back whole on every file system; exFAT files come back from
# their own clusters whatever stale chain the FAT holds.
set -euo pipefail
tvdump=$1 tool=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/../../fixtures/make_overwritten_images.sh" "$work" "$tool"
T=$'\t'
status=0
check() { # fs image expected-files expected-stderr
  local fs=$1 img=$2 want_files=$3 want_err=$4 code=0 got
  "$tvdump" --fs "$fs" --image "$work/$img.img" --recover "$work/out-$img" X: \
    > "$work/$img.stdout" 2> "$work/$img.stderr" || code=$?
  [ "$code" = 3 ] || { echo "$img: exit $code, want 3"; status=1; }
  got=$(cat "$work/$img.stderr")
  [ "$got" = "$want_err" ] || { printf '%s: stderr:\n%s\nwant:\n%s\n' "$img" "$got" "$want_err"; status=1; }
  # Files and folders both: a folder made for a file not recovered is gone.
  got=$(cd "$work/out-$img" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' '|')
  [ "$got" = "$want_files" ] || { echo "$img: recovered $got, want $want_files"; status=1; }
  for f in "$work/out-$img"/*; do
    [ -f "$f" ] || continue
    cmp "$f" "$work/$img-src/$(basename "$f")" || status=1
  done
}
for img in fat16o fat32o; do
  fs=FAT
  [ $img = fat32o ] && fs=FAT32
  check $fs $img './Fragmented photo.jpg|./Live note.txt|./Other letter.txt|' \
    "not recovered: X:\\Taken letter.txt${T}overwritten"
  # The independent peer passes over the clusters in use the same way.
  inode=$(fls "$work/$img.img" | sed -n 's/^r\/r \* \([0-9]*\):\tFragmented photo.jpg$/\1/p')
  icat -r "$work/$img.img" "$inode" | cmp - "$work/out-$img/Fragmented photo.jpg" || status=1
done
check exFAT exfato './intact.bin|./kept.txt|./newer.bin|' "not recovered: X:\\reused.bin${T}overwritten"
# exFAT files stored without a chain are read from their own clusters, not
# along the stale chain in the FAT, and one of them whose cluster another
# file took is overwritten; a deleted file whose chain is gone passes over
# the clusters in use, one whose chain is kept follows it.
check exFAT exfatc './beside.bin|./gone.bin|./kept.bin|./later.bin|./new.bin|./turns.bin|' \
  "not recovered: X:\\taken.bin${T}overwritten"
# The independent peer reads the first three the same way. It follows no
# kept chain, and hands out taken.bin as another file's bytes.
fls -f exfat "$work/exfatc.img" | sed -n 's/^r\/r \*\? *\([0-9]*\):\t\(new\|gone\|turns\).bin$/\1 \2/p' > "$work/tsk"
[ "$(wc -l < "$work/tsk")" = 3 ] || { echo "exfatc: fls lists $(cat "$work/tsk")"; status=1; }
while read -r inode name; do
  icat -f exfat -r "$work/exfatc.img" "$inode" | cmp - "$work/out-exfatc/$name.bin" || status=1
done < "$work/tsk"
tsk_recover -f exfat "$work/exfatc.img" "$work/tsk-exfatc" > /dev/null
cmp "$work/tsk-exfatc/turns.bin" "$work/out-exfatc/turns.bin" || status=1
# A present NTFS file is never copied (its record is in use): named as present.
check NTFS ntfso './Later.bin|' "not recovered: X:\\Filler.bin${T}present
not recovered: X:\\Kept.txt${T}present
not recovered: X:\\Old\\Overwritten.bin${T}overwritten"
exit $status
