#!/usr/bin/env python3
"""tvdump --format-scan --recover on volumes formatted again, with the same
layout or another (make_reformat_images.sh): every file it lists is one the
old folders held, listed and written under the path the program places it
at, and comes back as the bytes it had before the format, or is named as
overwritten where the new volume covers its first cluster; the exit code
says whether all came back. Where the lost folders agree on no
single layout, their files are listed and none is copied. A file is listed
under its long name whole, put together from its own slots only, or else
under its short name, and a file listed under its long name comes back with
the bytes written under that name.

usage: tvdump_reformat.py TVDUMP FIXTURE_DIR
"""
import collections
import filecmp
import hashlib
import os
import re
import shutil
import subprocess
import sys

tvdump, fixtures = sys.argv[1], sys.argv[2]
failures = []


def fail(image, what):
    failures.append('%s: %s' % (image, what))


def run(fs, image):
    out = os.path.join(fixtures, 'out-' + image)
    shutil.rmtree(out, ignore_errors=True)
    p = subprocess.run([tvdump, '--fs', fs, '--image', os.path.join(fixtures, image + '.img'), '--format-scan',
                        '--recover', out, 'X:'], capture_output=True)
    lines = p.stdout.decode('utf-8').splitlines()
    files = []
    for line in lines[:-1]:
        state, kind, size, cluster, date, path = line.split('\t')
        if kind == 'file':
            files.append((int(cluster), int(size), path))
    errors = [e for e in p.stderr.decode('utf-8').splitlines() if e]
    return p.returncode, files, lines[-1] if lines else '', errors, out


def recovered_path(out, path):
    return os.path.join(out, *(path[3:] if path.startswith('X:\\') else path).split('\\'))


def placed(old_path):
    """Where the program places a file of a folder that the format cut off
    (its path before the format, "/" between folders): the names of the
    folders at the top went with the old root, so what they held lies below
    "Unknow Folder", each deeper folder under its name."""
    return 'X:\\Unknow Folder\\' + '\\'.join(old_path.split('/')[1:])


def check_layout(fs, image):
    truth = {}
    with open(os.path.join(fixtures, image + '.img.files'), encoding='utf-8') as f:
        for line in f:
            cluster, size, what, digest, path = line.rstrip('\n').split('\t')
            truth[(int(cluster), int(size), placed(path))] = (what, digest)
    code, files, last, errors, out = run(fs, image)
    if collections.Counter(files) != collections.Counter(truth.keys()):
        fail(image, 'listed %s, want %s' % (sorted(files), sorted(truth)))
    want_errors, exact = [], 0
    for cluster, size, path in files:
        if (cluster, size, path) not in truth:
            continue
        what, digest = truth[(cluster, size, path)]
        got = recovered_path(out, path)
        if what == 'overwritten':
            want_errors.append('not recovered: %s\toverwritten' % path)
            if os.path.exists(got):
                fail(image, '%s is overwritten, yet copied' % path)
            continue
        exact += 1
        if not os.path.isfile(got):
            fail(image, '%s not recovered' % path)
        elif hashlib.sha256(open(got, 'rb').read()).hexdigest() != digest:
            fail(image, '%s: other bytes than before the format' % path)
    if sorted(errors) != sorted(want_errors):
        fail(image, 'stderr %s, want %s' % (errors, want_errors))
    if last != 'recovered %d of %d files' % (exact, len(files)):
        fail(image, 'last line %r' % last)
    if code != (3 if want_errors else 0):
        fail(image, 'exit %d' % code)
    if not exact:
        fail(image, 'nothing to compare')


def check_unknown(fs, image):
    with open(os.path.join(fixtures, image + '.img.names')) as f:
        names = ['X:\\Unknow Folder\\' + n for n in f.read().split()]
    code, files, last, errors, out = run(fs, image)
    if sorted(p for _, _, p in files) != sorted(names):
        fail(image, 'listed %s, want %s' % (files, names))
    want = sorted('not recovered: %s\tthe old layout is not known' % n for n in names)
    if sorted(errors) != want:
        fail(image, 'stderr %s, want %s' % (errors, want))
    copied = [f for _, _, fs_ in os.walk(out) for f in fs_] if os.path.isdir(out) else []
    if copied or code != 3 or last != 'recovered 0 of %d files' % len(names):
        fail(image, 'copied %s, exit %d, last line %r' % (copied, code, last))


def check_names(fs, image, src, deleted):
    written = set(os.listdir(os.path.join(fixtures, src)))
    code, files, last, errors, out = run(fs, image)
    names = []
    for _, _, path in files:
        name = path.split('\\')[-1]
        names.append(name)
        if name in written:
            got = recovered_path(out, path)
            if not os.path.isfile(got) or not filecmp.cmp(got, os.path.join(fixtures, src, name), shallow=False):
                fail(image, '%s does not come back as it was written' % path)
        elif not re.fullmatch(r'[^a-z .]{1,8}(\.[^a-z .]{1,3})?', name):
            fail(image, 'lists %r, neither a name written nor a short name' % path)
    if deleted not in names:
        fail(image, 'does not list %s' % deleted)


for fs, image in [('FAT', 'fat16r'), ('FAT32', 'fat32r'), ('FAT', 'fat16-2k-8k'), ('FAT32', 'fat16-fat32'),
                  ('FAT32', 'fat32-1k-4k')]:
    check_layout(fs, image)
for fs, image in [('FAT', 'fat16x'), ('FAT32', 'fat32x')]:
    check_unknown(fs, image)
check_names('FAT32', 'fat32-names', 'names-src', 'Invoice e1-0005.mp3')
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
