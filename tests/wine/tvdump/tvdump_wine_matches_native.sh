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
"$tools/wine-drive" -d T
exit $status
