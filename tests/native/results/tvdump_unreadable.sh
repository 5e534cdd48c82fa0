#!/bin/bash
# tvdump on a volume it cannot read as the file system asked says which
# case it met and exits 1, with nothing on its standard output; a volume
# that reads exits 0. A volume that ends early lists what it could read and
# exits 1 when a read failed on the way: the sweep of the whole volume
# reaches the cut, the root's listing does not.
set -euo pipefail
tvdump=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MTOOLS_SKIP_CHECK=1 LC_ALL=C.UTF-8
head -c 1048576 /dev/urandom > "$work/random.img"
: > "$work/empty.img"
mkdir "$work/folder"
mkfs.fat -C -F 32 -s 1 "$work/fat32.img" 34000 >/dev/null
mkfs.fat -C -F 16 -s 1 "$work/fat16.img" 4096 >/dev/null
printf 'kept\n' > "$work/kept.txt"
mcopy -i "$work/fat32.img" "$work/kept.txt" ::/kept.txt
cp "$work/fat32.img" "$work/cut.img"
# The Unformatting Scan lists the deleted files of the root, not the present
# (a deleted short name shows "_" first).
mcopy -i "$work/cut.img" "$work/kept.txt" ::/gone.txt
mdel -i "$work/cut.img" ::/gone.txt
truncate -s 8M "$work/cut.img"

status=0
# file system | image | exit code | message on standard error ("" for none)
while IFS='|' read -r fs img code message; do
  set +e
  "$tvdump" --fs "$fs" --image "$work/$img" X: > "$work/out" 2> "$work/err"
  got=$?
  set -e
  want_err=${message:+tvdump: $work/$img $message}
  if [ "$got" != "$code" ] || [ "$(cat "$work/err")" != "$want_err" ]; then
    echo "--fs $fs $img: exit $got, said: $(cat "$work/err"); want exit $code, $want_err"
    status=1
  fi
  if [ "$code" != 0 ] && [ -s "$work/out" ]; then
    echo "--fs $fs $img: printed entries: $(head -3 "$work/out")"
    status=1
  fi
done <<'CASES'
FAT|random.img|1|does not hold a FAT volume
FAT32|random.img|1|does not hold a FAT32 volume
exFAT|random.img|1|does not hold an exFAT volume
NTFS|random.img|1|does not hold an NTFS volume
FAT32|empty.img|1|is empty
NTFS|empty.img|1|is empty
FAT|folder|1|is a directory, not a volume image
exFAT|folder|1|is a directory, not a volume image
FAT32|missing.img|1|does not exist
NTFS|missing.img|1|does not exist
NTFS|fat32.img|1|does not hold an NTFS volume
FAT|fat32.img|1|does not hold a FAT volume
FAT32|fat32.img|0|
FAT|fat16.img|0|
CASES
grep -q 'kept.txt' <("$tvdump" --fs FAT32 --image "$work/fat32.img" X:) || { echo "fat32.img: kept.txt not listed"; status=1; }
# scan options | exit code | message on standard error ("" for none) | a file listed
while IFS='|' read -r options code message listed; do
  set +e
  # shellcheck disable=SC2086
  "$tvdump" --fs FAT32 $options --image "$work/cut.img" X: > "$work/out" 2> "$work/err"
  got=$?
  set -e
  want_err=${message:+tvdump: $work/cut.img $message}
  if [ "$got" != "$code" ] || [ "$(cat "$work/err")" != "$want_err" ]; then
    echo "cut.img $options: exit $got, said: $(cat "$work/err"); want exit $code, $want_err"
    status=1
  fi
  grep -q "$listed" "$work/out" || { echo "cut.img $options: $listed not listed"; status=1; }
done <<'CASES'
|0||kept.txt
--format-scan|1|could not be read in part: the listing is incomplete|_one.txt
CASES
for img in fat32 fat16; do
  "$tvdump" --fs "$([ $img = fat32 ] && echo FAT32 || echo FAT)" --format-scan --image "$work/$img.img" X: >/dev/null ||
    { echo "$img.img: the whole sweep of a whole volume failed"; status=1; }
done
exit $status
