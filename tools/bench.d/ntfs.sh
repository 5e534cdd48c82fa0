# NTFS: tvdump --fs NTFS (index listing with descent, then the MFT scan) on an
# image of about 20,000 files, against fls -r -p plus ils on the same image.
# Prints the ratio of the times; the target is 1.0 or below.

bench_ntfs() {
  local bin=build/native/bin work=build/bench/ntfs
  [ -x "$bin/tvdump" ] && [ -x "$bin/ntfs_fixture" ] || { echo "ntfs: build build/native first" >&2; return 1; }
  mkdir -p "$work"
  local img="$work/files20k.img"
  if [ ! -f "$img" ]; then
    head -c 200 /dev/zero | tr '\0' 'a' > "$work/small"
    head -c 9000 /dev/zero | tr '\0' 'b' > "$work/large"
    truncate -s 256M "$img.tmp"
    mkntfs -F -Q -q -c 4096 -p 0 -H 0 -S 0 "$img.tmp" >/dev/null 2>&1
    local T=$'\t'
    {
      for d in $(seq 1 100); do
        echo "mkdir${T}/folder $d"
        for f in $(seq 1 200); do
          if [ $((f % 10)) -eq 0 ]; then src=large; else src=small; fi
          echo "write${T}/folder $d/file $f.txt${T}$work/$src"
        done
      done
      for d in $(seq 1 100 | awk 'NR % 5 == 0'); do
        echo "delete${T}/folder $d/file 10.txt"
      done
    } > "$work/commands.txt"
    "$bin/ntfs_fixture" "$img.tmp" < "$work/commands.txt"
    mv "$img.tmp" "$img"
  fi
  local t0 t1 t2
  # A first pass of each warms the page cache for both sides alike.
  "$bin/tvdump" --fs NTFS --image "$img" E: > /dev/null
  fls -r -p "$img" > /dev/null && ils "$img" > /dev/null
  t0=$(date +%s%N)
  "$bin/tvdump" --fs NTFS --image "$img" E: > "$work/tvdump.txt"
  t1=$(date +%s%N)
  fls -r -p "$img" > /dev/null
  ils "$img" > /dev/null
  t2=$(date +%s%N)
  awk -v a=$((t1 - t0)) -v b=$((t2 - t1)) -v n="$(wc -l < "$work/tvdump.txt")" 'BEGIN {
    printf "ntfs: tvdump %.3f s, fls -r -p + ils %.3f s, %d entries, ratio %.2f (target 1.0 or below)\n",
           a / 1e9, b / 1e9, n, a / b }'
}
