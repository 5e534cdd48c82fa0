#!/bin/bash
# Unformat sweep of a 1 GiB FAT32 image: its throughput over that of
# cat IMAGE > /dev/null. Target: 0.8 or above.
set -euo pipefail
img=$BENCH_DIR/sweep.img
if [ ! -f "$img" ]; then
  export MTOOLS_SKIP_CHECK=1
  rm -f "$img"
  mkfs.fat -C -F 32 -s 8 -n SWEEP "$img" 1048576 >/dev/null
  # Real bytes all through, so that cat and the sweep read the same disk.
  head -c 1000M /dev/urandom > "$BENCH_DIR/sweep.fill"
  mcopy -i "$img" "$BENCH_DIR/sweep.fill" ::/fill
  rm -f "$BENCH_DIR/sweep.fill"
  mmd -i "$img" ::/lost ::/lost/inner
fi
t_cat=$(python3 "$(dirname "$0")/timing.py" 3 cat "$img")
t_tv=$(python3 "$(dirname "$0")/timing.py" 3 "$TVDUMP" --fs FAT32 --image "$img" --format-scan E:)
echo "cat: ${t_cat}s; tvdump --format-scan: ${t_tv}s"
python3 -c "print(f'ratio sweep/cat throughput: {$t_cat/$t_tv:.2f} (target 0.8 or above)')"
