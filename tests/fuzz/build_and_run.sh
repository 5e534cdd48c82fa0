#!/bin/bash
# Builds the engine's fuzz targets, and the program's target of hostile
# record sequences, with clang's libFuzzer and the address and
# undefined-behaviour sanitizers, makes seed images with the fixture
# scripts, then runs every target for SECONDS (default 20) each, at most
# JOBS (default 4) at a time. A target that crashes, hangs (5 s) or asks
# for more than 2 GiB fails the run; its input is left in OUT/artifacts.
#   build_and_run.sh [SECONDS]     OUT defaults to build/fuzz
# Needs a native build (build/native) for the NTFS fixture tool.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-20}
jobs=${JOBS:-4}
out=${FUZZ_OUT:-$root/build/fuzz}
native=${NATIVE_BUILD:-$root/build/native}
mkdir -p "$out/obj" "$out/artifacts"

cxx=${CXX_FUZZ:-clang++-14}
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=alignment
       -fno-sanitize-recover=all -fno-omit-frame-pointer -DTARVIK_BUILD
       -I"$root/interfaces" -I"$root/Tarvik" -I"$root/Ombrel/core/scan" -I"$root/Ombrel/core/bus")

# The engine and the program's descent rule once, then each target linked
# against them.
objs=()
pids=()
while IFS= read -r src; do
  obj="$out/obj/$(echo "${src#$root/}" | tr / _).o"
  objs+=("$obj")
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find "$root/Tarvik" "$root/interfaces" "$root/Ombrel/core/scan/ScanDescent.h" "$root/Ombrel/core/bus/EngineFunctions.h" "$root/Ombrel/core/bus/LinkedEngine.h" -name '*.h' -newer "$obj" -print -quit)" ]; then
    "$cxx" "${flags[@]}" -c "$src" -o "$obj" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  fi
