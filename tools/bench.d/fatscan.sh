#!/bin/bash
# Quick scan of a FAT32 image of about 20,000 files in nested folders, a
# tenth of them deleted: tvdump's time over fls -r -p's. Target: 1.0 or below.
set -euo pipefail
. "$(dirname "$0")/images.inc"
img=$BENCH_DIR/fatscan.img
album_image "$img" 20 10 100 10
t_tv=$(python3 "$(dirname "$0")/timing.py" 5 "$TVDUMP" --fs FAT32 --image "$img" E:)
t_fls=$(python3 "$(dirname "$0")/timing.py" 5 fls -r -p "$img")
lines=$("$TVDUMP" --fs FAT32 --image "$img" E: | wc -l)
echo "tvdump quick scan: ${t_tv}s for $lines entries; fls -r -p: ${t_fls}s"
python3 -c "print(f'ratio tvdump/fls: {$t_tv/$t_fls:.2f} (target 1.0 or below)')"
# Deleted folders of a few files each, made first and filled one after the
# other, three of every four deleted (many_folders.py): the Quick Scan ties
# the further cluster of each. Its time must grow with the folders, not
# with their square: the ratio of twice as many over as many stays near 2.
for n in 6000 12000; do
  [ -f "$BENCH_DIR/folders-$n.img" ] || python3 "$(dirname "$0")/many_folders.py" "$BENCH_DIR/folders-$n.img" "$n" 2>/dev/null
done
t6=$(python3 "$(dirname "$0")/timing.py" 3 "$TVDUMP" --fs FAT32 --image "$BENCH_DIR/folders-6000.img" E:)
t12=$(python3 "$(dirname "$0")/timing.py" 3 "$TVDUMP" --fs FAT32 --image "$BENCH_DIR/folders-12000.img" E:)
f12=$(python3 "$(dirname "$0")/timing.py" 1 fls -r -p "$BENCH_DIR/folders-12000.img")
echo "tvdump quick scan of 6,000 deleted folders: ${t6}s; of 12,000: ${t12}s; fls -r -p of 12,000: ${f12}s"
python3 -c "print(f'ratio 12,000/6,000 deleted folders: {$t12/$t6:.2f} (linear: 2); tvdump/fls at 12,000: {$t12/$f12:.2f}')"
