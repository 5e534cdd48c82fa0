#!/bin/bash
# Quick scan of a FAT32 image of about 20,000 files in nested folders, a
# tenth of them deleted: tvdump's time over fls -r -p's. Target: 1.0 or below.
set -euo pipefail
img=$BENCH_DIR/fatscan.img
if [ ! -f "$img" ]; then
  export MTOOLS_SKIP_CHECK=1
  tree=$(mktemp -d)
  python3 - "$tree" <<'PY'
import os, sys
for a in range(1, 21):
    for b in range(1, 11):
        d = os.path.join(sys.argv[1], f'album {a:02d}', f'part {b:02d}')
        os.makedirs(d)
        for f in range(100):
            with open(os.path.join(d, f'picture number {f:02d}.jpg'), 'wb') as out:
                out.write(b'x' * (1 + f % 7))
PY
  rm -f "$img"
  mkfs.fat -C -F 32 -s 1 -n BENCH "$img" 262144 >/dev/null
  for album in "$tree"/*; do mcopy -s -i "$img" "$album" ::/; done
  for a in $(seq -w 1 20); do
    for b in $(seq -w 1 10); do
      mdel -i "$img" "::/album $a/part $b/picture number ?0.jpg"
    done
  done
  rm -rf "$tree"
fi
t_tv=$(python3 "$(dirname "$0")/timing.py" 5 "$TVDUMP" --fs FAT32 --image "$img" E:)
t_fls=$(python3 "$(dirname "$0")/timing.py" 5 fls -r -p "$img")
lines=$("$TVDUMP" --fs FAT32 --image "$img" E: | wc -l)
echo "tvdump quick scan: ${t_tv}s for $lines entries; fls -r -p: ${t_fls}s"
python3 -c "print(f'ratio tvdump/fls: {$t_tv/$t_fls:.2f} (target 1.0 or below)')"
