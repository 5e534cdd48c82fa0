#!/bin/bash
# The Sleuth Kit's view of the exFAT image against tvdump's: the root's
# names and deleted marks (fls), and the recovered bytes (icat).
set -euo pipefail
tvdump=$1 dir=$2
img="$dir/exfat.img"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fls: "r/r * 12:<TAB>name" for a deleted file; system files start with "$".
fls -f exfat -p "$img" | grep -v -e $'\t\\$' -e ' (Volume Label Entry)$' | sed -n 's/^\([rd]\)\/[rd] \(\*\?\) *\([0-9]*\):\t\(.*\)$/\1|\2|\3|\4/p' > "$work/fls"
"$tvdump" --fs exFAT --image "$img" --recover "$work/out" X: > "$work/dump"
cut -f1,6 "$work/dump" | grep -v '^recovered' | sed 's/^deleted\tX:\\/*|/; s/^present\tX:\\/|/' | sort > "$work/ours"
cut -d'|' -f2,4 "$work/fls" | sort > "$work/theirs"
diff "$work/theirs" "$work/ours"

status=0
while IFS='|' read -r kind mark inode name; do
  [ "$kind" = r ] || continue
  [ -f "$work/out/$name" ] || { echo "not recovered: $name"; status=1; continue; }
  icat -f exfat "$img" "$inode" | cmp -s - "$work/out/$name" || { echo "differs from icat: $name"; status=1; }
done < "$work/fls"
exit $status
