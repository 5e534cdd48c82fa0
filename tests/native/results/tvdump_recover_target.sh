#!/bin/bash
# tvdump --recover names on standard error each file it could not recover,
# by its path on the volume (UTF-8) and the reason where one is known, and
# exits 3; standard output still ends with the count. A target folder that
# cannot be made is said first, and then every file counts as not
# recovered; a file standing where a folder of the volume goes fails only
# the files below that folder.
set -euo pipefail
tvdump=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MTOOLS_SKIP_CHECK=1 LC_ALL=C.UTF-8
img=$work/target.img
mkfs.fat -C -F 16 -s 1 "$img" 4096 >/dev/null
printf 'at the top\n' > "$work/top.txt"
printf 'in docs\n' > "$work/résumé d'été.txt"
mcopy -i "$img" "$work/top.txt" ::/top.txt
mmd -i "$img" ::/docs
mcopy -i "$img" "$work/résumé d'été.txt" "::/docs/résumé d'été.txt"

status=0
T=$'\t'
# expect TARGET CODE LAST_LINE, the whole of standard error on stdin.
expect() {
  local target=$1 want_code=$2 want_last=$3 code=0
  cat > "$work/want"
  "$tvdump" --fs FAT --image "$img" --recover "$work/$target" X: > "$work/stdout" 2> "$work/stderr" || code=$?
  if [ "$code" != "$want_code" ] || [ "$(tail -n 1 "$work/stdout")" != "$want_last" ] ||
     ! cmp -s "$work/want" "$work/stderr"; then
    echo "--recover $target: exit $code, want $want_code; stdout ends: $(tail -n 1 "$work/stdout")"
    diff "$work/want" "$work/stderr" || true
    status=1
  fi
}

expect fresh 0 'recovered 2 of 2 files' < /dev/null
cmp "$work/fresh/docs/résumé d'été.txt" "$work/résumé d'été.txt"

: > "$work/file"
expect file/out 3 'recovered 0 of 2 files' <<WANT
tvdump: cannot make the folder $work/file/out: Not a directory
not recovered: X:\top.txt${T}the target folder cannot be made
not recovered: X:\docs\résumé d'été.txt${T}the target folder cannot be made
WANT
expect file 3 'recovered 0 of 2 files' <<WANT
tvdump: cannot make the folder $work/file: File exists
not recovered: X:\top.txt${T}the target folder cannot be made
not recovered: X:\docs\résumé d'été.txt${T}the target folder cannot be made
WANT
[ -f "$work/file" ] && [ ! -s "$work/file" ] || { echo "the file in the way was changed"; status=1; }

mkdir "$work/taken"
: > "$work/taken/docs"
expect taken 3 'recovered 1 of 2 files' <<WANT
not recovered: X:\docs\résumé d'été.txt${T}its folder cannot be made
WANT
cmp "$work/taken/top.txt" "$work/top.txt"
exit $status
