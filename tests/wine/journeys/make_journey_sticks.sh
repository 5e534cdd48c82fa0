#!/bin/bash
# make_journey_sticks.sh OUTDIR NTFS_FIXTURE_TOOL: the sticks of the
# journeys, each with the files put on it in <stick>/src and the deleted
# ones listed in <stick>/src/deleted.txt:
#   fat32/stick.img      the demo stick (tools/make_demo_stick)
#   formatted/stick.img  the same stick quick-formatted, same geometry
#   exfat/stick.img      exFAT by tests/fixtures/exfat_writer.py
#   ntfs/stick.img       NTFS by the libntfs-3g fixture tool
#   slow/stick.img       FAT32 with 48 files in its root: under the slow-scan
#                        seam an Unformatting Scan lists them for about 7 s
#   large/stick.img      FAT32 with 16 small files and two deleted ones, the
#                        first of 4 MiB: under the slow-copy seam its copy
#                        takes long enough to stop or close the program in it
#   cut/stick.img        FAT32 cut short inside the second of two deleted files
#   huge/stick.img       FAT32 of 8 GiB, sparse, with one file: the sweep of
#                        an Unformatting Scan reads it for a minute or more
#   overwritten/stick.img  FAT32 whose deleted files lost clusters to later
#                        ones (tests/fixtures/make_overwritten_images.sh)
#   second/stick.img     FAT16 with one deleted file: a second stick beside
#                        the journey's own, as drive F:
#   reformatted/stick.img  FAT16 of 2 KiB clusters formatted again with
#                        8 KiB ones, its root surviving the format
#                        (tests/fixtures/make_old_root_images.sh, label16)
#   cjk/stick.img        FAT32 whose deleted files are named in Chinese,
#                        Japanese and Korean, names of one length and ending
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=${1:?usage: make_journey_sticks.sh OUTDIR NTFS_FIXTURE_TOOL}
tool=${2:?usage: make_journey_sticks.sh OUTDIR NTFS_FIXTURE_TOOL}
mkdir -p "$out"/fat32 "$out"/formatted "$out"/exfat "$out"/ntfs "$out"/slow "$out"/large "$out"/huge "$out"/second \
  "$out"/cjk "$out"/reformatted
out=$(cd "$out" && pwd)
export LC_ALL=C.UTF-8

"$root/tools/make_demo_stick" "$out/fat32/stick.img" "$out/fat32/src"

cp --sparse=always "$out/fat32/stick.img" "$out/formatted/stick.img"
"$root/tools/make_demo_stick" --format "$out/formatted/stick.img"
rm -rf "$out/formatted/src" && cp -r "$out/fat32/src" "$out/formatted/src"

img=$out/exfat/stick.img
rm -f "$img" && rm -rf "$out/exfat/src" && mkdir -p "$out/exfat/src"
truncate -s 8M "$img"
mkfs.exfat -c 4K -L STICK "$img" >/dev/null
python3 "$root/tests/fixtures/exfat_writer.py" main "$img" "$out/exfat/src"
fsck.exfat -n "$img" >/dev/null
# A Quick Scan of exFAT lists the root only.
printf '%s\n' 'deleted file.txt' > "$out/exfat/src/deleted.txt"

