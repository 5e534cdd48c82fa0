#!/bin/bash
# usage: tvdump_wine_matches_native.sh NATIVE_TVDUMP WIN_TVDUMP IMAGE_DIR NAME:FS...
# Maps each image as removable drive T: and compares the two listings, then
# the two recoveries: exit codes, files named as not recovered, files written.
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

# --recover against the native tvdump on the same image: the same listing
# and count, the same exit code (wanted: WANT), the same files named as not
# recovered and the same files written.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }
named() { tr -d '\r' < "$1" | grep '^not recovered: ' || true; }
recover_case() { # NAME IMAGE FS NATIVE_TARGET WINE_TARGET WANT
  local name=$1 img=$2 fs=$3 ntarget=$4 wtarget=$5 want=$6 ncode=0 wcode=0
  "$native" --fs "$fs" --image "$img" --recover "$ntarget" T: > "$work/$name.n.out" 2> "$work/$name.n.err" || ncode=$?
  "$tools/wine-drive" T "$img"
  "$tools/wine-exec" "$win" --fs "$fs" --recover "$(winpath "$wtarget")" T: \
    > "$work/$name.w.out" 2> "$work/$name.w.err" || wcode=$?
  "$tools/wine-drive" -d T
  if [ "$ncode" != "$want" ] || [ "$wcode" != "$want" ]; then
    echo "$name: exit $ncode natively, $wcode under Wine; want $want"
    status=1
  fi
  if ! diff -u "$work/$name.n.out" "$work/$name.w.out" || ! diff -u <(named "$work/$name.n.err") <(named "$work/$name.w.err"); then
    echo "$name: standard output or the files named differ under Wine"
    status=1
  fi
  if [ -d "$ntarget" ] && ! diff -r "$ntarget" "$wtarget"; then
    echo "$name: the files written differ under Wine"
    status=1
  fi
}
"$(dirname "$0")/../../fixtures/make_cut_image.sh" "$work"

# Every file back: exit 0, nothing on standard error.
recover_case all "$dir/fat16.img" FAT "$work/all.n" "$work/all.w" 0
[ ! -s "$work/all.w.err" ] || { echo "all: said: $(cat "$work/all.w.err")"; status=1; }
# The file cut short is named, with its reason.
recover_case cut "$work/cut.img" FAT "$work/cut.n" "$work/cut.w" 3
grep -qx $'not recovered: T:\\\\_ig.bin\tthe volume cannot be read' <(named "$work/cut.w.err") || { echo "cut: said: $(cat "$work/cut.w.err")"; status=1; }
# A target folder below a file: said first, then every file named.
: > "$work/file"
recover_case folder "$work/cut.img" FAT "$work/file/n" "$work/file/w" 3
first=$(head -n 1 "$work/folder.w.err" | tr -d '\r')
case $first in
  "tvdump: cannot make the folder $(winpath "$work/file/w"): "?*) ;;
  *) echo "folder: first said: $first"; status=1 ;;
esac
[ "$(named "$work/folder.w.err" | wc -l)" = 2 ] || { echo "folder: said: $(cat "$work/folder.w.err")"; status=1; }
exit $status
