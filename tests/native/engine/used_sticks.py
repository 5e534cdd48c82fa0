#!/usr/bin/env python3
"""The deleted files brought back from sticks used as people use them
(tests/fixtures/make_used_sticks.sh), by the program's own scans (tvdump)
beside tsk_recover, counted against the bytes the stick's script wrote.

For each image and each way (tsk_recover; the Quick Scan; the Quick and
Unformatting Scans together) it counts:
  exact  deleted file versions (of one byte or more) that come back with
         their own bytes
  wrong  files that come back under the name of a deleted file but with
         bytes of no version of it
  placed (the program's scans) exact ones listed under another folder than
         their own

usage: used_sticks.py TVDUMP FIXTURE_DIR [--quick] [--quick-floors G=N,...] [--target]
  --quick   fails unless the Quick Scan lists no file under another folder
            than its own, brings back no more files of wrong bytes than
            tsk_recover, and brings back byte-exact every deleted file that
            tsk_recover brings back byte-exact from the directory tree (not
            from its $OrphanFiles: those are the Unformatting Scan's)
  --quick-floors  fails where the Quick Scan brings back fewer than N files
            byte-exact from the image of geometry G
  --target  fails unless the Quick and Unformatting Scans together bring
            back at least as many as tsk_recover, with no more files of
            wrong bytes
"""
import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

GEOMETRIES = ('fat16-512', 'fat32-512', 'fat32-4k')
FS = {'fat16-512': 'FAT', 'fat32-512': 'FAT32', 'fat32-4k': 'FAT32'}


def sha(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()


def files_below(root):
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            yield os.path.relpath(path, root), path


class Versions:
    """The deleted versions of one image, found by bytes or by name."""

    def __init__(self, manifest):
        self.deleted = [d for d in manifest['deleted'] if d['size'] > 0]
        self.by_sha = {d['sha256']: d for d in self.deleted}
        self.present = {p['sha256'] for p in manifest['present']}
        self.names = set()
        for d in self.deleted:
            self.names.add(d['name'].lower())
            # A deleted short name shows its first character as "_".
            self.names.add('_' + d['short'][1:].lower())

    def named(self, name):
        # tvdump names a second file of one name "name (2).ext".
        plain = re.sub(r' \(\d+\)(?=\.[^.]*$|$)', '', name).lower()
        return plain in self.names or ('_' + plain[1:]) in self.names


def names_folder(listed, own):
    """Whether a folder path as listed names the folder own. A deleted
    folder's name may have lost long-name slots to later entries (the
    first 13 characters a slot remain) or show only its short name with
    "_" first."""
    a, b = listed.split('/') if listed else [], own.split('/') if own else []
    return len(a) == len(b) and all(x == y or (x and y.startswith(x)) or x.startswith('_') for x, y in zip(a, b))


def count(versions, recovered, placed_check=False):
    """recovered: (relative path, file) pairs. Returns exact version keys,
    wrong-byte paths and misplaced version keys: those listed under a
    folder that is not theirs, or among the files of another folder."""
    exact, wrong, misplaced = set(), set(), set()
    by_folder = {}
    for rel, path in recovered:
        if os.path.getsize(path) == 0:
            continue
        h = sha(path)
        d = versions.by_sha.get(h)
        if d:
            exact.add(h)
            folder = os.path.dirname(rel).replace(os.sep, '/')
            by_folder.setdefault(folder, {}).setdefault(d['folder'], set()).add(h)
            if placed_check and not names_folder(folder, d['folder']):
                misplaced.add(h)
        elif h not in versions.present and versions.named(os.path.basename(rel)):
            wrong.add(rel)
    if placed_check:
        for owners in by_folder.values():
            largest = max(owners.values(), key=len)
            for files in owners.values():
                if files is not largest:
                    misplaced |= files
    return exact, wrong, misplaced


def tsk(image, out):
    subprocess.run(['tsk_recover', image, out], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return list(files_below(out))


def tvdump(tool, image, fs, out, *args):
    run = subprocess.run([tool, '--fs', fs, '--image', image, *args, '--recover', out, 'E:'],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if run.returncode not in (0, 3):
        raise SystemExit(f'tvdump on {image}: exit {run.returncode}')
    return list(files_below(out))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('tvdump')
    parser.add_argument('fixtures')
    parser.add_argument('--quick', action='store_true')
    parser.add_argument('--quick-floors', default='')
    parser.add_argument('--target', action='store_true')
    a = parser.parse_args()
    floors = dict((g, int(n)) for g, _, n in (f.partition('=') for f in a.quick_floors.split(',') if f))
    failures = []
    print('%-10s %8s | %-19s | %-19s | %-19s' % ('image', 'deleted', 'tsk_recover', 'Quick Scan',
                                                 'Quick + Unformatting'))
    for g in GEOMETRIES:
        image = os.path.join(a.fixtures, g + '.img')
        with open(image + '.json', encoding='utf-8') as f:
            versions = Versions(json.load(f))
        with tempfile.TemporaryDirectory() as work:
            by_tsk = tsk(image, os.path.join(work, 'tsk'))
            t_exact, t_wrong, _ = count(versions, by_tsk)
            t_tree, _, _ = count(versions, [(rel, path) for rel, path in by_tsk if not rel.startswith('$OrphanFiles')])
            quick = tvdump(a.tvdump, image, FS[g], os.path.join(work, 'quick'))
            q_exact, q_wrong, q_misplaced = count(versions, quick, placed_check=True)
            formatted = tvdump(a.tvdump, image, FS[g], os.path.join(work, 'format'), '--format-scan')
            f_exact, f_wrong, _ = count(versions, formatted)
        both_exact, both_wrong = q_exact | f_exact, len(q_wrong) + len(f_wrong)
        print('%-10s %8d | exact %4d wrong %3d | exact %4d wrong %3d | exact %4d wrong %3d'
              % (g, len(versions.deleted), len(t_exact), len(t_wrong), len(q_exact), len(q_wrong),
                 len(both_exact), both_wrong))
        if q_misplaced:
            print('  Quick Scan: %d exact files listed under another folder than their own' % len(q_misplaced))
        if a.quick:
            if q_misplaced:
                failures.append(f'{g}: the Quick Scan lists {len(q_misplaced)} files under another folder')
            if len(q_wrong) > len(t_wrong):
                failures.append(f'{g}: the Quick Scan brings back {len(q_wrong)} files of wrong bytes, '
                                f'tsk_recover {len(t_wrong)}: {sorted(q_wrong)[:3]}')
            if t_tree - q_exact:
                failures.append(f'{g}: the Quick Scan does not bring back {len(t_tree - q_exact)} files that '
                                f'tsk_recover brings back from the tree')
        if len(q_exact) < floors.get(g, 0):
            failures.append(f'{g}: the Quick Scan brings back {len(q_exact)}, fewer than {floors[g]}')
        if a.target:
            if len(both_exact) < len(t_exact):
                failures.append(f'{g}: the two scans bring back {len(both_exact)}, tsk_recover {len(t_exact)}')
            if both_wrong > len(t_wrong):
                failures.append(f'{g}: the two scans bring back {both_wrong} files of wrong bytes, '
                                f'tsk_recover {len(t_wrong)}')
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
