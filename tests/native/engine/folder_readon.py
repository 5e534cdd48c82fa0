#!/usr/bin/env python3
"""Deleted and lost folders whose FAT chains are gone, listed whole by the
program's own scans (tvdump) on the images of make_folder_images.sh.

- Trip, deleted: the Quick Scan lists its 80 files, and each comes back with
  the bytes put on the image.
- Trip, lost by a quick format: the Unformatting Scan finds the 80 files
  below "Unknow Folder" (Trip's name went with the root), and each comes
  back there with the bytes put on the image.
- stops.img: below each test folder the Quick Scan lists exactly what the
  folder holds, its second cluster found past what lies right behind its
  first: never file data, a subfolder's entries or another folder's
  cluster, and nothing past a present folder's end of chain.
- stops-lost.img: every name that the Unformatting Scan finds was put there.

usage: folder_readon.py TVDUMP FIXTURE_DIR
"""
import filecmp
import os
import subprocess
import sys
import tempfile
from collections import Counter

FOLDERS = ('Noise', 'Text', 'Zeros', 'Outer', 'Keep', 'Gone')


def tvdump(*args):
    run = subprocess.run([TVDUMP, *args], capture_output=True)
    if run.returncode != 0:
        raise SystemExit(f'tvdump {" ".join(args)}: exit {run.returncode}: {run.stderr.decode()}')
    lines = run.stdout.decode('utf-8').splitlines()
    return [line.split('\t') for line in lines if '\t' in line], lines[-1] if lines else ''


def check_trip(failures, image, fs_args, folder, out_folder):
    src = os.path.join(FIXTURES, 'trip-src')
    want = sorted(os.listdir(src))
    entries, _ = tvdump('--fs', 'FAT32', '--image', image, *fs_args, 'E:')
    got = sorted(path[len(folder):] for (_, kind, _, _, _, path) in entries
                 if kind == 'file' and path.startswith(folder))
    if got != want:
        failures.append(f'{image}: lists {len(got)} of the {len(want)} files of Trip, '
                        f'missing {sorted(set(want) - set(got))[:5]}, not there {sorted(set(got) - set(want))[:5]}')
    with tempfile.TemporaryDirectory() as out:
        _, last = tvdump('--fs', 'FAT32', '--image', image, *fs_args, '--recover', out, 'E:')
        if last != f'recovered {len(want)} of {len(want)} files':
            failures.append(f'{image}: {last}')
        for name in want:
            copy = os.path.join(out, out_folder, name)
            if not os.path.isfile(copy) or not filecmp.cmp(copy, os.path.join(src, name), shallow=False):
                failures.append(f'{image}: {name} does not come back as it was put')


def check_stops(failures):
    image = os.path.join(FIXTURES, 'stops.img')
    with open(image + '.expect', encoding='utf-8') as f:
        want = Counter(f.read().splitlines())
    entries, _ = tvdump('--fs', 'FAT', '--image', image, 'E:')
    below = tuple(f'E:\\{folder}\\' for folder in FOLDERS)
    got = Counter(path for (*_, path) in entries if path.startswith(below))
    for path in sorted(got - want):
        failures.append(f'stops.img: lists {path}, which is not there')
    for path in sorted(want - got):
        failures.append(f'stops.img: does not list {path}')

    with open(image + '.names', encoding='utf-8') as f:
        names = set(f.read().splitlines())
    entries, _ = tvdump('--fs', 'FAT', '--image', os.path.join(FIXTURES, 'stops-lost.img'), '--format-scan', 'E:')
    # Each name on a placed path below the drive, "Unknow Folder" aside.
    found = {name for (*_, path) in entries for name in path.split('\\')[1:]} - {'Unknow Folder'}
    for name in sorted(found):
        if name not in names:
            failures.append(f'stops-lost.img: the sweep finds {name!r}, which was never put there')
    if not found:
        failures.append('stops-lost.img: the sweep finds nothing')


def main():
    failures = []
    check_trip(failures, os.path.join(FIXTURES, 'trip-deleted.img'), (), 'E:\\Trip\\', 'Trip')
    check_trip(failures, os.path.join(FIXTURES, 'trip-lost.img'), ('--format-scan',), 'E:\\Unknow Folder\\',
               'Unknow Folder')
    check_stops(failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    TVDUMP, FIXTURES = sys.argv[1:3]
    sys.exit(main())
