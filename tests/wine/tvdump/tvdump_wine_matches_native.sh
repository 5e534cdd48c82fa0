#!/bin/bash
# usage: tvdump_wine_matches_native.sh NATIVE_TVDUMP WIN_TVDUMP IMAGE_DIR NAME:FS...
# Maps each image as removable drive T: and compares the two listings.
set -euo pipefail
native=$1 win=$2 dir=$3
shift 3
tools=$(cd "$(dirname "$0")/../../../tools" && pwd)
status=0
for spec in "$@"; do
  name=${spec%%:*} fs=${spec##*:}
  "$tools/wine-drive" T "$dir/$name.img"
  "$native" --fs "$fs" --image "$dir/$name.img" T: > "$dir/$name.native.txt"
  "$tools/wine-exec" "$win" --fs "$fs" T: > "$dir/$name.wine.txt"
  if diff -u "$dir/$name.native.txt" "$dir/$name.wine.txt"; then
    echo "$name: $(wc -l < "$dir/$name.native.txt") lines, same under Wine"
  else
    status=1
  fi
  [ -s "$dir/$name.native.txt" ] || { echo "$name: empty listing"; status=1; }
done
# A volume that is not the file system asked, and a drive that is not
# there: each named with its reason, exit 1, nothing listed.
head -c 1048576 /dev/zero > "$dir/zeros.img"
"$tools/wine-drive" T "$dir/zeros.img"
expect_unreadable() { # message
  local code=0
  "$tools/wine-exec" "$win" --fs FAT32 T: > "$dir/unreadable.txt" 2> "$dir/unreadable.err" || code=$?
  if [ "$code" != 1 ] || [ -s "$dir/unreadable.txt" ] || ! grep -qxF "tvdump: $1" <(tr -d '\r' < "$dir/unreadable.err"); then
    echo "want exit 1 and 'tvdump: $1'; got exit $code, said: $(cat "$dir/unreadable.err")"
    status=1
  fi
}
expect_unreadable "T: does not hold a FAT32 volume"
"$tools/wine-drive" -d T
expect_unreadable "T: could not be opened as a FAT32 volume"
rm -f "$dir/zeros.img"
exit $status
