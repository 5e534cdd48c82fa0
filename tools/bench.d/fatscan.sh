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
