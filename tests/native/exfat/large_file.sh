#!/bin/bash
# A file of 4 GiB and more comes back whole: its size, its first and last
# bytes, and zeros where the sparse image holds nothing.
set -euo pipefail
tvdump=$1 dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tvdump" --fs exFAT --image "$dir/exfat-big.img" --recover "$work" X: | tail -n 1 | grep -qx 'recovered 2 of 2 files'
big="$work/big.bin"
[ "$(stat -c %s "$big")" = $(( (4 << 30) + 12345 )) ]
head -c 4096 "$big" | cmp -s - "$dir/exfat-src/big.head"
tail -c 4096 "$big" | cmp -s - "$dir/exfat-src/big.tail"
dd if="$big" bs=1M skip=2048 count=1 status=none | cmp -s - <(head -c 1048576 /dev/zero)