done < <( (find "$root/Tarvik" -name '*.cpp' ! -name TvDeviceWin32.cpp; echo "$root/Ombrel/core/scan/ScanDescent.cpp") | sort)
for p in "${pids[@]}"; do wait "$p"; done
# The program's own code that records from a volume pass through.
core_flags=("${flags[@]}")
for dir in "$root"/Ombrel/core/*/; do core_flags+=(-I"${dir%/}"); done
core_objs=()
pids=()
for src in scan/ScanRun scan/ScanReach scan/ScanJob scan/ScanDescent scan/FileSystemNames scan/FoundRecords scan/FormatPaths \
           scan/ProgressModel results/ResultTreeModel results/FileListRules recovery/SafeNames recovery/RecoveryPlan; do
  obj="$out/obj/core_$(echo "$src" | tr / _).o"
  core_objs+=("$obj")
  if [ ! -f "$obj" ] || [ -n "$(find "$root/Ombrel/core" "$root/interfaces" -newer "$obj" -print -quit)" ]; then
    "$cxx" "${core_flags[@]}" -c "$root/Ombrel/core/$src.cpp" -o "$obj" &
    pids+=($!)
  fi
done
for p in "${pids[@]}"; do wait "$p"; done
targets=(fuzz_fat fuzz_exfat fuzz_ntfs fuzz_structures fuzz_records)
link=("${flags[@]/-fsanitize=fuzzer-no-link,/-fsanitize=fuzzer,}")
for t in fuzz_fat fuzz_exfat fuzz_ntfs fuzz_structures; do
  "$cxx" "${link[@]}" "$root/tests/fuzz/$t.cpp" "${objs[@]}" -o "$out/$t" &
done
"$cxx" "${core_flags[@]/-fsanitize=fuzzer-no-link,/-fsanitize=fuzzer,}" "$root/tests/fuzz/fuzz_records.cpp" \
  "${core_objs[@]}" -o "$out/fuzz_records" &
wait

# Seeds: the fixture images, cut to their first MiBs (the boot sector, the
# tables, the root and the first files or MFT records).
seeds=$out/seeds
# Fixture images: those the native build's tests made already, or made here.
images() { # KIND SCRIPT [ARGS...]: OUT/images/KIND holds the images of KIND
  local kind=$1 script=$2
  shift 2
  rm -rf "${out:?}/images/$kind"
  if [ -f "$native/fixtures/$kind/.made" ]; then
    ln -s "$native/fixtures/$kind" "$out/images/$kind"
  else
    "$root/tests/fixtures/$script" "$out/images/$kind" "$@" >/dev/null
  fi
}
if [ ! -f "$seeds/.made" ]; then
  rm -rf "$seeds" && mkdir -p "$seeds"/{fat,exfat,ntfs,structures} "$out/images"
  images fat make_fat_images.sh
  for i in fat12 fat16 fat32; do head -c 1M "$out/images/fat/$i.img" > "$seeds/fat/$i"; done
  # Deleted folders whose reads end open: the survey of the tree and the
  # further clusters it ties.
  images growth make_growth_images.sh
  for i in fill16 fill32 turns-empty turns-data taken16; do
    head -c 1M "$out/images/growth/$i.img" > "$seeds/fat/$i"
  done
  # And a small floppy-like volume: quick to run, every region in a few KiB.
  tiny=$out/images/tiny-fat.img
  rm -f "$tiny" && mkfs.fat -C -s 1 -r 32 "$tiny" 160 >/dev/null
  for n in a b c; do head -c 1500 "$out/images/fat/src/report.doc" > "$out/images/$n.txt"; done
  export MTOOLS_SKIP_CHECK=1
  mmd -i "$tiny" ::/dir ::/dir/sub
  mcopy -i "$tiny" "$out/images/a.txt" "::/A long name.txt"
  mcopy -i "$tiny" "$out/images/b.txt" ::/dir/b.txt
  mcopy -i "$tiny" "$out/images/c.txt" ::/dir/sub/c.txt
  mdel -i "$tiny" ::/dir/b.txt
  cp "$tiny" "$seeds/fat/tiny"
  images exfat make_exfat_images.sh
  head -c 3M "$out/images/exfat/exfat.img" > "$seeds/exfat/exfat"
  # Files whose FAT entries are not their chain, on a volume small enough to
  # be a seed whole.
  rm -rf "$out/images/exfat-chains"* && mkdir -p "$out/images/exfat-chains-src"
  truncate -s 1M "$out/images/exfat-chains.img"
  mkfs.exfat -c 4K -b 4096 "$out/images/exfat-chains.img" >/dev/null
  python3 "$root/tests/fixtures/exfat_writer.py" chains "$out/images/exfat-chains.img" "$out/images/exfat-chains-src"
  cp "$out/images/exfat-chains.img" "$seeds/exfat/chains"
  if [ -x "$native/bin/ntfs_fixture" ]; then
    images ntfs make_ntfs_images.sh "$native/bin/ntfs_fixture"
  fi
  # A small volume with small clusters keeps its MFT in the first MiBs.
  truncate -s 2M "$out/images/tiny-ntfs.img"
  mkntfs -F -q -Q -c 512 -s 512 -p 0 -H 0 -S 0 "$out/images/tiny-ntfs.img" >/dev/null 2>&1 || true
  cp "$out/images/tiny-ntfs.img" "$seeds/ntfs/tiny"
  for i in c512 c4k; do
    [ -f "$out/images/ntfs/$i.img" ] && head -c 4M "$out/images/ntfs/$i.img" > "$seeds/ntfs/$i"
  done
  # Parser inputs: selector byte, then a root directory, a record, a block.
  python3 - "$out/images" "$seeds/structures" <<'PY'
import os, sys
images, dst = sys.argv[1], sys.argv[2]
def save(name, sel, data):
    open(os.path.join(dst, name), 'wb').write(bytes([sel]) + data)
fat = open(os.path.join(images, 'fat', 'fat12.img'), 'rb').read()
save('fatdir', 0, fat[0x2600:0x2600 + 1024])
ex = open(os.path.join(images, 'exfat', 'exfat.img'), 'rb').read()
i = ex.find(b'\x85', 0x100000)
if i > 0: save('exset', 1, ex[i:i + 96])
save('runs', 2, bytes([0x11, 0x20, 0x10, 0x21, 0x08, 0x00, 0x01, 0]))
for n in ('ntfs/c4k.img', 'tiny-ntfs.img'):
    p = os.path.join(images, n)
    if not os.path.exists(p): continue
    d = open(p, 'rb').read()
    j = d.find(b'FILE0')
    if j >= 0:
        save('record-' + os.path.basename(n), 3, d[j + 5 * 1024:j + 6 * 1024])
    k = d.find(b'INDX')
    if k >= 0:
        save('indx-' + os.path.basename(n), 4, d[k:k + 4096])
PY
  touch "$seeds/.made"
fi

# A small volume formatted again with other clusters, within the bytes the
# target sweeps: the sweep works out the layout before the format, and the
# copies of what it lists read by it.
if [ ! -f "$seeds/fat/reformatted" ]; then
  again=$out/images/reformatted.img
  mkdir -p "$out/images/reformatted-src"
  python3 "$root/tests/fixtures/fixture_bytes.py" --into "$out/images/reformatted-src" x.txt 3000 y.bin 9000 z.txt 700
  rm -f "$again" && mkfs.fat -C -s 1 -r 32 "$again" 200 >/dev/null
  export MTOOLS_SKIP_CHECK=1
  mmd -i "$again" ::/a ::/a/b ::/c
  mcopy -i "$again" "$out/images/reformatted-src/x.txt" ::/a/
  mcopy -i "$again" "$out/images/reformatted-src/y.bin" ::/a/b/
  mcopy -i "$again" "$out/images/reformatted-src/z.txt" ::/c/
  mkfs.fat -s 4 -r 32 "$again" >/dev/null
  cp "$again" "$seeds/fat/reformatted"
fi

# Clusters of deleted folders that no read from a "." cluster reaches, each
# within the bytes the target sweeps: the rest of a folder whose first
# cluster was taken, bytes that pass for entries beside a cluster that is
# one, data that runs over what the sweep found, and a folder grown one file
# at a time before a format with other clusters.
if [ ! -f "$seeds/fat/orphans-lost16" ]; then
  images orphans make_orphan_images.sh
  for i in lost16 noise16 claims16 old16; do head -c 1M "$out/images/orphans/$i.img" > "$seeds/fat/orphans-$i"; done
fi

# Lost folders at the edges of the rules that find them, within the bytes
# the target sweeps: a folder whose first cluster another file took, the
# tails of files, a deleted file's data over a deleted folder.
if [ ! -f "$seeds/fat/lost-gap" ]; then
  images lost make_lost_folder_images.sh
  for i in taken taken-p tails gap; do head -c 1M "$out/images/lost/$i.img" > "$seeds/fat/lost-$i"; done
fi

# NTFS records that the MFT alone must place and judge (recipes/ of the NTFS
# images): a folder's record taken by a later file, folders without a name
# or wiped, torn records, $MFT's runs going on in an extension record, and
# two deleted files on the same clusters.
if [ ! -f "$seeds/ntfs/recipe-shared" ] && [ -d "$out/images/ntfs/recipes" ]; then
  for i in parent-folder trip torn mftlist shared; do
    head -c 4M "$out/images/ntfs/recipes/$i.img" > "$seeds/ntfs/recipe-$i"
  done
fi

# Record scripts: a header byte (file system, scan mode), then lists of
# records as the engine would deliver them; bytes from a fixed generator.
if [ ! -d "$seeds/records" ]; then
  mkdir -p "$seeds/records.tmp"
  python3 - "$seeds/records.tmp" <<'PY'
import os, random, sys
rnd = random.Random(20)
for fs in range(4):
    for mode in (0, 4):
        data = bytes([fs | mode]) + bytes(rnd.randrange(256) for _ in range(2048))
        open(os.path.join(sys.argv[1], 'fs%d-mode%d' % (fs, mode)), 'wb').write(data)
PY
  mv "$seeds/records.tmp" "$seeds/records"
fi

declare -A maxlen=([fuzz_fat]=1048576 [fuzz_exfat]=3145728 [fuzz_ntfs]=4194304 [fuzz_structures]=8192
                   [fuzz_records]=65536)
declare -A corpus=([fuzz_fat]=fat [fuzz_exfat]=exfat [fuzz_ntfs]=ntfs [fuzz_structures]=structures
                   [fuzz_records]=records)
status=0
running=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  (cd "$out" && "$out/$t" -max_len="${maxlen[$t]}" -timeout=5 -rss_limit_mb=2048 -max_total_time="$seconds" \
      -artifact_prefix="$out/artifacts/$t-" -print_final_stats=1 \
      "$out/corpus/$t" "$seeds/${corpus[$t]}" > "$out/$t.log" 2>&1) &
  running+=($!)
  if [ ${#running[@]} -ge "$jobs" ]; then
    wait "${running[0]}" || status=1
    running=("${running[@]:1}")
  fi
done
for p in "${running[@]}"; do wait "$p" || status=1; done
for t in "${targets[@]}"; do
  echo "$t: $(grep -a -E '^(stat::number_of_executed_units|SUMMARY)' "$out/$t.log" | tr '\n' ' ')"
done
[ $status -eq 0 ] || echo "fuzz: a target failed; inputs in $out/artifacts" >&2
exit $status
