#!/bin/bash
# Recovery of every file of a FAT32 image of a few thousand files, present
# and deleted (every tenth file of each folder, and two whole folders):
# tvdump --recover's time over tsk_recover -e's, each bringing back every
# file it lists. Target: 1.0 or below.
set -euo pipefail
img=$BENCH_DIR/fatcopy-deleted.img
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
  rm -f "$img.tmp"
  mkfs.fat -C -F 32 -s 8 -n BENCH "$img.tmp" 524288 >/dev/null
  for d in "$tree"/*; do mcopy -s -i "$img.tmp" "$d" ::/; done
  for a in 01 02 03 04 05 06 07 08; do
    mdel -i "$img.tmp" "::/folder $a/document number ??0.bin"
  done
  mdeltree -i "$img.tmp" "::/folder 09" "::/folder 10"
  rm -rf "$tree"
  mv "$img.tmp" "$img"
fi
out=$BENCH_DIR/fatcopy.out
# tvdump ends with 3 when some file could not be recovered (an overwritten
# deleted one, say): still a whole run.
tv="rm -rf '$out' && mkdir -p '$out' && { '$TVDUMP' --fs FAT32 --image '$img' --recover '$out/r' E: || [ \$? = 3 ]; }"
tsk="rm -rf '$out' && tsk_recover -e '$img' '$out'"
t_tv=$(python3 "$(dirname "$0")/timing.py" 3 bash -c "$tv")
n_tv=$(bash -c "$tv" >/dev/null 2>&1; find "$out" -type f | wc -l)
t_tsk=$(python3 "$(dirname "$0")/timing.py" 3 bash -c "$tsk")
n_tsk=$(bash -c "$tsk" >/dev/null 2>&1; find "$out" -type f | wc -l)
rm -rf "$out"
echo "tvdump --recover: ${t_tv}s for $n_tv files; tsk_recover -e: ${t_tsk}s for $n_tsk files"
python3 -c "print(f'ratio tvdump/tsk_recover: {$t_tv/$t_tsk:.2f} (target 1.0 or below)')"
