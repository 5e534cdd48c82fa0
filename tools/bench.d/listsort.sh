#!/bin/bash
# The file list under Wine: a folder of 10,000 deleted records on a FAT32
# image is listed by the scan's hand-over, then sorted by each of the five
# columns. Prints the mean sort-and-relist time over the fill time, as the
# program measures them. Target: 1.2 or below.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
img=$BENCH_DIR/listsort.img
if [ ! -f "$img" ]; then
  export MTOOLS_SKIP_CHECK=1
  files=$(mktemp -d)
  python3 - "$files" <<'PY'
import os, sys
for f in range(10000):
    with open(os.path.join(sys.argv[1], f'IMG{f:05d}.JPG'), 'wb') as out:
        out.write(b'x' * (1 + (f * 7919) % 5000))
PY
  rm -f "$img"
  mkfs.fat -C -F 32 -s 1 -n BENCH "$img" 131072 >/dev/null
  mcopy -i "$img" "$files"/* ::/
  mdel -i "$img" "::/*.JPG"
  rm -rf "$files"
fi
win=$root/build/win
if [ ! -f "$win/build.ninja" ]; then
  cmake -S "$root" -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DOMBREL_TEST_SEAMS=ON -DOMBREL_NATIVE_BIN="$root/build/native/bin" >/dev/null
fi
cmake --build "$win" -j4 --target results_journey_tests >/dev/null
export WINEPREFIX=$win/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
"$root/tools/wine-prefix" init >/dev/null
"$root/tools/wine-drive" J "$img"
wineserver -w
test=("$root/tools/wine-exec" "$win/bin/results_journey_tests.exe" --gtest_also_run_disabled_tests
      --gtest_filter='*ListSortBenchmark')
if [ -z "${DISPLAY:-}" ]; then test=(xvfb-run -a -s '-screen 0 1280x1024x24' "${test[@]}"); fi
"${test[@]}" | grep -E '^(sort by|fill of|ratio|.*Failure)' || true
"$root/tools/wine-drive" -d J
wineserver -k || true
