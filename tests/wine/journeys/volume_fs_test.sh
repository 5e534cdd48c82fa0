#!/bin/bash
# volume_fs_test.sh STICKS TVDUMP: tools/volume_fs names each journey stick's
# file system, a FAT12 and a FAT16 volume "FAT", a FAT32 boot sector with
# few clusters "FAT32", and refuses what is no
# volume; with the native tvdump it also refuses a volume the engine cannot
# read, with tvdump's own reason.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
sticks=${1:?usage: volume_fs_test.sh STICKS TVDUMP}
tvdump=${2:?usage: volume_fs_test.sh STICKS TVDUMP}
fail=0
expect() { # volume name [tvdump]
  local got
  got=$("$root/tools/volume_fs" "$1" ${3:+"$3"} || echo "refused")
  [ "$got" = "$2" ] || { echo "$1: $got, expected $2" >&2; fail=1; }
}
for engine in "" "$tvdump"; do
  expect "$sticks/fat32/stick.img" FAT32 $engine
  expect "$sticks/formatted/stick.img" FAT32 $engine
  expect "$sticks/exfat/stick.img" exFAT $engine
  expect "$sticks/ntfs/stick.img" NTFS $engine
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfs.fat -C -F 12 "$work/fat12.img" 1440 >/dev/null
expect "$work/fat12.img" FAT
truncate -s 16M "$work/fat16.img"
mkfs.fat -F 16 "$work/fat16.img" >/dev/null
expect "$work/fat16.img" FAT
# FAT32 by its boot sector (sectors per FAT in the 32-bit field) with fewer
# clusters than a FAT32 count: named FAT32, as Windows names it, and read so.
truncate -s 300M "$work/fat32few.img"
mkfs.fat -F 32 -s 32 "$work/fat32few.img" >/dev/null 2>&1
expect "$work/fat32few.img" FAT32
expect "$work/fat32few.img" FAT32 "$tvdump"
head -c 4096 /dev/zero > "$work/zero.img"
expect "$work/zero.img" refused

# A FAT16 stick cut to its first 4 KiB: the boot sector still names FAT, the
# engine cannot read the volume, and the refusal gives tvdump's reason.
cp "$work/fat16.img" "$work/cut.img"
truncate -s 4096 "$work/cut.img"
expect "$work/cut.img" FAT
expect "$work/cut.img" refused "$tvdump"
rc=0
own=$("$tvdump" --fs FAT --image "$work/cut.img" E: 2>&1 >/dev/null) || rc=$?
[ "$rc" = 1 ] || { echo "tvdump reads the cut stick (exit code $rc)" >&2; fail=1; }
why=$("$root/tools/volume_fs" "$work/cut.img" "$tvdump" 2>&1 >/dev/null) || true
[ -n "$own" ] && [ "$why" = "$own" ] || { echo "refused with \"$why\", tvdump says \"$own\"" >&2; fail=1; }
exit $fail
