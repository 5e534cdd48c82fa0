#!/usr/bin/env python3
"""Lost folders at the edges of the rules that find them, listed and
recovered by the program's own scans (tvdump) on the images of
make_lost_folder_images.sh, against the files written to them.

- image-*.img: a disk image kept on the stick (deleted, kept, at two
  cluster sizes, with its boot sector or without) is not the stick's old
  layout: the Unformatting Scan brings back every file of the deleted Real
  folders byte-exact, and nothing else.
- taken.img, taken-p.img: no file of Charlie, whose first cluster new.txt
  took, is listed under Alpha folder, by either scan.
- tails.img: the last clusters of files are no directories: the
  Unformatting Scan brings back the 120 files byte-exact and lists nothing
  else.
- gap.img: BIG.BIN's data would run over the deleted folder D: neither scan
  copies it, and both name it so; D.BIN comes back.
- lone.img: one lost folder does not tell the layout before a format,
  even where only one cluster size would place it: its file is listed
  and not copied.
- block.img: a full folder made first keeps none made after it from
  growing: the Quick Scan lists every file of every folder, as on
  noblock.img.

usage: lost_folders.py TVDUMP FIXTURE_DIR
"""
import collections
import os
import subprocess
import sys
import tempfile

TVDUMP, FIXTURES = sys.argv[1], sys.argv[2]
failures = []


def tvdump(image, fs, *args):
    """Lists (and with --recover copies): the entries, the reasons named, the exit code."""
    run = subprocess.run([TVDUMP, '--fs', fs, '--image', os.path.join(FIXTURES, image), *args, 'E:'],
                         capture_output=True)
    entries = [line.split('\t') for line in run.stdout.decode('utf-8').splitlines() if '\t' in line]
    reasons = {}
    for line in run.stderr.decode('utf-8').splitlines():
        if line.startswith('not recovered: '):
            path, _, why = line[len('not recovered: '):].partition('\t')
            reasons[path] = why
    return entries, reasons, run.returncode


def recovered(image, fs, *args):
    """The files a recovery writes, by name: their bytes, and the reasons named."""
    with tempfile.TemporaryDirectory() as out:
        entries, reasons, code = tvdump(image, fs, *args, '--recover', os.path.join(out, 'r'))
        files = collections.defaultdict(list)
        for folder, _, names in os.walk(os.path.join(out, 'r')):
            for name in names:
                with open(os.path.join(folder, name), 'rb') as f:
                    files[name].append(f.read())
        return entries, files, reasons, code


def sources(name):
    folder = os.path.join(FIXTURES, 'src-' + name)
    result = {}
    for n in os.listdir(folder):
        with open(os.path.join(folder, n), 'rb') as f:
            result[n] = f.read()
    return result


def check_all_back(image, fs, want, *args):
    """Every source file comes back once, byte-exact, and nothing else."""
    _, files, reasons, code = recovered(image, fs, *args)
    for name, data in want.items():
        got = files.get(name, [])
        if got != [data]:
            failures.append(f'{image}: {name} comes back {len(got)} times, '
                            f'{sum(g == data for g in got)} of them byte-exact')
    others = sorted(set(files) - set(want))
    if others:
        failures.append(f'{image}: brings back {len(others)} files that were never written, {others[:3]}')
    if reasons or code != 0:
        failures.append(f'{image}: exit {code}, names {dict(list(reasons.items())[:3])}')


for image in ('image-512.img', 'image-2k.img', 'image-512-kept.img', 'image-512-noboot.img'):
    check_all_back(image, 'FAT32', sources(image[:-4]), '--format-scan')

for image in ('taken.img', 'taken-p.img'):
    charlie = {n for n in sources(image[:-4]) if n.startswith('D0')}
    for args in ((), ('--format-scan',)):
        entries, _, _ = tvdump(image, 'FAT32', *args)
        for state, kind, size, cluster, date, path in entries:
            if '\\Alpha folder\\' in path and kind == 'file' and size == '1010':
                failures.append(f'{image} {" ".join(args)}: {path} of Charlie folder is listed under Alpha folder')

check_all_back('tails.img', 'FAT32', sources('tails'), '--format-scan')

for args in ((), ('--format-scan',)):
    _, files, reasons, code = recovered('gap.img', 'FAT', *args)
    scan = ' '.join(args) or 'quick'
    big = [why for path, why in reasons.items() if path.endswith('_IG.BIN')]
    if big != ['runs over another file or folder found']:
        failures.append(f'gap.img {scan}: BIG.BIN is named {big}, files back {sorted(files)}')
    if files.get('_.BIN') != [sources('gap')['D.BIN']]:
        failures.append(f'gap.img {scan}: D.BIN does not come back as it was written')
    if code != 3:
        failures.append(f'gap.img {scan}: exit {code}, want 3')


entries, files, reasons, code = recovered('lone.img', 'FAT', '--format-scan')
lone = [why for path, why in reasons.items() if path.endswith('LONE.TXT')]
if files or lone != ['the old layout is not known']:
    failures.append(f'lone.img: brings back {sorted(files)}, names LONE.TXT {lone}')


def listed_below_folders(image):
    entries, _, _ = tvdump(image, 'FAT32')
    return sorted(path.split('\\', 2)[2] for state, kind, size, cluster, date, path in entries
                  if kind == 'file' and '\\folder ' in path)


block, noblock = listed_below_folders('block.img'), listed_below_folders('noblock.img')
if block != noblock or len(noblock) != 40 * 8:
    failures.append(f'block.img: the Quick Scan lists {len(block)} files of the folders, '
                    f'{len(noblock)} without BLOCK, of {40 * 8}')

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
