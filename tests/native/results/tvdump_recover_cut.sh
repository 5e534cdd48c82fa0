#!/bin/bash
# tvdump --recover on an image cut short, as a stick that ends early: the
# deleted file that runs past the cut is not recovered and leaves no file,
# its first 64 KiB chunk written before the cut notwithstanding; the file
# before the cut comes back whole.
set -euo pipefail
tvdump=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MTOOLS_SKIP_CHECK=1 LC_ALL=C.UTF-8
img=$work/cut.img
mkfs.fat -C -F 16 -s 1 "$img" 4096 >/dev/null
printf 'before the cut\n' > "$work/small.txt"
head -c 300000 /dev/urandom > "$work/big.bin"
mcopy -i "$img" "$work/small.txt" ::/small.txt
mcopy -i "$img" "$work/big.bin" ::/big.bin
mdel -i "$img" ::/big.bin
"$tvdump" --fs FAT --image "$img" X: > "$work/listing"
cluster=$(awk -F'\t' '$1 == "deleted" && $2 == "file" && $3 == 300000 { print $4 }' "$work/listing")
[ -n "$cluster" ] || { echo "the deleted file is not listed:"; cat "$work/listing"; exit 1; }
# The byte where the file's data begins, by the boot sector.
start=$(python3 - "$img" "$cluster" <<'PY'
import struct, sys
with open(sys.argv[1], 'rb') as f:
    b = f.read(512)
bps, spc, reserved, fats, root = struct.unpack_from('<HBHBH', b, 11)
fatsz = struct.unpack_from('<H', b, 22)[0]
first_data = (reserved + fats * fatsz) * bps + root * 32
print(first_data + (int(sys.argv[2]) - 2) * spc * bps)
PY
)
truncate -s $(( start + 100000 )) "$img"
"$tvdump" --fs FAT --image "$img" --recover "$work/out" X: | tail -n 1 | grep -qx 'recovered 1 of 2 files'
got=$(cd "$work/out" && find . -type f | LC_ALL=C sort | tr '\n' '|')
[ "$got" = './small.txt|' ] || { echo "recovered as: $got"; exit 1; }
cmp "$work/out/small.txt" "$work/small.txt"
