#!/bin/bash
# make_results_sticks.sh DIR FAT_DIR NTFS_DIR: the FAT32 and NTFS images the
# fixture recipes made in FAT_DIR and NTFS_DIR and an exFAT image of the
# entry-set writer, as DIR/fat32.img, DIR/exfat.img and DIR/ntfs.img (the
# tests map them as removable drives J:, K: and L:), with what their deleted
# files must recover to. The FAT32 image gets four more deleted files in its root: two
# of the same path (DUP1.TXT), one whose long name reads "..\..\x" and one
# "CON.txt".
#   DIR/expect/<drive>/<n>  the bytes of each deleted file, read by icat
#   DIR/expect/<drive>.list one line per file: size, its file, its path
set -euo pipefail
usage="usage: make_results_sticks.sh DIR FAT_DIR NTFS_DIR"
dir=${1:?$usage}
fat=${2:?$usage}
ntfs=${3:?$usage}
root=$(cd "$(dirname "$0")/../../.." && pwd)
fixtures=$root/tests/fixtures
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
rm -rf "$dir/expect" "$dir/crafted" "$dir/exfat-src"
mkdir -p "$dir/expect" "$dir/crafted" "$dir/exfat-src"
export MTOOLS_SKIP_CHECK=1 LC_ALL=C.UTF-8

cp "$fat/fat32.img" "$dir/fat32.img"
cp "$ntfs/c4k.img" "$dir/ntfs.img"
rm -f "$dir/exfat.img"
truncate -s 8M "$dir/exfat.img"
mkfs.exfat -c 4K -L OMBREL "$dir/exfat.img" >/dev/null
python3 "$fixtures/exfat_writer.py" main "$dir/exfat.img" "$dir/exfat-src"
fsck.exfat -n "$dir/exfat.img" >/dev/null

# Crafted root entries of the FAT32 image, deleted.
c=$dir/crafted
python3 "$fixtures/fixture_bytes.py" dup-first 3000 > "$c/DUP1.TXT"
python3 "$fixtures/fixture_bytes.py" dup-second 4100 > "$c/DUP2.TXT"
python3 "$fixtures/fixture_bytes.py" dotdot 1700 > "$c/a b.txt"
python3 "$fixtures/fixture_bytes.py" device 2200 > "$c/c d.txt"
img=$dir/fat32.img
# All written before any is deleted, or a deleted entry's slots are reused.
for f in DUP1.TXT DUP2.TXT "a b.txt" "c d.txt"; do
  mcopy -i "$img" "$c/$f" "::/$f"
done
for f in DUP1.TXT DUP2.TXT "a b.txt" "c d.txt"; do
  mdel -i "$img" "::/$f"
done
python3 - "$img" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
def once(old, new):
    i = data.find(old)
    assert i >= 0 and data.find(old, i + 1) < 0, old
    data[i:i + len(new)] = new
    return i
def u16(s):
    return s.encode('utf-16-le')
# Same path twice: the second deleted short entry takes the first's name.
once(b'\xe5UP2    TXT', b'\xe5UP1    TXT')
# Long names: characters 1-5 of a slot at its offset 1, 6-7 at offset 14.
for old, new in (('a b.txt', '..\\..\\x'), ('c d.txt', 'CON.txt')):
    i = once(u16(old[:5]), u16(new[:5]))
    assert data[i + 13:i + 17] == u16(old[5:7])
    data[i + 13:i + 17] = u16(new[5:7])
open(path, 'wb').write(data)
PY

# What every deleted file of a volume recovers to, by The Sleuth Kit.
expect() { # image drive
  local n=0
  mkdir -p "$dir/expect/$2"
  : > "$dir/expect/$2.list"
  fls -r -p -d "$1" | while IFS= read -r line; do
    case "$line" in
      "r/r * "* | "-/r * "*) ;;
      *) continue ;;
    esac
    inode=${line#?/r \* }
    inode=${inode%%:*}
    path=${line#*:$'\t'}
    n=$((n + 1))
    # Records without data (the MFT's reserved ones) recover to nothing.
    icat "$1" "$inode" > "$dir/expect/$2/$n" 2>/dev/null || { n=$((n - 1)); continue; }
    printf '%s\t%s\t%s\n' "$(stat -c %s "$dir/expect/$2/$n")" "$n" "$path" >> "$dir/expect/$2.list"
  done
}
expect "$dir/fat32.img" J
expect "$dir/exfat.img" K
expect "$dir/ntfs.img" L

# The crafted files are in the oracle's reading too.
for f in DUP1.TXT DUP2.TXT "a b.txt" "c d.txt"; do
  found=0
  for e in "$dir"/expect/J/*; do
    cmp -s "$e" "$c/$f" && found=1
  done
  [ "$found" = 1 ] || { echo "icat does not read back $f" >&2; exit 1; }
done

