#!/usr/bin/env python3
"""many_folders.py IMAGE DELETED: writes a FAT32 image (512-byte clusters) of
folders of four long-named files each, three of every four then deleted, so
that DELETED folders are deleted: as mkfs.fat and mtools would leave it when
the folders are made first (mmd) and filled one after the other (mcopy),
written directly so that tens of thousands of folders take seconds. Each
folder's first cluster holds "." and "..", then its entries; the fourth
file's entry opens a further cluster past that file's data, as mtools puts
it. The volume's FSInfo is left as mkfs.fat wrote it."""
import os
import struct
import subprocess
import sys

CLUSTER = 512
DATE = ((2024 - 1980) << 9) | (5 << 5) | 1
TIME = (13 << 11) | (33 << 5) | 5


def short_entry(name11, attr, first, size, deleted=False):
    e = bytearray(32)
    e[0:11] = name11
    e[11] = attr
    struct.pack_into('<HHHHHHHI', e, 14, TIME, DATE, DATE, first >> 16, TIME, DATE, first & 0xFFFF, size)
    if deleted:
        e[0] = 0xE5
    return bytes(e)


def checksum(name11):
    s = 0
    for b in name11:
        s = (((s & 1) << 7) + (s >> 1) + b) & 0xFF
    return s


def long_slots(text, name11, deleted=False):
    units = [ord(c) for c in text] + [0]
    units += [0xFFFF] * (-len(units) % 13)
    n = len(units) // 13
    slots = []
    for k in range(n, 0, -1):
        part = units[(k - 1) * 13:k * 13]
        s = bytearray(32)
        s[0] = k | (0x40 if k == n else 0)
        s[11] = 0x0F
        s[13] = checksum(name11)
        for i, off in enumerate((1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30)):
            struct.pack_into('<H', s, off, part[i])
        if deleted:
            s[0] = 0xE5
        slots.append(bytes(s))
    return slots


def main():
    path, deleted = sys.argv[1], int(sys.argv[2])
    folders = deleted * 4 // 3
    files = 4
    clusters_needed = folders * (1 + 1 + files * 3) + folders // 8 + 1024
    sectors = (clusters_needed + 2048) * CLUSTER // 512
    if os.path.exists(path):
        os.remove(path)
    subprocess.run(['mkfs.fat', '-C', '-F', '32', '-s', '1', '-n', 'MANY', path, str(sectors // 2)], check=True,
                   stdout=subprocess.DEVNULL)
    with open(path, 'r+b') as f:
        boot = f.read(512)
        reserved, nfats = struct.unpack_from('<HB', boot, 14)
        fat_sectors, root_cluster = struct.unpack_from('<I4xI', boot, 36)
        data = (reserved + nfats * fat_sectors) * 512
        fat = {}
        writes = {}
        next_free = [root_cluster + 1]

        def alloc():
            c = next_free[0]
            next_free[0] += 1
            fat[c] = 0x0FFFFFFF
            return c

        def chain(prev, c):
            fat[prev] = c

        class Dir:
            def __init__(self, first):
                self.clusters = [first]
                self.slots = []

            def add(self, entries):
                for e in entries:
                    if len(self.slots) == len(self.clusters) * 16:
                        c = alloc()
                        chain(self.clusters[-1], c)
                        self.clusters.append(c)
                    self.slots.append(e)

        root = Dir(root_cluster)
        made = []
        for k in range(folders):
            c = alloc()
            name = ('F%05d' % k).encode().ljust(11)
            d = Dir(c)
            d.add([short_entry(b'.          ', 0x10, c, 0), short_entry(b'..         ', 0x10, 0, 0)])
            root.add([short_entry(name, 0x10, c, 0)])
            made.append((name, d, len(root.slots) - 1, []))
        for k, (name, d, slot, data_runs) in enumerate(made):
            for j in range(files):
                size = 300 + (k * 37 + j * 211) % 1200
                n = (size + CLUSTER - 1) // CLUSTER
                run = [alloc() for _ in range(n)]
                for a, b in zip(run, run[1:]):
                    chain(a, b)
                for i, c in enumerate(run):
                    writes[c] = bytes([(k + j + i) % 251 + 1]) * CLUSTER
                text = 'a long file name number %d of folder %05d.txt' % (j, k)
                name11 = ('N%06dT%d' % (k % 1000000, j)).encode()[:8].ljust(8) + b'TXT'
                d.add(long_slots(text, name11) + [short_entry(name11, 0x20, run[0], size)])
                data_runs.append(run)
        for k, (name, d, slot, data_runs) in enumerate(made):
            if k % 4 == 3:
                continue
            root.slots[slot] = b'\xe5' + root.slots[slot][1:]
            d.slots = d.slots[:2] + [b'\xe5' + s[1:] for s in d.slots[2:]]
            for c in d.clusters:
                fat[c] = 0
            for run in data_runs:
                for c in run:
                    fat[c] = 0
        for d in [root] + [m[1] for m in made]:
            for i, c in enumerate(d.clusters):
                writes[c] = b''.join(d.slots[i * 16:(i + 1) * 16]).ljust(CLUSTER, b'\0')
        for c in sorted(writes):
            f.seek(data + (c - 2) * CLUSTER)
            f.write(writes[c])
        table = bytearray(f.read(0) or b'')
        for n in range(nfats):
            start = (reserved + n * fat_sectors) * 512
            f.seek(start)
            table = bytearray(f.read(fat_sectors * 512))
            for c, v in fat.items():
                struct.pack_into('<I', table, c * 4, v)
            f.seek(start)
            f.write(table)


main()
