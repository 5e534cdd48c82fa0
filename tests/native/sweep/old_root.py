#!/usr/bin/env python3
"""tvdump --format-scan --recover on sticks formatted again with other
clusters whose root before the format survived it (make_old_root_images.sh):
the stick shows as it was. Every file the format left is listed, and comes
back with its bytes, under "Unknow Folder" by its path before the format:
the root's files and each folder under its name, a labelled root as an
unlabelled one. Where that root is gone (gone32.img) the names of the
folders at the top are gone with it, and only the deeper folders keep
theirs.

usage: old_root.py TVDUMP FIXTURE_DIR
"""
import os
import subprocess
import sys
import tempfile

TVDUMP, FIXTURES = sys.argv[1], sys.argv[2]
IMAGES = {'label32': 'FAT32', 'nolabel32': 'FAT32', 'gone32': 'FAT32', 'label16': 'FAT'}
failures = []


def placed(name, path):
    """Where the program places a file that lay at path before the format."""
    parts = path.split('/')
    if name == 'gone32':
        parts = parts[1:] if len(parts) > 1 else []
    return 'X:\\Unknow Folder\\' + '\\'.join(parts) if parts else None


for name, fs in IMAGES.items():
    want = {}
    with open(os.path.join(FIXTURES, name + '.files'), encoding='utf-8') as f:
        for line in f:
            size, path = line.rstrip('\n').split('\t')
            where = placed(name, path)
            if where:
                want[where] = (int(size), path)
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([TVDUMP, '--fs', fs, '--image', os.path.join(FIXTURES, name + '.img'), '--format-scan',
                              '--recover', os.path.join(out, 'r'), 'X:'], capture_output=True)
        listed = {}
        for line in run.stdout.decode('utf-8').splitlines()[:-1]:
            state, kind, size, cluster, date, path = line.split('\t')
            if kind == 'file':
                listed.setdefault(path, []).append(int(size))
        if name == 'gone32':
            # Two folders' note.txt meet in one folder without their names.
            want_listed = {'X:\\Unknow Folder\\note.txt': [1500, 2500]}
            want_listed.update({p: [s] for p, (s, _) in want.items() if not p.endswith('\\note.txt')})
            listed = {p: sorted(s) for p, s in listed.items()}
        else:
            want_listed = {p: [s] for p, (s, _) in want.items()}
        if listed != want_listed:
            failures.append(f'{name}: lists {sorted(listed)}, want {sorted(want_listed)}')
            continue
        for where, (size, path) in want.items():
            if name == 'gone32' and where.endswith('\\note.txt'):
                continue
            got = os.path.join(out, 'r', *where.split('\\')[1:])
            src = os.path.join(FIXTURES, 'src-' + name, path.replace('/', '__'))
            with open(src, 'rb') as f:
                data = f.read()
            if not os.path.isfile(got) or open(got, 'rb').read() != data:
                failures.append(f'{name}: {where} does not come back as {path} was')
        if run.returncode != 0:
            failures.append(f'{name}: exit {run.returncode}: {run.stderr.decode()[:300]}')

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
