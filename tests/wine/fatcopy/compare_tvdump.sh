#!/bin/bash
# compare_tvdump.sh NATIVE_TVDUMP TVDUMP_EXE FIXTURE_DIR SOURCE_DIR
# Runs both drivers on the same images (the Windows one through a Wine
# drive mapped to the image) and compares their listings, exit codes, files
# named as not recovered and recovered files.
set -euo pipefail
native=$1 exe=$2 dir=$3 root=$4
mkdir -p "$dir"
"$root/tests/fixtures/make_reformat_images.sh" "$dir"
"$root/tests/fixtures/make_copy_images.sh" "$dir"
"$root/tests/fixtures/make_exfat_images.sh" "$dir"
"$root/tests/fixtures/make_orphan_images.sh" "$dir/orphans"
work="$dir/work"
status=0
run_case() { # fs image [--format-scan]
  local fs=$1 img=$2 name ncode=0 wcode=0
  name=$(basename "$img" .img)
  shift 2
  rm -rf "$work/$name" && mkdir -p "$work/$name"
  "$native" --fs "$fs" --image "$dir/$img" "$@" --recover "$work/$name/native" X: \
    > "$work/$name/native.txt" 2> "$work/$name/native.err" || ncode=$?
  "$root/tools/wine-drive" x "$dir/$img"
  local out="Z:$(echo "$work/$name/wine" | tr / '\\')"
  "$root/tools/wine-exec" "$exe" --fs "$fs" "$@" --recover "$out" X: \
    > "$work/$name/wine.txt" 2> "$work/$name/wine.err" || wcode=$?
  "$root/tools/wine-drive" -d x
  if [ "$ncode" != "$wcode" ] || ! diff "$work/$name/native.txt" "$work/$name/wine.txt" ||
     ! diff <(grep '^not recovered: ' "$work/$name/native.err" || true) \
            <(tr -d '\r' < "$work/$name/wine.err" | grep '^not recovered: ' || true) ||
     ! diff -r "$work/$name/native" "$work/$name/wine"; then
    echo "differs: $fs $img $* (exit $ncode natively, $wcode under Wine)"
    status=1
  fi
  grep -q '^recovered [1-9]' "$work/$name/wine.txt" || { echo "nothing recovered: $img"; status=1; }
}
run_case FAT fat16r.img --format-scan
run_case FAT32 fat32r.img --format-scan
# Formatted again with larger clusters: read by the layout before the
# format, the Windows build's copies are the files' bytes before it.
run_case FAT fat16-2k-8k.img --format-scan
want=$(awk -F'\t' '$3 == "exact" { print $4 }' "$dir/fat16-2k-8k.img.files" | sort)
got=$(cd "$work/fat16-2k-8k/wine" && find . -type f -exec sha256sum {} + | cut -d' ' -f1 | sort)
[ "$want" = "$got" ] || { echo "fat16-2k-8k: copies under Wine other than the bytes before the format"; status=1; }
# A deleted folder's further clusters that no read from its first cluster
# reaches, tied to it by where its driver put them: the Windows build's
# copies are the photos put on the image.
run_case FAT32 orphans/nested32.img --format-scan
want=$(cd "$dir/orphans/photos" && sha256sum -- * | cut -d' ' -f1 | sort)
got=$(cd "$work/nested32/wine" && find . -type f -exec sha256sum {} + | cut -d' ' -f1 | sort)
[ "$want" = "$got" ] || { echo "nested32: copies under Wine other than the photos put on the image"; status=1; }
run_case FAT fat16c.img
run_case FAT32 fat32c.img
run_case exFAT exfat.img
exit $status
