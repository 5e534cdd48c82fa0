#!/bin/bash
# Recovery of every file of a FAT32 image of a few thousand files, some
# deleted: tvdump --recover's time over tsk_recover -a's. Target: 1.0 or below.
set -euo pipefail
img=$BENCH_DIR/fatcopy.img
if [ ! -f "$img" ]; then
  export MTOOLS_SKIP_CHECK=1
  tree=$(mktemp -d)
  python3 - "$tree" <<'PY'
import os, random, sys
r = random.Random(1)
for a in range(1, 11):
    d = os.path.join(sys.argv[1], f'folder {a:02d}')
    os.makedirs(d)
    for f in range(300):
        with open(os.path.join(d, f'document number {f:03d}.bin'), 'wb') as out:
            out.write(r.randbytes(r.randrange(1, 64 << 10)))
PY
  rm -f "$img"
  mkfs.fat -C -F 32 -s 8 -n BENCH "$img" 524288 >/dev/null
  for d in "$tree"/*; do mcopy -s -i "$img" "$d" ::/; done
  rm -rf "$tree"
fi
out=$BENCH_DIR/fatcopy.out
t_tv=$(python3 "$(dirname "$0")/timing.py" 3 bash -c "rm -rf '$out' && mkdir -p '$out' && '$TVDUMP' --fs FAT32 --image '$img' --recover '$out/r' E:")
t_tsk=$(python3 "$(dirname "$0")/timing.py" 3 bash -c "rm -rf '$out' && tsk_recover -a '$img' '$out'")
rm -rf "$out"
echo "tvdump --recover: ${t_tv}s; tsk_recover -a: ${t_tsk}s"
python3 -c "print(f'ratio tvdump/tsk_recover: {$t_tv/$t_tsk:.2f} (target 1.0 or below)')"
