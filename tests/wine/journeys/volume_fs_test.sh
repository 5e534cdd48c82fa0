#!/bin/bash
# volume_fs_test.sh STICKS: tools/volume_fs names each journey stick's file
# system, a FAT12 and a FAT16 volume "FAT", and refuses what is no volume.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
sticks=${1:?usage: volume_fs_test.sh STICKS}
fail=0
expect() { # volume name
  local got
  got=$("$root/tools/volume_fs" "$1" || echo "refused")
  [ "$got" = "$2" ] || { echo "$1: $got, expected $2" >&2; fail=1; }
}
expect "$sticks/fat32/stick.img" FAT32
expect "$sticks/formatted/stick.img" FAT32
expect "$sticks/exfat/stick.img" exFAT
expect "$sticks/ntfs/stick.img" NTFS
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfs.fat -C -F 12 "$work/fat12.img" 1440 >/dev/null
expect "$work/fat12.img" FAT
truncate -s 16M "$work/fat16.img"
mkfs.fat -F 16 "$work/fat16.img" >/dev/null
expect "$work/fat16.img" FAT
head -c 4096 /dev/zero > "$work/zero.img"
expect "$work/zero.img" refused
exit $fail
