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
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=${1:?usage: make_journey_sticks.sh OUTDIR NTFS_FIXTURE_TOOL}
tool=${2:?usage: make_journey_sticks.sh OUTDIR NTFS_FIXTURE_TOOL}
mkdir -p "$out"/fat32 "$out"/formatted "$out"/exfat "$out"/ntfs "$out"/slow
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