img=$out/ntfs/stick.img
src=$out/ntfs/src
rm -f "$img" && rm -rf "$src" && mkdir -p "$src"
T=$'\t'
files=("Photos/Beach.jpg" 90000 "Photos/Lake.jpg" 70000 "Documents/Report.docx" 30000
       "Documents/Plan.txt" 600 "Old/Diary.txt" 2600 "Kept.txt" 1500 "Lost.txt" 5000)
{
  printf 'mkdir\t/%s\n' Photos Documents Old
  for ((i = 0; i < ${#files[@]}; i += 2)); do
    name=$(echo "${files[i]}" | sed 's|/|__|g')
    python3 "$root/tests/fixtures/fixture_bytes.py" "${files[i]}" "${files[i + 1]}" > "$src/$name"
    echo "write${T}/${files[i]}${T}$src/$name"
  done
  printf 'delete\t/%s\n' Photos/Lake.jpg Documents/Plan.txt Lost.txt Old/Diary.txt Old
} > "$out/ntfs/commands.txt"
printf '%s\n' Photos/Lake.jpg Documents/Plan.txt Lost.txt Old/Diary.txt > "$src/deleted.txt"
truncate -s 16M "$img"
mkntfs -F -Q -q -s 512 -c 4096 -p 0 -H 0 -S 0 -L STICK "$img" >/dev/null 2>&1
"$tool" "$img" < "$out/ntfs/commands.txt"

img=$out/slow/stick.img
rm -f "$img" && rm -rf "$out/slow/src" && mkdir -p "$out/slow/src"
mkfs.fat -C -F 32 -s 1 -n SLOW "$img" 65536 >/dev/null
photos=()
for i in $(seq -w 1 48); do photos+=("PHOTO$i.JPG" 600); done
python3 "$root/tests/fixtures/fixture_bytes.py" --into "$out/slow/src" "${photos[@]}"
MTOOLS_SKIP_CHECK=1 mcopy -i "$img" "$out/slow/src"/PHOTO*.JPG ::/
: > "$out/slow/src/deleted.txt"

img=$out/large/stick.img
src=$out/large/src
rm -f "$img" && rm -rf "$src" && mkdir -p "$src"
mkfs.fat -C -F 32 -s 1 -n LARGE "$img" 40960 >/dev/null
files=()
for i in $(seq -w 1 16); do files+=("NOTE$i.TXT" 40); done
python3 "$root/tests/fixtures/fixture_bytes.py" --into "$src" "${files[@]}" "Holiday video.mp4" 4194304 After.txt 3000
MTOOLS_SKIP_CHECK=1 mcopy -i "$img" "$src"/NOTE*.TXT "$src/Holiday video.mp4" "$src/After.txt" ::/
MTOOLS_SKIP_CHECK=1 mdel -i "$img" "::/Holiday video.mp4" ::/After.txt
printf '%s\n' "Holiday video.mp4" After.txt > "$src/deleted.txt"

# cut/stick.img: FAT32 with two deleted files, cut short inside the second
# as a stick that ends early: After.txt comes back, the video cannot.
img=$out/cut/stick.img
src=$out/cut/src
mkdir -p "$out/cut"
rm -f "$img" && rm -rf "$src" && mkdir -p "$src"
mkfs.fat -C -F 32 -s 1 -n CUT "$img" 40960 >/dev/null
python3 "$root/tests/fixtures/fixture_bytes.py" --into "$src" After.txt 3000 "Holiday video.mp4" 1048576
MTOOLS_SKIP_CHECK=1 mcopy -i "$img" "$src/After.txt" "$src/Holiday video.mp4" ::/
first=$(MTOOLS_SKIP_CHECK=1 mshowfat -i "$img" "::/Holiday video.mp4" | sed -n 's/.*<\([0-9]*\)[->].*/\1/p')
MTOOLS_SKIP_CHECK=1 mdel -i "$img" "::/Holiday video.mp4" ::/After.txt
start=$(python3 - "$img" "$first" <<'PY'
import struct, sys
with open(sys.argv[1], 'rb') as f:
    b = f.read(512)
bps, spc, reserved, fats = struct.unpack_from('<HBHB', b, 11)
fatsz = struct.unpack_from('<I', b, 36)[0]
print((reserved + fats * fatsz) * bps + (int(sys.argv[2]) - 2) * spc * bps)
PY
)
truncate -s $(( start + 200000 )) "$img"
printf '%s\n' "Holiday video.mp4" After.txt > "$src/deleted.txt"

# huge/stick.img: FAT32 of 8 GiB, sparse, with one file and nothing deleted.
img=$out/huge/stick.img
src=$out/huge/src
rm -f "$img" && rm -rf "$src" && mkdir -p "$src"
truncate -s 8G "$img"
mkfs.fat -F 32 -n HUGE "$img" >/dev/null
python3 "$root/tests/fixtures/fixture_bytes.py" --into "$src" KEPT.TXT 3000
MTOOLS_SKIP_CHECK=1 mcopy -i "$img" "$src/KEPT.TXT" ::/
: > "$src/deleted.txt"

# overwritten/stick.img: the FAT32 image of the overwritten-files recipe.
rm -rf "$out/overwritten" && mkdir -p "$out/overwritten"
"$root/tests/fixtures/make_overwritten_images.sh" "$out/overwritten/made"
mv "$out/overwritten/made/fat32o.img" "$out/overwritten/stick.img"
mv "$out/overwritten/made/fat32o-src" "$out/overwritten/src"
rm -rf "$out/overwritten/made"

img=$out/second/stick.img
src=$out/second/src
rm -f "$img" && rm -rf "$src" && mkdir -p "$src"
mkfs.fat -C -F 16 -n SECOND "$img" 16384 >/dev/null
python3 "$root/tests/fixtures/fixture_bytes.py" --into "$src" "Second stick.txt" 900 KEPT.TXT 300
MTOOLS_SKIP_CHECK=1 mcopy -i "$img" "$src/Second stick.txt" "$src/KEPT.TXT" ::/
MTOOLS_SKIP_CHECK=1 mdel -i "$img" "::/Second stick.txt"
printf '%s\n' "Second stick.txt" > "$src/deleted.txt"

# cjk/stick.img: "photo" in Chinese, Japanese and Korean, each two
# characters and ".jpg": drawn as boxes, the three names would look alike.
img=$out/cjk/stick.img
src=$out/cjk/src
rm -f "$img" && rm -rf "$src" && mkdir -p "$src"
mkfs.fat -C -F 32 -s 1 -n CJK "$img" 40960 >/dev/null
names=(照片.jpg 写真.jpg 사진.jpg)
python3 "$root/tests/fixtures/fixture_bytes.py" --into "$src" "${names[0]}" 5000 "${names[1]}" 7000 "${names[2]}" 9000 \
  readme.txt 400
for name in "${names[@]}" readme.txt; do
  MTOOLS_SKIP_CHECK=1 mcopy -i "$img" "$src/$name" "::/$name"
done
for name in "${names[@]}"; do
  MTOOLS_SKIP_CHECK=1 mdel -i "$img" "::/$name"
done
printf '%s\n' "${names[@]}" > "$src/deleted.txt"

# reformatted/stick.img: the root before the format names the folders.
"$root/tests/fixtures/make_old_root_images.sh" "$out/reformatted/images" >/dev/null
cp --sparse=always "$out/reformatted/images/label16.img" "$out/reformatted/stick.img"
rm -rf "$out/reformatted/src" && cp -r "$out/reformatted/images/src-label16" "$out/reformatted/src"
: > "$out/reformatted/src/deleted.txt"
rm -rf "$out/reformatted/images"
