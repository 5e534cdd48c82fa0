#!/usr/bin/env python3
"""Compares tvdump's quick scan of a FAT image with The Sleuth Kit.

Every entry that `fls -r -p` lists must appear in tvdump's listing with the
same state, kind, size (files) and first cluster (from `istat`'s first
sector). Entries that tvdump lists beyond fls must lie under a deleted folder.

usage: fat_oracle.py TVDUMP IMAGE FAT|FAT32
"""
import re
import struct
import subprocess
import sys


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout.decode('utf-8', 'replace')


def geometry(image):
    with open(image, 'rb') as f:
        b = f.read(512)
    bps, spc, reserved, fats, root_entries, total16, fat16 = struct.unpack_from('<HBHBHHxH', b, 11)
    fat32 = struct.unpack_from('<I', b, 36)[0]
    fat_sectors = fat16 or fat32
    root_sectors = (root_entries * 32 + bps - 1) // bps
    return spc, reserved + fats * fat_sectors + root_sectors


def tvdump_listing(tvdump, image, fs):
    out = run(tvdump, '--fs', fs, '--image', image, 'E:')
    entries = {}
    for line in out.splitlines():
        state, kind, size, cluster, date, path = line.split('\t')
        assert path.startswith('E:\\'), line
        rel = path[3:].replace('\\', '/')
        entries.setdefault(rel, []).append((state, kind, int(size), int(cluster)))
    return entries


def first_cluster(image, inode, spc, first_data):
    text = run('istat', '-f', 'fat', image, inode)
    size = int(re.search(r'^Size: (\d+)', text, re.M).group(1))
    m = re.search(r'^Sectors:\s*\n\s*(\d+)', text, re.M)
    if not m or size == 0:
        return size, 0
    sector = int(m.group(1))
    if sector < first_data:
        return size, 0  # the FAT12/16 root region has no cluster
    return size, (sector - first_data) // spc + 2


def main():
    tvdump, image, fs = sys.argv[1:4]
    spc, first_data = geometry(image)
    mine = tvdump_listing(tvdump, image, fs)
    failures = []
    seen = set()
    deleted_dirs = set()
    for line in run('fls', '-f', 'fat', '-r', '-p', image).splitlines():
        m = re.match(r'^(\S)/(\S) (\* )?(\d+)(?:\(realloc\))?:\t(.*)$', line)
        if not m:
            continue
        kind_char, deleted, inode, name = m.group(1), bool(m.group(3)), m.group(4), m.group(5)
        if kind_char == 'v' or name.startswith('$OrphanFiles') or '(Volume Label Entry)' in name:
            continue
        kind = 'dir' if kind_char == 'd' else 'file'
        state = 'deleted' if deleted else 'present'
        size, cluster = first_cluster(image, inode, spc, first_data)
        if kind == 'dir' and state == 'deleted':
            deleted_dirs.add(name)
        want = (state, kind, size if kind == 'file' else None, cluster)
        got = [(s, k, sz if k == 'file' else None, c) for (s, k, sz, c) in mine.get(name, [])]
        if want not in got:
            failures.append(f'{name}: fls/istat say {want}, tvdump says {got or "nothing"}')
        seen.add(name)
    for name in mine:
        if name in seen:
            continue
        parents = ['/'.join(name.split('/')[:i]) for i in range(1, name.count('/') + 1)]
        deleted_parent = any(p in deleted_dirs or any(e[0] == 'deleted' for e in mine.get(p, [])) for p in parents)
        if not deleted_parent:
            failures.append(f'{name}: listed by tvdump only, and not under a deleted folder')
    for f in failures:
        print(f)
    print(f'{image}: {len(seen)} entries compared, {len(failures)} mismatches')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
