#!/bin/bash
# NTFS quick scan (index listing with descent, then the MFT scan) of an image
# of about 20,000 files in 100 folders, some deleted: tvdump's time over
# fls -r -p plus ils on the same image. Target: 1.0 or below.
set -euo pipefail
tool=$(dirname "$TVDUMP")/ntfs_fixture
img=$BENCH_DIR/ntfs20k.img
if [ ! -f "$img" ]; then
  work=$(mktemp -d)
  head -c 200 /dev/zero | tr '\0' 'a' > "$work/small"
  head -c 9000 /dev/zero | tr '\0' 'b' > "$work/large"
  truncate -s 256M "$img.tmp"
  mkntfs -F -Q -q -c 4096 -p 0 -H 0 -S 0 "$img.tmp" >/dev/null 2>&1
  T=$'\t'
  {
    for d in $(seq 1 100); do
      echo "mkdir${T}/folder $d"
      for f in $(seq 1 200); do
        if [ $((f % 10)) -eq 0 ]; then src=large; else src=small; fi
        echo "write${T}/folder $d/file $f.txt${T}$work/$src"
      done
    done
    for d in $(seq 5 5 100); do
      echo "delete${T}/folder $d/file 10.txt"
    done
  } > "$work/commands.txt"
  "$tool" "$img.tmp" < "$work/commands.txt"
  mv "$img.tmp" "$img"
  rm -rf "$work"
fi
t_tv=$(python3 "$(dirname "$0")/timing.py" 5 "$TVDUMP" --fs NTFS --image "$img" E:)
t_fls=$(python3 "$(dirname "$0")/timing.py" 5 fls -r -p "$img")
t_ils=$(python3 "$(dirname "$0")/timing.py" 5 ils "$img")
lines=$("$TVDUMP" --fs NTFS --image "$img" E: | wc -l)
echo "tvdump NTFS listing and MFT scan: ${t_tv}s for $lines entries; fls -r -p: ${t_fls}s; ils: ${t_ils}s"
python3 -c "print(f'ratio tvdump/(fls+ils): {$t_tv/($t_fls+$t_ils):.2f} (target 1.0 or below)')"
