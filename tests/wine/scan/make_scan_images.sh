#!/bin/bash
# Makes the images that the scan journeys run on (the tests map them as
# removable drives):
#   S: fat32.img  a FAT32 volume with nested folders, present and deleted
#                 files and a deleted folder (mkfs.fat and mtools)
#   T: ntfs.img   an NTFS volume with nested folders, a deleted file and a
#                 deleted folder (mkntfs and the fixture tool)
#   make_scan_images.sh OUTDIR NTFS_FIXTURE_TOOL
set -euo pipefail
out=${1:?usage: make_scan_images.sh OUTDIR NTFS_FIXTURE_TOOL}
tool=${2:?usage: make_scan_images.sh OUTDIR NTFS_FIXTURE_TOOL}
root=$(cd "$(dirname "$0")/../../.." && pwd)
mkdir -p "$out/src"
out=$(cd "$out" && pwd)
export MTOOLS_SKIP_CHECK=1 LC_ALL=C.UTF-8
for n in photo1.jpg photo2.jpg note.txt root.txt trash.txt keep.txt; do
  python3 "$root/tests/fixtures/fixture_bytes.py" "$n" 3000 > "$out/src/$n"
done

fat=$out/fat32.img
rm -f "$fat"
mkfs.fat -C -F 32 -s 1 -n SCAN "$fat" 40960 >/dev/null
mmd -i "$fat" ::/Camera ::/Camera/Roll ::/Docs ::/Trash ::/Empty
mcopy -i "$fat" "$out/src/photo1.jpg" ::/Camera/Roll/photo1.jpg
mcopy -i "$fat" "$out/src/photo2.jpg" ::/Camera/Roll/photo2.jpg
mcopy -i "$fat" "$out/src/note.txt" ::/Docs/note.txt
mcopy -i "$fat" "$out/src/trash.txt" ::/Trash/trash.txt
mcopy -i "$fat" "$out/src/root.txt" ::/root.txt
mcopy -i "$fat" "$out/src/keep.txt" ::/keep.txt
mdel -i "$fat" ::/Camera/Roll/photo2.jpg ::/root.txt
mdeltree -i "$fat" ::/Trash

T=$'\t'
ntfs=$out/ntfs.img
rm -f "$ntfs"
truncate -s 8M "$ntfs"
mkntfs -F -Q -q -s 512 -c 4096 -p 0 -H 0 -S 0 -L SCAN "$ntfs" >/dev/null 2>&1
{
  echo "mkdir${T}/docs"
  echo "mkdir${T}/docs/sub"
  echo "mkdir${T}/olddir"
  echo "write${T}/docs/note.txt${T}$out/src/note.txt"
  echo "write${T}/docs/sub/keep.txt${T}$out/src/keep.txt"
  echo "write${T}/docs/gone.txt${T}$out/src/root.txt"
  echo "write${T}/olddir/trash.txt${T}$out/src/trash.txt"
  echo "delete${T}/docs/gone.txt"
  echo "delete${T}/olddir/trash.txt"
  echo "delete${T}/olddir"
} | "$tool" "$ntfs"

