#!/bin/bash
# Quick Scan through the real window under Wine, on a FAT32 image of about
# 30,000 files in 1,000 folders, a tenth of a tenth of them deleted: the
# time from the confirmation's Yes until the results page shows (records,
# both trees and the first list), over tvdump.exe's quick scan of the same
# image with its output to a file. Both run under one wineserver kept up
# for the whole run, so that neither pays for Wine's start-up. Best of
# three each, in one run. Target: 1.5 or below.
set -euo pipefail
# Every Wine program of this run shares one display (the prefix's desktop
# belongs to the first one started).
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' bash "$0" "$@"
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
win=$root/build/win
cmake -S "$root" -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DOMBREL_TEST_SEAMS=ON -DOMBREL_NATIVE_BIN="$root/build/native/bin" >/dev/null
cmake --build "$win" -j4 --target Ombrel tvdump scan_wine_tests >/dev/null

. "$(dirname "$0")/images.inc"
img=$BENCH_DIR/windowscan.img
album_image "$img" 50 20 30 2
bytes=$(stat -c %s "$img")

. "$(dirname "$0")/wine.inc"
bench_prefix
"$root/tools/wine-drive" W "$img"
WINEDEBUG=-all wineserver -w
trap '"$root/tools/wine-drive" -d W; "$root/tools/wine-prefix" stop' EXIT
WINEDEBUG=-all wineserver -p
# A first run loads what every later one shares (the prefix's registry,
# the system's libraries).
listing=$BENCH_DIR/windowscan.txt
"$root/tools/wine-exec" "$win/bin/tvdump.exe" --fs FAT32 W: > "$listing"
lines=$(wc -l < "$listing")
t_tv=$(python3 "$(dirname "$0")/timing.py" 3 bash -c \
       '"$0" "$1" --fs FAT32 W: > "$2"' "$root/tools/wine-exec" "$win/bin/tvdump.exe" "$listing")

# Started from the program's folder, as ctest starts the journeys.
cd "$win/bin"
run=(env SCAN_BENCH_DRIVE="W:FAT32:$bytes" "$root/tools/wine-exec" ./scan_wine_tests.exe
     --gtest_also_run_disabled_tests --gtest_filter='*BenchQuickScanThroughTheWindow')
t_win=
for i in 1 2 3; do
  out=$("${run[@]}" | tr -d '\r')
  t=$(echo "$out" | sed -n 's/^window quick scan: \([0-9.]*\) s.*/\1/p')
  [ -n "$t" ] || { echo "windowscan: the scan through the window did not end" >&2; exit 1; }
  # The window took every entry tvdump.exe lists.
  all=$(echo "$out" | sed -n 's/^scan done .* all \([0-9]*\) .*/\1/p')
  [ "$all" = "$lines" ] || { echo "windowscan: the window listed ${all:-no} entries, tvdump.exe $lines" >&2; exit 1; }
  echo "window quick scan, run $i: ${t}s"
  if [ -z "$t_win" ] || python3 -c "import sys; sys.exit(0 if $t < $t_win else 1)"; then t_win=$t; fi
done
echo "window quick scan: ${t_win}s; tvdump.exe under Wine: ${t_tv}s for $lines entries"
python3 -c "print(f'ratio window/tvdump.exe: {$t_win/$t_tv:.2f} (target 1.5 or below)')"
