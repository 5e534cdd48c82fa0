#!/bin/bash
# The file list under Wine: a folder of 10,000 deleted records on a FAT32
# image is listed by the scan's hand-over, then sorted by each of the five
# columns, three times over, the program timing its own fills and sorts
# with their relists. The yardstick is a plain report list
# (plainlist/PlainList.cpp) filled three times with the same rows and
# texts, in the same Wine session. Prints the three times (the best of
# each) and the program's fill and sort over the plain fill. Target: 1.5
# or below for each.
set -euo pipefail
# One display and one wineserver for both programs.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' bash "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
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
  rm -f "$img.tmp"
  mkfs.fat -C -F 32 -s 1 -n BENCH "$img.tmp" 131072 >/dev/null
  mcopy -i "$img.tmp" "$files"/* ::/
  mdel -i "$img.tmp" "::/*.JPG"
  rm -rf "$files"
  mv "$img.tmp" "$img"
fi
win=$root/build/win
if [ ! -f "$win/build.ninja" ]; then
  cmake -S "$root" -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DOMBREL_TEST_SEAMS=ON -DOMBREL_NATIVE_BIN="$root/build/native/bin" >/dev/null
fi
cmake --build "$win" -j4 --target Ombrel results_journey_tests >/dev/null

# The yardstick: its rows are the ones the program lists for the drive's
# root, as the engine reports them.
plain=$BENCH_DIR/PlainList.exe
texts=$BENCH_DIR/listsort.txt
x86_64-w64-mingw32-windres -I "$here/plainlist" "$here/plainlist/PlainList.rc" -O coff -o "$BENCH_DIR/PlainList.res.o"
x86_64-w64-mingw32-g++-posix -O2 -static -o "$plain" "$here/plainlist/PlainList.cpp" "$BENCH_DIR/PlainList.res.o" \
  -lcomctl32
"$TVDUMP" --fs FAT32 --image "$img" J: | python3 "$here/plainlist/rows.py" J: > "$texts"

. "$here/wine.inc"
bench_prefix
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
"$root/tools/wine-drive" J "$img"
wineserver -w
trap '"$root/tools/wine-drive" -d J; "$root/tools/wine-prefix" stop' EXIT
# Kept up between the two programs, so that neither pays for its start.
wineserver -p

plain_out=$("$root/tools/wine-exec" "$plain" "$(winepath -w "$texts")" | tr -d '\r')
t_plain=$(echo "$plain_out" | sed -n 's/^plain fill of [0-9]* rows: \([0-9.]*\)s$/\1/p')
n_plain=$(echo "$plain_out" | sed -n 's/^plain fill of \([0-9]*\) rows: .*/\1/p')
[ -n "$t_plain" ] || { echo "listsort: the plain list did not fill" >&2; exit 1; }
out=$("$root/tools/wine-exec" "$win/bin/results_journey_tests.exe" --gtest_also_run_disabled_tests \
        --gtest_filter='*ListSortBenchmark' | tr -d '\r' || true)
echo "$out" | grep -E '^(sort by|fill of|best fill|.*Failure)' || true
t_fill=$(echo "$out" | sed -n 's/^best fill of [0-9]* rows: \([0-9.]*\)s.*/\1/p')
t_sort=$(echo "$out" | sed -n 's/.*sort and relist: best \([0-9.]*\)s.*/\1/p')
[ -n "$t_fill" ] && [ -n "$t_sort" ] || { echo "listsort: the program's fill or sort did not end" >&2; exit 1; }
# Both lists hold the same rows.
n_fill=$(echo "$out" | sed -n 's/^best fill of \([0-9]*\) rows: .*/\1/p')
[ "$n_fill" = "$n_plain" ] || { echo "listsort: the program listed $n_fill rows, the plain list $n_plain" >&2; exit 1; }
echo "plain list fill: ${t_plain}s; program fill: ${t_fill}s; program sort and relist: ${t_sort}s (best of each)"
python3 -c "print(f'ratio fill/plain fill: {$t_fill/$t_plain:.2f}; ratio sort/plain fill: {$t_sort/$t_plain:.2f} (target 1.5 or below)')"
