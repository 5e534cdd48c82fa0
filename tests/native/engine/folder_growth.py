#!/usr/bin/env python3
"""Deleted folders whose further clusters lie where the driver put them,
listed by the program's own Quick Scan (tvdump) on the images of
make_growth_images.sh.

- fill16.img, fill32.img: every photo of "Holiday 2024" is listed under it
  and comes back with the bytes put on the image, as tsk_recover brings
  each back.
- turns-empty.img, turns-data.img: two folders filled in turn, then
  deleted: nothing of one is listed under the other, and what is listed
  comes back with its own bytes.
- taken16.img, taken32.img: the deleted folder Old, whose first cluster the
  present New holds now, lists nothing; New lists its file.
- contested.img: the cluster right behind PARENT is not tied to it, since
  the folder SUB found there could own it too; DOWN's, which PARENT could
  own, neither.

usage: folder_growth.py TVDUMP FIXTURE_DIR
"""
import filecmp
import hashlib
import os
import subprocess
import sys
import tempfile

HOLIDAY = 'E:\\Holiday 2024\\'


def tvdump(image, fs, *args):
    run = subprocess.run([TVDUMP, '--fs', fs, '--image', os.path.join(FIXTURES, image), *args, 'E:'],
                         capture_output=True)
    if run.returncode not in (0, 3):
        raise SystemExit(f'tvdump {image}: exit {run.returncode}: {run.stderr.decode()}')
    lines = run.stdout.decode('utf-8').splitlines()
    return [line.split('\t') for line in lines if '\t' in line], lines[-1] if lines else ''


def below(entries, folder):
    """The names listed right below a folder."""
    return sorted(path[len(folder):] for (*_, path) in entries
                  if path.startswith(folder) and '\\' not in path[len(folder):])


def sha(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()


def check_fill(failures, image, fs):
    src = os.path.join(FIXTURES, 'fill-src')
    want = sorted(os.listdir(src))
    entries, _ = tvdump(image, fs)
    got = below(entries, HOLIDAY)
    if got != want:
        failures.append(f'{image}: lists {len(got)} of the {len(want)} photos under Holiday 2024, '
                        f'missing {sorted(set(want) - set(got))[:3]}, not there {sorted(set(got) - set(want))[:3]}')
    with tempfile.TemporaryDirectory() as out:
        tvdump(image, fs, '--recover', os.path.join(out, 'tv'))
        subprocess.run(['tsk_recover', os.path.join(FIXTURES, image), os.path.join(out, 'tsk')], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        by_tsk = {sha(os.path.join(d, n)) for d, _, names in os.walk(os.path.join(out, 'tsk')) for n in names}
        for name in want:
            copy = os.path.join(out, 'tv', 'Holiday 2024', name)
            source = os.path.join(src, name)
            if not os.path.isfile(copy) or not filecmp.cmp(copy, source, shallow=False):
                failures.append(f'{image}: {name} does not come back as it was put')
            if sha(source) not in by_tsk:
                failures.append(f'{image}: tsk_recover does not bring back {name}, the peer of this check')


def check_turns(failures, image, fs, folders, own, src=None):
    """folders: the two deleted folders as listed; own(folder, name): whether
    a name listed below a folder is one of its own files."""
    entries, _ = tvdump(image, fs)
    for folder in folders:
        names = below(entries, f'E:\\{folder}\\')
        if not names:
            failures.append(f'{image}: lists nothing under {folder}')
        for name in names:
            if not own(folder, name):
                failures.append(f'{image}: lists {name} under {folder}, another folder\'s file')
    if src:
        with tempfile.TemporaryDirectory() as out:
            tvdump(image, fs, '--recover', out)
            for folder in folders:
                for name in os.listdir(os.path.join(out, folder)):
                    source = os.path.join(FIXTURES, src, name)
                    if not filecmp.cmp(os.path.join(out, folder, name), source, shallow=False):
                        failures.append(f'{image}: {folder}\\{name} does not come back as it was put')


def check_taken(failures, image, fs):
    entries, _ = tvdump(image, fs)
    for name in below(entries, 'E:\\Keep\\Old\\'):
        failures.append(f'{image}: lists {name} under the deleted Old, whose first cluster New holds')
    in_new = below(entries, 'E:\\New\\')
    if in_new != ['new.txt']:
        failures.append(f'{image}: New lists {in_new}')


def check_contested(failures):
    entries, _ = tvdump('contested.img', 'FAT')
    # Deleted short names show "_" for their first letter.
    for folder, numbers in (('_ARENT', range(101, 115)), ('_OWN', range(301, 315))):
        want = ['_%d.TXT' % n for n in numbers]
        got = below(entries, f'E:\\{folder}\\')
        if got != want:
            failures.append(f'contested.img: {folder} lists {got}, want its first cluster\'s {want[0]} to {want[-1]}')


def main():
    failures = []
    check_fill(failures, 'fill16.img', 'FAT')
    check_fill(failures, 'fill32.img', 'FAT32')
    # Deleted short names show "_" for their first letter: FA's files _A01
    # and on, FB's _B01 and on.
    check_turns(failures, 'turns-empty.img', 'FAT', ('_A', '_B'), lambda f, n: n.startswith(f))
    check_turns(failures, 'turns-data.img', 'FAT32', ('Alpha', 'Beta'),
                lambda f, n: n.startswith(f.lower() + ' file '), 'turns-src')
    check_taken(failures, 'taken16.img', 'FAT')
    check_taken(failures, 'taken32.img', 'FAT32')
    check_contested(failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    TVDUMP, FIXTURES = sys.argv[1:3]
    sys.exit(main())
